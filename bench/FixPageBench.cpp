// The fixed page of 2330.TW (module 2, its first described page, of four records): one
// update of the four records written into the shown page's elements through
// the control's document (bar 1 ms); the tele page of 0005.HK (module 3): its
// 23 x 80 character screen repainted (bar 2 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchWindows.h"
#include "FixViewWnd.h"
#include "MedianReporter.h"
#include "ScenarioMarket.h"
#include "StockMgr.h"
#include "TeleViewWnd.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

// The scenario's market, a stock manager and a host window for one view;
// empty when any is missing.
struct ViewHost {
  std::shared_ptr<sim::Market> market = AttachScenarioMarket(100000);
  CStockMgr stocks;
  CWnd host;
  bool ready = false;
  ViewHost() {
    static CWinApp app("FixPageBench");
    benchwin::UseRegionLibrary();
    ready = market && stocks.CreateWnd(nullptr, 1001) &&
            host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL);
    if (ready) g_pStockMgr = &stocks;
  }
  // The view made on the host and updated once; FALSE when it was not made.
  BOOL Make(CFixViewWnd* pView) {
    if (!ready || !pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 1)) return FALSE;
    pView->OnInitialUpdate();
    return TRUE;
  }
  ~ViewHost() {
    if (CWnd* view = host.GetSafeHwnd() ? host.GetDlgItem(1) : nullptr) view->DestroyWindow();
    if (host.GetSafeHwnd()) host.DestroyWindow();
    g_pStockMgr = nullptr;
    if (stocks.GetSafeHwnd()) stocks.DestroyWindow();
    zephStockFini();
    VeltAttachMarket(nullptr);
  }
};

void BM_FourRecordsIntoThePage(benchmark::State& state) {
  ViewHost host;
  auto* view = new CFixViewWnd;  // deleted with its window
  view->SetSymbol("2330.TW");
  CString data;
  if (!host.Make(view) || !view->GetStockKey() ||
      view->GetStockKey()->ReadFixPageField(view->GetPageId(), 0, view->GetPageAttr().nCount, data) <
          4 * view->GetPageAttr().nLength) {
    state.SkipWithError("the page was not made");
    return;
  }
  benchwin::Pump();
  for (auto _ : state) {
    const long long start = benchwin::NowNs();
    view->SetPageRecords(data, 4, nullptr);
    state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
  }
}
BENCHMARK(BM_FourRecordsIntoThePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

void BM_TeleScreenRepainted(benchmark::State& state) {
  ViewHost host;
  auto* view = new CTeleViewWnd;  // deleted with its window
  if (!host.Make(view) || !view->GoToPage("0005") || !view->IsTeleMode() || !view->GetScreen()) {
    state.SkipWithError("the tele page was not made");
    return;
  }
  CTeleScreenWnd* screen = view->GetScreen();
  benchwin::Pump();
  for (auto _ : state) {
    const long long start = benchwin::NowNs();
    screen->Invalidate(FALSE);
    screen->UpdateWindow();
    state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
  }
}
BENCHMARK(BM_TeleScreenRepainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_FourRecordsIntoThePage", 1, "ms");
  PrintAgainstBar(reporter, "BM_TeleScreenRepainted", 2, "ms");
  benchmark::Shutdown();
  return 0;
}
