// The trade tab's order form as the program starts it over the install
// image's broker: its price and volume spins ask the form's step table
// (the library's spin provider), so the price steps along the symbol's
// tick grid and the volume by one unit; an order sent with the stepped
// price reaches the broker and lists in 委託查詢.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include <MainFrame.h>
#include <NumSpinCtrl.h>
#include <QueryViews.h>
#include <StockMgr2.h>
#include <TradeBar.h>
#include <TradeOrderForm.h>
#include <TradePaneMgr.h>
#include <sim/Broker.h>

#include "MessagePump.h"
#include "TradeFrameFixture.h"
#include "TradePane.h"

namespace {

using tradeframe::Pump;

class TradeRowsRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEROWS"; }
};

double EditValue(CWnd* pEdit) {
  CString text;
  pEdit->GetWindowText(text);
  text.Remove(',');
  return std::atof(text);
}

TEST_F(TradeRowsRunTest, TheOrderFormsSpinsStepAlongTheSymbolsTicks) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  CTradePane* pane = f->GetTradePaneMgr()->FindTradePane(CTradePaneMgr::kFirstPane);
  ASSERT_TRUE(pane && pane->GetTradeBar());
  CTradeOrderForm* form = pane->GetTradeBar()->GetActiveOrderForm();
  ASSERT_TRUE(form && form->GetSafeHwnd());
  ASSERT_TRUE(form->SetSymbol("2330.TW"));
  const double start = Bid("2330.TW", 2);
  form->SetPrice(start);
  CWnd* price = form->GetDlgItem(CTradeOrderForm::IDC_PRICE);
  auto* priceSpin = dynamic_cast<CTableNumSpinCtrl*>(form->GetDlgItem(CTradeOrderForm::IDC_PRICESPIN));
  ASSERT_TRUE(price && priceSpin);
  ASSERT_EQ(priceSpin->GetTableProvider(), static_cast<CSpinTableProvider*>(form));
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_TRUE(key) << "the form holds the symbol's quote";
  // Two presses up: two grid prices above the bid; one down: one below them.
  // The next grid price past one unit of the price's scale.
  const double unit = 1.0 / StockMgr()->GetDecimalBase(key);
  const double up1 = StockMgr()->FindNearestPrice(key, start + unit, 1);
  const double up2 = StockMgr()->FindNearestPrice(key, up1 + unit, 1);
  ASSERT_GT(up1, start);
  ASSERT_GT(up2, up1);
  EXPECT_DOUBLE_EQ(EditValue(price), start);
  priceSpin->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_DOUBLE_EQ(EditValue(price), up1);
  priceSpin->SendMessage(WM_KEYDOWN, VK_UP, 0);
  Pump();
  EXPECT_DOUBLE_EQ(EditValue(price), up2);
  priceSpin->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_DOUBLE_EQ(EditValue(price), up1);
  auto* volSpin = dynamic_cast<CTableNumSpinCtrl*>(form->GetDlgItem(CTradeOrderForm::IDC_VOLSPIN));
  CWnd* vol = form->GetDlgItem(CTradeOrderForm::IDC_VOL);
  ASSERT_TRUE(vol && volSpin);
  form->SetVolume(1);
  volSpin->SendMessage(WM_KEYDOWN, VK_UP, 0);
  Pump();
  EXPECT_DOUBLE_EQ(EditValue(vol), 2);
  EXPECT_DOUBLE_EQ(form->GetCurrentOrder().m_dPrice, up1);

  // The form's order with the stepped values goes as the pane sends it
  // (a heap order the frame's side frees) and lists in 委託查詢.
  const size_t before = QuillSimBroker()->Orders("0012345").size();
  auto* order = new COrder(form->GetCurrentOrder());
  order->m_strTSID = "SIMS";
  order->m_strAccount = "0012345";
  order->m_cBS = 'B';
  {
    dlgtest::Driver confirm({[](HWND h) { dlgtest::Ok(h); }});
    f->SendMessage(WM_TRADE_ACTION, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(order));
  }
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), before + 1);
  OpenOrderQuery(f);
  auto* view = dynamic_cast<CViewWendStockQueryOrder*>(trade->GetTabView(1));
  ASSERT_TRUE(view);
  EXPECT_TRUE(zephtest::PumpUntil([&] { return view->GetRowOrders().size() == sent.size(); }, 10000));
  bool listed = false;
  for (const COrder* o : view->GetRowOrders()) listed |= o->m_dPrice == up1 && o->m_nVol == 2000;
  EXPECT_TRUE(listed) << "the stepped price and volume at the broker";
}

}  // namespace
