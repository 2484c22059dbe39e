#pragma once
// Shared by the simulated broker's tests: a broker file loaded with its
// problems reported, and a market with a broker on it that keeps what it told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SimTestSupport.h"
#include "sim/Broker.h"

namespace simtest {

inline sim::BrokerSetup BrokerSetupOf(const char* xml) {
  sim::BrokerSetup s;
  sim::LoadProblems problems;
  EXPECT_TRUE(s.LoadText(xml, "broker.xml", problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return s;
}

inline std::shared_ptr<const sim::Universe> UniverseOf(const std::string& scenario, const char* name) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenarioText(scenario, name, problems);
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return u;
}

// A market, a broker on it and the events it told; the clock steps from 08:00 of day.
struct BrokerEnv {
  sim::Market market;
  sim::Broker broker;
  std::vector<sim::BrokerEvent> events;
  int day;

  BrokerEnv(std::shared_ptr<const sim::Universe> u, sim::BrokerSetup setup, int yyyymmdd)
      : market(std::move(u)), broker(market, std::move(setup)), day(yyyymmdd) {
    market.GetClock().SetStepped(Tw(day, 80000));
    broker.Subscribe([this](const sim::BrokerEvent& e) { events.push_back(e); });
  }
  int Sym(const char* id) { return market.GetUniverse().FindSymbol(id)->index; }
  void At(int hhmmss) { broker.AdvanceTo(Tw(day, hhmmss)); }
  sim::Quote Book(const char* id, int hhmmss) { return market.QuoteAt(Sym(id), Tw(day, hhmmss)); }
  sim::BrokerOrder Get(const std::string& number) {
    sim::BrokerOrder o;
    EXPECT_TRUE(broker.FindOrder(number, o)) << number;
    return o;
  }
  std::vector<sim::BrokerFill> FillsOf(const std::string& number) {
    std::vector<sim::BrokerFill> out;
    for (const sim::BrokerFill& f : broker.Fills())
      if (f.number == number) out.push_back(f);
    return out;
  }
};

}  // namespace simtest
