// The quick report's stock holdings list on the headless display at 1920 x
// 1080, after the demo user's trade login to the simulated broker: the
// broker's answer of 500 holdings of 0012345 turned into rows, populated and
// painted (bar 15 ms). The open-interest list of 200 positions of 7654321:
// a quote of one contract to its profit cell and the repaint (bar 1 ms). And
// the symbol search's ordering of 2,000 ids with their table look-ups (bar
// 5 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DealMgr.h"
#include "MedianReporter.h"
#include "PositionListDlg.h"
#include "QuillSim.h"
#include "SymbolMatchRanking.h"
#include "TradeBenchSession.h"
#include "TradeUtil.h"
#include "ZephtReportCtrl.h"
#include "sim/Broker.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace {

// The symbol tables the search's ordering looks the names up in.
class BenchStock : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return nullptr; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CSymbolTableMgr tables;
};

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kHoldings = 500;
constexpr int kPositions = 200;

struct Bench : TradeBenchSession {
  CWnd frame;
  std::unique_ptr<CStockHoldingListDlg> list;
  std::unique_ptr<CFutOptOIListDlg> oi;
  CStringArray ids;
  std::string quoted;  // a contract one row of the open-interest list holds
  bool up = false, oiUp = false;

  bool Start() {
    if (StartTradeBenchSession(*this, "HoldingListBench", frame, kWidth, kHeight)) return false;
    std::shared_ptr<sim::Broker> b = QuillSimBroker();
    // 500 holdings: cash, margin and short positions of the scenario's stocks.
    int n = 0;
    for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
      if (s.type != sim::SymbolType::Stock || s.id.size() < 3 || s.id.compare(s.id.size() - 3, 3, ".TW") != 0) continue;
      for (sim::HoldingKind k : {sim::HoldingKind::Cash, sim::HoldingKind::Margin, sim::HoldingKind::Short})
        if (n < kHoldings) {
          b->SetHolding("0012345", s.id, k, 1000 * (1 + n % 9), 500000);
          ++n;
        }
      if (ids.GetSize() < 2000) ids.Add(s.id.c_str());
    }
    while (ids.GetSize() < 2000) ids.Add(ids[ids.GetSize() % 100]);
    if (n < kHoldings) {
      std::fprintf(stderr, "HoldingListBench: the scenario has room for %d holdings only\n", n);
      return false;
    }
    DealMgr()->UpdateAccount("SIMS", 0);
    list = std::make_unique<CStockHoldingListDlg>(0);
    if (!list->Create(&frame, TRUE)) return false;
    list->MoveWindow(0, 0, kWidth, kHeight);
    list->ShowWindow(SW_SHOW);
    list->CheckConnection();
    if (!Answered()) return false;
    list->SendMessage(WM_TS_REQUEST_DONE, 0, reinterpret_cast<LPARAM>(list.get()));
    up = list->GetReport()->GetRows()->GetCount() > 0;
    oiUp = up && StartOpenInterest(*b);
    return up;
  }
  // 200 futures and options positions of 7654321, listed by the SIMF login.
  bool StartOpenInterest(sim::Broker& b) {
    std::string error;
    if (!tradetest::LogInThroughProxy("SIMF", "demo", password, tracker, &error)) {
      std::fprintf(stderr, "HoldingListBench: SIMF login: %s\n", error.c_str());
      return false;
    }
    int n = 0;
    for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
      if ((s.type != sim::SymbolType::Future && s.type != sim::SymbolType::Option) || n >= kPositions) continue;
      const int64_t qty = n % 3 ? 1 + n % 4 : -(1 + n % 2);
      b.SetHolding("7654321", s.id, sim::HoldingKind::Cash, qty, (qty < 0 ? -qty : qty) * 1000000LL * s.multiplier);
      if (quoted.empty()) quoted = s.id;
      ++n;
    }
    if (n < kPositions || !DealMgr()->SetActService("SIMF")) return false;
    DealMgr()->UpdateAccount("SIMF", 0);
    oi = std::make_unique<CFutOptOIListDlg>();
    if (!oi->Create(&frame, TRUE)) return false;
    oi->MoveWindow(0, 0, kWidth, kHeight);
    oi->ShowWindow(SW_SHOW);
    oi->CheckConnection();
    const bool answered = Answered(*oi);
    if (answered) oi->SendMessage(WM_TS_REQUEST_DONE, 0, reinterpret_cast<LPARAM>(oi.get()));
    DealMgr()->SetActService("SIMS");
    return answered && oi->GetReport()->GetRecords()->GetCount() >= kPositions;
  }
  // The pending query answered, the messages of the way handled.
  bool Answered() { return Answered(*list); }
  static bool Answered(CPositionListDlg& dlg) {
    for (int i = 0; i < 2000; ++i) {
      ITSRequest* rq = dlg.GetPendingRequest();
      if (rq && !rq->IsRunning()) return true;
      MSG m;
      while (::PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) {
        // The answer's own notice is taken by the bench's loop.
        if (m.message == WM_TS_REQUEST_DONE) continue;
        ::DispatchMessage(&m);
      }
      ::Sleep(1);
    }
    return false;
  }
  void Stop() {
    if (oi && oi->GetSafeHwnd()) oi->DestroyWindow();
    oi.reset();
    if (list && list->GetSafeHwnd()) list->DestroyWindow();
    list.reset();
    StopTradeBenchSession(*this, frame);
  }
};

Bench* g_bench = nullptr;

void BM_HoldingsAnswerToPaint(benchmark::State& state) {
  if (!g_bench || !g_bench->up) {
    state.SkipWithError("no trade session");
    return;
  }
  CStockHoldingListDlg& list = *g_bench->list;
  for (auto _ : state) {
    list.SendMessage(WM_TS_REQUEST_DONE, 0, reinterpret_cast<LPARAM>(&list));
    list.GetReport()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  // Each holding has a counted quantity: each is a row.
  if (list.GetReport()->GetRows()->GetCount() != kHoldings) state.SkipWithError("not every holding was listed");
}
BENCHMARK(BM_HoldingsAnswerToPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quote notice of one contract: its rows' prices, the profit cells of its
// positions, and the list painted.
void BM_OpenInterestQuoteToProfit(benchmark::State& state) {
  if (!g_bench || !g_bench->oiUp) {
    state.SkipWithError("no open-interest list");
    return;
  }
  CFutOptOIListDlg& oi = *g_bench->oi;
  for (auto _ : state) {
    oi.SendMessage(WM_DATA_NOTIFY, 3, reinterpret_cast<LPARAM>(g_bench->quoted.c_str()));
    oi.GetReport()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}
BENCHMARK(BM_OpenInterestQuoteToProfit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortSymbolMatches(benchmark::State& state) {
  if (!g_bench || !g_bench->up) {
    state.SkipWithError("no trade session");
    return;
  }
  BenchStock stock;
  sim::LoadProblems problems;
  ZephSymbolSetUniverse(sim::Universe::LoadScenario(ScenarioPath(), problems));
  CTradeUtil::SetStockMgr(&stock);
  CStringArray out;
  for (auto _ : state) {
    out.RemoveAll();
    SortSymbolMatches(&g_bench->ids, &out, "23");
  }
  CTradeUtil::SetStockMgr(nullptr);
  ZephSymbolSetUniverse(nullptr);
  if (out.GetSize() != 2000) state.SkipWithError("ids lost");
}
BENCHMARK(BM_SortSymbolMatches)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  Bench bench;
  g_bench = &bench;
  if (!bench.Start()) std::fprintf(stderr, "HoldingListBench: the trade session did not start\n");
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintBars(reporter, {{"BM_HoldingsAnswerToPaint", "500 holdings answered: rows, populated, painted", 15},
              {"BM_OpenInterestQuoteToProfit", "a quote of one of 200 open-interest rows to its painted profit", 1},
              {"BM_SortSymbolMatches", "2,000 ids ordered with their table look-ups", 5}});
  bench.Stop();
  g_bench = nullptr;
  ReleaseSharedReportObjects();
  benchmark::Shutdown();
  return 0;
}
