// The bid/ask volume chart (kind 12): the value range's steps, the lists by
// symbol type, a stock's running volumes by side, an index's sub-markets, a
// future's order flow, the strip new ticks repaint and the hour axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "TickBAChartWnd.h"
#include "TickPaneFixture.h"

namespace {

TEST(TickBAChartRulesTest, TheRangeSnapsToStepsOfFiveUnits) {
  struct Case {
    double bottom, top, snappedBottom, snappedTop;
  } cases[] = {{0, 2400.01, 0, 2500}, {0, 0, 0, 0}, {0, 107, 0, 250}, {-30, 90, -30, 95}, {-12, 40, -15, 60}};
  for (const Case& c : cases) {
    double b = c.bottom, t = c.top;
    CTickBAChartWnd::SnapValueRange(b, t);
    EXPECT_EQ(b, c.snappedBottom) << c.bottom << ".." << c.top;
    EXPECT_EQ(t, c.snappedTop) << c.bottom << ".." << c.top;
  }
  const int lists[][2] = {{1, 1}, {2, 2}, {4, 2}, {6, 2}, {9, 2}, {3, 0}, {11, 0}, {12, 0}, {16, 0}};
  for (const auto& l : lists) EXPECT_EQ(CTickBAChartWnd::TickListOfType(l[0]), l[1]) << "type " << l[0];
}

class TickBAChartTest : public ticktest::TickPaneFixture {
 protected:
  CTickBAChartWnd* OpenChart(const char* symbol) {
    OpenLive(symbol, 1, CTickBAChartWnd::kKind, 800, 400);
    auto* w = Child<CTickBAChartWnd>(CTickBAChartWnd::kKind);
    if (!w || !w->m_hWnd) return nullptr;
    w->OnShowChild(TRUE);
    w->Invalidate(FALSE);
    w->UpdateWindow();
    return w;
  }
  static std::vector<unsigned char> Rec(const char* symbol, int16_t list) {
    std::vector<unsigned char> r(472, 0);
    std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
    const int32_t n = 1;
    std::memcpy(r.data() + 20, &n, 4);
    std::memcpy(r.data() + 24, &list, 2);
    return r;
  }
};

TEST_F(TickBAChartTest, AStocksRunningVolumesBySideAndTheStripNewTicksRepaint) {
  auto* w = OpenChart("2330.TW");
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const auto& buckets = w->GetBuckets();
  ASSERT_GT(buckets.size(), 3u);
  long long atAsk = 0, atBid = 0;
  for (int i = 0; i < buckets.back().nEndTick; i++) {
    const int side = key->GetTickField(1, i, 53), v = key->GetTickField(1, i, 51);
    if (side == '2') atAsk += v;
    if (side == '1') atBid += v;
  }
  EXPECT_EQ(buckets.back().a, double(atAsk)) << "running totals: the last minute holds the day";
  EXPECT_EQ(buckets.back().b, double(atBid));
  for (size_t i = 1; i < buckets.size(); i++) {
    ASSERT_GT(buckets[i].nMinute, buckets[i - 1].nMinute);
    ASSERT_EQ(buckets[i].nMinute % 60, 0);
    ASSERT_GE(buckets[i].a, buckets[i - 1].a);
    ASSERT_EQ(buckets[i].d, buckets[i].a - buckets[i].b);
  }
  EXPECT_GE(w->GetTop(), std::max(buckets.back().a, buckets.back().b));
  EXPECT_FALSE(w->GetButton(0).GetStyle() & WS_VISIBLE) << "no sub-markets for a stock";
  EXPECT_EQ(w->GetDrawnHours().front(), 9) << "the day opens at a whole hour";
  // New ticks within the range: only the strip of the last minutes.
  const double top = w->GetTop();
  Run(60);
  key->UpdateTick(1);
  w->OnVeltDataNotify(4, Rec("2330.TW", 1).data(), TRUE);
  if (w->GetTop() == top) {
    EXPECT_FALSE(w->GetLastStrip().IsRectEmpty());
    EXPECT_LT(w->GetLastStrip().Width(), w->GetPlotRect().Width());
  }
  // Printed: the plot's frame and fill and the background beside the value axis.
  Printed(w, RGB(1, 2, 3), [&](CDC& mem, const CRect& rc) {
    const CRect plot = w->GetPlotRect();
    EXPECT_EQ(mem.GetPixel(plot.left, plot.top + plot.Height() / 2), scheme.GetColor(70)) << "the frame";
    EXPECT_EQ(mem.GetPixel(plot.right - 3, plot.top + 3), scheme.GetColor(41)) << "the fill";
    EXPECT_EQ(mem.GetPixel(rc.left, rc.bottom - 1), scheme.GetColor(20));
  });
  // A record for another list changes nothing.
  const size_t n = buckets.size();
  w->OnVeltDataNotify(5, Rec("2330.TW", 54).data(), TRUE);
  EXPECT_EQ(buckets.size(), n);
}

TEST_F(TickBAChartTest, AnIndexSwitchesSubMarketsAndOtherTypesAreUnsupported) {
  auto* w = OpenChart("TSE.TW");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetSubMarket(), 2);
  EXPECT_TRUE(w->GetButton(0).GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(w->GetButton(1).GetStyle() & WS_VISIBLE);
  ASSERT_FALSE(w->GetBuckets().empty());
  const CTickBABucket fromFlow = w->GetBuckets().back();
  EXPECT_GT(fromFlow.a + fromFlow.b, 0) << "lists 33 less 36 and 37";
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBAChartWnd::kSubMarket1, BN_CLICKED), 0);
  EXPECT_EQ(w->GetSubMarket(), 1);
  EXPECT_EQ(pane.data.GetSubMarket(), 1) << "kept as SubMarket";
  ASSERT_FALSE(w->GetBuckets().empty());
  CStockKey* key = pane.GetStockKey();
  const CTickBABucket& b = w->GetBuckets().back();
  const int last = b.nEndTick - 1;
  EXPECT_EQ(b.a, double(key->GetTickField(2, last, 40))) << "list 2's fields 40, 42 and 97";
  EXPECT_EQ(b.c, double(key->GetTickField(2, last, 97)));
  // The emerging and Hong Kong markets have no such volumes.
  for (const char* id : {"0700.HK"}) {
    auto other = NewKey(id);
    ASSERT_TRUE(other->GetSymbolType() == 16 || other->GetSymbolType() == 12) << id;
    EXPECT_EQ(CTickBAChartWnd::TickListOfType(other->GetSymbolType()), 0);
  }
}

TEST_F(TickBAChartTest, AFutureDrawsItsOrderFlowInTwoSeries) {
  auto* w = OpenChart("TXF202601.TF");
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  ASSERT_EQ(key->GetSymbolType(), 6);
  EXPECT_FALSE(w->GetButton(0).GetStyle() & WS_VISIBLE);
  ASSERT_FALSE(w->GetBuckets().empty()) << "list 2 of the future";
  const CTickBABucket& b = w->GetBuckets().back();
  EXPECT_EQ(b.c, 0) << "two series";
  EXPECT_EQ(b.a, double(key->GetTickField(2, b.nEndTick - 1, 40)));
  // The night session, after midnight and the day: the breaks left out, no label at midnight.
  ASSERT_EQ(w->GetPeriodCount(), 3);
  const std::vector<int>& hours = w->GetDrawnHours();
  ASSERT_FALSE(hours.empty());
  EXPECT_EQ(hours.front(), 15);
  EXPECT_EQ(std::count(hours.begin(), hours.end(), 0), 0) << "the second period's first hour is its first period's end";
}

}  // namespace
