// The bid/ask pane's table rebuilt from the market's order flow of the day
// (list 33 of "TSE.TW" by minute, the install image's market at 13:25) at
// Freq 115, one row per record, on the headless display; the repaint of
// chart over table at 1280 x 720 on screen (each half's paint through its
// surface), and the same picture by the print route (a fresh bitmap copied
// in tiles).
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"

namespace {

class CBenchBidAsk : public CBidAskPaneWnd {
 public:
  CBidAskModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 7 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) return false;
    pane.data.SetFreq(115);
    pane.data.ResetDefaults();
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &env.main, 100)) return false;
    pane.InitPane();
    if (!env.MakeMemDC(&pane, 1280, 720)) return false;
    rows = pane.GetRowCount();
    return rows > 0 && pane.GetSplit().GetPaneCount() == 2;
  }
  MarketPaneBenchEnv env;
  CBenchBidAsk pane;
  int rows = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "BidAskPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->rows > 0 ? b : nullptr;
}

void BM_RebuildTableFreq115(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.RebuildTable();
  state.counters["rows"] = b->pane.GetRowCount();
}
BENCHMARK(BM_RebuildTableFreq115)->Unit(benchmark::kMillisecond);

void BM_RepaintChartAndTable(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
BENCHMARK(BM_RepaintChartAndTable)->Unit(benchmark::kMillisecond);

void BM_PrintRouteChartAndTable(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.DrawToDC(&b->env.mem, FALSE);
}
BENCHMARK(BM_PrintRouteChartAndTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Bid/ask: %d rows of TSE.TW at 13:25 (Freq 115)\n", b->rows);
  PrintAgainstBar(reporter, "BM_RebuildTableFreq115", 20, "ms");
  PrintAgainstBar(reporter, "BM_RepaintChartAndTable", 5, "ms");
  benchmark::Shutdown();
  return 0;
}
