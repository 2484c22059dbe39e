// Trend lines drawn with the page's tool on the K chart: the bar and value
// under the mouse, the figure stored in the page and drawn on its bars after
// scrolls and reloads.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <cmath>
#include <cstdlib>

#include <MyXTColorPopup.h>

#include <vector>

#include "DialogDriver.h"
#include "KChartModeData.h"
#include "ModifyTool.h"
#include "KChartPaneFixture.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "StatusBadge.h"
#include "FigureShapes.h"
#include "ToolMgr.h"
#include "ToolPenDlgs.h"
#include "DrawingTools.h"

namespace {

class KChartFiguresTest : public kcharttest::KChartPaneFixture {
 protected:
  CTAChartWnd* OpenWithTool(CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = OpenChart("2330.TW");
    if (!pane) return nullptr;
    auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
    if (!chart) return nullptr;
    tools_.Create(nullptr);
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
  EXPECT_EQ(a.m_nBar, obj.GetDataCount() - 1);
  EXPECT_TRUE(beyond) << "past the last bar";
  EXPECT_EQ(a.m_nDate, obj.GetBar(obj.GetDataCount() - 1)->date);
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
  EXPECT_EQ(chart->GetBarTipText(obj.GetDataCount()), "") << "past the bars";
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
  const COLORREF line = chart->GetFigureLineColor(fig);
  EXPECT_GE(OnLine(chart, a, b, line), 90) << "the line is drawn between its anchors";

  // Scrolled back five bars, the line moves right with its bars.
  chart->ScrollBars(-5);
  chart->Invalidate(FALSE);
  // The window's block moved: the stored points found their bars again by date.
  const CToolDrawAttr moved = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(moved.m_anchors[0].m_nDate, fig.m_anchors[0].m_nDate);
  EXPECT_EQ(obj.GetBar(moved.m_anchors[0].m_nBar)->date, fig.m_anchors[0].m_nDate);
  CPoint a2, b2;
  ASSERT_TRUE(chart->AnchorToPoint(moved.m_anchors[0], &a2));
  ASSERT_TRUE(chart->AnchorToPoint(moved.m_anchors[1], &b2));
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
  tools_.Create(nullptr);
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

// The model's drag of an anchor over a plot of 1000 x 500 pixels showing 100 to 200.
TEST_F(KChartFiguresTest, DraggingAnAnchorMovesItsBarAndValueAndStopsAtTheShownData) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_GE(obj.GetDataCount() - 1, obj.GetFirst() + 20);
  const CRect plot(0, 0, 1000, 500);
  const int n = obj.GetWindowSize(), slot = plot.Width() / n;
  const int last = std::min(obj.GetDataCount() - 1, obj.GetLast());
  CToolAnchor a;
  a.m_nBar = last - 10;
  a.m_dValue = 150.0;
  const CPoint from(CTAObj::MapBarToX(plot, a.m_nBar, obj.GetFirst(), obj.GetLast()), 250);
  struct Case {
    int dx, dy;  // slots, pixels
    int bar;
    double value;
    int result;
  } cases[] = {
      {3, 0, a.m_nBar + 3, 150.0, 1},
      {-2, -50, a.m_nBar - 2, 160.0, 1},          // 50 rows up: a tenth of the range
      {40, 0, last, 150.0, 0},                    // past the newest bar: stopped on it
      {-n - 5, 0, obj.GetFirst(), 150.0, 0},      // left of the view: the first shown bar
      {0, 2000, a.m_nBar, 0.0, 1},                // far below: never under 0
  };
  for (const Case& c : cases) {
    CPoint to(from.x + c.dx * slot, from.y + c.dy);
    CToolAnchor out;
    EXPECT_EQ(obj.DragAnchor(plot, 200.0, 100.0, a, &out, from, &to), c.result) << c.dx << " " << c.dy;
    EXPECT_EQ(out.m_nBar, c.bar) << c.dx << " " << c.dy;
    EXPECT_NEAR(out.m_dValue, c.value, 1e-9) << c.dx << " " << c.dy;
    EXPECT_EQ(out.m_nDate, obj.GetBar(c.bar)->date);
    if (!c.result) {
      EXPECT_EQ(to.x, CTAObj::MapBarToX(plot, c.bar, obj.GetFirst(), obj.GetLast())) << "onto the bar it stopped at";
    }
  }
  // On a log scale 20 rows are one ratio wherever the anchor is.
  obj.SetLogScale(true);
  double ratios[2];
  const double values[2] = {60.0, 180.0};
  for (int k = 0; k < 2; k++) {
    CToolAnchor low = a, out;
    low.m_dValue = values[k];
    const CPoint at(from.x, CTAObj::MapValueToY(values[k], plot, 200.0, 50.0, TRUE));
    CPoint to(at.x, at.y - 20);
    ASSERT_EQ(obj.DragAnchor(plot, 200.0, 50.0, low, &out, at, &to), 1);
    ratios[k] = out.m_dValue / values[k];
  }
  obj.SetLogScale(false);
  EXPECT_GT(ratios[0], 1.0);
  EXPECT_NEAR(ratios[0], ratios[1], 1e-9);
}

TEST_F(KChartFiguresTest, AStoredLineIsPickedByItsEndOrItsMiddleAndDragged) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect main;
  chart->GetPaneRect(0, &main);
  tools_.SetActiveTool(CTAChartWnd::kTrendLineTool);
  const CPoint p(main.left + main.Width() / 4, main.top + main.Height() / 3);
  const CPoint q(main.left + main.Width() / 2, main.top + main.Height() / 2);
  auto drag = [&](CPoint a, CPoint b) {
    chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  };
  drag(p, q);
  ASSERT_EQ(Record(pane)->GetToolCount(), 1);
  tools_.SetActiveTool(0);
  const CToolDrawAttr drawn = (*Record(pane)->GetToolDataList())[0];
  CPoint a, b;
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[0], &a));
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[1], &b));
  int end = -1;
  EXPECT_EQ(chart->HitTestFigure(CPoint(b.x + 2, b.y - 2), &end), 0);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(chart->HitTestFigure(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2), &end), 0);
  EXPECT_EQ(end, CTAChartWnd::kPickWhole);
  EXPECT_EQ(chart->HitTestFigure(CPoint(a.x, a.y + 40), &end), -1);

  const int slot = std::max(1, main.Width() / obj.GetWindowSize());
  const CString before = Record(pane)->GetToolDataCommand();
  // The second end three bars right and higher; the first stays.
  drag(b, CPoint(b.x + 3 * slot, b.y - 30));
  const CToolDrawAttr moved = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(moved.m_anchors[0], drawn.m_anchors[0]);
  EXPECT_EQ(moved.m_anchors[1].m_nBar, drawn.m_anchors[1].m_nBar + 3);
  EXPECT_EQ(moved.m_anchors[1].m_nDate, obj.GetBar(drawn.m_anchors[1].m_nBar + 3)->date);
  EXPECT_GT(moved.m_anchors[1].m_dValue, drawn.m_anchors[1].m_dValue);
  EXPECT_NE(Record(pane)->GetToolDataCommand(), before) << "stored in the page";
  EXPECT_FALSE(chart->IsToolTracking());

  // By its middle the whole line moves two bars left.
  ASSERT_TRUE(chart->AnchorToPoint(moved.m_anchors[0], &a));
  ASSERT_TRUE(chart->AnchorToPoint(moved.m_anchors[1], &b));
  const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  drag(mid, CPoint(mid.x - 2 * slot, mid.y));
  const CToolDrawAttr shifted = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(shifted.m_anchors[0].m_nBar, moved.m_anchors[0].m_nBar - 2);
  EXPECT_EQ(shifted.m_anchors[1].m_nBar, moved.m_anchors[1].m_nBar - 2);
  EXPECT_NEAR(shifted.m_anchors[0].m_dValue, moved.m_anchors[0].m_dValue, 1e-9);

  // Escape, or the capture taken away, puts a picked line back.
  ASSERT_TRUE(chart->AnchorToPoint(shifted.m_anchors[0], &a));
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 5 * slot, a.y));
  EXPECT_TRUE(chart->IsToolTracking());
  EXPECT_NE((*Record(pane)->GetToolDataList())[0], shifted) << "the line follows the mouse";
  EXPECT_TRUE(chart->HandleKeyDown(VK_ESCAPE, 1, 0));
  EXPECT_EQ((*Record(pane)->GetToolDataList())[0], shifted);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 5 * slot, a.y));
  ::ReleaseCapture();
  EXPECT_FALSE(chart->IsToolTracking());
  EXPECT_EQ((*Record(pane)->GetToolDataList())[0], shifted);
}

// The status badge of a suspended symbol sits before the header's title and
// tells its caption as the tooltip of its rectangle.
TEST_F(KChartFiguresTest, TheHeaderBadgeOfASpecialStateHasItsCaptionAsTooltip) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(CountPixels(chart, CRect(0, 0, 1, 1), 0), 0);  // a full paint
  EXPECT_TRUE(chart->GetHeaderTagRect().IsRectEmpty()) << "an ordinary quote has no badge";
  EXPECT_EQ(chart->GetHeaderTagTipText(), "");

  const int32_t suspended[] = {5, '2'};
  zstock::ApplyFields("2330.TW", suspended, 1);
  pane->GetStockKey()->UpdateQuote();
  ASSERT_GE(CountPixels(chart, CRect(0, 0, 1, 1), 0), 0);
  const CRect tag = chart->GetHeaderTagRect();
  ASSERT_FALSE(tag.IsRectEmpty());
  CString caption;
  ASSERT_TRUE(GetStatusText(pane->GetStockKey()->GetField(kFieldStatusCode),
                            pane->GetStockKey()->GetField(kFieldStatusCode2), caption));
  TOOLINFOA ti{};
  ASSERT_EQ(chart->OnToolHitTest(tag.CenterPoint(), &ti), INT_PTR(CTAChartWnd::kHeaderTagTool));
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKA) << "the text is asked for when the tip shows";
  EXPECT_EQ(CRect(ti.rect), tag);
  // The tip's request, both forms: the caption of the state it then has.
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(chart));
  TOOLTIPTEXTA a{};
  a.hdr.hwndFrom = tip.m_hWnd;
  a.hdr.code = TTN_NEEDTEXTA;
  a.hdr.idFrom = CTAChartWnd::kHeaderTagTool;
  EXPECT_EQ(chart->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&a)), 0);
  EXPECT_EQ(CString(a.lpszText), caption);
  TOOLTIPTEXTW w{};
  w.hdr.hwndFrom = tip.m_hWnd;
  w.hdr.code = TTN_NEEDTEXTW;
  w.hdr.idFrom = CTAChartWnd::kHeaderTagTool;
  chart->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&w));
  ASSERT_NE(w.lpszText, nullptr);
  EXPECT_NE(w.lpszText[0], 0) << "the wide form";
  // Another tool's request is not the badge's.
  TOOLTIPTEXTA other{};
  other.hdr.hwndFrom = tip.m_hWnd;
  other.hdr.code = TTN_NEEDTEXTA;
  other.hdr.idFrom = 5;
  chart->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(other.lpszText, nullptr);
  TOOLINFOA beside{};
  EXPECT_NE(chart->OnToolHitTest(CPoint(tag.right + 40, tag.CenterPoint().y), &beside),
            INT_PTR(CTAChartWnd::kHeaderTagTool));
  free(beside.lpszText);
}

// A space typed in the chart stays the chart's; other characters go to the symbol box.
TEST_F(KChartFiguresTest, ASpaceTypedInTheChartIsTheCharts) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(pane->GetChartWnd(), nullptr);
  const struct {
    UINT message;
    WPARAM key;
    BOOL chart;
  } cases[] = {{WM_CHAR, ' ', TRUE}, {WM_CHAR, 'a', FALSE}, {WM_KEYDOWN, VK_SPACE, FALSE}, {WM_CHAR, '2', FALSE}};
  for (const auto& c : cases) {
    MSG msg{};
    msg.hwnd = pane->GetChartWnd()->m_hWnd;
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(pane->GetChartWnd()->IsChartKeyMessage(&msg), c.chart) << c.message << " " << c.key;
    EXPECT_EQ(static_cast<CPaneWnd*>(pane)->IsToolKeyMessage(&msg), c.chart) << "no tool is active: only the chart's key";
  }
  EXPECT_FALSE(pane->GetChartWnd()->IsChartKeyMessage(nullptr));
  // The point-and-figure and three-line-break charts keep only the space too.
  for (const UINT type : {8619u, 8621u}) {
    pane->SendMessage(WM_COMMAND, type, 0);
    ASSERT_NE(pane->GetChartWnd(), nullptr);
    ASSERT_TRUE(type == 8619 ? dynamic_cast<COXChartWnd*>(pane->GetChartWnd()) != nullptr
                             : dynamic_cast<CTLBChartWnd*>(pane->GetChartWnd()) != nullptr);
    for (const auto& c : cases) {
      MSG msg{};
      msg.message = c.message;
      msg.wParam = c.key;
      EXPECT_EQ(static_cast<CPaneWnd*>(pane)->IsToolKeyMessage(&msg), c.chart) << type << " " << c.message << " " << c.key;
    }
  }
  // A chart that does not choose keeps every typed character.
  CTABaseWnd plain;
  MSG letter{};
  letter.message = WM_CHAR;
  letter.wParam = 'a';
  EXPECT_TRUE(plain.IsChartKeyMessage(&letter));
}

// The drawn tools' slots on the K chart: the axis's texts, anchors dragged on the main chart only.
TEST_F(KChartFiguresTest, TheToolsSlotsOfTheKChart) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(CountPixels(chart, CRect(0, 0, 1, 1), 0), 0);  // laid out
  CTAObj& obj = chart->GetObj();
  const ZephHistData& bar = *obj.GetBar(obj.GetDataCount() - 1);
  CString text, value, date;
  ASSERT_TRUE(chart->FormatAxisValue(0, bar.close, &text));
  ASSERT_TRUE(obj.GetCursorLabelTexts(0, obj.GetDataCount() - 1, bar.close, &value, &date));
  EXPECT_EQ(text, value) << "as the cursor's value tag";
  EXPECT_FALSE(chart->FormatAxisValue(99, 1, &text));

  CToolAnchor a;
  a.m_nBar = obj.GetDataCount() - 5;
  a.m_nDate = obj.GetBar(a.m_nBar)->date;
  a.m_dValue = bar.close;
  CToolAnchor out;
  CRect main;
  chart->GetPaneRect(0, &main);
  const CRect plot = CTAObj::GetPlotRect(main, 0);
  const int x = CTAObj::MapBarToX(plot, a.m_nBar, obj.GetFirst(), obj.GetLast());
  const int x1 = CTAObj::MapBarToX(plot, a.m_nBar + 1, obj.GetFirst(), obj.GetLast());
  CPoint to(x1, plot.CenterPoint().y);
  EXPECT_TRUE(chart->DragAnchor(0, a, &out, CPoint(x, plot.CenterPoint().y), &to));
  EXPECT_EQ(out.m_nBar, a.m_nBar + 1);
  EXPECT_FALSE(chart->DragAnchor(1, a, &out, CPoint(x, plot.CenterPoint().y), &to)) << "the sub charts hold no figures";
}

}  // namespace

// The default colours the selection tool offers per figure kind.
TEST(ModifyToolColors, EachKindHasItsSchemeColours) {
  struct Case {
    int kind, line, fill;
  } cases[] = {{0, -1, -1}, {1, 261, -1}, {12, 272, -1}, {13, -1, -1}, {17, 280, 284}, {18, 281, 283}, {19, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CModifyTool::DefaultLineColorNumber(c.kind), c.line) << c.kind;
    EXPECT_EQ(CModifyTool::DefaultFillColorNumber(c.kind), c.fill) << c.kind;
  }
}

namespace {

// Keys typed into the next popup menu once its loop runs.
struct FigureMenuKeys {
  std::vector<BYTE> keys;
  HHOOK hook = nullptr;
  bool seen = false;
} g_figureMenu;

LRESULT CALLBACK FigureMenuFilter(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == MSGF_MENU && !g_figureMenu.seen) {
    g_figureMenu.seen = true;
    HWND menu = ::FindWindowA("#32768", nullptr);
    for (BYTE k : g_figureMenu.keys) ::PostMessageA(menu, WM_KEYDOWN, k, 0);
    ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  return ::CallNextHookEx(g_figureMenu.hook, nCode, wParam, lParam);
}

// Pixels of colour c in the column x, rows y-6 to y+6.
int ColumnHits(CWnd* wnd, int x, int y, COLORREF c) {
  wnd->UpdateWindow();
  HDC dc = ::GetDC(wnd->m_hWnd);
  int hits = 0;
  for (int dy = -6; dy <= 6; dy++) hits += ::GetPixel(dc, x, y + dy) == c;
  ::ReleaseDC(wnd->m_hWnd, dc);
  return hits;
}

}  // namespace

// A right click on a stored line opens the figure's menu; its colour and
// line-style dialogs change the line, which the chart then draws so.
TEST_F(KChartFiguresTest, TheFigureMenuChangesTheLinesColourAndWidth) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CRect main;
  chart->GetPaneRect(0, &main);
  tools_.SetActiveTool(CTAChartWnd::kTrendLineTool);
  const CPoint p(main.left + main.Width() / 4, main.top + main.Height() / 3);
  const CPoint q(main.left + main.Width() * 3 / 4, main.top + main.Height() / 2);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(q.x, q.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(q.x, q.y));
  ASSERT_EQ(Record(pane)->GetToolCount(), 1);
  CPoint a, b;
  const CToolDrawAttr drawn = (*Record(pane)->GetToolDataList())[0];
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[0], &a));
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[1], &b));
  const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);

  // While the trend line is the tool, the commands do nothing.
  bool opened = false;
  {
    dlgtest::Driver d({[&](HWND) { opened = true; }, dlgtest::Cancel});
    chart->SendMessage(WM_COMMAND, ID_TOOL_FIGURE_COLORS, 0);
  }
  EXPECT_FALSE(opened);
  tools_.SetActiveTool(0);

  g_figureMenu.hook = ::SetWindowsHookExA(WH_MSGFILTER, FigureMenuFilter, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(g_figureMenu.hook, nullptr);
  auto rightClick = [&](CPoint at, std::vector<BYTE> keys) {
    g_figureMenu.keys = std::move(keys);
    g_figureMenu.seen = false;
    CPoint screen = at;
    chart->ClientToScreen(&screen);
    const UINT_PTR timer = ::SetTimer(NULL, 0, 10, NULL);  // keeps the menu's loop turning
    chart->SendMessage(WM_CONTEXTMENU, WPARAM(chart->m_hWnd), MAKELPARAM(screen.x, screen.y));
    ::KillTimer(NULL, timer);
  };
  const COLORREF magenta = RGB(255, 0, 255);
  bool fillEnabled = true;
  {
    dlgtest::Driver d({[&](HWND h) {
                         fillEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_TOOL_FILL_COLOR)) != FALSE ||
                                       ::IsWindowEnabled(::GetDlgItem(h, IDC_TOOL_FILL_LABEL)) != FALSE;
                         ::SendMessageA(::GetDlgItem(h, IDC_TOOL_LINE_COLOR), WM_ZEPH_COLOR_SELENDOK, magenta, 0);
                       },
                       dlgtest::Ok});
    rightClick(mid, {VK_DOWN, VK_RETURN});  // the first item: colours
    EXPECT_EQ(d.Ran(), 2u);
  }
  EXPECT_TRUE(g_figureMenu.seen);
  EXPECT_FALSE(fillEnabled) << "a line has no fill colour";
  const CToolDrawAttr coloured = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(coloured.m_range.m_crLine, int(magenta));
  EXPECT_EQ(coloured.m_range.m_crFill, drawn.m_range.m_crFill);
  EXPECT_EQ(coloured.m_anchors, drawn.m_anchors);
  EXPECT_GE(OnLine(chart, a, b, magenta), 90) << "drawn in the chosen colour";
  EXPECT_GE(Record(pane)->GetToolDataCommand().Find("#16711935"), 0) << "stored in the page";

  // Cancel keeps the colour.
  {
    dlgtest::Driver d({[&](HWND h) {
                         ::SendMessageA(::GetDlgItem(h, IDC_TOOL_LINE_COLOR), WM_ZEPH_COLOR_SELENDOK, RGB(0, 0, 255), 0);
                       },
                       dlgtest::Cancel});
    rightClick(mid, {VK_DOWN, VK_RETURN});
  }
  EXPECT_EQ((*Record(pane)->GetToolDataList())[0], coloured);

  // The second item: three pixels wide.
  const int oneWide = ColumnHits(chart, mid.x, mid.y, magenta);
  {
    dlgtest::Driver d({[&](HWND h) {
                         HWND width = ::GetDlgItem(h, IDC_TOOL_PEN_WIDTH);
                         ::SendMessageA(width, CB_SETCURSEL, 2, 0);
                         ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TOOL_PEN_WIDTH, CBN_SELCHANGE), LPARAM(width));
                       },
                       dlgtest::Ok});
    rightClick(mid, {VK_DOWN, VK_DOWN, VK_RETURN});
  }
  const CToolDrawAttr wide = (*Record(pane)->GetToolDataList())[0];
  EXPECT_EQ(wide.m_range.m_nPenWidth, 3);
  EXPECT_EQ(wide.m_range.m_nPenStyle, 0);
  EXPECT_EQ(wide.m_range.m_crLine, int(magenta)) << "the colours stay";
  const int threeWide = ColumnHits(chart, mid.x, mid.y, magenta);
  EXPECT_GE(threeWide, 3) << "drawn wider";
  EXPECT_GT(threeWide, oneWide);

  // Away from the line the pane's own menu opens (no figure dialog).
  opened = false;
  {
    dlgtest::Driver d({[&](HWND) { opened = true; }, dlgtest::Cancel});
    rightClick(CPoint(mid.x, mid.y + 60), {});
  }
  EXPECT_FALSE(opened);
  ::UnhookWindowsHookEx(g_figureMenu.hook);
}

namespace {

// Each drawing tool of the group menus stores its own kind, with its kind's
// colours; equal vertical and horizontal lines are refused; the eraser and
// the Delete key remove figures.
TEST_F(KChartFiguresTest, EachDrawingToolStoresItsFigureAndFiguresAreRemoved) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CRect main;
  chart->GetPaneRect(0, &main);
  const CPoint p(main.left + main.Width() / 4, main.top + main.Height() / 3);
  const CPoint q(main.left + main.Width() / 2, main.top + main.Height() / 2);
  auto draw = [&](int tool, CPoint a, CPoint b) {
    tools_.SetActiveTool(tool);
    chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  };
  const int kinds[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18};
  for (int k : kinds) {
    const int before = Record(pane)->GetToolCount();
    // Each from its own point: a press on a stored figure's anchor picks it.
    const CPoint from(p.x + 12 * k, p.y + 3 * k);
    draw(k, from, q);
    ASSERT_EQ(Record(pane)->GetToolCount(), before + 1) << "tool " << k;
    const CToolDrawAttr& fig = Record(pane)->GetToolDataList()->back();
    EXPECT_EQ(fig.m_nKind, k);
    EXPECT_EQ(fig.m_bShared != 0, k == 2 || k == 9) << "vertical lines and time zones cross every area";
    if (k <= 12) {
      EXPECT_EQ(COLORREF(fig.m_range.m_crLine), CModifyTool::GetDefaultLineColor(chart, k));
    }
    EXPECT_TRUE(tools_.GetActiveToolID() == k);
  }
  // The same vertical line on the same bar, or a horizontal one on the same row, is not stored again.
  const int count = Record(pane)->GetToolCount();
  draw(2, CPoint(q.x, q.y + 30), CPoint(q.x, q.y + 30));
  draw(3, CPoint(q.x + 30, q.y), CPoint(q.x + 30, q.y));
  EXPECT_EQ(Record(pane)->GetToolCount(), count);

  // Parallel lines: the base line, then a press sets the spacing.
  draw(4, p, CPoint(q.x, p.y));
  EXPECT_TRUE(chart->IsToolTracking()) << "waiting for the spacing";
  // Meanwhile the cursor is held in the chart area; it is free once they are stored.
  RECT held{}, screenArea = main;
  chart->ClientToScreen(&screenArea);
  ASSERT_TRUE(::GetClipCursor(&held));
  EXPECT_TRUE(::EqualRect(&held, &screenArea));
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(q.x, p.y + 40));
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(q.x, p.y + 40));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(q.x, p.y + 40));
  EXPECT_FALSE(chart->IsToolTracking());
  ASSERT_TRUE(::GetClipCursor(&held));
  EXPECT_FALSE(::EqualRect(&held, &screenArea));
  ASSERT_EQ(Record(pane)->GetToolCount(), count + 1);
  EXPECT_EQ(Record(pane)->GetToolDataList()->back().m_nKind, 4);

  // The eraser takes every figure under the click, and only those.
  tools_.SetActiveTool(CTAChartWnd::kEraserTool);
  const int n = Record(pane)->GetToolCount();
  int hit = 0;
  {
    CFigureScene scene;
    POINT pts[3];
    for (const CToolDrawAttr& f : *Record(pane)->GetToolDataList())
      if (chart->GetFigureScene(f, &scene, pts) && HitTestFigureShape(f, pts, scene, CPoint(q.x, p.y + 40))) hit++;
  }
  ASSERT_GE(hit, 1);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(q.x, p.y + 40));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(q.x, p.y + 40));
  EXPECT_EQ(Record(pane)->GetToolCount(), n - hit);
  for (const CToolDrawAttr& f : *Record(pane)->GetToolDataList()) EXPECT_NE(f.m_nKind, 4);

  // With the arrow a press picks a figure and Delete removes it.
  tools_.SetActiveTool(0);
  CPoint v;
  for (const CToolDrawAttr& f : *Record(pane)->GetToolDataList())
    if (f.m_nKind == 2) {
      ASSERT_TRUE(chart->AnchorToPoint(f.m_anchors[0], &v));
    }
  const int vx = v.x;
  const int vy = main.bottom - main.Height() / 10;
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(vx, vy));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(vx, vy));
  const int m = Record(pane)->GetToolCount();
  EXPECT_TRUE(chart->HandleKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(Record(pane)->GetToolCount(), m - 1);
  EXPECT_FALSE(chart->HandleKeyDown(VK_DELETE, 1, 0)) << "nothing picked any more";
}

}  // namespace

namespace {

// A horizontal line hit by its tool is drawn again without its value label:
// the label's rectangle is left for the chart to paint afresh, so the text is
// not written over itself. Other lines leave nothing to paint.
TEST_F(KChartFiguresTest, AHitHorizontalLineLeavesItsLabelToTheRepaint) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  CRect main;
  chart->GetPaneRect(0, &main);
  for (int tool : {3, 2}) {
    // Each at its own point: a press on a stored line's anchor picks it.
    const CPoint at(main.CenterPoint().x + (tool == 2 ? 60 : 0), main.CenterPoint().y + (tool == 2 ? 40 : 0));
    tools_.SetActiveTool(tool);
    chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  ASSERT_EQ(Record(pane)->GetToolCount(), 2);
  tools_.SetActiveTool(0);
  for (int i = 0; i < 2; i++) {
    CToolDrawAttr fig = (*Record(pane)->GetToolDataList())[size_t(i)];
    CFigureScene scene;
    POINT pts[3];
    ASSERT_TRUE(chart->GetFigureScene(fig, &scene, pts));
    chart->UpdateWindow();
    ASSERT_FALSE(::GetUpdateRect(chart->m_hWnd, nullptr, FALSE));
    const POINT on = fig.m_nKind == 3 ? POINT{main.left + 20, pts[0].y} : pts[0];
    ASSERT_TRUE(tools_.GetTool(fig.m_nKind)->HitTestFigure(chart, &on, &fig, FALSE, TRUE)) << fig.m_nKind;
    CRect dirty;
    const BOOL left = ::GetUpdateRect(chart->m_hWnd, &dirty, FALSE);
    if (fig.m_nKind != 3) {
      EXPECT_FALSE(left) << "a vertical line has no label";
      continue;
    }
    ASSERT_TRUE(left);
    // Right-aligned above the line, grown by 2 pixels.
    EXPECT_EQ(dirty.bottom, pts[0].y + 2);
    EXPECT_EQ(dirty.right, scene.rcArea.right + 1);
    EXPECT_GT(dirty.left, scene.rcArea.CenterPoint().x);
    EXPECT_LT(dirty.Height(), main.Height() / 4);
  }
}


// Escape's offer to the pane (the frame's Escape asks it before going back a
// page): a chosen drawing tool, also in the middle of a figure, or the arrow
// holding a picked line is left for the arrow (the frame's command 6231);
// the arrow with nothing picked leaves the key to the frame.
TEST_F(KChartFiguresTest, EscapesOfferLeavesTheDrawingToolOrThePickedLineForTheArrow) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenWithTool(&pane);
  ASSERT_NE(chart, nullptr);
  // What the main frame is sent.
  class CCommandSink : public CWnd {
   public:
    std::vector<UINT> ids;

   protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_COMMAND) ids.push_back(LOWORD(w));
      return CWnd::WindowProc(m, w, l);
    }
  } frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  const PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnMainFrame = [&](CWnd*) -> CWnd* { return &frame; };
  CRect main;
  chart->GetPaneRect(0, &main);
  const CPoint p(main.left + main.Width() / 4, main.top + main.Height() / 3);
  const CPoint q(main.left + main.Width() / 2, main.top + main.Height() / 2);

  tools_.SetActiveTool(0);
  EXPECT_FALSE(pane->CancelToolMode(VK_ESCAPE)) << "nothing to leave";
  EXPECT_TRUE(frame.ids.empty());

  // In the middle of a line: the drag ends and nothing is stored.
  tools_.SetActiveTool(CTAChartWnd::kTrendLineTool);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(q.x, q.y));
  ASSERT_TRUE(chart->IsToolTracking());
  EXPECT_TRUE(pane->CancelToolMode(VK_ESCAPE));
  EXPECT_FALSE(chart->IsToolTracking());
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(Record(pane)->GetToolCount(), 0);
  EXPECT_EQ(frame.ids, std::vector<UINT>{6231});

  // A drawn line, then the arrow: a click on the line picks it, Escape lets it go.
  frame.ids.clear();
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(q.x, q.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(q.x, q.y));
  ASSERT_EQ(Record(pane)->GetToolCount(), 1);
  EXPECT_TRUE(pane->CancelToolMode(VK_ESCAPE)) << "the chosen tool, between figures";
  EXPECT_EQ(frame.ids, std::vector<UINT>{6231});
  frame.ids.clear();
  tools_.SetActiveTool(0);  // what the frame's 6231 does
  const CToolDrawAttr drawn = (*Record(pane)->GetToolDataList())[0];
  CPoint a, b;
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[0], &a));
  ASSERT_TRUE(chart->AnchorToPoint(drawn.m_anchors[1], &b));
  const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mid.x, mid.y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(mid.x, mid.y));
  CModifyTool* modify = GetModifyTool(&tools_);
  ASSERT_NE(modify, nullptr);
  ASSERT_EQ(modify->GetSelected(chart), 0);
  EXPECT_TRUE(pane->CancelToolMode(VK_ESCAPE));
  EXPECT_EQ(frame.ids, std::vector<UINT>{6231});
  EXPECT_EQ(Record(pane)->GetToolCount(), 1) << "the line stays";
  GetPaneHooks() = saved;
  frame.DestroyWindow();
}

}  // namespace
