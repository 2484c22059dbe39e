// The point-and-figure chart at 1920 x 1080 on the headless display over ten
// years of daily bars (2,500, a seeded walk read in the cache's chunks of 201):
// the load with its first paint (bar 30 ms), and a trade to the chart
// repainted: the newest columns read again and the window painted (bar 2 ms).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <cstdio>
#include <vector>

#include "MedianReporter.h"
#include "OffscreenDC.h"
#include "SeededBars.h"
#include "SpecialChartWnd.h"
#include "zdisplay/Backend.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kBars = 2500;

// The bars as the quote cache hands them out: chunks from a bar's date.
struct Cache {
  std::vector<ZephHistData> bars = SeededWalk(kBars);
  COXReader Reader() {
    return [this](const COXPosition* pFrom, bool bOlder, int nCount) {
      const int n = int(bars.size());
      int from = 0, to = n;
      auto at = [&](int date) {
        int i = 0;
        while (i < n && bars[size_t(i)].date < date) i++;
        return i;
      };
      if (!pFrom) {
        from = std::max(0, n - nCount);
      } else if (bOlder) {
        to = std::min(n, at(pFrom->nDate) + 1);
        from = std::max(0, to - nCount);
      } else {
        from = at(pFrom->nDate);
        to = std::min(n, from + nCount);
      }
      return std::vector<ZephHistData>(bars.begin() + from, bars.begin() + std::max(from, to));
    };
  }
};

struct Surface {
  COffscreenDC surface;
  CDC* pDC = nullptr;
  Surface() {
    zdisplay::Select("headless");
    pDC = surface.GetDC(kWidth, kHeight);
  }
};

void Load(COXChartWnd& wnd, Cache& cache, CDC* pDC) {
  const CRect rc(0, 0, kWidth, kHeight);
  wnd.Layout(pDC, rc);
  COXData& d = wnd.GetData();
  d.SetParams(1, 50, 3, COXData::Normalise(cache.bars.back().close, 2));
  d.Load(cache.Reader(), false, 2, wnd.GetFitCount());
  wnd.UpdateScrollBars(0, 0);  // the rows of the view, as a load in the pane sets them
  wnd.Paint(pDC, rc);
}

void BM_OXLoadAndFirstPaint(benchmark::State& state) {
  static Surface s;
  if (!s.pDC) return state.SkipWithError("no surface");
  Cache cache;
  int columns = 0;
  for (auto _ : state) {
    COXChartWnd wnd;
    Load(wnd, cache, s.pDC);
    columns = wnd.GetData().GetVisibleCount();
  }
  state.counters["columns"] = columns;
}
BENCHMARK(BM_OXLoadAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_OXTradeToRepaint(benchmark::State& state) {
  static Surface s;
  if (!s.pDC) return state.SkipWithError("no surface");
  Cache cache;
  COXChartWnd wnd;
  Load(wnd, cache, s.pDC);
  ZephHistData& today = cache.bars.back();
  const ZephHistData was = today;
  const CRect rc(0, 0, kWidth, kHeight);
  int i = 0;
  for (auto _ : state) {
    // Today's bar takes a trade: its high and close move by turns.
    today.high = was.high + (i & 1) * 300;
    today.close = was.close + (i & 1) * 300;
    i++;
    wnd.UpdateTick();
    wnd.Paint(s.pDC, rc);
  }
}
BENCHMARK(BM_OXTradeToRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_OXLoadAndFirstPaint", 30, "ms");
  PrintAgainstBar(reporter, "BM_OXTradeToRepaint", 2, "ms");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
