#pragma once
// The two-service broker of the servers' tests on its scripted day, on the
// small market at 08:00, its servers the ones the routing and message
// clients reach.
#include <gtest/gtest.h>

#include <afx.h>
#include <OrloProxy.h>
#include <OrloSim.h>
#include <Tamrow.h>
#include <TamrowSim.h>
#include <VeltSim.h>

#include <memory>
#include <string>

#include "../sim/SimBrokerServersFixture.h"
#include "../sim/SimTestSupport.h"
#include "sim/BrokerServers.h"

namespace reporttest {

struct BrokerDay {
  std::shared_ptr<sim::Market> market = std::make_shared<sim::Market>(simtest::SmallUniverse());
  std::shared_ptr<sim::Broker> broker;
  std::shared_ptr<sim::BrokerServers> servers;

  void Start(int nDay, const std::string& xml = simtest::kServersBrokerXml,
             const char* lpszScript = simtest::kServersScript) {
    sim::BrokerSetup setup;
    sim::LoadProblems problems;
    ASSERT_TRUE(setup.LoadText(xml, "broker.xml", problems));
    market->GetClock().SetStepped(simtest::Tw(nDay, 80000));
    VeltAttachMarket(market);
    broker = std::make_shared<sim::Broker>(*market, setup);
    servers = sim::BrokerServers::For(broker, &market->GetUniverse());
    ASSERT_TRUE(broker->LoadScript(lpszScript, "day.txt", nDay, problems));
    OrloSimSetServers(servers);
    TamrowSimSetServers(servers);
  }
  void Stop() {
    OrloSimSetServers(nullptr);
    TamrowSimSetServers(nullptr);
    VeltAttachMarket(nullptr);
  }
};

// The two-service broker with its futures service routed through the
// securities routing server.
inline std::string RoutedBrokerXml() {
  std::string xml = simtest::kServersBrokerXml;
  const std::string at = "brokerId=\"F021\"";
  xml.replace(xml.find(at), at.size(), at + " routing=\"SIMS\"");
  return xml;
}

// A report window with the account texts its view would give for the
// futures account routed through the securities routing server: keys 0 to 3
// (login items "SIMS", "9A95", "F021000", "TDFR"), account 7654321.
template <class Wnd>
class RoutedFuturesWnd : public Wnd {
 protected:
  BOOL GetAccountTexts(int nKey, CString& strBranch, CString& strItem, CString& strAccount) override {
    static const char* const kItems[] = {"SIMS", "9A95", "F021000", "TDFR"};
    if (nKey < 0 || nKey > 3) return FALSE;
    strBranch = "9A95";
    strItem = kItems[nKey];
    strAccount = "7654321";
    return TRUE;
  }
};

// The routing client, its notices to hWnd, on the securities routing server.
inline void StartRouting(HWND hWnd) {
  ASSERT_TRUE(OrloInit(nullptr, "/tmp", "OrloKey", "OrloApp"));
  ASSERT_EQ(OrloProcessCmdLine("", nullptr, 0), 1);
  ASSERT_TRUE(OrloInitData());
  ASSERT_TRUE(OrloProxyInit(hWnd, 1, "peloWend", "OrloApp"));
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
}
inline void StopRouting() {
  OrloProxyFini();
  OrloFiniData();
  OrloFini();
}

// The message client, its answers to hWnd, on one message server.
inline void StartMessages(HWND hWnd, const char* lpszName, const char* lpszHost, int nPort) {
  ASSERT_TRUE(VeltMsgInit(hWnd));
  ASSERT_TRUE(VeltMsgSetAuth("auth"));
  ASSERT_TRUE(VeltMsgAddConnectInfo(lpszName, lpszHost, lpszHost, nPort, 0));
  ASSERT_TRUE(VeltMsgConnect(lpszName, 3));
}
inline void StopMessages() {
  VeltMsgFiniData();
  VeltMsgFini();
}

}  // namespace reporttest
