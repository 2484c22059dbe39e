// The trading side of the frame manager and the main frames on the headless
// display, over the install image's simulated broker (services SIMS and
// SIMF): the trading library started under the manager and ended with it,
// one trade pane per service with the stored bar properties, the trade
// actions freeing every owned lParam, the trade command texts, the group
// buttons by service, the floating quick-trade windows and the report windows
// told of logouts.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>
#include <sstream>
#include <string>

#include <AppConfigMaps.h>
#include <DealMgr.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <MgrQuill.h>
#include <UserIDStore.h>
#include <ZephtButtonTheme.h>
#include <MiniTradeBase.h>
#include <MiniTradeDlg.h>
#include <MiniTradeDlgReport.h>
#include <MiniTradeQuoteWnd.h>
#include <OrderReportReceiver.h>
#include <PageDoc.h>
#include <QTModeData.h>
#include <QuickTradeDlg3.h>
#include <QuillProxy2.h>
#include <QuillServiceFacts.h>
#include <QuillSim.h>
#include <StrategyPack.h>
#include <RequestTracker.h>
#include <StockMgr.h>
#include <StockMgr2.h>
#include <TradeGroups.h>
#include <TradeOrderForm.h>
#include <VeltSim.h>
#include <XTPCommandBars.h>
#include <ZeelTickQuoteWnd.h>
#include <XTPControlPopup.h>
#include <XTPControls.h>
#include <XTPColorManager.h>
#include <XTPDockBar.h>
#include <XTPToolBar.h>
#include <sim/Broker.h>
#include <sim/Market.h>
#include <sim/Symbol.h>
#include <cairo.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/PaintHooks.h>

#include "../sim/SimTestSupport.h"
#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "TradePane.h"
#include "TradePaneSite.h"
#include "InstallImage.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"

namespace {

std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

class FakeQuotes : public CMgrBase {
 public:
  int GetConnState() override { return state; }
  int state = 2;
};

// Counts its destruction, so a test sees an owned lParam freed.
int g_freed = 0;
class CountedRequest : public CTradeViewRequest {
 public:
  ~CountedRequest() override { ++g_freed; }
};
class CountedOrder : public COrder {
 public:
  ~CountedOrder() override { ++g_freed; }
};
struct CountedPacks : CStrategyPackVector {
  ~CountedPacks() override { ++g_freed; }
};

class TradeViewTest : public framemgrtest::StartedFrameMgr {
 protected:
  void SetUp() override {
    // A product of this process alone: test programs share the registry.
    m_product.Format("peloWendTV%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "TRADEVIEW");
    QuillInit(AfxGetInstanceHandle(), "", "");
    QuillSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::InstallPath("Sim/Broker.xml").c_str());
    m_market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
    m_market->GetClock().SetStepped(simtest::Tw(20260105, 100000));
    VeltAttachMarket(m_market);
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    h.installFolder = [] { return CString(ZEPH_TEST_INSTALL_DIR); };
    h.userRootFolder = [this] { return CString(m_dir.path().c_str()); };
    h.userFolderName = [] { return CString("demo"); };
    Start("TRADEVIEW", std::move(h));
    // The quick-trade risk warning was accepted earlier in the run.
    CQuickTradeDlg3::RiskWarningPending() = FALSE;
    ASSERT_TRUE(QuillPInit(m_mgr.m_hWnd, "", 1));
    SetServiceManagers(&m_login, &m_quotes);
    m_login.state = 2;
  }
  // The trade manager's windows: this fixture's frame manager and its first frame.
  void UseFrameMgrWindows() {
    MgrWindowSource windows;
    windows.frameMgr = [this]() -> CWnd* { return &m_mgr; };
    windows.firstMainFrame = [this]() -> CWnd* { return m_mgr.GetMainFrameAt(0); };
    CMgrBase::SetWindowSource(windows);
  }
  void TearDown() override {
    SetServiceManagers(nullptr, nullptr);
    StartedFrameMgr::TearDown();
    QuillPFini();
    QuillFini();
    VeltAttachMarket(nullptr);
    QuillSimSetFiles(nullptr, nullptr);
    CDealMgr::SetActServiceTSID("");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  }
  CMainFrame* OpenFrame() {
    EXPECT_TRUE(m_mgr.CreateMainWindow(1, 0));
    return m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  }
  LRESULT Action(CMainFrame* f, int code, const void* p) {
    return f->SendMessage(WM_TRADE_ACTION, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(p));
  }
  CString m_product;
  zephtest::TempDir m_dir;
  std::shared_ptr<sim::Market> m_market;
  FakeQuotes m_quotes;
};

TEST_F(TradeViewTest, TheManagersStartMakesTheTradingLibraryUnderItAndItsEndEndsIt) {
  const HWND stock = StockMgr()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(stock));
  EXPECT_EQ(::GetParent(stock), m_mgr.m_hWnd) << "the library's stock manager goes with the manager";
  EXPECT_TRUE(DealMgr()->IsInited());
  EXPECT_EQ(DealMgr()->GetParam(12), 1);
  EXPECT_EQ(StockMgr()->GetInstallFolder(), CString(ZEPH_TEST_INSTALL_DIR));
  ASSERT_TRUE(m_mgr.GetOrderReportWnd());
  EXPECT_EQ(::GetDlgCtrlID(m_mgr.GetOrderReportWnd()->m_hWnd), 336);
  EXPECT_EQ(::GetParent(m_mgr.GetOrderReportWnd()->m_hWnd), m_mgr.m_hWnd);
  EXPECT_EQ(QuillGetLotSize("2330.TW"), 1000) << "the proxy's lot sizes come from the library's stock manager";
  EXPECT_EQ(QuillGetLotSize("NOSUCH.TW"), 0);
  m_mgr.DestroyWindow();
  EXPECT_FALSE(::IsWindow(stock));
  EXPECT_FALSE(DealMgr()->IsInited());
  EXPECT_EQ(QuillGetLotSize("2330.TW"), 0) << "no interface of a library that ended";
}

TEST_F(TradeViewTest, EachServiceHasATradePaneAndTheBarPropertiesAreKeptPerFrame) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  ASSERT_TRUE(panes->IsInitialised());
  ASSERT_TRUE(panes->FindPaneByTSID("SIMS"));
  ASSERT_TRUE(panes->FindPaneByTSID("SIMF"));
  EXPECT_EQ(panes->FindPaneByTSID("SIMS")->GetNumber(), 6600);
  EXPECT_EQ(panes->FindPaneByTSID("SIMF")->GetNumber(), 6601);
  EXPECT_NE(panes->FindPaneByTSID("SIMS")->GetName().Find("模擬證券"), -1);
  EXPECT_EQ(panes->FindTradePane(-1), panes->FindPaneByTSID("SIMS")) << "pane 6600 is activated";
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMS"));
  EXPECT_TRUE(panes->GetActiveDockingPane());
  EXPECT_TRUE(panes->GetTradeReportPane());

  // Absent values: the caller's visibility kept, direction 3; another kind does nothing.
  struct Case {
    int kind;
    int visibleIn, visibleOut, directionOut;
  } cases[] = {{0, 7, 1, 2}, {1, 7, 0, 1}, {2, 7, 7, 3}, {3, 7, 7, -5}};
  f->SaveTradeBarProp(0, 1, 2);
  f->SaveTradeBarProp(1, 0, 1);
  f->SaveTradeBarProp(3, 1, 1);
  for (const Case& c : cases) {
    int visible = c.visibleIn, direction = -5;
    f->LoadTradeBarProp(c.kind, visible, direction);
    EXPECT_EQ(visible, c.visibleOut) << c.kind;
    EXPECT_EQ(direction, c.directionOut) << c.kind;
  }
  // The commands move the bars; an order bar only goes top or bottom.
  f->SendMessage(WM_COMMAND, 5086);
  EXPECT_EQ(panes->GetOrderBarDirection(), 3);
  f->SendMessage(WM_COMMAND, 5085);
  EXPECT_EQ(panes->GetOrderBarDirection(), 2);
  f->SendMessage(WM_COMMAND, 5088);
  EXPECT_EQ(panes->GetReportBarDirection(), 1);
  panes->SetBarDirection(0, FALSE);
  EXPECT_EQ(panes->GetOrderBarDirection(), 3);

  // A frame that goes saves what its panes show; the next frame of its index takes it.
  CMainFrame* second = OpenFrame();
  ASSERT_TRUE(second && second != f);
  second->GetTradePaneMgr()->ShowTradePane(IDP_TRADE_PANE_ACTIVE, TRUE);
  second->GetTradePaneMgr()->SetBarDirection(2, FALSE);
  second->GetTradePaneMgr()->SetBarDirection(1, TRUE);
  second->DestroyWindow();
  CMainFrame* again = OpenFrame();
  ASSERT_TRUE(again && again != f);
  int visible = 0, direction = 0;
  again->LoadTradeBarProp(0, visible, direction);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(direction, 2);
  EXPECT_FALSE(again->GetTradePaneMgr()->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) << "shown again as stored";
  EXPECT_EQ(again->GetTradePaneMgr()->GetOrderBarDirection(), 2);
  EXPECT_EQ(again->GetTradePaneMgr()->GetReportBarDirection(), 1) << "the trade mode's section leaves it";
  again->ShowWindow(SW_SHOW);
  again->RecalcLayout();
  RedrawWindow(again->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(again->m_hWnd, ShotPath("trade-pane-top.png").c_str()));
}

TEST_F(TradeViewTest, OwnedParametersAreFreedOnEveryPath) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  g_freed = 0;
  // The trade view's messages free their objects with or without a view.
  EXPECT_EQ(f->SendMessage(WM_OPEN_TRADE_QUERY, MAKEWPARAM(1, 2), reinterpret_cast<LPARAM>(new CountedRequest)), 1);
  EXPECT_EQ(f->SendMessage(WM_OPEN_STRATEGY_DEAL, MAKEWPARAM(3, 0), reinterpret_cast<LPARAM>(new CountedPacks)), 1);
  auto* list = new CPtrArray;
  list->Add(new CountedOrder);
  list->Add(new CountedOrder);
  EXPECT_EQ(f->SendMessage(WM_OPEN_ORDER_LIST, 0x20001, reinterpret_cast<LPARAM>(list)), 1);
  EXPECT_EQ(g_freed, 4);

  // -10: kind 4 frees and does nothing; target 2 posts only 1476 to the manager.
  auto* kind4 = new CTradeGroupRequest{4, 0};
  EXPECT_EQ(Action(f, -10, kind4), 1);
  MSG msg;
  EXPECT_FALSE(::PeekMessageA(&msg, m_mgr.m_hWnd, WM_FRAME_NOT_AVAILABLE, WM_FRAME_NOT_AVAILABLE, PM_REMOVE));
  EXPECT_EQ(Action(f, -10, new CTradeGroupRequest{0, 2}), 1);
  ASSERT_TRUE(::PeekMessageA(&msg, m_mgr.m_hWnd, WM_FRAME_NOT_AVAILABLE, WM_FRAME_NOT_AVAILABLE, PM_REMOVE));
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(f->m_hWnd));

  // -18: the symbol to the active trade pane (target 1), the request freed.
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  panes->ShowTradePane(IDP_TRADE_PANE_ACTIVE, TRUE);
  auto* sym = new CTradeSymbolRequest;
  sym->strSymbol = "2330.TW";
  sym->bIntTarget = TRUE;
  sym->nTarget = 1;
  EXPECT_EQ(Action(f, -18, sym), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 7126u);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID, CString("2330.TW"));
  // A symbol of another market does not reach the securities service's pane.
  sym = new CTradeSymbolRequest{"TXF202601.TF", TRUE, 1};
  EXPECT_EQ(Action(f, -18, sym), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID, CString("2330.TW"));

  // -22: the copy goes to the floating order window; the received order is freed.
  auto* heap = new CountedOrder;
  heap->m_strSymbolID = "2317.TW";
  g_freed = 0;
  EXPECT_EQ(Action(f, -22, heap), 1);
  EXPECT_EQ(g_freed, 1);
  ASSERT_TRUE(m_mgr.GetFloatingWindow(1));
  EXPECT_EQ(m_mgr.GetFloatingWindow(1)->GetQuickTradeWnd()->GetSymbol(), CString("2317.TW"));
  // Null owned parameters are no fault.
  EXPECT_EQ(Action(f, -22, nullptr), 1);
  EXPECT_EQ(Action(f, -18, nullptr), 1);
  EXPECT_EQ(Action(f, -10, nullptr), 1);
}

TEST_F(TradeViewTest, AnOrderHandedOffNeedsTheQuotesAndAServiceOfItsMarket) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  panes->ShowTradePane(IDP_TRADE_PANE_ACTIVE, TRUE);
  COrder future;
  future.m_nDealKind = 1;
  future.m_strSymbolID = "TXF202601.TF";
  COrder stock;
  stock.m_strSymbolID = "2330.TW";
  EXPECT_EQ(Action(f, -11, &future), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 0u) << "the securities service takes no futures";
  m_quotes.state = 0;
  EXPECT_EQ(Action(f, -11, &stock), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 0u) << "no hand-off while the quotes are down";
  m_quotes.state = 3;
  EXPECT_EQ(Action(f, -11, &stock), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 7125u);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID, CString("2330.TW"));
  // Docking pane 6600 shows the active service's order form; its bar's orders go to the frame.
  CTradeBar* stockBar = panes->FindTradePane(-1)->GetTradeBar();
  ASSERT_NE(stockBar, nullptr);
  EXPECT_EQ(panes->GetActiveDockingPane()->GetChild(), stockBar);
  EXPECT_EQ(stockBar->GetOwner(), f);
  ASSERT_NE(stockBar->GetActiveOrderForm(), nullptr);
  EXPECT_EQ(stockBar->GetActiveOrderForm()->GetDealKind(), 0);
  ASSERT_TRUE(panes->ActivateTradePane(6601));
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  CTradeBar* futBar = panes->FindTradePane(-1)->GetTradeBar();
  ASSERT_NE(futBar, nullptr);
  EXPECT_EQ(panes->GetActiveDockingPane()->GetChild(), futBar);
  ASSERT_NE(futBar->GetActiveOrderForm(), nullptr);
  EXPECT_EQ(futBar->GetActiveOrderForm()->GetDealKind(), 1);
  EXPECT_EQ(Action(f, -11, &future), 1);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID, CString("TXF202601.TF"));

  // -8 hides a pane; a hidden pane never takes a hand-off unseen: it is docked again first.
  auto handed = [&](const char* symbol) {
    COrder o(future);
    o.m_strSymbolID = symbol;
    Action(f, -11, &o);
    return panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID == symbol;
  };
  EXPECT_TRUE(handed("TXF202602.TF"));
  EXPECT_EQ(Action(f, -8, nullptr), TRUE);
  EXPECT_TRUE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  EXPECT_TRUE(handed("TXF202603.TF"));
  EXPECT_FALSE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) << "shown with the order it took";
  EXPECT_TRUE(panes->GetActiveDockingPane()->IsShown());
  // The pane closed by its own button counts as hidden too (the frame hears the toolkit's notice).
  panes->ClosePane(panes->GetActiveTradePane());
  EXPECT_TRUE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  EXPECT_TRUE(handed("TXF202605.TF"));
  EXPECT_FALSE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  EXPECT_TRUE(panes->GetActiveDockingPane()->IsShown());
  // -13 sends the sender's array through the library: with nobody logged in nothing goes.
  CPtrArray orders;
  orders.Add(&future);
  EXPECT_EQ(Action(f, -13, &orders), 0);
}

// Prepared legs (an option arbitrage's) are the frame's to free on every
// path; they go only once the user confirms the text that lists them, and
// the legs name the active trade pane's service.
TEST_F(TradeViewTest, PreparedLegsAreConfirmedAndFreedOnEveryPath) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  panes->ShowTradePane(IDP_TRADE_PANE_ACTIVE, TRUE);
  ASSERT_TRUE(panes->ActivateTradePane(6601));
  EXPECT_EQ(GetDockingPaneLayoutName(f), CString("SIMF"));
  EXPECT_EQ(GetDockingPaneLayoutName(nullptr), CString(""));
  auto legs = []() {
    auto* orders = new CPtrArray;
    for (const char* id : {"TXO202601C23000.TF", "TXO202601P23000.TF", "TXF202601.TF"}) {
      auto* o = new CountedOrder;
      o->m_strSymbolID = id;
      o->m_cBS = 'B';
      o->m_nVol = 4;
      orders->Add(o);
    }
    return std::unique_ptr<CPtrArray>(orders);
  };
  CString asked;
  int confirms = 0;
  BOOL answer = FALSE;
  f->fnConfirmOrders = [&](CMainFrame*, const CString& text) {
    confirms++;
    asked = text;
    return answer;
  };
  struct Case {
    int hover;
    BOOL answer;
    bool acted;  // a non-null answer
    int asked;
  } cases[] = {
      {1, FALSE, true, 0},   // hovering: there is an action, nothing asked
      {0, FALSE, false, 1},  // declined: nothing goes
      {0, TRUE, false, 1},   // confirmed: nobody logged in, the library sends nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hover * 10 + c.answer);
    g_freed = confirms = 0;
    answer = c.answer;
    auto orders = legs();
    EXPECT_EQ(f->DoSymbolAction(nullptr, 1001, c.hover, "12.5", orders.get()) != nullptr, c.acted);
    EXPECT_EQ(g_freed, 3);
    EXPECT_EQ(orders->GetSize(), 0) << "taken over";
    EXPECT_EQ(confirms, c.asked);
  }
  EXPECT_NE(asked.Find("TXO202601P23000.TF"), -1) << LPCSTR(asked);
  EXPECT_NE(asked.Find("TXF202601.TF"), -1);
  // The pending data/rights notice is taken once.
  f->SetPendingNotice(TRUE);
  EXPECT_TRUE(f->TakePendingNotice());
  EXPECT_FALSE(f->TakePendingNotice());
  f->fnConfirmOrders = nullptr;
}

// The frame's symbols sent to every frame of the active page (1549).
std::vector<std::string> g_linked;
WNDPROC g_linkProc = nullptr;
LRESULT CALLBACK LinkRecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SYMBOL_MSG_525 && w) g_linked.push_back(reinterpret_cast<LPCSTR>(w));
  return CallWindowProcA(g_linkProc, h, m, w, l);
}

TEST_F(TradeViewTest, ASymbolsMenuCarriesItsOrderItemsAndAWholeLotOrderLinksThePage) {
  CAppConfigMaps maps;
  AppConfigServices s;
  s.loadConfigDoc = [](CXmlDoc& doc) {
    return doc.LoadStringA(
        "<Configuration><SymbolMenu>"
        "<Menu SymbolType='1' name='S'><MenuItem Text='Page' Url='page://P'/></Menu>"
        "<Menu SymbolType='6' name='F'><MenuItem Text='Page' Url='page://F'/></Menu>"
        "</SymbolMenu></Configuration>");
  };
  maps.SetServices(s);
  ASSERT_TRUE(maps.Load());
  CAppConfigMaps* oldMaps = g_pAppConfigMaps;
  g_pAppConfigMaps = &maps;
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  g_linked.clear();
  g_linkProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(f->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LinkRecordingProc)));
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  panes->ShowTradePane(IDP_TRADE_PANE_ACTIVE, TRUE);
  auto ids = [&](const char* symbol) {
    std::vector<UINT> out;
    std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey(symbol));
    std::unique_ptr<CMenu> menu(key ? f->BuildSymbolMenu(key->GetSymbolType(), key->GetSubType(), symbol) : nullptr);
    if (!menu) return out;
    for (int i = 0; i < menu->GetMenuItemCount(); i++) out.push_back(menu->GetMenuItemID(i));
    return out;
  };
  // The securities service trades the stock, odd lots too; the futures are not its.
  const std::vector<UINT> stock = ids("2330.TW");
  ASSERT_GE(stock.size(), 5u);
  EXPECT_EQ(std::vector<UINT>(stock.end() - 5, stock.end()), (std::vector<UINT>{6725, 6726, 0, 6727, 6728}));
  const std::vector<UINT> future = ids("TXF202601.TF");
  ASSERT_FALSE(future.empty());
  EXPECT_EQ(std::count_if(future.begin(), future.end(), [](UINT id) { return id >= 6725 && id <= 6730; }), 0);

  ids("2330.TW");
  f->SendMessage(WM_COMMAND, 6726);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 6726u);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(g_linked, std::vector<std::string>{"2330.TW"}) << "a whole-lot order links the page";
  f->SendMessage(WM_COMMAND, 6727);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastCommand(), 6727u);
  EXPECT_EQ(g_linked.size(), 1u) << "an odd-lot one does not";

  // The futures service's menu: whole lots alone, and a spread links by its product id.
  ASSERT_TRUE(panes->ActivateTradePane(6601));
  const std::vector<UINT> whole = ids("TXF202601.TF");
  ASSERT_GE(whole.size(), 2u);
  EXPECT_EQ(std::vector<UINT>(whole.end() - 2, whole.end()), (std::vector<UINT>{6729, 6730}));
  EXPECT_EQ(std::count(whole.begin(), whole.end(), 6725u), 0);
  delete f->BuildSymbolMenu(6, sim::code::kSubSpread, "TXF202601/TXF202602.TF");
  f->SendMessage(WM_COMMAND, 6729);
  EXPECT_EQ(panes->FindTradePane(-1)->GetLastOrder().m_strSymbolID2, CString("TXF202602.TF"));
  EXPECT_EQ(g_linked.back(), "TXF202601/TXF202602.TF");
  SetWindowLongPtrA(f->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_linkProc));
  g_pAppConfigMaps = oldMaps;
}

TEST_F(TradeViewTest, UserSwitchMessagesConcernOnlyTheActiveService) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePane* sims = f->GetTradePaneMgr()->FindPaneByTSID("SIMS");
  sims->SetConnState(2);
  EXPECT_EQ(f->SendMessage(WM_TRADE_USER_SWITCHING, 0, reinterpret_cast<LPARAM>("SIMF")), 0);
  EXPECT_EQ(sims->GetConnState(), 2);
  EXPECT_EQ(f->SendMessage(WM_TRADE_USER_SWITCHING, 0, reinterpret_cast<LPARAM>("SIMS")), 1);
  EXPECT_EQ(sims->GetConnState(), 0);
  EXPECT_EQ(Action(f, -5, nullptr), 0);
  EXPECT_EQ(f->SendMessage(WM_TRADE_USER_SWITCHED, 0, reinterpret_cast<LPARAM>("SIMS")), 1);
  EXPECT_EQ(sims->GetConnState(), 2);
  EXPECT_EQ(Action(f, -5, nullptr), 2);
}

TEST(TradeCommandTextTest, TheFieldsGiveTheGroupAndTheView) {
  struct Case {
    const char* text;
    BOOL parsed;
    int group, fallback, view, menuGroup, menuTab;
  } cases[] = {
      {"Q:SIMS", FALSE, 0, -1, 2, -1, -1},
      {"M:SIMS:501,2", TRUE, 0, -1, 2, 501, 2},
      {"m:SIMS:501", TRUE, 0, -1, 2, -1, -1},
      {"F:SIMS:1", TRUE, 1, -1, 2, -1, -1},
      {"Q:SIMS:0:1", TRUE, 5, 0, 0, -1, -1},      // a query's flags are 1 unless given
      {"f:SIMS:0:2:x:4", TRUE, 4, 0, 1, -1, -1},
      {"F:SIMS:5:0::2", TRUE, 11, -1, 3, -1, -1},
      {"q:SIMS:4:0::6", TRUE, 9, -1, 3, -1, -1},   // bit 2 comes before bit 3
      {"F:SIMS:6", TRUE, 1, -1, 2, -1, -1},
      {"F:SIMS:9", TRUE, 0, -1, 2, -1, -1},
  };
  for (const Case& c : cases) {
    CTradeCommandText t;
    EXPECT_EQ(t.Parse(c.text), c.parsed) << c.text;
    if (!c.parsed) continue;
    EXPECT_EQ(t.nGroup, c.group) << c.text;
    EXPECT_EQ(t.nFallback, c.fallback) << c.text;
    EXPECT_EQ(t.nViewKind, c.view) << c.text;
    EXPECT_EQ(t.nMenuGroup, c.menuGroup) << c.text;
    EXPECT_EQ(t.nMenuTab, c.menuTab) << c.text;
  }
  CTradeCommandText other;
  ASSERT_TRUE(other.Parse("X:SIMS:1"));
  EXPECT_FALSE(other.bQuery || other.bMenu || other.bOrder);
}

TEST_F(TradeViewTest, ACommandTextSwitchesTheServiceFirstAndAnUnknownOneEndsIt) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CDealMgr::SetActServiceTSID("SIMS");
  f->RunTradeCommandText("M:SIMF");
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMS")) << "two fields do nothing";
  f->RunTradeCommandText("M:SIMF:501");
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  f->RunTradeCommandText("Q:NOSUCH:1");
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
}

TEST_F(TradeViewTest, GroupButtonsFollowTheActiveServiceAndUnmaskedOnesStay) {
  const int expected[15] = {1, 14, 14, 0, 1, 128, 1, 14, 0, 16, 16, 32, 64, 0, 0};
  for (int i = 0; i < 15; i++) EXPECT_EQ(GetTradeGroupServiceMask(i), expected[i]) << i;
  EXPECT_EQ(GetTradeGroupServiceMask(-1), 0);
  EXPECT_EQ(QuillGetTSServiceType("SIMS"), 0x1u | 0x20u | 0x80u);
  EXPECT_EQ(QuillGetTSServiceType("SIMF"), 0x2u | 0x4u | 0x8u);
  EXPECT_EQ(QuillGetTSServiceType("NOSUCH"), 0u);

  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CXTPToolBar* bar = f->GetCommandBars()->GetToolBar(1013);
  if (!bar) bar = f->GetCommandBars()->Add("GroupView", 1013);
  ASSERT_TRUE(bar);
  // One button per group, in group order (the service's layout made its own).
  bar->GetControls()->RemoveAll();
  for (int id = 500; id <= 514; id++) bar->GetControls()->Add(xtpControlButton, id);
  auto visible = [&](int id) {
    for (int i = 0; i < bar->GetControls()->GetCount(); i++)
      if (bar->GetControls()->GetAt(i)->GetID() == id) return bar->GetControls()->GetAt(i)->IsVisible() != FALSE;
    return false;
  };
  CDealMgr::SetActServiceTSID("SIMF");
  f->UpdateGroupViewButtons();
  for (int id : {501, 502, 507, 503, 508, 513, 514}) EXPECT_TRUE(visible(id)) << id;
  for (int id : {500, 504, 505, 506, 509, 510, 511, 512}) EXPECT_FALSE(visible(id)) << id;
  EXPECT_EQ(f->GetFirstVisibleGroup(), 1);
  f->ShowGroupViewButtons(0);
  for (int id : {503, 508, 513, 514}) EXPECT_TRUE(visible(id)) << "group " << id << " is never changed";
  EXPECT_EQ(f->GetFirstVisibleGroup(), 3);
  // Logged out, the buttons stay as they are.
  m_login.state = 0;
  CDealMgr::SetActServiceTSID("SIMS");
  f->UpdateGroupViewButtons();
  EXPECT_FALSE(visible(500));
}

TEST_F(TradeViewTest, TheTradeViewTabKeepsTheMenuAndTheGroupBarAndGivesThePageBarsBack) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CXTPCommandBars* bars = f->GetCommandBars();
  CXTPToolBar* menu = static_cast<CXTPToolBar*>(bars->SetMenu("PELO Menu", 0));
  CXTPToolBar* group = bars->GetToolBar(1013);
  if (!group) group = bars->Add("GroupView", 1013);
  CXTPToolBar* program = f->GetToolBar(0);
  ASSERT_TRUE(menu && group && program);
  group->SetVisible(FALSE);
  // As the group bar's first build leaves it: floating and hidden.
  ASSERT_TRUE(bars->FloatCommandBar(group, CPoint(200, 200)));
  ASSERT_EQ(group->GetPosition(), xtpBarFloating);
  f->GetStatusBar().GetTabCtrl()->InsertTab(-1, "trade", 2, 3);
  ASSERT_EQ(f->GetStatusBar().GetTabMode(2), 3);
  f->SetActiveTabId(0);
  f->SwitchTabMode(2, TRUE);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(group->IsVisible());
  EXPECT_EQ(group->GetPosition(), xtpBarTop) << "in the frame, never a window of its own";
  EXPECT_FALSE(program->IsVisible());
  f->SetActiveTabId(2);
  f->SwitchTabMode(0, TRUE);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FALSE(group->IsVisible());
  EXPECT_TRUE(program->IsVisible()) << "the page tab's bars come back";
}

TEST_F(TradeViewTest, FloatingWindowsAreFiveAtMostAndTheirSettingsAreWrittenWhole) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  COrder order;
  order.m_strSymbolID = "2330.TW";
  for (int slot = 1; slot <= 5; slot++) EXPECT_EQ(m_mgr.OpenFloatingWindow(slot == 1 ? &order : nullptr, f), slot);
  EXPECT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 0) << "no sixth window";
  CQuickTradeDlg3* first = m_mgr.GetFloatingWindow(1);
  ASSERT_TRUE(first);
  CString title;
  first->GetWindowText(title);
  EXPECT_EQ(title.Right(2), CString(" 1"));
  RedrawWindow(first->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(first->m_hWnd, ShotPath("quick-trade.png").c_str()));
  m_mgr.GetFloatingWindow(3)->ShowWindow(SW_HIDE);
  EXPECT_EQ(Action(f, -9, nullptr), 1);
  EXPECT_TRUE(m_mgr.GetFloatingWindow(3)->IsWindowVisible()) << "the first hidden one is reused";

  const std::string path = m_dir.file("QTBarSetting.xml");
  ASSERT_TRUE(m_mgr.SaveFloatingWindows(path.c_str()));
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='big5' ?>\n<Result>\n<QTModeData Index='0' >\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("<QTModeData Index='4' >"), std::string::npos);
  EXPECT_NE(text.find("<DLG Show='1'"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), "</Result>");
  EXPECT_EQ(m_mgr.GetFloatingWindowsFile(), CString((m_dir.path() + "\\demo\\Data\\QTBarSetting.xml").c_str()));
  m_mgr.SendMessage(WM_QT_CLOSE, reinterpret_cast<WPARAM>(first->m_hWnd), 0);
  CString id;
  int deal = 0;
  m_mgr.GetQTModeData(0)->GetLastStock(id, deal);
  EXPECT_EQ(id, CString("2330.TW")) << "the window's product is its slot's last";
}

// The five slots' records: a window's record to its slot (1494, 1497), the
// shared part to the others and their open windows; 1495 empties a slot; the
// windows hand their placement back before the file is written at the close.
TEST_F(TradeViewTest, QuickTradeSlotsShareTheirSettingsAndTheFileKeepsThePlacement) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 1);
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 2);
  CQuickTradeDlg3* second = m_mgr.GetFloatingWindow(2);
  CQTModeData sent;
  sent.CopyFrom(m_mgr.GetFloatingWindow(1)->GetQuickTradeWnd()->GetModeData());
  sent.SetDblClk(0);
  sent.SetSideBar(0);
  m_mgr.SendMessage(WM_QT_SETTING_CHANGED, 0, reinterpret_cast<LPARAM>(&sent));
  EXPECT_EQ(m_mgr.GetQTModeData(0)->GetSideBar(), 0) << "its own slot takes the whole record";
  EXPECT_EQ(m_mgr.GetQTModeData(3)->GetDblClk(), 0);
  EXPECT_EQ(m_mgr.GetQTModeData(3)->GetSideBar(), 1) << "other slots take the shared part only";
  EXPECT_EQ(second->GetQuickTradeWnd()->GetModeData().GetDblClk(), 0) << "and their open window re-applies it";

  CQTModeData stray;
  CXmlDoc none;
  stray.LoadFrom(7, none);
  stray.SetRBtnDel(1);
  m_mgr.SendMessage(WM_QT_DESTROYED, 0, reinterpret_cast<LPARAM>(&stray));
  EXPECT_EQ(m_mgr.GetQTModeData(2)->GetRBtnDel(), 0) << "1497 of no known slot shares nothing";
  m_mgr.SendMessage(WM_QT_SETTING_CHANGED, 0, reinterpret_cast<LPARAM>(&stray));
  EXPECT_EQ(m_mgr.GetQTModeData(2)->GetRBtnDel(), 1) << "1494 shares it still";

  second->SetWindowPos(nullptr, 321, 222, 400, 500, SWP_NOZORDER);
  m_mgr.SendMessage(WM_QT_CLOSE, reinterpret_cast<WPARAM>(second->m_hWnd), 0);
  EXPECT_EQ(m_mgr.GetFloatingWindow(2), nullptr);
  EXPECT_EQ(m_mgr.GetQTModeData(1)->GetSize(), CSize(400, 500)) << "its placement came back with 1497";
  EXPECT_EQ(m_mgr.GetQTModeData(1)->GetPlacement(), CPoint(321, 222));
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 2) << "the emptied slot opens again";
  CRect rc;
  m_mgr.GetFloatingWindow(2)->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(321, 222, 721, 722)) << "where it was";
}

// The manager reads the file at its start: this one is there before it.
class DamagedQTFileTest : public TradeViewTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir());
    std::ofstream out(Dir() + "/QTBarSetting.xml");
    out << "<?xml version='1.0' encoding='big5' ?>\n<Result>\n<QTModeData Index='0'><Normal ShowCom='1' "
           "SideBar='x'/></QTModeData>\n</Result>";
    out.close();
    TradeViewTest::SetUp();
  }
  std::string Dir() { return m_dir.path() + "/demo/Data"; }
};

TEST_F(DamagedQTFileTest, ItIsSetAsideAndKeepsWhatItGave) {
  const std::string dir = Dir();
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 1);
  EXPECT_EQ(m_mgr.GetQTModeData(0)->GetShowCom(), 1) << "read before the fault";
  EXPECT_EQ(m_mgr.GetQTModeData(0)->GetSideBar(), 1);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".bad") aside++;
  EXPECT_EQ(aside, 1);
}

TEST_F(TradeViewTest, TheReportWindowsHearLoginsAndALogoutEmptiesTheActReport) {
  struct Case {
    int kind, result;
  } cases[] = {{0, 0}, {2, 0}, {1, -1}, {3, 1}, {7, 5}};
  EXPECT_EQ(m_mgr.GetActReportDlg(), nullptr) << "the hidden window waits for the first paint";
  for (const Case& c : cases) EXPECT_EQ(m_mgr.OnServiceNotify(c.kind, nullptr), c.result) << c.kind;
  CDealMgr::SetActServiceTSID("SIMF");
  m_mgr.OnServiceNotify(2, nullptr);
  EXPECT_EQ(m_mgr.GetOrderReportWnd()->GetActiveTSID(), CString("SIMF"));
  OpenFrame();
  ASSERT_TRUE(m_mgr.CreateTrayIcon());  // the start's step after the first paint
  CWinActReportDlg* report = m_mgr.GetActReportDlg();
  ASSERT_TRUE(report && report->GetSafeHwnd());
  const CString texts[4] = {"h", "s", "d", "t"};
  report->AddReport(new COrder, texts);
  report->ShowWindow(SW_SHOW);
  m_mgr.OnServiceNotify(0, nullptr);
  EXPECT_EQ(report->GetCount(), 0);
  EXPECT_FALSE(report->IsWindowVisible());
  // The trade service dialog of a service the trade manager does not have opens nothing.
  EXPECT_EQ(m_mgr.ShowTradeServiceDialog("NOSUCH", nullptr), -1);
}

TEST_F(TradeViewTest, TheTradeServiceDialogRunsTheTradeLoginOfTheActiveServiceOverTheFirstFrame) {
  CMainFrame* first = OpenFrame();
  ASSERT_TRUE(first);
  UseFrameMgrWindows();
  auto quill = std::make_unique<CMgrQuill>();
  // The proxy is started by the fixture: the manager's own start is its services' list.
  ASSERT_TRUE(quill->InitPos(static_cast<LPCSTR>("")));
  std::vector<std::pair<CWnd*, int>> runs;
  MgrQuillDialogs d = CMgrQuill::GetDialogs();
  d.tradeLogin = [&runs](CWnd* pParent, int nIndex, ITSConfig*) -> INT_PTR {
    runs.emplace_back(pParent, nIndex);
    return IDOK;
  };
  CMgrQuill::SetDialogs(d);
  CDealMgr::SetActServiceTSID("SIMF");
  m_mgr.SendMessage(WM_COMMAND, 1935);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, first);
  EXPECT_EQ(runs[0].second, quill->FindTradeService("SIMF"));
  EXPECT_EQ(m_mgr.ShowTradeServiceDialog("NOSUCH", first), -1);
  EXPECT_EQ(runs.size(), 1u);
  quill->TermPre();
  quill->TermPos();
  quill.reset();
  CMgrQuill::SetDialogs(MgrQuillDialogs());
  CMgrBase::SetWindowSource(MgrWindowSource());
  GetTradeSvcList()->RemoveAll();
}

}  // namespace

// ---- the trade side's wiring into the bars, the frame's requests and the manager

namespace {
// A trading service's state record of kind 8: 32 characters of id, the connected flag.
std::vector<char> ServiceState(const char* id, int connected) {
  std::vector<char> rec(64, 0);
  strncpy(rec.data(), id, 31);
  memcpy(rec.data() + 32, &connected, sizeof connected);
  return rec;
}
}  // namespace

TEST_F(TradeViewTest, TheBarsTradeMenuIsTheTradePanesAndItsControlsReachTheTradeSide) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CXTPCommandBars* bars = f->GetCommandBars();
  CXTPControls* menuBar = bars->GetMenuBar()->GetControls();
  auto* trade = dynamic_cast<CXTPControlPopup*>(menuBar->FindControl(6799));
  ASSERT_TRUE(trade && trade->GetCommandBar());
  // Opened, the trade menu lists the services' panes.
  f->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(trade->GetCommandBar()));
  CXTPControls* items = trade->GetCommandBar()->GetControls();
  const int sims = CTradePaneMgr::kMenuBase + 6600, simf = CTradePaneMgr::kMenuBase + 6601;
  ASSERT_TRUE(items->FindControl(sims));
  ASSERT_TRUE(items->FindControl(simf));

  // Choosing a pane activates its service and builds the group bar again.
  CXTPToolBar* group = bars->GetToolBar(1013);
  ASSERT_TRUE(group);
  group->GetControls()->Add(xtpControlButton, 500);
  f->SendMessage(WM_COMMAND, simf);
  EXPECT_EQ(f->GetTradePaneMgr()->GetActiveTradePane(), 6601);
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  ASSERT_TRUE(bars->GetToolBar(1013));
  CXTPControls* groups = bars->GetToolBar(1013)->GetControls();
  EXPECT_EQ(groups->FindControl(500), nullptr) << "the group bar was made again, from the futures service's layout";
  EXPECT_NE(groups->FindControl(501), nullptr) << "futures and options orders";
  f->SendMessage(WM_COMMAND, CTradePaneMgr::kMenuBase + 6703);
  EXPECT_EQ(f->GetTradePaneMgr()->GetActiveTradePane(), 6601) << "the report pane is no menu item";

  // An executed trade view control of the menu bar shows its tag's group and tab.
  CZephtView view;
  f->SetTradeView(&view);
  CXTPControl* c = menuBar->Add(xtpControlButton, 6705);
  c->SetTag(MAKELONG(509, 0));
  EXPECT_TRUE(f->RouteBarCommand(6705, CN_COMMAND, nullptr));
  EXPECT_EQ(f->GetTradeGroup(), 9);
  f->SetTradeView(nullptr);
}

TEST_F(TradeViewTest, RequestedOrdersAndActReportsReachTheTradeSideAndAreFreed) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  // 1036 request 8: the order is the trade side's, which frees it and shows it in a floating window.
  g_freed = 0;
  auto* order = new CountedOrder;
  order->m_strSymbolID = "2330.TW";
  EXPECT_EQ(f->SendMessage(WM_FRAMEMGR_REQUEST, 8, reinterpret_cast<LPARAM>(order)), 1);
  EXPECT_EQ(g_freed, 1);
  ASSERT_TRUE(m_mgr.GetFloatingWindow(1));
  EXPECT_TRUE(m_mgr.GetFloatingWindow(1)->IsWindowVisible());

  // The act report of an order (1483) goes to the first frame: the order's service and group.
  COrder report;
  report.m_strOrderID = "A0001";
  report.m_strTSID = "SIMF";
  report.m_nDealKind = 6;
  EXPECT_EQ(m_mgr.SendMessage(WM_USER + 459, 1, reinterpret_cast<LPARAM>(&report)), 1);
  EXPECT_TRUE(m_mgr.OpenInFirstFrame(&report)) << "the trade tab makes its trade view to show it";
  ASSERT_TRUE(f->GetTradeView() && f->GetTradeView()->GetSafeHwnd());
  EXPECT_EQ(f->GetTradeView()->GetTradeKind(), 9);
  CZephtView view;
  f->SetTradeView(&view);
  f->ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(m_mgr.OpenInFirstFrame(&report));
  EXPECT_FALSE(f->IsIconic());
  EXPECT_EQ(f->GetTradeGroup(), 9);
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  f->SetTradeView(nullptr);
}

// The order-report sound is the trade-login edition's: the same report
// with the user's sound on sounds only there.
TEST_F(TradeViewTest, OrderReportsSoundOnlyInTheTradeLoginEdition) {
  auto* headless = dynamic_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
  ASSERT_NE(headless, nullptr);
  CFrameMgr::PopupProfile profile = m_mgr.GetPopupProfile();
  profile.actReportSound = [] { return 1; };
  m_mgr.SetPopupProfile(profile);
  COrderReportReceiver* rx = m_mgr.GetOrderReportWnd();
  ASSERT_TRUE(rx);
  const size_t before = headless->Sounds().size();
  SetTradeLoginEdition(FALSE);
  EXPECT_TRUE(rx->NotifyReport(5, 0, "demo", "0012345", "07"));  // a kind taken, not read
  EXPECT_EQ(headless->Sounds().size(), before);
  SetTradeLoginEdition(TRUE);
  EXPECT_TRUE(rx->NotifyReport(5, 0, "demo", "0012345", "07"));
  SetTradeLoginEdition(FALSE);
  EXPECT_EQ(headless->Sounds().size(), before + 1);
}

TEST_F(TradeViewTest, AServiceStateMovesItsPaneAndTheTradeWindowsAndALogoutHidesTheCompactDialog) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 1);
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 2);
  CQuickTradeDlg3* shown = m_mgr.GetFloatingWindow(1);
  CQuickTradeDlg3* closed = m_mgr.GetFloatingWindow(2);
  closed->ShowWindow(SW_HIDE);

  auto on = ServiceState("SIMF", 1), off = ServiceState("SIMF", 0);
  f->OnTradeServiceState(on.data());
  EXPECT_EQ(panes->FindPaneByTSID("SIMF")->GetConnState(), 2);
  f->OnTradeServiceState(off.data());
  EXPECT_EQ(panes->FindPaneByTSID("SIMF")->GetConnState(), 0);
  EXPECT_FALSE(shown->IsWindowVisible());
  f->OnTradeServiceState(off.data());  // told twice, it still remembers what it hid
  f->OnTradeServiceState(on.data());
  EXPECT_TRUE(shown->IsWindowVisible()) << "what the state hid comes back";
  EXPECT_FALSE(closed->IsWindowVisible()) << "what the user closed stays closed";
  f->OnTradeServiceState(nullptr);

  // The logout of the data service (1134 kind 0 to the first frame) hides the compact trade dialog.
  COrder order;
  order.m_strSymbolID = "2330.TW";
  order.m_strTSID = "SIMS";
  ASSERT_TRUE(m_mgr.OpenMiniTradeWithOrder(&order, f));
  CMiniTradeDlg* dlg = m_mgr.GetMiniTradeDlg();
  ASSERT_TRUE(dlg && dlg->IsWindowVisible());
  f->SendMessage(WM_USER + 110, 2, 0);
  EXPECT_TRUE(dlg->IsWindowVisible()) << "a login leaves it";
  f->SendMessage(WM_USER + 110, 0, 0);
  EXPECT_FALSE(dlg->IsWindowVisible());
}

TEST_F(TradeViewTest, TheTradeTabShowsTheOrderBarOverTheViewsOfEachTradeKind) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  f->ShowWindow(SW_SHOW);
  f->SendMessage(WM_COMMAND, 6469);
  CZephtView* view = f->GetTradeView();
  ASSERT_TRUE(view && view->GetSafeHwnd()) << "the trade tab's document view is the container";
  EXPECT_EQ(f->GetCurrentView(), view);
  ASSERT_TRUE(view->GetTradeBar() && view->GetTradeBar()->GetSafeHwnd()) << "SIMS's layout has an order bar";
  EXPECT_EQ(view->GetTradeBar()->GetTSID(), CString("SIMS"));
  // The start-up kind's group: the layout's history views (8), which have no order bar.
  EXPECT_EQ(view->GetTradeKind(), 8) << "entering the trade mode opens the layout's first group";
  EXPECT_FALSE(view->GetTradeBar()->IsWindowVisible());
  // The layout's groups of the service: kind 0 is securities orders.
  f->SendMessage(WM_COMMAND, 500);
  EXPECT_EQ(view->GetTradeKind(), 0);
  EXPECT_EQ(f->GetTradeGroup(), 0);
  EXPECT_TRUE(view->GetTradeBar()->IsWindowVisible());
  EXPECT_EQ(view->GetTradeBar()->GetTrade(), TRADEBAR_STOCK);
  ASSERT_EQ(view->GetTabCount(), 6);
  EXPECT_EQ(view->GetTabCaption(1), CString("委託查詢"));
  EXPECT_EQ(view->GetTabCaption(3), CString("持股賣出"));
  EXPECT_EQ(view->GetTabCaption(4), CString("融(現)券回補"));
  EXPECT_EQ(view->GetTabCaption(5), CString("當日沖銷"));
  MSG m;
  while (::PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) ::DispatchMessage(&m);
  EXPECT_NE(f->BuildCaption().Find("證券下單"), -1) << "the title shows the active caption";
  f->SendMessage(WM_COMMAND, 508);
  EXPECT_FALSE(view->GetTradeBar()->IsWindowVisible()) << "kind 8 has no order bar";
  EXPECT_GT(view->GetTabCount(), 0);
  // A service without the trade kind: no group, no tabs.
  f->SendMessage(WM_COMMAND, 509);
  EXPECT_EQ(view->GetTabCount(), 0);
  f->SendMessage(WM_COMMAND, 500);
  EXPECT_EQ(view->GetTabCount(), 6);
}

// Both child frames fill the client, the page's behind the trade tab's: the one
// behind must not paint over the one in front (the tab was blank on screen).
TEST_F(TradeViewTest, TheTradeTabIsDrawnOverThePageFrameBehindIt) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  f->MoveWindow(0, 0, 1200, 800);
  f->ShowWindow(SW_SHOW);
  f->SendMessage(WM_COMMAND, 6469);
  CZephtView* view = f->GetTradeView();
  ASSERT_TRUE(view && view->GetSafeHwnd());
  CWnd* tabs = view->GetDlgItem(IDC_TRADEVIEW_TABS);
  ASSERT_TRUE(tabs);
  for (HWND h = ::GetWindow(view->GetParent()->m_hWnd, GW_HWNDFIRST); h; h = ::GetWindow(h, GW_HWNDNEXT))
    EXPECT_TRUE(::GetWindowLongA(h, GWL_STYLE) & WS_CLIPSIBLINGS) << "every child frame is clipped by the others";
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  const std::string png = m_dir.file("trade-tab.png");
  ASSERT_TRUE(zwin::WriteWindowPng(f->m_hWnd, png.c_str()));
  CRect frame, header;
  f->GetWindowRect(&frame);
  tabs->GetWindowRect(&header);
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  // Right of the tabs, on the header row: the tab control's own face.
  const int x = header.left - frame.left + header.Width() - 20, y = header.top - frame.top + 4;
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), CZephtButtonTheme::clrBack2);
  cairo_surface_destroy(s);
}

// ---- the order form of the trade pane, through the program's frame

namespace {
void LogInDemo(const char* service, HWND hManager) {
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject(service, &obj, nullptr));
  QUILLP_LOGIN_INFO li{};
  li.nLoginKind = 9;
  strncpy(li.loginId, "demo", sizeof li.loginId - 1);
  strncpy(li.password, zephtest::kDemoPassword, sizeof li.password - 1);
  CRequestTracker tracker;
  ASSERT_TRUE(tracker.Init(hManager, 1));
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_Login(obj, &rq, &li));
  memset(li.password, 0, sizeof li.password);
  int code = -1;
  ASSERT_EQ(rq->Call(0, 0, tracker.GetEvent()), 0);
  ASSERT_EQ(tracker.Wait(rq, 30, &code), 1);
  ITSResult* r = nullptr;
  ASSERT_EQ(rq->GetResult(&r), 1);
  EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
  r->Release();
  rq->Release();
  obj->Release();
  tracker.Fini();
}

CString ButtonText(CTradeOrderForm* form) {
  CString text;
  if (CWnd* send = form->GetDlgItem(CTradeOrderForm::IDC_SEND)) send->GetWindowText(text);
  return text;
}
}  // namespace

TEST_F(TradeViewTest, ThePaneFormLogsItsServiceInAndThenSendsItsOrderToTheBroker) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  UseFrameMgrWindows();
  auto quill = std::make_unique<CMgrQuill>();
  ASSERT_TRUE(quill->InitPos(static_cast<LPCSTR>("")));
  std::vector<int> logins;
  MgrQuillDialogs d = CMgrQuill::GetDialogs();
  d.tradeLogin = [&logins](CWnd*, int nIndex, ITSConfig*) -> INT_PTR {
    logins.push_back(nIndex);
    return IDCANCEL;
  };
  CMgrQuill::SetDialogs(d);
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(CTradePaneMgr::kFirstPane);
  ASSERT_TRUE(pane && pane->GetTradeBar());
  CTradeOrderForm* form = pane->GetTradeBar()->GetActiveOrderForm();
  ASSERT_TRUE(form);
  EXPECT_FALSE(f->GetTradePaneMgr()->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) << "shown until the user closes it";

  // Logged out, the button is the service's login (through the frame's
  // commands to the trade manager's login dialog), and sends nothing.
  EXPECT_EQ(ButtonText(form), CString("登入"));
  const size_t before = QuillSimBroker()->Orders("0012345").size();
  form->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeOrderForm::IDC_SEND, BN_CLICKED), 0);
  zephtest::PumpUntil([&] { return !logins.empty(); }, 5000);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0], quill->FindTradeService("SIMS"));
  EXPECT_EQ(QuillSimBroker()->Orders("0012345").size(), before);

  // Logged in, the form lists the accounts and its button sends: Enter's
  // order goes through the frame's trade action to one broker order.
  LogInDemo("SIMS", m_mgr.m_hWnd);
  quill->SetTradeConnState(quill->FindTradeService("SIMS"), 2, FALSE);
  auto on = ServiceState("SIMS", 1);
  f->OnTradeServiceState(on.data());
  EXPECT_EQ(ButtonText(form), CString("送出"));
  ASSERT_GT(form->GetAccountCount(), 0);
  ASSERT_TRUE(form->SetSymbol("2330.TW"));
  // 1 lot at the ask of the stepped market.
  const sim::Symbol* tsmc = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_TRUE(tsmc);
  const sim::Quote q = m_market->QuoteAt(tsmc->index, simtest::Tw(20260105, 100000));
  form->SetPrice(q.ask[0].price / std::pow(10.0, tsmc->decimals));
  form->SetVolume(1);
  {
    dlgtest::Driver confirm({[](HWND h) { dlgtest::Ok(h); }});
    form->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeOrderForm::IDC_SEND, BN_CLICKED), 0);
    EXPECT_TRUE(zephtest::PumpUntil([&] { return QuillSimBroker()->Orders("0012345").size() == before + 1; }, 10000));
    EXPECT_FALSE(confirm.TimedOut());
  }
  EXPECT_EQ(logins.size(), 1u) << "no login asked once the service is up";

  f->OnTradeServiceState(ServiceState("SIMS", 0).data());
  quill->TermPre();
  quill->TermPos();
  quill.reset();
  CMgrQuill::SetDialogs(MgrQuillDialogs());
  CMgrBase::SetWindowSource(MgrWindowSource());
  GetTradeSvcList()->RemoveAll();
}

// The compact trade dialog after a securities login: a tab per kind the
// accounts trade in the default order, the order's tab selected with its
// symbol, an order of a kind without a tab changing nothing, a tab click
// reporting to the dialog, and a send going through its frame to the broker.
TEST_F(TradeViewTest, TheCompactTradeDialogTabsTheLoggedInKindsAndSendsThroughItsFrame) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  UseFrameMgrWindows();
  auto quill = std::make_unique<CMgrQuill>();
  ASSERT_TRUE(quill->InitPos(static_cast<LPCSTR>("")));
  LogInDemo("SIMS", m_mgr.m_hWnd);
  CDealMgr::SetActServiceTSID("SIMS");
  quill->SetTradeConnState(quill->FindTradeService("SIMS"), 2, FALSE);
  f->OnTradeServiceState(ServiceState("SIMS", 1).data());

  COrder order;
  order.m_strSymbolID = "2330.TW";
  order.m_cBS = 'B';
  order.m_dPrice = 600;
  ASSERT_TRUE(m_mgr.OpenMiniTradeWithOrder(&order, f));
  CMiniTradeDlg* dlg = m_mgr.GetMiniTradeDlg();
  ASSERT_TRUE(dlg && dlg->IsWindowVisible());
  CMiniTradeMainTab& tab = dlg->GetTab();
  std::vector<CString> captions;
  for (int i = 0; i < tab.GetItemCount(); i++) captions.push_back(tab.GetItem(i)->GetCaption());
  const std::vector<CString> securities = {zephtest::LoadText(62640), zephtest::LoadText(62645), zephtest::LoadText(62648)};
  EXPECT_EQ(captions, securities) << "the securities kinds the forms serve, in the default order";
  CMiniTradeBase* stock = tab.GetMiniAt(tab.GetCurSel());
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->m_nTradeType, TRADE_TYPE_STOCK);
  EXPECT_EQ(stock->GetCurSymbol(0), "2330.TW");

  COrder futures;
  futures.m_strSymbolID = "TXFA7.TF";
  futures.m_nTradeType = 5;
  futures.m_nDealKind = 1;
  EXPECT_EQ(dlg->SendMessage(CMiniTradeDlg::kMsgOrder, static_cast<WPARAM>(-11), reinterpret_cast<LPARAM>(&futures)), 1);
  EXPECT_EQ(tab.GetCurSel(), 0) << "no futures tab: nothing changes";
  EXPECT_EQ(dlg->SendMessage(CMiniTradeDlg::kMsgOrder, static_cast<WPARAM>(-11), 0), 0) << "no order";

  // A click on the odd-lot tab selects it; the strip of tabs is the control's top.
  const CRect item = tab.GetItem(2)->GetRect();
  tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
  EXPECT_EQ(tab.GetCurSel(), 2);
  EXPECT_EQ(tab.GetMiniAt(2)->m_nTradeType, TRADE_TYPE_ODD_INTRADAY);
  tab.SetCurSel(0);

  // The stock tab's send: the frame's trade action takes it to the broker.
  CTradeOrderForm* form = stock->GetForm();
  ASSERT_TRUE(form && form->GetAccountCount() > 0);
  const sim::Symbol* tsmc = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_TRUE(tsmc);
  const sim::Quote q = m_market->QuoteAt(tsmc->index, simtest::Tw(20260105, 100000));
  form->SetPrice(q.ask[0].price / std::pow(10.0, tsmc->decimals));
  form->SetVolume(1);
  const size_t before = QuillSimBroker()->Orders("0012345").size();
  {
    dlgtest::Driver confirm({[](HWND h) { dlgtest::Ok(h); }});
    form->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeOrderForm::IDC_SEND, BN_CLICKED), 0);
    EXPECT_TRUE(zephtest::PumpUntil([&] { return QuillSimBroker()->Orders("0012345").size() == before + 1; }, 10000));
    EXPECT_FALSE(confirm.TimedOut());
  }

  // The caption's pin tells what a click on it does, and follows the pin's state.
  const auto pinTip = [dlg] {
    CRect window, pin = dlg->GetPinRect();
    dlg->GetWindowRect(&window);
    CPoint at = pin.CenterPoint() + window.TopLeft();
    dlg->ScreenToClient(&at);
    return dlg->GetPinTip().GetRectToolText(dlg, at);
  };
  const int wasTopMost = dlg->m_bTopMost;
  dlg->SetTopMost(FALSE);
  EXPECT_EQ(pinTip(), zephtest::LoadText(CMiniTradeDlg::kIdsPin));
  dlg->ToggleTopMost();
  EXPECT_EQ(pinTip(), zephtest::LoadText(CMiniTradeDlg::kIdsPinned));
  EXPECT_EQ(dlg->GetPinTip().GetRectToolCount(), 1);
  dlg->SetTopMost(wasTopMost);

  // A logout keeps the tabs; the forms hear it.
  f->OnTradeServiceState(ServiceState("SIMS", 0).data());
  quill->TermPre();
  quill->TermPos();
  quill.reset();
  CMgrBase::SetWindowSource(MgrWindowSource());
  GetTradeSvcList()->RemoveAll();
}

// A compact quote table's double click orders only with the quotes up, on a
// tradable cell of a symbol whose market and type the active service trades:
// the order carries the trading id, the cell's side and the trading unit.
TEST_F(TradeViewTest, ACompactQuoteCellOrdersOnlyWhatTheActiveServiceTrades) {
  ASSERT_TRUE(OpenFrame());
  CDealMgr::SetActServiceTSID("SIMS");
  const struct {
    const char* symbol;
    int field;
    BOOL quotesUp, made;
    char side;
    int vol;
  } cases[] = {
      {"2330.TW", 30, TRUE, TRUE, 'S', 1000},  {"2330.TW", 17, TRUE, TRUE, 'B', 1000},
      {"2330.TW", 227, TRUE, TRUE, 'S', 1},    {"2330.TW", 52, TRUE, FALSE, 0, 0},
      {"2330.TW", 30, FALSE, FALSE, 0, 0},     {"TXF202601.TF", 30, TRUE, FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CStockKey> key{StockMgr()->GetNewStockKey(c.symbol)};
    ASSERT_TRUE(key) << c.symbol;
    SetServiceManagers(&m_login, c.quotesUp ? &m_quotes : nullptr);
    COrder order;
    EXPECT_EQ(CZeelTickQuoteWnd::PrepareOrder(key.get(), c.field, &order), c.made) << c.symbol << " " << c.field;
    if (!c.made) continue;
    EXPECT_EQ(order.m_strSymbolID, "2330") << "its trading id";
    EXPECT_EQ(order.m_cBS, c.side) << c.field;
    EXPECT_EQ(order.m_nVol, c.vol) << c.field;
  }
  SetServiceManagers(&m_login, &m_quotes);
  CDealMgr::SetActServiceTSID("");
  std::unique_ptr<CStockKey> key{StockMgr()->GetNewStockKey("2330.TW")};
  COrder none;
  EXPECT_FALSE(CZeelTickQuoteWnd::PrepareOrder(key.get(), 30, &none)) << "no active service";
}

namespace {
// The quick report pane as the compact report dialog sees it: what it is told.
class ReportParent : public CWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> heard;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m >= WM_USER) heard.push_back({m, w});
    return m >= WM_USER ? 1 : CWnd::WindowProc(m, w, l);
  }
  int Count(UINT m, WPARAM w) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), std::pair<UINT, WPARAM>{m, w}));
  }
};
}  // namespace

// The report variant after a securities login: tabs of the supported kinds
// only, its first kind from its mode, the pane's symbol opening the stock tab
// (and the pane told the kind), symbols without a deal kind or market
// refused, requests before the pane names a window dropped, and F5 reaching
// the pane as its reload.
TEST_F(TradeViewTest, TheCompactReportDialogFollowsThePanesSymbolAndTellsItsKind) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  LogInDemo("SIMS", m_mgr.m_hWnd);
  CDealMgr::SetActServiceTSID("SIMS");
  DealMgr()->UpdateAccount("SIMS", 0);
  ReportParent pane, target;
  ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 600, 200, NULL, NULL));
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  CMiniTradeDlgReport report;
  report.SetMode(TRADE_TYPE_ODD_INTRADAY);
  ASSERT_TRUE(report.CreateView(&pane, 1));
  CMiniTradeMainTab& tab = report.GetTab();
  ASSERT_EQ(tab.GetItemCount(), 3) << "stock, emerging, odd lots in the session";
  EXPECT_EQ(tab.GetMiniAt(tab.GetCurSel())->m_nTradeType, TRADE_TYPE_ODD_INTRADAY) << "its mode's kind first";
  ASSERT_TRUE(report.GetQuoteWnd());
  EXPECT_FALSE(report.GetQuoteWnd()->IsWindowVisible()) << "the strip is never seen";

  EXPECT_EQ(report.SendMessage(CMiniTradeDlgReport::kMsgSymbol, reinterpret_cast<WPARAM>("2330"), 0), 1);
  CMiniTradeBase* stock = tab.GetMiniAt(tab.GetCurSel());
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->m_nTradeType, TRADE_TYPE_STOCK);
  EXPECT_EQ(stock->GetCurSymbol(0), "2330.TW");
  EXPECT_EQ(pane.Count(CMiniTradeDlgReport::kMsgKind, TRADE_TYPE_STOCK), 1);
  for (const char* refused : {"", "NOSUCH"})
    EXPECT_EQ(report.SendMessage(CMiniTradeDlgReport::kMsgSymbol, reinterpret_cast<WPARAM>(refused), 0), 0) << refused;
  COrder futures;
  futures.m_strSymbolID = "TXFA7.TF";
  futures.m_nTradeType = 5;
  EXPECT_FALSE(report.SetSupportedOrder(&futures, 0)) << "no account trades futures";

  // Before the pane names a window, sends and -15 go nowhere (the heap order freed).
  EXPECT_EQ(report.SendMessage(CMiniTradeDlgReport::kMsgOrder, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(new COrder)), 0);
  report.SendMessage(CMiniTradeDlgReport::kMsgOrder, static_cast<WPARAM>(-15), 0);
  report.SendMessage(CMiniTradeDlgReport::kMsgTarget, reinterpret_cast<WPARAM>(&target), 0);
  report.SendMessage(CMiniTradeDlgReport::kMsgOrder, static_cast<WPARAM>(-15), 0);
  zephtest::PumpMessages();
  EXPECT_EQ(target.Count(CMiniTradeDlgReport::kMsgOrder, static_cast<WPARAM>(-15)), 1);

  MSG f5{report.m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  report.PreTranslateMessage(&f5);
  EXPECT_EQ(pane.Count(WM_USER + 517, VK_F5), 1) << "the pane reloads";
  report.DestroyWindow();
  pane.DestroyWindow();
  target.DestroyWindow();
}

// The trade tab's bar is made with the tab, before its service's login: the
// login's accounts reach its form (the futures tab kept 登入 after it).
TEST_F(TradeViewTest, TheTradeTabsBarTakesTheLoginOfItsServiceMadeAfterIt) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  // The futures service's pane is the current one: the tab's bar is of its service.
  ASSERT_TRUE(f->GetTradePaneMgr()->ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  f->ShowWindow(SW_SHOW);
  f->SendMessage(WM_COMMAND, 6469);
  CZephtView* view = f->GetTradeView();
  ASSERT_TRUE(view && view->GetTradeBar() && view->GetTradeBar()->GetSafeHwnd());
  ASSERT_EQ(view->GetTradeBar()->GetTSID(), CString("SIMF"));
  f->SendMessage(WM_COMMAND, 501);
  CTradeOrderForm* form = view->GetTradeBar()->GetActiveOrderForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(ButtonText(form), CString("登入"));
  EXPECT_EQ(form->GetAccountCount(), 0);

  LogInDemo("SIMF", m_mgr.m_hWnd);
  DealMgr()->UpdateAccount("SIMF", 0);  // as the trade manager's login does
  f->OnTradeServiceState(ServiceState("SIMF", 1).data());
  EXPECT_EQ(ButtonText(form), CString("送出"));
  EXPECT_GT(form->GetAccountCount(), 0);
  // Another service's login leaves it alone.
  f->OnTradeServiceState(ServiceState("SIMS", 1).data());
  EXPECT_EQ(ButtonText(form), CString("送出"));
  f->OnTradeServiceState(ServiceState("SIMS", 0).data());
  f->OnTradeServiceState(ServiceState("SIMF", 0).data());
  GetTradeSvcList()->RemoveAll();
}

TEST_F(TradeViewTest, TheOrderPaneDrawsItsBarsCaptionAcrossThePane) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  f->MoveWindow(0, 0, 1200, 800);
  f->ShowWindow(SW_SHOW);
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(CTradePaneMgr::kFirstPane);
  ASSERT_TRUE(pane && pane->GetTradeBar() && pane->GetTradeBar()->GetSafeHwnd());
  CTradeBar* bar = pane->GetTradeBar();
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  const std::string png = m_dir.file("order-pane.png");
  ASSERT_TRUE(zwin::WriteWindowPng(f->m_hWnd, png.c_str()));
  // The caption toolbar (the trade type's name) spans the bar, painted in the toolbar's face.
  CRect frame, rcBar, rcTop;
  f->GetWindowRect(&frame);
  bar->GetWindowRect(&rcBar);
  CXTPDockBar* top = bar->GetCommandBars()->GetDockBar(xtpBarTop);
  ASSERT_TRUE(top && top->GetSafeHwnd());
  top->GetWindowRect(&rcTop);
  EXPECT_EQ(rcTop.Width(), rcBar.Width());
  EXPECT_GT(rcTop.Height(), 0);
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const int x = rcTop.right - frame.left - 40, y = rcTop.top - frame.top + rcTop.Height() / 2;
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
  cairo_surface_destroy(s);
}

TEST_F(TradeViewTest, TheStatusBarsSwitchActivatesTheChosenServicesPane) {
  CMainFrame* f = OpenFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  CTradePaneSite site(panes);
  site.SetActiveTradePane(CTradePaneMgr::kFirstPane + 1);
  EXPECT_EQ(panes->GetActiveTSID(), CString("SIMF"));
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMF"));
  CTradeBar* futures = panes->FindTradePane(CTradePaneMgr::kFirstPane + 1)->GetTradeBar();
  ASSERT_TRUE(futures && futures->GetSafeHwnd());
  EXPECT_EQ(panes->GetActiveDockingPane()->GetChild(), futures) << "the pane shows the futures service's bar";
  EXPECT_EQ(futures->GetTrade(), TRADEBAR_FUTURES);
  CTradeButtonsPane* buttons = f->GetStatusBar().GetTradeButtonsPane();
  ASSERT_TRUE(buttons);
  CString caption;
  if (CButton* b = buttons->GetButton(ID_TRADE_SWITCH)) b->GetWindowText(caption);
  EXPECT_GE(caption.Find(panes->GetActiveTradePaneObj()->GetName()), 0) << "the switch names the pane";

  // A docking pane per service, 6600 + its index: the current one open, the other closed.
  CXTPDockingPane* stocks = panes->FindPane(CTradePaneMgr::kFirstPane);
  CXTPDockingPane* futPane = panes->FindPane(CTradePaneMgr::kFirstPane + 1);
  ASSERT_TRUE(stocks && futPane);
  EXPECT_EQ(panes->GetActiveDockingPane(), futPane);
  EXPECT_TRUE(futPane->IsShown());
  EXPECT_TRUE(stocks->IsClosed());
  EXPECT_EQ(futPane->GetChild(), futures);
  EXPECT_FALSE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE)) << "the manager's own switch is not the user's close";
  // The next pane takes the place of a floating one.
  ASSERT_TRUE(panes->FloatPane(futPane, CRect(100, 100, 700, 300)));
  site.SetActiveTradePane(CTradePaneMgr::kFirstPane);
  EXPECT_TRUE(stocks->IsShown());
  EXPECT_TRUE(stocks->IsFloating());
  EXPECT_TRUE(futPane->IsClosed());
  // With the order bar closed by the user a switch opens nothing, and the flag stays.
  panes->ClosePane(stocks);
  EXPECT_TRUE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  site.SetActiveTradePane(CTradePaneMgr::kFirstPane + 1);
  EXPECT_TRUE(futPane->IsClosed());
  EXPECT_TRUE(stocks->IsClosed());
  EXPECT_TRUE(panes->IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  // The toggle opens the current service's pane; -8 of the other service's pane changes nothing.
  f->GetStatusBar().OnTradeCommand(ID_TRADE_TOGGLE);
  EXPECT_TRUE(futPane->IsShown());
  EXPECT_TRUE(stocks->IsClosed());
  EXPECT_EQ(Action(f, -8, reinterpret_cast<const void*>(static_cast<INT_PTR>(CTradePaneMgr::kFirstPane))), TRUE);
  EXPECT_TRUE(futPane->IsShown());
  EXPECT_EQ(Action(f, -8, nullptr), TRUE);
  EXPECT_TRUE(futPane->IsClosed());
}
