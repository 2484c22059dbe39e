// The available-alerts list of the quote board sheet's second page on the
// headless display, with the install image's region texts and templates:
// 300 alert definitions of the three colour classes listed, then the list
// repainted (bar: under 3 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "FontMgr2.h"
#include "MedianReporter.h"
#include "QuoteSettingSheet.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;

double g_maxMs = 0;  // the slowest repaint of all repetitions

bool Setup() {
  static CWinApp app("QuoteAlertListBench");
  static bool ok = [] {
    if (!benchwin::UseRegionLibrary()) return false;
    GetFontMgr2()->Init();
    return true;
  }();
  return ok;
}

void BM_AlertListRepaint(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("no region library");
    return;
  }
  std::vector<BaseAttr> attrs(300);
  for (size_t i = 0; i < attrs.size(); i++) {
    std::snprintf(attrs[i].info.id, sizeof attrs[i].info.id, "AL%06u.TW", static_cast<unsigned>(i % 1000000 + 1));
    std::snprintf(attrs[i].info.name, sizeof attrs[i].info.name, "警示 %zu", i + 1);
    attrs[i].symbolClass = static_cast<int16_t>(i % 3);
  }
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(CQuoteModeData());
  if (!sheet.Create() || !sheet.SetActivePage(1)) {
    state.SkipWithError("no sheet");
    return;
  }
  sheet.ShowWindow(SW_SHOW);
  HWND list = ::GetDlgItem(sheet.GetPage(1)->GetSafeHwnd(), 1204);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (BaseAttr& a : attrs) {
    const int at = static_cast<int>(::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.info.name)));
    ::SendMessageA(list, LB_SETITEMDATA, at, reinterpret_cast<LPARAM>(&a));
  }
  for (auto _ : state) {
    const long long t0 = NowNs();
    ::RedrawWindow(list, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    const double s = double(NowNs() - t0) / 1e9;
    state.SetIterationTime(s);
    if (s * 1e3 > g_maxMs) g_maxMs = s * 1e3;
  }
  // The entries point at our records: empty the list before they go.
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  sheet.DestroyWindow();
}
BENCHMARK(BM_AlertListRepaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_AlertListRepaint");
  if (it != reporter.medians.end())
    std::printf("BM_AlertListRepaint: median %.2f ms (maximum %.2f ms), bar 3 ms: %s\n", it->second, g_maxMs,
                it->second < 3 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
