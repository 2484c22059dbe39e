// The finance report's grid on the headless display, over the install
// image's market: an answer of 500 credit positions (margin purchases and
// short sales over 24 stocks) taken by the order helper, its rows built and
// painted and the account's overall maintenance ratio worked out from the
// quotes (bar 30 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FinanceGridModels.h"
#include "MedianReporter.h"
#include "ReportBenchWindow.h"
#include "ReportShared.h"

namespace {

constexpr int kCredits = 500;
constexpr const char* kSymbols[] = {"2317", "2454", "2303", "2882", "2412", "1301", "2002", "2308", "2881", "3008",
                                    "2891", "1216", "2886", "2884", "2357", "2382", "5880", "2892", "1303", "2207",
                                    "3711", "2885", "2912", "4938"};

std::vector<sim::TdfCredit> Credits() {
  std::vector<sim::TdfCredit> recs(kCredits);
  for (int i = 0; i < kCredits; ++i) {
    sim::TdfCredit& r = recs[size_t(i)];
    std::snprintf(r.symbol, sizeof r.symbol, "%s.TW", kSymbols[i % 24]);
    r.type = i % 4 ? sim::kTdfMarginPurchase : sim::kTdfShortSale;
    r.date = 20260105;
    r.time = 90000 + i;
    r.preRatio = 15000 + i % 3000;
    r.quantity = 1000 * (1 + i % 5);
    r.price = (50 + i % 400) * 10000LL;
    // Financed at 60% (margin) or held at 90% plus 50% (short); the price has four implied places.
    const int64_t value = r.quantity * r.price / 10000;
    r.collateral = r.type == sim::kTdfShortSale ? value * 9 / 10 : value * 6 / 10;
    r.guarantee = r.type == sim::kTdfShortSale ? value / 2 : 0;
  }
  return recs;
}

struct Grid : report_bench::ModelWindow<CFinanceQueryGridModel> {
  bool Init() { return Open(9705, "CFinanceBench", 1); }
};

std::unique_ptr<Grid> g_grid;
std::vector<double> g_answer;
int g_rows = 0;
double g_ratio = 0;

using report_bench::NowMs;

// The window's path of an answer: the helper takes the block, the grid is
// filled and painted, the overall ratio follows.
void BM_AnswerOfFiveHundredCredits(benchmark::State& state) {
  Grid& g = *g_grid;
  const std::vector<sim::TdfCredit> recs = Credits();
  for (auto _ : state) {
    state.PauseTiming();
    g.helper.CleanCredit();
    g.control.ResetContent(FALSE);
    state.ResumeTiming();
    const double t0 = NowMs();
    g.helper.SetRecordCreditTDF(recs.data(), kCredits);
    g.model->Fill(&g.helper, &g.pool, g.selector, SB_TOP, -1, TRUE);
    CalcCreditRatio(&g.helper, &g.pool, g_ratio);
    g.Paint();
    g_answer.push_back(NowMs() - t0);
    g_rows = g.control.GetRecords()->GetCount();
  }
}
BENCHMARK(BM_AnswerOfFiveHundredCredits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  g_grid = report_bench::MakeBenchGrid<Grid>();
  if (!g_grid) return 1;
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_rows != kCredits) {
    std::fprintf(stderr, "the grid holds %d rows, not %d\n", g_rows, kCredits);
    return 1;
  }
  std::printf("overall maintenance ratio %.4f (the account row shows it as a percentage)\n", g_ratio);
  PrintAgainstBar("an answer of 500 credit positions (take, rows, paint, overall ratio)", g_answer, 30);
  g_grid.reset();
  VeltAttachMarket(nullptr);
  benchmark::Shutdown();
  return 0;
}
