// A single-symbol pane of 1920 x 1080 in layout 4 (the intraday chart, the
// quote table, time and sales with the tab strip) on the headless display:
// 2330.TW on a replayed day of 30,000 trades, the clock at about 13:21. One
// new trade, from the proxy's notice through the stock cache and the pane to
// the title and the three children painted: median under 3 ms, the 99th
// percentile printed beside it.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

struct Bench : tickbench::Session {
  Bench() : Session("TickPaneLayoutBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayDay(), "bench-2330-layout.txt", kDate)) return false;
    ConfigureKinds("1,2,3,5,10,30,31");
    pane.data.SetLayout(4);
    pane.data.SetSubchart(3);
    pane.data.UpdateShowTab(1);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    // A trade: the cache takes it, the pane hands it on, then the title and the children paint.
    onNotice = [this](HWND h, int nKind, const unsigned char* pRecord) {
      const double start = NowMs();
      zephStockVeltSDataNotify(h, nKind, pRecord);
      if (!pane.m_hWnd) return;
      pane.DispatchNotify(nKind, pRecord);
      pane.RunTitleCheck();
      pane.UpdateWindow();
      for (int kind : {1, 2, 3})
        if (ITickChild* p = pane.GetChild(kind)) p->GetChildWnd()->UpdateWindow();
      if (nKind == 4) lastTradeMs = NowMs() - start;
    };
    if (!MakePane()) return false;
    for (int kind : {1, 2, 3}) {
      ITickChild* p = pane.GetChild(kind);
      if (!p || !p->GetChildWnd()->m_hWnd || !p->GetChildWnd()->IsWindowVisible()) return Fail(6);
    }
    Advance(lastStart - 9 * 3600);
    pane.UpdateWindow();
    std::fprintf(stderr, "TickPaneLayoutBench: %d trades shown, %zu tabs\n",
                 pane.GetStockKey() ? pane.GetStockKey()->GetTickCurrentIndex(1) : 0, pane.GetTabKinds().size());
    return true;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 30000;
  std::string ReplayDay() { return tickbench::ReplayWholeTickDay(kDate, kTrades, 47, lastStart); }
  int lastStart = 9 * 3600;
  std::vector<double> all;  // every timed trade, for the 99th percentile
};

void BM_NewTradeLayoutFour(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  double worst = 0;
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
    b->all.push_back(ms);
  }
  state.counters["max_ms"] = worst;
}
// Three repetitions of 300 trades: 900 of the day's last 1,000.
BENCHMARK(BM_NewTradeLayoutFour)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = tickbench::SetUpOnce<Bench>()) PrintPercentilesAgainstBar("BM_NewTradeLayoutFour", b->all, 3);
  benchmark::Shutdown();
  return 0;
}
