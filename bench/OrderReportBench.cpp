// Order reports converted on one thread, as the message worker (tagged) and
// the stock manager's 1144 (fixed) hand them: the broker's own report texts
// of a securities and a futures order, an acknowledgement and a fill each
// (bar: at least 500,000 reports a second per format).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "MedianReporter.h"
#include "Order.h"
#include "OrderReportConvert.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/BrokerLines.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace {

// Holds what both benchmarks read: the report texts and the status lookup. Init fills the vectors
// in step, so tagged[i] and fixed[i] describe the same event, in the order stock accepted, stock
// filled, futures accepted, futures filled.
struct Reports {
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  std::vector<std::string> tagged, fixed;
  // The service's status entries: 10 order, 50 fill.
  orderreport::StatusLookup status = [](int, int code, orderreport::StatusInfo& info) {
    // Any other code is refused before info is touched. Init makes reports with these two codes
    // alone, so both always find an entry.
    if (code != sim::report::kAccepted && code != sim::report::kFilled) return FALSE;
    info.nFlags = code == sim::report::kFilled ? 0x04 : 0x01;
    info.strText = code == sim::report::kFilled ? "成交" : "委託成功";
    return TRUE;
  };

  // Returns false if the scenario does not load, a symbol is absent from it or one of the texts
  // fails to convert. The timed loops check no results, so a rejected text has to stop the run
  // here.
  bool Init() {
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 100000, 480));
    market->Step();
    // Stays attached while the benchmarks run; main detaches it with a null market at the end.
    VeltAttachMarket(market);
    const int64_t ms = sim::Clock::LocalToMs(20260105, 101500, 480);
    // The first element names the tuple type, which lets the second be a plain braced list.
    for (auto [symbol, side, qty, price] : {std::tuple{"2330.TW", 'B', 2000, 943.0}, {"TXF202601.TF", 'S', 3, 23000.0}}) {
      const sim::Symbol* s = universe->FindSymbol(symbol);
      if (!s) return false;
      sim::BrokerOrder o;
      o.number = "A0012";
      o.request.account = "0012345";
      o.request.symbol = symbol;
      o.request.side = side;
      o.request.quantity = qty;
      // The limit is an integer scaled by the symbol's decimals: with two decimals 943.0 becomes
      // 94300. Rounding keeps a product just under the whole number from losing a unit.
      o.limit = static_cast<int32_t>(std::llround(price * std::pow(10.0, s->decimals)));
      for (int st : {sim::report::kAccepted, sim::report::kFilled}) {
        tagged.push_back(sim::TaggedReport(*universe, "ORDR", "0012345", o, st, qty, 0, o.limit, ms));
        fixed.push_back(sim::FixedReport(*universe, o, st, qty, 0, o.limit, ms));
      }
    }
    COrder check;
    for (const std::string& t : tagged)
      if (orderreport::ConvertTagged(t.c_str(), check, status) != orderreport::kConverted) return false;
    for (const std::string& f : fixed)
      if (orderreport::ConvertFixed(f.c_str(), f.size(), check, status) != orderreport::kConverted) return false;
    return true;
  }
};

// Points at main's local object. It is set after Init succeeds and before the benchmarks run, and
// both of them dereference it unchecked.
Reports* g_reports = nullptr;

void BM_ConvertTagged(benchmark::State& state) {
  const std::vector<std::string>& texts = g_reports->tagged;
  size_t i = 0;
  for (auto _ : state) {
    // A new order for each report, so its construction and destruction are part of the measured
    // time.
    COrder o;
    benchmark::DoNotOptimize(orderreport::ConvertTagged(texts[i++ % texts.size()].c_str(), o, g_reports->status));
  }
  // One iteration converts one report, so the items per second are reports per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertTagged);

void BM_ConvertFixed(benchmark::State& state) {
  const std::vector<std::string>& texts = g_reports->fixed;
  size_t i = 0;
  for (auto _ : state) {
    COrder o;
    const std::string& t = texts[i++ % texts.size()];
    benchmark::DoNotOptimize(orderreport::ConvertFixed(t.c_str(), t.size(), o, g_reports->status));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertFixed);

}  // namespace

int main(int argc, char** argv) {
  Reports reports;
  if (!reports.Init()) {
    std::fprintf(stderr, "OrderReportBench: no scenario market at %s (build zephSimScenario)\n", ScenarioPath().c_str());
    return 1;
  }
  g_reports = &reports;
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_ConvertTagged", "BM_ConvertFixed"}) {
    auto it = reporter.medians.find(name);
    if (it == reporter.medians.end()) continue;
    // The median is taken as nanoseconds, the library's default unit, as neither benchmark sets
    // another: 2000 ns gives 500,000 reports a second, which just meets the bar. A zero median
    // gives 0 and so a miss.
    const double perSecond = it->second > 0 ? 1e9 / it->second : 0;
    std::printf("%s: %.0f reports/s (bar: at least 500000) %s\n", name, perSecond,
                perSecond >= 500000 ? "met" : "MISSED");
  }
  VeltAttachMarket(nullptr);
  benchmark::Shutdown();
  return 0;
}
