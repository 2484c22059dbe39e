// The opening bid/ask chart (kind 13) in a single-symbol pane of 1280 x 720
// on the headless display, on 2026/06/10 with the history from the
// scenario's first day (100 days shown):
// - a symbol change of the pane between 2317.TW and 2330.TW: the chart's own
//   part, its days read again and the chart painted (the pane's other work
//   is not counted): median under 5 ms;
// - the pane's whole symbol change with it, printed for comparison (no bar).
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "MedianReporter.h"
#include "TickChild.h"
#include "TickOpenBAWnd.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

// The chart with its symbol change and paints timed.
class CTimedOpenBAWnd : public CTickOpenBAWnd {
  DECLARE_DYNCREATE(CTimedOpenBAWnd)

 public:
  static double& Spent() {
    static double ms = 0;
    return ms;
  }
  void OnSymbolChange() override {
    const double start = NowMs();
    CTickOpenBAWnd::OnSymbolChange();
    Spent() += NowMs() - start;
  }
  void OnShowChild(BOOL bShown) override {
    const double start = NowMs();
    CTickOpenBAWnd::OnShowChild(bShown);
    Spent() += NowMs() - start;
  }
  void OnDraw(CDC* pDC) override {
    const double start = NowMs();
    CTickOpenBAWnd::OnDraw(pDC);
    Spent() += NowMs() - start;
  }
};
IMPLEMENT_DYNCREATE(CTimedOpenBAWnd, CTickOpenBAWnd)

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260610;
  Bench() : Session("TickOpenBABench") {}
  bool Init() {
    // The market's own trades: the chart reads the days' figures, not the day's trades.
    if (!LoadUniverse() || !StartMarket("", "bench-openba.txt", kDate)) return false;
    CTickChildClassTable::Register(CTickOpenBAWnd::kKind, RUNTIME_CLASS(CTimedOpenBAWnd));
    ConfigureKinds("1,2,3,13");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CTickOpenBAWnd::kKind);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    pane.MoveWindow(0, 0, 1280, 720, TRUE);
    ITickChild* child = pane.GetChild(CTickOpenBAWnd::kKind);
    chart = child ? dynamic_cast<CTickOpenBAWnd*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return Fail(6);
    Advance(600);
    chart->UpdateWindow();
    std::fprintf(stderr, "TickOpenBABench: %zu days, %d shown\n", chart->GetDays().size(), chart->GetVisibleCount());
    return chart->GetVisibleCount() >= 100 ? true : Fail(7);
  }
  // The pane's whole change; the chart's part is in Spent().
  double ShowSymbol(const char* id) {
    CTimedOpenBAWnd::Spent() = 0;
    const double start = NowMs();
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0);
    chart->UpdateWindow();
    return NowMs() - start;
  }
  CTickOpenBAWnd* chart = nullptr;
};

void BM_OpenBASymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    b->ShowSymbol("2317.TW");
    const double whole = b->ShowSymbol("2330.TW");
    const double ms = CTimedOpenBAWnd::Spent();
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
    Samples(1).push_back(whole);
  }
}
BENCHMARK(BM_OpenBASymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_OpenBASymbolChange", Samples(0), 5);
  std::vector<double>& whole = Samples(1);
  if (!whole.empty()) {
    std::sort(whole.begin(), whole.end());
    std::printf("the pane's whole symbol change: median %.3f ms, max %.3f (no bar)\n", whole[whole.size() / 2], whole.back());
  }
  benchmark::Shutdown();
  return 0;
}
