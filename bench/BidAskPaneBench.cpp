// The bid/ask pane's table rebuilt from the market's order flow of the day
// (list 33 of "TSE.TW" by minute, the install image's market at 13:25) at
// Freq 115, one row per record, on the headless display; the repaint of
// chart over table at 1280 x 720 on screen (each half's paint through its
// surface), and the same picture by the print route (a fresh bitmap copied
// in tiles). A live notice of the order flow at Freq 101 (one-minute
// buckets): the feed's series notice taken by the pane, the chart's band to
// the newest bucket and the table repainted (bar 1 ms).
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "VeltProxy.h"

namespace {

class CBenchBidAsk : public CBidAskPaneWnd {
 public:
  CBidAskModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 7 ? &data : nullptr; }
};

bool OpenPane(CBenchBidAsk& pane, int nFreq, CWnd* pParent, UINT nID) {
  pane.data.SetFreq(nFreq);
  pane.data.ResetDefaults();
  if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), pParent, nID)) return false;
  pane.InitPane();
  return pane.GetRowCount() > 0 && pane.GetSplit().GetPaneCount() == 2;
}

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720) || !OpenPane(pane, 115, &env.main, 100) || !env.MakeMemDC(&pane, 1280, 720)) return false;
    rows = pane.GetRowCount();
    if (!OpenPane(live, 101, &env.main, 101)) return false;
    liveRows = live.GetRowCount();
    return true;
  }
  MarketPaneBenchEnv env;
  CBenchBidAsk pane;
  CBenchBidAsk live;
  int rows = 0, liveRows = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "BidAskPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->rows > 0 ? b : nullptr;
}

void BM_RebuildTableFreq115(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.RebuildTable();
  state.counters["rows"] = b->pane.GetRowCount();
}
BENCHMARK(BM_RebuildTableFreq115)->Unit(benchmark::kMillisecond);

void BM_RepaintChartAndTable(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
BENCHMARK(BM_RepaintChartAndTable)->Unit(benchmark::kMillisecond);

void BM_PrintRouteChartAndTable(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->pane.DrawToDC(&b->env.mem, FALSE);
}
BENCHMARK(BM_PrintRouteChartAndTable)->Unit(benchmark::kMillisecond);

// The notice names every list (count 0) without a serial, so each one makes
// the key fetch the day's flow again and the newest bucket is rebuilt.
void BM_LiveNoticeToRepaintedBand(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  unsigned char notice[kVeltNotifySize] = {};
  std::memcpy(notice, "TSE.TW", 6);
  b->live.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  for (auto _ : state) {
    b->live.SendMessage(WM_DATA_NOTIFY, VELTS_TICK, reinterpret_cast<LPARAM>(notice));
    b->live.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  state.counters["buckets"] = b->live.GetRowCount();
}
BENCHMARK(BM_LiveNoticeToRepaintedBand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Bid/ask: %d rows of TSE.TW at 13:25 (Freq 115)\n", b->rows);
  PrintAgainstBar(reporter, "BM_RebuildTableFreq115", 20, "ms");
  PrintAgainstBar(reporter, "BM_RepaintChartAndTable", 5, "ms");
  if (Bench* b = TheBench()) std::printf("Live notice: %d one-minute buckets (Freq 101)\n", b->liveRows);
  PrintAgainstBar(reporter, "BM_LiveNoticeToRepaintedBand", 1, "ms");
  benchmark::Shutdown();
  return 0;
}
