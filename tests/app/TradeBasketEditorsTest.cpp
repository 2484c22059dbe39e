// The basket rows' editors in the program's trade tab: the volume and price
// columns' pickers follow the clicked row's kind of order, the volume spin
// steps in the grid's lots, the order-type choices follow the account's
// credit, and a hidden side-price button leaves no gap in the button row.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include <BasketCells.h>
#include <DealMgr.h>
#include <MainFrame.h>
#include <NumSpinCtrl.h>
#include <Order.h>
#include <TradeView.h>
#include <ViewBasketKinds.h>
#include <ViewTradeM.h>
#include <ZephtPicker.h>
#include <ZephtReportCol.h>

#include "TradeFrameFixture.h"

namespace {

TEST(TradeBasketPickerKindsTest, ThePickersKindsFollowTheDealKindAndTradeType) {
  struct Case {
    int dealKind, tradeType, volume, price;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 2, 0, 0}, {1, 0, 2, 2}, {2, 0, 4, 4},
      {3, 8, 4, CViewTradeM::kNoPicker}, {4, 0, 6, 6}, {5, 9, 9, 7}, {6, 10, -1, -1},
  };
  for (const Case& c : cases) {
    COrder o;
    o.m_nDealKind = c.dealKind;
    o.m_nTradeType = c.tradeType;
    EXPECT_EQ(CViewTradeM::VolumePickerKind(o), c.volume) << c.dealKind << "/" << c.tradeType;
    EXPECT_EQ(CViewTradeM::PricePickerKind(o), c.price) << c.dealKind << "/" << c.tradeType;
  }
}

class TradeBasketEditorsTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "BASKETEDIT"; }
  CViewTradeM* OpenBasket(CMainFrame** ppFrame) {
    CZephtView* trade = nullptr;
    CMainFrame* f = OpenTradeTab(&trade);
    if (!f) return nullptr;
    *ppFrame = f;
    return dynamic_cast<CViewTradeM*>(trade->GetTabView(0));
  }
  COrder Order(const char* symbol, int vol) {
    COrder o;
    o.m_strTSID = "SIMS";
    o.m_strSymbolID = symbol;
    o.m_cBS = 'B';
    o.m_dPrice = Bid(symbol, 2);
    o.m_nVol = vol;
    return o;
  }
  static CZephtReportCol* Column(CViewTradeM* v, int item) {
    return dynamic_cast<CZephtReportCol*>(v->GetGrid()->GetColumns()->Find(item));
  }
  static CRect Place(CWnd* v, int id) {
    CRect r;
    v->GetDlgItem(id)->GetWindowRect(&r);
    v->ScreenToClient(&r);
    return r;
  }
};

TEST_F(TradeBasketEditorsTest, TheColumnsPickersFollowTheRowAndTheVolumeSpinStepsLots) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  ASSERT_TRUE(basket->AddOrders({Order("2330.TW", 5000)}));
  auto* vol = dynamic_cast<CZephtVolPicker*>(Column(basket, 9)->GetPicker());
  auto* price = dynamic_cast<CBasketPricePicker*>(Column(basket, 10)->GetPicker());
  ASSERT_TRUE(vol && price) << "the volume and price columns carry their pickers";
  EXPECT_EQ(vol->GetPickerType(), 0);
  EXPECT_EQ(price->GetPriceKindCount(), 0) << "the price types are the column's own choices";

  // The row's picker lists the symbol's prices; the same kind keeps the picker.
  CStockTradeRec* row = basket->GetRow(0);
  ASSERT_TRUE(row);
  EXPECT_GT(row->FillPickerData(price), 0) << "the book and the day's prices";
  COrder odd = *row->GetOrder();
  EXPECT_FALSE(basket->UpdateRowPicker(odd, 10));
  odd.m_nTradeType = 1;
  EXPECT_TRUE(basket->UpdateRowPicker(odd, 9));
  EXPECT_EQ(dynamic_cast<CZephtVolPicker*>(Column(basket, 9)->GetPicker())->GetPickerType(), 1);
  COrder combo;
  combo.m_nDealKind = 3;
  EXPECT_TRUE(basket->UpdateRowPicker(combo, 10));
  EXPECT_EQ(Column(basket, 10)->GetPicker(), nullptr) << "a combination's price has no picker";

  // The volume cell counts lots: its spin steps one lot of the symbol.
  CTableNumSpinCtrl spin;
  spin.SetUserData(2);
  EXPECT_DOUBLE_EQ(row->GetSpinValue(0, 1, &spin, 5), 6);
  EXPECT_DOUBLE_EQ(row->GetSpinValue(0, -1, &spin, 5), 4);
  spin.SetUserData(1);
  const double up = row->GetSpinValue(0, 1, &spin, row->GetOrder()->m_dPrice);
  EXPECT_GT(up, row->GetOrder()->m_dPrice) << "the price steps along the ticks";
  EXPECT_LT(up, row->GetOrder()->m_dPrice * 1.02);
}

TEST_F(TradeBasketEditorsTest, TheOrderTypesFollowTheAccountsCredit) {
  CMainFrame* f = nullptr;
  ASSERT_TRUE(OpenBasket(&f));
  EXPECT_EQ(CViewTradeM::OrderTypeChoices("SIMS", "0012345"), std::vector<int>{0}) << "a cash account";
  // The simulated broker keeps no credit accounts: a credit type as the proxy would give it.
  ITSConfig* config = DealMgr()->GetConfigObject("SIMS");
  ASSERT_TRUE(config);
  EXPECT_EQ(CViewTradeM::OrderTypeChoicesFor(2, config), (std::vector<int>{0, 5, 6})) << "cash, margin and short sale";
  config->Release();
  EXPECT_TRUE(CViewTradeM::OrderTypeChoicesFor(2, nullptr).empty()) << "no configuration, no choices";
}

TEST_F(TradeBasketEditorsTest, AHiddenSidePriceButtonLeavesNoGap) {
  CMainFrame* f = nullptr;
  CViewTradeM* basket = OpenBasket(&f);
  ASSERT_TRUE(basket);
  auto* emerge = new CViewTradeMEmerge;  // deletes itself with its window
  ASSERT_TRUE(emerge->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE952, nullptr));
  emerge->SetViewID(0);
  emerge->SendMessage(WM_INITIALUPDATE);
  const CRect side = Place(basket, IDC_BASKET_SIDEPRICE);
  const CRect send = Place(basket, IDC_BASKET_SEND);
  EXPECT_GT(send.left, side.left);
  EXPECT_FALSE(emerge->GetDlgItem(IDC_BASKET_SIDEPRICE)->IsWindowVisible());
  EXPECT_EQ(Place(emerge, IDC_BASKET_SEND).left, send.left - side.Width()) << "the send button closes up";
  EXPECT_EQ(Place(emerge, IDC_BASKET_TICKALL).left, Place(basket, IDC_BASKET_TICKALL).left) << "left of it stays";
  emerge->DestroyWindow();
}

}  // namespace
