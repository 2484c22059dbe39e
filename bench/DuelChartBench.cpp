// The comparison chart (main chart type 4) of 2330.TW against the index
// TSE.TW at 1920 x 1080 on the headless display, in a K-chart pane on the
// install image's market (13:25 of 2026/01/14), by day: both symbols' years
// of bars read again and the window painted (bar 30 ms), and a trade's
// notice to the chart painted again (bar 4 ms).
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "SpecialChartWnd.h"
#include "TAChartWnd.h"
#include "VeltProxy.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

class CBenchKChart : public CKChartPaneWnd {
 public:
  CKChartModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 10 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    if (!env.Init(kWidth, kHeight) || RegisterChartWindowClasses() <= 0) return false;
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    pane.data.SetCompareSymbolAll("TSE.TW");
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &env.main, 100)) return false;
    pane.InitPane();
    pane.SendMessage(WM_COMMAND, 8620, 0);  // the chart type menu's comparison
    duel = dynamic_cast<CDuelChartWnd*>(pane.GetChartWnd());
    if (!duel) return false;
    duel->MoveWindow(0, 0, kWidth, kHeight);
    duel->LoadData();
    duel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return duel->IsTwoLines() && duel->GetReference().size() > 200 && !duel->GetCompareBars().empty();
  }
  MarketPaneBenchEnv env;
  CBenchKChart pane;
  CDuelChartWnd* duel = nullptr;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "DuelChartBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->duel && b->duel->IsTwoLines() ? b : nullptr;
}

void BM_DuelReloadAndPaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) return state.SkipWithError("no market, region library or display");
  for (auto _ : state) {
    b->duel->Refresh();
    b->duel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  state.counters["bars"] = double(b->duel->GetReference().size());
  state.counters["compared"] = double(b->duel->GetCompareBars().size());
  state.counters["shown"] = double(b->duel->GetLastVisible() - b->duel->GetFirstVisible() + 1);
}
BENCHMARK(BM_DuelReloadAndPaint)->Unit(benchmark::kMillisecond);

// The proxy's trade notice of the pane's symbol through the pane, to the chart painted.
void BM_DuelTradeToPaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) return state.SkipWithError("no market, region library or display");
  unsigned char notice[kVeltNotifySize] = {};
  std::memcpy(notice, "2330.TW", 7);
  for (auto _ : state) {
    b->pane.SendMessage(WM_DATA_NOTIFY, VELTS_TICK, reinterpret_cast<LPARAM>(notice));
    b->duel->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
  }
}
BENCHMARK(BM_DuelTradeToPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench())
    std::printf("Comparison: %d days of 2330.TW, %d of TSE.TW, %d shown\n", int(b->duel->GetReference().size()),
                int(b->duel->GetCompareBars().size()), b->duel->GetLastVisible() - b->duel->GetFirstVisible() + 1);
  PrintAgainstBar(reporter, "BM_DuelReloadAndPaint", 30, "ms");
  PrintAgainstBar(reporter, "BM_DuelTradeToPaint", 4, "ms");
  benchmark::Shutdown();
  return 0;
}
