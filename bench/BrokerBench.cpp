// The simulated broker: new orders matched against a day of the market, one
// thread (bar: at least 200,000 orders per second). Each iteration is a fresh
// broker over one trading day of 50 liquid stocks of the install image's
// scenario ($ZEPH_SIM_SCENARIO overrides it): 100,000 limit orders a few ticks
// around the reference, half of them marketable, entered evenly from the open
// to the close with the broker's time advanced before each, so resting
// orders fill from the day's trades and the rest expire at the close. A
// listener takes every event, as the proxies will. A second day mixes the
// newer order kinds in the same count: IOC, FOK and market orders,
// conditional orders, multi-row requests, two-leg futures spreads and, in
// their window after the close, fixed-price orders.
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include <unistd.h>

#include <cstdio>
#include <algorithm>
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
  std::string fut1, fut2;  // two futures of one exchange for the spreads
  int32_t spread = 0;      // their references' difference, the spreads' limit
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
    sim::OrderWindow fixed;
    fixed.tradeType = 2;
    fixed.open = 1400;
    fixed.close = 1430;
    svc.windows.push_back(fixed);
    d->setup.services.push_back(svc);
    sim::BrokerService fsvc;
    fsvc.id = "F";
    fsvc.marketMask = 2;
    fsvc.branches.push_back({"F021000", "F021000", "F", 'F'});
    sim::OrderWindow fw;
    fw.market = 'F';
    fw.open = 845;
    fw.close = 1345;
    fsvc.windows.push_back(fw);
    d->setup.services.push_back(fsvc);
    sim::BrokerAccount fa;
    fa.kind = 2;
    fa.id = "0000002";
    fa.branch = "F021000";
    fa.service = "F";
    fa.money.cash = fa.money.buyingPower = int64_t{1} << 60;
    const int64_t nine = sim::Clock::LocalToMs(d->date, 90000, 480);
    std::vector<const sim::Symbol*> futs;
    for (const sim::Symbol& s : d->universe->Symbols())
      if (s.type == sim::SymbolType::Future && s.exchange == "TF" && s.id.rfind("TXF", 0) == 0) futs.push_back(&s);
    if (futs.size() >= 2) {
      d->fut1 = futs[0]->id;
      d->fut2 = futs[1]->id;
      d->spread = d->market->QuoteAt(futs[0]->index, nine).reference - d->market->QuoteAt(futs[1]->index, nine).reference;
    }
    d->setup.accounts.push_back(fa);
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

// Orders per second and what each simulated day gave, per iteration.
void ReportDays(benchmark::State& state, int64_t orders, int64_t fills, int64_t accepted, int64_t events) {
  const double days = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * orders);
  state.counters["orders/s"] = benchmark::Counter(days * static_cast<double>(orders), benchmark::Counter::kIsRate);
  state.counters["fills/day"] = static_cast<double>(fills) / days;
  state.counters["accepted"] = static_cast<double>(accepted) / days;
  state.counters["events/day"] = static_cast<double>(events) / days;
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
  ReportDays(state, kOrders, fills, accepted, events);
}
BENCHMARK(BM_OrdersOfADay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same count of orders with the newer kinds mixed in: of each ten, five
// plain limit orders, an IOC, a FOK, a market order, a conditional order
// two ticks above the reference and a futures spread; every fiftieth entry
// is a request of five rows; the last 5,000 are fixed-price orders in their
// window after the close.
void BM_NewerOrderKindsOfADay(benchmark::State& state) {
  Day* d = MakeDay();
  if (!d || d->legs.size() < kSymbols || d->fut1.empty()) {
    state.SkipWithError("no scenario");
    return;
  }
  constexpr int kFixed = 5000, kDay = kOrders - kFixed;
  const int64_t open = sim::Clock::LocalToMs(d->date, 90000, 480);
  const int64_t span = sim::Clock::LocalToMs(d->date, 133000, 480) - open;
  const int64_t fixedOpen = sim::Clock::LocalToMs(d->date, 140000, 480);
  int64_t fills = 0, accepted = 0, events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto broker = std::make_unique<sim::Broker>(*d->market, d->setup);
    broker->Subscribe([&events](const sim::BrokerEvent&) { ++events; });
    state.ResumeTiming();
    std::vector<sim::OrderRequest> rows;
    for (int i = 0; i < kDay;) {
      broker->AdvanceTo(open + span * i / kDay);
      const int n = i % 50 == 0 ? std::min(5, kDay - i) : 1;
      rows.clear();
      for (int k = 0; k < n; ++k, ++i) {
        const Day::Leg& leg = d->legs[static_cast<size_t>(i % kSymbols)];
        sim::OrderRequest r;
        r.account = "0000001";
        r.symbol = leg.id;
        r.side = (i / kSymbols) % 2 ? 'S' : 'B';
        r.price = leg.prices[static_cast<size_t>((i * 7 / kSymbols) % leg.prices.size())];
        r.quantity = 1000 * (1 + i % 3);
        switch (i % 10) {
          case 5: r.tif = sim::TimeInForce::Ioc; break;
          case 6: r.tif = sim::TimeInForce::Fok; break;
          case 7: r.priceType = sim::PriceType::Market, r.price = 0; break;
          case 8:
            r.touchWay = '>';
            r.touchPrice = leg.prices.back();
            break;
          case 9:
            r.account = "0000002";
            r.symbol = d->fut1;
            r.symbol2 = d->fut2;
            r.kind = sim::OrderKind::FuturesOpen;
            r.price = d->spread;
            r.quantity = 1 + i % 3;
            break;
          default: break;
        }
        rows.push_back(std::move(r));
      }
      if (n == 1) accepted += broker->NewOrder(rows.front()).ok;
      else
        for (const sim::BrokerReply& rp : broker->NewOrders(rows)) accepted += rp.ok;
    }
    sim::OrderRequest f;
    f.account = "0000001";
    f.tradeType = 2;
    for (int i = 0; i < kFixed; ++i) {
      broker->AdvanceTo(fixedOpen + 1800000LL * i / kFixed);
      f.symbol = d->legs[static_cast<size_t>(i % kSymbols)].id;
      f.side = i % 2 ? 'S' : 'B';
      f.quantity = 1000;
      accepted += broker->NewOrder(f).ok;
    }
    broker->AdvanceTo(fixedOpen + 1800000 + 60000);
    fills += static_cast<int64_t>(broker->Fills().size());
    state.PauseTiming();
    broker.reset();
    state.ResumeTiming();
  }
  ReportDays(state, kOrders, fills, accepted, events);
}
BENCHMARK(BM_NewerOrderKindsOfADay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_OrdersOfADay", "BM_NewerOrderKindsOfADay"})
    if (auto it = reporter.medians.find(name); it != reporter.medians.end()) {
      const double perSecond = kOrders / (it->second / 1000.0);
      std::printf("\n%s: %.0f orders per second, bar 200,000: %s\n", name, perSecond,
                  perSecond >= 200000 ? "met" : "MISSED");
    }
  benchmark::Shutdown();
  return 0;
}
