// The user's orders and fills as marks on the chart: grouping by minute and
// price, the prices their types point at, where the marks go and what they
// look like.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"

namespace {

// Opens a chart of one symbol on the simulated market for each test, then either feeds it
// hand-made records through SetOrderRecords or calls its text, point and layout methods directly.
// SetUp leaves the chart and its key in members, and the helpers read the chart's present range,
// layout and pixels through them, so they work only once SetUp has succeeded. The painting test
// compares pixel counts around a change instead of whole pictures.
class TickChartOrderMarksTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    // Must come before Open, which creates the child window from the class registered for kind 1.
    RegisterTickChartClasses();
    pane.data.SetVolume(2);
    // Turns the marks on; the last test switches this same setting off to see them go.
    pane.data.SetShowMOPrice(1);
    Open("2330.TW", 1, 1);
    Run(1800);  // to 09:30
    Pump();
    chart = Child<CTickChartWnd>(1);
    // A fatal failure here makes gtest skip the test body, so the tests use chart and key without
    // checking them again.
    ASSERT_TRUE(chart && chart->m_hWnd);
    key = chart->GetStockKey();
    ASSERT_TRUE(key);
  }
  void TearDown() override {
    TickPaneFixture::TearDown();
    // The registration outlives the fixture, so the placeholder classes go back for the tests that
    // follow.
    RegisterTickChildClasses();
  }
  // With both defaults left at 0 the record keeps its own price. Price types 1, 2 and 3 replace it
  // with the upper limit, lower limit and reference, and price kind 2 with the last price.
  static COrderMarkRec Rec(int t, int price, char side, int type, int priceType = 0, int priceKind = 0) {
    COrderMarkRec r;
    r.nTime = t;
    r.nPrice = price;
    r.cSide = side;
    r.nOrderType = type;
    r.nPriceType = priceType;
    r.nPriceKind = priceKind;
    return r;
  }
  tickchart::Areas Areas() { return ticktest::ChartAreas(chart); }
  int Count(COLORREF c, const CRect& rc) { return ticktest::CountColor(chart, c, rc); }
  // Between the reference and the top of the scale.
  int Mid() const { return (3 * chart->GetHighPrice() + chart->GetLowPrice()) / 4; }
  // Borrowed from the pane; the fixture does not delete it.
  CTickChartWnd* chart = nullptr;
  CStockKey* key = nullptr;
};

TEST_F(TickChartOrderMarksTest, OrdersGroupByMinuteAndPriceAndTakeThePriceTheirTypeNames) {
  const int p = Mid(), t = 9 * 3600 + 10 * 60;
  // The last three records carry the price 1, so a group found elsewhere proves that the price was
  // replaced.
  chart->SetOrderRecords({Rec(t, p, 'B', 1), Rec(t, p, 'S', 1), Rec(t, p, 'B', 4), Rec(t + 60, p, 'B', 1),
                          Rec(t, 1, 'B', 1, 1), Rec(t, 1, 'S', 1, 3), Rec(t, 1, 'B', 1, 0, 2)});
  const auto& marks = chart->GetOrderMarks();
  // Size of one group, or 0 if absent. Orders have an underscore in their key and fills have none:
  // at 09:10, t is 33000, so a price of 105000 gives 33000_105000 for orders and 33000105000 for
  // fills.
  auto group = [&](const char* fmt, int time, int price) {
    char k[48];
    std::snprintf(k, sizeof k, fmt, time, price);
    auto it = marks.find(k);
    return it == marks.end() ? 0 : static_cast<int>(it->second.size());
  };
  EXPECT_EQ(group("%d_%d", t, p), 2) << "one entry for the minute and price, both sides";
  EXPECT_EQ(group("%d%d", t, p), 1) << "the fill apart";
  EXPECT_EQ(group("%d_%d", t + 60, p), 1);
  EXPECT_EQ(group("%d_%d", t, key->GetField(10)), 1) << "price type 1 at the upper limit, whatever its own";
  EXPECT_EQ(group("%d_%d", t, key->GetField(6)), 1) << "type 3 at the reference";
  EXPECT_EQ(group("%d_%d", t, key->GetField(48)), 1) << "a market order at the last price";
  // Seven records make six groups, as only the first two share one. This also needs Mid to differ
  // from the limit, reference and last prices.
  EXPECT_EQ(static_cast<int>(marks.size()), 6);
}

TEST_F(TickChartOrderMarksTest, TextsColoursAndPrices) {
  EXPECT_EQ(chart->GetOrderSideText('B', 1), LoadTickText(39011));
  EXPECT_EQ(chart->GetOrderSideText('S', 4), LoadTickText(40154));
  EXPECT_FALSE(chart->GetOrderSideText('B', 4).IsEmpty());
  EXPECT_TRUE(chart->GetOrderSideText('X', 1).IsEmpty());
  EXPECT_EQ(chart->GetOrderSideColor('B', 4), scheme.GetColor(425));
  EXPECT_EQ(chart->GetOrderSideColor('S', 4), scheme.GetColor(426));
  EXPECT_EQ(chart->GetOrderSideColor('B', 1), scheme.GetColor(423));
  int price = 12345;
  CString text;
  // The price goes in and out: 12345 is overwritten by the lower limit, and the text is made from
  // the new value.
  EXPECT_TRUE(chart->GetOrderPriceText(key, &price, 2, 0, &text));
  EXPECT_EQ(price, key->GetField(11));
  CString lower;
  key->GetPriceString(key->GetField(11), lower);
  EXPECT_EQ(text, lower);
  // The smallest int stands for no price, which gives FALSE and dashes.
  price = static_cast<int>(0x80000000);
  EXPECT_FALSE(chart->GetOrderPriceText(key, &price, 0, 0, &text));
  EXPECT_EQ(text, "--");
}

TEST_F(TickChartOrderMarksTest, MarksLieAtTheOrderInTheSessionOnly) {
  const tickchart::Areas a = Areas();
  CPoint pt;
  struct Case {
    int t, price;
    bool ok;
  };
  const Case cases[] = {
      {9 * 3600 + 600, Mid(), true},
      {8 * 3600, Mid(), false},                        // before the open
      {9 * 3600 + 600, chart->GetHighPrice() + 1000, false},  // off the scale
      {14 * 3600, Mid(), false},                       // after the close and its minutes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chart->GetOrderMarkPoint(a.price, key, c.price, c.t, &pt) != FALSE, c.ok) << c.t;
    if (c.ok) {
      EXPECT_TRUE(a.price.PtInRect(pt));
    }
  }
  // The layout fails with its first order's point.
  std::vector<CRect> rects;
  CClientDC dc(chart);
  EXPECT_FALSE(chart->LayoutOrderMarks(&dc, a.price, {Rec(8 * 3600, Mid(), 'B', 1)}, FALSE, FALSE, &rects));
  // One arrow plus two rectangles for each of two orders makes five. The vector is reused, so the
  // count also shows that nothing stays from the failed call.
  ASSERT_TRUE(chart->LayoutOrderMarks(&dc, a.price, {Rec(9 * 3600 + 600, Mid(), 'B', 1), Rec(9 * 3600 + 600, Mid(), 'B', 4)},
                                      FALSE, FALSE, &rects));
  ASSERT_EQ(rects.size(), 5u) << "an arrow, then two rectangles per order";
  EXPECT_GE(rects[1].top, rects[0].bottom) << "below the point, under the arrow";
  EXPECT_EQ(rects[3].top, rects[1].bottom) << "the second stacked on the first";
  EXPECT_EQ(rects[2].left, rects[1].right);
}

TEST_F(TickChartOrderMarksTest, ShownMarksAreDrawnInTheSideColours) {
  const tickchart::Areas a = Areas();
  const COLORREF buy = scheme.GetColor(423), sell = scheme.GetColor(426);
  // Counted before the records are set, so that other uses of this colour do not pass for the
  // mark.
  const int before = Count(sell, a.price);
  chart->SetOrderRecords({Rec(9 * 3600 + 600, Mid(), 'S', 4), Rec(9 * 3600 + 900, Mid(), 'B', 1)});
  EXPECT_GT(Count(sell, a.price), before + 10);
  const int withBuy = Count(buy, a.price);
  EXPECT_GT(withBuy, 10);
  // The pane applies what differs from its present settings, so the change is made in a copy.
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetShowMOPrice(0);
  pane.ApplyModeData(&edited);
  EXPECT_LT(Count(buy, a.price), withBuy) << "the setting off hides them";
}

}  // namespace
