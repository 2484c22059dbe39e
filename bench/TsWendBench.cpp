// tsWend's own costs. A 10,000-row eMatch reply in the order the broker sends
// it (oldest first): parsed, sorted newest first, converted, its typed
// records made and the result document written (bar: median under 50 ms).
// One unsigned order through ITSDll::Request to the broker's web service on
// loopback: "M2", gzip, a new TLS connection per post (bar: median under
// 10 ms); maxima printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MatchPage.h"
#include "MedianReporter.h"
#include "TsWendBenchService.h"

namespace {

constexpr int kFills = 10000;

// The broker's fills of one day, oldest first, as eMatch.aspx sends them.
std::string MatchReply() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20260105 133000\">"
                    "<Data ResetTime=\"020000-013000\">";
  char row[512];
  for (int i = 0; i < kFills; ++i) {
    const int s = 9 * 3600 + i * 2;
    snprintf(row, sizeof row,
             "<Row TDate=\"20260105\" TT=\"0\" StockID=\"%d\" StockName=\"N\" BS=\"%s\" OT=\"0\" Price=\"%d.50\" "
             "Qmatched=\"%d\" OrderNo=\"M%05d\" MatchTime=\"%02d%02d%02d%03d\" Fee=\"20\" Tax=\"0\" AID=\"0012345\" "
             "OID=\"%d\" OMID=\"%d\"/>",
             1101 + i % 900, i % 2 ? "S" : "B", 10 + i % 500, 1 + i % 9, i, s / 3600, s / 60 % 60, s % 60, i % 1000,
             i, i + 1);
    xml += row;
  }
  return xml + "</Data></Result>";
}

std::vector<double> g_matchMs, g_orderMs;

void BM_MatchReply10000(benchmark::State& state) {
  const std::string reply = MatchReply();
  const size_t docBytes = TimeReply(state, reply, g_matchMs, [](PageRun& run) {
    tsw::CXMLParser_Match page;
    return page.ProcessResponse(&run.item, &run.result) && run.blocks.m_records.GetSize() == kFills;
  });
  state.counters["document_bytes"] = static_cast<double>(docBytes);
}
BENCHMARK(BM_MatchReply10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The securities login's session handed to tsWend as the web-service carrier hands it.
TsWendBenchService* MakeEnv() {
  static std::unique_ptr<TsWendBenchService> env = []() -> std::unique_ptr<TsWendBenchService> {
    auto e = std::make_unique<TsWendBenchService>();
    if (!e->Start(kWebBenchBroker, "/tmp/zephtswendbench-XXXXXX", "<StockPwdLevel>2</StockPwdLevel>", 1))
      return nullptr;
    const sim::LoginAnswer a = e->Login("A123456789", kTsWendBenchPassword, kTsWendBenchTen);
    if (a.code != sim::LoginCode::Ok) return nullptr;
    const sim::BrokerSession& s = a.session;
    CStringArray users, ids;
    users.Add(s.userId.c_str());
    ids.Add("0012345");
    e->obj.SetAccountLists(&users, &ids, "0012345");
    if (!e->obj.SetAesSeed(s.userId.c_str(), s.seed.c_str()) ||
        !e->obj.SetUserCheckKey(s.userId.c_str(), s.checkKey.c_str()) || !e->obj.SetLoginInfoText(s.loginText.c_str()))
      return nullptr;
    e->broker->Step();
    e->price = e->FifthBid(*e->universe->FindSymbol("2330.TW"));
    e->SetAccount("0012345", "9A95-0012345", s.userId);
    return e;
  }();
  return env.get();
}

// A one-lot buy of 2330 at the fifth bid.
void NewRow(TsWendBenchService* e) {
  e->SetRow({"0012345", "0", "0", "1", "2330", "1", "0", e->price, "", e->NextCid("T"), "", "", "0"});
}

void BM_OrderThroughRequest(benchmark::State& state) {
  TsWendBenchService* e = MakeEnv();
  TimeOrders<COrderRec>(state, e, 2, g_orderMs, [e] { NewRow(e); });
}
BENCHMARK(BM_OrderThroughRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  const int rc = RunTimedBenches(argc, argv, [] {
    PrintAgainstBar("10,000-row eMatch reply (parse, sort, convert, records, document)", g_matchMs, 50);
    PrintAgainstBar("an order through Request (M2, gzip, a TLS connection per post)", g_orderMs, 10);
  });
  if (TsWendBenchService* e = MakeEnv()) e->Stop();
  return rc;
}
