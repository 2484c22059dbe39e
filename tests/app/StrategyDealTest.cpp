// The option strategy builder in the program: after the futures trade login
// the strategy group's galleries list their cards, a card's default button
// fills the strategy order list with the template's legs priced from the
// market, and the list's send gives the simulated broker those orders.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include <DealMgr.h>
#include <MainFrame.h>
#include <QuillProxy2.h>
#include <QuillSim.h>
#include <StrategyPack.h>
#include <StockMgr2.h>
#include <TradePaneMgr.h>
#include <TradeView.h>
#include <ViewStrategy.h>
#include <ViewStrategyDeal.h>
#include <sim/Broker.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>

#include "MessagePump.h"
#include "RegionResources.h"
#include "StrategyKChart.h"
#include "TAObj.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

// The frame as shown, into the build's picture folder.
void Shot(CWnd* pFrame, const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  RedrawWindow(pFrame->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(zwin::WriteWindowPng(pFrame->m_hWnd, (dir + "/" + name).c_str()));
}

class StrategyDealTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "STRATEGYDEAL"; }

  // The main frame on the strategy group after the futures login.
  CMainFrame* OpenStrategyGroup(CZephtView** ppTrade) {
    if (!m_mgr.CreateMainWindow(1, 0)) return nullptr;
    CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
    if (!f) return nullptr;
    f->MoveWindow(0, 0, 1200, 800);
    f->ShowWindow(SW_SHOW);
    TradeLogIn("SIMF");
    if (::testing::Test::HasFatalFailure() || !DealMgr()->SetActService("SIMF")) return nullptr;
    f->SendMessage(WM_COMMAND, 6469);
    CZephtView* trade = f->GetTradeView();
    if (!trade || !trade->GetSafeHwnd()) return nullptr;
    // The futures service's layout: its pane made active.
    if (!f->GetTradePaneMgr() || !f->GetTradePaneMgr()->ActivateTradePane(6601)) return nullptr;
    zephtest::PumpUntil([&] {
      f->SendMessage(WM_COMMAND, 502);
      Pump();
      return trade->GetCurrentGroup() == 502 && trade->GetTabCount() > 0;
    }, 10000);
    *ppTrade = trade;
    return f;
  }
  static int CardOf(CViewStrategy* view, const char* rule) {
    for (int i = 0; i < view->GetCardCount(); ++i)
      if (view->GetCard(i)->m_pRule && std::strcmp(view->GetCard(i)->m_pRule->GetRuntimeClass()->m_lpszClassName, rule) == 0)
        return i;
    return -1;
  }
};

TEST_F(StrategyDealTest, ACardsDefaultPackBecomesPricedLegsThatReachTheBroker) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenStrategyGroup(&trade);
  ASSERT_TRUE(f);
  ASSERT_EQ(trade->GetCurrentGroup(), 502);
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 0);
  Pump();
  auto* first = dynamic_cast<CViewStrategy*>(trade->GetTabView(0));
  ASSERT_TRUE(first) << "策略一: " << trade->GetTabCount() << " tabs, "
                     << (trade->GetTabView(0) ? trade->GetTabView(0)->GetRuntimeClass()->m_lpszClassName : "none");
  EXPECT_EQ(first->GetCardCount(), 20);
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 1);
  Pump();
  auto* second = dynamic_cast<CViewStrategy*>(trade->GetTabView(1));
  ASSERT_TRUE(second) << "策略二";
  EXPECT_EQ(second->GetCardCount(), 13) << "every template has a card in one of the two";
  // Each card's picture from its gallery's bitmap, 204 x 153.
  for (CViewStrategy* v : {first, second})
    for (int i = 0; i < v->GetCardCount(); ++i) {
      CXTPImageManagerIcon* picture = v->GetCardPicture(*v->GetCard(i));
      ASSERT_TRUE(picture) << v->GetCard(i)->m_strName.GetString();
      EXPECT_EQ(picture->GetWidth(), 204);
      EXPECT_EQ(picture->GetHeight(), 153);
    }
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 0);
  Pump();
  Shot(f, "strategy-cards.png");

  // A card button's tip: shown by a move with no mouse button down, the
  // title and text by the button's kind, hidden once the mouse leaves it.
  {
    auto move = [&](UINT nID, WPARAM keys) {
      CWnd* w = nID ? first->GetDlgItem(static_cast<int>(nID)) : first;
      MSG m{w ? w->GetSafeHwnd() : nullptr, WM_MOUSEMOVE, keys, MAKELPARAM(3, 3), 0, {}};
      first->PreTranslateMessage(&m);
    };
    CXTTipWindow& tip = first->GetTip();
    move(IDC_STRATEGY_FIRST_CARD + 1, MK_LBUTTON);
    EXPECT_FALSE(tip.IsTipShown()) << "not while a button is down";
    struct Case {
      UINT id, title, text;
    } cases[] = {{IDC_STRATEGY_FIRST_CARD + 1, 38978, 38980}, {IDC_STRATEGY_FIRST_CARD + 4, 38977, 38979}};
    for (const Case& c : cases) {
      move(c.id, 0);
      ASSERT_TRUE(tip.IsTipShown()) << c.id;
      EXPECT_EQ(tip.GetTipTitle(), zephtest::LoadText(c.title)) << c.id;
      EXPECT_EQ(tip.GetTipText(), zephtest::LoadText(c.text)) << c.id;
      EXPECT_FALSE(tip.GetTipText().IsEmpty());
    }
    move(0, 0);  // the view's corner, away from every button
    EXPECT_FALSE(tip.IsTipShown());
    // A press on the button hides it (the page may go away under the mouse).
    move(IDC_STRATEGY_FIRST_CARD + 4, 0);
    ASSERT_TRUE(tip.IsTipShown());
    CWnd* button = first->GetDlgItem(IDC_STRATEGY_FIRST_CARD + 4);
    MSG press{button->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3), 0, {}};
    first->PreTranslateMessage(&press);
    EXPECT_FALSE(tip.IsTipShown());
  }

  // The long straddle's default: the call and the put of the strike nearest the index.
  const int straddle = CardOf(first, "CRule30");
  ASSERT_GE(straddle, 0);
  EXPECT_EQ(first->FindDealPage(), MAKELONG(2, 2)) << "group 502, tab 2, before that tab was ever shown";
  first->SendMessage(WM_COMMAND, IDC_STRATEGY_FIRST_CARD + 2 * straddle);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return trade->GetCurSel() == 2; }, 5000)) << "策略下單 is shown";
  auto* deal = dynamic_cast<CViewStrategyDeal*>(trade->GetTabView(2));
  ASSERT_TRUE(deal);
  ASSERT_EQ(deal->GetLegCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const COrder* leg = deal->GetLeg(i);
    EXPECT_EQ(leg->m_nDealKind, 2);
    EXPECT_EQ(leg->m_cBS, 'B');
    EXPECT_EQ(leg->m_nVol, 1);
    EXPECT_TRUE(leg->m_nFlag & 0x400);
    EXPECT_GT(leg->m_dPrice, 0) << "priced from the market: " << leg->m_strSymbolID.GetString();
    EXPECT_EQ(leg->m_dPrice, leg->m_dRefPrice);
  }
  const CSymbolInfoFutOpt* call = StockMgr()->arrOption.GetFutOptSymbolInfo(deal->GetLeg(0)->m_strSymbolID);
  const CSymbolInfoFutOpt* put = StockMgr()->arrOption.GetFutOptSymbolInfo(deal->GetLeg(1)->m_strSymbolID);
  ASSERT_TRUE(call && put);
  EXPECT_TRUE(call->bCall);
  EXPECT_FALSE(put->bCall);
  EXPECT_EQ(call->strStrike, put->strStrike);
  ASSERT_TRUE(deal->GetCalcPane());
  EXPECT_EQ(deal->GetCalcPane()->GetModel().GetLegCount(), 2) << "both checked legs are in the payoff model";
  // The index's K chart: under the summary on the left, beside the analysis,
  // with the day bars of TSE.TW once the frame leaves it some height.
  f->MoveWindow(0, 0, 1200, 1000);
  Pump();
  auto* chart = dynamic_cast<CStrategyKChart*>(deal->GetChartPane());
  ASSERT_TRUE(chart && chart->GetSafeHwnd()) << "made by class name in the program";
  EXPECT_EQ(chart->GetDlgCtrlID(), 346);
  CRect rcChart, rcSummary, rcCalc;
  chart->GetWindowRect(&rcChart);
  deal->GetSummaryPane()->GetWindowRect(&rcSummary);
  deal->GetCalcPane()->GetWindowRect(&rcCalc);
  // Docked panes: their containers' borders and the splitter between them.
  EXPECT_GE(rcChart.top, rcSummary.bottom);
  EXPECT_LE(rcChart.top, rcSummary.bottom + 8);
  EXPECT_EQ(rcChart.left, rcSummary.left);
  EXPECT_LE(rcChart.right, rcCalc.left);
  EXPECT_GE(rcChart.right, rcCalc.left - 4);
  EXPECT_EQ(rcChart.bottom, rcCalc.bottom);
  ASSERT_GT(rcChart.Height(), 100);
  ASSERT_TRUE(chart->GetStockKey());
  EXPECT_STREQ(chart->GetStockKey()->GetIDText(), "TSE.TW");
  EXPECT_GT(chart->GetTAObj()->GetDataCount(), 0) << "day bars of the index";
  EXPECT_EQ(chart->GetTAObj()->GetFreq(), 8);
  Shot(f, "strategy-deal.png");

  // 送出 through the confirmation: two orders of the futures account, and
  // the futures order query is shown.
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_TRUE(deal->SendCheckedLegs());
  }
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].request.symbol, std::string(call->strID.GetString()));
  EXPECT_EQ(sent[1].request.symbol, std::string(put->strID.GetString()));
  EXPECT_EQ(deal->GetLegCount(), 0) << "sent legs leave the list";
  ASSERT_TRUE(zephtest::PumpUntil([&] { return trade->GetCurrentGroup() == 501 && trade->GetCurSel() == 1; }, 5000))
      << "期權委託";

  // 未平倉匯入: a filled futures buy of the account becomes a futures leg of its quantity.
  const sim::Symbol* txf = m_market->GetUniverse().FindSymbol("TXF202602.TF");
  ASSERT_TRUE(txf);
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMF", &obj, nullptr));
  QUILLP_ORDER_INFO o{};
  std::strcpy(o.account, "7654321");
  std::strcpy(o.symbol, "TXF202602.TF");
  o.cSide = 'B';
  o.cTif = 'R';
  o.nOrderKind = 10;
  o.dPrice = Ask("TXF202602.TF", 0);
  o.nQuantity = 2;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &o));
  EXPECT_EQ(CallAndRelease(rq), 0);
  obj->Release();
  f->SendMessage(WM_COMMAND, 502);
  Pump();
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 2);
  Pump();
  deal = dynamic_cast<CViewStrategyDeal*>(trade->GetTabView(2));
  ASSERT_TRUE(deal);
  deal->SendMessage(WM_COMMAND, IDC_SD_IMPORT);
  const CViewStrategyDeal* shown = deal;
  ASSERT_TRUE(zephtest::PumpUntil([&] {
    for (int i = 0; i < shown->GetLegCount(); ++i)
      if (shown->GetLeg(i)->m_strSymbolID == "TXF202602.TF") return true;
    return false;
  }, 10000)) << shown->GetLegCount() << " legs";
  for (int i = 0; i < deal->GetLegCount(); ++i) {
    const COrder* leg = deal->GetLeg(i);
    if (leg->m_strSymbolID != "TXF202602.TF") continue;
    EXPECT_EQ(leg->m_nDealKind, 1);
    EXPECT_EQ(leg->m_cBS, 'B');
    EXPECT_EQ(leg->m_nVol, 2);
  }
  // The analysis prices the imported legs at the index of their options, with
  // no card page left open to hold that symbol.
  ASSERT_TRUE(deal->GetSummaryPane());
  EXPECT_FALSE(deal->GetSummaryPane()->GetCellText(1, 1).IsEmpty()) << "指數";
}

// The shipped layout's shortcuts on the order list: one per gallery of the
// group, named by its tab; pressing one offers that gallery's cards, made
// for it when its tab was never shown, and leaves the list's tab shown.
TEST_F(StrategyDealTest, TheOrderListsShortcutsOfferTheGalleriesCards) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenStrategyGroup(&trade);
  ASSERT_TRUE(f);
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 2);
  Pump();
  auto* deal = dynamic_cast<CViewStrategyDeal*>(trade->GetTabView(2));
  ASSERT_TRUE(deal);
  ASSERT_EQ(deal->GetShortcutCount(), 2);
  const char* captions[] = {"策略一 ▼", "策略二 ▼"};
  for (int i = 0; i < 2; ++i) {
    CString text;
    ASSERT_TRUE(deal->GetDlgItem(IDC_SD_SHORTCUT_FIRST + i));
    deal->GetDlgItem(IDC_SD_SHORTCUT_FIRST + i)->GetWindowText(text);
    EXPECT_EQ(text, captions[i]);
  }
  EXPECT_FALSE(trade->GetTabView(1)) << "策略二 not shown yet";
  std::vector<size_t> offered;
  deal->m_choose = [&](UINT, const std::vector<CStrategyPane*>& cards) {
    offered.push_back(cards.size());
    return -1;
  };
  deal->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SD_SHORTCUT_FIRST + 1, BN_CLICKED),
                    reinterpret_cast<LPARAM>(deal->GetDlgItem(IDC_SD_SHORTCUT_FIRST + 1)->GetSafeHwnd()));
  EXPECT_EQ(offered, std::vector<size_t>{13}) << "策略二's cards";
  EXPECT_EQ(trade->GetCurSel(), 2);
}

}  // namespace
