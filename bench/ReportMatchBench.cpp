// The stock match report's grid on the headless display, over the install
// image's market: a message answer of 50 new fills into a grid holding 5,000
// (the order helper takes them, the display type's rows are rebuilt, fitted
// and painted; bar 60 ms); fitting 5,000 rows of 13 columns (bar 20 ms); a
// quote for a symbol on 200 of 5,000 rows (its cells and the repaint, bar
// 5 ms) and for a symbol on none (bar 20 us).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <OrderHelper.h>
#include <Tamrow.h>
#include <VeltSim.h>
#include <zephStock.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AuthMatchReportCtrl.h"
#include "BenchScenario.h"
#include "MatchGridModels.h"
#include "MedianReporter.h"
#include "MsgRowsAnswer.h"
#include "ReportBenchWindow.h"
#include "ReportColorSet.h"
#include "ReportGridModel.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zwin/Path.h"

namespace {

constexpr int kHeld = 5000, kNew = 50, kOnSymbol = 200;
constexpr const char* kSymbols[] = {"2317", "2454", "2303", "2882", "2412", "1301", "2002", "2308", "2881", "3008",
                                    "2891", "1216", "2886", "2884", "2357", "2382", "5880", "2892", "1303", "2207",
                                    "3711", "2885", "2912", "4938"};

// A "10" execution line: market, account, order number, trade and order
// type, side, code, price (2 implied decimals), quantity, date, time, sequence.
std::string Line(int seq, const char* code) {
  char buf[96];
  const int order = seq / 4;
  std::snprintf(buf, sizeof buf, "1001%-7s%05d00%c%-6s%08d%08d%14s%08d%06d%08d", "0012345", order % 100000,
                order % 3 ? 'B' : 'S', code, 10000 + seq % 500, 1000, "", 20260105, 90000 + seq % 40000, seq);
  return buf;
}

// A message answer of rows, as the message library hands it.
using Answer = zephtest::MsgRowsAnswer;

// The rows of kHeld fills: every 25th on 2330 (200 of 5,000), the rest spread.
std::vector<std::string> Fills(int from, int n) {
  std::vector<std::string> v;
  for (int i = from; i < from + n; ++i) v.push_back(Line(i, i % 25 == 0 ? "2330" : kSymbols[i % 24]));
  return v;
}

struct Grid : report_bench::ReportWindow {
  std::unique_ptr<CReportGridModel> model;

  bool Init(int type) {
    if (!Create(9703, "CReportBench")) return false;
    model = CreateMatchGridModel(type, &control, &fonts);
    if (!model || !model->Prepare()) return false;
    model->ApplyColors(selector);
    Load(kHeld);
    return control.GetRecords()->GetCount() > 0;
  }
  void Load(int n) {
    helper.CleanGroupOrderMatchData();
    helper.CleanMsgData();
    Answer a;
    a.rows = Fills(0, n);
    helper.SetMsgData(&a);
    model->Fill(&helper, &pool, selector, SB_BOTTOM, -1, TRUE);
    Paint();
  }
  ~Grid() override { model.reset(); }
};

std::unique_ptr<Grid> g_orders, g_lines;
std::vector<double> g_answer, g_fit, g_quote, g_other;
int g_next = kHeld;

using report_bench::NowMs;

// 50 fills the grid does not hold, as an answer of the message service brings them.
void BM_AnswerOfFiftyIntoFiveThousand(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    g_orders->Load(kHeld);
    Answer a;
    a.rows = Fills(g_next, kNew);
    g_next += kNew;
    state.ResumeTiming();
    const double t0 = NowMs();
    g_orders->helper.SetMsgData(&a);
    g_orders->model->Fill(&g_orders->helper, &g_orders->pool, g_orders->selector, SB_BOTTOM, -1, TRUE);
    g_orders->Paint();
    g_answer.push_back((NowMs() - t0));
  }
}
BENCHMARK(BM_AnswerOfFiftyIntoFiveThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_FitFiveThousandRows(benchmark::State& state) {
  for (auto _ : state) {
    const double t0 = NowMs();
    g_orders->control.FitColumns(TRUE, {-1, 10});
    g_fit.push_back((NowMs() - t0));
  }
}
BENCHMARK(BM_FitFiveThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The window's path of a quote: its key in the window's pool, the rows of
// the symbol, then their cells and the repaint.
void Quote(Grid& g, LPCSTR symbol) {
  CStockKey* key = g.pool.GetPoolStockKey(symbol);
  if (!key) return;
  key->UpdateQuote();
  if (g.model->HasSymbolRow(&g.helper, &g.pool, symbol)) {
    g.model->UpdateSymbolRows(&g.helper, &g.pool, symbol, g.selector);
    g.Paint();
  }
}

void BM_QuoteOnTwoHundredRows(benchmark::State& state) {
  for (auto _ : state) {
    const double t0 = NowMs();
    Quote(*g_lines, "2330.TW");
    g_quote.push_back((NowMs() - t0));
  }
}
BENCHMARK(BM_QuoteOnTwoHundredRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_QuoteOfAnotherSymbol(benchmark::State& state) {
  for (auto _ : state) {
    const double t0 = NowMs();
    Quote(*g_lines, "1101.TW");
    g_other.push_back((NowMs() - t0) * 1000.0);
  }
}
BENCHMARK(BM_QuoteOfAnotherSymbol)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  if (!report_bench::AttachInstallMarket()) return 1;
  g_orders = std::make_unique<Grid>();
  g_lines = std::make_unique<Grid>();
  if (!g_orders->Init(0) || !g_lines->Init(2)) {
    std::fprintf(stderr, "the grids could not be set up\n");
    return 1;
  }
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar("an answer of 50 fills into 5,000 (take, rows, fit, paint)", g_answer, 60);
  PrintAgainstBar("fitting 5,000 rows of 13 columns", g_fit, 20);
  PrintAgainstBar("a quote of a symbol on 200 of 5,000 rows (cells, repaint)", g_quote, 5);
  PrintAgainstBar("a quote of a symbol on no row", g_other, 20, "us");
  g_orders.reset();
  g_lines.reset();
  VeltAttachMarket(nullptr);
  benchmark::Shutdown();
  return 0;
}
