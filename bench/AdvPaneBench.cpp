// The statistics chart pane (chart 1: the market's snapshots beside the index's
// day line) over the install image's market at 13:25, on the headless display
// at 1280 x 720: the session's series loaded and drawn, and an index trade's
// 1124 kind 4 to its repainted window.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "AdvPaneWnd.h"
#include "MarketModeData.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"

namespace {

class CBenchAdv : public CAdvPaneWnd {
 public:
  CAdvModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 3 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) return false;
    pane.data.SetAdvID(1);
    pane.data.ResetDefaults();
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &env.main, 100)) return false;
    pane.InitPane();
    if (!env.MakeMemDC(&pane, 1280, 720)) return false;
    pane.DrawPane(&env.mem);
    points = pane.GetDayCount();
    return points > 0 && pane.IsInitialized();
  }
  MarketPaneBenchEnv env;
  CBenchAdv pane;
  int points = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "AdvPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->points > 0 ? b : nullptr;
}

void BM_LoadAndRepaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    b->pane.LoadSeries(TRUE, FALSE);
    b->pane.DrawPane(&b->env.mem);
  }
  state.counters["day_points"] = b->points;
}
BENCHMARK(BM_LoadAndRepaint)->Unit(benchmark::kMillisecond);

// An index trade as the feed tells it (its trade lists), handled and repainted on the screen.
void BM_IndexTradeToPixels(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  unsigned char rec[256] = {};
  std::memcpy(rec, "TSE.TW", 6);
  const int32_t n = 1;
  const int16_t list = 1;
  std::memcpy(rec + 20, &n, 4);
  std::memcpy(rec + 24, &list, 2);
  for (auto _ : state) {
    b->pane.OnVeltDataNotify(4, reinterpret_cast<LPARAM>(rec));
    b->pane.UpdateWindow();
  }
}
BENCHMARK(BM_IndexTradeToPixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Statistics pane: %d day points of TSE.TW at 13:25\n", b->points);
  PrintAgainstBar(reporter, "BM_LoadAndRepaint", 10, "ms");
  PrintAgainstBar(reporter, "BM_IndexTradeToPixels", 2, "ms");
  benchmark::Shutdown();
  return 0;
}
