// The new-window wizard on the headless display: the sheet with the start
// page and every kind's pages constructed and the sixteen kinds' defaults
// loaded (bar 5 ms); Next from the start page for the K chart: the pages
// replaced, five taking the settings and the first page made with its strip
// and face lists (bar 40 ms); and Finish of the single-symbol pane with its
// five pages shown: the finish loop and the copy into the pane (bar 1 ms).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <cstdio>

#include "BenchScenario.h"
#include "MedianReporter.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "TickModeData.h"
#include "WizardPage.h"
#include "WizardSheet.h"
#include "zdisplay/Backend.h"
#include "zwin/Path.h"

namespace {

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  zdisplay::Select("headless");
  static HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (region) AfxSetResourceHandle(region);
  GetDefaultPaneRecord().ResetAllKinds();
}

// A pane that holds its own single-symbol settings.
class CBenchPane : public CPaneWnd {
 public:
  CTickModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 1 ? &data : nullptr; }
};

void BM_WizardSheetWithDefaults(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    CWizardPropertySheet sheet("", nullptr);
    CWizardPage start;
    sheet.AddPage(&start);
    sheet.SetTargetPane(nullptr);
    benchmark::DoNotOptimize(sheet.GetModeDataOfKind(16));
  }
}
BENCHMARK(BM_WizardSheetWithDefaults)->Unit(benchmark::kMillisecond);

void BM_WizardNextKChart(benchmark::State& state) {
  Setup();
  CWizardPropertySheet sheet("", nullptr);
  sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
  CWizardPage start;
  sheet.AddPage(&start);
  sheet.SetTargetPane(nullptr);
  if (!sheet.Create()) {
    state.SkipWithError("the sheet was not made");
    return;
  }
  // The K chart chosen as a user would.
  start.SendMessage(WM_COMMAND, MAKEWPARAM(CWizardPage::IDC_FIRST_KIND + 9, BN_CLICKED),
                    reinterpret_cast<LPARAM>(start.GetDlgItem(CWizardPage::IDC_FIRST_KIND + 9)->GetSafeHwnd()));
  if (start.GetKindIndex() != 9) {
    state.SkipWithError("the K chart was not chosen");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    sheet.SetActivePage(0);
    state.ResumeTiming();
    start.OnWizardNext();
    sheet.SetActivePage(1);
  }
  if (sheet.GetPageCount() != 6 || !sheet.GetActivePage() || !sheet.GetActivePage()->GetDlgItem(1242))
    state.SkipWithError("the K chart's first page was not shown");
  sheet.DestroyWindow();
}
BENCHMARK(BM_WizardNextKChart)->Unit(benchmark::kMillisecond);

void BM_WizardFinishSingleSymbol(benchmark::State& state) {
  Setup();
  CBenchPane pane;
  CWizardPropertySheet sheet("", nullptr);
  sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
  CWizardPage start;
  sheet.AddPage(&start);
  sheet.SetTargetPane(&pane);
  start.AddKindPagesTo(sheet, 0);
  if (!sheet.Create()) {
    state.SkipWithError("the sheet was not made");
    return;
  }
  for (int i = 1; i < sheet.GetPageCount(); i++) sheet.SetActivePage(i);
  auto* last = dynamic_cast<CWizardSettingPage*>(sheet.GetActivePage());
  if (!last || sheet.GetPageCount() != 6) {
    state.SkipWithError("the five pages were not shown");
    return;
  }
  for (auto _ : state) {
    if (!last->OnWizardFinish() || !sheet.ApplyToTarget(1)) state.SkipWithError("Finish failed");
  }
  sheet.DestroyWindow();
}
BENCHMARK(BM_WizardFinishSingleSymbol)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    double bar;
  } bars[] = {{"BM_WizardSheetWithDefaults", 5}, {"BM_WizardNextKChart", 40}, {"BM_WizardFinishSingleSymbol", 1}};
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it != reporter.medians.end())
      std::printf("%s: median %.3f ms (max %.3f), bar %.0f ms: %s\n", b.name + 3, it->second,
                  reporter.maxima[b.name], b.bar, it->second < b.bar ? "met" : "MISSED");
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
