// Trend lines drawn with the page's tool on the K chart: the bar and value
// under the mouse, the figure stored in the page and drawn on its bars after
// scrolls and reloads.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <cmath>
#include <cstdlib>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "TrendLineTool.h"

namespace {

class KChartFiguresTest : public kcharttest::KChartPaneFixture {
 protected:
  CTAChartWnd* OpenWithTool(CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = OpenChart("2330.TW");
    if (!pane) return nullptr;
    auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
    if (!chart) return nullptr;
    RegisterChartTools(tools_);
    chart->SetToolMgr(&tools_);
    *ppPane = pane;
    return chart;
  }
  static CPaneRecord* Record(CKChartPaneWnd* pane) { return pane->GetPaneRecord(); }
  // Pixels of a colour along the straight line between two points (within a pixel).
  static int OnLine(CWnd* wnd, CPoint a, CPoint b, COLORREF c) {
    wnd->UpdateWindow();
    HDC dc = ::GetDC(wnd->m_hWnd);
    int hits = 0;
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int i = 1; i < steps; i++) {
      const int x = a.x + (b.x - a.x) * i / steps, y = a.y + (b.y - a.y) * i / steps;
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; dy++)
        for (int dx = -1; dx <= 1 && !hit; dx++) hit = ::GetPixel(dc, x + dx, y + dy) == c;
      hits += hit;
    }
    ::ReleaseDC(wnd->m_hWnd, dc);
    return steps > 1 ? hits * 100 / (steps - 1) : 0;
  }
  CToolMgr tools_;
};

TEST_F(KChartFiguresTest, HitTestsGiveTheBarUnderTheMouseAndTheLastBarBeyondIt) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect main;
  chart->GetPaneRect(0, &main);
  CToolAnchor a;
  bool beyond = true;
  ASSERT_TRUE(chart->HitTestBar(CPoint(main.left - 5, main.CenterPoint().y), &a, &beyond));
  EXPECT_EQ(a.m_nBar, obj.GetFirst()) << "left of the plot: the first shown bar";
  EXPECT_FALSE(beyond);
  ASSERT_TRUE(chart->HitTestBar(CPoint(main.right + 20, main.CenterPoint().y), &a, &beyond));
  EXPECT_EQ(a.m_nBar, obj.GetCount() - 1);
  EXPECT_TRUE(beyond) << "past the last bar";
  EXPECT_EQ(a.m_nDate, obj.GetBar(obj.GetCount() - 1)->date);
  // A point maps to an anchor and back to the same slot and row.
  const CPoint p(main.left + main.Width() / 3, main.top + main.Height() / 2);
  ASSERT_TRUE(chart->HitTestBar(p, &a, &beyond));
  CPoint back;
  ASSERT_TRUE(chart->AnchorToPoint(a, &back));
  const int slot = std::max(1, main.Width() / obj.GetWindowSize());
  EXPECT_LE(std::abs(back.x - p.x), slot);
  EXPECT_LE(std::abs(back.y - p.y), 1);
  // Higher on the chart is a higher value.
  CToolAnchor up;
  ASSERT_TRUE(chart->HitTestBar(CPoint(p.x, p.y - 40), &up, &beyond));
  EXPECT_GT(up.m_dValue, a.m_dValue);
}

TEST_F(KChartFiguresTest, TheBarUnderTheMouseIsATooltipWithItsPrices) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect main, volume;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &volume);
  CToolAnchor a;
  const CPoint p(main.left + main.Width() / 2, main.CenterPoint().y);
  ASSERT_TRUE(chart->HitTestBar(p, &a, nullptr));
  TOOLINFOA ti{};
  ASSERT_EQ(chart->OnToolHitTest(p, &ti), INT_PTR(a.m_nBar + 1)) << "the bar's own tool";
  ASSERT_NE(ti.lpszText, nullptr);
  const CString tip = ti.lpszText;
  free(ti.lpszText);
  EXPECT_TRUE(CRect(ti.rect).PtInRect(p));
  const ZephHistData* bar = obj.GetBar(a.m_nBar);
  CString date, close;
  date.Format("%04d/%02d/%02d", bar->date / 10000, bar->date / 100 % 100, bar->date % 100);
  close.Format("%.*f", obj.GetDecimals(), bar->close / std::pow(10.0, obj.GetDecimals()));
  EXPECT_GE(tip.Find(date), 0) << tip;
  EXPECT_GE(tip.Find(close), 0) << tip;
  EXPECT_EQ(chart->GetBarTipText(obj.GetCount()), "") << "past the bars";
  TOOLINFOA none{};
  EXPECT_EQ(chart->OnToolHitTest(volume.CenterPoint(), &none), -1) << "only the main chart's bars";
}

TEST_F(KChartFiguresTest, ADrawnTrendLineIsStoredAndStaysOnItsBars) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect main;
  chart->GetPaneRect(0, &main);
  const CPoint from(main.left + main.Width() / 4, main.top + main.Height() / 3);
  const CPoint to(main.left + main.Width() * 3 / 4, main.top + main.Height() * 2 / 3);

  // Without the tool a press draws nothing.
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(Record(pane)->GetToolCount(), 0);

  tools_.SetActiveTool(CTAChartWnd::kTrendLineTool);
  // A press without a move adds nothing either.
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y));
  EXPECT_EQ(Record(pane)->GetToolCount(), 0);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  EXPECT_TRUE(chart->IsToolTracking());
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_FALSE(chart->IsToolTracking());
  ASSERT_EQ(Record(pane)->GetToolCount(), 1);
  const CToolDrawAttr fig = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(fig.m_nKind, 1);
  EXPECT_EQ(fig.m_strName, "2");
  EXPECT_EQ(fig.m_nNumber, obj.GetFreq());
  EXPECT_LT(fig.m_anchors[0].m_nBar, fig.m_anchors[1].m_nBar);
  EXPECT_EQ(fig.m_anchors[0].m_nDate, obj.GetBar(fig.m_anchors[0].m_nBar)->date);
  EXPECT_FALSE(Record(pane)->GetToolDataCommand().IsEmpty()) << "written into the page's tool data";

  CPoint a, b;
  ASSERT_TRUE(chart->AnchorToPoint(fig.m_anchors[0], &a));
  ASSERT_TRUE(chart->AnchorToPoint(fig.m_anchors[1], &b));
  const COLORREF line = obj.GetColor(21);
  EXPECT_GE(OnLine(chart, a, b, line), 90) << "the line is drawn between its anchors";

  // Scrolled back five bars, the line moves right with its bars.
  chart->ScrollBars(-5);
  chart->Invalidate(FALSE);
  CPoint a2, b2;
  ASSERT_TRUE(chart->AnchorToPoint(fig.m_anchors[0], &a2));
  ASSERT_TRUE(chart->AnchorToPoint(fig.m_anchors[1], &b2));
  EXPECT_GT(a2.x, a.x);
  EXPECT_GE(OnLine(chart, a2, b2, line), 90);

  // A reload (another frequency and back) finds the same bars by date.
  CKChartModeData* data = pane->GetKChartModeData();
  const int freq = data->GetFreq();
  data->SetFreq(9);
  chart->OnFreqChanged();
  data->SetFreq(freq);
  chart->OnFreqChanged();
  const CToolDrawAttr& kept = (*Record(pane)->GetToolDataList())[0];
  ASSERT_GE(kept.m_anchors[0].m_nBar, 0);
  EXPECT_EQ(obj.GetBar(kept.m_anchors[0].m_nBar)->date, fig.m_anchors[0].m_nDate);
  EXPECT_EQ(obj.GetBar(kept.m_anchors[1].m_nBar)->date, fig.m_anchors[1].m_nDate);
}

TEST_F(KChartFiguresTest, TheTypedToolCodePicksTheTrendLineForTheChart) {
  GetPageViewHooks().fnToolMgr = [this](CWnd*) { return &tools_; };
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  RegisterChartTools(tools_);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(pane->GetToolHostWnd(), chart);
  // "*83" (keyboard scheme 0): the trend line, through the pane's frame.
  ASSERT_TRUE(pane->ExecuteCommandText("*83"));
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  EXPECT_EQ(tools_.GetActiveToolID(), 1);
  CRect main;
  chart->GetPaneRect(0, &main);
  const CPoint from(main.left + 100, main.top + 60), to(main.left + 300, main.top + 120);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(Record(pane)->GetToolCount(), 1);
  GetPageViewHooks().fnToolMgr = nullptr;
}

}  // namespace
