// The odd-lot quote (kind 31): the market's odd-lot book and day fields, the
// column sharing of the book, bars only where they fit, the notice of a
// symbol without odd-lot trading, and a double click handing its field on.
#include <gtest/gtest.h>

#include "TickOddQuoteWnd.h"
#include "TickPaneFixture.h"

namespace {

TEST(TickOddQuoteWidthsTest, ColumnsShareWhatTheyCannotAllHave) {
  struct Case {
    int width, gap;
    int in[4], out[4];
    int gapOut;
  } cases[] = {
      {100, 5, {40, 40, 40, 40}, {40, 40, 40, 40}, 5},  // do not fit at all: unchanged
      {200, 5, {30, 40, 20, 10}, {40, 40, 40, 40}, 13},   // room: all the widest, gaps take the rest
      {200, 5, {30, 60, 20, 10}, {41, 60, 41, 41}, 5},    // the wide one keeps its width, the rest share
      {200, 5, {30, 90, 20, 10}, {31, 90, 31, 31}, 5},
  };
  for (const Case& c : cases) {
    int w[4] = {c.in[0], c.in[1], c.in[2], c.in[3]}, gap = c.gap;
    CTickOddQuoteWnd::FitDepthColumns(c.width, w, gap);
    for (int i = 0; i < 4; i++) EXPECT_EQ(w[i], c.out[i]) << c.width << " column " << i;
    EXPECT_EQ(gap, c.gapOut) << c.width;
  }
  // Bars shrink until the table fits; a table that cannot fit loses them.
  int bars[8] = {20, 40, 30, 5, 5, 30, 40, 20}, gap = 10;
  CTickOddQuoteWnd::FitBarColumns(200, bars, gap);
  EXPECT_EQ(bars[1], 19);
  EXPECT_EQ(bars[6], 19);
  EXPECT_EQ(gap, 10);
  int tight[8] = {20, 40, 30, 5, 5, 30, 40, 20};
  gap = 10;
  CTickOddQuoteWnd::FitBarColumns(100, tight, gap);
  EXPECT_EQ(tight[1], 0);
  EXPECT_EQ(tight[6], 0);
}

class TickOddQuoteTest : public ticktest::TickPaneFixture {};

TEST_F(TickOddQuoteTest, TheOddLotBookShowsWithBarsWhereTheyFit) {
  Open("2330.TW", 1, CTickOddQuoteWnd::kKind, 700, 500);
  Run(1800);
  Pump();
  CStockKey* key = pane.GetStockKey();
  auto* w = Child<CTickOddQuoteWnd>(CTickOddQuoteWnd::kKind);
  ASSERT_TRUE(key && w);
  ASSERT_TRUE(CTickOddQuoteWnd::HasOddLotPeriod(key));
  // The odd-lot book: the board book's prices, fewer than a lot at each.
  int bidTotal = 0;
  for (int k = 0; k < 5; k++) {
    EXPECT_EQ(key->GetField(827 + k), key->GetField(17 + k)) << k;
    const int shares = key->GetField(832 + k);
    EXPECT_TRUE(shares > 0 && shares < 1000) << k << ": " << shares;
    bidTotal += shares;
  }
  EXPECT_EQ(key->GetField(855), bidTotal);
  EXPECT_EQ(key->GetField(858), bidTotal);
  EXPECT_EQ(key->GetField(850), key->GetField(6)) << "the odd-lot reference";
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(w->DrewBars());
  // Every value cell is a hot spot; the upper table holds the date and the board-lot price.
  bool date = false, last = false;
  for (const CQuoteHitArea& a : w->GetHitAreas()) date |= a.nField == 3, last |= a.nField == 48;
  EXPECT_TRUE(date && last);
  // Narrow, the book has no room for bars.
  CRect at;
  w->GetWindowRect(&at);
  pane.ScreenToClient(&at);
  w->MoveWindow(at.left, at.top, 200, at.Height());
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_FALSE(w->DrewBars());
}

// The child base's two-group bar on a memory DC: the background 301, the
// shares' segments by the colour order, a middle share in 21, the second
// group's band, an empty bar in 302, and the label boxes beside it.
TEST_F(TickOddQuoteTest, TheRatioBarLaysItsSharesOut) {
  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 200, 40));
  CBitmap* old = dc.SelectObject(&bmp);
  const COLORREF c20 = scheme.GetColor(20), c21 = scheme.GetColor(21), c28 = scheme.GetColor(28),
                 c33 = scheme.GetColor(33), c301 = scheme.GetColor(301), c302 = scheme.GetColor(302);
  ASSERT_NE(c28, c33);
  ASSERT_NE(c301, c302);
  auto draw = [&](double a0, double a1, double a2, double b0, int order, int band, BOOL labels) {
    dc.FillSolidRect(0, 0, 200, 40, RGB(1, 2, 3));
    CTickRatioBar bar;
    bar.pDC = &dc;
    bar.pScheme = &scheme;
    bar.a[0] = a0;
    bar.a[1] = a1;
    bar.a[2] = a2;
    bar.b[0] = b0;
    bar.nBandPlacement = band;
    bar.nLabelWidth = 20;
    bar.rcBar = CRect(50, 10, 150, 30);  // 100 wide, 20 high
    bar.bLabels = labels;
    bar.nColorOrder = order;
    CTickChildWnd::DrawRatioBar(bar);
  };
  const auto at = [&](int x, int y) { return dc.GetPixel(x, y); };
  // 30 : 70, colour order 1: the first share 33 from the inner left, the third 28 to the inner right.
  draw(3, 0, 7, 0, 1, 0, FALSE);
  EXPECT_EQ(at(50, 20), c301) << "the bar's edge";
  EXPECT_EQ(at(51, 20), c33);
  EXPECT_EQ(at(79, 20), c33);  // ends before 51 + 29
  EXPECT_EQ(at(81, 20), c301) << "a pixel between the segments";
  EXPECT_EQ(at(82, 20), c28);
  EXPECT_EQ(at(148, 20), c28);
  EXPECT_EQ(at(149, 20), c301);
  EXPECT_EQ(at(100, 10), c301) << "the top edge";
  EXPECT_EQ(at(20, 20), RGB(1, 2, 3)) << "no labels";
  // Colour order 0 swaps the outer colours; a middle share is 21.
  draw(3, 4, 3, 0, 0, 0, FALSE);
  EXPECT_EQ(at(60, 20), c28);
  EXPECT_EQ(at(100, 20), c21);
  EXPECT_EQ(at(140, 20), c33);
  // A second group: its band of a third of the height at the top, the first group below.
  draw(1, 0, 1, 1, 1, 1, FALSE);
  EXPECT_EQ(at(60, 12), c33) << "the second group's band";
  EXPECT_EQ(at(140, 12), c33) << "its share is all first";
  EXPECT_EQ(at(60, 10), c301) << "the band is inset a pixel";
  EXPECT_EQ(at(140, 25), c28) << "the first group below";
  // No shares: the inner bar in 302; labels beside it in boxes of 20.
  draw(0, 0, 0, 0, 1, 0, TRUE);
  EXPECT_EQ(at(100, 20), c302);
  EXPECT_EQ(at(50, 20), c301);
  EXPECT_EQ(at(30, 9), c20) << "the left box, a pixel taller than the bar";
  EXPECT_EQ(at(170, 30), c20) << "the right box";
  EXPECT_EQ(at(20, 20), RGB(1, 2, 3)) << "the box is the label width and 2 wide";
  dc.SelectObject(old);
}

// The odd-lot quote's ratio row draws with the child base's bar (its edge in 301).
TEST_F(TickOddQuoteTest, TheRatioRowDrawsTheTwoGroupBar) {
  Open("2330.TW", 1, CTickOddQuoteWnd::kKind, 700, 500);
  Run(1800);
  Pump();
  auto* w = Child<CTickOddQuoteWnd>(CTickOddQuoteWnd::kKind);
  ASSERT_TRUE(w);
  ASSERT_NE(scheme.GetColor(301), scheme.GetColor(20));
  const int top = w->GetUpperRect().bottom, bottom = w->GetDepthRect().top;
  ASSERT_LT(top, bottom);
  bool edge = false, bid = false, ask = false;
  w->Invalidate(FALSE);
  w->UpdateWindow();
  CClientDC dc(w);
  for (int y = top; y < bottom; y++)
    for (int x = 0; x < 700; x++) {
      const COLORREF c = dc.GetPixel(x, y);
      edge |= c == scheme.GetColor(301);
      bid |= c == scheme.GetColor(33);
      ask |= c == scheme.GetColor(28);
    }
  EXPECT_TRUE(edge && bid && ask) << edge << bid << ask;
}

TEST_F(TickOddQuoteTest, TheBoardLotPriceOfATrialQuoteIsItsAlternateField) {
  Open("2330.TW", 1, CTickOddQuoteWnd::kKind, 700, 500);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  const int last = key->GetField(48);
  ASSERT_GT(last, 0);
  struct Case {
    int state;  // field 5
    int alt;    // field 467 (the alternate time) set or not
    bool trial;
  } cases[] = {{'4', 1, true}, {'9', 1, true}, {'4', 0, false}, {'0', 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.alt);
    const int32_t pairs[] = {5, c.state, 467, c.alt ? 33000 : static_cast<int32_t>(0x80000000u), 468, last + 50};
    zstock::ApplyFields("2330.TW", pairs, 3);
    key->UpdateQuote();
    CString text, expected;
    const int value = CTickOddQuoteWnd::GetFieldText(key, 48, text);
    EXPECT_EQ(value, c.trial ? last + 50 : last);
    key->GetFieldString(c.trial ? 468 : 48, expected);
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(TickOddQuoteTest, ADoubleClickOnAPriceGoesToTheTradePane) {
  int field = 0;
  GetTickChildHooks().fnTradeField = [&](CWnd*, CStockKey*, int nField, int) {
    field = nField;
    return TRUE;
  };
  Open("2330.TW", 1, CTickOddQuoteWnd::kKind, 700, 500);
  Run(600);
  Pump();
  auto* w = Child<CTickOddQuoteWnd>(CTickOddQuoteWnd::kKind);
  ASSERT_TRUE(w);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  for (const CQuoteHitArea& a : w->GetHitAreas())
    if (a.nField == 837) {
      const CPoint pt((a.rc.left + a.rc.right) / 2, (a.rc.top + a.rc.bottom) / 2);
      w->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, pt.y));
      break;
    }
  EXPECT_EQ(field, 837) << "the best odd-lot ask";
}

TEST_F(TickOddQuoteTest, ASymbolWithoutOddLotTradingShowsTheNotice) {
  Open("600519.SH", 1, CTickOddQuoteWnd::kKind, 600, 400);
  Pump();
  auto* w = Child<CTickOddQuoteWnd>(CTickOddQuoteWnd::kKind);
  ASSERT_TRUE(w);
  EXPECT_FALSE(CTickOddQuoteWnd::HasOddLotPeriod(pane.GetStockKey()));
  EXPECT_TRUE(w->GetUpperRect().IsRectEmpty());
  bool notice = false;
  for (int x = 0; x < 600 && !notice; x += 2)
    for (int y = 180; y < 220 && !notice; y++) notice = Pixel(w, x, y) == scheme.GetColor(21);
  EXPECT_TRUE(notice);
  EXPECT_EQ(pane.GetStockKey()->GetField(832), kStockNoValue) << "no odd-lot book";
}

}  // namespace
