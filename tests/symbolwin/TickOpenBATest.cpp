// The opening bid/ask chart (kind 13): its scale rounding and divisions,
// the 100 days with today's appended once, the visible days at 12 pixels a
// day, an index's two markets kept in the pane, and the tool areas.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TickOpenBAWnd.h"
#include "TickPaneFixture.h"

namespace {

TEST(TickOpenBARulesTest, ScalesRoundUpAndDivisionsSnap) {
  const int tops[][2] = {{123, 200}, {999, 1000}, {1000, 2000}, {5, 12}, {0, 16}, {-40, 16}, {3, 16}, {12, 20}};
  for (const auto& t : tops) EXPECT_EQ(CTickOpenBAWnd::RoundScaleTop(t[0]), t[1]) << t[0];
  // Upper: at most 5, 3 snaps to 2; lower: at most 7, even counts one down; both within the span.
  struct Case {
    int height, label, span;
    BOOL lower;
    int divisions;
  } cases[] = {{100, 20, 1000, FALSE, 5}, {60, 20, 1000, FALSE, 2}, {400, 20, 1000, FALSE, 5},
               {40, 20, 1000, FALSE, 2},  {100, 10, 3, FALSE, 2},   {100, 20, 1000, TRUE, 7},
               {80, 20, 1000, TRUE, 5},   {54, 20, 1000, TRUE, 3},  {100, 20, 2, TRUE, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickOpenBAWnd::ChooseDivisions(c.height, c.label, c.span, c.lower), c.divisions)
        << c.height << "/" << c.label << "/" << c.span << (c.lower ? " lower" : " upper");
  const CRect rc(0, 10, 100, 110);
  EXPECT_EQ(CTickOpenBAWnd::ValueToY(0, 0, 100, rc), 109) << "never on the bottom line";
  EXPECT_EQ(CTickOpenBAWnd::ValueToY(100, 0, 100, rc), 10);
  EXPECT_EQ(CTickOpenBAWnd::ValueToY(5, 7, 7, rc), 110);
  EXPECT_EQ(CTickOpenBAWnd::YToValue(60, 0, 100, rc), 50);
  EXPECT_EQ(CTickOpenBAWnd::YToValue(500, 0, 100, rc), 0);
}

// Days of its own in a chart of a width, no window.
class DaysChart : public CTickOpenBAWnd {
 public:
  DaysChart(int nDays, int cx) {
    for (int i = 0; i < nDays; i++) m_days.push_back({20260101 + i, 1000 + 10 * i, 900 + 12 * i, 100 - 2 * i});
    m_rcChart.SetRect(0, 0, cx, 300);
    m_rcUpper.SetRect(0, 0, cx, 150);
    m_rcLower.SetRect(0, 150, cx, 300);
    RecalcScales();
  }
};

TEST(TickOpenBADaysTest, FortyNineOfAHundredDaysShowAtSixHundredPixelsTheNewestAtTheRight) {
  DaysChart chart(100, 600);
  EXPECT_EQ(chart.GetVisibleCount(), 49);
  EXPECT_EQ(chart.GetFirstVisible(), 51);
  EXPECT_EQ(chart.GetBarLeft(51), 1);
  EXPECT_EQ(chart.GetBarLeft(99), 600 * 48 / 50 + 1);
  EXPECT_EQ(chart.XToBar(0), 51);
  EXPECT_EQ(chart.XToBar(10000), 99);
  ASSERT_TRUE(chart.RecalcScales());
  // Bids and asks of days 51..99 lie in 1510..2088; differences in -98..-2.
  EXPECT_EQ(chart.GetUpperMin(), 1510);
  EXPECT_EQ(chart.GetUpperMax(), 3000);
  EXPECT_EQ(chart.GetLowerMax(), 100);
  DaysChart few(3, 600), none(0, 600), narrow(100, 11);
  EXPECT_EQ(few.GetVisibleCount(), 3);
  EXPECT_FALSE(none.RecalcScales());
  EXPECT_EQ(narrow.GetVisibleCount(), 0) << "no slot";
  EXPECT_FALSE(narrow.RecalcScales());
}

class TickOpenBATest : public ticktest::TickPaneFixture {
 protected:
  CTickOpenBAWnd* OpenChart(const char* symbol, int cx = 900) {
    OpenLive(symbol, 1, CTickOpenBAWnd::kKind, cx, 500);
    auto* w = Child<CTickOpenBAWnd>(CTickOpenBAWnd::kKind);
    if (!w || !w->m_hWnd) return nullptr;
    w->Invalidate(FALSE);
    w->UpdateWindow();
    return w;
  }
};

TEST_F(TickOpenBATest, AStockShowsItsLastDaysEndingWithTodayOnce) {
  auto* w = OpenChart("2330.TW");
  ASSERT_TRUE(w);
  const auto& days = w->GetDays();
  ASSERT_FALSE(days.empty());
  EXPECT_LE(days.size(), 101u) << "100 days of history and today";
  EXPECT_FALSE(w->IsLiveAppended()) << "the history ends with today: the live value stands in its place";
  EXPECT_EQ(days.back().date, pane.GetStockKey()->GetField(3)) << "today";
  for (size_t i = 1; i < days.size(); i++) ASSERT_LT(days[i - 1].date, days[i].date);
  for (const OpenBADay& d : days) ASSERT_EQ(d.diff, d.bid - d.ask);
  // 12 pixels a day, one slot spare; the newest at the right.
  const int slots = w->GetChartRect().Width() / CTickOpenBAWnd::kSlotWidth;
  EXPECT_EQ(w->GetVisibleCount(), std::min<int>(static_cast<int>(days.size()), slots - 1));
  EXPECT_EQ(w->GetFirstVisible() + w->GetVisibleCount(), static_cast<int>(days.size()));
  EXPECT_LT(w->GetBarCentre(static_cast<int>(days.size()) - 1), w->GetChartRect().right);
  EXPECT_GT(w->GetUpperMax(), 0);
  EXPECT_GE(w->GetUpperMax(), 10);
  // The same live value again changes nothing; the days stay as they are.
  const size_t n = days.size();
  EXPECT_FALSE(w->AppendLiveRecord());
  EXPECT_EQ(w->GetDays().size(), n);
  // Reloaded, today comes once more as the last day, not twice.
  ASSERT_TRUE(w->ReloadHistory());
  EXPECT_EQ(w->GetDays().size(), n);
  EXPECT_EQ(w->GetMarketButton(0)->GetStyle() & WS_VISIBLE, 0u) << "a stock has one market";
}

TEST_F(TickOpenBATest, AnIndexChoosesItsMarketAndThePaneKeepsIt) {
  auto* w = OpenChart("TSE.TW");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetMarket(), 2);
  EXPECT_FALSE(w->GetTitleRect().IsRectEmpty());
  EXPECT_TRUE(w->GetMarketButton(0)->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(w->GetMarketButton(1)->GetCheck());
  ASSERT_FALSE(w->GetDays().empty());
  const OpenBADay second = w->GetDays().back();
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickOpenBAWnd::kMarket1, BN_CLICKED), 0);
  EXPECT_EQ(w->GetMarket(), 1);
  EXPECT_EQ(pane.data.GetOpenBAMarket(), 1);
  EXPECT_TRUE(w->GetMarketButton(0)->GetCheck());
  EXPECT_FALSE(w->GetMarketButton(1)->GetCheck());
  ASSERT_FALSE(w->GetDays().empty());
  EXPECT_GT(w->GetDays().back().bid, second.bid) << "the first market's totals are the larger";
  // Type 2 shows the values in ten thousands.
  EXPECT_EQ(w->FormatValue(123456, FALSE), CString("12"));
  EXPECT_EQ(w->FormatValue(123456, TRUE), CString("12.3"));
  // A second click on the chosen market changes nothing.
  const size_t n = w->GetDays().size();
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickOpenBAWnd::kMarket1, BN_CLICKED), 0);
  EXPECT_EQ(w->GetMarket(), 1);
  EXPECT_EQ(w->GetDays().size(), n);
}

TEST(TickOpenBADaysTest, TheToolsReadTheDayUnderThePoint) {
  DaysChart w(100, 600);
  EXPECT_EQ(w.ParseAreaKeyText("1", 0), 1);
  EXPECT_EQ(w.ParseAreaKeyText("2", 0), -1);
  const int last = 99;
  CChartPoint cp;
  POINT pt{w.GetBarCentre(last - 1), 5};
  ASSERT_EQ(w.HitTestArea(&pt, nullptr, FALSE), 0);
  ASSERT_TRUE(w.ScreenToChart(0, &pt, &cp));
  EXPECT_EQ(cp.nTickIndex, last - 1);
  EXPECT_EQ(cp.nXIndex, last - 1 - w.GetFirstVisible());
  EXPECT_EQ(cp.nDate, w.GetDays()[last - 1].date);
  EXPECT_EQ(cp.anValue[1], w.GetDays()[last - 1].bid);
  EXPECT_TRUE(w.IsPointShown(&cp, 0, 0));
  POINT back{};
  ASSERT_TRUE(w.ChartToScreen(0, &cp, &back));
  EXPECT_EQ(back.x, pt.x);
  // A day before the first shown is no anchor on screen.
  CChartPoint early = cp;
  early.nTickIndex = 10;
  EXPECT_FALSE(w.ChartToScreen(0, &early, &back));
  // One day on: the newest; past it, nothing.
  CChartPoint to;
  ASSERT_TRUE(w.MovePoint(0, &cp, &to, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(to.nDate, w.GetDays()[last].date);
  EXPECT_FALSE(w.MovePoint(0, &to, &cp, 1, 0, nullptr, nullptr, nullptr));
  // Dragged below the lines' area: into the bars'.
  int area = -1;
  BYTE down = 0, up = 0;
  ASSERT_TRUE(w.MovePoint(0, &to, &cp, 0, 400, &area, &down, &up));
  EXPECT_EQ(area, 1);
  EXPECT_EQ(down, 1);
}

TEST_F(TickOpenBATest, TheInspectorNamesTheSymbolDayAndThreeValues) {
  auto* w = OpenChart("2330.TW");
  ASSERT_TRUE(w && !w->GetDays().empty());
  const int last = static_cast<int>(w->GetDays().size()) - 1;
  CChartPoint cp;
  POINT pt{w->GetBarCentre(last), w->GetChartRect().top + 5};
  ASSERT_TRUE(w->ScreenToChart(0, &pt, &cp));
  InspectRow rows[8];
  ASSERT_EQ(w->GetInspectRows(0, &cp, rows), 5);
  EXPECT_EQ(rows[2].strValue, w->FormatValue(w->GetDays()[last].bid, FALSE) + LoadTickText(39110));
  CString tip;
  w->GetStatusText(0, &cp, &tip);
  EXPECT_NE(tip.Find(LoadTickText(40443)), -1) << (LPCSTR)tip;
}

}  // namespace
