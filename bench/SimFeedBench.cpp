// The simulated market's feed: trades (ticks) generated and delivered to a
// listener per second over the whole scenario universe, stepping a trading
// day minute by minute as the feed thread would. The scenario is the install
// image's ($ZEPH_SIM_SCENARIO overrides it).
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "sim/ClockSetting.h"
#include "sim/Market.h"

namespace {

std::shared_ptr<const sim::Universe> Universe() {
  static std::shared_ptr<const sim::Universe> u = [] {
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> r = sim::Universe::LoadScenario(ScenarioPath(), problems);
    for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "%s\n", sim::FormatProblem(p).c_str());
    return r;
  }();
  return u;
}

// One trading day (08:30 to 14:30 local) per iteration, a fresh day each time.
void BM_FeedDay(benchmark::State& state) {
  auto u = Universe();
  if (!u) {
    state.SkipWithError("no scenario");
    return;
  }
  sim::Market m(u);
  int64_t ticks = 0;
  m.Subscribe([&](const sim::MarketEvent& e) {
    if (e.kind == sim::MarketEvent::Kind::Trade) ++ticks;
  });
  int date = u->GetCalendar().TradingDayOnOrAfter(20260105);
  m.GetClock().SetStepped(sim::Clock::LocalToMs(date, 83000, 480));
  for (auto _ : state) {
    const int64_t from = sim::Clock::LocalToMs(date, 83000, 480), to = sim::Clock::LocalToMs(date, 143000, 480);
    for (int64_t t = from; t <= to; t += 60000) {
      m.GetClock().SetTime(t);
      m.Step();
    }
    date = u->GetCalendar().NextTradingDay(date);
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["symbols"] = static_cast<double>(u->Symbols().size());
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_FeedDay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steady state: one feed step of one second in the middle of the session.
void BM_FeedStep(benchmark::State& state) {
  auto u = Universe();
  if (!u) {
    state.SkipWithError("no scenario");
    return;
  }
  sim::Market m(u);
  int64_t ticks = 0;
  m.Subscribe([&](const sim::MarketEvent& e) {
    if (e.kind == sim::MarketEvent::Kind::Trade) ++ticks;
  });
  const int date = u->GetCalendar().TradingDayOnOrAfter(20260105);
  m.GetClock().SetStepped(sim::Clock::LocalToMs(date, 100000, 480));
  m.Step();
  ticks = 0;
  for (auto _ : state) {
    m.GetClock().Advance(1000);
    m.Step();
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FeedStep)->Unit(benchmark::kMicrosecond);

// What the program's start costs the market: the install image's scenario
// read (its data thread waits for it), and the feed's first step on a fresh
// market at the install clock's session, which makes every symbol's days
// from the base date and today's trades.
void BM_ScenarioLoad(benchmark::State& state) {
  for (auto _ : state) {
    sim::LoadProblems problems;
    benchmark::DoNotOptimize(sim::Universe::LoadScenario(ScenarioPath(), problems));
  }
}
BENCHMARK(BM_ScenarioLoad)->Unit(benchmark::kMillisecond);

void BM_FirstStep(benchmark::State& state) {
  auto u = Universe();
  sim::ClockSetting setting;
  sim::LoadProblems problems;
  const std::string scenario = ScenarioPath();
  if (!u || !sim::LoadClockSetting(scenario.substr(0, scenario.rfind('/')) + "/Clock.xml", setting, problems)) {
    state.SkipWithError("no scenario or clock file");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<sim::Market>(u);
    sim::ApplyClockSetting(*m, setting, sim::Clock::LocalToMs(20270102, 120000, 480));
    m->GetClock().SetStepped(m->GetClock().NowMs());
    state.ResumeTiming();
    m->Step();
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStep)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
