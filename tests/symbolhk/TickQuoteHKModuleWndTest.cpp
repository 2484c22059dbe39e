// The Hong Kong quote summary: its scroll steps, the price ratio's missing
// values, and the rows of the simulated 0700.HK with and without room for all.
#include <gtest/gtest.h>

#include <memory>

#include "HKBoxFixture.h"
#include "TickQuoteHKModuleWnd.h"
#include "zephStock.h"

namespace {

using Q = CTickQuoteHKModule_1Wnd;

TEST(HKQuoteSummary, ScrollStepsStopAtTheLastPage) {
  // Q::kRows is 22, so with 8 rows visible the last top row is 22 - 8 = 14. A page down from 8
  // would reach 16 and stops at 14, and a page up from 3 stops at 0.
  struct Case {
    int top, visible;
    UINT code;
    // Only the SB_THUMBPOSITION case has a non-zero thumb, and it becomes the top row as it is;
    // SB_ENDSCROLL leaves the top at 5.
    int thumb, expected;
  } cases[] = {
      {0, 8, SB_LINEDOWN, 0, 1},   {14, 8, SB_LINEDOWN, 0, 14}, {13, 8, SB_LINEDOWN, 0, 14},
      {0, 8, SB_PAGEDOWN, 0, 8},   {8, 8, SB_PAGEDOWN, 0, 14},  {3, 8, SB_PAGEUP, 0, 0},
      {0, 8, SB_LINEUP, 0, 0},     {5, 8, SB_THUMBPOSITION, 9, 9}, {5, 8, SB_ENDSCROLL, 0, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Q::ScrollTop(c.top, c.visible, c.code, c.thumb), c.expected) << c.top << " code " << c.code;
}

// 380000 / 20000 gives 19, written with three decimals; a zero on either side or kStockNoValue as
// the divisor gives "--".
TEST(HKQuoteSummary, APriceRatioNeedsBothValues) {
  EXPECT_EQ(Q::FormatPriceRatio(380000, 20000, 3), "19.000");
  EXPECT_EQ(Q::FormatPriceRatio(380000, 0, 3), "--");
  EXPECT_EQ(Q::FormatPriceRatio(380000, kStockNoValue, 3), "--");
  EXPECT_EQ(Q::FormatPriceRatio(0, 20000, 3), "--");
}

class TickQuoteHKModuleWndTest : public hktest::HKBoxFixture {
 protected:
  // The window goes before its C++ object, while the derived class can still handle its messages;
  // the checks cover a test whose box was never made.
  void DestroyBox() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  // The height cy decides how many rows fit. The fixture keeps ownership of the returned box,
  // which is null if it could not be made.
  Q* Open(int cy) {
    OpenHk("0700.HK", TRUE, 900, 900);
    m_wnd = MakeBox<Q>("CTickQuoteHKModule_1Wnd");
    if (!m_wnd) return nullptr;
    m_wnd->SetWindowPos(nullptr, 0, 0, 300, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_wnd->OnShowChild(TRUE);
    Pump();
    return m_wnd.get();
  }
  std::unique_ptr<Q> m_wnd;
};

TEST_F(TickQuoteHKModuleWndTest, TheRowsOfAHongKongShare) {
  Q* w = Open(800);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->IsScrollBarShown()) << "room for all 22 rows";
  EXPECT_EQ(w->GetTopRow(), 0);
  ASSERT_NE(w->GetRow(20), nullptr);
  EXPECT_EQ(w->GetRow(20)->text, "HKD");
  EXPECT_EQ(w->GetRow(19)->text, "100" + LoadTickText(42151));
  EXPECT_EQ(w->GetRow(18)->text, "上市日期 2004/06/16");
  EXPECT_EQ(w->GetRow(14)->text, "主板");
  // Both tick sizes at the best prices, in the share's three decimals.
  const CString spreads = w->GetRow(21)->text;
  // The two searches agree only if there is no second slash.
  EXPECT_EQ(spreads.Find('/'), spreads.ReverseFind('/'));
  EXPECT_NE(spreads.Find(".", 0), -1) << spreads;
  for (int i = 0; i < Q::kRows; i++) EXPECT_NE(w->GetRow(i), nullptr) << i;
}

TEST_F(TickQuoteHKModuleWndTest, ALowBoxScrollsItsRows) {
  Q* w = Open(120);
  ASSERT_NE(w, nullptr);
  EXPECT_LT(w->GetVisibleRows(), Q::kRows);
  EXPECT_TRUE(w->IsScrollBarShown());
  // A page moves by the visible rows, so five reach the end once at least 4 rows fit: 5 * 4 = 20
  // covers the 18 left.
  for (int i = 0; i < 5; i++) w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(w->GetTopRow(), Q::kRows - w->GetVisibleRows());
}

}  // namespace
