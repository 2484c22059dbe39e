// The first open of a K chart (個股 → 技術分析): a listed stock whose daily
// bars this process never asked for gets its quote key, 2,500 daily bars,
// the chart's default indicators (three moving averages, volume, RSI and KD,
// as the page's settings give) and its first drawing at 1920 x 1080 on the
// headless display. Each iteration takes another stock, so nothing is cached
// from an earlier one; the process's very first load (its one-time set-up
// included: fonts, indicator tables) is timed on its own before the runs.
// Bar: 1 s for both; a missed bar exits with 2.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KChartBenchChart.h"
#include "MedianReporter.h"

namespace {

using namespace kchartbench;

constexpr int kBars = 2500;
constexpr double kBarMs = 1000;

struct Cold {
  Chart chart;
  std::vector<std::string> stocks;  // the listed stocks, each loaded once
  size_t next = 0;
};

Cold& Setup() {
  static Cold c;
  if (!c.chart.key) {
    Open(c.chart, "KChartFirstLoadBench");
    if (c.chart.market)
      for (const sim::Symbol& s : c.chart.market->GetUniverse().Symbols())
        if (s.type == sim::SymbolType::Stock && s.subExchange == 'T' && s.id != "2330.TW") c.stocks.push_back(s.id);
  }
  return c;
}

// The next stock's first open: its key, bars, indicators and drawing; its bar count, -1 when it has no key.
int OpenNext(Cold& c) {
  const std::string& id = c.stocks[c.next++];
  if (!c.chart.pool.AddPoolStockKey(id.c_str(), 0, 1)) return -1;
  CStockKey* key = c.chart.pool.GetPoolStockKey(id.c_str());
  CTAObj obj;
  obj.SetMainIndicators({3001, 3002, 3003}, {});
  obj.SetSubIndicators({2001, 1004, 1002});
  obj.SetZoom(3);
  obj.SetGridShown(true);
  obj.LoadData(key, 8, kBars);
  obj.FitWindow(CTAObj::GetPlotRect(kMain, 0).Width());
  Draw(obj, c.chart.surface.GetDC(kWidth, kHeight));
  return obj.GetDataCount();
}

void BM_FirstLoadDaily2500(benchmark::State& state) {
  Cold& c = Setup();
  if (!c.chart.key) return state.SkipWithError("no scenario");
  int bars = 0;
  for (auto _ : state) {
    if (c.next >= c.stocks.size()) return state.SkipWithError("every stock was loaded once");
    if ((bars = OpenNext(c)) < 0) return state.SkipWithError("no quote key");
  }
  state.counters["bars"] = bars;
}
BENCHMARK(BM_FirstLoadDaily2500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  int rc = 0;
  if (Cold& c = Setup(); c.chart.key && !c.stocks.empty()) {
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const int bars = OpenNext(c);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double ms = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
    std::printf("The process's first K chart open: %d bars in %.2f ms, bar %.0f ms: %s\n", bars, ms, kBarMs,
                ms < kBarMs ? "met" : "MISSED");
    if (ms >= kBarMs) rc = 2;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_FirstLoadDaily2500");
  if (it != reporter.medians.end()) {
    const bool met = it->second < kBarMs;
    std::printf("BM_FirstLoadDaily2500: median %.2f ms, bar %.0f ms: %s\n", it->second, kBarMs, met ? "met" : "MISSED");
    if (!met) rc = 2;
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  VeltAttachMarket(nullptr);
  return rc;
}
