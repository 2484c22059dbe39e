#pragma once
// The two-service broker of the servers' tests on its scripted day, on the
// small market at 08:00, its servers the ones the routing and message
// clients reach; and the fixture of a report window on that day.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxwin.h>
#include <OrloProxy.h>
#include <OrloSim.h>
#include <Tamrow.h>
#include <TamrowSim.h>
#include <VeltSim.h>

#include <memory>
#include <string>
#include <utility>

#include "HandlerWindow.h"
#include "ReportHooks.h"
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

// What a report window's day brings up: the broker's set-up and script, the
// clients started (their notices go to the window), the size of the parent
// and the window, and the window's id.
struct ReportDaySetup {
  std::string xml = simtest::kServersBrokerXml;
  const char* script = simtest::kServersScript;
  bool routing = false;
  const char* msgName = nullptr;  // the message client's server, none when null
  const char* msgHost = nullptr;
  int msgPort = 0;
  int width = 900;
  UINT nID = 0;
};

// A report window of class Wnd on the broker's scripted day: the clients of
// the set-up relay their notices to the window, the report hooks tell a frame
// (a test adds its own in AddHooks), and Open creates the window, a Shown
// unless told otherwise, over the parent's area. The window goes before the
// parent, the hooks and the clients.
template <class Wnd, class Shown = Wnd>
class ReportDayTest : public ::testing::Test {
 protected:
  explicit ReportDayTest(ReportDaySetup setup) : m_setup(std::move(setup)) {}

  void SetUp() override {
    m_day.Start(kDay, m_setup.xml, m_setup.script);
    ASSERT_FALSE(HasFatalFailure());
    if (m_setup.routing) {
      StartRouting(m_notify.hwnd());
      ASSERT_FALSE(HasFatalFailure());
    }
    if (m_setup.msgName) {
      StartMessages(m_notify.hwnd(), m_setup.msgName, m_setup.msgHost, m_setup.msgPort);
      ASSERT_FALSE(HasFatalFailure());
    }
    ReportHooks h;
    h.hasFrame = [](CWnd*) { return TRUE; };
    AddHooks(h);
    SetReportHooks(std::move(h));
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, Area(), nullptr, 0));
  }
  void TearDown() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
    m_parent.DestroyWindow();
    SetReportHooks(ReportHooks());
    if (m_setup.msgName) StopMessages();
    if (m_setup.routing) StopRouting();
    m_day.Stop();
  }
  virtual void AddHooks(ReportHooks&) {}

  CRect Area() const { return CRect(0, 0, m_setup.width, 500); }
  template <class W = Shown>
  void Open() {
    m_wnd = std::make_unique<W>();
    ASSERT_TRUE(m_wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Area(), &m_parent, m_setup.nID));
  }
  // Every answer the clients told is handed to the window, as the managers relay it.
  void Pump() {
    if (m_setup.msgName) {
      ASSERT_TRUE(TamrowSimWait(10000));
    }
    if (m_setup.routing) {
      ASSERT_TRUE(OrloSimWait(10000));
    }
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  int Rows() { return m_wnd->GetControl().GetRecords()->GetCount(); }

  static constexpr int kDay = 20260105;
  const ReportDaySetup m_setup;
  BrokerDay m_day;
  std::shared_ptr<sim::Broker>& m_broker = m_day.broker;
  zephtest::HandlerWindow m_notify{[this](UINT msg, WPARAM wp, LPARAM lp) {
    const bool relayed = (m_setup.routing && msg == WM_ORLO_NOTIFY) || (m_setup.msgName && msg == WM_TRADE_MSG_NOTIFY);
    if (!relayed || !m_wnd || !m_wnd->m_hWnd) return false;
    m_wnd->SendMessage(msg, wp, lp);
    return true;
  }};
  CWnd m_parent;
  std::unique_ptr<Wnd> m_wnd;
};

}  // namespace reporttest
