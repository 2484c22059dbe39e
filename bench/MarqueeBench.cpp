// Four marquees side by side in one pane window on the headless display: the
// window thread's time for one 20 ms tick of each (the scroll of the strip's
// pixels and the paint of the exposed strip, with the immediate update).
// Bar: under 0.5 ms per marquee.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ListWndBase.h"
#include "MedianReporter.h"

namespace {

constexpr int kMarquees = 4;

// Tick-like items: symbol, time, price and volume in one text each.
class BenchMarquee : public CListWndBase {
 public:
  BOOL LoadItems(CMarqueeItemArray& list) override {
    AppendItems(list);
    return TRUE;
  }
  void AppendItems(CMarqueeItemArray& list) override {
    for (int i = 0; i < 4; i++) {
      auto* p = new CMarqueeItem;
      p->m_strText.Format("%d 10:%02d:%02d 612.%d 1,%03d", 2330 + m_nNext, m_nNext % 60, (m_nNext * 7) % 60,
                          m_nNext % 10, (m_nNext * 37) % 1000);
      ++m_nNext;
      list.Add(p);
    }
  }
  void StopTicks() { m_timer.Stop(); }
  int m_nNext = 0;
};

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

struct Pane {
  CWnd frame;
  BenchMarquee strips[kMarquees];
  bool ok = false;
  Pane() {
    if (!frame.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 1000, kMarquees * 24, NULL, NULL)) return;
    for (int i = 0; i < kMarquees; i++) {
      if (!strips[i].Create(&frame, 9031 + i)) return;
      strips[i].MoveWindow(0, i * 24, 1000, 24);
      strips[i].SetActive(1);
      strips[i].RunTick();  // the first tick loads the content
    }
    frame.UpdateWindow();
    ok = true;
  }
  ~Pane() {
    for (auto& s : strips)
      if (s.GetSafeHwnd()) s.DestroyWindow();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
  }
};

void BM_MarqueeTick(benchmark::State& state) {
  auto pane = std::make_unique<Pane>();
  if (!pane->ok) {
    state.SkipWithError("the pane could not be made");
    return;
  }
  // The loop posts the ticks itself, so every iteration is exactly one tick of each.
  for (auto& s : pane->strips) s.StopTicks();
  for (int i = 0; i < 600; i++)  // past the entry: the content fills the strip
    for (auto& s : pane->strips) s.RunTick();
  Pump();
  for (auto _ : state) {
    for (auto& s : pane->strips) s.PostMessage(WM_MARQUEE_TICK);
    Pump();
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
