// The order-routing, alert, DDE and quote automation managers: the routing
// address split and the routing notices' one receiver, the order an alert
// asks for, the DDE server's start without a transport, and the quote
// automation library that is loaded only when the installation enables it.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <MgrAlert.h>
#include <MgrDDE.h>
#include <MgrOrlo.h>
#include <MgrVeltQuote.h>
#include <Order.h>
#include <TradePaneMgr.h>
#include <zephDDE.h>
#include <KorrSim.h>
#include <MgrMsg.h>
#include <QuillMsg.h>
#include <StockMgr.h>
#include <TamrowSim.h>

#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "KorrFixture.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"

namespace {

// Takes the messages a test names and records wParam and lParam.
class Catcher : public CWnd {
 public:
  explicit Catcher(UINT msg) : m_msg(msg) {}
  ~Catcher() override {
    if (m_hWnd) DestroyWindow();
  }
  BOOL Make(HWND parent = HWND_MESSAGE) {
    return CreateEx(0, AfxRegisterWndClass(0), "catch", 0, 0, 0, 0, 0, parent, NULL);
  }
  std::vector<std::pair<WPARAM, LPARAM>> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == m_msg) {
      got.push_back({wParam, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  UINT m_msg;
};

TEST(MgrOrlo, AddressSplitsAtItsFirstSeparatorPastTheStart) {
  struct Case {
    const char* text;
    const char* address;
    const char* path;
  };
  const Case cases[] = {
      {"orlo.sim:7200", "orlo.sim:7200", "TDS"},
      {"orlo.sim:7200/TDS2", "orlo.sim:7200", "TDS2"},
      {"orlo.sim:7200\\ROUTE", "orlo.sim:7200", "ROUTE"},
      {"orlo.sim:7200/a\\b", "orlo.sim:7200/a", "b"},  // a backslash is looked for first
      {"\\orlo.sim:7200", "\\orlo.sim:7200", "TDS"},
      {"/orlo.sim:7200", "/orlo.sim:7200", "TDS"},
      {"/orlo.sim/X", "/orlo.sim/X", "TDS"},  // the first "/" at 0 is no split; no later one is looked for
      {"", "", "TDS"},
  };
  for (const Case& c : cases) {
    CString address, path;
    CMgrOrlo::SplitAddress(c.text, address, path);
    EXPECT_STREQ(address, c.address) << c.text;
    EXPECT_STREQ(path, c.path) << c.text;
  }
}

// The stock manager hands the message service's and the routing client's
// notices on to the windows registered with it, as it does the others.
TEST(MgrOrlo, TheStockManagerHandsRoutingAndMessageNoticesOn) {
  CStockMgr stock;
  ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
  Catcher orlo(WM_ORLO_NOTIFY), msg(WM_MSG_NOTIFY);
  ASSERT_TRUE(orlo.Make());
  ASSERT_TRUE(msg.Make());
  stock.AddNotifyWnd(orlo.GetSafeHwnd());
  stock.AddNotifyWnd(msg.GetSafeHwnd());
  ::SendMessageA(stock.GetSafeHwnd(), WM_ORLO_NOTIFY, 9, 77);
  ::SendMessageA(stock.GetSafeHwnd(), WM_MSG_NOTIFY, 7, 0);
  EXPECT_EQ(orlo.got, (std::vector<std::pair<WPARAM, LPARAM>>{{9, 77}}));
  EXPECT_EQ(msg.got, (std::vector<std::pair<WPARAM, LPARAM>>{{7, 0}}));
  stock.DestroyWindow();
}

// The routing client's notices go to the stock manager window only, and
// not at all without one.
TEST(MgrOrlo, NoticesGoToTheStockManagerWindowOnly) {
  Catcher stock(WM_ORLO_NOTIFY), other(WM_ORLO_NOTIFY);
  ASSERT_TRUE(stock.Make());
  ASSERT_TRUE(other.Make());
  HWND target = stock.GetSafeHwnd();
  int notices = 0;
  MgrOrloServices s;
  s.stockMgrWnd = [&] { return target; };
  s.orloNotice = [&](int) { ++notices; };
  CMgrOrlo::SetServices(s);
  CMgrOrlo mgr;
  mgr.InitPos(static_cast<CWnd*>(nullptr));  // the client is not started here: only the window matters
  ASSERT_TRUE(::IsWindow(mgr.GetSafeHwnd()));
  ::SendMessageA(mgr.GetSafeHwnd(), WM_ORLO_NOTIFY, 9, 77);
  ASSERT_EQ(stock.got.size(), 1u);
  EXPECT_EQ(stock.got[0].first, 9u);
  EXPECT_EQ(stock.got[0].second, 77);
  EXPECT_TRUE(other.got.empty());
  target = NULL;
  EXPECT_EQ(mgr.OnNotify(1, 2), 0);
  EXPECT_EQ(stock.got.size(), 1u);
  EXPECT_TRUE(mgr.DoConnect(FALSE, 0)) << "disconnecting when not connected";
  EXPECT_EQ(notices, 0);
  CMgrOrlo::SetServices(MgrOrloServices());
}

// The order of an alert by symbol type, price flag and price: 999999999
// carries no price (market, and for futures and options immediate or
// cancel), any other price is the alert's only with the flag '0'; side 1
// sells, any other buys.
TEST(MgrAlert, OrderByTypeAndPrice) {
  MgrAlertServices s;
  s.dealKind = [](int tradeType) { return tradeType + 1000; };
  CMgrAlert::SetServices(s);
  struct Case {
    int type, subType;
    char flag;
    double price;
    int side;
    int tradeType, priceType;
    char tif, bs;
    double orderPrice;
  };
  const Case cases[] = {
      {1, 0, '0', 999999999.0, 0, 0, 4, 'R', 'B', 0},
      {1, 0, '0', 512.5, 1, 0, 0, 'R', 'S', 512.5},
      {1, 0, '1', 512.5, 1, 0, 0, 'R', 'S', 0},
      {6, 0, '0', 999999999.0, 2, 5, 4, 'I', 'B', 0},
      {6, 1, '0', 101.0, -1, 10, 0, 'R', 'B', 101.0},
      {9, 0, '1', 999999999.0, 1, 6, 4, 'I', 'S', 0},
      {12, 0, '0', 999999999.0, 0, 9, 0, 'R', 'B', 0},
      {16, 0, '0', 33.0, 0, 199, 0, 'R', 'B', 33.0},
      {3, 0, '0', 999999999.0, 0, 0, 0, 'R', 'B', 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<COrder> o = CMgrAlert::MakeAlertOrder(c.type, c.subType, c.flag, c.price, c.side);
    const std::string what = std::to_string(c.type) + "/" + std::to_string(c.price) + c.flag;
    EXPECT_EQ(o->m_nTradeType, c.tradeType) << what;
    EXPECT_EQ(o->m_nDealKind, c.tradeType + 1000) << what;
    EXPECT_EQ(o->m_nPriceType, c.priceType) << what;
    EXPECT_EQ(o->m_cTIF, c.tif) << what;
    EXPECT_EQ(o->m_cBS, c.bs) << what;
    EXPECT_EQ(o->m_dPrice, c.orderPrice) << what;
    EXPECT_EQ(o->m_nFlag, 1) << what;
  }
  CMgrAlert::SetServices(MgrAlertServices());
}

// An alert's order goes to the first main frame (1335, wParam -11) with the
// symbol's read id and name, only when the owner is the frame manager and
// the frame has its pane manager and the symbol is known; the manager
// creates no window; without a stock manager its data sources are null.
TEST(MgrAlert, OrderFromAlertGoesToTheFirstMainFrame) {
  korrtest::TestApp();
  Catcher frameMgr(0), frame(WM_ALERT_ORDER);
  ASSERT_TRUE(frameMgr.Make());
  ASSERT_TRUE(frame.Make());
  MgrWindowSource windows;
  windows.frameMgr = [&]() -> CWnd* { return &frameMgr; };
  windows.firstMainFrame = [&]() -> CWnd* { return &frame; };
  CMgrBase::SetWindowSource(windows);
  CTradePaneMgr panes;
  bool hasPanes = true, known = true;
  MgrAlertServices s;
  s.paneManagerOf = [&](CWnd* f) -> CXTPDockingPaneManager* { return f == &frame && hasPanes ? &panes : nullptr; };
  s.getSymbol = [&](LPCSTR key, AlertSymbol& sym) -> BOOL {
    sym.nType = 1;
    sym.strID = key;
    sym.strReadID = std::string(key) == "2330.TW" ? "2330" : "";
    sym.strName = "TSMC";
    return known;
  };
  CMgrAlert::SetServices(s);

  CMgrAlert mgr;
  EXPECT_EQ(mgr.GetDataSource1(), nullptr);
  EXPECT_EQ(mgr.GetDataSource2(), nullptr);
  ASSERT_TRUE(mgr.CMgrBase::InitPos("")) << "the frame manager is the owner";
  EXPECT_EQ(static_cast<CMgrBase&>(mgr).GetSafeHwnd(), HWND(NULL)) << "no manager window";
  EXPECT_EQ(static_cast<CZephAlertMgr&>(mgr).GetSafeHwnd(), HWND(NULL));
  EXPECT_TRUE(mgr.IsStarted());
  EXPECT_NE(mgr.GetDataFolder().Find("\\user\\data\\"), -1);

  auto raise = [&](LPCSTR key) {
    mgr.QueueAlertOrder(key, '0', 999999999.0, 1);
    mgr.OnIdle();
    zephtest::PumpMessages();
  };
  raise("2330.TW");
  raise("2317.TW");
  ASSERT_EQ(frame.got.size(), 2u);
  for (auto& [wp, lp] : frame.got) {
    EXPECT_EQ(static_cast<int>(wp), -11);
    std::unique_ptr<COrder> o(reinterpret_cast<COrder*>(lp));
    EXPECT_EQ(o->m_cBS, 'S');
    EXPECT_EQ(o->m_nPriceType, 4);
    EXPECT_EQ(o->m_dPrice, 0);
    EXPECT_STREQ(o->m_strSymbolName, "TSMC");
    EXPECT_STREQ(o->m_strTSID, "") << "no trade pane is active";
  }
  frame.got.clear();

  // Each precondition missing: no order.
  hasPanes = false;
  raise("2330.TW");
  hasPanes = true;
  known = false;
  raise("2330.TW");
  known = true;
  mgr.TermPre();
  EXPECT_FALSE(mgr.IsStarted());
  raise("2330.TW");
  EXPECT_TRUE(frame.got.empty());
  CMgrAlert::SetServices(MgrAlertServices());
  CMgrBase::SetWindowSource(MgrWindowSource());
}

TEST(MgrDDE, StartsWithoutATransportAndSaysSo) {
  zephtest::RegionResourceScope region;
  zephtest::LogCapture log;
  CMgrDDE mgr;
  ASSERT_TRUE(mgr.CMgrBase::InitPos("")) << "the server keeps its item table";
  EXPECT_EQ(mgr.GetSafeHwnd(), HWND(NULL)) << "no manager window";
  EXPECT_TRUE(IsDDEServerRunning());
  EXPECT_EQ(DDEGetItemCount(), 0) << "no program can link to it";
  mgr.OnNotify(1, 0);
  mgr.OnNotify(1, 0);
  EXPECT_EQ(DDEGetNotifyCount(), 2);
  EXPECT_EQ(log.Count("PELODDE keeps its items, but there is no DDE transport"), 1) << "once, not per notice";
  mgr.TermPre();
  EXPECT_FALSE(IsDDEServerRunning());
  mgr.TermPos();
}

// ---- quote automation

const CLSID& QuoteClass() {
  static CLSID clsid = [] {
    CLSID c{};
    std::wstring text = L"{";
    for (const char* p = CMgrVeltQuote::kClassID; *p; ++p) text += static_cast<wchar_t>(*p);
    CLSIDFromString((text + L"}").c_str(), &c);
    return c;
  }();
  return clsid;
}

HRESULT CreateQuoteObject(DWORD context) {
  IUnknown* unk = nullptr;
  const HRESULT hr = CoCreateInstance(QuoteClass(), nullptr, context, IID_IUnknown, reinterpret_cast<void**>(&unk));
  if (unk) unk->Release();
  return hr;
}

class MgrVeltQuoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korrtest::TestApp();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    MgrVeltQuoteServices s;
    s.isQuoteApiEnabled = [this] { return m_on; };
    CMgrVeltQuote::SetServices(s);
  }
  void TearDown() override {
    CMgrVeltQuote::SetServices(MgrVeltQuoteServices());
    CoUninitialize();
  }
  BOOL m_on = FALSE;
};

// QuoteAPI off: nothing is loaded and nothing finished; on: the library's
// class serves this process (no other: there is no cross-process COM) until
// the library is finished and unloaded.
TEST_F(MgrVeltQuoteTest, LoadedOnlyWithQuoteApiOn) {
  const std::string lib = std::string(ZEPH_TEST_INSTALL_DIR) + "/VeltQuoteObj.dll";
  {
    CMgrVeltQuote mgr;
    mgr.SetLibraryName(lib.c_str());
    int keep = 1;
    EXPECT_TRUE(mgr.InitPre(&keep));
    EXPECT_EQ(mgr.GetModule(), HMODULE(NULL));
    EXPECT_EQ(CreateQuoteObject(CLSCTX_INPROC_SERVER), REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(mgr.TermPos());
  }
  m_on = TRUE;
  CMgrVeltQuote mgr;
  mgr.SetLibraryName(lib.c_str());
  int keep = 1;
  ASSERT_TRUE(mgr.InitPre(&keep));
  ASSERT_NE(mgr.GetModule(), HMODULE(NULL));
  EXPECT_EQ(keep, 1);
  EXPECT_EQ(CreateQuoteObject(CLSCTX_INPROC_SERVER), S_OK);
  EXPECT_TRUE(mgr.InitPos(static_cast<CWnd*>(nullptr)));
  EXPECT_EQ(mgr.GetSafeHwnd(), HWND(NULL)) << "no manager window";
  // QuoteAPI switched off before the end: the library stays loaded (the manager does not finish it).
  m_on = FALSE;
  EXPECT_TRUE(mgr.TermPos());
  EXPECT_NE(mgr.GetModule(), HMODULE(NULL));
  m_on = TRUE;
  EXPECT_TRUE(mgr.TermPos());
  EXPECT_EQ(mgr.GetModule(), HMODULE(NULL));
  EXPECT_EQ(CreateQuoteObject(CLSCTX_INPROC_SERVER), REGDB_E_CLASSNOTREG) << "finished: revoked";
}

// A library without the class-factory export leaves start-up successful
// and stays loaded until the end; a missing library is no error either.
TEST_F(MgrVeltQuoteTest, MissingLibraryOrExportIsNoFailure) {
  m_on = TRUE;
  CMgrVeltQuote none;
  none.SetLibraryName("/nonexistent/VeltQuoteObj.dll");
  int keep = 1;
  EXPECT_TRUE(none.InitPre(&keep));
  EXPECT_EQ(none.GetModule(), HMODULE(NULL));
  EXPECT_TRUE(none.TermPos());

  CMgrVeltQuote partial;
  partial.SetLibraryName((std::string(ZEPH_TEST_BINARY_DIR) + "/VeltQuoteNoFactory.dll").c_str());
  EXPECT_TRUE(partial.InitPre(&keep));
  EXPECT_NE(partial.GetModule(), HMODULE(NULL)) << "loaded, the feature absent";
  EXPECT_EQ(CreateQuoteObject(CLSCTX_INPROC_SERVER), REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(partial.TermPos());
  EXPECT_EQ(partial.GetModule(), HMODULE(NULL));
}

// A registration run of the command line is handled by the library: start-up goes on without the class.
TEST_F(MgrVeltQuoteTest, RegistrationRunRegistersNothing) {
  m_on = TRUE;
  CWinApp* app = AfxGetApp();
  LPSTR old = app->m_lpCmdLine;
  char cmd[] = "/RegServer";
  app->m_lpCmdLine = cmd;
  CMgrVeltQuote mgr;
  mgr.SetLibraryName((std::string(ZEPH_TEST_INSTALL_DIR) + "/VeltQuoteObj.dll").c_str());
  int keep = 1;
  EXPECT_TRUE(mgr.InitPre(&keep));
  app->m_lpCmdLine = old;
  EXPECT_EQ(keep, 0);
  EXPECT_EQ(CreateQuoteObject(CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(mgr.TermPos());
}

}  // namespace

// ---- after a data login with an order-routing service

constexpr const char* kRoutingBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Branch id="9A96" code="9A96" name="C" market="S"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="SIMS" user="u1" name="A"/>
  <Account kind="1" id="0099999" branch="9A96" service="SIMS" user="u1" name="T"/>
</Broker>
)";

class RoutingLoginTest : public korrtest::KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    const std::string broker = m_dir.file("Broker.xml");
    std::ofstream(broker) << kRoutingBroker;
    KorrSimSetBrokerFile(broker.c_str());
    MgrKorrServices s = CMgrKorr::GetServices();
    s.orderRouting = [this](BOOL bConnect) { m_routing.push_back(bConnect); };
    CMgrKorr::SetServices(s);
    Start();
    ASSERT_EQ(LogIn(), 0);
  }
  std::vector<BOOL> m_routing;
  void TearDown() override {
    KorrSimSetBrokerFile(nullptr);
    KorrFixture::TearDown();
  }
};

// The login's order routing is connected once the login is up and
// disconnected with its log-out; a login without it touches neither.
TEST_F(RoutingLoginTest, TheDataLoginConnectsItsRoutingAndItsLogoutDisconnectsIt) {
  EXPECT_EQ(m_routing, (std::vector<BOOL>{TRUE}));
  EXPECT_TRUE(m_mgr->DoConnect(FALSE, 1));
  EXPECT_EQ(m_routing, (std::vector<BOOL>{TRUE, FALSE}));
}

class PlainLoginTest : public korrtest::KorrFixture {};

TEST_F(PlainLoginTest, ALoginWithoutRoutingLeavesItAlone) {
  std::vector<BOOL> routing;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.orderRouting = [&](BOOL bConnect) { routing.push_back(bConnect); };
  CMgrKorr::SetServices(s);
  Start();
  ASSERT_EQ(LogIn(), 0);
  EXPECT_EQ(m_mgr->GetConnState(), 2);
  EXPECT_TRUE(m_mgr->DoConnect(FALSE, 1));
  EXPECT_TRUE(routing.empty());
}

// The order-routing servers of the login are message connections (kind 3)
// through the message service, made with ConnMsg 0 too; their statuses come
// back apart from the trading proxy's notices; disconnecting tells every
// subscription (4) and the end (7).
TEST_F(RoutingLoginTest, MessageManagerConnectsTheRoutingServers) {
  MgrMsgServices s;
  s.connMsg = [] { return 0; };
  CMgrMsg::SetServices(s);
  struct Recorder : CWnd {
    std::vector<std::pair<int, std::string>> got;  // kind, key
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message != WM_MSG_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
      const int kind = static_cast<int>(wParam);
      got.push_back({kind, kind == 0 ? std::string(reinterpret_cast<CMsgSymbol*>(lParam)->strKeyText) : ""});
      return 0;
    }
    ~Recorder() override {
      if (m_hWnd) DestroyWindow();
    }
  } rec;
  ASSERT_TRUE(rec.CreateEx(0, AfxRegisterWndClass(0), "rec", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
  {
    CMgrMsg mgr;
    ASSERT_TRUE(mgr.InitPos(static_cast<CWnd*>(nullptr)));
    mgr.AddNotifyWnd(WM_MSG_NOTIFY, rec.GetSafeHwnd());
    ASSERT_TRUE(mgr.DoConnect(TRUE, -1));
    for (const char* name : {"9A95", "9A96"}) {
      ASSERT_NE(mgr.FindConn(name), nullptr) << name;
      EXPECT_EQ(mgr.FindConn(name)->nKind, CMsgConnInfo::CONN_ORLO);
      EXPECT_STREQ(mgr.FindConn(name)->strAddress, "msg.sims.sim");
    }
    auto told = [&](const char* key) {
      for (const auto& [kind, k] : rec.got)
        if (kind == 0 && k == key) return true;
      return false;
    };
    ASSERT_TRUE(korrtest::PumpUntil([&] { return TamrowSimWait(100) && told("9A95") && told("9A96"); }));
    const int status = mgr.FindConn("9A95")->nStatus;
    EXPECT_NE(status, 0) << "the message service's status is kept";

    rec.got.clear();
    ASSERT_TRUE(mgr.DoConnect(FALSE, -1));
    EXPECT_EQ(mgr.FindConn("9A95"), nullptr);
    ASSERT_FALSE(rec.got.empty());
    EXPECT_EQ(rec.got.back().first, 7);
    mgr.TermPre();
    mgr.TermPos();
    QuillMFini();
  }
  CMgrMsg::SetServices(MgrMsgServices());
}

// The routing manager's connection: the login's rates go to the trading
// library's fee and tax specifications and the stock manager is told.
TEST_F(RoutingLoginTest, RoutingManagerHandsTheRatesOnAndTellsTheStockManager) {
  std::string fee, tax;
  std::vector<int> notices;
  MgrOrloServices s;
  s.stockMgrWnd = [] { return g_pStockMgr ? g_pStockMgr->GetSafeHwnd() : HWND(NULL); };
  s.orloNotice = [&](int n) { notices.push_back(n); };
  s.setFeeTaxSpec = [&](LPCSTR f, LPCSTR t) {
    fee = f;
    tax = t;
  };
  CMgrOrlo::SetServices(s);
  CMgrOrlo mgr;
  EXPECT_TRUE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(fee, "<FeeRate>0.001425</FeeRate>");
  EXPECT_EQ(tax, "<TaxRate>0.003</TaxRate>");
  EXPECT_EQ(notices, (std::vector<int>{1}));
  EXPECT_TRUE(mgr.DoConnect(FALSE, 0));
  CMgrOrlo::SetServices(MgrOrloServices());
}
