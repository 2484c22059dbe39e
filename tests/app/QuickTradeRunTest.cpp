// The quick-trade window in the started program: after the demo user's
// trade login it shows 2330.TW's ladder; an order from the ladder reaches the
// simulated broker, shows on its row as "1(0)", and the row's cancel takes it
// away again.
#include <gtest/gtest.h>
#include <windows.h>

#include <DealMgr.h>
#include <MainFrame.h>
#include <Order.h>
#include <QTLadderWnd4.h>
#include <QuickTradeWnd.h>

#include "TradeFrameFixture.h"

namespace {

class QuickTradeRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "QUICKTRADE"; }
};

TEST_F(QuickTradeRunTest, AnOrderFromTheLadderShowsOnItsRowAndItsCancelClearsIt) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  ASSERT_NE(f, nullptr);
  TradeLogIn("SIMS");
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  {
    COrder order;
    order.m_strSymbolID = "2330.TW";
    ASSERT_EQ(f->SendMessage(WM_FRAMEMGR_REQUEST, 6, reinterpret_cast<LPARAM>(&order)), 1);
  }
  CQuickTradeWnd* quick = m_mgr.GetFloatingWindow(1);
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
  ASSERT_TRUE(ladder->OnCellAction(row, 2, FALSE, TRUE));
  EXPECT_EQ(quick->GetOrderIndex().GetCount(), 1) << "the broker's answer filed the order";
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

}  // namespace
