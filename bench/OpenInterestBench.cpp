// The open-interest grid on the headless display, over the install image's
// market: 2,000 open positions by fill (the detail kind) spread over 20
// futures contracts. A quote of a contract on the visible page, its cells
// and the repaint (bar 2 ms); the scroll notice refreshing the quote of all
// 2,000 rows and the repaint (bar 20 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <OrderHelper.h>
#include <Tamrow.h>
#include <VeltSim.h>
#include <zephStock.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AuthMatchReportCtrl.h"
#include "BenchScenario.h"
#include "MedianReporter.h"
#include "OIGridModels.h"
#include "ReportColorSet.h"
#include "ReportHooks.h"
#include "ReportShared.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zwin/Path.h"

namespace {

constexpr int kRows = 2000, kContracts = 20;

std::string Contract(int i) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%s2026%02d.TF", i % 2 ? "MXF" : "TXF", 1 + i / 2);
  return buf;
}

struct Grid {
  CWnd owner, window;
  CAuthMatchReportCtrl control;
  CReportFontSet fonts;
  CStockkeyPoolMgr pool{0};
  COrderHelper helper;
  CReportColorSelectorPtr selector = std::make_shared<CReportColorSelector>(1);
  std::unique_ptr<CFXOPTOIClassificationGridModel> model;

  bool Init() {
    ReportHooks h;
    h.hasFrame = [](CWnd*) { return TRUE; };
    h.salesMenuKind = [](CWnd*) { return 0; };
    SetReportHooks(std::move(h));
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 700, NULL, NULL) ||
        !window.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &owner, 2) ||
        !control.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 1200, 700), &window, 9707))
      return false;
    pool.Init("COIBench");
    fonts.Set("", "", 15);
    model = std::make_unique<CFXOPTOIClassificationGridModel>(&control, &fonts);
    if (!model->Prepare()) return false;
    model->ApplyColors(selector);
    std::vector<sim::TdfOpenInterest> recs(kRows);
    for (int i = 0; i < kRows; ++i) {
      sim::TdfOpenInterest& r = recs[size_t(i)];
      std::strncpy(r.symbol, Contract(i % kContracts).c_str(), sizeof r.symbol - 1);
      std::snprintf(r.number, sizeof r.number, "%05d", i % 100000);
      r.side = i % 3 ? 'B' : 'S';
      r.dealKind = 1;
      r.date = 20260105;
      r.time = 90000 + i;
      r.fill = i + 1;
      r.quantity = 1 + i % 5;
      r.price = 170000000 + (i % 400) * 10000;
      r.profit = (i % 7 - 3) * 10000000LL;
      r.breakEven = 17000 * 10000LL;
    }
    if (helper.SetRecordOIDetailTDF(recs.data(), kRows) != kRows) return false;
    if (!model->BuildRows(&helper, &pool, selector)) return false;
    control.Populate();
    Paint();
    return control.GetRecords()->GetCount() == kRows;
  }
  void Paint() { control.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
  ~Grid() {
    model.reset();
    if (control.GetSafeHwnd()) control.DestroyWindow();
    if (window.GetSafeHwnd()) window.DestroyWindow();
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
    SetReportHooks(ReportHooks());
  }
};

std::unique_ptr<Grid> g_grid;
std::vector<double> g_quote, g_scroll;
std::string g_symbol;

// Milliseconds of the monotonic clock (<chrono> does not build with the CP950 literals).
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The window's path of a quote: the contract's key, its rows on the visible page, the repaint.
void BM_QuoteOnTheVisiblePage(benchmark::State& state) {
  Grid& g = *g_grid;
  for (auto _ : state) {
    const double t0 = NowMs();
    CStockKey* key = g.pool.GetPoolStockKey(g_symbol.c_str());
    if (key) key->UpdateQuote();
    if (g.model->HasSymbolRow(&g.helper, &g.pool, g_symbol.c_str())) {
      g.model->UpdateSymbolRows(&g.helper, &g.pool, g_symbol.c_str(), g.selector);
      g.Paint();
    }
    g_quote.push_back(NowMs() - t0);
  }
}
BENCHMARK(BM_QuoteOnTheVisiblePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The scroll notice: every row's quote read again, then the repaint.
void BM_ScrollNoticeOnAllRows(benchmark::State& state) {
  Grid& g = *g_grid;
  for (auto _ : state) {
    const double t0 = NowMs();
    g.model->UpdateAllRows(&g.helper, &g.pool, g.selector);
    g.Paint();
    g_scroll.push_back(NowMs() - t0);
  }
}
BENCHMARK(BM_ScrollNoticeOnAllRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  sim::LoadProblems problems;
  std::shared_ptr<sim::Universe> universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!universe) {
    std::fprintf(stderr, "no scenario at %s\n", ScenarioPath().c_str());
    return 1;
  }
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (region) AfxSetResourceHandle(region);
  g_grid = std::make_unique<Grid>();
  if (!g_grid->Init()) {
    std::fprintf(stderr, "the grid could not be set up\n");
    return 1;
  }
  // The first row's contract is on the visible page.
  g_symbol = (LPCSTR)ToProgramSymbolId(Contract(0).c_str());
  if (!g_grid->model->HasSymbolRow(&g_grid->helper, &g_grid->pool, g_symbol.c_str())) {
    std::fprintf(stderr, "%s is not on the visible page\n", g_symbol.c_str());
    return 1;
  }
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar("a quote on the visible page of 2,000 open-interest rows (cells, repaint)", g_quote, 2);
  PrintAgainstBar("the scroll notice refreshing 2,000 open-interest rows (quotes, repaint)", g_scroll, 20);
  g_grid.reset();
  VeltAttachMarket(nullptr);
  benchmark::Shutdown();
  return 0;
}
