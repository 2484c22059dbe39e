// The quote board's printing on the boards' bench board (1,500 symbols by 40
// columns, QuoteBoardBenchBoard.h): preparing the job (GetPrintPageCount, the
// snapshot of every row) under 100 ms, each page drawn under 30 ms (an A4
// page at the print zoom, into a memory context the size of the page).
// Medians of 5 repetitions, the maximum beside them.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MedianReporter.h"
#include "ModeData.h"
#include "QuoteBoardBenchBoard.h"
#include "QuoteDataBuf.h"
#include "QuotePaneWnd.h"
#include "StockList.h"
#include "TitleRef.h"
#include "VeltSim.h"
#include "ZephTitle.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

// A4 at 300 dpi, less the margins.
const CRect kPage(0, 0, 2480 - 300, 3508 - 400);

quotebench::BenchBoard* TheBench() {
  static quotebench::BenchBoard* bench = [] {
    auto* b = new quotebench::BenchBoard;  // lives to the end (its windows outlast the benchmarks)
    if (!b->Init("QuotePrintBench", 0)) {
      delete b;
      return static_cast<quotebench::BenchBoard*>(nullptr);
    }
    return b;
  }();
  return bench;
}

int g_pages = 0;

void BM_PreparePrint(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    g_pages = b->board.GetPrintPageCount(nullptr, kPage);
  }
  state.counters["pages"] = g_pages;
}
BENCHMARK(BM_PreparePrint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintPage(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  if (g_pages < 1) g_pages = b->board.GetPrintPageCount(nullptr, kPage);
  CClientDC screen(&b->board);
  CDC mem;
  CBitmap bmp;
  const int w = kPage.Width() / 3, h = kPage.Height() / 3;  // logical units at zoom 3
  if (!mem.CreateCompatibleDC(&screen) || !bmp.CreateCompatibleBitmap(&screen, w, h)) {
    state.SkipWithError("no memory context");
    return;
  }
  CBitmap* old = mem.SelectObject(&bmp);
  int page = 1;
  for (auto _ : state) {
    mem.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    b->board.PrintPage(&mem, page);
    page = page % g_pages + 1;
  }
  mem.SelectObject(old);
}
BENCHMARK(BM_PrintPage)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double prepare = reporter.medians["BM_PreparePrint"], page = reporter.medians["BM_PrintPage"];
  std::printf("\nQuote board print, 1,500 rows x 40 columns over %d pages: prepare %.1f ms median (bar 100); "
              "a page %.2f ms median (bar 30)\n",
              g_pages, prepare, page);
  if (prepare <= 0 || page <= 0)
    std::printf("not measured\n");
  else
    std::printf("%s\n", prepare < 100 && page < 30 ? "within the bars" : "OVER A BAR");
  benchmark::Shutdown();
  return 0;
}
