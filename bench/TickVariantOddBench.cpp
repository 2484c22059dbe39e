// The odd-lot chart (child kind 44) in a single-symbol pane of 1920 x 1080 on
// the headless display: 2330.TW on a replayed day of 5,000 regular trades and
// 3,000 odd-lot trades from 13:40 to 14:30, the clock stepped into the odd-lot
// session (1,000 odd-lot trades to come), the regular-lot line overlaid (the
// highest/lowest marks off, as by default). One
// new odd-lot trade, from the 1124 of kind 4 handed to the pane through the
// chart to the invalidated strip painted: median under 1 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "MedianReporter.h"
#include "OddTickChart.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"
#include "TickPMSChartWnd.h"

namespace {

struct Bench : tickbench::Session {
  Bench() : Session("TickVariantOddBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayDay(), "bench-2330-odd.txt", kDate)) return false;
    RegisterTickVariantClasses();
    ConfigureKinds("1,2,3,44");
    pane.data.SetShowTickChartForOdd(1);
    pane.data.SetLayout(1);
    pane.data.SetSubchart(COddTickChart::kKind);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    ITickChild* child = pane.GetChild(COddTickChart::kKind);
    chart = child ? dynamic_cast<COddTickChart*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return Fail(6);
    timedChart = chart;
    Advance(lastStart - 9 * 3600);  // to the last 1,000 odd-lot trades
    chart->UpdateWindow();
    std::fprintf(stderr, "TickVariantOddBench: %d odd-lot trades shown\n",
                 chart->GetStockKey() ? chart->GetStockKey()->GetTickCurrentIndex(58) : 0);
    return true;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 5000, kOddTrades = 3000;
  // Regular trades from 09:00 to 13:30, odd-lot trades from 13:40 to 14:30, on whole ticks.
  std::string ReplayDay() {
    std::mt19937 rng(44);
    std::string text;
    text.reserve((kTrades + kOddTrades) * 44);
    int price = 980;
    auto add = [&](int startSecs, double gap, int i, bool odd) {
      const int ms = static_cast<int>(i * gap * 1000);
      const int secs = startSecs + ms / 1000;
      price = std::clamp(price + static_cast<int>(rng() % 3) - 1, 950, 999);  // whole-unit ticks below 1000
      char line[96];
      std::snprintf(line, sizeof line, "%d %02d%02d%02d.%03d 2330.TW %d.00 %d %s\n", kDate, secs / 3600,
                    secs / 60 % 60, secs % 60, ms % 1000, price, odd ? 1 + static_cast<int>(rng() % 999)
                                                                      : 1 + static_cast<int>(rng() % 20),
                    odd ? "- odd" : (rng() % 2 ? "B" : "S"));
      text += line;
      return secs;
    };
    for (int i = 0; i < kTrades; i++) add(9 * 3600, (4.5 * 3600.0 - 1) / kTrades, i, false);
    for (int i = 0; i < kOddTrades; i++) {
      const int secs = add(13 * 3600 + 40 * 60 + 1, (50 * 60.0 - 2) / kOddTrades, i, true);
      if (i == kOddTrades - 1000) lastStart = secs;
    }
    return text;
  }

  COddTickChart* chart = nullptr;
  int lastStart = 9 * 3600;
};

Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // its windows outlast the benchmarks
    return b->Init() ? b : static_cast<Bench*>(nullptr);
  }();
  return bench;
}

void BM_NewOddLotTrade(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    b->lastTradeMs = -1;
    while (b->lastTradeMs < 0) b->AdvanceToNextTrade();
    state.SetIterationTime(b->lastTradeMs / 1000.0);
    worst = std::max(worst, b->lastTradeMs);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_NewOddLotTrade)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.medians) std::printf("%s: median %.3f ms (bar 1 ms)\n", name.c_str(), ms);
  benchmark::Shutdown();
  return 0;
}
