// The odd-lot time and sales (kind 45): list 58 of the day's odd-lot trades
// with its running total, volumes with separators, the notice of a symbol
// without an odd-lot session, and the list released while hidden.
#include <gtest/gtest.h>

#include "TickPaneFixture.h"
#include "TickTSOddWnd.h"

namespace {

TEST(TickTSOddFormatTest, VolumesTakeThousandsSeparators) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1234567", "1,234,567"}, {"1234.5", "1,234.5"}, {"999", "999"}, {"-1000", "-1,000"}, {"", ""}};
  for (const Case& c : cases) EXPECT_STREQ(CTickTSOddWnd::AddThousands(c.in), c.out) << c.in;
}

class TickTSOddTest : public ticktest::TickPaneFixture {};

TEST_F(TickTSOddTest, OddLotTradesFollowTheMarketAndAreReleasedWhenHidden) {
  Open("2330.TW", 1, CTickTSOddWnd::kKind, 600, 500);
  Run(19800, 120);  // past the odd-lot session from 13:40
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* w = Child<CTickTSOddWnd>(CTickTSOddWnd::kKind);
  ASSERT_TRUE(key && w);
  ASSERT_TRUE(CTickTSOddWnd::HasOddLotSession(key));
  const int n = key->GetTickCurrentIndex(58);
  ASSERT_GT(n, 0) << "the session brought odd-lot trades";
  int total = 0;
  for (int i = 0; i < n; i++) {
    total += key->GetTickField(58, i, 51);
    EXPECT_EQ(key->GetTickField(58, i, 52), total) << i;
  }
  EXPECT_EQ(key->GetTickField(58, n - 1, 48), key->GetField(228)) << "the last odd-lot price";
  // The title line is a band of colour 399 at the top.
  EXPECT_EQ(Pixel(w, 590, 2), scheme.GetColor(399));
  w->OnShowChild(FALSE);
  EXPECT_EQ(key->GetTickCurrentIndex(58), 0);
  w->OnShowChild(TRUE);
  EXPECT_EQ(key->GetTickCurrentIndex(58), n);
}

TEST_F(TickTSOddTest, ASymbolWithoutAnOddLotSessionShowsTheNotice) {
  Open("600519.SH", 1, CTickTSOddWnd::kKind, 600, 500);
  Pump();
  auto* w = Child<CTickTSOddWnd>(CTickTSOddWnd::kKind);
  ASSERT_TRUE(w);
  EXPECT_FALSE(CTickTSOddWnd::HasOddLotSession(pane.GetStockKey()));
  // The notice is in colour 21 across the middle; no column titles.
  bool notice = false;
  for (int x = 0; x < 600 && !notice; x += 2)
    for (int y = 230; y < 270 && !notice; y++) notice = Pixel(w, x, y) == scheme.GetColor(21);
  EXPECT_TRUE(notice);
}

}  // namespace
