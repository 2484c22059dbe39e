// The intraday tick chart in a single-symbol pane of 1920 x 1080 on the
// headless display: 2330.TW on a replayed day of 30,000 trades, the clock
// stepped to about 13:21 (the day's minute bars drawn, 1,000 trades to come),
// volume in its own band, the average line and the index as benchmark. One
// new trade, from the 1124 of kind 4 handed to the pane through the chart to
// the invalidated strip painted: median under 1 ms, for Chart 1 (minute
// bars), 3 (every trade) and 5 (seconds bars). A symbol change to the first
// complete paint of the day (with Chart 5 until the worker's buckets are
// merged and painted, no message on the window thread over 16 ms): median
// under 50 ms. The data inspector moved
// across the chart in 2-pixel steps (rows, labels, cross line, repaint):
// median under 8 ms a move.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "CheckItemList.h"
#include "StockList.h"
#include "InspectorTool.h"
#include "MedianReporter.h"
#include "PaneWnd.h"
#include "TickChartWnd.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"
#include "ToolMgr.h"

namespace {

using tickbench::NowMs;

// Two benchmarks ticked: the market's index and its electronics index.
struct TwoBenchmarks : ICheckItemListStockMgr {
  BOOL GetBenchmarkList(const CStockAttr*, CStockList** ppList) override {
    *ppList = new CStockList;
    (*ppList)->Add("TSE.TW", 1);
    (*ppList)->Add("TSE28.TW", 1);
    return TRUE;
  }
  BOOL GetRelatedSymbolList(const CStockAttr*, int, CStockList**) override { return FALSE; }
};

struct Bench : tickbench::Session {
  Bench() : Session("TickChartBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayDay(), "bench-2330.txt", kDate)) return false;
    pane.data.SetVolume(2);
    pane.data.SetShowAvgLine(1);
    pane.data.SetShowBenchmark(1);
    CCheckItemList::SetStockMgr(&benchmarks);
    pane.data.SetLayout(1);
    pane.data.SetSubchart(1);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    ITickChild* child = pane.GetChild(1);
    chart = child ? dynamic_cast<CTickChartWnd*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return Fail(6);
    timedChart = chart;  // a new trade: from the pane's notice to the chart's painted strip
    Advance(lastStart - 9 * 3600);  // to the last 1,000 trades: the day's minutes drawn
    chart->UpdateWindow();
    std::fprintf(stderr, "TickChartBench: %d trades shown, %d benchmarks\n",
                 chart->GetStockKey() ? chart->GetStockKey()->GetTickCurrentIndex(1) : 0, chart->GetBenchKeyCount());
    return true;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 30000;
  // Trades on whole ticks from 09:00 to 13:30, one every 0.54 s on average.
  std::string ReplayDay() { return tickbench::ReplayWholeTickDay(kDate, kTrades, 43, lastStart); }
  void SetChart(int nChart) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetChart(nChart);
    pane.ApplyModeData(&edited);
    Pump();
    chart->UpdateWindow();
  }

  CTickChartWnd* chart = nullptr;
  TwoBenchmarks benchmarks;
  int lastStart = 9 * 3600;
};

Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // its windows outlast the benchmarks
    return b->Init() ? b : static_cast<Bench*>(nullptr);
  }();
  return bench;
}

void NewTrade(benchmark::State& state, int nChart) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  b->SetChart(nChart);
  double worst = 0;
  for (auto _ : state) {
    b->lastTradeMs = -1;
    while (b->lastTradeMs < 0) b->AdvanceToNextTrade();
    state.SetIterationTime(b->lastTradeMs / 1000.0);
    worst = std::max(worst, b->lastTradeMs);
  }
  state.counters["max_ms"] = worst;
}
void BM_NewTradeMinuteBars(benchmark::State& state) { NewTrade(state, 1); }
void BM_NewTradeEveryTrade(benchmark::State& state) { NewTrade(state, 3); }
void BM_NewTradeSecondsBars(benchmark::State& state) { NewTrade(state, 5); }
// Three styles of three repetitions of 100 trades: 900 of the day's last 1,000,
// so every trade timed is one of the replayed day's (the symbol changes after
// them find the whole day).
BENCHMARK(BM_NewTradeMinuteBars)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewTradeEveryTrade)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewTradeSecondsBars)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// A symbol change, timed until the day is complete on the window: every
// trade the market has revealed is in the key's list, the worker (Chart 5)
// has handed its buckets over and the chart is painted. *pLongest: the
// longest the window thread spent on one message meanwhile.
double ChangeSymbol(Bench* b, const char* id, size_t trades, double* pLongest, int* pJobs) {
  auto timed = [&](auto&& step) {
    const double start = NowMs();
    step();
    *pLongest = std::max(*pLongest, NowMs() - start);
  };
  const double start = NowMs();
  timed([&] { b->pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0); });
  bool job = false;
  for (;;) {
    job = job || b->chart->IsBucketJobRunning();
    MSG m;
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      timed([&] { DispatchMessageA(&m); });
      continue;
    }
    CStockKey* key = b->chart->GetStockKey();
    const bool loaded = key && key->GetTickCurrentIndex(1) >= static_cast<int>(trades);
    if ((loaded && !b->chart->IsBucketJobRunning()) || NowMs() - start > 5000) break;
    std::this_thread::yield();
  }
  timed([&] { b->chart->UpdateWindow(); });
  *pJobs += job ? 1 : 0;
  return NowMs() - start;
}

void SymbolChange(benchmark::State& state, int nChart) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  b->SetChart(nChart);
  const char* ids[] = {"2454.TW", "2330.TW"};
  // The day of each symbol as the key holds it once its data have come: a
  // change to it, then messages until the list stops growing for a while.
  size_t trades[2];
  int jobs = 0;
  double longest = 0;
  for (int k = 0; k < 2; k++) {
    ChangeSymbol(b, ids[k], 0, &longest, &jobs);
    int count = -1;
    for (double quiet = NowMs(); NowMs() - quiet < 300;) {
      Bench::Pump();
      const int now = b->chart->GetStockKey() ? b->chart->GetStockKey()->GetTickCurrentIndex(1) : 0;
      if (now != count) quiet = NowMs();
      count = now;
      std::this_thread::yield();
    }
    trades[k] = static_cast<size_t>(std::max(count, 0));
  }
  int i = 0;
  jobs = 0;
  longest = 0;
  double worst = 0;
  for (auto _ : state) {
    const double ms = ChangeSymbol(b, ids[i % 2], trades[i % 2], &longest, &jobs);
    i++;
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
  state.counters["longest_msg_ms"] = longest;
  state.counters["jobs"] = jobs;
  state.counters["trades"] = static_cast<double>(std::min(trades[0], trades[1]));
  state.counters["trades2"] = static_cast<double>(std::max(trades[0], trades[1]));
  b->SetChart(1);
}
void BM_SymbolChange(benchmark::State& state) { SymbolChange(state, 1); }
// With seconds bars (Chart 5) the worker buckets the day: the longest message
// meanwhile has a bar of 16 ms.
void BM_SymbolChangeSecondsBars(benchmark::State& state) { SymbolChange(state, 5); }
BENCHMARK(BM_SymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolChangeSecondsBars)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The inspector (tool 13) on the chart, the mouse moved 2 pixels at a time
// across the price area, each move painted.
void BM_InspectorMove(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  static CToolMgr tools;
  RegisterInspectorTool(tools);
  GetPaneHooks().fnMainToolMgr = [](CWnd*) { return &tools; };
  b->SetChart(1);
  tools.SetActiveTool(13);
  b->chart->RefreshToolState();
  b->chart->UpdateWindow();
  CRect rc;
  b->chart->GetClientRect(&rc);
  const int left = rc.left + 80, right = rc.right - 120, y = rc.top + rc.Height() / 3;
  int x = left;
  double worst = 0;
  for (auto _ : state) {
    const double start = NowMs();
    b->chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    b->chart->UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
    x = x + 2 > right ? left : x + 2;
  }
  tools.SetActiveTool(0);
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_InspectorMove)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.medians) {
    const bool change = name.find("SymbolChange") != std::string::npos;
    const bool inspector = name.find("InspectorMove") != std::string::npos;
    std::printf("%s: median %.3f ms (bar %s)\n", name.c_str(), ms, change ? "50 ms" : inspector ? "8 ms" : "1 ms");
  }
  benchmark::Shutdown();
  return 0;
}
