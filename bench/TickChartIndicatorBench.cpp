// The intraday tick chart with its indicator sub-chart on (the settings'
// switch forced, as the chart's own tests do) in a single-symbol pane of
// 1920 x 1080 on the headless display, the clock at about 10:30 of a
// replayed day: one new trade, from the 1124 of kind 4 handed to the pane
// through the chart and its indicator to the invalidated strip painted, for
// kinds 44 (an option's inner values, on a call that trades a few times a
// minute), 64 (the index's futures contract's list 38) and 78 (minute
// turnover of list 55): median under 0.3 ms each, the maximum beside it.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "IndicatorOnChart.h"
#include "TickChartWnd.h"
#include "TickIndicatorCalc.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"

// The chart with the settings' indicator switch on, as the chart's tests have it.
IMPLEMENT_DYNCREATE(CIndOnChartWnd, CTickChartWnd)

namespace {

struct Bench : tickbench::Session {
  Bench() : Session("TickChartIndicatorBench") {}
  bool Init() {
    int lastStart = 0;
    if (!LoadUniverse() ||
        !StartMarket(tickbench::ReplayWholeTickDay(kDate, 30000, 43, lastStart), "bench-2330.txt", kDate))
      return false;
    CTickChildClassTable::Register(1, RUNTIME_CLASS(CIndOnChartWnd));
    pane.data.SetVolume(2);
    pane.data.SetLayout(1);
    pane.data.SetSubchart(1);
    pane.data.UpdateShowInd(1);
    pane.data.UpdateInd(78);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    Advance(5400);  // to 10:30
    return true;
  }
  // The pane on the symbol with the kind; the chart timed. False when it has no calculator.
  bool Use(const char* symbol, int kind) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetActiveSymbol(symbol, 1, 0);
    edited.UpdateInd(kind);
    pane.ApplyModeData(&edited);
    Pump();
    ITickChild* child = pane.GetChild(1);
    chart = child ? dynamic_cast<CTickChartWnd*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return false;
    // The pane's choice table offers some kinds for no symbol type: set after its check.
    pane.data.UpdateInd(kind);
    chart->RefreshIndicator();
    Pump();
    chart->UpdateWindow();
    timedChart = chart;
    int got = 0;
    if (CTickIndicatorCalc* calc = chart->GetIndicatorCalc()) calc->GetKind(&got);
    return got == kind;
  }
  static constexpr int kDate = 20260105;
  CTickChartWnd* chart = nullptr;
};

Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // its windows outlast the benchmarks
    return b->Init() ? b : static_cast<Bench*>(nullptr);
  }();
  return bench;
}

struct Figure {
  double p50 = 0, max = 0;
  int trades = 0;
};
Figure g_figures[3];
// An option trades a few times a minute: 40 of its trades keep to the day
// session (100 reach the night session, where its underlying has no minutes).
const struct {
  const char* symbol;
  int kind;
  int trades;
} kCases[] = {{"TXO202601C22500.TF", 44, 40}, {"TSE.TW", 64, 100}, {"2330.TW", 78, 100}};

void NewTrade(benchmark::State& state, int nCase) {
  Bench* b = TheBench();
  if (!b || !b->Use(kCases[nCase].symbol, kCases[nCase].kind)) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const double t = b->TimeNextTrade();
    state.SetIterationTime(t / 1000.0);
    ms.push_back(t);
  }
  std::sort(ms.begin(), ms.end());
  Figure& f = g_figures[nCase];
  f.trades = static_cast<int>(ms.size());
  f.p50 = ms.empty() ? 0 : ms[ms.size() / 2];
  f.max = ms.empty() ? 0 : ms.back();
  state.counters["p50_ms"] = f.p50;
  state.counters["max_ms"] = f.max;
}
void BM_NewTradeKind44(benchmark::State& state) { NewTrade(state, 0); }
void BM_NewTradeKind64(benchmark::State& state) { NewTrade(state, 1); }
void BM_NewTradeKind78(benchmark::State& state) { NewTrade(state, 2); }
BENCHMARK(BM_NewTradeKind44)->UseManualTime()->Iterations(kCases[0].trades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewTradeKind64)->UseManualTime()->Iterations(kCases[1].trades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewTradeKind78)->UseManualTime()->Iterations(kCases[2].trades)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  bool measured = true, within = true;
  for (int i = 0; i < 3; i++) {
    const Figure& f = g_figures[i];
    std::printf("Tick chart indicator kind %d on %s, a new trade (%d): p50 %.3f ms (bar 0.3), max %.3f ms\n",
                kCases[i].kind, kCases[i].symbol, f.trades, f.p50, f.max);
    measured = measured && f.trades > 0;
    within = within && f.p50 < 0.3;
  }
  std::printf("%s\n", !measured ? "not measured" : within ? "within the bars (median)" : "OVER A BAR");
  benchmark::Shutdown();
  return measured ? 0 : 1;
}
