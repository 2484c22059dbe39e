// A price double-clicked in a quote window reaches the active trade pane as
// an order (SendOrderToTradePane): the order entry the user sees takes its
// symbol, side, lot kind and price. The orders of symbol commands, where the
// trade setting routes them, and the panes shown and docked to take them.
#include <gtest/gtest.h>

#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>

#include <memory>
#include <string>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "TradePaneFixture.h"
#include "OrderUtil.h"
#include "RegionLibrary.h"
#include "StockMgr2.h"
#include "TradeMenus.h"
#include "TradePaneFrames.h"
#include "TradeSetting.h"
#include "TradeUtil.h"
#include "TradeOrderForm.h"
#include "TradePaneMgr.h"
#include "TradePane.h"

// Menu handlers the tests name: one of the handler base, one of another.
class CFillTestHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CFillTestHandler)

 public:
  BOOL Action(LPCSTR lpszText, LPCSTR lpszTSID, const CTradeMenuHandlerRec* pRec) override {
    s_calls.push_back(CString(lpszText) + "|" + lpszTSID + "|" + CString(std::to_string(pRec ? pRec->nCode : 0).c_str()));
    return TRUE;
  }
  static std::vector<CString> s_calls;
};
IMPLEMENT_DYNCREATE(CFillTestHandler, CMenuCustomHandler)
std::vector<CString> CFillTestHandler::s_calls;

class CFillTestOther : public CObject {
  DECLARE_DYNCREATE(CFillTestOther)

 public:
  CFillTestOther() { s_made++; }
  static int s_made;
};
IMPLEMENT_DYNCREATE(CFillTestOther, CObject)
int CFillTestOther::s_made = 0;

namespace {

class TradePaneFillTest : public tradetest::TradePaneFixture {
 protected:
  CTradeOrderForm* Form() {
    CTradeBar* bar = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
    return bar ? bar->GetActiveOrderForm() : nullptr;
  }

};

TEST_F(TradePaneFillTest, TheOrderEntryTakesTheDoubleClickedPriceWithoutATradeLogin) {
  ASSERT_NE(Form(), nullptr);
  struct Case {
    UINT command;
    char side;
    int tradeType;
    double price;
  } cases[] = {{6730, 'S', 0, 1020.0}, {6729, 'B', 0, 1030.0}, {6728, 'S', 11, 1015.0}, {6727, 'B', 11, 1025.0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(m_panes.SetOrderSymbol(1, 0, "2330.TW", c.price));
    ASSERT_TRUE(m_panes.SendOrderToTradePane(c.command, nullptr, -1));
    COrder shown;
    Form()->BuildOrder(shown);
    EXPECT_EQ(shown.m_strSymbolID, CString("2330.TW")) << c.command;
    EXPECT_EQ(shown.m_cBS, c.side) << c.command;
    EXPECT_EQ(shown.m_nTradeType, c.tradeType) << c.command;
    EXPECT_DOUBLE_EQ(shown.m_dPrice, c.price) << c.command;
  }
}

// The pane's symbol link follows a picked price with the symbol alone
// (7126, as the frame's PutSymbolToTradePane builds it): the form showing
// that symbol keeps the picked price and side; another symbol takes the
// market's price for the form's side.
TEST_F(TradePaneFillTest, TheSymbolLinkAfterAPickKeepsThePickedPriceOfItsOwnSymbol) {
  ASSERT_NE(Form(), nullptr);
  auto handOff = [&](const char* symbol) {
    COrder order;
    order.m_strSymbolID = symbol;
    order.m_nFlag = 1;
    return m_panes.SendOrderToTradePane(7126, &order, 0);
  };
  const struct {
    UINT command;
    double price;
    char side;
    int priceType;
  } picks[] = {{6729, 1020.0, 'B', 0}, {6730, 1030.0, 'S', 0}, {6729, ORDER_MARKET_PRICE, 'B', 4}};
  for (const auto& c : picks) {
    ASSERT_TRUE(m_panes.SetOrderSymbol(1, 0, "2330.TW", c.price));
    ASSERT_TRUE(m_panes.SendOrderToTradePane(c.command, nullptr, -1));
    ASSERT_TRUE(handOff("2330.TW")) << c.command;
    COrder shown;
    Form()->BuildOrder(shown);
    EXPECT_EQ(shown.m_strSymbolID, CString("2330.TW")) << c.command;
    EXPECT_EQ(shown.m_cBS, c.side) << c.command;
    EXPECT_EQ(shown.m_nPriceType, c.priceType) << c.command;
    if (c.priceType == 0) {
      EXPECT_DOUBLE_EQ(shown.m_dPrice, c.price) << c.command;
    }
  }
  ASSERT_TRUE(m_panes.SetOrderSymbol(1, 0, "2330.TW", 1030.0));
  ASSERT_TRUE(m_panes.SendOrderToTradePane(6730, nullptr, -1));
  ASSERT_TRUE(handOff("2317.TW"));
  std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey("2317.TW"));
  ASSERT_NE(key, nullptr);
  const double fit = COrderUtil::GetFitPrice(key.get(), 'B');
  ASSERT_GT(fit, 0) << "the market quotes it";
  COrder shown;
  Form()->BuildOrder(shown);
  EXPECT_EQ(shown.m_strSymbolID, CString("2317.TW"));
  EXPECT_EQ(shown.m_cBS, 'B') << "the hand-off names the buy side";
  EXPECT_DOUBLE_EQ(shown.m_dPrice, fit);
}

TEST_F(TradePaneFillTest, ASymbolCommandBuildsItsOrderFromThePreparedSymbol) {
  ASSERT_NE(Form(), nullptr);
  COrder order;
  EXPECT_FALSE(m_panes.BuildSymbolOrder(6729, &order, -1)) << "nothing prepared";
  // Refused, nothing prepared: another market, a symbol type the service lacks, no trading code.
  EXPECT_FALSE(m_panes.SetOrderSymbol(6, 0, "TXF202601.TF", 20000));
  EXPECT_FALSE(m_panes.SetOrderSymbol(6, 0, "2330.TW", 1000));
  EXPECT_FALSE(m_panes.SetOrderSymbol(1, 0, "2330", 1000));
  EXPECT_FALSE(m_panes.BuildSymbolOrder(6729, &order, -1));
  struct Case {
    UINT command;
    int hint;
    double price;
    char side;
    int tradeType, priceType;
    double orderPrice;
  } cases[] = {
      {6725, -1, 1000, 'B', 0, 0, 1000},  {6726, -1, 1000, 'S', 0, 0, 1000},  {6727, -1, 1000, 'B', 11, 0, 1000},
      {6728, -1, 1000, 'S', 11, 0, 1000}, {6729, -1, 1000, 'B', 0, 0, 1000},  {6730, -1, 1000, 'S', 0, 0, 1000},
      {6729, 1, 1000, 'B', 11, 0, 1000},  {6727, 0, 1000, 'B', 0, 0, 1000},   {5000, -1, 1000, 'N', 0, 0, 1000},
      {6729, -1, ORDER_MARKET_PRICE, 'B', 0, 4, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_panes.SetOrderSymbol(1, 0, "2330.TW", c.price));
    ASSERT_TRUE(m_panes.BuildSymbolOrder(c.command, &order, c.hint)) << c.command;
    EXPECT_EQ(order.m_strSymbolID, CString("2330.TW")) << c.command;
    EXPECT_EQ(order.m_nDealKind, 0) << c.command;
    EXPECT_EQ(order.m_cBS, c.side) << c.command;
    EXPECT_EQ(order.m_nTradeType, c.tradeType) << c.command << " hint " << c.hint;
    EXPECT_EQ(order.m_nPriceType, c.priceType) << c.command;
    EXPECT_DOUBLE_EQ(order.m_dPrice, c.orderPrice) << c.command;
    EXPECT_EQ(order.m_nOrderType, -1);
    EXPECT_EQ(order.m_nOffset, 2);
    EXPECT_EQ(order.m_cTIF, 'R');
  }
  // Command 0 keeps the form's side; the form's volume comes along for its own symbol.
  ASSERT_TRUE(m_panes.SetOrderSymbol(1, 0, "2330.TW", 1000));
  ASSERT_TRUE(m_panes.SendOrderToTradePane(6730, nullptr, -1));
  Form()->SetVolume(3);
  ASSERT_TRUE(m_panes.BuildSymbolOrder(0, &order, -1));
  EXPECT_EQ(order.m_cBS, 'S');
  EXPECT_EQ(order.m_nVol, Form()->GetCurrentOrder().m_nVol);
  EXPECT_GT(order.m_nVol, 0);
  EXPECT_GE(order.m_nMarket, 0) << "the service names the order's market";

  // The futures service: its kind, trade type 5 and a futures symbol.
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  EXPECT_FALSE(m_panes.SetOrderSymbol(1, 0, "2330.TW", 1000));
  ASSERT_TRUE(m_panes.SetOrderSymbol(6, 0, "TXF202601.TF", 20000));
  ASSERT_TRUE(m_panes.BuildSymbolOrder(6729, &order, 1));
  EXPECT_EQ(order.m_nDealKind, 1);
  EXPECT_EQ(order.m_nTradeType, 5) << "the hint concerns stock trade types only";
  EXPECT_EQ(order.m_nOffset, 2);
}

// The quote fields a price orders from and their commands; what may drop
// there: a symbol with a trading code of a type the current service trades.
TEST_F(TradePaneFillTest, QuickOrderFieldsTheirCommandsAndTheSymbolsThatMayDropThere) {
  const struct {
    int field;
    bool order;
    UINT command;
  } fields[] = {{5, false, 0},     {6, true, 6729},   {9, true, 6729},   {10, true, 0},     {11, true, 0},
                {12, false, 0},    {17, true, 6729},  {21, true, 6729},  {22, false, 0},    {27, true, 6730},
                {31, true, 6730},  {44, true, 0},     {48, true, 6729},  {49, true, 6729},  {50, true, 6730},
                {82, true, 0},     {85, true, 0},     {86, false, 0},    {143, true, 0},    {170, true, 0},
                {171, true, 0},    {226, true, 6727}, {227, true, 6728}, {228, true, 6727}, {229, false, 0},
                {827, true, 6727}, {831, true, 6727}, {837, true, 6728}, {841, true, 6728}, {848, true, 6727},
                {849, false, 0},   {850, true, 6727}, {854, true, 6727}, {866, true, 6727}, {1001, true, 0},
                {1002, false, 0},  {1003, true, 0}};
  for (const auto& f : fields) {
    EXPECT_EQ(CTradePaneMgr::IsQuickOrderField(f.field) != FALSE, f.order) << f.field;
    EXPECT_EQ(CTradePaneMgr::GetQuickOrderCommand(f.field), f.command) << f.field;
  }
  ASSERT_NE(Form(), nullptr);
  EXPECT_TRUE(m_panes.CanDropSymbol(1, "2330.TW", 6));
  EXPECT_TRUE(m_panes.CanDropSymbol(1, "2330.TW", 44)) << "an order field without a command";
  EXPECT_FALSE(m_panes.CanDropSymbol(1, "2330.TW", 12)) << "not an order field";
  EXPECT_FALSE(m_panes.CanDropSymbol(1, "2330", 6)) << "no trading code";
  EXPECT_FALSE(m_panes.CanDropSymbol(6, "2330.TW", 6)) << "a type the securities service lacks";
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  EXPECT_TRUE(m_panes.CanDropSymbol(6, "TXF202601.TF", 27));
  EXPECT_FALSE(m_panes.CanDropSymbol(1, "2330.TW", 6)) << "the futures service";
}

TEST_F(TradePaneFillTest, TheTradeSettingRoutesOrdersToTheCompactWindowExceptAPickedSymbol) {
  ASSERT_NE(Form(), nullptr);
  std::vector<CString> compact;
  m_panes.onCompactOrder = [&](const COrder& o) { compact.push_back(o.m_strSymbolID); };
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  const int before = setting->m_nToBarMode;
  COrder order;
  order.m_strSymbolID = "2317.TW";
  CTradePane* pane = m_panes.FindTradePane(-1);

  setting->m_nToBarMode = 1;
  EXPECT_TRUE(m_panes.SendOrderToTradePane(7125, &order, 0));
  EXPECT_EQ(compact, std::vector<CString>{"2317.TW"});
  EXPECT_EQ(pane->GetLastCommand(), 0u) << "the pane took nothing";
  EXPECT_TRUE(m_panes.SendOrderToTradePane(7126, &order, 0));
  EXPECT_EQ(pane->GetLastCommand(), 7126u);
  EXPECT_EQ(compact.size(), 1u);

  setting->m_nToBarMode = 2;
  order.m_strSymbolID = "1101.TW";
  EXPECT_TRUE(m_panes.SendOrderToTradePane(7125, &order, 0));
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, m_frame.GetSafeHwnd(), WM_USER + 311, WM_USER + 311, PM_REMOVE));
  EXPECT_EQ(static_cast<int>(msg.wParam), -22);
  std::unique_ptr<COrder> posted(reinterpret_cast<COrder*>(msg.lParam));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->m_strSymbolID, CString("1101.TW"));
  EXPECT_EQ(compact.size(), 1u);
  setting->m_nToBarMode = before;
}

TEST_F(TradePaneFillTest, AHiddenClosedOrFloatingPaneIsShownAgainToTakeTheOrder) {
  ASSERT_NE(Form(), nullptr);
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_NE(dock, nullptr);
  COrder order;
  order.m_strSymbolID = "2330.TW";
  auto take = [&](const char* symbol) {
    order.m_strSymbolID = symbol;
    return m_panes.SendOrderToTradePane(7125, &order, 0) && m_panes.FindTradePane(-1)->GetLastOrder().m_strSymbolID == symbol;
  };
  m_panes.ShowTradePane(IDP_TRADE_PANE_ACTIVE, FALSE);
  ASSERT_TRUE(dock->IsClosed());
  EXPECT_TRUE(take("2317.TW"));
  EXPECT_TRUE(dock->IsShown());
  EXPECT_FALSE(m_panes.IsTradePaneHidden(IDP_TRADE_PANE_ACTIVE));
  EXPECT_EQ(dock->GetDirection(), xtpPaneDockBottom) << "docked again where it was";
  // Hidden to its side, not slid out: docked again.
  m_panes.HidePane(dock);
  ASSERT_FALSE(m_panes.IsPaneVisible(dock));
  EXPECT_TRUE(take("1101.TW"));
  EXPECT_TRUE(dock->IsShown());
  // Floating, its window hidden: shown, lifted into the work area.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_frame.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
  const CRect work(mi.rcWork);
  ASSERT_TRUE(m_panes.FloatPane(dock, CRect(100, work.bottom - 1, 500, work.bottom + 199)));
  CXTPDockingPaneMiniWnd* mini = dock->GetContainer()->GetMiniWnd();
  ASSERT_NE(mini, nullptr);
  mini->ShowWindow(SW_HIDE);
  EXPECT_FALSE(m_panes.IsPaneVisible(dock));
  EXPECT_TRUE(take("2330.TW"));
  EXPECT_TRUE(mini->IsWindowVisible());
  CRect rc;
  mini->GetWindowRect(&rc);
  EXPECT_EQ(rc.bottom, work.bottom);
  EXPECT_EQ(rc.Height(), 200);
  // Hide and toggle; a docked pane has no floating frame.
  EXPECT_TRUE(m_panes.ShowFloatingFrame(dock, TRUE, FALSE));
  EXPECT_FALSE(mini->IsWindowVisible());
  EXPECT_TRUE(m_panes.ShowFloatingFrame(dock, FALSE, FALSE));
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_TRUE(m_panes.ShowFloatingFrame(dock, FALSE, FALSE));
  EXPECT_FALSE(mini->IsWindowVisible());
  m_panes.DockTradePane(dock, 3);
  EXPECT_FALSE(m_panes.ShowFloatingFrame(dock, FALSE, TRUE));
}

// A floating frame shown again keeps its place while its top lies more than
// 2 pixels above the work area's bottom; otherwise it comes up to it.
TEST_F(TradePaneFillTest, AFloatingFrameWithinTwoPixelsOfTheWorkAreasBottomIsLifted) {
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_NE(dock, nullptr);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_frame.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
  const CRect work(mi.rcWork);
  const struct {
    int above;  // the top's distance above the work area's bottom
    bool lifted;
  } cases[] = {{3, false}, {2, true}, {0, true}, {-50, true}};
  for (const auto& k : cases) {
    const CRect at(100, work.bottom - k.above, 500, work.bottom - k.above + 200);
    ASSERT_TRUE(m_panes.FloatPane(dock, at));
    CXTPDockingPaneMiniWnd* mini = dock->GetContainer()->GetMiniWnd();
    EXPECT_TRUE(m_panes.ShowFloatingFrame(dock, FALSE, TRUE));
    CRect rc;
    mini->GetWindowRect(&rc);
    EXPECT_EQ(rc.top, k.lifted ? work.bottom - 200 : at.top) << k.above;
    EXPECT_EQ(rc.Height(), 200);
    m_panes.DockTradePane(dock, 3);
  }
}

// The trade panes' docking context: the stickers' hits as sides, only the
// top and bottom offered and drawn, Ctrl holding back the target, and no move that
// would take the frame off the work area; a drop on the bottom sticker docks it there.
TEST_F(TradePaneFillTest, ADraggedFrameDocksOnlyAtTheTopOrBottomAndStaysOnTheWorkArea) {
  const struct {
    XTPDockingContextStickerType hit;
    int side;
  } hits[] = {{xtpPaneStickerNone, -1},  {xtpPaneStickerLeft, 0},   {xtpPaneStickerRight, 1},
              {xtpPaneStickerTop, 2},    {xtpPaneStickerBottom, 3}, {xtpPaneStickerCenter, -1}};
  for (const auto& h : hits) EXPECT_EQ(CTradePaneDockingContext::DirectionOfSticker(h.hit), h.side) << h.hit;

  auto* ctx = dynamic_cast<CTradePaneDockingContext*>(m_panes.GetDockingContext());
  ASSERT_NE(ctx, nullptr) << "the manager drags with the trade panes' context";
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_NE(dock, nullptr);
  ASSERT_TRUE(m_panes.FloatPane(dock, CRect(100, 100, 500, 300)));
  CXTPDockingPaneTabbedContainer* c = dock->GetContainer();
  ASSERT_TRUE(c && c->IsFloating());
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
  ASSERT_TRUE(ctx->IsDragging());
  auto moveTo = [&](CPoint screen) {
    CPoint pt = screen;
    c->ScreenToClient(&pt);
    c->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  };
  auto on = [&](XTPDockingContextStickerType s) { return ctx->GetStickerRect(s).CenterPoint(); };

  const struct {
    XTPDockingContextStickerType sticker;
    bool target;
    XTPDockingPaneDirection side;
  } stickers[] = {{xtpPaneStickerLeft, false, xtpPaneDockLeft},
                  {xtpPaneStickerRight, false, xtpPaneDockLeft},
                  {xtpPaneStickerCenter, false, xtpPaneDockLeft},
                  {xtpPaneStickerTop, true, xtpPaneDockTop},
                  {xtpPaneStickerBottom, true, xtpPaneDockBottom}};
  for (const auto& k : stickers) {
    EXPECT_EQ(ctx->GetStickerWnd(k.sticker) != nullptr, k.target) << k.sticker << ": drawn only where it docks";
    moveTo(on(k.sticker));
    XTPDockingPaneDirection d = xtpPaneDockLeft;
    EXPECT_EQ(ctx->GetTarget(&d) != FALSE, k.target) << k.sticker;
    if (k.target) {
      EXPECT_EQ(d, k.side) << k.sticker;
    }
  }

  // Ctrl held: the bottom sticker gives no target, until it is let go.
  BYTE keys[256];
  ASSERT_TRUE(::GetKeyboardState(keys));
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  moveTo(on(xtpPaneStickerBottom));
  EXPECT_FALSE(ctx->GetTarget(nullptr));
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  moveTo(on(xtpPaneStickerBottom));
  EXPECT_TRUE(ctx->GetTarget(nullptr));

  // A move that would take the frame wholly off its monitor's work area is not taken.
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_frame.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi));
  const CRect was = ctx->GetDragRect();
  moveTo(CPoint(mi.rcWork.right + 2000, mi.rcWork.bottom + 2000));
  EXPECT_EQ(ctx->GetDragRect(), was);
  CRect rc;
  c->GetMiniWnd()->GetWindowRect(&rc);
  EXPECT_EQ(rc, was);
  EXPECT_TRUE(ctx->GetTarget(nullptr)) << "the target found before stays";

  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
  EXPECT_FALSE(ctx->IsDragging());
  EXPECT_FALSE(dock->IsFloating());
  EXPECT_EQ(dock->GetDirection(), xtpPaneDockBottom);
}

TEST_F(TradePaneFillTest, PanesDockBesideTheViewOrAtTheFramesEdge) {
  CXTPDockingPane* order = m_panes.GetActiveDockingPane();
  CXTPDockingPane* report = m_panes.GetTradeReportPane();
  ASSERT_TRUE(order && report);
  auto top = [](CXTPDockingPane* p) {
    CRect rc;
    p->GetContainer()->GetWindowRect(&rc);
    return rc.top;
  };
  // The report pane at the bottom: the order pane lies inside it, beside the view.
  ASSERT_TRUE(m_panes.DockReportPane(3, TRUE));
  ASSERT_TRUE(m_panes.DockTradePane(order, -1));
  EXPECT_LT(top(order), top(report));
  // The report pane docked again at the bottom goes to the frame's edge.
  ASSERT_TRUE(m_panes.DockReportPane(3, TRUE));
  EXPECT_LT(top(order), top(report));
  // The order bar at the top: the report pane at the bottom lies beside the view either way.
  m_panes.SetBarDirection(2, FALSE);
  EXPECT_EQ(order->GetDirection(), xtpPaneDockTop);
  m_panes.SetBarDirection(3, TRUE);
  EXPECT_EQ(report->GetDirection(), xtpPaneDockBottom);
  // Back at the bottom with the report pane closed, the order pane goes to the frame's edge;
  // the report pane, then at the left, lies beside the view.
  m_panes.ShowTradePane(IDP_TRADE_PANE_REPORT, FALSE);
  m_panes.SetBarDirection(3, FALSE);
  m_panes.SetBarDirection(0, TRUE);
  EXPECT_EQ(report->GetDirection(), xtpPaneDockLeft);
  CRect o, r;
  order->GetContainer()->GetWindowRect(&o);
  report->GetContainer()->GetWindowRect(&r);
  EXPECT_LE(r.bottom, o.top) << "the order pane at the edge spans the frame under the report pane";
  EXPECT_FALSE(m_panes.DockTradePane(nullptr, 3));
}

TEST_F(TradePaneFillTest, TheTradePanesFramesCarryTheWebPageButtonAndTheirOwnCloseAndSide) {
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_NE(dock, nullptr);
  auto* docked = dynamic_cast<CTradePaneTabbedContainer*>(dock->GetContainer());
  ASSERT_NE(docked, nullptr);
  docked->RecalcLayout();
  EXPECT_EQ(docked->GetTabPosition(), int(xtpTabPositionLeft));
  EXPECT_EQ(docked->GetTabLayout(), int(xtpTabLayoutSizeToFit));
  CXTPDockingPaneCaptionButton* web = docked->FindCaptionButton(IDB_TRADE_PANE_WEBPAGE);
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->IsVisible());
  ASSERT_NE(docked->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE), nullptr);
  EXPECT_FALSE(docked->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->IsVisible());

  // 6620 opens the service's page in a browser window of its own.
  ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  zdisplay::headless::Reset();
  docked->OnCaptionButtonClick(web);
  auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].request.uri, "http://broker.sim/SIMS/");
  EXPECT_FALSE(m_panes.OpenServiceWebPage(IDP_TRADE_PANE_REPORT)) << "the report pane has no service page";
  EXPECT_FALSE(m_panes.OpenServiceWebPage(CTradePaneMgr::kFirstPane + 1)) << "the futures service names none";

  // Floating: no web button, no sizing border, the close button shows and hides the frame.
  ASSERT_TRUE(m_panes.FloatPane(dock, CRect(100, 100, 500, 300)));
  auto* floating = dynamic_cast<CTradePaneTabbedContainer*>(dock->GetContainer());
  ASSERT_NE(floating, nullptr);
  CXTPDockingPaneMiniWnd* mini = floating->GetMiniWnd();
  ASSERT_TRUE(dynamic_cast<CTradePaneMiniWnd*>(mini));
  mini->ShowWindow(SW_SHOWNOACTIVATE);
  floating->RecalcLayout();
  EXPECT_FALSE(floating->FindCaptionButton(IDB_TRADE_PANE_WEBPAGE)->IsVisible());
  EXPECT_FALSE(mini->GetStyle() & WS_THICKFRAME);
  floating->OnCaptionButtonClick(floating->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE));
  EXPECT_FALSE(mini->IsWindowVisible());
  EXPECT_FALSE(dock->IsClosed()) << "the pane stays, its frame hidden";
  floating->OnCaptionButtonClick(floating->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE));
  EXPECT_TRUE(mini->IsWindowVisible());

  // Hidden to a side: the trade panes' own panel.
  m_panes.DockTradePane(dock, 3);
  m_panes.HidePane(dock);
  EXPECT_TRUE(dynamic_cast<CTradePaneAutoHidePanel*>(m_panes.GetAutoHidePanel(xtpPaneDockBottom)));
  ::CoUninitialize();
}

TEST_F(TradePaneFillTest, TheCurrentServicesMenusOpenDocumentsRunCommandsAndNamedHandlers) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(m_panes.BuildTradeMenu(menu));
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString("帳務(&A)"));
  CMenu* trade = menu.GetSubMenu(0);
  ASSERT_TRUE(trade);
  trade->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString("證券下單"));
  DWORD target = 0;
  ASSERT_TRUE(m_panes.LookupMenuTarget(6705, target));
  EXPECT_EQ(target, 500u);
  EXPECT_FALSE(m_panes.LookupMenuTarget(6799, target));
  EXPECT_FALSE(m_panes.RunMenuCommand(6705, "")) << "a document item is no command";
  // The settings command posts its code to the frame.
  CMenu* book = menu.GetSubMenu(2);
  ASSERT_TRUE(book);
  const UINT settings = book->GetMenuItemID(0);
  book->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString("交易設定"));
  MSG msg;
  while (::PeekMessageA(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  EXPECT_TRUE(m_panes.RunMenuCommand(settings, ""));
  ASSERT_TRUE(::PeekMessageA(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 6423u);
  EXPECT_FALSE(m_panes.RunMenuHandler(settings, "")) << "no class for it";

  // A handler class runs with the item's parameter; a class of another base is never made.
  CTradeMenuState& state = m_panes.FindTradePane(-1)->GetMenuState();
  state.handlers[6790] = CTradeMenuHandlerRec{5, RUNTIME_CLASS(CFillTestHandler)};
  state.handlers[6791] = CTradeMenuHandlerRec{6, RUNTIME_CLASS(CFillTestOther)};
  CFillTestHandler::s_calls.clear();
  CFillTestOther::s_made = 0;
  EXPECT_TRUE(m_panes.RunMenuHandler(6790, "a=1"));
  EXPECT_EQ(CFillTestHandler::s_calls, std::vector<CString>{"a=1|SIMS|5"});
  EXPECT_FALSE(m_panes.RunMenuHandler(6791, "a=1"));
  EXPECT_EQ(CFillTestOther::s_made, 0);
  EXPECT_FALSE(m_panes.RunMenuHandler(6792, "a=1"));
  // The base handler opens its address in the program's browser window, without header lines.
  state.handlers[6793] = CTradeMenuHandlerRec{8, RUNTIME_CLASS(CMenuCustomHandler)};
  std::vector<CString> opened;
  CTradeUtil::SetBrowserWindowOpener([&](const CString& url, const CString& headers, const CString&, const CString& frame) {
    opened.push_back(url + "|" + headers + "|" + frame);
    return TRUE;
  });
  EXPECT_TRUE(m_panes.RunMenuHandler(6793, "http://broker.sim/SIMS/news"));
  EXPECT_EQ(opened, std::vector<CString>{"http://broker.sim/SIMS/news||"});
  // The broker's site item of the plain menu runs it with the address it keeps.
  int site = -1;
  for (int i = 0; i < book->GetMenuItemCount(); i++) {
    book->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    if (text == "券商網站") site = i;
  }
  ASSERT_GE(site, 0);
  opened.clear();
  EXPECT_TRUE(m_panes.RunMenuHandler(book->GetMenuItemID(site), ""));
  EXPECT_EQ(opened, std::vector<CString>{"http://broker.sim/SIMS/||"});
  CTradeUtil::SetBrowserWindowOpener(nullptr);

  // The grouped menu ends with a separator and 5069.
  CMenu grouped;
  ASSERT_TRUE(grouped.CreatePopupMenu());
  ASSERT_TRUE(m_panes.BuildTradeMenuGrouped(grouped));
  const int n = grouped.GetMenuItemCount();
  ASSERT_GE(n, 5);
  EXPECT_EQ(grouped.GetMenuItemID(n - 1), 5069u);
  EXPECT_EQ(grouped.GetMenuState(static_cast<UINT>(n - 2), MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
}

}  // namespace
