// The open-interest grid on the headless display, over the install image's
// market: 2,000 open positions by fill (the detail kind) spread over 20
// futures contracts. A quote of a contract on the visible page, its cells
// and the repaint (bar 2 ms); the scroll notice refreshing the quote of all
// 2,000 rows and the repaint (bar 20 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "OIGridModels.h"
#include "ReportBenchWindow.h"
#include "ReportShared.h"

namespace {

constexpr int kRows = 2000, kContracts = 20;

std::string Contract(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s2026%02d.TF", i % 2 ? "MXF" : "TXF", 1 + (i / 2) % 12);
  return buf;
}

struct Grid : report_bench::ModelWindow<CFXOPTOIClassificationGridModel> {
  bool Init() {
    if (!Open(9707, "COIBench", 0)) return false;
    std::vector<sim::TdfOpenInterest> recs(kRows);
    for (int i = 0; i < kRows; ++i) {
      sim::TdfOpenInterest& r = recs[size_t(i)];
      std::strncpy(r.symbol, Contract(i % kContracts).c_str(), sizeof r.symbol - 1);
      char number[16];
      std::snprintf(number, sizeof number, "%05d", i % 100000);
      std::memcpy(r.number, number, 5);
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
};

std::unique_ptr<Grid> g_grid;
std::vector<double> g_quote, g_scroll;
std::string g_symbol;

using report_bench::NowMs;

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
  g_grid = report_bench::MakeBenchGrid<Grid>();
  if (!g_grid) return 1;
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
