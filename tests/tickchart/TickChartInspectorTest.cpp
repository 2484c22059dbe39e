// The data inspector (tool 13) on the tick chart: the chart's rows, labels,
// cross line and areas, the inspector following the newest trade, and the
// time and sales following the inspector.
#include <gtest/gtest.h>

#include <memory>

#include "../symbolwin/TickPaneFixture.h"
#include "InspectorTool.h"
#include "PaneWnd.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"
#include "TickTSWnd.h"
#include "ToolMgr.h"

namespace {

class TickChartInspectorTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    RegisterTickChartClasses();
    savedPane = GetPaneHooks();
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
    RegisterInspectorTool(tools);
    pane.data.SetShowAvgLine(FALSE);
  }
  void TearDown() override {
    TickPaneFixture::TearDown();
    GetPaneHooks() = savedPane;
    RegisterTickChildClasses();
  }
  CTickChartWnd* Chart() { return Child<CTickChartWnd>(1); }
  CInspectorTool* Tool() { return dynamic_cast<CInspectorTool*>(tools.GetTool(13).get()); }
  // The inspector made active on the chart, as button 6244 does.
  CTickChartWnd* Inspect(const char* symbol, int nVolume, int nChart) {
    pane.data.SetVolume(nVolume);
    pane.data.SetChart(nChart);
    Open(symbol, 1, 1);
    Run(1800);
    Pump();
    CTickChartWnd* w = Chart();
    EXPECT_TRUE(w && w->m_hWnd);
    if (!w) return nullptr;
    w->UpdateWindow();
    tools.SetActiveTool(13);
    w->RefreshToolState();
    return w;
  }
  int Ticks(CTickChartWnd* w) { return w->GetStockKey()->GetTickCurrentIndex(1); }
  tickchart::Areas Areas(CTickChartWnd* w) { return ticktest::ChartAreas(w); }

  CToolMgr tools;
  PaneHooks savedPane;
};

TEST(ToolFlags, WhatTheChartsFlagsAdmit) {
  struct Case {
    int tool, pane;
    BOOL fits;
  };
  const Case cases[] = {
      {0x3007, 0x1001, TRUE},   // the inspector
      {0x3417, 0x1001, TRUE},   // base and modify tools
      {0x3006, 0x1001, FALSE},  // drawing tools
      {0x0401, 0x1001, FALSE},  // a tool of area 0x400 alone
      {0x0401, 0x0401, TRUE},
      {0x2003, 0x1003, FALSE},
      {0x3003, 0x1003, TRUE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CToolPaneBase::ToolFlagsFit(c.tool, c.pane), c.fits) << std::hex << c.tool << " " << c.pane;
}

TEST(ToolFlags, ArrowStepsAndMoves) {
  EXPECT_EQ(CToolMgr::ArrowStep(FALSE, FALSE), 1);
  EXPECT_EQ(CToolMgr::ArrowStep(FALSE, TRUE), 3);
  EXPECT_EQ(CToolMgr::ArrowStep(TRUE, TRUE), 20);
  int dx = 9, dy = 9;
  EXPECT_TRUE(CToolMgr::ArrowMove(VK_LEFT, 3, &dx, &dy));
  EXPECT_EQ(dx, -3);
  EXPECT_EQ(dy, 0);
  EXPECT_TRUE(CToolMgr::ArrowMove(VK_DOWN, 20, &dx, &dy));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 20);
  EXPECT_FALSE(CToolMgr::ArrowMove(VK_RETURN, 1, &dx, &dy));
}

TEST_F(TickChartInspectorTest, AreaKeysAndTheToolsTheChartTakes) {
  pane.data.SetVolume(2);
  Open("2330.TW", 1, 1);
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  CString s;
  for (int area = 0; area < 3; area++) {
    EXPECT_TRUE(w->GetAreaKeyText(area, s));
    EXPECT_EQ(w->ParseAreaKeyText(s, 1), area);
  }
  EXPECT_FALSE(w->GetAreaKeyText(5, s));
  EXPECT_EQ(s, "1");
  EXPECT_EQ(w->ParseAreaKeyText("4", 1), -1);
  EXPECT_TRUE(w->AcceptsTool(13));
  EXPECT_TRUE(w->AcceptsTool(0));
  EXPECT_FALSE(w->AcceptsTool(1));
  EXPECT_EQ(pane.GetToolHostWnd(), w);
}

// The tools the chart takes while trading, and none once the symbol's day is over.
TEST_F(TickChartInspectorTest, NoToolWhileTheSymbolsMarketIsClosedForTheDay) {
  market_->GetClock().SetStepped(velttest::Tw(20260114, 100000));
  market_->Step();
  Open("2330.TW", 1, 1);
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w && w->m_hWnd);
  struct Case {
    int tool;
    BOOL open;
  };
  const Case cases[] = {{0, TRUE}, {13, TRUE}, {1, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(w->CanUseTool(c.tool), c.open) << "tool " << c.tool;
  tools.SetActiveTool(13);
  EXPECT_TRUE(w->CanUseTool(-1)) << "the active tool";
  market_->GetClock().SetStepped(velttest::Tw(20260114, 150000));
  market_->Step();
  Run(10);
  Pump();
  ASSERT_TRUE(w->GetStockKey());
  ASSERT_TRUE(w->IsClosedSession());
  for (const Case& c : cases) EXPECT_FALSE(w->CanUseTool(c.tool)) << "tool " << c.tool;
  EXPECT_FALSE(w->CanUseTool(-1));
}

// Rows without a tick: the no-data text in colour 27; which rows exist by volume and tick mode.
TEST_F(TickChartInspectorTest, RowsAtIndexMinusOne) {
  struct Case {
    int volume, chart, rows;
  };
  const Case cases[] = {{1, 1, 5}, {2, 1, 9}, {2, 3, 7}};
  Open("2330.TW", 1, 1);
  Run(600);
  Pump();
  for (const Case& c : cases) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetVolume(c.volume);
    edited.SetChart(c.chart);
    pane.ApplyModeData(&edited);
    CTickChartWnd* w = Chart();
    ASSERT_TRUE(w);
    InspectRow rows[CToolPaneBase::kMaxInspectRows];
    const int n = w->GetCursorDataRows(-1, w->GetStockKey(), rows, FALSE, 0, TRUE, CRect());
    ASSERT_EQ(n, c.rows) << c.volume << " " << c.chart;
    const CString noData = LoadTickText(39129);
    EXPECT_FALSE(noData.IsEmpty());
    EXPECT_FALSE(rows[0].strValue.IsEmpty());
    EXPECT_EQ(rows[1].strValue, "--:--:--");
    for (int i = 2; i < n; i++) {
      EXPECT_EQ(rows[i].clr, scheme.GetColor(27)) << i;
      if (i != 7) {
        EXPECT_EQ(rows[i].strValue, noData) << i;
      }
    }
    if (n == 9) {
      EXPECT_EQ(rows[7].strValue, "--:--:--");
    }
  }
}

// Button 6244's path: the inspector takes the chart and shows its newest trade, in tick mode too.
TEST_F(TickChartInspectorTest, TheInspectorShowsTheNewestTradeAndFollowsIt) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  for (int chart : {1, 3}) {
    if (chart == 3) {
      CTickModeData edited;
      edited.CopyFrom(pane.data);
      edited.SetChart(3);
      pane.ApplyModeData(&edited);
      ASSERT_TRUE(w->IsTickMode());
      tools.SetActiveTool(13);
      w->RefreshToolState();
    }
    CInspectorTool* t = Tool();
    ASSERT_TRUE(t);
    EXPECT_TRUE(tools.IsActiveToolHost(w));
    ASSERT_EQ(t->GetPane(), w);
    CStockKey* key = w->GetStockKey();
    const int last = Ticks(w) - 1;
    EXPECT_EQ(t->GetPoint().nTickIndex, last);
    EXPECT_TRUE(w->HasInspectValue());
    ASSERT_GE(t->GetRows().size(), 5u);
    CString price;
    key->GetPriceString(key->GetTickField(1, last, 48), price, 1);
    EXPECT_EQ(t->GetRows()[2].strValue, price);
    const int tm = key->GetTickField(1, last, 47);
    CString hms;
    hms.Format("%02d:%02d:%02d", tm / 3600, tm / 60 % 60, tm % 60);
    EXPECT_EQ(t->GetRows()[1].strValue, hms);
    // The newest trade counts as shown, in tick mode as well.
    CChartPoint pt = t->GetPoint();
    EXPECT_TRUE(w->IsPointShown(&pt, 1, 0)) << chart;
    EXPECT_TRUE(w->GetTimeLabel().IsWindowVisible());
    EXPECT_TRUE(w->GetValueLabel().IsWindowVisible());
    EXPECT_FALSE(w->GetValueLabel().GetLabelText().IsEmpty());
    // More trades: the point moves on to the new newest one.
    Run(120);
    Pump();
    ASSERT_GT(Ticks(w) - 1, last);
    EXPECT_EQ(t->GetPoint().nTickIndex, Ticks(w) - 1) << chart;
    // The tool leaves: labels hidden, the point forgotten.
    tools.SetActiveTool(0);
    EXPECT_EQ(t->GetPane(), nullptr);
    EXPECT_FALSE(w->GetTimeLabel().IsWindowVisible());
  }
}

TEST_F(TickChartInspectorTest, TheMouseMovesThePointTheLabelsAndTheCrossLine) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  CInspectorTool* t = Tool();
  const tickchart::Areas a = Areas(w);
  const CPoint at(a.price.left + a.price.Width() / 20, a.price.top + a.price.Height() / 2);
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(t->GetArea(), 0);
  const CChartPoint pt = t->GetPoint();
  EXPECT_LT(pt.nTickIndex, Ticks(w) - 1);
  EXPECT_FALSE(w->HasInspectValue());  // away from the newest trade: no following
  // The time label shows the trade's time, centred on the cross line above the time axis.
  CString tm;
  w->GetStockKey()->GetTickFieldString(1, pt.nTickIndex, 47, tm, 0);
  EXPECT_EQ(w->GetTimeLabel().GetLabelText(), tm);
  CRect lab;
  w->GetTimeLabel().GetWindowRect(&lab);
  w->ScreenToClient(&lab);
  POINT sp;
  CChartPoint cp = pt;
  w->ChartToScreen(0, &cp, &sp);
  EXPECT_NEAR(lab.CenterPoint().x, sp.x, 2);
  EXPECT_EQ(lab.top, a.time.top);
  // The value label's right edge stands 3 pixels left of the plot, at the cursor's height.
  w->GetValueLabel().GetWindowRect(&lab);
  w->ScreenToClient(&lab);
  EXPECT_EQ(lab.right, a.price.left - 3);
  EXPECT_NEAR(lab.CenterPoint().y, at.y, 2);
  // The cross line in colour 22 runs down the chart at the point's x.
  const COLORREF cross = scheme.GetColor(22);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  HDC dc = ::GetDC(w->m_hWnd);
  int hits = 0;
  for (int y = a.price.top + 5; y < a.price.bottom - 5; y += 7) hits += ::GetPixel(dc, sp.x, y) == cross;
  int row = 0;
  for (int x = a.price.left + 5; x < a.price.right - 5; x += 7) row += ::GetPixel(dc, x, sp.y) == cross;
  ::ReleaseDC(w->m_hWnd, dc);
  EXPECT_GT(hits, (a.price.Height() - 10) / 7 * 3 / 4);
  EXPECT_GT(row, (a.price.Width() - 10) / 7 * 3 / 4);
}

TEST_F(TickChartInspectorTest, ScreenPointsToChartPointsAndBack) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 3);  // tick mode
  ASSERT_TRUE(w);
  const tickchart::Areas a = Areas(w);
  // Left of the first shown trade: that trade, x-index 0.
  POINT p = {a.price.left - 20, a.price.top + 10};
  CChartPoint cp;
  w->ScreenToChart(0, &p, &cp);
  EXPECT_EQ(cp.nTickIndex, w->GetFirstTickIndex());
  EXPECT_EQ(cp.nXIndex, 0);
  // A point above the chart: area 0 with bNearest, none without.
  POINT above = {a.price.left + 5, a.chart.top - 5};
  EXPECT_EQ(w->HitTestArea(&above, nullptr, TRUE), 0);
  EXPECT_EQ(w->HitTestArea(&above, nullptr, FALSE), -1);
  POINT inVol = {a.volume.left + 5, a.volume.CenterPoint().y};
  EXPECT_EQ(w->HitTestArea(&inVol, nullptr, FALSE), 1);
  // A price point goes to the screen and back to the same trade and about the same price.
  POINT mid = {a.price.CenterPoint().x, a.price.CenterPoint().y};
  ASSERT_TRUE(w->ScreenToChart(0, &mid, &cp));
  POINT back;
  ASSERT_TRUE(w->ChartToScreen(0, &cp, &back));
  CChartPoint again;
  w->ScreenToChart(0, &back, &again);
  EXPECT_EQ(again.nTickIndex, cp.nTickIndex);
  EXPECT_NEAR(back.y, mid.y, 1);
  // Another day's stored point does not resolve.
  CChartPoint r;
  EXPECT_FALSE(w->ResolvePoint(0, 0, cp.nDate - 1, cp.nTickIndex, cp.dValue, &r, nullptr));
  EXPECT_TRUE(w->ResolvePoint(0, 0, cp.nDate, cp.nTickIndex, cp.dValue, &r, nullptr));
}

TEST_F(TickChartInspectorTest, ArrowKeysMoveTheInspector) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  CInspectorTool* t = Tool();
  const CChartPoint last = t->GetPoint();
  CStockKey* key = w->GetStockKey();
  // In the volume area of a minute chart a press moves one minute bar, however many trades it holds.
  CChartPoint from = last, to;
  const tickchart::Areas a = Areas(w);
  from.dValue = a.volume.CenterPoint().y;
  int newArea = 0;
  BYTE down = 0, up = 0;
  ASSERT_TRUE(w->MovePoint(1, &from, &to, -1, 0, &newArea, &down, &up));
  const int m0 = key->GetTickField(1, from.nTickIndex, 47) / 60, m1 = key->GetTickField(1, to.nTickIndex, 47) / 60;
  EXPECT_GE(m0 - m1, 1);
  EXPECT_EQ(key->GetTickField(1, to.nTickIndex + 1, 47) / 60, m0);  // the previous minute's last trade
  // Up out of the volume area reaches the price area.
  from.dValue = a.volume.top + 2;
  ASSERT_TRUE(w->MovePoint(1, &from, &to, 0, -3, &newArea, &down, &up));
  EXPECT_EQ(newArea, 0);
  EXPECT_TRUE(up);
  // Left through the tool: the point goes one trade back and the following stops.
  w->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(t->GetPoint().nTickIndex, last.nTickIndex - 1);
  EXPECT_FALSE(w->HasInspectValue());
  w->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(t->GetPoint().nTickIndex, last.nTickIndex);
  EXPECT_TRUE(w->HasInspectValue());
}

// A new symbol re-attaches the inspector to the chart with its value set
// again, though it had stopped following before.
TEST_F(TickChartInspectorTest, ANewSymbolGivesTheReattachedInspectorItsValue) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  w->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  ASSERT_FALSE(w->HasInspectValue());
  ASSERT_TRUE(pane.data.SetActiveSymbol("2317.TW", 0, 0));
  pane.OnSymbolChanged();
  EXPECT_TRUE(w->HasInspectValue());
}

// The pane's reload hands the inspector back to the chart on the newest trade;
// its indicator command clears the inspector's rows (they name the old kind).
TEST_F(TickChartInspectorTest, TheReloadReattachesAndTheIndicatorCommandClears) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  CInspectorTool* t = Tool();
  ASSERT_TRUE(t);
  w->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  ASSERT_FALSE(w->HasInspectValue());
  w->OnReload();
  EXPECT_TRUE(tools.IsActiveToolHost(w));
  EXPECT_EQ(t->GetPane(), w);
  EXPECT_TRUE(w->HasInspectValue());
  EXPECT_TRUE(w->HasPriceRange());
  ASSERT_FALSE(t->GetRows().empty());
  w->RefreshIndicator();
  EXPECT_TRUE(t->GetRows().empty());
}

TEST_F(TickChartInspectorTest, TheTimeAndSalesFollowsTheInspectorDraggedOrStepped) {
  pane.data.SetVolume(2);
  pane.data.SetChart(1);
  Open("2330.TW", 2, 3, 900, 700);  // the chart above the time and sales
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  auto* ts = Child<CTickTSWnd>(3);
  ASSERT_TRUE(w && ts && ts->m_hWnd);
  w->UpdateWindow();
  ts->UpdateWindow();
  tools.SetActiveTool(13);
  w->RefreshToolState();
  ASSERT_TRUE(ts->IsFollowingEnd());
  CClientDC dc(ts);
  const int count = Ticks(w), last = CTickTSWnd::ClampFirstRow(count, ts->GetVisibleRows(&dc), -1);
  ASSERT_GT(last, 20);
  const tickchart::Areas a = Areas(w);
  const CPoint at(a.price.left + a.price.Width() / 20, a.price.CenterPoint().y);
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(ts->IsFollowingEnd()) << "a move without the button leaves the list";
  w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  const int i = Tool()->GetPoint().nTickIndex;
  ASSERT_LT(i, last);
  EXPECT_EQ(ts->GetFirstRow(), i) << "the dragged cursor's trade at the top";
  w->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(ts->GetFirstRow(), std::min(Tool()->GetPoint().nTickIndex, last));
  EXPECT_NE(ts->GetFirstRow(), i);
}

TEST_F(TickChartInspectorTest, StatusTextAndADestroyedChart) {
  CTickChartWnd* w = Inspect("2330.TW", 2, 1);
  ASSERT_TRUE(w);
  CInspectorTool* t = Tool();
  // The name and the newest trade's price and time in the status text.
  CStockKey* key = w->GetStockKey();
  CString name, price, time;
  key->GetName(name);
  const int last = Ticks(w) - 1;
  key->GetTickFieldString(1, last, 48, price, 1);
  key->GetTickFieldString(1, last, 47, time, 1);
  const CString& status = t->GetStatusText();
  EXPECT_EQ(status.Find(name), 0) << static_cast<LPCSTR>(status);
  EXPECT_NE(status.Find(price), -1);
  EXPECT_NE(status.Find(time), -1);
  pane.DestroyWindow();
  EXPECT_EQ(t->GetPane(), nullptr);
  tools.SetActiveTool(0);  // leaving touches no destroyed chart (ASan)
}

}  // namespace
