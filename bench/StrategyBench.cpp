// The option strategy builder over the install image's TXO series at 13:25
// on the headless display: a leg edit in the analysis pane (a four-leg
// condor's volume, range factor 2) to the recalculated model and the
// repainted payoff chart; the candidate dialog's fill of the double calendar
// (two months, four legs, step 100) over the whole chain with its figures.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "StockMgr2.h"
#include "StrategyCalcDlg.h"
#include "StrategyPackDlg.h"
#include "StrategyPane.h"
#include "StrategyRules.h"

namespace {

// The index stands in for the options' continuous id, which the market does not list.
const char kTarget[] = "TSE.TW";

// The set-up both benchmarks share: Init builds the payoff pane with its legs first, then the
// candidate dialog. The pane is handed plain pointers to the orders in legs, and the dialog plain
// pointers to card and the main window, so these must live as long as their users.
struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) {
      std::fprintf(stderr, "StrategyBench: no market, region library or display\n");
      return false;
    }
    // Needed before InitPayoff, which asks the manager for each leg's price.
    if (!StockMgr()->Create() || !StockMgr()->Init()) return false;
    return InitPayoff() && InitPacks();
  }
  bool InitPayoff() {
    // The rule class is found by its name at run time. The null test below covers a failed
    // creation.
    rule.reset(static_cast<CRuleBase*>(CRuntimeClass::CreateObject("CRule25")));
    if (!rule || !rule->SetTargetID(kTarget) || !rule->MakeDefaultPack(0)) {
      std::fprintf(stderr, "StrategyBench: no condor on the first month\n");
      return false;
    }
    if (!pane.Create(&env.main)) return false;
    pane.SetWindowPos(nullptr, 0, 0, 1000, 420, SWP_NOZORDER | SWP_SHOWWINDOW);
    // Set before the first leg is added, so the model already has its underlying when AddLeg runs.
    pane.GetModel().m_strUnderlyingID = kTarget;
    // Turns each contract of the rule's default pack into an order of volume 1, with the pack's
    // side and the current price.
    for (int i = 0; i < rule->m_pack.GetLegCount(); ++i) {
      auto leg = std::make_unique<COrder>();
      const CSymbolInfoFutOpt* c = rule->m_pack.GetLeg(i);
      leg->m_nDealKind = 2;
      leg->m_strSymbolID = c->strID;
      leg->m_strSymbolName = c->strName;
      leg->m_cBS = static_cast<char>(rule->m_pack.GetSide(i));
      leg->m_nVol = 1;
      // GetPriceNow also takes a string argument; only the returned number is used here.
      CString text;
      leg->m_dPrice = StockMgr()->GetPriceNow(StockMgr()->AddPoolStockKey(leg->m_strSymbolID), text);
      pane.AddLeg(leg.get());
      // Moving the unique_ptr doesn't move the order itself, so the pointer just given to the pane
      // stays good. The leg edit later passes that same pointer to UpdateLeg.
      legs.push_back(std::move(leg));
    }
    // Paints what is pending now, so the first timed pass doesn't carry the initial paint.
    pane.GetChart().UpdateWindow();
    // A total line without points fails the set-up, as the edits would then time an empty chart.
    return !pane.GetModel().m_total.m_points.empty();
  }
  bool InitPacks() {
    card.m_strName = "double calendar";
    if (!card.CreateRule(CRuntimeClass::FromName("CRule32"), kTarget)) return false;
    dlg = std::make_unique<CStrategyPackDlg>(&card, &env.main);
    if (!dlg->Create(IDD_STRATEGY_PACKS, &env.main)) {
      std::fprintf(stderr, "StrategyBench: the candidate dialog was not made\n");
      return false;
    }
    // At least one candidate must be listed, or the fill would be timed over nothing.
    return dlg->GetList().GetItemCount() > 0;
  }
  MarketPaneBenchEnv env;
  std::unique_ptr<CRuleBase> rule;
  CStrategyCalcDlg pane;
  std::vector<std::unique_ptr<COrder>> legs;
  CStrategyPane card;
  std::unique_ptr<CStrategyPackDlg> dlg;
  bool ok = false;
};

// The set-up runs on the first call only, and later calls and repetitions get the same object. A
// failure is remembered too: each later call returns null without trying again. The object is
// never deleted, so its windows and legs last until the process ends.
Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    p->ok = p->Init();
    if (!p->ok) std::fprintf(stderr, "StrategyBench: set-up failed\n");
    return p;
  }();
  return b->ok ? b : nullptr;
}

void BM_LegEditToRepaintedChart(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // The second leg, so the pack must have at least two.
  COrder* leg = b->legs[1].get();
  int n = 0;
  for (auto _ : state) {
    // The volume alternates 2, 1, 2, 1 within a run: n = 1 gives 1 + 1, n = 2 gives 1 + 0. An
    // unchanged volume would not be a real edit.
    leg->m_nVol = 1 + (++n & 1);
    b->pane.UpdateLeg(leg);
    // Sends the pending WM_PAINT at once. Without it the repaint would wait for a message loop and
    // fall outside the measured time.
    b->pane.GetChart().UpdateWindow();
  }
  state.counters["points"] = static_cast<double>(b->pane.GetModel().m_total.m_points.size());
  state.counters["plotWidth"] = b->pane.GetChart().GetPlotRect().Width();
}
BENCHMARK(BM_LegEditToRepaintedChart)->Unit(benchmark::kMillisecond);

void BM_CandidateFillWithFigures(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // Calls the fill directly on the dialog from set-up, so creating the window isn't timed.
  for (auto _ : state) b->dlg->FillPackList();
  state.counters["rows"] = b->dlg->GetList().GetItemCount();
}
BENCHMARK(BM_CandidateFillWithFigures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Normally returns the object the benchmarks used. If a filter ran none of them, the set-up
  // happens here. On failure only the two size lines are skipped; the bar lines are still printed.
  if (Bench* b = TheBench()) {
    std::printf("Payoff: %d legs, %d grid points a line, range factor 2\n", b->pane.GetModel().GetLegCount(),
                static_cast<int>(b->pane.GetModel().m_total.m_points.size()));
    std::printf("Candidates: CRule32 over the first two TXO months, %d rows of 4 legs, step 100\n",
                b->dlg->GetList().GetItemCount());
  }
  // The names must match the registered functions, and the units those set by Unit above.
  PrintAgainstBar(reporter, "BM_LegEditToRepaintedChart", 8, "ms");
  PrintAgainstBar(reporter, "BM_CandidateFillWithFigures", 40, "ms");
  benchmark::Shutdown();
  return 0;
}
