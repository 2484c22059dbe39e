// The simulated news desk's first load, as the news providers' first reader
// pays it: every provider's dates and items over the news window, on a fresh
// market. The window stays responsive while it is under 50 ms. The scenario
// is the install image's ($ZEPH_SIM_SCENARIO overrides it).
#include <benchmark/benchmark.h>

#include "BenchScenario.h"

#include <cstdio>
#include <memory>

#include "sim/Market.h"

namespace {

constexpr double kBarMs = 50;

void BM_NewsProvidersFirstLoad(benchmark::State& state) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!u) {
    state.SkipWithError("no scenario");
    return;
  }
  size_t items = 0;
  int today = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The window ends on the clock's trading date; the feed has not stepped,
    // so the load makes the symbols' days up to it, as it does when it comes first.
    auto m = std::make_unique<sim::Market>(u);
    // Arg 1: four weeks after the base date, the window reaching into the days before it.
    today = state.range(0) ? u->GetCalendar().TradingDayOnOrAfter(sim::AddDays(u->BaseDate(), 28))
                           : m->TradingDateAt(u->Exchanges().front().code, m->GetClock().NowMs());
    state.ResumeTiming();
    for (const sim::NewsProvider& p : m->GetNews().Providers())
      for (int d : m->GetNews().ProviderDates(p.id, today)) items += m->GetNews().ProviderDay(p.id, d).size();
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(items) / static_cast<double>(state.iterations());
  state.counters["bar_ms"] = kBarMs;
  state.counters["today"] = today;
}
BENCHMARK(BM_NewsProvidersFirstLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
