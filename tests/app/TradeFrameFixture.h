#pragma once
// The program's frame manager started over the install image's simulated
// broker, as the trade tab's tests use it: a stepped market at 10:00, the
// trading library on the frame manager, the data login and quotes taken as
// up, and the demo user's trade login with the password the README gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <DealMgr.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <QuickTradeDlg3.h>
#include <TradeView.h>
#include <ViewTitleReport.h>
#include <QuillProxy2.h>
#include <QuillSim.h>
#include <VeltSim.h>
#include <sim/Market.h>
#include <zephStock.h>

#include "../sim/SimTestSupport.h"
#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "InstallImage.h"
#include "ScenarioUniverse.h"

namespace tradeframe {

class FakeQuotes : public CMgrBase {
 public:
  int GetConnState() override { return 2; }
};

inline void Pump() {
  QuillSimWaitAnswers();  // the answers on their way over the web service are posted first
  MSG m;
  for (int i = 0; i < 20; ++i)
    while (::PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) ::DispatchMessage(&m);
}

class TradeFrameTest : public framemgrtest::StartedFrameMgr {
 protected:
  // The frame manager's name, also the settings' key of this test program.
  virtual const char* Name() const = 0;
  // The trade carrier; none: the proxy's own default.
  virtual const char* Carrier() const { return nullptr; }
  // The market's symbols; the install image's unless a test lists more.
  virtual std::shared_ptr<const sim::Universe> Symbols() const { return zephtest::InstallUniverse(); }

  void SetUp() override {
    // A product of this process alone: test programs share the registry.
    m_product.Format("peloWend%s%d", Name(), static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, Name());
    if (Carrier()) {
      QuillSimSetCarrier(Carrier());
      QuillSimSetLibraryDir(ZEPH_TEST_INSTALL_DIR);
    }
    QuillInit(AfxGetInstanceHandle(), "", "");
    QuillSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::InstallPath("Sim/Broker.xml").c_str());
    m_market = std::make_shared<sim::Market>(Symbols());
    m_market->GetClock().SetStepped(simtest::Tw(20260105, 100000));
    m_market->Step();
    // No quote entry of an earlier test's market (an entry keeps its market).
    zephStockFini();
    VeltAttachMarket(m_market);
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    h.installFolder = [] { return CString(ZEPH_TEST_INSTALL_DIR); };
    h.userRootFolder = [this] { return CString(m_dir.path().c_str()); };
    h.userFolderName = [] { return CString("demo"); };
    Start(Name(), std::move(h));
    ASSERT_TRUE(QuillPInit(m_mgr.m_hWnd, "", 1));
    SetServiceManagers(&m_login, &m_quotes);
    m_login.state = 2;
    // The quick-trade risk warning was accepted earlier in the run.
    CQuickTradeDlg3::RiskWarningPending() = FALSE;
  }
  void TearDown() override {
    SetServiceManagers(nullptr, nullptr);
    StartedFrameMgr::TearDown();
    QuillPFini();
    QuillFini();
    // The market goes with the quote cache it filled (an entry keeps its market).
    VeltAttachMarket(nullptr);
    zephStockFini();
    QuillSimSetFiles(nullptr, nullptr);
    if (Carrier()) {
      QuillSimSetCarrier(nullptr);
      QuillSimSetLibraryDir(nullptr);
    }
    CDealMgr::SetActServiceTSID("");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  }
  // Runs a proxy request at once and releases it: its answer's code (-99 when it gave none).
  static int CallAndRelease(ITSRequest* rq) {
    int code = -99;
    ITSResult* r = nullptr;
    if (rq->CallNoWait() == 0 && rq->GetResult(&r) == 1 && r) {
      code = r->GetResultCode();
      if (code != 0) ADD_FAILURE() << "the request answered " << code << ": " << r->GetMessageText();
      r->Release();
    }
    rq->Release();
    return code;
  }
  // A securities order of the account sent through the proxy at once (order
  // kind 0 cash, 1 margin, 2 short): the answer's code.
  static int SendStockOrder(const char* account, const char* symbol, char side, double price, int quantity,
                            int kind = 0) {
    ITSObject* obj = nullptr;
    if (!QuillPGetTSObject("SIMS", &obj, nullptr)) return -98;
    QUILLP_ORDER_INFO oi{};
    std::snprintf(oi.account, sizeof oi.account, "%s", account);
    std::snprintf(oi.symbol, sizeof oi.symbol, "%s", symbol);
    oi.cSide = side;
    oi.nOrderKind = kind;
    oi.dPrice = price;
    oi.nQuantity = quantity;
    ITSRequest* rq = nullptr;
    const int code = QuillPRequest_NewOrder(obj, &rq, &oi) && rq ? CallAndRelease(rq) : -97;
    obj->Release();
    return code;
  }
  // The demo user's trade login to the service, with the password the README gives.
  void TradeLogIn(const char* service) {
    ITSObject* obj = nullptr;
    ASSERT_TRUE(QuillPGetTSObject(service, &obj, nullptr));
    QUILLP_LOGIN_INFO li{};
    li.nLoginKind = 9;
    std::strcpy(li.loginId, "demo");
    std::strcpy(li.password, "demo1234");
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_Login(obj, &rq, &li));
    std::memset(li.password, 0, sizeof li.password);
    EXPECT_EQ(CallAndRelease(rq), 0);
    obj->Release();
    DealMgr()->UpdateAccount(service, 0);
  }
  // A main frame on the trade tab's group 500 after the demo user's trade
  // login to SIMS, with its trade view; null (the failure told) when a step fails.
  CMainFrame* OpenTradeTab(CZephtView** ppTrade) {
    if (!m_mgr.CreateMainWindow(1, 0)) {
      ADD_FAILURE() << "no main window";
      return nullptr;
    }
    CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
    if (!f) {
      ADD_FAILURE() << "no main frame";
      return nullptr;
    }
    f->MoveWindow(0, 0, 1200, 800);
    f->ShowWindow(SW_SHOW);
    TradeLogIn("SIMS");
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (!DealMgr()->SetActService("SIMS")) {
      ADD_FAILURE() << "SIMS not made the active service";
      return nullptr;
    }
    f->SendMessage(WM_COMMAND, 6469);
    CZephtView* trade = f->GetTradeView();
    if (!trade || !trade->GetSafeHwnd()) {
      ADD_FAILURE() << "no trade view";
      return nullptr;
    }
    f->SendMessage(WM_COMMAND, 500);
    Pump();
    *ppTrade = trade;
    return f;
  }
  // The next trading day at 10:00, the broker stepped to it (the day's
  // orders become past ones); its date.
  int ToNextTradingDay() {
    const int day = m_market->GetUniverse().GetCalendar().NextTradingDay(20260105);
    m_market->GetClock().SetTime(simtest::Tw(day, 100000));
    QuillSimStep();
    Pump();
    return day;
  }
  // 1,000 shares of 2330.TW at the second bid for 0012345, sent as the trade
  // pane sends them (action -1, a heap order the frame's side frees); the
  // library's question is answered.
  void SendFromPane(CMainFrame* f) {
    auto* order = new COrder;
    order->m_strTSID = "SIMS";
    order->m_strAccount = "0012345";
    order->m_strSymbolID = "2330.TW";
    order->m_cBS = 'B';
    order->m_dPrice = Bid("2330.TW", 2);
    order->m_nVol = 1000;
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    f->SendMessage(WM_TRADE_ACTION, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(order));
  }
  // The query page of 0012345's orders: group 0, tab 1 (1375).
  void OpenOrderQuery(CMainFrame* f) {
    auto* request = new CTradeOrderRequest;
    request->pOrder = new COrder;
    request->pOrder->m_strAccount = "0012345";
    f->SendMessage(WM_OPEN_TRADE_QUERY, MAKELONG(0, 1), reinterpret_cast<LPARAM>(request));
    Pump();
  }
  // A click of a row's button (its command) in a query view, as the grid tells the view.
  static int ClickRowButton(CViewTitleReport* view, int nRow, int nCommand) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = view->GetGrid()->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.pRow = view->GetGrid()->GetRows()->GetAt(nRow);
    nm.pt.x = nCommand;
    return view->RunRowCommand(&nm, nullptr);
  }
  double Bid(const char* symbol, int level) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, simtest::Tw(20260105, 100000));
    return q.bid[level].price / std::pow(10.0, s->decimals);
  }
  double Ask(const char* symbol, int level) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    const sim::Quote q = m_market->QuoteAt(s->index, simtest::Tw(20260105, 100000));
    return q.ask[level].price / std::pow(10.0, s->decimals);
  }

  CString m_product;
  zephtest::TempDir m_dir;
  std::shared_ptr<sim::Market> m_market;
  FakeQuotes m_quotes;
};

}  // namespace tradeframe
