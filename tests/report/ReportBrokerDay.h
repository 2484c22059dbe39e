#pragma once
// The two-service broker of the servers' tests on its scripted day, on the
// small market at 08:00, its servers the ones the routing and message
// clients reach.
#include <gtest/gtest.h>

#include <OrloSim.h>
#include <TamrowSim.h>
#include <VeltSim.h>

#include <memory>

#include "../sim/SimBrokerServersFixture.h"
#include "../sim/SimTestSupport.h"
#include "sim/BrokerServers.h"

namespace reporttest {

struct BrokerDay {
  std::shared_ptr<sim::Market> market = std::make_shared<sim::Market>(simtest::SmallUniverse());
  std::shared_ptr<sim::Broker> broker;
  std::shared_ptr<sim::BrokerServers> servers;

  void Start(int nDay) {
    sim::BrokerSetup setup;
    sim::LoadProblems problems;
    ASSERT_TRUE(setup.LoadText(simtest::kServersBrokerXml, "broker.xml", problems));
    market->GetClock().SetStepped(simtest::Tw(nDay, 80000));
    VeltAttachMarket(market);
    broker = std::make_shared<sim::Broker>(*market, setup);
    servers = sim::BrokerServers::For(broker, &market->GetUniverse());
    ASSERT_TRUE(broker->LoadScript(simtest::kServersScript, "day.txt", nDay, problems));
    OrloSimSetServers(servers);
    TamrowSimSetServers(servers);
  }
  void Stop() {
    OrloSimSetServers(nullptr);
    TamrowSimSetServers(nullptr);
    VeltAttachMarket(nullptr);
  }
};

}  // namespace reporttest
