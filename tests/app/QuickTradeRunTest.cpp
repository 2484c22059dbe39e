// The quick-trade window in the started program: after the demo user's
// trade login it shows 2330.TW's ladder; an order from the ladder reaches the
// simulated broker, shows on its row as "1(0)", and the row's cancel takes it
// away again. Orders placed elsewhere reach the ladder through the order
// query and the trade notifications.
#include <gtest/gtest.h>
#include <windows.h>

#include <DealMgr.h>
#include <HtmlMessageDlg.h>
#include <MainFrame.h>
#include <Order.h>
#include <QTLadderWnd4.h>
#include <QTProductListWnd.h>
#include <QTStockListWnd.h>
#include <QuickBarBase4.h>
#include <QuickBarWnd4.h>
#include <QuickTradeDlg3.h>
#include <QuillProxy2.h>
#include <StrUtil.h>
#include <StockMgr2.h>
#include <zephCommon.h>
#include <sim/Broker.h>

#include <functional>

#include "DialogDriver.h"

#include "TradeFrameFixture.h"

namespace {

// The trade manager's part the fixture lacks: the proxy's 1174 goes to the
// trading library's stock manager, which tells its windows; the rest to the
// frame manager as before.
class NoticeForwarder : public CWnd {
 public:
  HWND m_hFrameMgr = NULL;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TRADE_NOTIFY) {
      QUILL_NOTIFY_RECORD rec{};
      int kind = -1;
      QuillGetNotify(lParam, &rec, &kind);
      if (kind >= 0 && StockMgr() && StockMgr()->GetSafeHwnd())
        StockMgr()->SendMessage(WM_TRADE_NOTIFY, wParam, reinterpret_cast<LPARAM>(&rec));
      return 0;
    }
    if (message >= WM_USER && m_hFrameMgr) return ::SendMessage(m_hFrameMgr, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class QuickTradeRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "QUICKTRADE"; }

  // The proxy's notices reach the stock manager, as the trade manager has them.
  void ForwardNotices() {
    m_forward.m_hFrameMgr = m_mgr.m_hWnd;
    ASSERT_TRUE(m_forward.CreateEx(0, AfxRegisterWndClass(0), "notices", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    QuillPFini();
    ASSERT_TRUE(QuillPInit(m_forward.m_hWnd, "", 1));
  }
  void TearDown() override {
    TradeFrameTest::TearDown();
    if (m_forward.GetSafeHwnd()) m_forward.DestroyWindow();
  }
  NoticeForwarder m_forward;

  // The demo user's quick-trade window 1 on 2330.TW after the trade login to SIMS.
  // A main window, after the demo user's trade login to the service.
  CMainFrame* FrameLoggedIn(const char* service) {
    if (!m_mgr.CreateMainWindow(1, 0)) return nullptr;
    CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
    if (!f) return nullptr;
    TradeLogIn(service);
    return DealMgr()->SetActService(service) ? f : nullptr;
  }
  // The body of floating dialog n; null without one.
  CQuickTradeWnd4* Body(int n) {
    CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(n);
    return dlg ? dlg->GetQuickTradeWnd() : nullptr;
  }
  CQuickTradeWnd4* OpenOn2330() {
    CMainFrame* f = FrameLoggedIn("SIMS");
    if (!f) return nullptr;
    COrder order;
    order.m_strSymbolID = "2330.TW";
    if (f->SendMessage(WM_FRAMEMGR_REQUEST, 6, reinterpret_cast<LPARAM>(&order)) != 1) return nullptr;
    CQuickTradeWnd4* quick = Body(1);
    if (!quick || !quick->GetLadder() || !quick->GetLadder()->GetSafeHwnd()) return nullptr;
    quick->GetLadder()->RefreshLadder();
    return quick;
  }
  // The user's click on the shown bar's first quick volume (1 by default).
  static void PickFirstQuickVolume(CQuickTradeWnd4* quick) {
    CQuickBarBase4* bar = quick->GetQuickBar()->GetActiveBar();
    ASSERT_NE(bar, nullptr);
    CWnd* button = bar->GetDlgItem(CQuickBarBase4::kIdQuickVolume);
    ASSERT_NE(button, nullptr);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(CQuickBarBase4::kIdQuickVolume, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->m_hWnd));
    ASSERT_EQ(bar->GetVolume(), 1);
  }
  // Messages run until the condition holds (what the broker tells comes as
  // messages); FALSE when it never did.
  static bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
      tradeframe::Pump();
      if (done()) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return done();
  }
  // An order request of the proxy run at once: the broker's order record.
  static QUILLP_QUERYORDER_RECORD Run(ITSRequest* rq) {
    QUILLP_QUERYORDER_RECORD rec{};
    ITSResult* r = nullptr;
    ITSResultOrder* o = nullptr;
    if (rq->CallNoWait() == 0 && rq->GetResult(&r) == 1 && r) {
      EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
      if (QuillPResult_Order(r, &o) && o) {
        o->GetRecord(0, &rec);
        o->Release();
      }
      r->Release();
    }
    rq->Release();
    return rec;
  }
  static ITSObject* Sims() {
    ITSObject* obj = nullptr;
    return QuillPGetTSObject("SIMS", &obj, nullptr) ? obj : nullptr;
  }
  // 1,000 shares of 2330.TW bought for 0012345 through the proxy, not the window.
  static QUILLP_QUERYORDER_RECORD BuyElsewhere(double dPrice) {
    ITSObject* obj = Sims();
    if (!obj) return {};
    QUILLP_ORDER_INFO oi{};
    std::snprintf(oi.account, sizeof oi.account, "0012345");
    std::snprintf(oi.symbol, sizeof oi.symbol, "2330.TW");
    oi.cSide = 'B';
    oi.cTif = 'R';
    oi.dPrice = dPrice;
    oi.nQuantity = 1000;
    ITSRequest* rq = nullptr;
    const QUILLP_QUERYORDER_RECORD rec = QuillPRequest_NewOrder(obj, &rq, &oi) && rq ? Run(rq) : QUILLP_QUERYORDER_RECORD{};
    obj->Release();
    return rec;
  }
  static void ChangeElsewhere(const char* number, double dPrice) {
    ITSObject* obj = Sims();
    ASSERT_NE(obj, nullptr);
    QUILLP_CHANGE_INFO ch{};
    std::snprintf(ch.number, sizeof ch.number, "%s", number);
    ch.dPrice = dPrice;
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_ChangeOrder(obj, &rq, &ch));
    Run(rq);
    obj->Release();
  }
  static void CancelElsewhere(const char* number) {
    ITSObject* obj = Sims();
    ASSERT_NE(obj, nullptr);
    QUILLP_CANCEL_INFO cc{};
    std::snprintf(cc.number, sizeof cc.number, "%s", number);
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_CancelOrder(obj, &rq, &cc));
    Run(rq);
    obj->Release();
  }
};

// The service's risk warning stands before the first window of the run:
// declined, nothing opens and it is asked again (in its keyboard-trading form
// when the slot trades by keys); accepted, the window opens, and the next
// one opens without it.
TEST_F(QuickTradeRunTest, TheRiskWarningIsAskedUntilItIsAcceptedOnce) {
  CMainFrame* f = FrameLoggedIn("SIMS");
  ASSERT_NE(f, nullptr);
  CQuickTradeDlg3::RiskWarningPending() = TRUE;
  std::vector<CString> pages;
  auto answer = [&pages](bool accept) {
    return [&pages, accept](HWND dlg) {
      CWnd* view = CWnd::FromHandlePermanent(GetDlgItem(dlg, CHtmlMessageDlg::kIdView));
      auto* html = dynamic_cast<CHtmlMessageWnd*>(view);
      pages.push_back(html ? html->GetHTML() : CString("no page"));
      accept ? dlgtest::Ok(dlg) : dlgtest::Cancel(dlg);
    };
  };
  {
    dlgtest::Driver d({answer(false)});
    EXPECT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 0);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_EQ(m_mgr.GetFloatingWindow(1), nullptr) << "a declined warning opens nothing";
  m_mgr.GetQTModeData(0)->SetKeyEnable(1);
  {
    dlgtest::Driver d({answer(true)});
    EXPECT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 1);
    EXPECT_EQ(d.Ran(), 1u);
  }
  ASSERT_EQ(pages.size(), 2u);
  // Keyboard trading shows in the caption, once, and goes with it.
  CQuickTradeDlg3* keyed = m_mgr.GetFloatingWindow(1);
  ASSERT_NE(keyed, nullptr);
  ASSERT_NE(keyed->GetQuickTradeWnd(), nullptr);
  CString caption, mark;
  mark.Format("(%s)", (LPCSTR)CStrUtil::LoadResourceString(62720));
  keyed->GetWindowText(caption);
  EXPECT_EQ(caption.Right(mark.GetLength()), mark) << (LPCSTR)caption;
  keyed->GetQuickTradeWnd()->SetKeyModeTitle(TRUE);
  CString again;
  keyed->GetWindowText(again);
  EXPECT_EQ(again, caption);
  keyed->GetQuickTradeWnd()->SetKeyModeTitle(FALSE);
  keyed->GetWindowText(again);
  EXPECT_EQ(again, caption.Left(caption.GetLength() - mark.GetLength()));
  EXPECT_NE(pages[0].Find("風險預告"), -1) << (LPCSTR)pages[0];
  EXPECT_EQ(pages[0].Find("鍵盤下單"), -1);
  EXPECT_NE(pages[1].Find("鍵盤下單風險預告"), -1) << (LPCSTR)pages[1];
  EXPECT_FALSE(CQuickTradeDlg3::RiskWarningPending());
  // A dialog now would be cancelled by the driver and open nothing.
  dlgtest::Driver none({});
  EXPECT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 2);
  EXPECT_EQ(pages.size(), 2u);
}

// The system menu's entries: stay on top follows and flips the slot's
// TopMost (the owner's record too), help shows the service's page, and
// confirming it counts as the accepted risk warning.
TEST_F(QuickTradeRunTest, TheSystemMenuPinsTheWindowAndShowsTheHelpPage) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  CMenu* sys = dlg->GetSystemMenu(FALSE);
  ASSERT_NE(sys, nullptr);
  auto pinned = [&] {
    const bool top = (dlg->GetExStyle() & WS_EX_TOPMOST) != 0;
    const bool checked = (::GetMenuState(sys->m_hMenu, CQuickTradeDlg3::kSysTopMost, MF_BYCOMMAND) & MF_CHECKED) != 0;
    EXPECT_EQ(top, checked);
    return top;
  };
  ASSERT_EQ(quick->GetModeData().GetTopMost(), 1);
  EXPECT_TRUE(pinned()) << "TopMost on at open";
  // Ends unpinned: the driver answers the top dialog.
  for (int expected : {0, 1, 0}) {
    dlg->SendMessage(WM_SYSCOMMAND, CQuickTradeDlg3::kSysTopMost, 0);
    EXPECT_EQ(quick->GetModeData().GetTopMost(), expected);
    EXPECT_EQ(m_mgr.GetQTModeData(0)->GetTopMost(), expected) << "the owner keeps the slot's TopMost";
    EXPECT_EQ(pinned(), expected == 1);
  }
  CQuickTradeDlg3::RiskWarningPending() = TRUE;
  CString page, title;
  {
    dlgtest::Driver d({[&](HWND dlg) {
      char text[128] = {};
      ::GetWindowTextA(dlg, text, sizeof text);
      title = text;
      auto* html = dynamic_cast<CHtmlMessageWnd*>(CWnd::FromHandlePermanent(GetDlgItem(dlg, CHtmlMessageDlg::kIdView)));
      page = html ? html->GetHTML() : CString("no page");
      EXPECT_FALSE(::IsWindowVisible(GetDlgItem(dlg, IDCANCEL))) << "one button";
      dlgtest::Ok(dlg);
    }});
    dlg->SendMessage(WM_SYSCOMMAND, CQuickTradeDlg3::kSysHelp, 0);
    EXPECT_EQ(d.Ran(), 1u);
  }
  EXPECT_NE(page.Find("閃電下單 說明"), -1) << (LPCSTR)page;
  EXPECT_EQ(title, CStrUtil::LoadResourceString(59694));
  EXPECT_FALSE(CQuickTradeDlg3::RiskWarningPending());
}

// Esc closes the window through the owner: its slot is emptied, the last
// placement handed back, and the next open makes a new window.
TEST_F(QuickTradeRunTest, EscClosesTheWindowAndTheOwnerKeepsItsPlacement) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  dlg->SetWindowPos(nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND shown = dlg->m_hWnd;
  EXPECT_TRUE(zephIsFilterHwnd(shown)) << "the dialog's keys go through the shared filter";
  EXPECT_TRUE(zephIsFilterHwnd(m_mgr.m_hWnd)) << "beside the manager's";
  // The key as the loop hands it over: addressed to the window itself.
  MSG esc{quick->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
  CWnd::WalkPreTranslateTree(dlg->m_hWnd, &esc);
  tradeframe::Pump();
  EXPECT_FALSE(zephIsFilterHwnd(shown));
  EXPECT_TRUE(zephIsFilterHwnd(m_mgr.m_hWnd));
  EXPECT_EQ(m_mgr.GetFloatingWindow(1), nullptr);
  CQTModeData* kept = m_mgr.GetQTModeData(0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPlacement(), CPoint(40, 50));
  EXPECT_NE(OpenOn2330(), nullptr) << "the slot opens again";
}

// FontSize gives the window its size (wider by 3/7 with the side list) and
// every child its font; a size outside 0 to 3 changes nothing.
TEST_F(QuickTradeRunTest, TheFontSizeSizesTheWindowAndGivesEveryChildItsFont) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  const struct {
    int size, sideBar, width, height, font;
  } cases[] = {{3, 0, 325, 454, 11}, {3, 1, 464, 454, 11}, {0, 1, 830, 574, 20}, {1, 0, 469, 492, 15},
               {2, 1, 578, 460, 12}, {7, 0, 578, 460, 12}};  // the last as the one before
  for (const auto& c : cases) {
    CQTModeData mode = quick->GetModeData();
    mode.SetFontSize(c.size);
    mode.SetSideBar(c.sideBar);
    ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
    dlg->FitToFont();
    CRect rc;
    dlg->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(c.width, c.height)) << "FontSize " << c.size << " SideBar " << c.sideBar;
    LOGFONT lf{};
    CFont* font = quick->GetQuickBar()->GetActiveBar()->GetDlgItem(CQuickBarBase4::kIdSymbol)->GetFont();
    ASSERT_TRUE(font && font->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -c.font) << "FontSize " << c.size;
    EXPECT_EQ(quick->GetStockList()->IsWindowVisible(), c.sideBar != 0);
  }
}

// The quick bar: the stock bar of simulated trading lists the account;
// its side-list button hides and shows the list, a typed product switches
// the window, and its kind buttons switch bars (the fourth has none).
TEST_F(QuickTradeRunTest, TheQuickBarGivesTheAccountAndItsButtonsReachTheWindow) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickBarWnd4* strip = quick->GetQuickBar();
  CQuickBarBase4* bar = strip->GetActiveBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTemplate(), static_cast<UINT>(CQuickBarBase4::kTplStockSim));
  QUILLP_ACCINFO info{};
  ASSERT_TRUE(bar->GetAccount(&info));
  EXPECT_STREQ(info.id, "0012345");
  CString symbol;
  int deal = -1;
  ASSERT_TRUE(bar->SupplyProduct(&symbol, &deal));
  EXPECT_EQ(symbol, CString("2330.TW"));
  EXPECT_EQ(deal, 0);

  auto click = [](CWnd* wnd, int id) {
    CWnd* button = wnd->GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
    tradeframe::Pump();
  };
  ASSERT_TRUE(quick->GetStockList()->IsWindowVisible());
  ASSERT_NO_FATAL_FAILURE(click(bar, CQuickBarBase4::kIdSideBar));
  EXPECT_FALSE(quick->GetStockList()->IsWindowVisible());
  EXPECT_EQ(quick->GetModeData().GetSideBar(), 0);
  ASSERT_NO_FATAL_FAILURE(click(bar, CQuickBarBase4::kIdSideBar));
  EXPECT_TRUE(quick->GetStockList()->IsWindowVisible());

  bar->SetDlgItemText(CQuickBarBase4::kIdSymbol, "2317");
  MSG enter{bar->GetDlgItem(CQuickBarBase4::kIdSymbol)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_TRUE(static_cast<CWnd*>(quick)->PreTranslateMessage(&enter));
  tradeframe::Pump();
  EXPECT_EQ(quick->GetLadder()->GetSymbol(), CString("2317.TW")) << "the typed product";

  ASSERT_NO_FATAL_FAILURE(click(bar, CQuickBarBase4::kIdKindFirst + 1));
  EXPECT_EQ(strip->GetCurrentIndex(), 1);
  ASSERT_NE(strip->GetActiveBar(), nullptr);
  EXPECT_EQ(strip->GetActiveBar()->GetTemplate(), static_cast<UINT>(CQuickBarBase4::kTplFutures));
  EXPECT_FALSE(bar->IsWindowVisible());
  strip->SelectBar(CQuickBarBase4::kIdKindFirst + 3);
  EXPECT_EQ(strip->GetCurrentIndex(), 1) << "no fourth bar";
  strip->SelectBarForDeal(7, "X");
  EXPECT_EQ(strip->GetCurrentIndex(), 1);
  strip->SelectBarForDeal(0, "2330.TW");
  EXPECT_EQ(strip->GetActiveBar(), bar);

  // A product without a quote key: the bar's own stands in (2330.TW, given
  // to the bar above while the window showed 2317.TW); once that is the one
  // shown, the window keeps it whole (ladder, last product, bar).
  EXPECT_TRUE(quick->SetProduct("ZZZZ.TW", 0, FALSE));
  EXPECT_EQ(quick->GetLadder()->GetSymbol(), CString("2330.TW"));
  EXPECT_FALSE(quick->SetProduct("ZZZZ.TW", 0, FALSE));
  EXPECT_EQ(quick->GetLadder()->GetSymbol(), CString("2330.TW"));
  CString last;
  quick->GetModeData().GetLastStock(last, deal);
  EXPECT_EQ(last, CString("2330.TW"));
  ASSERT_TRUE(bar->SupplyProduct(&symbol, &deal));
  EXPECT_EQ(symbol, CString("2330.TW"));
}

TEST_F(QuickTradeRunTest, AnOrderFromTheLadderShowsOnItsRowAndItsCancelClearsIt) {
  CMainFrame* f = FrameLoggedIn("SIMS");
  ASSERT_NE(f, nullptr);
  {
    COrder order;
    order.m_strSymbolID = "2330.TW";
    ASSERT_EQ(f->SendMessage(WM_FRAMEMGR_REQUEST, 6, reinterpret_cast<LPARAM>(&order)), 1);
  }
  CQuickTradeWnd4* quick = Body(1);
  ASSERT_NE(quick, nullptr);
  CQTLadderWnd4* ladder = quick->GetLadder();
  ASSERT_NE(ladder, nullptr);
  ASSERT_TRUE(ladder->GetSafeHwnd());
  EXPECT_EQ(ladder->GetSymbol(), CString("2330.TW"));
  ladder->RefreshLadder();
  ASSERT_GT(ladder->GetRowCount(), 10);
  const int cur = ladder->GetCurrentRow();
  const int row = cur + 3;  // three ticks below the market: it rests
  const int price = ladder->GetRowPrice(row);
  ASSERT_GT(price, 0);
  ASSERT_LT(price, ladder->GetRowPrice(cur));

  // No confirmation (ShowCom), quick volume 1: one lot.
  CQTModeData mode = quick->GetModeData();
  mode.SetShowCom(1);
  ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
  const double dPrice = price / 100.0;  // two decimals
  // The bar starts without a quantity (StockVol -1): nothing goes out.
  EXPECT_FALSE(ladder->OnCellAction(row, 2, FALSE, TRUE));
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 0);
  ASSERT_NO_FATAL_FAILURE(PickFirstQuickVolume(quick));
  ASSERT_TRUE(ladder->OnCellAction(row, 2, FALSE, TRUE));
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 1) << "the broker's answer filed the order";
  EXPECT_EQ(quick->GetQuickBar()->GetActiveBar()->GetVolume(), -1) << "StockClear: the quantity goes after an order";
  ladder->FillRow(row);
  EXPECT_EQ(ladder->GetCellText(row, 1), "1(0)");
  EXPECT_TRUE(ladder->IsCancelEnabled(row, 0));

  // The row's cancel: a second one at once finds nothing left to take.
  EXPECT_TRUE(quick->CancelAtPrice(dPrice, 'B'));
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 0);
  ladder->FillRow(row);
  EXPECT_EQ(ladder->GetCellText(row, 1), " ");
  EXPECT_FALSE(quick->CancelAtPrice(dPrice, 'B'));
}

TEST_F(QuickTradeRunTest, OrdersPlacedElsewhereFollowTheBrokersNotificationsAndTheOrderQuery) {
  ASSERT_NO_FATAL_FAILURE(ForwardNotices());
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQTLadderWnd4* ladder = quick->GetLadder();
  const int cur = ladder->GetCurrentRow();
  const int rest = cur + 3, lower = cur + 4, above = cur - 4;
  ASSERT_GT(ladder->GetRowPrice(lower), 0);
  auto buyText = [&](int row) {
    ladder->FillRow(row);
    return ladder->GetCellText(row, 1);
  };

  // One order (1174 kind 5): merged on its row.
  const QUILLP_QUERYORDER_RECORD resting = BuyElsewhere(ladder->GetRowPrice(rest) / 100.0);
  ASSERT_NE(resting.number[0], 0);
  EXPECT_TRUE(RunUntil([&] { return buyText(rest) == "1(0)"; })) << buyText(rest);
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 1);

  // Away and back: the index starts empty and the order query fills it.
  ASSERT_TRUE(quick->SetProduct("2317.TW", 0, TRUE));
  ASSERT_TRUE(quick->SetProduct("2330.TW", 0, TRUE));
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 0);
  EXPECT_TRUE(RunUntil([&] { return quick->GetOrderIndex().GetCount() == 1 && buyText(rest) == "1(0)"; }));

  // The broker changed its price (code 6): it leaves its row for the new one.
  ChangeElsewhere(resting.number, ladder->GetRowPrice(lower) / 100.0);
  EXPECT_TRUE(RunUntil([&] { return buyText(lower) == "1(0)"; })) << buyText(lower);
  EXPECT_EQ(buyText(rest), " ");
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 1);

  // A buy above the market fills at once: "1(1)".
  const QUILLP_QUERYORDER_RECORD filled = BuyElsewhere(ladder->GetRowPrice(above) / 100.0);
  ASSERT_EQ(filled.nMatched, 1000);
  EXPECT_TRUE(RunUntil([&] { return buyText(above) == "1(1)"; })) << buyText(above);
  EXPECT_FALSE(ladder->IsCancelEnabled(above, 0)) << "nothing of it is left to cancel";

  // Cancelled elsewhere: the order is over, the list is asked again.
  CancelElsewhere(resting.number);
  EXPECT_TRUE(RunUntil([&] { return buyText(lower) == " "; })) << buyText(lower);
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 1) << "the filled order stays";
}

TEST_F(QuickTradeRunTest, AnOrderListAnsweredDuringACancelsConfirmationWaitsForTheCancel) {
  ASSERT_NO_FATAL_FAILURE(ForwardNotices());
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQTLadderWnd4* ladder = quick->GetLadder();
  const int row = ladder->GetCurrentRow() + 3;
  const double dPrice = ladder->GetRowPrice(row) / 100.0;
  CQTModeData mode = quick->GetModeData();
  mode.SetShowCom(1);
  ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
  ASSERT_NO_FATAL_FAILURE(PickFirstQuickVolume(quick));
  ASSERT_TRUE(ladder->OnCellAction(row, 2, FALSE, TRUE));
  ASSERT_EQ(quick->GetOrderIndex().GetCount(), 1);

  // The cancel asks first; while it asks, the whole order list is queried and
  // answered. Rebuilding the index then would free the orders the cancel holds.
  mode.SetShowCom(0);
  ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
  bool queried = false;
  dlgtest::Driver driver({[&](HWND) { queried = quick->QueryOrders() != FALSE; },
                          [&](HWND dlg) {
                            if (dlgtest::Driver::Waiting(quick->IsAnswerWaiting())) return;
                            dlgtest::Cancel(dlg);
                          }});
  EXPECT_FALSE(quick->CancelAtPrice(dPrice, 'B')) << "not confirmed";
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_TRUE(queried);
  EXPECT_FALSE(quick->IsAnswerWaiting()) << "taken up once the cancel returned";
  EXPECT_TRUE(RunUntil([&] { return quick->GetOrderIndex().GetCount() == 1; }));

  // The order can still be cancelled: its flags came back.
  mode.SetShowCom(1);
  ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
  EXPECT_TRUE(RunUntil([&] { return quick->CancelAtPrice(dPrice, 'B') != FALSE; }));
  EXPECT_TRUE(RunUntil([&] { return quick->GetOrderIndex().GetCount() == 0; }));
}

// A futures product: the product list beside the ladder shows the account's
// open interest of it, and a fill from the ladder refreshes it; a stock hides
// the list again.
TEST_F(QuickTradeRunTest, TheProductListShowsTheFuturesPositionsAndFollowsAFill) {
  ASSERT_NO_FATAL_FAILURE(ForwardNotices());
  CMainFrame* f = FrameLoggedIn("SIMF");
  ASSERT_NE(f, nullptr);
  const char* kContract = "TXF202703.TF";
  // Three long at 26,000 (the average cost in ten-thousandths, 200 a point).
  QuillSimBroker()->SetHolding("7654321", kContract, sim::HoldingKind::Cash, 3, 26000LL * 200 * 10000);
  {
    COrder order;
    order.m_strSymbolID = kContract;
    order.m_nDealKind = 1;
    ASSERT_EQ(f->SendMessage(WM_FRAMEMGR_REQUEST, 6, reinterpret_cast<LPARAM>(&order)), 1);
  }
  CQuickTradeWnd4* quick = Body(1);
  ASSERT_NE(quick, nullptr);
  CQTProductListWnd* list = quick->GetProductList();
  ASSERT_TRUE(list && list->GetSafeHwnd());
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_EQ(list->GetCurrentProduct(), CString(kContract));
  EXPECT_TRUE(RunUntil([&] { return list->GetSummaryText(5, 1) == "3"; })) << list->GetSummaryText(5, 1);
  EXPECT_EQ(list->GetAverageText(), "26000.000");
  ASSERT_EQ(quick->GetPositions().GetSize(), 1);

  // A buy above the market fills at once: the position grows by one.
  CQTLadderWnd4* ladder = quick->GetLadder();
  ladder->RefreshLadder();
  CQTModeData mode = quick->GetModeData();
  mode.SetShowCom(1);
  ASSERT_TRUE(quick->ApplySetting(&mode, FALSE));
  EXPECT_EQ(quick->GetQuickBar()->GetCurrentIndex(), 1) << "the futures bar";
  ASSERT_NO_FATAL_FAILURE(PickFirstQuickVolume(quick));
  ASSERT_TRUE(ladder->OnCellAction(ladder->GetCurrentRow() - 4, 2, FALSE, TRUE));
  EXPECT_TRUE(RunUntil([&] { return list->GetSummaryText(5, 1) == "4"; })) << list->GetSummaryText(5, 1);
  EXPECT_EQ(list->GetSummaryText(0, 1), "1") << "the order's volume";
  EXPECT_EQ(list->GetSummaryText(3, 1), "1") << "and its fill";

  // The side list toggled off: the window narrows by the list's place, the
  // ladder keeps its width and takes the whole client; on again, back.
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  CRect before, first;
  ladder->GetWindowRect(&before);
  dlg->GetWindowRect(&first);
  ASSERT_TRUE(quick->ToggleSideBar(0, nullptr));
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_EQ(quick->GetModeData().GetSideBar(), 0);
  CRect after, client, window;
  ladder->GetWindowRect(&after);
  quick->GetClientRect(&client);
  dlg->GetWindowRect(&window);
  EXPECT_EQ(window.Width(), first.Width() - static_cast<int>(first.Width() * 0.3));
  EXPECT_NEAR(after.Width(), before.Width(), 4) << "the ladder keeps its width";
  EXPECT_EQ(after.Width(), client.Width());
  ASSERT_TRUE(quick->ToggleSideBar(0, nullptr));
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_EQ(quick->GetModeData().GetSideBar(), 1);
  dlg->GetWindowRect(&window);
  EXPECT_NEAR(window.Width(), first.Width(), 2) << "back to its first width";

  // A stock: the list steps aside and forgets the positions.
  ASSERT_TRUE(quick->SetProduct("2330.TW", 0, TRUE));
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_EQ(quick->GetPositions().GetSize(), 0);
}

// A stock: the stock list stands beside the ladder, the holdings query keeps
// the product's holding (not shown), and a reset asks once without the
// reload flag.
TEST_F(QuickTradeRunTest, TheStockHoldingOfTheProductIsKeptAndAResetAsksWithoutReload) {
  QuillSimBroker()->SetHolding("0012345", "2330.TW", sim::HoldingKind::Cash, 3000, 1300LL * 10000);
  QuillSimBroker()->SetHolding("0012345", "2317.TW", sim::HoldingKind::Cash, 1000, 150LL * 10000);
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  EXPECT_FALSE(quick->GetProductList()->IsWindowVisible()) << "no product list for a stock";
  ASSERT_TRUE(quick->GetStockList()->IsWindowVisible()) << "the stock list instead";
  EXPECT_EQ(quick->GetStockList()->GetCurrentProduct(), CString("2330.TW"));
  EXPECT_EQ(quick->GetStockList()->GetRecent()[0].strID, CString("2330.TW"));
  ASSERT_TRUE(RunUntil([&] { return quick->GetPositions().GetSize() == 1; }));
  const auto* held = static_cast<const COrder*>(quick->GetPositions()[0]);
  EXPECT_EQ(held->m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(held->m_nVol, 3000);

  EXPECT_EQ(quick->ResetQueries(), 1);
  EXPECT_EQ(quick->GetPositionReload(), 0);
  EXPECT_TRUE(quick->QueryPositions());
  EXPECT_EQ(quick->GetPositionReload(), 1) << "set back once the request was built";

  // A query whose answer never comes: the list's warning button offers it again.
  EXPECT_FALSE(quick->GetStockList()->IsWarningShown());
  quick->SendMessage(WM_TIMER, CQuickTradeWnd4::kTimerOrderTimeout);
  EXPECT_TRUE(quick->GetStockList()->IsWarningShown());
}

// Opened without a last product, the window has its current list, the
// stock list, load the account's lists: the simulation keeps none, so the
// saved stocks stay and the grid takes the keys.
TEST_F(QuickTradeRunTest, OpenedWithoutALastProductTheStockListTakesTheAccountsLists) {
  CMainFrame* f = FrameLoggedIn("SIMS");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(m_mgr.OpenFloatingWindow(nullptr, f), 1);
  CQuickTradeWnd4* quick = Body(1);
  ASSERT_NE(quick, nullptr);
  CQTStockListWnd* list = quick->GetStockList();
  EXPECT_TRUE(list->GetCurrentProduct().IsEmpty());
  ASSERT_TRUE(list->IsWindowVisible()) << "beside the ladder from the start";
  CRect ladder, side;
  quick->GetLadder()->GetWindowRect(&ladder);
  list->GetWindowRect(&side);
  EXPECT_LE(ladder.right, side.left) << "the ladder leaves the list its place";
  // Shown, the window puts the keys in its symbol entry; opened again with
  // two saved stocks, the list's command leaves them and focuses the grid.
  CQTModeData mode = quick->GetModeData();
  mode.SetProdList({"2330.TW", "2317.TW"});
  quick->SetFocus();
  ASSERT_TRUE(m_mgr.GetFloatingWindow(1)->OnOpen(&mode));
  EXPECT_EQ(::GetFocus(), list->GetGrid().GetSafeHwnd());
  EXPECT_EQ(list->GetRecent().GetSize(), 2);
  std::vector<CString> saved;
  quick->GetModeData().GetProdList(saved);
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_TRUE(list->GetCurrentProduct().IsEmpty());
}

// The caption's buttons, right to left from the caption's end: settings,
// help and pin, 19 pixels apart, each with its tip (the pin's by TopMost);
// a press runs the button and neither moves nor sizes the dialog.
TEST_F(QuickTradeRunTest, TheCaptionButtonsRunTheSettingsTheHelpAndThePin) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  CRect window, client;
  dlg->GetWindowRect(&window);
  dlg->GetClientRect(&client);
  dlg->ClientToScreen(&client);
  auto centre = [&](int button) {
    const CRect b = dlg->GetButtonRect(button);
    return CPoint(window.left + b.CenterPoint().x, window.top + b.CenterPoint().y);
  };
  const CRect setting = dlg->GetButtonRect(CQuickTradeDlg3::kBtnSetting);
  EXPECT_EQ(setting.Size(), CSize(16, 16));
  EXPECT_GE(setting.top, 0);
  EXPECT_LE(setting.bottom, client.top - window.top) << "inside the caption";
  for (int button : {CQuickTradeDlg3::kBtnHelp, CQuickTradeDlg3::kBtnPin}) {
    CRect left = setting;
    left.OffsetRect(-19 * button, 0);
    EXPECT_EQ(dlg->GetButtonRect(button), left) << button;
  }
  const struct {
    int button;
    UINT tip;
  } buttons[] = {{CQuickTradeDlg3::kBtnSetting, 62724}, {CQuickTradeDlg3::kBtnHelp, 62723}, {CQuickTradeDlg3::kBtnPin, 62722}};
  for (const auto& b : buttons) {
    EXPECT_EQ(dlg->ButtonAt(centre(b.button)), b.button);
    EXPECT_EQ(dlg->GetButtonTip(b.button), CStrUtil::LoadResourceString(b.tip)) << b.button;
    EXPECT_FALSE(CStrUtil::LoadResourceString(b.tip).IsEmpty());
  }
  EXPECT_EQ(dlg->ButtonAt(CPoint(window.left + 5, window.top + 5)), CQuickTradeDlg3::kBtnNone);

  auto press = [&](int button) {
    const CPoint at = centre(button);
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
  };
  ASSERT_EQ(quick->GetModeData().GetTopMost(), 1);
  press(CQuickTradeDlg3::kBtnPin);
  EXPECT_EQ(quick->GetModeData().GetTopMost(), 0);
  EXPECT_EQ(m_mgr.GetQTModeData(0)->GetTopMost(), 0) << "the owner keeps it";
  EXPECT_EQ(dlg->GetExStyle() & WS_EX_TOPMOST, 0u);
  EXPECT_EQ(dlg->GetButtonTip(CQuickTradeDlg3::kBtnPin), CStrUtil::LoadResourceString(62721));
  CRect after;
  dlg->GetWindowRect(&after);
  EXPECT_EQ(after, window) << "the press neither moved nor sized it";
  EXPECT_FALSE(dlg->IsDragging());

  // Settings and help each run their modal dialog once.
  std::vector<CString> titles;
  auto answer = [&titles](HWND d) {
    char text[128] = {};
    ::GetWindowTextA(d, text, sizeof text);
    titles.push_back(text);
    dlgtest::Cancel(d);
  };
  {
    dlgtest::Driver d({answer});
    press(CQuickTradeDlg3::kBtnSetting);
    EXPECT_EQ(d.Ran(), 1u);
  }
  {
    dlgtest::Driver d({answer});
    press(CQuickTradeDlg3::kBtnHelp);
    EXPECT_EQ(d.Ran(), 1u);
  }
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], CStrUtil::LoadResourceString(59700));
  EXPECT_EQ(titles[1], CStrUtil::LoadResourceString(59694));
}

// The top and bottom edges size the dialog in height only, never below the
// least height (frame, caption and the bar's band); the caption's outer
// strip is a border for that.
TEST_F(QuickTradeRunTest, DraggingAnEdgeChangesTheHeightOnlyAndKeepsTheLeast) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  dlg->SetWindowPos(nullptr, 100, 200, 500, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  const int least = dlg->GetMinHeight();
  EXPECT_EQ(least, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSIZE) + 75) << "FontSize 1";
  MINMAXINFO mmi{};
  dlg->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.y, least);
  EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(300, 201)), HTBORDER) << "the caption's top strip";
  EXPECT_EQ(dlg->ResizeEdgeAt(CPoint(300, 210)), CQuickTradeDlg3::kEdgeNone);

  const struct {
    int pressY, toY;
    CRect expected;
  } drags[] = {
      {201, 150, CRect(100, 150, 600, 700)},               // the top edge up
      {698, 760, CRect(100, 150, 600, 760)},               // the bottom edge down
      {151, 760 - least + 1, CRect(100, 150, 600, 760)},   // the top edge below the least
      {758, 150 + least - 1, CRect(100, 150, 600, 760)},   // the bottom edge likewise
      {150 + least / 2, 100, CRect(100, 150, 600, 760)},   // not an edge: no drag
  };
  for (const auto& d : drags) {
    dlg->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(300, d.pressY));
    CPoint to(300, d.toY);
    dlg->ScreenToClient(&to);
    dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_FALSE(dlg->IsDragging());
    CRect rc;
    dlg->GetWindowRect(&rc);
    EXPECT_EQ(rc, d.expected) << "pressed at " << d.pressY << ", moved to " << d.toY;
    CRect body;
    quick->GetWindowRect(&body);
    CRect inside;
    dlg->GetClientRect(&inside);
    EXPECT_EQ(body.Size(), inside.Size()) << "the window fills the dialog";
  }
}

// 1802 disables the quick-trade window (and so its ladder, lists and bar)
// and enables it again; a setting applied with notice reaches the owner
// with the dialog; activation focuses the ladder in key mode, else the
// window (its Esc, Home and Insert).
TEST_F(QuickTradeRunTest, Message1802AndActivationReachTheWindow) {
  CQuickTradeWnd4* quick = OpenOn2330();
  ASSERT_NE(quick, nullptr);
  CQuickTradeDlg3* dlg = m_mgr.GetFloatingWindow(1);
  dlg->SendMessage(WM_QT_ENABLE, 0);
  EXPECT_FALSE(quick->IsWindowEnabled());
  dlg->SendMessage(WM_QT_ENABLE, 2);
  EXPECT_FALSE(quick->IsWindowEnabled()) << "only 1 enables";
  dlg->SendMessage(WM_QT_ENABLE, 1);
  EXPECT_TRUE(quick->IsWindowEnabled());

  for (int keys : {0, 1}) {
    CQTModeData mode = quick->GetModeData();
    mode.SetKeyEnable(keys);
    ASSERT_TRUE(quick->ApplySetting(&mode, TRUE));
    EXPECT_EQ(m_mgr.GetQTModeData(0)->GetKeyEnable(), keys) << "the owner took the record through the dialog (1494)";
    ::SetFocus(NULL);
    dlg->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    const HWND focus = ::GetFocus();
    if (keys)
      EXPECT_TRUE(focus && ::IsChild(quick->GetLadder()->m_hWnd, focus)) << "the ladder's grid in key mode";
    else
      EXPECT_EQ(focus, quick->m_hWnd);
  }
}

}  // namespace
