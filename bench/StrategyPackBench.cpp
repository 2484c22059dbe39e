// The strategy candidate dialog over the install image's TXO series at 13:25
// on the headless display: the double calendar's candidates (two months,
// four legs, step 100) over the whole chain, listed with their figures.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "StockMgr2.h"
#include "StrategyPackDlg.h"
#include "StrategyPane.h"

namespace {

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) {
      std::fprintf(stderr, "StrategyPackBench: no market, region library or display\n");
      return false;
    }
    if (!StockMgr()->Create() || !StockMgr()->Init()) return false;
    // The index stands in for the options' continuous id, which the market does not list.
    card.m_strName = "double calendar";
    if (!card.CreateRule(CRuntimeClass::FromName("CRule32"), "TSE.TW")) return false;
    dlg = std::make_unique<CStrategyPackDlg>(&card, &env.main);
    if (!dlg->Create(IDD_STRATEGY_PACKS, &env.main)) {
      std::fprintf(stderr, "StrategyPackBench: the dialog was not made\n");
      return false;
    }
    return dlg->GetList().GetItemCount() > 0;
  }
  MarketPaneBenchEnv env;
  CStrategyPane card;
  std::unique_ptr<CStrategyPackDlg> dlg;
  bool ok = false;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    p->ok = p->Init();
    if (!p->ok) std::fprintf(stderr, "StrategyPackBench: set-up failed\n");
    return p;
  }();
  return b->ok ? b : nullptr;
}

void BM_FillWithFigures(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->dlg->FillPackList();
  state.counters["rows"] = b->dlg->GetList().GetItemCount();
}
BENCHMARK(BM_FillWithFigures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench())
    std::printf("Candidates: CRule32 over the first two TXO months, %d rows of 4 legs, step 100\n",
                b->dlg->GetList().GetItemCount());
  PrintAgainstBar(reporter, "BM_FillWithFigures", 40, "ms");
  benchmark::Shutdown();
  return 0;
}
