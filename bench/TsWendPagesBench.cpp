// tsWend's query pages on large replies. A 10,000-row eQueryAll reply with
// two history rows an order, sorted newest first, with its typed records,
// details and keys; a 10,000-row eRtPosition reply of 2,500 symbols folded
// to 2,500 records in the full form. Bars: median under 50 ms each; maxima printed.
#include <benchmark/benchmark.h>

#include <afxcoll.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "PositionPages.h"
#include "QueryAllPage.h"
#include "TsWendBenchRun.h"
#include "ZEVObject.h"

namespace {

constexpr int kRows = 10000;

// The day's orders as the broker writes them (oldest first here: the sort has work to do).
std::string QueryAllReply() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20260105 133000\"><Data>";
  char row[1024];
  for (int i = 0; i < kRows; ++i) {
    const int s = 9 * 3600 + i * 2;
    char t[32];
    snprintf(t, sizeof t, "20260105 %02d%02d%02d%03d", s / 3600, s / 60 % 60, s % 60, i % 1000);
    snprintf(row, sizeof row,
             "<Row TDate=\"20260105\" TT=\"0\" StockID=\"%d\" BS=\"%s\" OT=\"0\" PriceType=\"0\" Price=\"%d.50\" "
             "Qoriginal=\"5\" Qcurrent=\"5\" Qmatched=\"2\" QCancel=\"0\" OrderNo=\"M%05d\" OID=\"%d\" AID=\"0012345\" "
             "IsPreOrder=\"N\" CanCancel=\"Y\" CanModify=\"Y\" State=\"30\" StateMsg=\"ok\" CreateTime=\"%s\" "
             "UpdateTime=\"%s\" ConfirmTime=\"%s\" Cond=\"R\"><Detail>"
             "<Subrow Action=\"0\" CreateTime=\"%s\" ODID=\"%d-0\" Qcancel=\"0\" Qcurrent=\"5\" Qmatched=\"0\" "
             "ConfirmTime=\"%s\"/>"
             "<Subrow Action=\"9\" CreateTime=\"%s\" ODID=\"%d-F\" Qcancel=\"0\" Qcurrent=\"5\" Qmatched=\"2\" "
             "MatchTime=\"%.6s\" OMID=\"%d\" ConfirmTime=\"%s\"/></Detail></Row>",
             1101 + i % 900, i % 2 ? "S" : "B", 10 + i % 500, i, i, t, t, t, t, i, t, t, i, t + 9, i, t);
    xml += row;
  }
  return xml + "</Data></Result>";
}

// Four rows a symbol (cash, margin, short, odd lots), 2,500 symbols.
std::string PositionReply() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20260105 133000\"><Data>";
  char row[512];
  const int types[] = {0, 1, 2, 3};
  for (int i = 0; i < kRows; ++i) {
    const int symbol = i % 2500, type = types[i / 2500];
    snprintf(row, sizeof row,
             "<Row AID=\"0012345\" Type=\"%d\" StockID=\"%d\" StockName=\"N\" Qty%dInfo1=\"%d\" Qty%dInfo2=\"0\" "
             "Qty%dInfo3=\"0\" Qty%dInfo4=\"1000\" Qty%dInfo5=\"%d\" Cost=\"100\" RefPrice=\"10\" AMT=\"1000\"/>",
             type, 10000 + symbol, type, 1000 * (1 + symbol % 7), type, type, type, type, 500 * (symbol % 3));
    xml += row;
  }
  return xml + "</Data></Result>";
}

// Lots of 1,000 shares for every symbol.
struct Units : ITradeUnitProvider {
  virtual ~Units() = default;
  int GetTradeUnit(const char*, const char*) override { return 1000; }
};

std::vector<double> g_queryMs, g_positionMs;

void BM_QueryAllReply10000(benchmark::State& state) {
  TimeReply(state, QueryAllReply(), g_queryMs, [](PageRun& run) {
    tsw::CXMLParser_QueryAll page;
    return page.ProcessResponse(&run.item, &run.result) && run.blocks.m_records.GetSize() == kRows &&
           run.blocks.m_keys.GetCount() == 2 * kRows;
  });
}
BENCHMARK(BM_QueryAllReply10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_RtPositionReply10000(benchmark::State& state) {
  Units units;
  tsw::TheObject().SetTradeUnitProvider(&units);
  TimeReply(
      state, PositionReply(), g_positionMs,
      [](PageRun& run) {
        tsw::CXMLParser_RtPosition page(1);
        page.OnResponse(run.item);
        return page.ProcessResponse(&run.item, &run.result) && run.blocks.m_records.GetSize() == 2500;
      },
      "the reply was not folded and converted");
  tsw::TheObject().SetTradeUnitProvider(nullptr);
}
BENCHMARK(BM_RtPositionReply10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return RunTimedBenches(argc, argv, [] {
    PrintAgainstBar("10,000-row eQueryAll reply, two details a row (sort, records, details, keys, document)",
                    g_queryMs, 50);
    PrintAgainstBar("10,000-row eRtPosition reply of 2,500 symbols (fold, full form, records, keys, document)",
                    g_positionMs, 50);
  });
}
