// The bid/ask volume chart (kind 12) in a single-symbol pane of 1920 x 1080
// on the headless display: 2330.TW on a replayed day of 30,000 trades, the
// clock stepped to the last 1,000 trades.
// - a symbol change to it until the day's buckets are built and painted:
//   median under 10 ms;
// - one new trade, from the quote change (kind 3) and the tick notice (kind 4)
//   handed to the pane to the chart's invalidated strip painted: median under 1 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickBAChartWnd.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 30000;
  Bench() : Session("TickBAChartBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(tickbench::ReplayWholeTickDay(kDate, kTrades, 47, lastStart), "bench-ba.txt", kDate))
      return false;
    ConfigureKinds("1,2,3,12");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CTickBAChartWnd::kKind);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    ITickChild* child = pane.GetChild(CTickBAChartWnd::kKind);
    chart = child ? dynamic_cast<CTickBAChartWnd*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return Fail(6);
    // A trade arrives as the quote change (kind 3, which builds the new minute)
    // and the tick notice (kind 4): both, with the chart's paint, are timed.
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      const double start = NowMs();
      pane.DispatchNotify(kind, rec);
      chart->UpdateWindow();
      if ((kind != 3 && kind != 4) || std::strncmp(reinterpret_cast<const char*>(rec), "2330.TW", 20) != 0) return;
      pending += NowMs() - start;
      if (kind == 4) lastTradeMs = pending, pending = 0;
    };
    Advance(lastStart - 9 * 3600);
    chart->UpdateWindow();
    std::fprintf(stderr, "TickBAChartBench: %d trades, %zu buckets\n",
                 chart->GetStockKey() ? chart->GetStockKey()->GetTickCurrentIndex(1) : 0, chart->GetBuckets().size());
    return chart->GetBuckets().size() > 200 ? true : Fail(7);
  }
  void ShowSymbol(const char* id) {
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0);
    chart->UpdateWindow();
  }
  CTickBAChartWnd* chart = nullptr;
  int lastStart = 9 * 3600;
  double pending = 0;
};

void BM_BAChartSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    b->ShowSymbol("TSE.TW");
    const double start = NowMs();
    b->ShowSymbol("2330.TW");
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_BAChartSymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_BAChartNewTrade(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
// Three repetitions of 300 trades: 900 of the day's last 1,000.
BENCHMARK(BM_BAChartNewTrade)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_BAChartSymbolChange", Samples(0), 10);
  PrintPercentilesAgainstBar("BM_BAChartNewTrade", Samples(1), 1);
  benchmark::Shutdown();
  return 0;
}
