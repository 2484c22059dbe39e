#pragma once
// A stepped market with the install image's broker behind the trading proxy,
// a demo user with a password made for the test, and the proxy's manager
// window (TradeManagerWindow.h) standing in for the program's trade manager.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "../sim/SimTestSupport.h"
#include "TradeManagerWindow.h"
#include "InstallImage.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "zephStock.h"

namespace tradetest {

using simtest::Tw;

class TradeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_accounts = m_dir.file("Accounts.xml");
    std::ofstream(m_accounts) << R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges="TW,TF,HK"/>
  <User id="demo2" name="E" fullId="demo2@sim" folder="demo2" password="" exchanges="TW"/>
</Accounts>
)";
    m_password = RandomPassword();
    std::string error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo", m_password, error)) << error;
    ASSERT_TRUE(sim::Accounts::SetPassword(m_accounts, "demo2", m_password, error)) << error;
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    m_market->GetClock().SetStepped(Tw(kDay, 100000));
    m_market->Step();
    VeltAttachMarket(m_market);
    QuillSimSetFiles(m_accounts.c_str(), BrokerPath().c_str());
    ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
    ASSERT_TRUE(QuillPInit(m_mgr.hwnd, "QuillKey", 1));
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
    ASSERT_TRUE(m_tracker.Init(m_mgr.hwnd, 1));
  }
  void TearDown() override {
    m_tracker.Fini();
    StockMgr()->Fini();
    QuillFini();
    QuillSimSetFiles(nullptr, nullptr);
    zephStockFini();
    VeltAttachMarket(nullptr);
  }
  // The broker's file; the install image's unless a test gives its own.
  virtual std::string BrokerPath() { return zephtest::InstallPath("Sim/Broker.xml"); }
  // Logs the demo user (or another) in to a service through the proxy, as the trade manager does.
  void LogIn(const char* service = "SIMS", const char* user = "demo") {
    std::string error;
    ASSERT_TRUE(LogInThroughProxy(service, user, m_password, m_tracker, &error)) << error;
  }
  // The price of a book level as a double.
  double Level(const char* symbol, bool ask, int level) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, Tw(kDay, 100000));
    return (ask ? q.ask[level].price : q.bid[level].price) / std::pow(10.0, s->decimals);
  }

  zephtest::TempDir m_dir;
  std::string m_accounts, m_password;
  std::shared_ptr<sim::Market> m_market;
  TradeManager m_mgr;
  CRequestTracker m_tracker;
};

}  // namespace tradetest
