// A browser view's page asks for its quote list's fields: GetQuoteFields of
// 100 listed stocks x 10 fields, answered from the page's quote list over the
// scenario's market (bar 1 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchWindows.h"
#include "MedianReporter.h"
#include "ScenarioMarket.h"
#include "UserHtml.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

void BM_QuoteFieldsOf100Symbols(benchmark::State& state) {
  static CWinApp app("PageScriptBench");
  benchwin::UseRegionLibrary();
  const std::shared_ptr<sim::Market> market = AttachScenarioMarket(100000);
  if (!market) {
    state.SkipWithError("no scenario");
    return;
  }
  CString symbols;
  int n = 0;
  for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
    if (n == 100) break;
    if (s.type != sim::SymbolType::Stock) continue;
    if (n++) symbols += ",";
    symbols += s.id.c_str();
  }
  {
    CHtmlViewWnd view;
    CString answer;
    if (n < 100 || !view.SetQuoteList(symbols) || !view.GetQuoteFields(symbols, "1", answer)) {
      state.SkipWithError("no quote list of 100 stocks");
    } else {
      for (auto _ : state) {
        const long long start = benchwin::NowNs();
        view.GetQuoteFields(symbols, "1,2,3,4,5,6,7,8,9,10", answer);
        state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
        benchmark::DoNotOptimize(answer.GetLength());
      }
    }
    view.RemoveQuoteList();
  }
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_QuoteFieldsOf100Symbols)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_QuoteFieldsOf100Symbols", 1, "ms");
  benchmark::Shutdown();
  return 0;
}
