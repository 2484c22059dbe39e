#pragma once
// What the web service's benches stand on: the install image's scenario on
// a stepped clock, a broker of one securities account from a broker text,
// its trade logins, shared secrets of their own and the service.
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "TradeSecrets.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebService.h"

// One service "S" with the securities windows, one well-funded account of
// "demo" and its trade login A123456789.
constexpr const char* kWebBenchBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Fees maxLots="499"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="90000000000"/></Account>
  <Login user="demo" kind="1" id="A123456789"/>
</Broker>
)";

struct WebBenchBroker {
  std::unique_ptr<sim::Market> market;
  sim::BrokerSetup setup;
  sim::Accounts users;
  std::unique_ptr<sim::Broker> broker;
  std::unique_ptr<sim::BrokerLogins> logins;
  halvane::TradeSecrets secrets;
  std::unique_ptr<simweb::WebService> service;
  std::shared_ptr<const sim::Universe> universe;

  // The user "demo" with password; false when something does not load.
  // certDir: where the broker text's certificate files are.
  bool Make(const char* brokerText, int64_t nowMs, const std::string& password, const std::string& certDir = "") {
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_unique<sim::Market>(universe);
    market->GetClock().SetStepped(nowMs);
    sim::BrokerLoginSetup loginSetup;
    const std::string accounts = std::string("<Accounts><User id=\"demo\" name=\"D\" password=\"") +
                                 sim::Accounts::HashPassword(password, 1000) + "\"/></Accounts>";
    if (!setup.LoadText(brokerText, "broker.xml", problems) ||
        !sim::LoadLoginSetup(brokerText, "broker.xml", loginSetup, problems) ||
        !users.LoadText(accounts, "accounts.xml", problems) || !halvane::MakeTradeSecrets(secrets))
      return false;
    broker = std::make_unique<sim::Broker>(*market, setup);
    logins = std::make_unique<sim::BrokerLogins>(setup, std::move(loginSetup), users, 3, "", certDir);
    service = std::make_unique<simweb::WebService>(*broker, *logins, secrets);
    return true;
  }
  // The trade login of id on service "S".
  sim::LoginAnswer Login(const char* id, const std::string& password, int64_t nowMs) {
    sim::LoginRequest r;
    r.service = "S";
    r.id = id;
    r.password = password;
    r.clientVersion = 400;
    return logins->Login(r, nowMs);
  }
};
