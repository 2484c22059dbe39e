// The odd-lot quote's pointer: the hand over a value the trade pane takes
// (never over the last price, 48), the base's cursor elsewhere; and the data
// service's notification reaching it through the pane.
#include <gtest/gtest.h>

#include "TickOddQuoteWnd.h"
#include "TickPaneFixture.h"

namespace {

class TickOddQuoteInputTest : public ticktest::TickPaneFixture {
 protected:
  CTickOddQuoteWnd* OpenOdd() {
    Open("2330.TW", 1, CTickOddQuoteWnd::kKind, 700, 500);
    Run(600);
    Pump();
    auto* w = Child<CTickOddQuoteWnd>(CTickOddQuoteWnd::kKind);
    if (w) {
      w->Invalidate(FALSE);
      w->UpdateWindow();
    }
    return w;
  }
  // WM_SETCURSOR with the pointer at the middle of the field's cell: whether the hand
  // shows; -1 when the cell is not drawn.
  int HandOver(CTickOddQuoteWnd* w, int nField) {
    for (const CQuoteHitArea& a : w->GetHitAreas())
      if (a.nField == nField) {
        CPoint pt((a.rc.left + a.rc.right) / 2, (a.rc.top + a.rc.bottom) / 2);
        w->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        w->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor() == ::LoadCursor(NULL, IDC_HAND) ? 1 : 0;
      }
    return -1;
  }
};

TEST_F(TickOddQuoteInputTest, TheTradingCursorStaysOverValuesTheTradePaneTakes) {
  std::vector<int> asked;
  // The frame shows its trading cursor for what the pane takes (the hand
  // here); the window keeps it.
  GetTickChildHooks().fnCanTradeField = [&](CWnd*, CStockKey*, int nField) {
    asked.push_back(nField);
    if (nField != 837) return FALSE;
    ::SetCursor(::LoadCursor(NULL, IDC_HAND));
    return TRUE;
  };
  CTickOddQuoteWnd* w = OpenOdd();
  ASSERT_TRUE(w);
  EXPECT_EQ(HandOver(w, 837), 1) << "the best odd-lot ask";
  EXPECT_EQ(HandOver(w, 827), 0) << "a bid the trade pane refuses";
  asked.clear();
  const int last = HandOver(w, 48);
  if (last != -1) {
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(asked.empty()) << "the last price is never offered";
  }
}

TEST_F(TickOddQuoteInputTest, TheDataServiceNotificationReachesTheQuote) {
  CTickOddQuoteWnd* w = OpenOdd();
  ASSERT_TRUE(w);
  int32_t code = 0;
  EXPECT_EQ(pane.SendMessage(WM_USER + 110, 0, reinterpret_cast<LPARAM>(&code)), 0);
  code = 3;
  EXPECT_EQ(w->SendMessage(WM_USER + 110, 0, reinterpret_cast<LPARAM>(&code)), 0);
  EXPECT_EQ(w->SendMessage(WM_USER + 110, 0, 0), 0);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_FALSE(w->GetHitAreas().empty()) << "the quote still draws its values";
}

}  // namespace
