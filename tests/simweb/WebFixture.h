/*
 * Sets up the whole service in one constructor: one broker text gives both the accounts and the
 * login setup, an accounts text made on the spot gives the passwords, and the broker, the logins
 * and the service are then built in that order. Login asks those logins for a session, and Client
 * joins it with the service's own secrets, so that the service can open what the client seals.
 */
#pragma once
// A broker with one securities account, its trade logins and the web service
// over them, on a stepped clock; what the service logged is kept.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ScenarioUniverse.h"
#include "WebClient.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebService.h"

namespace simwebtest {

// In milliseconds. 16:00 is past the 1330 close of both windows in kBroker, so a test that needs
// them open passes an earlier startMs, as kTen does for 10:00.
constexpr int64_t kNow = 1767600000000;  // 2026-01-05 08:00 UTC, 16:00 in Taipei

constexpr const char* kBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
    <Window market="S" tradeType="1" open="0900" close="1330"/>
  </Service>
  <Underwriting service="S" symbol="9101.EM" name="U" kind="1" price="52" unit="1000" offered="1000" maxUnits="1"
                fee="20" underwriter="X" open="0" close="1" deduct="2" draw="3" refund="4" listing="6"/>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="100000000"/></Account>
  <Account kind="1" id="0099999" branch="9A95" service="S" user="other" name="O"/>
  <Login user="demo" kind="1" id="A123456789"><UserId id="A123456789B"/></Login>
  <Login user="other" kind="1" id="B123456789"/>
</Broker>
)";
constexpr const char* kDemoPw = "demo123";
constexpr const char* kOtherPw = "other12";
// Goes with the further id A123456789B, through its TradeLogin element; A123456789 has no such
// element and logs in with the user's own password, kDemoPw.
constexpr const char* kFurtherPw = "second1";

struct WebEnv {
  sim::Market market{zephtest::InstallUniverse()};
  sim::BrokerSetup setup;
  sim::Accounts users;
  std::unique_ptr<sim::Broker> broker;
  std::unique_ptr<sim::BrokerLogins> logins;
  halvane::TradeSecrets secrets;
  std::unique_ptr<simweb::WebService> service;
  std::string logins_text;
  std::mutex logLock;
  std::vector<std::string> log;

  // journal: the broker's, opened before the service is made (as the program does);
  // keys: the shared secrets of an earlier run (an install keeps its file).
  explicit WebEnv(int64_t startMs = kNow, const char* brokerText = kBroker, const std::string& journal = "",
                  const halvane::TradeSecrets* keys = nullptr) {
    market.GetClock().SetStepped(startMs);
    sim::LoadProblems problems;
    EXPECT_TRUE(setup.LoadText(brokerText, "broker.xml", problems));
    sim::BrokerLoginSetup loginSetup;
    EXPECT_TRUE(sim::LoadLoginSetup(brokerText, "broker.xml", loginSetup, problems));
    std::string accounts = std::string("<Accounts><User id=\"demo\" name=\"D\" password=\"") +
                           sim::Accounts::HashPassword(kDemoPw, 1000) +
                           "\"><TradeLogin kind=\"1\" id=\"A123456789B\" password=\"" +
                           sim::Accounts::HashPassword(kFurtherPw, 1000) + "\"/></User><User id=\"other\" name=\"O\" password=\"" +
                           sim::Accounts::HashPassword(kOtherPw, 1000) + "\"/></Accounts>";
    EXPECT_TRUE(users.LoadText(accounts, "accounts.xml", problems));
    logins_text = accounts;
    for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
    broker = std::make_unique<sim::Broker>(market, setup);
    std::string why;
    if (!journal.empty()) {
      EXPECT_TRUE(broker->OpenJournal(journal, false, &why)) << why;
    }
    logins = std::make_unique<sim::BrokerLogins>(setup, std::move(loginSetup), users, 7);
    EXPECT_TRUE(logins->LoadPasswords(logins_text, "accounts.xml", problems));
    // Taking over an earlier set lets a second WebEnv stand for a restart with the same keys;
    // without one, new secrets are made. Either way they must be filled before the service is
    // built from them.
    if (keys) {
      secrets.keyLines = keys->keyLines;
      secrets.checkText = keys->checkText;
      secrets.keySeed = keys->keySeed;
    } else {
      EXPECT_TRUE(halvane::MakeTradeSecrets(secrets));
    }
    service = std::make_unique<simweb::WebService>(*broker, *logins, secrets);
    // The callbacks hold this, so the WebEnv must stay where it was built; its mutex member
    // already rules out copying and moving.
    service->SetLog([this](const std::string& l) {
      std::lock_guard<std::mutex> g(logLock);
      log.push_back(l);
    });
    // The routine lines, marked, in the same order.
    service->SetTraceLog([this](const std::string& l) {
      std::lock_guard<std::mutex> g(logLock);
      log.push_back("trace: " + l);
    });
  }

  // A refused login fails the test but does not stop it: the session of the failed answer is still
  // returned. The login time is kNow, whatever startMs was.
  sim::BrokerSession Login(const char* id, const char* password, const char* service = "S", int kind = 1) {
    sim::LoginRequest r;
    r.service = service;
    r.kind = kind;
    r.id = id;
    r.password = password;
    r.clientVersion = 400;
    sim::LoginAnswer a = logins->Login(r, kNow);
    EXPECT_EQ(a.code, sim::LoginCode::Ok) << a.text;
    return a.session;
  }

  WebClient Client(const std::string& method, const char* id = "A123456789", const char* password = kDemoPw,
                   const char* account = "0012345") {
    // The inner braces fill the simweb base and the outer ones the test's struct, which has to
    // stay an aggregate for this.
    WebClient c{{secrets, Login(id, password), account}};
    c.method = method;
    return c;
  }
};

}  // namespace simwebtest
