// The simulated broker: new orders matched against a day of the market, one
// thread (bar: at least 200,000 orders per second). Each iteration is a fresh
// broker over one trading day of 50 liquid stocks of the install image's
// scenario ($ZEPH_SIM_SCENARIO overrides it): 100,000 limit orders a few ticks
// around the reference, half of them marketable, entered evenly from the open
// to the close with the broker's time advanced before each, so resting
// orders fill from the day's trades and the rest expire at the close. A
// listener takes every event, as the proxies will.
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "sim/Broker.h"

namespace {

constexpr int kOrders = 100000;
constexpr int kSymbols = 50;

struct Day {
  std::shared_ptr<const sim::Universe> universe;
  std::unique_ptr<sim::Market> market;
  sim::BrokerSetup setup;
  int date = 0;
  struct Leg {
    std::string id;
    std::vector<int32_t> prices;  // the grid around the reference, within the limits
  };
  std::vector<Leg> legs;
};

Day* MakeDay() {
  static std::unique_ptr<Day> day = [] {
    auto d = std::make_unique<Day>();
    sim::LoadProblems problems;
    d->universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!d->universe) return std::unique_ptr<Day>();
    d->market = std::make_unique<sim::Market>(d->universe);
    d->date = d->universe->GetCalendar().TradingDayOnOrAfter(20260105);
    sim::BrokerService svc;
    svc.id = "B";
    svc.marketMask = 1;
    svc.branches.push_back({"9A95", "9A95", "B", 'S'});
    svc.windows.push_back(sim::OrderWindow{});
    d->setup.services.push_back(svc);
    sim::BrokerAccount a;
    a.id = "0000001";
    a.branch = "9A95";
    a.service = "B";
    a.money.cash = a.money.buyingPower = int64_t{1} << 60;
    for (const sim::Symbol& s : d->universe->Symbols()) {
      if (s.type != sim::SymbolType::Stock || s.exchange != "TW" || s.liquidity < 200) continue;
      const sim::Quote q = d->market->QuoteAt(s.index, sim::Clock::LocalToMs(d->date, 90000, 480));
      const sim::TickRule& rule = d->market->RuleOf(s.index);
      Day::Leg leg;
      leg.id = s.id;
      const int64_t ref = s.ToUnits(q.reference);
      for (int k = -3; k <= 3; ++k) {
        const int64_t p = k < 0 ? rule.StepDown(ref, -k) : rule.StepUp(ref, k);
        if ((!q.limitUp || p <= s.ToUnits(q.limitUp)) && (!q.limitDown || p >= s.ToUnits(q.limitDown)))
          leg.prices.push_back(s.FromUnits(p));
      }
      a.holdings.push_back({s.id, sim::HoldingKind::Cash, int64_t{1} << 40, 0, 0});
      d->legs.push_back(leg);
      if (d->legs.size() == kSymbols) break;
    }
    d->setup.accounts.push_back(a);
    return d;
  }();
  return day.get();
}

void BM_OrdersOfADay(benchmark::State& state) {
  Day* d = MakeDay();
  if (!d || d->legs.size() < kSymbols) {
    state.SkipWithError("no scenario");
    return;
  }
  const int64_t open = sim::Clock::LocalToMs(d->date, 90000, 480);
  const int64_t span = sim::Clock::LocalToMs(d->date, 133000, 480) - open;
  int64_t fills = 0, accepted = 0, events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto broker = std::make_unique<sim::Broker>(*d->market, d->setup);
    broker->Subscribe([&events](const sim::BrokerEvent&) { ++events; });  // as a proxy would listen
    state.ResumeTiming();
    sim::OrderRequest r;
    r.account = "0000001";
    for (int i = 0; i < kOrders; ++i) {
      const Day::Leg& leg = d->legs[static_cast<size_t>(i % kSymbols)];
      broker->AdvanceTo(open + span * i / kOrders);
      r.symbol = leg.id;
      r.side = (i / kSymbols) % 2 ? 'S' : 'B';
      r.price = leg.prices[static_cast<size_t>((i * 7 / kSymbols) % leg.prices.size())];
      r.quantity = 1000 * (1 + i % 3);
      accepted += broker->NewOrder(r).ok;
    }
    broker->AdvanceTo(open + span + 60000);
    fills += static_cast<int64_t>(broker->Fills().size());
    state.PauseTiming();
    broker.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kOrders);
  state.counters["orders/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kOrders), benchmark::Counter::kIsRate);
  state.counters["fills/day"] = static_cast<double>(fills) / static_cast<double>(state.iterations());
  state.counters["accepted"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
  state.counters["events/day"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OrdersOfADay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (auto it = reporter.medians.find("BM_OrdersOfADay"); it != reporter.medians.end()) {
    const double perSecond = kOrders / (it->second / 1000.0);
    std::printf("\nBroker: %.0f orders per second, bar 200,000: %s\n", perSecond, perSecond >= 200000 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
