// The bid/ask volume chart (kind 12): the value range's steps, the lists by
// symbol type, a stock's running volumes by side, an index's sub-markets, a
// future's order flow, the strip new ticks repaint, the hour axis, and the
// inspector taken by a click with its labels following the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "InspectorTool.h"
#include "PaneWnd.h"
#include "TickBAChartWnd.h"
#include "ToolMgr.h"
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

namespace {

TEST_F(TickBAChartTest, ToolsReadBucketsAndValuesOfTheTwoAreas) {
  auto* w = OpenChart("2330.TW");
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetBuckets().size(), 5u);
  EXPECT_EQ(w->GetToolPaneFlags(), 0x1001);
  EXPECT_EQ(w->GetChartAreaCount(), 2);
  // Key texts: "0" and "1" both ways, nothing else.
  for (const auto& [text, area] : std::vector<std::pair<const char*, int>>{{"0", 0}, {"1", 1}, {"2", -1}, {"", -1}})
    EXPECT_EQ(w->ParseAreaKeyText(text, 0), area) << text;
  CString key;
  EXPECT_TRUE(w->GetAreaKeyText(1, key));
  EXPECT_EQ(key, "1");
  EXPECT_FALSE(w->GetAreaKeyText(2, key));
  // A point over bucket 3 reads that bucket and the value at its height; back to the same place.
  const CRect plot = w->GetPlotRect();
  const int x3 = w->TimeToX(3);
  POINT at = {x3, (plot.top + plot.bottom) / 2};
  CChartPoint cp;
  ASSERT_TRUE(w->ScreenToChart(0, &at, &cp));
  EXPECT_EQ(cp.nXIndex, 3);
  EXPECT_EQ(cp.nDate, w->GetBuckets()[3].nMinute);
  EXPECT_EQ(cp.anValue[0], static_cast<int>(w->GetBuckets()[3].a));
  EXPECT_GT(cp.dValue, w->GetBottom());
  POINT back = {};
  ASSERT_TRUE(w->ChartToScreen(0, &cp, &back));
  EXPECT_EQ(back.x, x3);
  EXPECT_LE(std::abs(back.y - at.y), 1);
  // A stored point comes back only on its bucket's minute.
  CChartPoint again;
  EXPECT_TRUE(w->ResolvePoint(0, 0, cp.nDate, 3, cp.dValue, &again, nullptr));
  EXPECT_FALSE(w->ResolvePoint(0, 0, cp.nDate + 60, 3, cp.dValue, &again, nullptr));
  EXPECT_FALSE(w->ResolvePoint(0, 0, cp.nDate, 100000, cp.dValue, &again, nullptr));
  // Moving below the bottom of area 0 passes to area 1; a move past the data fails.
  CChartPoint low = cp, moved;
  low.dValue = w->GetBottom() + 1;
  int area = -1;
  BYTE down = 0, up = 0;
  EXPECT_TRUE(w->MovePoint(0, &low, &moved, 1, plot.Height(), &area, &down, &up));
  EXPECT_EQ(area, 1);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(moved.nXIndex, 4);
  EXPECT_FALSE(w->MovePoint(0, &cp, &moved, 100000, 0, &area, &down, &up));
  // The inspector: name, time, the two series with the unit.
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  ASSERT_EQ(w->GetInspectRows(0, &cp, rows), 4);
  EXPECT_EQ(rows[1].strValue.GetLength(), 8) << "hh:mm:ss";
  EXPECT_EQ(rows[2].strLabel, LoadTickText(40434));
  EXPECT_EQ(rows[2].strValue, w->FormatValue(w->GetBuckets()[3].a, 0) + LoadTickText(39110));
  EXPECT_EQ(rows[2].clr, scheme.GetColor(28));
  CString status;
  w->GetStatusText(0, &cp, &status);
  EXPECT_NE(status.Find(rows[1].strValue), -1);
  EXPECT_NE(status.Find(LoadTickText(40435) + ":"), -1);
  // The cursor labels: the bucket's time under the plot, centred on it, and the value at the axis.
  CToolYValueWnd &time = w->GetCursorLabel(0), &value = w->GetCursorLabel(1);
  ASSERT_TRUE(time.m_hWnd && value.m_hWnd);
  EXPECT_EQ(time.GetDlgCtrlID(), 8999);
  EXPECT_EQ(value.GetDlgCtrlID(), 9000);
  w->ShowCursorLabels(0, cp, TRUE);
  EXPECT_TRUE(time.IsWindowVisible());
  EXPECT_EQ(time.GetLabelText(), rows[1].strValue);
  EXPECT_EQ(value.GetLabelText(), w->FormatValue(cp.dValue, 1));
  auto placed = [&](CToolYValueWnd& l) {
    CRect r;
    l.GetWindowRect(&r);
    w->ScreenToClient(&r);
    return r;
  };
  const CRect rt = placed(time), rv = placed(value);
  EXPECT_LE(std::abs(rt.CenterPoint().x - x3), 1);
  EXPECT_GE(rt.top, plot.bottom) << "below the plot";
  EXPECT_EQ(rv.left, 0) << "at the value axis's left";
  EXPECT_LE(std::abs(rv.CenterPoint().y - w->AreaValueToY(0, cp.dValue)), 1);
  // A point left of the first minute stays inside the band; a point off the data hides both.
  CChartPoint first = cp;
  ASSERT_TRUE(w->ResolvePoint(0, 0, w->GetBuckets()[0].nMinute, 0, cp.dValue, &first, nullptr));
  w->ShowCursorLabels(0, first, TRUE);
  EXPECT_GE(placed(time).left, 0);
  CChartPoint gone = cp;
  gone.nDate += 60;
  w->ShowCursorLabels(0, gone, TRUE);
  EXPECT_FALSE(time.IsWindowVisible());
  EXPECT_FALSE(value.IsWindowVisible());
  w->ShowCursorLabels(0, cp, TRUE);
  w->ShowWindow(SW_HIDE);
  EXPECT_EQ(time.GetStyle() & WS_VISIBLE, 0u) << "hiding the chart hides its labels";
  EXPECT_EQ(value.GetStyle() & WS_VISIBLE, 0u);
}

}  // namespace

namespace {

// The chart in a pane whose frame's tool manager holds the data inspector.
class TickBAChartToolsTest : public TickBAChartTest {
 protected:
  void SetUp() override {
    TickBAChartTest::SetUp();
    saved = GetPaneHooks();
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
    RegisterInspectorTool(tools);
  }
  void TearDown() override {
    TickBAChartTest::TearDown();
    GetPaneHooks() = saved;
  }
  CInspectorTool* Tool() { return dynamic_cast<CInspectorTool*>(tools.GetTool(13).get()); }
  CToolMgr tools;
  PaneHooks saved;
};

}  // namespace

TEST_F(TickBAChartToolsTest, AClickTakesTheInspectorAndItsLabelsFollowTheMouse) {
  auto* w = OpenChart("2330.TW");
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetBuckets().size(), 5u);
  tools.SetActiveTool(13);
  const CRect plot = w->GetPlotRect();
  const CPoint at(w->TimeToX(3), (plot.top + plot.bottom) / 2);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pane.GetToolHostWnd(), w) << "the pane's tool target";
  ASSERT_EQ(Tool()->GetPane(), w) << "the inspector is attached here";
  EXPECT_EQ(Tool()->GetPoint().nXIndex, 3);
  // A move to bucket 4: the time label names its minute, the value label shows.
  const CPoint next(w->TimeToX(4), at.y);
  w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next.x, next.y));
  EXPECT_EQ(Tool()->GetPoint().nXIndex, 4);
  CToolYValueWnd &time = w->GetCursorLabel(0), &value = w->GetCursorLabel(1);
  EXPECT_TRUE(time.IsWindowVisible());
  EXPECT_TRUE(value.IsWindowVisible());
  const int minute = w->GetBuckets()[4].nMinute;
  CString expected;
  expected.Format("%02d:%02d:%02d", minute / 3600, minute / 60 % 60, minute % 60);
  EXPECT_EQ(time.GetLabelText(), expected);
}
