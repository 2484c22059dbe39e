// The strategy gallery's card layout and the strategy order list's legs:
// which contracts become legs, the volume and price-type rules of the row
// editors, and a leg priced by its first quote.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <XTPControlGallery.h>
#include <XTPPropExchange.h>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "StrategyMarket.h"
#include "StrategyPack.h"
#include "StrategySymbolDlg.h"
#include "ViewStrategy.h"
#include "ViewStrategyDeal.h"
#include "ZephtRecItemCombo.h"

namespace {

// A gallery of n cards of one template, laid out for a width.
std::unique_ptr<CViewStrategy> Gallery(int nCards) {
  // Builds the section as XML text and reads it through DoPropExchange, the way a saved layout
  // comes in. Each card has the same name, picture and rule, so only the number of cards matters
  // to the layout.
  CString xml = "<View-0>";
  for (int i = 0; i < nCards; ++i) xml += "<Strategy Name=\"c\" Description=\"d\" IconIndex=\"0\" ClassRule=\"CRule30\"/>";
  xml += "</View-0>";
  CXTPPropExchangeXMLNode node(TRUE, NULL, "View-0");
  EXPECT_TRUE(node.LoadFromString(static_cast<LPCSTR>(xml)));
  auto view = std::make_unique<CViewStrategy>();
  // The unique_ptr owns the view, so its delete-on-destroy flag is cleared to leave one owner.
  view->m_bDeleteOnDestroy = FALSE;
  // Both loads run on every gallery, so each card count checked below also proves that loading
  // again does not double the cards.
  view->DoPropExchange(&node);
  view->DoPropExchange(&node);  // a second load adds nothing
  return view;
}

// A card takes 232 by 243 pixels. At width 1000 the right edges run 232, 464, 696, 928; a fifth
// card would end at 1160, so it starts the second row at top 243, and two rows make a height of
// 486.
TEST(StrategyGalleryTest, CardsFillRowsLeftToRight) {
  struct Case {
    int cards, width;
    std::vector<int> rights, tops;
    int height;
  };
  // rights and tops hold one entry per card. A further card joins a row only while its right edge
  // stays below the width, so at 928 the fourth card wraps. The first card of a row is placed even
  // when it does not fit, as at width 200.
  const Case cases[] = {
      {5, 1000, {232, 464, 696, 928, 232}, {0, 0, 0, 0, 243}, 486},
      {3, 200, {232, 232, 232}, {0, 243, 486}, 729},  // narrower than a card: one a row
      {4, 928, {232, 464, 696, 232}, {0, 0, 0, 243}, 486},  // an edge reaching the width starts a row
      {0, 1000, {}, {}, 0},
  };
  for (const Case& c : cases) {
    auto view = Gallery(c.cards);
    // A fatal check, because the loop below indexes the expected edges by card number.
    ASSERT_EQ(view->GetCardCount(), c.cards);
    view->LayoutCards(c.width);
    for (int i = 0; i < c.cards; ++i) {
      EXPECT_EQ(view->GetCard(i)->m_rcItem.right, c.rights[static_cast<size_t>(i)]) << c.cards << "/" << c.width << " #" << i;
      EXPECT_EQ(view->GetCard(i)->m_rcItem.top, c.tops[static_cast<size_t>(i)]) << c.cards << "/" << c.width << " #" << i;
    }
    EXPECT_EQ(view->GetScrollHeight(), c.height) << c.cards << "/" << c.width;
  }
}

TEST(StrategyGalleryTest, OnlyTheFirstTwentyFiveCardsHaveButtonIds) {
  auto view = Gallery(30);
  EXPECT_EQ(view->GetCardCount(), 30);
  EXPECT_EQ(CViewStrategy::kMaxWorkingCards, 25);
  // The view holds 30 cards here, so the id after the last one is refused for being out of the id
  // range, not for want of a card. Both ends of the range are tried.
  EXPECT_EQ(view->MakeCardPacks(IDC_STRATEGY_LAST_CARD + 1), nullptr);
  EXPECT_EQ(view->MakeCardPacks(IDC_STRATEGY_FIRST_CARD - 1), nullptr);
}

TEST(StrategyDealRulesTest, VolumeAndTimeInForce) {
  // The kept range is 1 to 1000 with both ends included: 0 and -3 rise to 1, 5000 falls to 1000,
  // and 999 passes unchanged.
  const std::pair<double, int> volumes[] = {{0, 1}, {-3, 1}, {1, 1}, {999, 999}, {1000, 1000}, {5000, 1000}};
  for (const auto& [typed, kept] : volumes) EXPECT_EQ(CViewStrategyDeal::ClampVolume(typed), kept) << typed;
  // Price type 4 is market and 0 is limit. Only a pair that cannot stand is changed: 'R' on a
  // market leg becomes 'I', 'I' on a limit leg becomes 'R', while 'F' on a market leg is kept.
  EXPECT_EQ(CViewStrategyDeal::TifForPriceType('R', 4), 'I') << "a market leg cannot rest";
  EXPECT_EQ(CViewStrategyDeal::TifForPriceType('F', 4), 'F');
  EXPECT_EQ(CViewStrategyDeal::TifForPriceType('I', 0), 'R') << "a limit leg rests";
}

// Runs the order list in a real window under a popup parent that is never shown, with the view's
// questions and messages replaced by lambdas. The market fixture is set up first and torn down
// last, so the view lives wholly inside the market's lifetime.
class StrategyDealTest : public StrategyMarketTest {
 protected:
  void SetUp() override {
    StrategyMarketTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1000, 700), nullptr, 0));
    deal_ = std::make_unique<CViewStrategyDeal>();
    // Every question is answered TRUE and every message is collected in told_, so a test runs
    // unattended and can count what the user would have been told.
    deal_->m_ask = [](const CString&) { return TRUE; };
    deal_->m_tell = [this](const CString& t) { told_.push_back(t); };
    ASSERT_TRUE(deal_->CreateView(&parent_, CRect(0, 0, 1000, 700), 1));
    // Called by hand because there is no frame window here to send the initial update to the view.
    deal_->OnInitialUpdate();
  }
  void TearDown() override {
    // gtest runs TearDown even after a failed assertion in SetUp, so the view may be missing or
    // have no window. The child window goes before its C++ object and before the parent.
    if (deal_ && deal_->GetSafeHwnd()) deal_->DestroyWindow();
    deal_.reset();
    parent_.DestroyWindow();
    StrategyMarketTest::TearDown();
  }
  // month is an index from 0 and call picks the call or the put of the strike. Most callers
  // dereference the result unchecked, so ask only for strikes the market fixture lists.
  const CSymbolInfoFutOpt* Contract(int month, double strike, bool call) {
    return txo_->GetMonthList(month)->GetOptSymbolInfo(strike, call);
  }
  // Setting an editor's value does not by itself reach the order in these tests; they set the item
  // first and then call this to run the view's change handler for that row and column.
  void ChangeItem(int row, int item) { deal_->OnLegValueChanged(deal_->GetLegRow(row), item); }

  // Declared before the window and the view, so it is constructed ahead of them and destroyed
  // after them.
  zephtest::RegionResourceScope region_;
  CWnd parent_;
  std::unique_ptr<CViewStrategyDeal> deal_;
  std::vector<CString> told_;
};

TEST_F(StrategyDealTest, ThePickerNamesAContractOfTheChainsAndTheSideWhenAsked) {
  const COptSymbolList* month = txo_->GetMonthList(0);
  ASSERT_TRUE(month && month->GetCount() >= 2);
  const CFutOptTarget* txf = StockMgr()->arrFutures.LookupFromTargetID("TXF");
  ASSERT_TRUE(txf && txf->GetFuturesCount() > 0);
  // kind 2 asks for an index option and kind 1 for a future; flag 1 also asks for the side. steps
  // are played into the dialog, the other fields are what the call must hand back.
  struct Case {
    int kind, flag;
    std::vector<dlgtest::Step> steps;
    int result;
    CString id;
    char side;
  } cases[] = {
      // The index options first, the lowest strike's put sold.
      {2, 1,
       {[](HWND h) {
          // Row 0 is the lowest strike; row 1 is the put in the call/put list and the sale in the
          // side list. These rows give the expected id and the 'S'.
          dlgtest::SelectRow(h, CStrategySymbolDlg::IDC_STRIKE, 0, true);
          dlgtest::SelectRow(h, CStrategySymbolDlg::IDC_CALLPUT, 1, true);
          dlgtest::SelectRow(h, CStrategySymbolDlg::IDC_SIDE, 1, true);
          dlgtest::Ok(h);
        }},
       1, month->GetOptSymbolInfo(month->GetOptSymbolInfo(0)->dStrike, FALSE)->strID, 'S'},
      // The index futures' near month; without the flag the side stays.
      {1, 0, {[](HWND h) { dlgtest::Ok(h); }}, 1, txf->GetFutures(0)->strID, 'X'},
      {2, 1, {[](HWND h) { dlgtest::Cancel(h); }}, 0, "", 'X'},
  };
  for (Case& c : cases) {
    CString id, name;
    // 'X' is neither side, so it shows whether the picker wrote to side. It must survive both the
    // pick without the flag and the cancelled one.
    char side = 'X';
    int result = 0;
    {
      // The driver has to exist before the call, since StrategyGetSymbol returns only once its
      // dialog is closed. The block ends the driver before the results are checked and the next
      // case starts.
      dlgtest::Driver d(c.steps);
      result = StrategyGetSymbol(c.kind, c.flag, &parent_, id, name, side);
    }
    EXPECT_EQ(result, c.result) << c.kind;
    EXPECT_EQ(id, c.id) << c.kind;
    EXPECT_EQ(side, c.side) << c.kind;
    // The name is filled exactly when a contract was picked; a cancel leaves both id and name
    // empty.
    EXPECT_EQ(name.IsEmpty(), result == 0) << c.kind;
  }
}

TEST_F(StrategyDealTest, PickedContractsBecomeLegsAndRetakeALeg) {
  const COptSymbolList* month = txo_->GetMonthList(0);
  ASSERT_TRUE(month && month->GetCount() >= 4);
  const CSymbolInfoFutOpt* first = month->GetOptSymbolInfo(0);
  const CSymbolInfoFutOpt* other = month->GetOptSymbolInfo(2);
  // The lambda below captures next by reference, so assigning to it later changes what the
  // following pick returns.
  const CSymbolInfoFutOpt* next = first;
  std::vector<int> flags;
  // Stands in for the picker dialog. It logs the flag before anything else, so refused picks are
  // counted too, returns 0 for futures, and writes a side only when asked, as the real picker
  // does.
  deal_->m_pick = [&](int kind, int flag, CString& id, CString& name, char& side) {
    flags.push_back(flag);
    if (kind != 2 || !next) return 0;
    id = next->strID;
    name = next->strName;
    if (flag == 1) side = 'S';
    return 1;
  };
  ASSERT_TRUE(deal_->AddPickedLeg(TRUE));
  ASSERT_EQ(deal_->GetLegCount(), 1);
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, first->strID);
  EXPECT_EQ(deal_->GetLeg(0)->m_cBS, 'S');
  EXPECT_EQ(deal_->GetLeg(0)->m_nDealKind, 2);
  EXPECT_FALSE(deal_->AddPickedLeg(FALSE)) << "no futures picked";
  EXPECT_EQ(deal_->GetLegCount(), 1);

  next = other;
  ASSERT_TRUE(deal_->RepickLeg(deal_->GetLegRow(0)));
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, other->strID);
  EXPECT_EQ(deal_->GetLeg(0)->m_cBS, 'S') << "the side stays";
  // Still one leg in the calculation model: a retaken leg replaces its old contract there and does
  // not join it.
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 1);
  // The middle 1 comes from the refused futures pick, which asked for the side as well.
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 0})) << "a new leg asks for the side, a retaken one not";
}

TEST_F(StrategyDealTest, TheKeepBoxLeavesTheGradientBehindItsText) {
  CWnd* keep = deal_->GetDlgItem(IDC_SD_KEEP);
  ASSERT_TRUE(keep);
  CClientDC dc(keep);
  // Sends the message a button sends its parent before painting. The reply is the background
  // brush, and the handler's text settings stay in the DC, so both can be read afterwards. A null
  // brush paints nothing, which keeps the gradient visible.
  const HBRUSH brush = reinterpret_cast<HBRUSH>(
      deal_->SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(keep->m_hWnd)));
  EXPECT_EQ(brush, static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(dc.GetTextColor(), ::GetSysColor(COLOR_BTNTEXT));
}

// The lower three fifths: the summary (its own height) over the chart on
// the left, the analysis on the right; the grid fills what is above them
// from the marker's corner, the marker gone. The panes refuse to move.
TEST_F(StrategyDealTest, ThePanesDockUnderTheGridAndStayThere) {
  EXPECT_EQ(deal_->GetDlgItem(IDC_SD_PLACE), nullptr);
  CXTPDockingPaneManager* panes = deal_->GetPaneManager();
  ASSERT_NE(panes, nullptr);
  CXTPDockingPane* calc = panes->FindPane(IDP_SD_CALC);
  CXTPDockingPane* summary = panes->FindPane(IDP_SD_SUMMARY);
  ASSERT_TRUE(calc && summary);
  EXPECT_EQ(calc->GetChild(), deal_->GetCalcPane());
  EXPECT_EQ(summary->GetChild(), deal_->GetSummaryPane());
  // Panes and grid may have different parent windows, so each rectangle is taken in screen
  // coordinates and converted to the view's client area before they are compared.
  auto inView = [this](CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    deal_->ScreenToClient(&r);
    return r;
  };
  CRect client;
  deal_->GetClientRect(&client);
  const CRect c = inView(deal_->GetCalcPane()), s = inView(deal_->GetSummaryPane());
  const CRect grid = inView(deal_->GetGrid());
  EXPECT_NEAR(c.left, client.Width() / 2, 8);
  EXPECT_NEAR(c.right, client.right, 2);
  EXPECT_LT(s.right, c.left);
  EXPECT_NEAR(s.left, 0, 2);
  // A second summary dialog, created only to be measured, gives the expected height. Dialog
  // templates are scaled by the font, so a fixed pixel number would not hold on every machine.
  CRect tpl;
  CStrategySummaryDlg probe;
  ASSERT_TRUE(probe.Create(deal_.get()));
  probe.GetWindowRect(&tpl);
  probe.DestroyWindow();
  EXPECT_EQ(s.Height(), tpl.Height()) << "the summary keeps its own height";
  EXPECT_EQ(s.top, c.top) << "caption-less panes start together";
  // The bottom bar is taken off before the split: with 650 pixels left above it, the panes get 650
  // * 3 / 5 = 390, give or take 12.
  EXPECT_NEAR(c.Height(), (client.Height() - deal_->GetBottomBarHeight()) * 3 / 5, 12);
  // The grid may end up to 8 pixels above the panes but must not run under them.
  EXPECT_LE(grid.bottom, c.top);
  EXPECT_GE(grid.bottom, c.top - 8);
  EXPECT_EQ(grid.Width(), client.Width());
  // The chart pane is checked only where it exists; the rest of the layout must hold without it.
  if (CXTPDockingPane* chart = panes->FindPane(IDP_SD_CHART)) {
    const CRect k = inView(chart->GetChild());
    EXPECT_GE(k.top, s.bottom);
    EXPECT_NEAR(k.bottom, c.bottom, 2);
    EXPECT_EQ(k.left, s.left);
  }
  // Closing or floating is refused; the pane stays docked and open.
  panes->ClosePane(calc);
  EXPECT_FALSE(calc->IsClosed());
  EXPECT_FALSE(panes->FloatPane(summary, CRect(0, 0, 100, 100)));
  EXPECT_FALSE(summary->IsFloating());
  // A resize keeps the split: three fifths of the new height, the summary its own.
  for (CSize size : {CSize(800, 1300), CSize(1200, 900)}) {
    deal_->MoveWindow(0, 0, size.cx, size.cy);
    deal_->GetClientRect(&client);
    EXPECT_NEAR(inView(deal_->GetCalcPane()).right, client.right, 2);
    EXPECT_NEAR(inView(deal_->GetCalcPane()).Height(), (client.Height() - deal_->GetBottomBarHeight()) * 3 / 5, 12)
        << size.cy;
    EXPECT_EQ(inView(deal_->GetSummaryPane()).Height(), tpl.Height());
  }
}

TEST_F(StrategyDealTest, PacksBecomeCheckedLegsOfTheAcceptedProductsOnly) {
  // Kind 9 is no accepted product. The leg is put between two good ones to show that it is skipped
  // alone: the legs on either side are still added, in their order.
  CSymbolInfoFutOpt stock;  // not an index option or future
  stock.strID = "2330.TW";
  stock.nKind = 9;
  CStrategyPack pack;
  pack.AddLeg(Contract(0, 23000, true), 'B');
  pack.AddLeg(&stock, 'B');
  pack.AddLeg(Contract(0, 23000, false), 'S');
  CStrategyPackVector packs;
  packs.Add(new CStrategyPack(pack));
  // The same packs are added again further down, so the call must leave the caller's vector
  // usable.
  ASSERT_TRUE(deal_->AddStrategyPacks(&packs, FALSE, TRUE));
  ASSERT_EQ(deal_->GetLegCount(), 2);
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, Contract(0, 23000, true)->strID);
  EXPECT_EQ(deal_->GetLeg(1)->m_cBS, 'S');
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 2);
  // A null vector is refused with FALSE.
  EXPECT_FALSE(deal_->AddStrategyPacks(nullptr, FALSE, TRUE));

  // A second pack unchecks the legs there: they leave the model, their rows stay.
  ASSERT_TRUE(deal_->AddStrategyPacks(&packs, FALSE, TRUE));
  // Four rows but two legs in the model: the model follows the check marks, not the rows. Checking
  // all then brings it to four.
  EXPECT_EQ(deal_->GetLegCount(), 4);
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 2);
  deal_->CheckAllLegs(TRUE);
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 4);
  deal_->RemoveAllLegs();
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 0);
}

TEST_F(StrategyDealTest, RowEditsFollowTheLegRules) {
  // A volume of -1 means none was given, and the leg gets 1.
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, -1));
  // One leg is seen from two sides: row holds the cells with their editors, leg the order that
  // would be sent. An edit has to leave both in agreement.
  CStockTradeRec* row = deal_->GetLegRow(0);
  COrder* leg = deal_->GetLeg(0);
  EXPECT_EQ(leg->m_nVol, 1);
  EXPECT_EQ(row->GetMaxVolume(), 1000);

  auto* vol = dynamic_cast<CZephtRecItemComboSpin*>(row->GetItem(CViewStrategyDeal::kVolume));
  ASSERT_TRUE(vol);
  // 5000 is above the limit, so the handler stores 1000 in the order and also writes it back to
  // the cell; otherwise the list would show a volume the order does not have.
  vol->SetDoubleValue(5000);
  ChangeItem(0, CViewStrategyDeal::kVolume);
  EXPECT_EQ(leg->m_nVol, 1000);
  EXPECT_EQ(vol->GetDoubleValue(), 1000);

  // Market: no price, and 'R' becomes 'I'; a typed price is a limit at 'R' again.
  auto* price = dynamic_cast<CZephtRecItemComboSpinButton*>(row->GetItem(CViewStrategyDeal::kPrice));
  ASSERT_TRUE(price);
  // Kind 4 clears the price to 0. Going back to kind 0 restores 'R', because the 'I' was only
  // forced by the market type.
  price->SetSelKind(4);
  ChangeItem(0, CViewStrategyDeal::kPrice);
  EXPECT_EQ(leg->m_nPriceType, 4);
  EXPECT_EQ(leg->m_dPrice, 0);
  EXPECT_EQ(leg->m_cTIF, 'I');
  price->SetSelKind(0);
  ChangeItem(0, CViewStrategyDeal::kPrice);
  EXPECT_EQ(leg->m_nPriceType, 0);
  EXPECT_EQ(leg->m_cTIF, 'R');
  price->SetDoubleValue(123);
  ChangeItem(0, CViewStrategyDeal::kPrice);
  EXPECT_EQ(leg->m_dPrice, 123);
  EXPECT_EQ(row->GetStrategyFlag(), 1) << "a typed price stays";
  // With the flag at 1 a quote updates the reference price only; the typed 123 is not overwritten.
  deal_->OnLegQuote(leg->m_strSymbolID);
  EXPECT_EQ(leg->m_dPrice, 123);
  EXPECT_GT(leg->m_dRefPrice, 0);
}

TEST_F(StrategyDealTest, ALegWithoutAPriceTakesItsFirstQuote) {
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, false)->strID, "", 'S', TRUE, 3));
  CStockTradeRec* row = deal_->GetLegRow(0);
  COrder* leg = deal_->GetLeg(0);
  EXPECT_EQ(leg->m_nVol, 3);
  EXPECT_EQ(row->GetStrategyFlag(), 0) << "its symbol was not pooled before";
  // The price is cleared so that the next quote has to fill it. Flag 0 marks a leg still waiting
  // for a price.
  leg->m_dPrice = 0;
  deal_->OnLegQuote(leg->m_strSymbolID);
  EXPECT_GT(leg->m_dPrice, 0);
  EXPECT_EQ(leg->m_dPrice, leg->m_dRefPrice);
  // The first quote sets the flag to 1, the same state that protects a typed price in the test
  // above.
  EXPECT_EQ(row->GetStrategyFlag(), 1);
}

TEST_F(StrategyDealTest, ShiftingStopsAtTheMonthsEdge) {
  const COptSymbolList* month = txo_->GetMonthList(0);
  // Each strike holds its call and then its put, so the last but one entry is the call of the
  // highest strike. The assertion below guards that order.
  const CSymbolInfoFutOpt* top = month->GetOptSymbolInfo(month->GetCount() - 2);  // the top call
  ASSERT_TRUE(top && top->bCall);
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, 1));
  // TRUE moves one listed strike up, 23000 to 23100; the two moves down then pass 23000 and end at
  // 22900.
  deal_->ShiftStrikes(TRUE);
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, Contract(0, 23100, true)->strID);
  deal_->ShiftStrikes(FALSE);
  deal_->ShiftStrikes(FALSE);
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, Contract(0, 22900, true)->strID);
  ASSERT_TRUE(deal_->AddLeg(top->strID, "", 'S', TRUE, 1));
  // The shift is all or nothing. The first leg could go up to 23000, but the second has no higher
  // strike, so neither moves and the distance between the legs is kept.
  deal_->ShiftStrikes(TRUE);
  EXPECT_EQ(deal_->GetLeg(0)->m_strSymbolID, Contract(0, 22900, true)->strID) << "a leg at the top strike stops all";
  EXPECT_EQ(deal_->GetLeg(1)->m_strSymbolID, top->strID);
}

TEST_F(StrategyDealTest, NothingCheckedIsNotSent) {
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, 1));
  deal_->CheckAllLegs(FALSE);
  // Zero orders go out, the user gets exactly one message, and the unchecked leg stays in the
  // list.
  EXPECT_EQ(deal_->SendCheckedLegs(), 0);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(deal_->GetLegCount(), 1);
}

}  // namespace

namespace {

TEST_F(StrategyDealTest, OrderFilesKeepTheLegsAndSkipForeignOrders) {
  const std::string dir = ::testing::TempDir();
  const CString empty = (dir + "/strategy-empty.xml").c_str(), two = (dir + "/strategy-two.xml").c_str();
  ASSERT_TRUE(deal_->SaveOrderFile(empty));
  // TRUE opens the node for loading; the nodes made with FALSE in these tests are for storing.
  CXTPPropExchangeXMLNode root(TRUE, NULL, "FinloOrdersFile");
  ASSERT_TRUE(root.LoadFromFile(empty));
  EXPECT_NE(root.GetXML().Find("<Orders"), -1) << static_cast<LPCSTR>(root.GetXML());
  // The blank after "<Order" matters: without it the search would also match the "<Orders"
  // container that an empty list still writes.
  EXPECT_EQ(root.GetXML().Find("<Order "), -1);
  ASSERT_TRUE(deal_->LoadOrderFile(empty));
  EXPECT_EQ(deal_->GetLegCount(), 0);

  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, 2));
  ASSERT_TRUE(deal_->AddLeg(Contract(1, 23500, false)->strID, "", 'S', TRUE, 1));
  // Set on the order itself, past the cell, so the file must take the price from the order. The
  // loaded leg must also keep 321 and not be priced afresh.
  deal_->GetLeg(0)->m_dPrice = 321;
  ASSERT_TRUE(deal_->SaveOrderFile(two));
  deal_->RemoveAllLegs();
  ASSERT_TRUE(deal_->LoadOrderFile(two));
  // Loading appends, so the two legs come twice: indexes 0 and 1 from the first load, 2 and 3 from
  // the second.
  ASSERT_TRUE(deal_->LoadOrderFile(two));
  ASSERT_EQ(deal_->GetLegCount(), 4) << "loading adds";
  EXPECT_EQ(deal_->GetLeg(0)->m_dPrice, 321) << "the saved price";
  EXPECT_EQ(deal_->GetLeg(0)->m_nVol, 2);
  EXPECT_EQ(deal_->GetLeg(1)->m_cBS, 'S');
  EXPECT_EQ(deal_->GetLeg(3)->m_strSymbolID, Contract(1, 23500, false)->strID);
  EXPECT_EQ(deal_->GetCalcPane()->GetModel().GetLegCount(), 4);

  // An order of the file that is no strategy leg stays out.
  CXTPPropExchangeXMLNode file(FALSE, NULL, "FinloOrdersFile");
  // A storing node has to be prepared with this call before sections can be added to it.
  ASSERT_TRUE(file.OnBeforeExchange());
  {
    std::unique_ptr<CXTPPropExchangeXMLNode> orders(file.GetSection("Orders"));
    std::unique_ptr<CXTPPropExchangeEnumerator> e(orders->GetEnumerator("Order"));
    // 2 is the number of orders about to be written; each GetNext below hands out the element for
    // one of them.
    POSITION pos = e->GetPosition(2);
    // Both orders are copies of a good leg with one field changed, the flag here and the deal kind
    // below. Each field alone must therefore be enough to keep an order out.
    COrder plain = *deal_->GetLeg(0);
    plain.m_nFlag = 0;
    std::unique_ptr<CXTPPropExchangeXMLNode> a(e->GetNext(pos));
    plain.DoPropExchange(a.get());
    COrder stock = *deal_->GetLeg(0);
    stock.m_nDealKind = 0;
    std::unique_ptr<CXTPPropExchangeXMLNode> b(e->GetNext(pos));
    stock.DoPropExchange(b.get());
  }
  // Written after the block above has released the section, the enumerator and both order nodes.
  ASSERT_TRUE(file.SaveToFile(two));
  deal_->RemoveAllLegs();
  ASSERT_TRUE(deal_->LoadOrderFile(two));
  EXPECT_EQ(deal_->GetLegCount(), 0);
  EXPECT_FALSE(deal_->LoadOrderFile((dir + "/no-such-file.xml").c_str()));
}

}  // namespace

namespace {

TEST_F(StrategyDealTest, ListCommandsActOnEveryLeg) {
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, 400));
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, false)->strID, "", 'S', TRUE, 2));
  // 400 * 3 = 1200 is cut to 1000, while 2 * 3 = 6 fits. Each leg is limited on its own.
  deal_->MultiplyVolumes(3);
  EXPECT_EQ(deal_->GetLeg(0)->m_nVol, 1000) << "at most 1,000";
  EXPECT_EQ(deal_->GetLeg(1)->m_nVol, 6);
  // A factor of 1 does not multiply: it resets every volume to 1, here from 1000 and 6.
  deal_->MultiplyVolumes(1);
  EXPECT_EQ(deal_->GetLeg(0)->m_nVol, 1);
  EXPECT_EQ(deal_->GetLeg(1)->m_nVol, 1);

  // The result tells whether some leg changed its type, so the second identical call returns
  // FALSE.
  EXPECT_TRUE(deal_->SetPriceType(TRUE));
  EXPECT_FALSE(deal_->SetPriceType(TRUE)) << "nothing changed";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(deal_->GetLeg(i)->m_nPriceType, 4);
    EXPECT_EQ(deal_->GetLeg(i)->m_cTIF, 'I');
  }
  deal_->SetTimeInForce('F');
  EXPECT_EQ(deal_->GetLeg(1)->m_cTIF, 'F');
  EXPECT_EQ(deal_->GetLeg(1)->m_nPriceType, 4) << "FOK keeps a market leg";
  // 'R' makes a market leg a limit at the price its cell shows.
  auto* price = dynamic_cast<CZephtRecItemComboSpinButton*>(deal_->GetLegRow(0)->GetItem(CViewStrategyDeal::kPrice));
  ASSERT_TRUE(price);
  // Only the cell is changed, with no change handler run, so the 88 found in the order below can
  // only have been read from the cell.
  price->SetDoubleValue(88);
  deal_->SetTimeInForce('R');
  EXPECT_EQ(deal_->GetLeg(0)->m_nPriceType, 0);
  EXPECT_EQ(deal_->GetLeg(0)->m_dPrice, 88);
  EXPECT_EQ(deal_->GetLeg(0)->m_cTIF, 'R');
  EXPECT_EQ(deal_->GetLeg(1)->m_nPriceType, 0) << "every leg rests now";
  // FALSE because both legs are limits already, yet the call still prices them again: the 88 gives
  // way to the symbol's price. The result speaks of the type, not of the price.
  EXPECT_FALSE(deal_->SetPriceType(FALSE));
  EXPECT_GT(deal_->GetLeg(0)->m_dPrice, 0) << "a limit at the symbol's price";
  EXPECT_NE(deal_->GetLeg(0)->m_dPrice, 88);
}

}  // namespace

namespace {

TEST_F(StrategyDealTest, OpenPositionsReplaceTheLegsOneAContractAndSide) {
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 22000, true)->strID, "", 'B', TRUE, 1));
  // Builds one position record; side 1 is a buy and 2 a sale. The record starts zeroed and
  // snprintf cuts an id that is too long, so the symbol always ends in a null.
  auto rec = [](const CString& id, int side, int qty) {
    QUILLP_TFX_OI_RECORD r{};
    std::snprintf(r.symbol, sizeof r.symbol, "%s", static_cast<LPCSTR>(id));
    r.nSide = side;
    r.nQuantity = qty;
    return r;
  };
  const CString put = Contract(0, 23000, false)->strID;
  // The put sold as 1 and 3 makes one leg of 4 although another record stands between them. The
  // bought 2 of the same contract is not netted against it but becomes a leg of its own.
  deal_->ImportPositions({rec(put, 2, 1), rec("2330.TW", 1, 5), rec(put, 2, 3), rec(put, 1, 2)});
  ASSERT_EQ(deal_->GetLegCount(), 2) << "the earlier leg went; the stock is no leg";
  EXPECT_EQ(deal_->GetLeg(0)->m_cBS, 'S');
  EXPECT_EQ(deal_->GetLeg(0)->m_nVol, 4) << "the same contract and side summed";
  EXPECT_EQ(deal_->GetLeg(1)->m_cBS, 'B');
  EXPECT_EQ(deal_->GetLeg(1)->m_nVol, 2);
  deal_->ImportPositions({});
  EXPECT_EQ(deal_->GetLegCount(), 0) << "an answer without positions empties the list";
}

}  // namespace

namespace {

TEST_F(StrategyDealTest, ThePagesSectionReplacesTheLegsWhenLoadedAgain) {
  ASSERT_TRUE(deal_->AddLeg(Contract(0, 23000, true)->strID, "", 'B', TRUE, 2));
  // Stores the list into one node, then reads its XML through a loading node. The second read must
  // not add a leg, unlike LoadOrderFile, where loading twice doubles the list.
  CXTPPropExchangeXMLNode page(FALSE, NULL, "View-2");
  ASSERT_TRUE(page.OnBeforeExchange());
  deal_->DoPropExchange(&page);
  CXTPPropExchangeXMLNode again(TRUE, NULL, "View-2");
  ASSERT_TRUE(again.LoadFromString(static_cast<LPCSTR>(page.GetXML())));
  deal_->DoPropExchange(&again);
  deal_->DoPropExchange(&again);
  ASSERT_EQ(deal_->GetLegCount(), 1);
  EXPECT_EQ(deal_->GetLeg(0)->m_nVol, 2);
}

}  // namespace

namespace {

// The continuous options id carries the near month's implied volatility at
// the money (field 185, percent), beside the index's own (219).
TEST_F(StrategyDealTest, TheOptionsTargetCarriesTheNearMonthsVolatility) {
  CStockKey* key = StockMgr()->AddPoolStockKey("TXO00.TF", 0);
  ASSERT_TRUE(key);
  // The value is in percent, so a plausible volatility lies between 5 and 60, not between 0.05 and
  // 0.6.
  const double iv = StockMgr()->StkFieldDouble(key, 185);
  EXPECT_GT(iv, 5);
  EXPECT_LT(iv, 60);
  EXPECT_GT(StockMgr()->StkFieldDouble(key, 219), 0);
  CStockKey* index = StockMgr()->AddPoolStockKey("TSE.TW", 0);
  EXPECT_EQ(StockMgr()->StkFieldDouble(index, 185), 0) << "only the options' id";
  // Gives back the two pool entries this test added, one delete for each add.
  StockMgr()->DelPoolStockKey("TXO00.TF");
  StockMgr()->DelPoolStockKey("TSE.TW");
}

}  // namespace

namespace {

// The trade page around the order list: its tabs' captions and views.
class CFakeTabOwner : public CWnd, public IViewOwner {
 public:
  // Fixed answers to the parts of the interface these tests do not vary; only the captions and the
  // views are set by a test.
  HWND GetActiveTabWindow() const override { return NULL; }
  int GetOwnerPageKind() const override { return 14; }
  void SetOwnerValue(int) override {}
  int GetOwnerHoldFlag() const override { return 0; }
  int GetOwnerCurSel() const override { return 0; }
  void SelectOwnerTab(int) override {}
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR) const override { return {}; }
  BOOL AddResultCache(const std::shared_ptr<QueryRecord>&) override { return FALSE; }
  CString GetOwnerTabCaption(int nIndex) const override {
    // The range is checked before the cast, since a negative index such as -1 would turn into a
    // huge size_t. Outside the range there is no caption, and below no view.
    return nIndex >= 0 && nIndex < static_cast<int>(captions.size()) ? captions[static_cast<size_t>(nIndex)] : CString();
  }
  CViewBase* GetOwnerTabView(int nIndex) override {
    return nIndex >= 0 && nIndex < static_cast<int>(views.size()) ? views[static_cast<size_t>(nIndex)] : nullptr;
  }
  // captions and views are parallel, one entry per tab, and have to be filled together. The view
  // pointers are not owned.
  std::vector<CString> captions;
  std::vector<CViewBase*> views;
};

// The child's place in its parent's client coordinates. A missing child gives an empty rectangle,
// and two missing children would compare equal, so a test should first assert that its reference
// rectangle is not empty.
CRect ChildRect(CWnd& parent, UINT nID) {
  CRect r;
  if (CWnd* w = parent.GetDlgItem(nID)) {
    w->GetWindowRect(&r);
    parent.ScreenToClient(&r);
  }
  return r;
}

}  // namespace

// Puts the order list on a trade page of three tabs, so that shortcut buttons have galleries to
// refer to. The view keeps a plain pointer to owner_, which holds because the inherited TearDown
// destroys the view while this fixture's members still exist.
class StrategyShortcutTest : public StrategyDealTest {
 protected:
  void SetUp() override {
    StrategyDealTest::SetUp();
    // Three cards of a straddle, each with its own picture.
    CXTPPropExchangeXMLNode node(TRUE, NULL, "View-0");
    ASSERT_TRUE(node.LoadFromString("<View-0><Strategy Name=\"a\" Description=\"da\" IconIndex=\"0\" ClassRule=\"CRule30\"/>"
                                    "<Strategy Name=\"b\" Description=\"db\" IconIndex=\"1\" ClassRule=\"CRule30\"/>"
                                    "<Strategy Name=\"c\" Description=\"dc\" IconIndex=\"2\" ClassRule=\"CRule30\"/></View-0>"));
    node.SetCompactMode(TRUE);
    gallery_ = std::make_unique<CViewStrategy>();
    gallery_->m_bDeleteOnDestroy = FALSE;
    gallery_->DoPropExchange(&node);
    ASSERT_EQ(gallery_->GetCardCount(), 3);
    ASSERT_EQ(gallery_->GetCard(1)->m_strName, "b");
    owner_.captions = {"策略一", "策略二", "策略下單"};
    // Tabs 0 and 1 show the same gallery under different captions. Tab 2 is the order list itself,
    // which gives the tests a shortcut to a tab that is no gallery.
    owner_.views = {gallery_.get(), gallery_.get(), deal_.get()};
    deal_->m_pOwner = &owner_;
  }
  // buttons is the inner XML of the StrategyButtons element; the view reads it as part of its page
  // section.
  void Load(const char* buttons) {
    CString xml;
    xml.Format("<View-2><StrategyButtons>%s</StrategyButtons></View-2>", buttons);
    CXTPPropExchangeXMLNode node(TRUE, NULL, "View-2");
    ASSERT_TRUE(node.LoadFromString(static_cast<LPCSTR>(xml)));
    node.SetCompactMode(TRUE);  // as the trade page's layout is read
    deal_->DoPropExchange(&node);
  }
  CFakeTabOwner owner_;
  std::unique_ptr<CViewStrategy> gallery_;
};

TEST_F(StrategyShortcutTest, TheSettingsShortcutsStandWhereTheImportButtonWasAndTheRestMoveOn) {
  // Measured before the load, which moves these buttons.
  const CRect import = ChildRect(*deal_, IDC_SD_IMPORT), load = ChildRect(*deal_, IDC_SD_LOAD);
  ASSERT_FALSE(import.IsRectEmpty());
  // Buttons follow the order of the settings, not of the tabs, and their ids run on without a gap:
  // the skipped -1 uses none, so tab 0 gets the second id.
  Load(R"(<StrategyButton RefView="1"/><StrategyButton RefView="-1"/><StrategyButton RefView="0"/>)");
  ASSERT_EQ(deal_->GetShortcutCount(), 2) << "-1 makes none";
  CString text;
  deal_->GetDlgItem(IDC_SD_SHORTCUT_FIRST)->GetWindowText(text);
  EXPECT_EQ(text, "策略二 ▼");
  deal_->GetDlgItem(IDC_SD_SHORTCUT_FIRST + 1)->GetWindowText(text);
  EXPECT_EQ(text, "策略一 ▼");
  EXPECT_EQ(ChildRect(*deal_, IDC_SD_SHORTCUT_FIRST), import);
  // Each shortcut takes the import button's width and a gap of 2. At a width of 60 the step is 62,
  // and two shortcuts push the import and load buttons 124 to the right.
  const int step = import.Width() + 2;
  CRect second = import;
  second.OffsetRect(step, 0);
  EXPECT_EQ(ChildRect(*deal_, IDC_SD_SHORTCUT_FIRST + 1), second);
  EXPECT_EQ(ChildRect(*deal_, IDC_SD_IMPORT).left, import.left + 2 * step);
  EXPECT_EQ(ChildRect(*deal_, IDC_SD_LOAD).left, load.left + 2 * step) << "no button covers another";

  Load(R"(<StrategyButton RefView="0"/>)");
  EXPECT_EQ(deal_->GetShortcutCount(), 2) << "read only while the view has none";
}

TEST_F(StrategyShortcutTest, AShortcutsCardPicksBecomeLegs) {
  Load(R"(<StrategyButton RefView="0"/><StrategyButton RefView="2"/>)");
  ASSERT_EQ(deal_->GetShortcutCount(), 2);
  std::vector<int> offered;
  // Captured by reference below, so the test can change the answer between calls: -1 is no choice,
  // otherwise the index of the card.
  int choice = -1;
  deal_->m_choose = [&](UINT nID, const std::vector<CStrategyPane*>& cards) {
    offered.push_back(static_cast<int>(cards.size()));
    EXPECT_EQ(nID, static_cast<UINT>(IDC_SD_SHORTCUT_FIRST));
    return choice;
  };
  EXPECT_FALSE(deal_->OnShortcut(IDC_SD_SHORTCUT_FIRST)) << "nothing chosen";
  EXPECT_EQ(offered, std::vector<int>{3}) << "the gallery's cards";
  EXPECT_FALSE(deal_->OnShortcut(IDC_SD_SHORTCUT_FIRST + 1)) << "not a gallery's tab";
  // Still one call: a shortcut to a tab without a gallery has to give up before it offers any
  // cards.
  EXPECT_EQ(offered.size(), 1u);

  // The candidate dialog of the chosen card: its selected pick, taken with OK.
  choice = 0;
  // Set up before OnShortcut, which opens the dialog and waits for it. The step returns early
  // until the dialog is visible, so OK is not sent too soon.
  dlgtest::Driver driver({[](HWND h) {
    if (dlgtest::Driver::Waiting(::IsWindowVisible(h))) return;
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
  }});
  EXPECT_TRUE(deal_->OnShortcut(IDC_SD_SHORTCUT_FIRST));
  EXPECT_EQ(deal_->GetLegCount(), 2) << "a straddle's two legs";
}

TEST_F(StrategyShortcutTest, TheGalleryListsEachCardUnderItsTitle) {
  std::vector<CStrategyPane*> cards;
  for (int i = 0; i < gallery_->GetCardCount(); ++i) cards.push_back(gallery_->GetCard(i));
  CXTPControlGallery gallery;
  // Fills the gallery without a window, so the items can be checked without opening a popup.
  CViewStrategyDeal::FillStrategyGallery(gallery, cards);
  CXTPControlGalleryItems* items = gallery.GetItems();
  ASSERT_EQ(items->GetItemCount(), 6);
  EXPECT_EQ(items->GetItemSize(), CSize(212, 161));
  EXPECT_EQ(gallery.GetControlSize().cy, 549);
  // Card i takes two items, its title at 2i and its picture at 2i + 1, hence six items for three
  // cards. The picture's id is i + 1, so id 2 stands for the card at index 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(items->GetItem(2 * i)->IsLabel());
    EXPECT_EQ(items->GetItem(2 * i)->GetCaption(), cards[static_cast<size_t>(i)]->m_strName);
    EXPECT_FALSE(items->GetItem(2 * i + 1)->IsLabel());
    EXPECT_EQ(items->GetItem(2 * i + 1)->GetID(), i + 1) << "0 is no choice";
    EXPECT_EQ(items->GetItem(2 * i + 1)->GetImageIndex(), cards[static_cast<size_t>(i)]->m_nIconIndex);
  }
  // Without cards the answer is -1, nothing chosen; 0 would mean the first card.
  EXPECT_EQ(deal_->ChooseStrategy(IDC_SD_IMPORT, nullptr, {}), -1);
}
