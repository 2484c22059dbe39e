// The price-volume windows in a single-symbol pane of 1920 x 1080 on the
// headless display: 2330.TW on a replayed day of 100,000 trades with its
// daily history (frequency 2: today and the past days), zoomed to the most
// ranges.
// - a symbol change to the volume-ordered table (kind 21) until its ranges are
//   built from list 54 and the history, shrunk, sorted by volume and painted:
//   median under 25 ms; the chart (kind 5) the same;
// - one new trade, from the quote change and the tick notice handed to the
//   pane to the table repainted: median under 1 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "MedianReporter.h"
#include "TickChild.h"
#include "TickPVHWnd.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[3];
  return samples[which];
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 100000;
  Bench() : Session("TickPVHBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(tickbench::ReplayWholeTickDay(kDate, kTrades, 53, lastStart), "bench-pvh.txt", kDate))
      return false;
    ConfigureKinds("1,2,3,4,5,21");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CTickPVHTableWnd1::kKind);
    pane.data.SetPVHFreq(2);
    pane.data.SetPVHZoom(6);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    Advance(lastStart - 9 * 3600);
    table = Shown(CTickPVHTableWnd1::kKind);
    if (!table) return Fail(6);
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      const double start = NowMs();
      pane.DispatchNotify(kind, rec);
      if (shown) shown->UpdateWindow();
      if ((kind != 3 && kind != 4) || std::strncmp(reinterpret_cast<const char*>(rec), "2330.TW", 20) != 0) return;
      pending += NowMs() - start;
      if (kind == 4) lastTradeMs = pending, pending = 0;
    };
    std::fprintf(stderr, "TickPVHBench: %d trades, %d ranges shown\n",
                 table->GetStockKey() ? table->GetStockKey()->GetTickCurrentIndex(1) : 0,
                 static_cast<int>(table->GetDisplayRanges().fnGetSize()));
    return true;
  }
  CTickPVHWnd* Shown(int kind) {
    ITickChild* child = pane.GetChild(kind);
    auto* w = child ? dynamic_cast<CTickPVHWnd*>(child->GetChildWnd()) : nullptr;
    shown = w && w->m_hWnd ? w : nullptr;
    if (shown) shown->UpdateWindow();
    return shown;
  }
  double ChangeTo(int kind) {
    pane.data.SetSubchart(kind);
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("TSE.TW"), 0);
    Pump();
    const double start = NowMs();
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"), 0);
    if (CTickPVHWnd* w = Shown(kind)) w->UpdateWindow();
    return NowMs() - start;
  }
  CTickPVHWnd* table = nullptr;
  CTickPVHWnd* shown = nullptr;
  int lastStart = 9 * 3600;
  double pending = 0;
};

void BM_PVHTableSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->ChangeTo(CTickPVHTableWnd1::kKind);
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_PVHTableSymbolChange)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PVHChartSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->ChangeTo(CTickPVHChartWnd::kKind);
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_PVHChartSymbolChange)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PVHTableNewTrade(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  if (b->shown != b->table) b->ChangeTo(CTickPVHTableWnd1::kKind);
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    Samples(2).push_back(ms);
  }
}
BENCHMARK(BM_PVHTableNewTrade)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_PVHTableSymbolChange", Samples(0), 25);
  PrintPercentilesAgainstBar("BM_PVHChartSymbolChange", Samples(1), 25);
  PrintPercentilesAgainstBar("BM_PVHTableNewTrade", Samples(2), 1);
  benchmark::Shutdown();
  return 0;
}
