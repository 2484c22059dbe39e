// The data inspector (tool 13) on the K chart: it starts on the newest bar,
// its anchor moves with the arrow keys and scrolls the bars past the
// window's edge, crosses into the next chart pane at an edge and follows
// new ticks only while pinned on the newest bar. The pane's keys of both
// keyboard schemes, the symbol input (8995) and the comparison symbol (8635).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "InspectBar.h"
#include "KorrProxy.h"
#include "TypedCodeTable.h"
#include "InspectorTool.h"
#include "LinkedSymbolPage.h"
#include "ListID.h"
#include "StrUtil.h"
#include "VolumeText.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "PageView.h"
#include "StockList.h"
#include "TradeUtil.h"
#include "SysParam.h"
#include "TAIndicator.h"
#include "ToolMgr.h"
#include "ColorScheme.h"
#include "OffscreenDC.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"

namespace {

class KChartInspectTest : public kcharttest::KChartPaneFixture {
 protected:
  void SetUp() override {
    KChartPaneFixture::SetUp();
    RegisterInspectorTool(tools_);
    CTradeUtil::SetStockMgr(&stock_);  // a symbol given is checked through it
    GetPageViewHooks().fnToolMgr = [this](CWnd*) { return &tools_; };
  }
  void TearDown() override {
    GetPageViewHooks().fnToolMgr = nullptr;
    GetPaneHooks().fnInputSymbol = nullptr;
    GetPaneHooks().fnTrackMenu = nullptr;
    GetKChartPaneHooks() = KChartPaneHooks();
    g_pSysParam = saved_;
    CTradeUtil::SetStockMgr(nullptr);
    KChartPaneFixture::TearDown();
  }
  CTAChartWnd* Open(CKChartPaneWnd** ppPane) {
    *ppPane = OpenChart("2330.TW");
    return *ppPane ? dynamic_cast<CTAChartWnd*>((*ppPane)->GetChartWnd()) : nullptr;
  }
  CInspectorTool* Inspector() { return dynamic_cast<CInspectorTool*>(tools_.GetTool(13).get()); }
  // The commands the pane posted to itself, in order.
  static std::vector<UINT> Posted(CWnd* pane) {
    std::vector<UINT> ids;
    MSG msg;
    while (::PeekMessage(&msg, pane->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
  }
  void Scheme(int n) {
    params_.SetKeyBoardType(n);
    g_pSysParam = &params_;
  }
  pagetest::CFakeStockMgr stock_;
  CToolMgr tools_;
  CSysParam params_;
  CSysParam* saved_ = g_pSysParam;
};

// The floating inspector: the tool's lines in the inspector's own frame,
// shown on the monitor in one of the bar's layouts; hiding the bar forgets
// them; closing the frame asks the main frame to end the tool.
TEST_F(KChartInspectTest, TheInspectorFloatsItsLinesInItsOwnFrame) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CFrameWnd main;  // not made by a template: it does not delete itself
  ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
  CInspectBar bar;
  ASSERT_TRUE(bar.Create(&main, CInspectBar::kTitle, CInspectBar::kBarId, nullptr));
  CWnd* floating = bar.GetParent();
  ASSERT_NE(dynamic_cast<CInspectFrame*>(floating), nullptr);
  EXPECT_FALSE(floating->IsWindowVisible()) << "made hidden";
  CString title;
  bar.GetWindowText(title);
  EXPECT_FALSE(title.IsEmpty());
  int closed = 0;
  GetInspectorToolHooks().fnInspectorBar = [&](CWnd*) { return &bar; };
  GetInspectorToolHooks().fnInspectorClosed = [&](CWnd* p) {
    closed++;
    EXPECT_EQ(p, &main);
  };

  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  ASSERT_EQ(tools_.GetActiveToolID(), 13);
  EXPECT_TRUE(floating->IsWindowVisible());
  ASSERT_FALSE(bar.GetRows().empty());
  EXPECT_EQ(bar.GetRows().size(), Inspector()->GetRows().size());
  ASSERT_GE(bar.GetCurrentLayout(), 0);
  const CInspectBar::Layout& l = bar.GetLayouts()[bar.GetCurrentLayout()];
  CRect rc;
  bar.GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(l.cx, l.cy)) << "the bar takes its layout's size";
  floating->GetWindowRect(&rc);
  EXPECT_GE(rc.left, 0);
  EXPECT_GE(rc.top, 0);
  EXPECT_LT(rc.left, 3000) << "placed, not left where it lays out";

  // Sized by the user: the tallest layout that fits, else the shortest.
  const CSize fit = bar.CalcDynamicLayout(l.cy / 2, LM_HORZ | LM_LENGTHY);
  EXPECT_LE(fit.cy, l.cy);

  floating->SendMessage(WM_CLOSE);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(floating->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(bar.m_hWnd)) << "closing hides, it does not destroy";
  bar.ShowWindow(SW_SHOW);
  bar.ShowWindow(SW_HIDE);
  EXPECT_TRUE(bar.GetRows().empty()) << "a hidden bar forgets its lines";
  GetInspectorToolHooks().fnInspectorBar = nullptr;
  GetInspectorToolHooks().fnInspectorClosed = nullptr;
  tools_.SetActiveTool(0);
  main.DestroyWindow();
}

TEST_F(KChartInspectTest, TheInspectorStartsOnTheNewestBarAndFollowsTicksOnlyThere) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int last = obj.GetDataCount() - 1;
  ASSERT_GT(last, 10);

  // F4 (scheme 0) switches the inspector on: pinned on the newest bar, its rows shown.
  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  ASSERT_EQ(tools_.GetActiveToolID(), 13);
  CInspectorTool* tool = Inspector();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetPane(), chart);
  EXPECT_EQ(tool->GetPoint().nTickIndex, last);
  EXPECT_EQ(tool->GetPoint().nDate, obj.GetBar(last)->date);
  EXPECT_DOUBLE_EQ(tool->GetPoint().dValue, obj.GetBar(last)->close);
  EXPECT_TRUE(chart->HasInspectValue());
  ASSERT_FALSE(tool->GetRows().empty());
  EXPECT_EQ(tool->GetStatusText(), chart->GetBarTipText(last)) << "the status line: the bar's tooltip";
  EXPECT_FALSE(tool->GetStatusText().IsEmpty());
  // Its tags: the close beside the main chart's value axis, the date on the time axis.
  ASSERT_TRUE(chart->GetValueTag().m_hWnd && chart->GetValueTag().IsWindowVisible());
  ASSERT_TRUE(chart->GetDateTag().m_hWnd && chart->GetDateTag().IsWindowVisible());
  CString close;
  close.Format("%.*f", obj.GetDecimals(), obj.GetBar(last)->close / std::pow(10.0, obj.GetDecimals()));
  EXPECT_EQ(chart->GetValueTag().GetLabelText(), close);
  const int d = obj.GetBar(last)->date;
  CString date;
  date.Format("%04d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  EXPECT_EQ(chart->GetDateTag().GetLabelText(), date);
  CRect tag, client;
  chart->GetValueTag().GetWindowRect(&tag);
  chart->ScreenToClient(&tag);
  chart->GetClientRect(&client);
  EXPECT_GE(tag.left, client.right - 64) << "beside the value axis";
  chart->GetDateTag().GetWindowRect(&tag);
  chart->ScreenToClient(&tag);
  EXPECT_LE(tag.right, client.right) << "kept within the value axis's right edge";
  EXPECT_GE(tag.top, chart->GetTimeAxisRect().top) << "on the time axis";

  // A trade moves the pinned inspector's rows with the newest bar.
  std::vector<CString> before;
  for (const InspectRow& r : tool->GetRows()) before.push_back(r.strValue);
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  std::vector<CString> after;
  for (const InspectRow& r : tool->GetRows()) after.push_back(r.strValue);
  EXPECT_NE(after, before);
  EXPECT_DOUBLE_EQ(tool->GetPoint().dValue, obj.GetBar(last)->close);

  // Left moves it a bar back and unpins it: the next trade leaves it there.
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  EXPECT_EQ(tool->GetPoint().nTickIndex, last - 1);
  EXPECT_DOUBLE_EQ(tool->GetPoint().dValue, obj.GetBar(last - 1)->close) << "a step along the bars takes the close";
  EXPECT_FALSE(chart->HasInspectValue());
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  EXPECT_EQ(tool->GetPoint().nTickIndex, last - 1);

  // F4 again: the inspector goes.
  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  EXPECT_EQ(tools_.GetActiveToolID(), 0);
  EXPECT_FALSE(chart->HasInspectValue());
  EXPECT_FALSE(chart->GetValueTag().IsWindowVisible());
  EXPECT_FALSE(chart->GetDateTag().IsWindowVisible());
}

// The three-line break's inspector: pinned on the newest line with its tags,
// moved along by trades there, left behind once a step moves it back.
TEST_F(KChartInspectTest, TheThreeLineBreaksInspectorStartsOnTheNewestLine) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  CTATLBObj& obj = tlb->GetObj();
  const int last = obj.GetLineCount() - 1;
  ASSERT_GT(last, 10);
  ASSERT_EQ(obj.GetLastVisibleLine(), last);

  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  ASSERT_EQ(tools_.GetActiveToolID(), 13);
  CInspectorTool* tool = Inspector();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetPane(), tlb);
  EXPECT_EQ(tool->GetPoint().nDate, obj.GetLine(last)->nEndDate);
  EXPECT_EQ(tool->GetPoint().nXIndex, last - obj.GetFirstVisibleLine());
  EXPECT_DOUBLE_EQ(tool->GetPoint().dValue, obj.GetLine(last)->nClose);
  EXPECT_EQ(obj.GetInspectedLine(), last);
  EXPECT_TRUE(tlb->HasInspectValue());
  EXPECT_FALSE(tool->GetRows().empty());
  ASSERT_TRUE(tlb->GetValueTag().m_hWnd && tlb->GetValueTag().IsWindowVisible());
  EXPECT_STREQ(tlb->GetValueTag().GetLabelText(), obj.FormatChartValue(pane->GetStockKey(), 0, obj.GetLine(last)->nClose));
  EXPECT_TRUE(tlb->GetDateTag().IsWindowVisible());

  // A trade: the pinned inspector follows the newest line's close.
  const int closeBefore = obj.GetLine(last)->nClose;
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  tlb->UpdateLive();
  const int newest = obj.GetLineCount() - 1;
  ASSERT_NE(obj.GetLine(newest)->nClose, closeBefore) << "the trade moved the newest line";
  EXPECT_EQ(tool->GetPoint().nDate, obj.GetLine(newest)->nEndDate);
  EXPECT_DOUBLE_EQ(tool->GetPoint().dValue, obj.GetLine(newest)->nClose);
  // Nothing new: the same lines on the same scale repaint the newest boxes, not the chart.
  tlb->UpdateLive();
  const CRect repaint = tlb->GetTickRepaintRect();
  EXPECT_GT(repaint.left, tlb->GetMainRect().left + tlb->GetMainRect().Width() / 2) << "the newest boxes";
  EXPECT_EQ(repaint.right, tlb->GetMainRect().right);
  EXPECT_EQ(repaint.top, tlb->GetMainRect().top);
  EXPECT_EQ(repaint.bottom, tlb->GetMainRect().bottom);

  // A step left unpins it: the next trade leaves it on that line.
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  const CTLBLine* back = obj.GetLine(newest - 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(tool->GetPoint().nDate, back->nEndDate);
  EXPECT_FALSE(tlb->HasInspectValue());
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  tlb->UpdateLive();
  EXPECT_EQ(tool->GetPoint().nDate, back->nEndDate);

  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  EXPECT_FALSE(tlb->HasInspectValue());
  EXPECT_FALSE(tlb->GetValueTag().IsWindowVisible());
}

// The point-and-figure chart: F4 starts the inspector on the newest column
// with its value tag, the mouse moves it to the column under it, a Left
// steps it back and F4 ends it.
TEST_F(KChartInspectTest, ThePointAndFigureInspectorFollowsTheMouseAndTheKeys) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  COXData& d = ox->GetData();
  const int shown = d.GetVisibleCount();
  ASSERT_GT(shown, 5);
  const auto column = [&](int i) { return d.GetColumns()[size_t(d.GetFirstVisible() + i)]; };

  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  ASSERT_EQ(tools_.GetActiveToolID(), 13);
  CInspectorTool* tool = Inspector();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetPane(), ox);
  EXPECT_EQ(tool->GetPoint().nXIndex, shown - 1);
  EXPECT_EQ(tool->GetPoint().nDate, column(shown - 1).nDate);
  EXPECT_TRUE(ox->HasInspectValue());
  EXPECT_FALSE(tool->GetRows().empty());
  EXPECT_TRUE(ox->GetValueTag().m_hWnd && ox->GetValueTag().IsWindowVisible());

  const CRect plot = ox->GetPlotRect();
  const int box = ox->GetBoxPixels();
  ox->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + 2 * box + 1, plot.top + 1));
  EXPECT_EQ(tool->GetPoint().nXIndex, 2) << "the column under the mouse";
  EXPECT_EQ(tool->GetPoint().nDate, column(2).nDate);
  EXPECT_FALSE(ox->HasInspectValue()) << "not the newest column: unpinned";
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  EXPECT_EQ(tool->GetPoint().nXIndex, 1);

  EXPECT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  EXPECT_FALSE(ox->HasInspectValue());
  EXPECT_FALSE(ox->GetValueTag().IsWindowVisible());
}

// A new size (showing the inspector's row shrinks the chart) moves the axes
// and the first visible line: the inspector stays on its line and its cross
// and tags stand on the new axes, not the old ones; another symbol restarts it.
TEST_F(KChartInspectTest, TheThreeLineBreaksInspectorFollowsANewSizeAndSymbol) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CRect client;
  tlb->GetClientRect(&client);
  {
    CClientDC dc(tlb);
    tlb->Layout(&dc, client);
  }
  CTATLBObj& obj = tlb->GetObj();
  const int last = obj.GetLineCount() - 1;
  ASSERT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  CInspectorTool* tool = Inspector();
  ASSERT_NE(tool, nullptr);
  const CTLBLine* line = obj.GetLine(last - 1);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(tool->GetPoint().nDate, line->nEndDate);
  const struct {
    int cx, cy;
  } sizes[] = {{1000, 520}, {600, 520}, {1000, 600}};
  for (const auto& s : sizes) {
    tlb->MoveWindow(0, 0, s.cx, s.cy);
    SCOPED_TRACE(testing::Message() << s.cx << " x " << s.cy);
    EXPECT_EQ(tlb->GetTimeAxisRect().bottom, s.cy) << "laid out for the new size";
    EXPECT_EQ(tool->GetPoint().nDate, line->nEndDate);
    EXPECT_EQ(tool->GetPoint().nXIndex, last - 1 - obj.GetFirstVisibleLine());
    POINT at = {0, 0};
    CChartPoint pt = tool->GetPoint();
    ASSERT_TRUE(tlb->ChartToScreen(0, &pt, &at));
    CRect value, date;
    tlb->GetValueTag().GetWindowRect(&value);
    tlb->ScreenToClient(&value);
    tlb->GetDateTag().GetWindowRect(&date);
    tlb->ScreenToClient(&date);
    EXPECT_TRUE(tlb->GetValueTag().IsWindowVisible());
    EXPECT_LE(std::abs(value.CenterPoint().y - at.y), 1) << "the value tag beside the cross";
    EXPECT_EQ(value.left, tlb->GetAxisRect().left);
    EXPECT_TRUE(tlb->GetDateTag().IsWindowVisible());
    EXPECT_NEAR(date.top, tlb->GetTimeAxisRect().top, 3) << "the date tag on the time axis";
    EXPECT_LE(std::abs(date.CenterPoint().x - at.x), 1);
  }
  // Another symbol: the inspector leaves the old lines for the new newest one.
  pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2303.TW"));
  ASSERT_STREQ(pane->GetStockKey()->GetIDText(), "2303.TW");
  ASSERT_EQ(pane->GetChartWnd(), tlb);
  const CTLBLine* newest = obj.GetLine(obj.GetLineCount() - 1);
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(Inspector()->GetPoint().nDate, newest->nEndDate);
  EXPECT_DOUBLE_EQ(Inspector()->GetPoint().dValue, newest->nClose);
  EXPECT_STREQ(tlb->GetValueTag().GetLabelText(), obj.FormatChartValue(pane->GetStockKey(), 0, newest->nClose));
}

TEST_F(KChartInspectTest, MovingTheAnchorPastTheWindowsEdgesScrollsTheBars) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_TRUE(obj.IsFixedWindow());
  chart->ScrollBars(-40);
  // The block ends at the last shown bar: the bars past it are not held.
  const int lastSlot = chart->GetLastBar(), shownLast = obj.GetLast();
  ASSERT_GT(obj.GetFirst(), 0);
  ASSERT_LT(lastSlot, obj.GetExistingBarCount() - 1);
  const ZephHistData before = *obj.GetBar(shownLast);

  CChartPoint p, to;
  int area = -1;
  BYTE down = 0, up = 0;
  // Right from the last shown bar: the block moves one bar on, the anchor is on the next bar.
  ASSERT_TRUE(chart->ResolvePoint(0, 0, before.date, shownLast, 100.0, &p, nullptr));
  EXPECT_TRUE(chart->MovePoint(0, &p, &to, 1, 0, &area, &down, &up));
  EXPECT_EQ(chart->GetLastBar(), lastSlot + 1);
  EXPECT_EQ(to.nTickIndex, obj.GetLast());
  ASSERT_NE(obj.GetBar(to.nTickIndex), nullptr);
  EXPECT_GT(obj.GetBar(to.nTickIndex)->date, before.date);
  EXPECT_EQ(to.nDate, obj.GetBar(to.nTickIndex)->date);
  EXPECT_EQ(area, 0);
  EXPECT_FALSE(chart->HasInspectValue());
  // Left from the first shown bar: back by one.
  const int firstSlot = chart->GetFirstBar(), nowFirst = obj.GetFirst();
  const int firstDate = obj.GetBar(nowFirst)->date;
  ASSERT_TRUE(chart->ResolvePoint(0, 0, firstDate, nowFirst, 100.0, &p, nullptr));
  EXPECT_TRUE(chart->MovePoint(0, &p, &to, -1, 0, &area, &down, &up));
  EXPECT_EQ(chart->GetFirstBar(), firstSlot - 1);
  EXPECT_EQ(to.nTickIndex, obj.GetFirst());
  EXPECT_LT(obj.GetBar(to.nTickIndex)->date, firstDate);

  // Far past the right edge: the block moves to the newest bar and the inspector is pinned there.
  const int shown = std::min(obj.GetLast(), obj.GetDataCount() - 1);
  ASSERT_TRUE(chart->ResolvePoint(0, 0, obj.GetBar(shown)->date, shown, 100.0, &p, nullptr));
  EXPECT_TRUE(chart->MovePoint(0, &p, &to, 1000, 0, &area, &down, &up));
  EXPECT_TRUE(obj.HoldsNewestBar());
  const int newest = obj.GetDataCount() - 1;
  EXPECT_EQ(to.nTickIndex, newest);
  EXPECT_GE(obj.GetLast(), newest);
  EXPECT_TRUE(chart->HasInspectValue());
  // Beyond the newest bar nothing moves.
  p = to;
  EXPECT_FALSE(chart->MovePoint(0, &p, &to, 1, 0, &area, &down, &up));
  EXPECT_EQ(to.nTickIndex, newest);
}

TEST_F(KChartInspectTest, AValueMovedPastAPanesEdgeGoesToTheNextPane) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(chart->GetChartAreaCount(), 2) << "the default chart shows sub charts";
  CTAObj& obj = chart->GetObj();
  CRect main, sub;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);

  // The areas: a point in each pane, none between the header and the charts' left.
  POINT inMain = {main.left + 20, main.CenterPoint().y}, inSub = {sub.left + 20, sub.CenterPoint().y};
  EXPECT_EQ(chart->HitTestArea(&inMain, nullptr, FALSE), 0);
  EXPECT_EQ(chart->HitTestArea(&inSub, nullptr, FALSE), 1);
  POINT above = {main.left + 20, main.top - 2};
  EXPECT_EQ(chart->HitTestArea(&above, nullptr, FALSE), -1);
  EXPECT_EQ(chart->HitTestArea(&above, nullptr, TRUE), 0) << "by rows: above the charts the first";

  // A screen point and back lands on its bar's slot and row.
  CChartPoint p, to;
  ASSERT_TRUE(chart->ScreenToChart(0, &inMain, &p));
  POINT back = {};
  ASSERT_TRUE(chart->ChartToScreen(0, &p, &back));
  EXPECT_NEAR(back.y, inMain.y, 1);
  EXPECT_EQ(p.nDate, obj.GetBar(p.nTickIndex)->date);

  // Down from the main chart's bottom row: the sub chart takes it at its top.
  POINT bottom = {main.left + 20, main.bottom - 3};
  ASSERT_TRUE(chart->ScreenToChart(0, &bottom, &p));
  int area = -1;
  BYTE down = 0, up = 0;
  EXPECT_TRUE(chart->MovePoint(0, &p, &to, 0, 5, &area, &down, &up));
  EXPECT_EQ(area, 1);
  EXPECT_EQ(down, 1);
  POINT at = {};
  ASSERT_TRUE(chart->ChartToScreen(1, &to, &at));
  EXPECT_GE(at.y, sub.top);
  EXPECT_LT(at.y, sub.CenterPoint().y) << "at the top of the sub chart's scale, below its title";
  // And up again from there.
  CChartPoint to2;
  EXPECT_TRUE(chart->MovePoint(1, &to, &to2, 0, -sub.Height(), &area, &down, &up));
  EXPECT_EQ(area, 0);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(to2.nTickIndex, p.nTickIndex);
}

// The inspector's pin and its start value on a sub chart, by the model.
TEST_F(KChartInspectTest, TheNewestBarByDateAndTheEdgeValueOfASubChart) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int n = obj.GetDataCount();
  ASSERT_GT(n, 40);
  const ZephHistData newest = *obj.GetBar(n - 1), older = *obj.GetBar(n - 10);
  BOOL last = 7;
  EXPECT_TRUE(obj.IsAnchorOnLastBar(newest.date, newest.time, &last));
  EXPECT_TRUE(last);
  EXPECT_TRUE(obj.IsAnchorOnLastBar(older.date, older.time, &last));
  EXPECT_FALSE(last);
  last = 7;
  EXPECT_FALSE(obj.IsAnchorOnLastBar(newest.date + 1, newest.time, &last));
  EXPECT_EQ(last, 7) << "untouched without such a bar";
  // The pin follows the date even when the index handed in went stale.
  chart->UpdateHasInspectValue(0, newest.date, n - 5, 0);
  EXPECT_TRUE(chart->HasInspectValue());
  chart->UpdateHasInspectValue(0, older.date, n - 10, 0);
  EXPECT_FALSE(chart->HasInspectValue());

  obj.SetSubIndicators({1004, 1031});
  obj.CalcIndicators();
  const CTAIndicator* macd = obj.GetSubIndicator(0);
  ASSERT_NE(macd, nullptr);
  EXPECT_DOUBLE_EQ(obj.GetEdgeIndicatorValue(0, n - 1, 100), macd->GetValue(n - 1, 0));
  EXPECT_EQ(obj.GetEdgeIndicatorValue(0, 0, 100), 0) << "no output yet at the first bar";
  EXPECT_DOUBLE_EQ(obj.GetEdgeIndicatorValue(0, n + 50, 100), macd->GetValue(n - 1, 0)) << "past the bars";
  EXPECT_EQ(obj.GetEdgeIndicatorValue(5, n - 1, 100), 0) << "no such sub chart";
  const CTAIndicator* tlb = obj.GetSubIndicator(1);
  ASSERT_NE(tlb, nullptr);
  int state3 = -1, other = -1;
  for (int i = n - 1; i >= 0; i--) {
    if (tlb->GetValue(i, 0) == CTAObj::kNoValue) continue;
    int& first = tlb->GetValue(i, 2) == 3.0 ? state3 : other;
    if (first < 0) first = i;
  }
  ASSERT_GE(other, 0);
  EXPECT_DOUBLE_EQ(obj.GetEdgeIndicatorValue(1, other, 2), tlb->GetValue(other, 0));
  ASSERT_GE(state3, 0) << "the scenario's bars hold a state 3";
  EXPECT_EQ(obj.GetEdgeIndicatorValue(1, state3, 2), 0) << "state 3 on a range of 2";
  EXPECT_DOUBLE_EQ(obj.GetEdgeIndicatorValue(1, state3, 2.5), tlb->GetValue(state3, 0));
}

TEST_F(KChartInspectTest, KeysOfEachSchemePostTheirCommands) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  Posted(pane);
  struct Case {
    int scheme;
    UINT key;
    std::vector<UINT> posted;
  } cases[] = {
      {1, VK_F6, {8995}}, {1, VK_F7, {8993}},   {1, VK_F8, {8991}},   {1, VK_F12, {8992}}, {1, VK_MULTIPLY, {6115}},
      {1, VK_PRIOR, {6204}}, {1, VK_NEXT, {6205}}, {1, VK_ADD, {8553}}, {0, VK_F6, {}},     {0, VK_F7, {}},
      {0, VK_F12, {}},    {0, VK_HOME, {8554}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " key " << c.key);
    Scheme(c.scheme);
    pane->HandleKey(c.key, 1, 0);
    EXPECT_EQ(Posted(pane), c.posted);
  }
  // The keypad's * as the program meets it, its character queued first: in
  // scheme 1 it opens the settings and leaves no * for the page's symbol
  // entry; in scheme 0 the * is the entry's.
  for (int scheme : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "keypad *, scheme " << scheme);
    Scheme(scheme);
    MSG key{pane->m_hWnd, WM_KEYDOWN, VK_MULTIPLY, MAKELPARAM(1, 0x37), 0, {}};
    ::TranslateMessage(&key);
    ::DispatchMessage(&key);
    EXPECT_EQ(Posted(pane), scheme == 1 ? std::vector<UINT>{6115} : std::vector<UINT>{});
    MSG ch;
    EXPECT_EQ(::PeekMessage(&ch, pane->m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE), scheme == 0 ? TRUE : FALSE);
  }
  // As the program meets a key, through the view's hot keys: with the slash
  // codes the chart's function keys come before the view's (F8 is not the
  // symbol's K-chart page); F5 stays the view's; the star codes have none.
  CPageViewWnd* view = pane->GetPageView();
  ASSERT_NE(view, nullptr);
  Posted(view);
  const struct {
    int scheme;
    UINT key;
    BOOL handled;
    std::vector<UINT> posted;
  } hot[] = {{1, VK_F8, TRUE, {8991}}, {1, VK_F12, TRUE, {8992}}, {1, VK_F7, TRUE, {8993}},
             {1, VK_F5, TRUE, {}},     {0, VK_F8, FALSE, {}},     {0, VK_F12, FALSE, {}}};
  for (const auto& c : hot) {
    SCOPED_TRACE(testing::Message() << "hot key, scheme " << c.scheme << " key " << c.key);
    Scheme(c.scheme);
    EXPECT_EQ(view->HandleHotKey(c.key), c.handled);
    EXPECT_EQ(Posted(pane), c.posted);
    EXPECT_TRUE(Posted(view).empty()) << "nothing for the view itself";
  }
  // F9 maximizes the active pane in scheme 1 only.
  Scheme(0);
  pane->HandleKey(VK_F9, 1, 0);
  EXPECT_FALSE(chart->IsPaneMaximized());
  Scheme(1);
  EXPECT_TRUE(pane->HandleKey(VK_F9, 1, 0));
  EXPECT_TRUE(chart->IsPaneMaximized());
}

// A double click on a chart pane switches the inspector tool through the
// pane and makes that pane active; on a band it starts a drag instead.
TEST_F(KChartInspectTest, ADoubleClickSwitchesTheInspectorToolOrDragsABand) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CRect main, sub;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);
  ASSERT_FALSE(sub.IsRectEmpty());
  const int fixed = data->GetFixedShowInspectWnd();
  auto dbl = [&](int y) { chart->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, y)); };
  dbl(sub.CenterPoint().y);
  EXPECT_EQ(tools_.GetActiveToolID(), 13);
  EXPECT_EQ(Inspector()->GetPane(), chart);
  EXPECT_TRUE(chart->HasInspectValue()) << "on, it starts on the newest bar";
  EXPECT_EQ(data->GetActivePane(), 1);
  EXPECT_EQ(data->GetFixedShowInspectWnd(), fixed) << "the panel's switch is the sheet's";
  dbl(main.CenterPoint().y);
  EXPECT_EQ(tools_.GetActiveToolID(), 0);
  EXPECT_EQ(data->GetActivePane(), 0);
  dbl(main.bottom - 1);
  EXPECT_TRUE(chart->IsSplitterDragging());
  EXPECT_EQ(tools_.GetActiveToolID(), 0);
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, main.bottom - 1));
  EXPECT_FALSE(chart->IsSplitterDragging());
}

TEST_F(KChartInspectTest, TheSymbolInputMovesThePaneUnlessItsSymbolIsLocked) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CString given = "2317.TW";
  int asked = 0;
  GetPaneHooks().fnInputSymbol = [&](CWnd*, CString& s) {
    asked++;
    s = given;
    return TRUE;
  };
  CString symbol;
  pane->SendMessage(WM_COMMAND, 8995, 0);
  data->GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "2317.TW");
  CString id;
  ASSERT_NE(pane->GetStockKey(), nullptr);
  pane->GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2317.TW") << "the chart's key follows";

  // Locked: not even asked.
  data->SetLockSymbol(1);
  given = "2303.TW";
  pane->SendMessage(WM_COMMAND, 8995, 0);
  data->GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "2317.TW");
  EXPECT_EQ(asked, 1);

  // 8635: the comparison symbol, locked or not.
  pane->SendMessage(WM_COMMAND, 8635, 0);
  EXPECT_EQ(data->GetCompareSymbol(), "2303.TW");
  // No symbol given: nothing changes.
  given = "";
  pane->SendMessage(WM_COMMAND, 8635, 0);
  EXPECT_EQ(data->GetCompareSymbol(), "2303.TW");
}

TEST_F(KChartInspectTest, TheSecondSymbolsTitleMenuChoosesTheComparisonSymbol) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  std::vector<UINT> ids;
  CPoint at;
  GetKChartPaneHooks().fnSymbolMenu = [](CWnd*, CStockKey*) -> CMenu* {
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 5001, "走勢圖");
    return menu;
  };
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint pt) {
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++) ids.push_back(pMenu->GetMenuItemID(i));
    at = pt;
  };
  CTABaseWnd* chart = pane->GetChartWnd();
  ASSERT_NE(chart, nullptr);
  // The technical-analysis chart has no second symbol: below its title no menu.
  EXPECT_TRUE(chart->GetSecondTitleRect().IsRectEmpty());
  EXPECT_EQ(chart->GetSecondStockKey(), nullptr);
  const CRect title = chart->GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  const CRect second(title.left, title.bottom + 2, title.left + 100, title.bottom + 16);
  CRect screen = second;
  chart->ClientToScreen(&screen);
  EXPECT_FALSE(pane->TrackTitleMenu(screen.CenterPoint()));
  // A second title with its key: its symbol menu with 8635 and 6118, at its bottom left.
  ASSERT_TRUE(pane->TrackSymbolMenu(screen.CenterPoint(), second, pane->GetStockKey(), true));
  EXPECT_EQ(ids, (std::vector<UINT>{5001, 8635, 6118}));
  EXPECT_EQ(at, CPoint(screen.left, screen.bottom));
  ids.clear();
  EXPECT_FALSE(pane->TrackSymbolMenu(CPoint(screen.right + 5, screen.top), second, pane->GetStockKey(), true));
  EXPECT_TRUE(ids.empty());
}

// 6204 and 6205 walk the settings' list round at both ends; a locked symbol stays.
TEST_F(KChartInspectTest, PreviousAndNextSymbolWalkTheListRound) {
  pagetest::CFakeStockMgr& stock = stock_;
  stock.makeList = [](CListID*) {
    auto* p = new CStockList;
    for (const char* s : {"2330.TW", "2317.TW", "2454.TW"}) p->Add(s);
    return p;
  };
  ModeDataHooks& hooks = GetModeDataHooks();
  const ModeDataHooks saved = hooks;
  hooks.fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  struct Restore {
    ModeDataHooks& hooks;
    ModeDataHooks saved;
    ~Restore() { hooks = saved; }
  } restore{hooks, saved};
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto id = [&] { return CString(pane->GetStockKey() ? pane->GetStockKey()->GetIDText() : ""); };
  struct Step {
    UINT cmd;
    const char* expect;
  } steps[] = {{6204, "2454.TW"}, {6205, "2330.TW"}, {6205, "2317.TW"}, {6205, "2454.TW"}, {6205, "2330.TW"}};
  for (const Step& st : steps) {
    pane->SendMessage(WM_COMMAND, st.cmd, 0);
    EXPECT_EQ(id(), st.expect) << st.cmd;
  }
  // A symbol the list does not hold steps to the list's first.
  pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2303.TW"));
  ASSERT_EQ(id(), "2303.TW");
  pane->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(id(), "2330.TW");
  pane->GetKChartModeData()->SetLockSymbol(1);
  pane->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(id(), "2330.TW") << "locked";
}

// On a link page a step hands the next symbol to the linked frame: the
// stepping pane keeps its own symbol (without a rule it moves itself, above).
TEST_F(KChartInspectTest, AStepOnALinkPageGoesToTheLinkedFrame) {
  pagetest::CFakeStockMgr& stock = stock_;
  stock.makeList = [](CListID*) {
    auto* p = new CStockList;
    for (const char* s : {"2330.TW", "2317.TW", "2454.TW"}) p->Add(s);
    return p;
  };
  ModeDataHooks& hooks = GetModeDataHooks();
  const ModeDataHooks saved = hooks;
  hooks.fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  struct Restore {
    ModeDataHooks& hooks;
    ModeDataHooks saved;
    ~Restore() { hooks = saved; }
  } restore{hooks, saved};
  CPageLayout* page = panetest::Page({{{10}}, {{10}}}, "SplitPage:1");
  for (int i = 0; i < 2; i++) page->GetFrameAt(i)->GetTab(0)->GetModeDataOfKind(10)->SetActiveSymbol("2330.TW", 1, 0);
  ASSERT_TRUE(panetest::PageFixture::Open({page}));
  CKChartPaneWnd* panes[2] = {};
  for (int i = 0; i < 2; i++) {
    panes[i] = FrameAt(i) ? dynamic_cast<CKChartPaneWnd*>(FrameAt(i)->GetActivePane()) : nullptr;
    ASSERT_NE(panes[i], nullptr);
    panes[i]->InitPane();
  }
  auto id = [](CKChartPaneWnd* p) { return CString(p->GetStockKey() ? p->GetStockKey()->GetIDText() : ""); };
  panes[0]->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(id(panes[0]), "2330.TW") << "the stepping pane keeps its symbol";
  EXPECT_EQ(id(panes[1]), "2317.TW") << "the linked frame takes the next one";
  CListID list(5, "TSE01");
  EXPECT_EQ(FormatListLinkText(list), "5,TSE01");
}

// The inspector writes the volume with the unit word of its symbol and the
// bar's tooltip the volume in shares (volume unit times the bar's volume).
TEST_F(KChartInspectTest, TheInspectorAndTooltipVolumesCarryTheirUnits) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int last = obj.GetDataCount() - 1;
  ASSERT_GE(last, 0);
  const ZephHistData* bar = obj.GetBar(last);
  const std::vector<CInspectWnd::Group> groups = obj.GetInspectGroups(last, chart->GetStockKey());
  ASSERT_FALSE(groups.empty());
  CString expect;
  ScalePriceRange(chart->GetStockKey(), bar->volume, std::max(bar->volume, obj.GetVolumeMax()), obj.GetLotSize(),
                  &expect);
  const CString word = CStrUtil::LoadResourceString(41059);
  ASSERT_FALSE(word.IsEmpty());
  EXPECT_EQ(expect.Right(word.GetLength()), word) << "a listed stock's volume is in lots";
  const CString label = CStrUtil::LoadResourceString(47376);
  const auto line = std::find_if(groups[0].begin(), groups[0].end(),
                                 [&](const CInspectWnd::Line& l) { return l.strLabel == label; });
  ASSERT_NE(line, groups[0].end());
  EXPECT_EQ(line->strValue, expect);
  EXPECT_NE(chart->GetBarTipText(last).Find(label + " " +
                                             FormatDouble(double(obj.GetLotSize()) * bar->volume)),
            -1)
      << chart->GetBarTipText(last);
}

}  // namespace

namespace {

// A scroll moves the window's block, and every held bar's index with it:
// the inspector stays on the bar it showed.
TEST_F(KChartInspectTest, ABlockMoveKeepsTheInspectorOnItsBar) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open(&pane);
  ASSERT_NE(chart, nullptr);
  pane->SendMessage(WM_COMMAND, 8603, 0);  // one-minute bars
  CTAObj& obj = chart->GetObj();
  ASSERT_TRUE(pane->HandleKey(VK_F4, 1, 0));
  CInspectorTool* tool = Inspector();
  ASSERT_NE(tool, nullptr);
  chart->ScrollBars(-40);
  const int at = obj.GetFirst() + 5;
  const ZephHistData shown = *obj.GetBar(at);
  chart->SetInspectValue(1, FALSE, shown.close, shown.date, at);
  ASSERT_EQ(tool->GetPoint().nTickIndex, at);
  for (int step : {1, -3, 4}) {
    SCOPED_TRACE(step);
    const int before = tool->GetPoint().nTickIndex;
    chart->ScrollBars(step);
    // With its warm-up full the block moved by the step: so did the bar's index.
    EXPECT_EQ(tool->GetPoint().nTickIndex, before - step);
    const ZephHistData* pNow = obj.GetBar(tool->GetPoint().nTickIndex);
    ASSERT_NE(pNow, nullptr);
    EXPECT_EQ(pNow->date, shown.date);
    EXPECT_EQ(pNow->time, shown.time);
    EXPECT_EQ(tool->GetPoint().nDate, shown.date);
  }
}

}  // namespace

namespace {

// The fixed panel: a title box over the chart, a box per chart area and a
// lower box; the bar's prices at the foot of the main chart's box and its
// overlays with their marks at the top, each sub chart's lines under a
// title band, the rest of the bar's lines below; a data reset empties it.
TEST_F(KChartInspectTest, TheFixedPanelDrawsEachGroupInItsBox) {
  CKChartPaneWnd* pane = nullptr;
  ASSERT_NE(Open(&pane), nullptr);
  pane->GetKChartModeData()->SetFixedShowInspectWnd(1);
  pane->SendMessage(WM_USER + 524);
  CInspectWnd* panel = pane->GetInspectWnd();
  ASSERT_TRUE(panel->IsWindowVisible());
  CRect client;
  panel->GetClientRect(&client);
  ASSERT_GT(client.Height(), 320);
  const int w = client.Width();

  panel->SetMainAreaShown(TRUE);
  panel->SetLines({CRect(5, 30, 90, 200), CRect(5, 210, 90, 300)});
  EXPECT_EQ(panel->GetTitleRect(), CRect(0, 0, w, 28));
  ASSERT_EQ(panel->GetAreaRects().size(), size_t(2));
  EXPECT_EQ(panel->GetAreaRects()[0], CRect(0, 30, w, 200));
  EXPECT_EQ(panel->GetAreaRects()[1], CRect(0, 210, w, 300));
  EXPECT_EQ(panel->GetLowerBox(), CRect(0, 302, w, client.bottom));

  if (!GetFontMgr2()->IsInitialized()) {
    ASSERT_TRUE(GetFontMgr2()->Init());
  }
  CColorScheme own;
  own.LoadStyle(0);
  CColorScheme* scheme = &own;
  for (int a : {20, 21, 28, 29})
    for (int b : {20, 21, 28, 29}) ASSERT_TRUE(a == b || scheme->GetColor(a) != scheme->GetColor(b)) << a << " " << b;
  struct Restore {
    decltype(DrawHelperHooks::fnColorScheme) saved = GetDrawHelperHooks().fnColorScheme;
    ~Restore() { GetDrawHelperHooks().fnColorScheme = saved; }
  } restore;
  GetDrawHelperHooks().fnColorScheme = [scheme](CWnd*) { return scheme; };
  const COLORREF ink = RGB(10, 200, 30);
  auto line = [&](LPCSTR label, LPCSTR value, LPCSTR mark = "", COLORREF clr = RGB(10, 200, 30)) {
    return InspectLine::Make(label, value, clr, mark);
  };
  const CInspectWnd::Group head{line("", "2027/01/04"), line("O", "1"), line("H", "1"), line("L", "1"),
                                line("C", "1"), line("VOL", "99")};
  COffscreenDC off;
  CDC* dc = off.GetDC(w, client.Height(), TRUE);
  ASSERT_NE(dc, nullptr);
  auto count = [&](const CRect& rc, COLORREF c) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += dc->GetPixel(x, y) == c;
    return n;
  };
  // Colour 21 is a grey: "=" leaves greys.
  const COLORREF plain = scheme->GetColor(21);
  ASSERT_TRUE(GetRValue(plain) == GetGValue(plain) && GetGValue(plain) == GetBValue(plain));
  auto greys = [&](const CRect& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) {
        const COLORREF p = dc->GetPixel(x, y);
        n += GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p) && GetRValue(p) > 0x40;
      }
    return n;
  };
  auto draw = [&](std::vector<CInspectWnd::Group> groups) {
    panel->SetLineData(groups);
    panel->DrawTo(dc, 1.0);
  };
  const CRect mainBox = panel->GetAreaRects()[0], subBox = panel->GetAreaRects()[1];
  const CRect marks(w / 2, mainBox.top + 1, w - 1, mainBox.top + 40);  // inside the frame

  // A mark by its letter, whatever its case; any other letter none.
  const struct {
    LPCSTR mark;
    int color;  // scheme colour it is drawn in, 0 none
  } cases[] = {{"U", 28}, {"d", 29}, {"N", 21}, {"X", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    draw({head, {line("MA5", "1", c.mark)}});
    EXPECT_EQ(count(marks, scheme->GetColor(28)) > 0, c.color == 28);
    EXPECT_EQ(count(marks, scheme->GetColor(29)) > 0, c.color == 29);
    EXPECT_EQ(greys(marks) > 0, c.color == 21) << "the thin strokes of \"=\" are smoothed";
  }
  // Prices at the foot of the main box, the volume in the lower box; the
  // title centred over the chart.
  draw({head, {}});
  EXPECT_GT(count(CRect(0, mainBox.bottom - 80, w, mainBox.bottom), ink), 0);
  EXPECT_EQ(count(CRect(0, mainBox.top, w, mainBox.bottom - 90), ink), 0);
  EXPECT_GT(count(panel->GetLowerBox(), ink), 0);
  EXPECT_GT(count(panel->GetTitleRect(), ink), 0);

  // Sub charts: drawn only when every one has its area; with the main
  // chart hidden they start in the first area.
  const COLORREF inkA = RGB(200, 10, 30), inkB = RGB(30, 10, 200);
  const CInspectWnd::Group subA{line("SUB A", "", "", inkA), line("a", "1", "", inkA)};
  const CInspectWnd::Group subB{line("SUB B", "", "", inkB), line("b", "2", "", inkB)};
  draw({head, {}, subA, subB});
  EXPECT_EQ(count(client, inkA) + count(client, inkB), 0) << "two sub charts, one area left";
  draw({head, {}, subA});
  EXPECT_EQ(count(mainBox, inkA), 0);
  EXPECT_GT(count(subBox, inkA), 0);
  panel->SetMainAreaShown(FALSE);
  draw({head, {}, subA, subB});
  EXPECT_GT(count(mainBox, inkA), 0);
  EXPECT_GT(count(subBox, inkB), 0);
  EXPECT_EQ(count(mainBox, ink), 0) << "no prices without the main chart";

  // A data reset empties every group.
  EXPECT_EQ(panel->SendMessage(WM_USER + 517), 1);
  for (const auto& g : panel->GetLineData()) EXPECT_TRUE(g.empty());
}

}  // namespace

namespace {

// The pane's typed codes follow the keyboard type once the service says
// the codes changed (record 12); other records leave them.
TEST_F(KChartInspectTest, TypedCodesAreBuiltAgainWhenTheKeyboardTypeChanges) {
  Scheme(0);
  CKChartPaneWnd* pane = nullptr;
  ASSERT_NE(Open(&pane), nullptr);
  auto index = [&](LPCSTR code) {
    int n = -1;
    return pane->GetTypedCodes()->Lookup(code, n) ? n : -1;
  };
  ASSERT_EQ(index("*02"), 2);
  params_.SetKeyBoardType(1);
  KORR_NOTIFY rec{};
  rec.nCode = 4;
  pane->SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(index("*02"), 2) << "another record";
  rec.nCode = 12;
  pane->SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(index("*02"), -1);
  EXPECT_EQ(index("/28"), 2);
  EXPECT_EQ(index("/26"), 30);
}

}  // namespace
