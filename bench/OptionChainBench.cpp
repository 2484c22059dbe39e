// The option chain board over the install image's TXO series at 13:25 on
// the headless display (1280 x 720): a visible series' quote notification
// (kind 3) to its repainted cells, the once-a-second change-mark pass, and
// the chain rebuilt with its subscription and first paint.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "DrawHelperHooks.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "PaneMessages.h"

namespace {

// Stands in for the document side of the pane: mode data of kind 6 comes from the member here,
// other kinds get null, and change notices are dropped. The member is built after the base class
// and destroyed before it, so the base's constructor and destructor can't use it.
class CBenchOption : public COptionPaneWnd {
 public:
  COptionModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 6 ? &data : nullptr; }
  void SetDocModified(int, int, int) override {}
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) {
      std::fprintf(stderr, "OptionChainBench: no market, region library or display\n");
      return false;
    }
    // A pane outside any main frame lays its grids out as in a plain one.
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    // The settings go in before the window exists, so whatever Create and InitPane read is in
    // place. The arbitrage flag follows ResetDefaults, which could otherwise overwrite it.
    pane.data.SetParam("TSE.TW", 0);
    pane.data.SetCycleMode(0);
    pane.data.ResetDefaults();
    pane.data.m_bShowArbitrage = 1;
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &env.main, 100)) {
      std::fprintf(stderr, "OptionChainBench: the pane's window was not made\n");
      return false;
    }
    pane.InitPane();
    if (!env.MakeMemDC(&pane, 1280, 720)) return false;
    if (!pane.GetChain()) {
      std::fprintf(stderr, "OptionChainBench: no chain of %s\n", static_cast<LPCSTR>(pane.data.GetSymbolID()));
      return false;
    }
    // Takes the series in the middle of the visible page, so its quote has cells to repaint. With
    // topRow 30 and 20 rows shown, that is row 40.
    rows = pane.GetVisibleRows();
    series = pane.RowSeriesID(TRUE, pane.GetChain()->topRow + rows / 2);
    if (rows <= 0 || series.IsEmpty())
      std::fprintf(stderr, "OptionChainBench: %d rows shown of %d\n", rows,
                   static_cast<int>(pane.GetChain()->callRows.GetSize()));
    return rows > 0 && !series.IsEmpty();
  }
  // Every strike of every expiry.
  int SeriesCount() {
    // Counts series, not strikes: an expiry with 40 call rows and 40 put rows adds 80.
    int n = 0;
    for (INT_PTR i = 0; i < pane.GetIndex().m_arrMonths.GetSize(); i++) {
      auto* e = static_cast<COptionMonthEntry*>(pane.GetIndex().m_arrMonths[i]);
      n += static_cast<int>(e->callRows.GetSize() + e->putRows.GetSize());
    }
    return n;
  }
  MarketPaneBenchEnv env;
  CBenchOption pane;
  int rows = 0;
  CString series;
};

// Set-up runs once, on the first call, and isn't tried again. The bench is never deleted, so the
// benchmarks and main share one pane and one market. When Init stops before it has counted rows,
// rows is still 0 and callers get null.
Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "OptionChainBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->rows > 0 ? b : nullptr;
}

void BM_SeriesQuoteToRepaintedCells(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // A kind-3 record names its symbol in its first 20 bytes.
  char record[256] = {};
  // An id of 20 characters or more fills the field completely; the zeroed byte after it ends the
  // string.
  std::strncpy(record, b->series, 20);
  for (auto _ : state) {
    // SendMessage returns only when the handler has run. UpdateWindow then paints what it
    // invalidated at once; without it the WM_PAINT would wait for a message loop that this
    // benchmark doesn't run, and the painting would go unmeasured.
    b->pane.SendMessage(WM_DATA_NOTIFY, 3, reinterpret_cast<LPARAM>(record));
    b->pane.GetGrid(TRUE).UpdateWindow();
    b->pane.GetGrid(FALSE).UpdateWindow();
  }
}
BENCHMARK(BM_SeriesQuoteToRepaintedCells)->Unit(benchmark::kMicrosecond);

void BM_FrameTickMarkExpiry(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // Called directly rather than through a timer. Painting that the tick leaves to WM_PAINT isn't
  // in the time, as no messages are pumped here.
  for (auto _ : state) b->pane.OnFrameTick();
  state.counters["rows"] = b->rows;
}
BENCHMARK(BM_FrameTickMarkExpiry)->Unit(benchmark::kMicrosecond);

void BM_RebuildChainAndPaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    b->pane.RebuildChain(TRUE, TRUE, TRUE, TRUE, TRUE);
    // Draws into the memory DC made in Init, so the paint is timed without waiting for the
    // window's own WM_PAINT.
    b->pane.DrawToDC(&b->env.mem, FALSE);
  }
  state.counters["series"] = b->SeriesCount();
}
BENCHMARK(BM_RebuildChainAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // If a command-line filter kept every benchmark from running, this call does the set-up itself.
  // The series and expiry counts are read now, after any rebuilds, while rows is still the figure
  // from Init.
  if (Bench* b = TheBench())
    std::printf("Option chain: TSE.TW's TXO, %d series, %d expiries, %d rows shown, 2 grids of %d and %d columns\n",
                b->SeriesCount(), static_cast<int>(b->pane.GetIndex().m_arrMonths.GetSize()), b->rows,
                b->pane.GetGrid(TRUE).GetColumnCount(), b->pane.GetGrid(FALSE).GetColumnCount());
  // Each bar is in the unit its benchmark was registered with; change the two together.
  PrintAgainstBar(reporter, "BM_SeriesQuoteToRepaintedCells", 100, "us");
  PrintAgainstBar(reporter, "BM_FrameTickMarkExpiry", 500, "us");
  PrintAgainstBar(reporter, "BM_RebuildChainAndPaint", 30, "ms");
  benchmark::Shutdown();
  return 0;
}
