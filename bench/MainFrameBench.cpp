// A main frame on the headless display: made by its frame manager and drawn
// whole (bars, menu, status bar, page tab), then closed (bars: under 250 ms
// and under 100 ms); and a quote notification (1124) handled by a frame with
// 14 toolbars (bar: median under 20 us).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "MedianReporter.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;
using benchwin::Pump;

// The manager with one frame that stays, so a frame closed by a bench is
// never its last.
CFrameMgr& Manager() {
  static CWinApp app("MainFrameBench");
  // The lambda runs on the first call only, so all benchmarks and repetitions share this manager
  // and its standing frame, at index 0. The manager is never deleted.
  static CFrameMgr* mgr = [] {
    benchwin::UseRegionLibrary();
    CFrameMgr::SetAppId("MFBENCH");
    auto* m = new CFrameMgr;
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 4; };
    m->SetHooks(std::move(hooks));
    // A failure is only printed here; the benchmarks do their own checks and skip with an error.
    if (!m->CreateMgr() || !m->CreateMainWindow(1, 0)) std::fprintf(stderr, "no frame manager\n");
    Pump();
    return m;
  }();
  return *mgr;
}

void BM_MainFrameOpenToPaint(benchmark::State& state) {
  CFrameMgr& mgr = Manager();
  for (auto _ : state) {
    // The manual clock covers creation and the forced full repaint. It is read before the close,
    // so tearing the frame down isn't counted.
    const long long t0 = NowNs();
    if (!mgr.CreateMainWindow(1, 0)) {
      state.SkipWithError("no frame");
      return;
    }
    // Takes the frame just made to be the manager's last: with the standing frame at 0, the new
    // one is at 1.
    CMainFrame* frame = mgr.GetMainFrameAt(mgr.GetMainFrameCount() - 1);
    ::RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    // SendMessage returns only once WM_CLOSE has been handled, so the closing flag is on for just
    // this frame's close.
    mgr.SetClosingAll(TRUE);
    frame->SendMessage(WM_CLOSE);
    mgr.SetClosingAll(FALSE);
    // Handles what the close left in the queue, so that it isn't charged to the next iteration.
    Pump();
  }
}
// The fixed count bounds how many frames get made: 10 in each repetition, 50 with the default
// five.
BENCHMARK(BM_MainFrameOpenToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_MainFrameClose(benchmark::State& state) {
  CFrameMgr& mgr = Manager();
  for (auto _ : state) {
    if (!mgr.CreateMainWindow(1, 0)) {
      state.SkipWithError("no frame");
      return;
    }
    CMainFrame* frame = mgr.GetMainFrameAt(mgr.GetMainFrameCount() - 1);
    ::RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Creation, painting and their queued messages are finished before the clock starts, leaving
    // only the close to be timed.
    Pump();
    const long long t0 = NowNs();
    mgr.SetClosingAll(TRUE);
    frame->SendMessage(WM_CLOSE);
    mgr.SetClosingAll(FALSE);
    // Read before Pump, so work that the close posts for later is left out of the figure.
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    Pump();
  }
}
BENCHMARK(BM_MainFrameClose)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_QuoteNotify14Toolbars(benchmark::State& state) {
  CMainFrame* frame = Manager().GetMainFrameAt(0);
  CXTPCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
  if (!bars) {
    state.SkipWithError("no frame");
    return;
  }
  // Tops the frame up to 14 toolbars, counting those it already has: with 3 present it adds 11,
  // ids 7100 to 7110. The frame outlives the benchmark function, so later entries find 14 and add
  // none.
  for (UINT id = 7100; bars->GetCount() < 14; id++) {
    CXTPToolBar* bar = bars->Add("bench", id);
    if (!bar) {
      state.SkipWithError("no toolbar");
      return;
    }
    bar->GetControls()->Add(xtpControlButton, int(id));
  }
  // The first element is 1 and the rest are zero. A stack array will do because SendMessage
  // finishes before the function can return.
  short record[64] = {1};
  for (auto _ : state) frame->SendMessage(WM_USER + 100, 1, reinterpret_cast<LPARAM>(record));
}
BENCHMARK(BM_QuoteNotify14Toolbars)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    double bar;
    const char* unit;
  } bars[] = {{"BM_MainFrameOpenToPaint", 250, "ms"}, {"BM_MainFrameClose", 100, "ms"},
              {"BM_QuoteNotify14Toolbars", 20, "us"}};
  // Each unit here must match the Unit() its benchmark was registered with, as the reporter's
  // medians carry no unit of their own.
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.2f %s, bar %.0f %s: %s\n", b.name, it->second, b.unit, b.bar, b.unit,
                it->second < b.bar ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
