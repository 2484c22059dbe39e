// The message manager with the trade manager on the simulated broker: a
// trade login connects the service's message servers and subscribes its
// accounts; the log-out drops them again.
#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <MgrMsg.h>
#include <MgrQuill.h>
#include <QuillMsg.h>
#include <QuillProxy2.h>
#include <Tamrow.h>
#include <TamrowSim.h>

#include "QuillFixture.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"

namespace {

class MgrMsgTradeTest : public quilltest::QuillFixture {
 protected:
  void SetUp() override {
    QuillFixture::SetUp();
    if (HasFatalFailure()) return;
    MgrMsgServices msg;
    msg.getTSObject = [this](int nIndex) -> ITSObject* {
      ITSObject* obj = m_mgr->GetTSObject(nIndex);
      if (obj) obj->AddRef();
      return obj;
    };
    msg.findTradeService = [this](LPCSTR id) { return m_mgr->FindTradeService(id); };
    CMgrMsg::SetServices(msg);
    ASSERT_TRUE(m_msg.InitPos(static_cast<CWnd*>(nullptr)));
    ASSERT_TRUE(m_stock.CreateEx(0, AfxRegisterWndClass(0), "stock", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
    // The trade manager's message part, as the program wires it.
    MgrQuillServices s = CMgrQuill::GetServices();
    s.msgStockMgrWnd = [this] { return m_stock.GetSafeHwnd(); };
    s.msgRegisterWnd = [this](UINT m, HWND h) { m_msg.AddNotifyWnd(m, h); };
    s.msgUnregisterWnd = [this](UINT m, HWND h) { m_msg.RemoveNotifyWnd(m, h); };
    s.msgDoConnect = [this](BOOL c, int i) { return m_msg.DoConnect(c, i); };
    s.msgReLogin = [this](LPCSTR id) { m_msg.ConnectTradeServiceByIdNow(id); };
    CMgrQuill::SetServices(s);
  }
  void TearDown() override {
    m_msg.TermPre();
    m_msg.TermPos();
    CMgrMsg::SetServices(MgrMsgServices());
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    QuillFixture::TearDown();
  }

  // The login's first message server, once the manager's connection to it is up.
  void WaitFirstServer(QUILLP_ACCINFO& e) {
    ITSObject* obj = m_mgr->GetTSObject(0);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->GetMsgServer(0, &e));
    WaitConnected(m_msg.FindConn(e.msgConnKey));
    ASSERT_EQ(m_msg.FindConn(e.msgConnKey)->bConnected, 1);
  }

  static void WaitConnected(CMsgConnInfo* conn) {
    for (int i = 0; i < 2000 && conn && conn->bConnected != 1; ++i) {
      zephtest::PumpMessages();
      ::Sleep(5);
    }
  }

  CMgrMsg m_msg;
  CWnd m_stock;
};

TEST_F(MgrMsgTradeTest, TradeLoginConnectsAndSubscribesTheServicesAccounts) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(0);
  ASSERT_NE(obj, nullptr);
  const CString tsid = obj->GetServiceID();
  ASSERT_GT(obj->GetMsgServerCount(), 0);
  QUILLP_ACCINFO e{};
  ASSERT_TRUE(obj->GetMsgServer(0, &e));
  ASSERT_NE(m_msg.FindConn(e.msgConnKey), nullptr);
  CMsgSymbol* sub = m_msg.FindSubscription(e.msgId, e.msgKey);
  ASSERT_NE(sub, nullptr) << e.msgId << " " << e.msgKey;
  EXPECT_EQ(sub->nOwner, 0);
  EXPECT_EQ(m_msg.GetSubscriptionCount(), obj->GetMsgServerCount()) << "one per account of the login";
  CMsgConnInfo* conn = m_msg.FindConn(e.msgConnKey);
  WaitConnected(conn);
  EXPECT_EQ(conn->bConnected, 1) << conn->nStatus;

  // A re-login's notice adds a reference to each subscription it already has.
  m_msg.ConnectTradeServiceByIdNow(tsid);
  EXPECT_EQ(m_msg.FindSubscription(e.msgId, e.msgKey)->nRefCount, 2);
  m_msg.RefServers(0, FALSE);

  ASSERT_TRUE(m_mgr->ConnectTradeService(0, FALSE, 1));
  EXPECT_EQ(m_msg.GetSubscriptionCount(), 0);
  EXPECT_EQ(m_msg.FindConn(e.msgConnKey), nullptr);
  EXPECT_EQ(QuillGetMsgSymbol(e.msgId, e.msgKey), nullptr) << "closed at the proxy";
}

// A match report pane's saved account asks for its execution lines before the
// trade login that serves them: the subscription waits with its references
// (one dropped again meanwhile), opens at the login and then hears the
// account's fill as a new row of the branch's set.
TEST_F(MgrMsgTradeTest, AnAccountAskedForBeforeTheTradeLoginOpensAtTheLoginAndHearsItsFills) {
  struct Recorder : CWnd {
    std::vector<std::string> got;  // "kind MsgID MsgKey"
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message != WM_MSG_NOTIFY || (wParam != 2 && wParam != 3) || !lParam)
        return CWnd::WindowProc(message, wParam, lParam);
      const auto* s = reinterpret_cast<CMsgSymbol*>(lParam);
      got.push_back(std::to_string(static_cast<int>(wParam)) + " " + (LPCSTR)s->strMsgID + " " + (LPCSTR)s->strMsgKey);
      return 0;
    }
    ~Recorder() override {
      if (m_hWnd) DestroyWindow();
    }
  } window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "rec", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
  m_msg.AddNotifyWnd(WM_MSG_NOTIFY, window.GetSafeHwnd());
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);
  const sim::BrokerAccount* account = broker->Setup().FindAccount("0012345");
  ASSERT_NE(account, nullptr);
  const CString branch = account->branch.c_str();

  // Two display types of one pane, a second pane, and the second pane gone again.
  EXPECT_EQ(m_msg.AddAccountMessage(branch, "0012345", 1), 0);
  EXPECT_EQ(m_msg.AddAccountMessage(branch, "0012345", 1), 0);
  EXPECT_EQ(m_msg.AddAccountMessage(branch, "0012345", 1), 0);
  EXPECT_EQ(m_msg.RemoveAccountMessage(branch, "0012345"), 0);
  EXPECT_EQ(m_msg.FindSubscription(branch, "0012345"), nullptr);
  EXPECT_EQ(m_msg.GetWaitingAccountRefs(branch, "0012345"), 2);
  // One asked for and dropped before the login is not opened by it.
  EXPECT_EQ(m_msg.AddAccountMessage(branch, "7654321", 1), 0);
  EXPECT_EQ(m_msg.RemoveAccountMessage(branch, "7654321"), 0);
  EXPECT_EQ(m_msg.GetWaitingAccountRefs(branch, "7654321"), 0);

  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  CMsgSymbol* sub = m_msg.FindSubscription(branch, "0012345");
  ASSERT_NE(sub, nullptr) << "opened at the login";
  EXPECT_EQ(sub->nRefCount, 2);
  EXPECT_EQ(m_msg.GetWaitingAccountRefs(branch, "0012345"), 0);
  EXPECT_EQ(m_msg.FindSubscription(branch, "7654321"), nullptr);
  QUILLP_ACCINFO e{};
  WaitFirstServer(e);
  if (HasFatalFailure()) return;

  // A buy at the limit up meets the asks: a fill, the branch's execution line.
  const sim::Symbol* sym = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(sym, nullptr);
  sim::OrderRequest r;
  r.account = "0012345";
  r.symbol = "2330.TW";
  r.side = 'B';
  r.price = m_market->QuoteAt(sym->index, simtest::Tw(quilltest::kDay, 100000)).limitUp;
  r.quantity = 1000;
  broker->Step();
  window.got.clear();
  ASSERT_TRUE(broker->NewOrder(r).ok);
  const std::string line = std::string(" ") + (LPCSTR)branch + " 0012345";
  auto told = [&] {
    for (const std::string& g : window.got)
      if (g == "2" + line || g == "3" + line) return true;
    return false;
  };
  for (const ULONGLONG end = ::GetTickCount64() + 60000; !told() && ::GetTickCount64() < end; ::Sleep(5))
    zephtest::PumpMessages();
  EXPECT_TRUE(told()) << "the fill's execution line reaches the windows";
  m_msg.RemoveNotifyWnd(WM_MSG_NOTIFY, window.GetSafeHwnd());
  EXPECT_EQ(m_msg.RemoveAccountMessage(branch, "0012345"), 1);
  EXPECT_EQ(m_msg.RemoveAccountMessage(branch, "0012345"), 0);
}

// A subscription of an account's order reports ("ORDR") opened at the
// manager hears each report of the account: the listeners on the worker (the
// tagged report, as the subscription's instant data) and the windows on the
// main thread (the fixed-column report and the set's new row).
TEST_F(MgrMsgTradeTest, OrderReportsReachTheSubscribersOfTheirAccount) {
  struct Listener : ITradeMsgListener {
    std::mutex lock;
    std::condition_variable cv;
    std::vector<std::string> heard;  // "MsgID MsgKey", with the report's MsgID and MsgKey found in its data
    void OnTradeMsg(int kind, CMsgSymbol* sym) override {
      const std::string data = (LPCSTR)sym->GetInstData();
      std::string one = std::to_string(kind) + " " + (LPCSTR)sym->strMsgID + " " + (LPCSTR)sym->strMsgKey;
      if (data.find("3\x06" + std::string((LPCSTR)sym->strMsgID) + "\x07" "4\x06" + (LPCSTR)sym->strMsgKey) ==
          std::string::npos)
        one += " (other data)";
      std::lock_guard<std::mutex> g(lock);
      heard.push_back(one);
      cv.notify_all();
    }
  } listener;
  struct Recorder : CWnd {
    std::vector<std::string> got;  // "kind MsgID"
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message != WM_MSG_NOTIFY || wParam == 0 || wParam == 7 || !lParam)
        return CWnd::WindowProc(message, wParam, lParam);
      got.push_back(std::to_string(static_cast<int>(wParam)) + " " +
                    (LPCSTR)reinterpret_cast<CMsgSymbol*>(lParam)->strMsgID);
      return 0;
    }
    ~Recorder() override {
      if (m_hWnd) DestroyWindow();
    }
  } window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "rec", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));

  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  QUILLP_ACCINFO e{};
  WaitFirstServer(e);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(m_msg.StartWorker());  // as its pre-initialisation starts it
  m_msg.AddTradeMsgListener(&listener);
  m_msg.AddNotifyWnd(WM_MSG_NOTIFY, window.GetSafeHwnd());
  EXPECT_EQ(m_msg.AddRef("NOSET", e.msgKey, 0), 0) << "a set the account's server does not keep";
  EXPECT_EQ(m_msg.AddRef("ORDR", "7654321", 0), 0) << "an account of no login here";
  ASSERT_EQ(m_msg.AddRef("ORDR", e.msgKey, 0), 1);
  zephtest::PumpMessages();
  window.got.clear();

  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);
  sim::OrderRequest r;  // a buy that rests below the market: one report
  r.account = e.msgKey;
  r.symbol = "2330.TW";
  r.side = 'B';
  const sim::Symbol* sym = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(sym, nullptr);
  r.price = m_market->QuoteAt(sym->index, simtest::Tw(quilltest::kDay, 100000)).bid[4].price;
  r.quantity = 1000;
  broker->Step();
  ASSERT_TRUE(broker->NewOrder(r).ok);

  auto heardOrdr = [&] {
    std::lock_guard<std::mutex> g(listener.lock);
    for (const std::string& h : listener.heard)
      if (h == "9 ORDR " + std::string(e.msgKey)) return true;
    return false;
  };
  auto told = [&](const std::string& what) {
    for (const std::string& g : window.got)
      if (g == what) return true;
    return false;
  };
  // Everything the checks below read is waited for: a loaded machine hands the
  // notices over later, never in another way.
  const ULONGLONG end = ::GetTickCount64() + 60000;
  while (!(heardOrdr() && told("5 ORDR") && (told("2 ORDR") || told("3 ORDR")) &&
           told("5 " + std::string(e.msgId))) &&
         ::GetTickCount64() < end) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  m_msg.RemoveTradeMsgListener(&listener);
  {
    std::lock_guard<std::mutex> g(listener.lock);
    for (const std::string& h : listener.heard) EXPECT_EQ(h.find("(other data)"), std::string::npos) << h;
  }
  EXPECT_TRUE(heardOrdr()) << "the listeners hear the report through the account's ORDR subscription";
  EXPECT_TRUE(told("5 ORDR")) << "the fixed-column report as instant data";
  EXPECT_TRUE(told("2 ORDR") || told("3 ORDR")) << "the report's row of the set";
  EXPECT_TRUE(told("5 " + std::string(e.msgId))) << "the account's execution-line subscription hears it too";
  EXPECT_EQ(m_msg.RemoveRef("ORDR", e.msgKey), 0);
  EXPECT_EQ(QuillGetMsgSymbol("ORDR", e.msgKey), nullptr) << "closed at the proxy";
}

// The order-routing message servers the data login connects (the message
// service's kind 3) carry a verified account's notices before any trade
// login; the trade login's own connection to the same server then doubles
// no report: each order is told to the listeners once.
TEST_F(MgrMsgTradeTest, AVerifiedAccountHearsItsReportsOverTheRoutingServersOnceBeforeAndAfterATradeLogin) {
  struct Listener : ITradeMsgListener {
    std::mutex lock;
    std::vector<std::string> heard;  // the reports' tagged data
    void OnTradeMsg(int, CMsgSymbol* sym) override {
      std::lock_guard<std::mutex> g(lock);
      heard.push_back((LPCSTR)sym->GetInstData());
    }
    void Clear() {
      std::lock_guard<std::mutex> g(lock);
      heard.clear();
    }
    // The reports heard before the first of the marker order (its body's
    // field 4), once that one came; -1 until then.
    int Before(const std::string& number) {
      std::lock_guard<std::mutex> g(lock);
      for (size_t i = 0; i < heard.size(); ++i) {
        const size_t body = heard[i].find('\x05');
        if (body != std::string::npos && heard[i].find("\x07" "4\x06" + number, body) != std::string::npos)
          return static_cast<int>(i);
      }
      return -1;
    }
  } listener;
  struct TamrowEnd {
    ~TamrowEnd() {
      VeltMsgFiniData();
      VeltMsgFini();
    }
  } tamrowEnd;
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);
  const sim::BrokerAccount* account = broker->Setup().FindAccount("0012345");
  ASSERT_NE(account, nullptr);
  const sim::BrokerService* service = broker->Setup().FindService(account->service);
  ASSERT_NE(service, nullptr);
  std::shared_ptr<sim::BrokerServers> servers = sim::BrokerServers::For(broker);
  std::string host, routing;
  int port = 0;
  ASSERT_TRUE(QuillMsgServerOf(account->service, host, port));
  for (const sim::ServerDesc& d : servers->Servers())
    if (d.kind == sim::ServerKind::Routing && d.service == account->service) routing = d.name;

  // The routing server's message connection, as the data login makes it.
  ASSERT_TRUE(VeltMsgAddConnectInfo(account->branch.c_str(), host.c_str(), host.c_str(), port, 0));
  ASSERT_TRUE(VeltMsgConnect(account->branch.c_str(), CMsgConnInfo::CONN_ORLO));
  ASSERT_TRUE(TamrowSimWait(10000));
  EXPECT_EQ(m_msg.AddRef("ORDR", "0012345", -1), 0) << "neither trade-logged-in nor verified";
  ASSERT_EQ(servers->Verify(routing, {service->brokerId, sim::BrokerServers::RoutingCode(*service), "0012345",
                                      account->user, m_password}),
            sim::verify::kAccepted);
  ASSERT_EQ(m_msg.AddRef("ORDR", "0012345", -1), 1);
  ASSERT_TRUE(m_msg.StartWorker());
  m_msg.AddTradeMsgListener(&listener);

  const sim::Symbol* sym = m_market->GetUniverse().FindSymbol("2303.TW");
  ASSERT_NE(sym, nullptr);
  // A buy that rests below the market: one report.
  auto rest = [&] {
    sim::OrderRequest r;
    r.account = "0012345";
    r.symbol = "2303.TW";
    r.side = 'B';
    r.price = m_market->QuoteAt(sym->index, simtest::Tw(quilltest::kDay, 100000)).bid[4].price;
    r.quantity = 1000;
    broker->Step();
    const sim::BrokerReply reply = broker->NewOrder(r);
    EXPECT_TRUE(reply.ok) << reply.text;
    return reply.order.number;
  };
  // One order, then a marker: the reports before the marker's are the first's
  // (the proxy hands them over in the servers' order).
  auto reportsOfOne = [&] {
    listener.Clear();
    rest();
    const std::string marker = rest();
    int before = -1;
    for (const ULONGLONG end = ::GetTickCount64() + 60000; (before = listener.Before(marker)) < 0 &&
                                                          ::GetTickCount64() < end;
         ::Sleep(5))
      zephtest::PumpMessages();
    return before;
  };
  EXPECT_EQ(reportsOfOne(), 1) << "told over the routing servers before a trade login";

  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  QUILLP_ACCINFO e{};
  WaitFirstServer(e);
  if (HasFatalFailure()) return;
  ASSERT_EQ(CString(e.msgAddress), CString(host.c_str())) << "the trade login reaches the same server";
  EXPECT_EQ(reportsOfOne(), 1) << "the trade login's connection doubles nothing";
  m_msg.RemoveTradeMsgListener(&listener);
  EXPECT_EQ(m_msg.RemoveRef("ORDR", "0012345"), 0);
}

}  // namespace
