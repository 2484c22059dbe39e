// The single-symbol pane's own share of a new trade: the pane of 1920 x 1080
// in layout 4 on the headless display, 2330.TW on a replayed day of 30,000
// trades, its three children idle (they take nothing and paint nothing). From
// the pane's dispatch of the cache's notice until the pane itself is painted
// (bar 10 us), the 99th percentile and the dispatch alone printed beside it.
// The title is painted again only when its figures changed; the share of
// trades that changed them is printed too.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickChild.h"
#include "TickChildWnd.h"
#include "TickPaneBenchSession.h"

// A child that ignores the market and paints nothing.
class CIdleTickChildWnd : public CTickPlaceholderWnd {
  DECLARE_DYNCREATE(CIdleTickChildWnd)

 public:
  void OnVeltDataNotify(int, const void*, BOOL) override {}
  BOOL IsAvailable() override { return TRUE; }

 protected:
  afx_msg void OnPaint() { CPaintDC dc(this); }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CIdleTickChildWnd, CTickPlaceholderWnd)
BEGIN_MESSAGE_MAP(CIdleTickChildWnd, CTickPlaceholderWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

using tickbench::NowMs;

struct Bench : tickbench::Session {
  Bench() : Session("TickPaneShareBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayDay(), "bench-2330-share.txt", kDate)) return false;
    ConfigureKinds("1,2,3,5,10,30,31");
    for (int kind : {1, 2, 3}) CTickChildClassTable::Register(kind, RUNTIME_CLASS(CIdleTickChildWnd));
    pane.data.SetLayout(4);
    pane.data.SetSubchart(3);
    pane.data.UpdateShowTab(1);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    // The cache takes the trade untimed; the pane's handling and its own paint are timed.
    onNotice = [this](HWND h, int nKind, const unsigned char* pRecord) {
      zephStockVeltSDataNotify(h, nKind, pRecord);
      if (!pane.m_hWnd) return;
      const int paints = pane.GetTitlePaintCount();
      const double start = NowMs();
      pane.DispatchNotify(nKind, pRecord);
      const double dispatched = NowMs();
      pane.RunTitleCheck();
      pane.UpdateWindow();
      for (int kind : {1, 2, 3})
        if (ITickChild* p = pane.GetChild(kind)) p->GetChildWnd()->UpdateWindow();
      if (nKind == 4) {
        lastTradeMs = NowMs() - start, lastDispatchMs = dispatched - start;
        lastTitlePainted = pane.GetTitlePaintCount() != paints;
      }
    };
    if (!MakePane()) return false;
    for (int kind : {1, 2, 3}) {
      ITickChild* p = pane.GetChild(kind);
      if (!p || !dynamic_cast<CIdleTickChildWnd*>(p->GetChildWnd()) || !p->GetChildWnd()->IsWindowVisible())
        return Fail(6);
    }
    Advance(lastStart - 9 * 3600);
    pane.UpdateWindow();
    return true;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 30000;
  std::string ReplayDay() { return tickbench::ReplayWholeTickDay(kDate, kTrades, 47, lastStart); }
  int lastStart = 9 * 3600;
  std::vector<double> all;
  double lastDispatchMs = 0;  // the dispatch alone, before any paint
  std::vector<double> dispatch;
  bool lastTitlePainted = false;
  int titlePainted = 0;
};

void BM_PaneShareIdleChildren(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  double worst = 0;
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
    b->all.push_back(ms);
    b->dispatch.push_back(b->lastDispatchMs);
    b->titlePainted += b->lastTitlePainted;
  }
  state.counters["max_us"] = worst * 1000.0;
}
BENCHMARK(BM_PaneShareIdleChildren)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = tickbench::SetUpOnce<Bench>()) {
    std::vector<double> us;
    for (double ms : b->all) us.push_back(ms * 1000.0);
    PrintPercentilesAgainstBar("BM_PaneShareIdleChildren", us, 10, "us");
    if (!b->dispatch.empty()) {
      std::vector<double> d = b->dispatch;
      std::sort(d.begin(), d.end());
      std::printf("the dispatch alone: median %.1f us, max %.1f us\n", d[d.size() / 2] * 1000.0, d.back() * 1000.0);
      std::printf("the title painted again on %d of %zu trades\n", b->titlePainted, b->all.size());
    }
  }
  benchmark::Shutdown();
  return 0;
}
