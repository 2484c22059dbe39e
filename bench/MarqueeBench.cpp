// Four time-and-sales marquees, one above the other, in one pane window on the headless display: the
// window thread's time for one 20 ms tick of each (the scroll of the strip's
// pixels and the paint of the exposed strip, with the immediate update).
// Bar: under 0.5 ms per marquee.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cstring>

#include "BenchWindows.h"
#include "MedianReporter.h"
#include "TimeSalesGrid.h"
#include "ZEVModeData.h"

namespace {

using benchwin::Pump;

constexpr int kMarquees = 4;

// A time-and-sales pane as far as its marquee asks: every symbol is its first.
class BenchPane : public CWnd, public IMarqueePane {
 public:
  void OnMarqueeContextMenu(int, int) override {}
  void OnMarqueeSymbolMenu(const CString&, int, int, int) override {}
  void SendSymbolLink(const CString&, int, int, const CString&) override {}
  int FindSymbol(const CString& s, SymbolQuote* q) override {
    if (q) {
      q->strName = s.Left(4);
      q->nReference = 60000, q->nUpLimit = 66000, q->nDownLimit = 54000;
    }
    return 0;
  }
};

class BenchGrid : public CTimeSalesGrid {
 public:
  void StopTicks() { m_timer.Stop(); }
};

struct Pane {
  BenchPane frame;
  ZEVModeData settings;
  BenchGrid strips[kMarquees];
  bool ok = false;
  Pane() {
    settings.SetFontSize(14);
    settings.SetTextFontFace("Arial");
    settings.SetDigitFontFace("Arial");
    if (!frame.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 1000, kMarquees * 24, NULL, NULL)) return;
    for (int i = 0; i < kMarquees; i++) {
      if (!strips[i].CreateGrid(&frame, &settings)) return;
      strips[i].StopTicks();  // the loop posts the ticks itself: one per marquee per iteration
      strips[i].MoveWindow(0, i * 24, 1000, 24);
      strips[i].SetActive(1);
    }
    ok = true;
  }
  // Ticks as the quote service delivers them, one for each item to come.
  void Feed(int n) {
    for (int i = 0; i < n; i++) {
      TSTickRecord t;
      t.nExchange = 1;
      t.strCode.Format("%d", 2330 + i % 50);
      t.nTime = 90000 + i % 3000;
      t.nPrice = 59000 + (i * 37) % 2000;
      t.nVolume = 1 + (i * 13) % 900;
      for (auto& s : strips) s.OnTick(t);
    }
  }
  ~Pane() {
    for (auto& s : strips) s.DestroyGrid();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
  }
};

void BM_MarqueeTick(benchmark::State& state) {
  auto pane = std::make_unique<Pane>();
  if (!pane->ok) {
    state.SkipWithError("the pane could not be made");
    return;
  }
  pane->Feed(400);
  for (auto& s : pane->strips) s.RunTick();  // the first tick loads the content
  for (int i = 0; i < 600; i++)  // past the entry: the content fills the strip
    for (auto& s : pane->strips) s.RunTick();
  Pump();
  for (auto _ : state) {
    for (auto& s : pane->strips) s.PostMessage(WM_MARQUEE_TICK);
    Pump();
    state.PauseTiming();
    if (pane->strips[0].GetBufferedCount() < 10) pane->Feed(400);  // more ticks than the strip takes
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMarquees);
  state.SetLabel("4 marquees, 1000 x 24");
}
BENCHMARK(BM_MarqueeTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 9);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (auto it = reporter.medians.find("BM_MarqueeTick"); it != reporter.medians.end()) {
    double perMarquee = it->second / kMarquees / 1000.0;  // us -> ms
    std::printf("\nMarquee tick: median %.3f ms per marquee, bar 0.5 ms: %s\n", perMarquee,
                perMarquee < 0.5 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
