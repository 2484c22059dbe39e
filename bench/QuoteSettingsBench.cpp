// The quote board's settings sheet on the headless display with the install
// image's region texts and templates: made and drawn to its first page over
// a board's settings, then closed (bar: under 40 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "FontMgr2.h"
#include "MedianReporter.h"
#include "QuoteSettingSheet.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;
using benchwin::Pump;

bool Setup() {
  static CWinApp app("QuoteSettingsBench");
  static bool ok = [] {
    if (!benchwin::UseRegionLibrary()) return false;
    GetFontMgr2()->Init();
    return true;
  }();
  return ok;
}

void BM_QuoteSettingsOpenToPaint(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("no region library");
    return;
  }
  CQuoteModeData board;
  board.SetTitleListID("T1");
  board.SetCycleMode(1);
  for (auto _ : state) {
    const long long t0 = NowNs();
    CQuoteSettingSheet sheet(nullptr);
    sheet.SetModeData(board);
    if (!sheet.Create()) {
      state.SkipWithError("no sheet");
      return;
    }
    sheet.ShowWindow(SW_SHOW);
    ::RedrawWindow(sheet.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    sheet.DestroyWindow();
    Pump();
  }
}
BENCHMARK(BM_QuoteSettingsOpenToPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_QuoteSettingsOpenToPaint");
  if (it != reporter.medians.end())
    std::printf("BM_QuoteSettingsOpenToPaint: median %.2f ms, bar 40 ms: %s\n", it->second,
                it->second < 40 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
