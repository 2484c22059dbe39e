// The index bar's paint: six rows (the series-2 change, a field pair of list
// 19, the five-way list 6, list 4, and the trade-tick volumes of list 1, which
// walk every trade of the day) over the install image's market at 13:25, on the
// headless display, drawn into a memory DC of 1280 x 200.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BarPaneWnd.h"
#include "MarketModeData.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"

namespace {

class CBenchBar : public CBarPaneWnd {
 public:
  CBarModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 2 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 200)) return false;
    CUIntArray ids;
    for (UINT id : {3u, 7u, 11u, 1u, 13u, 113u}) ids.Add(id);
    bar.data.SetBarIDArray(ids);
    bar.data.SetSelectArray(ids);
    bar.data.ResetDefaults();
    if (!bar.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 200), &env.main, 100)) return false;
    bar.InitPane();
    if (!env.MakeMemDC(&bar, 1280, 200)) return false;
    CStockKey* key = bar.GetKeyOf(0);
    trades = key ? key->GetTickCurrentIndex(1) : 0;
    return trades > 0;
  }
  MarketPaneBenchEnv env;
  CBenchBar bar;
  int trades = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "BarPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->trades > 0 ? b : nullptr;
}

void BM_PaintSixRows(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->bar.DrawPane(&b->env.mem);
  state.counters["list1_entries"] = b->trades;
}
BENCHMARK(BM_PaintSixRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Index bar: list 1 of TSE.TW holds %d entries at 13:25\n", b->trades);
  PrintAgainstBar(reporter, "BM_PaintSixRows", 4, "ms");
  benchmark::Shutdown();
  return 0;
}
