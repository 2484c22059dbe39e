// tsWend's futures query pages on large replies: a 10,000-order efQueryAll
// reply with two detail rows an order, newest first, with its typed records
// and children (bar: median under 50 ms); a 5,000-row efPosition reply of
// mixed product types under the position comparer (bar: under 15 ms).
// Maxima printed beside the medians.
#include <benchmark/benchmark.h>

#include <afxcoll.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FutureQueryPages.h"
#include "MedianReporter.h"
#include "TsWendBenchRun.h"

namespace {

// Oldest first, as the broker might send them: the sort has work to do.
std::string QueryAllReply(int rows) {
  // Everything outside the loop is a fixed frame, so zero rows would still give a well-formed
  // document with an empty Data element.
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20270104 133000\"><Data>";
  char row[1200];
  // Row i is stamped 08:45:00 plus 2i seconds, so no two orders share a time and newest first
  // means a full reversal. Row 1 gets 084502 and row 9999 gets 141818. The hour wraps at 24 while
  // the date stays fixed, so from row 27,450 on the times would no longer rise.
  for (int i = 0; i < rows; ++i) {
    const int s = 8 * 3600 + 45 * 60 + i * 2;
    char t[32];
    snprintf(t, sizeof t, "20270104 %02d%02d%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    // snprintf cuts a row that outgrows the buffer without an error, which would break the XML, so
    // the buffer has to grow with the format. The arguments follow the attributes in order, and i
    // links an order to its two Subrows: order 7 holds ODID 7-0 and 7-F.
    snprintf(row, sizeof row,
             "<Row TDate=\"20270104\" AID=\"7654321\" OID=\"%d\" OrderNo=\"F%05d\" ProductType=\"%d\" "
             "CommID=\"TXF20270%d\" CommName=\"TX\" BS=\"%s\" PriceType=\"0\" Price=\"%d\" Offset=\"0\" "
             "Qoriginal=\"3\" Qcurrent=\"3\" Qmatched=\"1\" State=\"30\" StateMsg=\"ok\" Cond=\"R\" IsPreOrder=\"N\" "
             "CanCancel=\"Y\" CanModify=\"Y\" CreateTime=\"%s\" UpdateTime=\"%s\" ConfirmTime=\"%s\" CID=\"C%d\"><Detail>"
             "<Subrow Action=\"0\" CreateTime=\"%s\" ODID=\"%d-0\" Qcancel=\"0\" Qcurrent=\"3\" BS=\"B\" Cond=\"R\" "
             "ConfirmTime=\"%s\"/>"
             "<Subrow Action=\"4\" CreateTime=\"%s\" ODID=\"%d-F\" PriceMatch=\"%d\" QtyMatch=\"1\" OMID=\"%d\" "
             "BS=\"B\" ConfirmTime=\"%s\"/></Detail></Row>",
             i, i, 1 + i % 2, 1 + i % 9, i % 2 ? "S" : "B", 17000 + i % 900, t, t, t, i, t, i, t, t, i,
             17000 + i % 900, i, t);
    xml += row;
  }
  return xml + "</Data></Result>";
}

// Builds the rows in scrambled product and commodity order, so the comparer gets no presorted
// input.
std::string PositionReply(int rows) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20270104 133000\"><Data>";
  char row[512];
  for (int i = 0; i < rows; ++i) {
    // Product types cycle 0, 3, 2, 1. 7919 shares no factor with 100000, so commodity codes stay
    // distinct below 100,000 rows: row 13 gives 102947, hence C02947.
    snprintf(row, sizeof row,
             "<Row ProductType=\"%d\" CommID=\"C%05d\" CommName=\"N\" BS=\"%s\" Qty=\"%d\" AvgPrice=\"17000\" "
             "Gain=\"1200\" RefPrice=\"17010\" Deposit=\"184000\" TDate=\"20270104\" Currency=\"TWD\" "
             "CurPrice=\"17010\" Offset=\"0\"/>",
             (i * 7) % 4, (i * 7919) % 100000, i % 2 ? "S" : "B", 1 + i % 5);
    xml += row;
  }
  return xml + "</Data></Result>";
}

// Shared by the benchmarks, which hand them to TimeReply, and main, which prints them against the
// bars.
std::vector<double> g_queryMs, g_positionMs;

void BM_FutureQueryAll10000(benchmark::State& state) {
  // The reply text is an argument, built before TimeReply starts, so its cost stays out of the
  // timings.
  TimeReply(state, QueryAllReply(10000), g_queryMs, [](PageRun& run) {
    tsw::CXMLParser_fQueryAll page;
    // One record is expected per order; the 20,000 Subrows do not count as records.
    return page.ProcessResponse(&run.item, &run.result) && run.blocks.m_records.GetSize() == 10000;
  });
}
BENCHMARK(BM_FutureQueryAll10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_FuturePosition5000(benchmark::State& state) {
  TimeReply(state, PositionReply(5000), g_positionMs, [](PageRun& run) {
    tsw::CXMLParser_fPosition page(1);
    // Every row must become its own record, since no two rows share a commodity code.
    return page.ProcessResponse(&run.item, &run.result) && run.blocks.m_records.GetSize() == 5000;
  });
}
BENCHMARK(BM_FuturePosition5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return RunTimedBenches(argc, argv, [] {
    PrintAgainstBar("10,000-order efQueryAll reply, two details an order (sort, records, children, document)",
                    g_queryMs, 50);
    PrintAgainstBar("5,000-row efPosition reply of mixed product types (position comparer, records, document)",
                    g_positionMs, 15);
  });
}
