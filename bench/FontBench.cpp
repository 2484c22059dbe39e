// Text extent cache hit vs miss: quote grids measure the same short texts
// (prices, volumes, names) thousands of times per repaint.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FontMgr2.h"
#include "MedianReporter.h"

namespace {

CFontRef* BenchFont() {
  static CFontMgr2 mgr;
  static CFontRef* font = [] {
    CFontRef* f = nullptr;
    mgr.GetFontRef("Arial", 15, FALSE, &f);
    return f;
  }();
  return font;
}

// A board's worth of distinct cell texts.
std::vector<CString> CellTexts(int n, int base) {
  std::vector<CString> texts;
  for (int i = 0; i < n; ++i) {
    CString t;
    t.Format("%d.%02d", base + i / 100, i % 100);
    texts.push_back(t);
  }
  return texts;
}

void BM_TextExtentHit(benchmark::State& state) {
  CFontRef* f = BenchFont();
  std::vector<CString> texts = CellTexts(1200, 100);
  for (const CString& t : texts) f->CalcTextSizeCached(nullptr, t);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f->CalcTextSizeCached(nullptr, texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_TextExtentHit);

// Every text new to the cache: look-up, measurement and insertion (and the
// restart of a full cache now and then). Making the text costs a little
// against the measurement.
void BM_TextExtentMiss(benchmark::State& state) {
  CFontRef* f = BenchFont();
  int n = 0;
  CString t;
  for (auto _ : state) {
    t.Format("%d", 10000000 + n++);
    benchmark::DoNotOptimize(f->CalcTextSizeCached(nullptr, t));
  }
}
BENCHMARK(BM_TextExtentMiss);

// The measurement alone, without this cache (texts the drawing layer has
// laid out before).
void BM_TextExtentMeasure(benchmark::State& state) {
  CFontRef* f = BenchFont();
  std::vector<CString> texts = CellTexts(1200, 100);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f->CalcTextSize(nullptr, texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_TextExtentMeasure);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 0);
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto hit = reporter.medians.find("BM_TextExtentHit");
  auto miss = reporter.medians.find("BM_TextExtentMiss");
  if (hit != reporter.medians.end() && miss != reporter.medians.end() && hit->second > 0)
    std::printf("\ntext extent: hit %.0f ns, miss %.0f ns (median): a hit is %.0f times quicker\n", hit->second,
                miss->second, miss->second / hit->second);
  benchmark::Shutdown();
  return 0;
}
