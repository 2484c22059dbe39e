// The K-chart settings sheet with all its pages on the headless display: made
// and painted on its first page, then every other page shown, then closed.
// Bar: under 60 ms.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <cstdio>

#include "BenchScenario.h"
#include "KChartSettingSheet.h"
#include "MedianReporter.h"
#include "zdisplay/Backend.h"
#include "zwin/Path.h"

namespace {

// Runs its body once, since the library may enter the benchmark function many times. The flag is
// set before the work, so a failed library load isn't retried and the resource handle stays as it
// was.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  zdisplay::Select("headless");
  static HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (region) AfxSetResourceHandle(region);
}

void BM_KChartSheetAllPages(benchmark::State& state) {
  Setup();
  CKChartModeData data;
  for (auto _ : state) {
    CKChartSettingSheet sheet(nullptr, 1);
    sheet.SetModeData(data);
    if (!sheet.Create()) {
      state.SkipWithError("the sheet was not made");
      break;
    }
    sheet.UpdateWindow();
    // Starts at 1 because the first page was active for the UpdateWindow above. Each UpdateWindow
    // paints before it returns, so every page's painting falls inside the timed iteration.
    for (int i = 1; i < sheet.GetPageCount(); i++) {
      sheet.SetActivePage(i);
      sheet.UpdateWindow();
    }
    // The last index is active only if the final switch took effect; a sheet of one page passes
    // with index 0.
    if (sheet.GetActiveIndex() != sheet.GetPageCount() - 1) state.SkipWithError("a page was not shown");
    sheet.DestroyWindow();
  }
}
BENCHMARK(BM_KChartSheetAllPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_KChartSheetAllPages");
  // Absent when the run was filtered out. The median is in milliseconds, the unit the benchmark is
  // registered with.
  if (it != reporter.medians.end())
    std::printf("KChartSheetAllPages: median %.2f ms, bar 60 ms: %s\n", it->second, it->second < 60 ? "met" : "MISSED");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
