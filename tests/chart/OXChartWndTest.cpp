// The point-and-figure window on the scenario market: its chunked load and
// the view's scrolling through it, the zoom's box sizes, and what the data
// inspector reads of it (points, rows, status text).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "NullLumoApp.h"
#include "OffscreenDC.h"
#include "TickChild.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteStatusBadge.h"
#include "DrawHelperHooks.h"
#include "SpecialChartWnd.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

class OXChartWndTest : public kcharttest::KChartPaneFixture {};

TEST_F(OXChartWndTest, TheViewFillsThePlotAndScrollsThroughChunks) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  COXData& d = ox->GetData();
  ASSERT_GT(ox->GetFitCount(), 10);
  ASSERT_GT(d.GetVisibleCount(), 0);
  EXPECT_EQ(d.GetStoredCount() % (COXData::kChunk - 1) <= 1 || d.IsOldestReached(), true)
      << "whole chunks joined at their boundaries, or the start of the data";
  int hidden = -1;
  EXPECT_TRUE(d.GetHiddenNewerCount(&hidden));
  EXPECT_EQ(hidden, 0);
  const int newest = int(d.GetColumns().size()) - 1;

  // Left a column at a time past the first held one: older records are read
  // (until the data's start) and the view goes on.
  const int stored = d.GetStoredCount();
  for (int i = 0; i < 3 * ox->GetFitCount() && !d.IsOldestReached(); i++) ox->HandleKeyDown(VK_LEFT, 1, 0);
  EXPECT_TRUE(d.IsOldestReached() || d.GetStoredCount() > stored);
  EXPECT_GT(d.GetStoredCount(), stored) << "the scenario's history is longer than the first chunks";
  d.GetHiddenNewerCount(&hidden);
  EXPECT_NE(hidden, 0) << "the view left the newest column";
  // End goes back to the newest column.
  ox->HandleKeyDown(VK_END, 1, 0);
  const COXColumn& last = d.GetColumns()[size_t(d.GetFirstVisible() + d.GetVisibleCount() - 1)];
  EXPECT_EQ(d.GetFirstVisible() + d.GetVisibleCount(), int(d.GetColumns().size()));
  EXPECT_GE(int(d.GetColumns().size()) - 1, newest - 1);
  EXPECT_GT(last.nDate, 0);

  // Zoom: boxes of 12, then down to 1 pixel; more columns fit as they shrink.
  struct Step {
    UINT cmd;
    int changed, pixels;
  } steps[] = {{8553, 1, 12}, {8553, 0, 12}, {8552, 1, 8}, {8552, 1, 4}, {8552, 1, 2}, {8552, 1, 1},
               {8552, 0, 1}, {8554, 1, 8}, {8554, 0, 8}, {8555, 0, 8}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.cmd);
    const int fit = ox->GetFitCount();
    EXPECT_EQ(ox->HandleZoomCommand(s.cmd), s.changed);
    EXPECT_EQ(ox->GetBoxPixels(), s.pixels);
    if (s.changed) {
      EXPECT_NE(ox->GetFitCount(), fit);
    }
    EXPECT_EQ(d.GetVisibleCount(), std::min<int>(ox->GetFitCount(), int(d.GetColumns().size())));
  }
}

TEST_F(OXChartWndTest, TheInspectorReadsTheColumnUnderThePoint) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  COXData& d = ox->GetData();
  ASSERT_GT(d.GetVisibleCount(), 2);
  EXPECT_TRUE(ox->AllowsInspector());
  EXPECT_TRUE(ox->AcceptsTool(13));
  EXPECT_TRUE(ox->AcceptsTool(1));
  CString key;
  ASSERT_TRUE(ox->GetAreaKeyText(0, key));
  EXPECT_EQ(key, "3");

  // Each visible column's middle maps to it and back.
  const int box = ox->GetBoxPixels();
  const CRect plot = ox->GetPlotRect();
  const int shown = d.GetVisibleCount();
  for (int i : {0, shown / 2, shown - 1}) {
    SCOPED_TRACE(i);
    const COXColumn& c = d.GetColumns()[size_t(d.GetFirstVisible() + i)];
    POINT at = {plot.left + i * box + box / 2, plot.top};
    EXPECT_EQ(ox->HitTestArea(&at, nullptr, FALSE), 0);
    CChartPoint pt;
    ASSERT_TRUE(ox->ScreenToChart(0, &at, &pt));
    EXPECT_EQ(pt.nXIndex, i);
    EXPECT_EQ(pt.nDate, c.nDate);
    EXPECT_EQ(pt.nTickIndex, c.nSequence);
    EXPECT_EQ(pt.anValue[1], c.nTop);
    EXPECT_EQ(int(pt.dValue) % d.GetBoxSize(), 0) << "a row's box price";
    POINT back{};
    ASSERT_TRUE(ox->ChartToScreen(0, &pt, &back));
    EXPECT_EQ(back.x, at.x);
    EXPECT_LE(std::abs(back.y - at.y), box);
    EXPECT_EQ(int(pt.dValue), [&] {
      int hi = 0;
      for (int k = 0; k < shown; k++) hi = std::max(hi, d.GetColumns()[size_t(d.GetFirstVisible() + k)].nTop);
      return hi;
    }()) << "the first row is the highest box";
    EXPECT_TRUE(ox->IsPointShown(&pt, 0, 0));
    CChartPoint found;
    BOOL both = FALSE;
    EXPECT_TRUE(ox->ResolvePoint(0, 0, c.nDate, c.nSequence, pt.dValue, &found, &both));
    EXPECT_EQ(found.nXIndex, i);

    InspectRow rows[CToolPaneBase::kMaxInspectRows];
    const int n = ox->GetInspectRows(0, &pt, rows);
    // A day chart: no time row.
    ASSERT_EQ(n, 7) << "date, name, open, high, low, last, value";
    std::vector<CString> labels;
    for (int r = 0; r < n; r++) labels.push_back(rows[r].strLabel);
    EXPECT_EQ(labels, (std::vector<CString>{"時間", "商品", "開", "高", "低", "收", "游標值"}));
    CString status;
    ox->GetStatusText(0, &pt, &status);
    EXPECT_NE(status.Find(rows[3].strValue), -1) << "the open price";
  }
  // A point of another column's date is not shown; outside the grid is no area.
  CChartPoint none;
  none.nXIndex = 0;
  none.nDate = 19000101;
  EXPECT_FALSE(ox->IsPointShown(&none, 0, 0));
  POINT out = {plot.left - 1, plot.top - 1};
  EXPECT_EQ(ox->HitTestArea(&out, nullptr, FALSE), -1);

  // An arrow along moves a column and puts the value on its top or bottom.
  POINT at = {plot.left + (shown - 1) * box + box / 2, plot.top + box / 2};
  CChartPoint from, to;
  ASSERT_TRUE(ox->ScreenToChart(0, &at, &from));
  int area = -1;
  BYTE down = 0, up = 0;
  ASSERT_TRUE(ox->MovePoint(0, &from, &to, -1, 0, &area, &down, &up));
  const COXColumn& prev = d.GetColumns()[size_t(d.GetFirstVisible() + shown - 2)];
  EXPECT_EQ(to.nXIndex, shown - 2);
  EXPECT_EQ(int(to.dValue), prev.bRising ? prev.nTop : prev.nBottom);
}

// The pane's bars follow the view: columns before, in and after it (50 for a
// side not read yet), rows of the price range; scrolling by them keeps the
// rows, and the rows scroll within the range.
TEST_F(OXChartWndTest, TheScrollBarsFollowTheColumnsAndRows) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  COXData& d = ox->GetData();
  auto info = [](CFlatScrollbar& bar) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL};
    EXPECT_TRUE(bar.GetScrollInfo(&si));
    return si;
  };
  ASSERT_FALSE(d.IsOldestReached()) << "the scenario's history outlasts the first chunks";
  SCROLLINFO h = info(pane->GetHScrollBar());
  EXPECT_EQ(h.nPos, 50);
  EXPECT_EQ(int(h.nPage), d.GetVisibleCount());
  EXPECT_EQ(h.nMax, 50 + d.GetVisibleCount() - 1) << "nothing after the newest column";
  // A line left: one column older, the same rows.
  const int first = d.GetFirstVisible(), row0 = ox->RowPrice(0);
  const int firstDate = d.GetColumns()[size_t(first)].nDate;
  ox->HandleHScroll(SB_LINELEFT, 0, nullptr);
  EXPECT_EQ(d.GetColumns()[size_t(d.GetFirstVisible() + 1)].nDate, firstDate);
  EXPECT_EQ(ox->RowPrice(0), row0);
  h = info(pane->GetHScrollBar());
  EXPECT_EQ(h.nMax - h.nPos - int(h.nPage) + 1, 1) << "one column after the view";
  // The thumb back to the end; a line right there does nothing.
  ox->HandleHScroll(SB_THUMBTRACK, UINT(h.nPos + 1), nullptr);
  EXPECT_EQ(d.GetFirstVisible() + d.GetVisibleCount(), int(d.GetColumns().size()));
  const int atEnd = d.GetFirstVisible();
  ox->HandleHScroll(SB_LINERIGHT, 0, nullptr);
  EXPECT_EQ(d.GetFirstVisible(), atEnd);

  // Rows: the largest boxes leave more rows than fit.
  ox->HandleZoomCommand(8553);
  ASSERT_EQ(ox->GetBoxPixels(), 12);
  SCROLLINFO v = info(pane->GetVScrollBar());
  ASSERT_GT(v.nMax + 1, int(v.nPage)) << "the range needs more rows than fit";
  EXPECT_EQ(int(v.nPage), ox->GetRowCount());
  EXPECT_EQ(v.nPos, ox->GetFirstRow());
  const COXColumn& last = d.GetColumns()[size_t(d.GetFirstVisible() + d.GetVisibleCount() - 1)];
  EXPECT_EQ(ox->RowPrice(ox->GetRowCount() - 1) <= last.nBottom || ox->GetFirstRow() == 0, true)
      << "the newest column's bottom is shown";
  struct Step {
    UINT code;
    int first;  // -1: the last first row
  } steps[] = {{SB_TOP, 0}, {SB_LINEUP, 0}, {SB_LINEDOWN, 1}, {SB_PAGEDOWN, 5}, {SB_BOTTOM, -1}, {SB_LINEDOWN, -1}};
  const int lastFirst = v.nMax + 1 - int(v.nPage);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    ox->HandleVScroll(s.code, 0, nullptr);
    const int want = s.first < 0 ? lastFirst : std::min(s.first, lastFirst);
    EXPECT_EQ(ox->GetFirstRow(), want);
    EXPECT_EQ(info(pane->GetVScrollBar()).nPos, want);
    EXPECT_EQ(ox->RowPrice(0), d.GetHighestTop() - d.GetBoxSize() * want);
  }
  // A point on the grid maps to the row shown there.
  CChartPoint pt;
  POINT at = {ox->GetPlotRect().left + 1, ox->GetPlotRect().top + 1};
  ASSERT_TRUE(ox->ScreenToChart(0, &at, &pt));
  EXPECT_EQ(int(pt.dValue), ox->RowPrice(0));
}

// The title line: the quote header of the symbol above the grid, its name
// the title's link; switched off, the grid takes the room.
TEST_F(OXChartWndTest, TheTitleLineShowsTheSymbolsQuoteAboveTheGrid) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  const CRect title = ox->GetTitleArea();
  EXPECT_EQ(title.left, 4);
  EXPECT_EQ(title.top, 4);
  EXPECT_GT(title.Height(), 10);
  EXPECT_GE(ox->GetPlotRect().top, title.bottom + 4);
  CClientDC screen(ox);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  CRect rc;
  ox->GetClientRect(&rc);
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
  CBitmap* old = dc.SelectObject(&bmp);
  ox->Paint(&dc, rc);
  dc.SelectObject(old);
  EXPECT_EQ(ox->GetTitleObj().GetHeaderSymbol(), "2330.TW");
  EXPECT_GT(ox->GetTitleObj().GetHeaderRight(), title.left + 100) << "items after the name";
  EXPECT_TRUE(ox->GetAlertIcon().strSymbolID.IsEmpty()) << "no alert manager, no icon";
  {
    // With the manager and the trade bar the name's square holds the symbol's alert icon.
    zephtest::NullLumoApp host;
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const auto savedBar = GetTickChildHooks().fnAlertIconBar;
    GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
    ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
    old = dc.SelectObject(&bmp);
    ox->Paint(&dc, rc);
    dc.SelectObject(old);
    EXPECT_EQ(ox->GetAlertIcon().strSymbolID, "2330.TW");
    EXPECT_EQ(CRect(ox->GetAlertIcon().rcIcon), ox->GetTitleObj().GetHeaderSymbolRect());
    SymbolAlertIconItems items{ox->GetAlertIcon()};
    EXPECT_EQ(GetILumoSymbolAlertMgr()->MoveAlertIcons(ox->m_hWnd, items, 1, 0), 1);
    FiniLumoSymbolAlertMgr();
    GetTickChildHooks().fnAlertIconBar = savedBar;
    bar.DestroyWindow();
  }
  const CRect name = ox->GetTitleRect();
  EXPECT_EQ(name.left, title.left);
  EXPECT_GT(name.Width(), 0);
  // A double click on the name opens the symbol; elsewhere in the title it does not.
  std::vector<CString> typed;
  const auto savedTyped = GetPaneHooks().fnSetTypedCommand;
  GetPaneHooks().fnSetTypedCommand = [&typed](CWnd*, const CString& text) { typed.push_back(text); };
  ox->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y));
  ox->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(title.right - 2, title.CenterPoint().y));
  GetPaneHooks().fnSetTypedCommand = savedTyped;
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_NE(typed[0].Find("2330.TW"), -1) << (LPCSTR)typed[0];
  // 7502 switches the title off: the grid moves up.
  const int top = ox->GetPlotRect().top;
  pane->SendMessage(WM_COMMAND, 7502, 0);
  EXPECT_TRUE(ox->GetTitleArea().IsRectEmpty());
  EXPECT_LT(ox->GetPlotRect().top, top);
  EXPECT_TRUE(ox->GetTitleRect().IsRectEmpty());
}

// New settings that leave the columns as they are keep the scrolled view; a
// new reversal count reads the columns again, the view back at the newest.
TEST_F(OXChartWndTest, ASettingsChangeReadsTheColumnsAgainOnlyForTheirParameters) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  COXData& d = ox->GetData();
  for (int i = 0; i < 3; i++) ox->HandleKeyDown(VK_LEFT, 1, 0);
  int hidden = -1;
  ASSERT_TRUE(d.GetHiddenNewerCount(&hidden));
  ASSERT_EQ(hidden, 3);
  CKChartModeData* data = pane->GetKChartModeData();
  CKChartModeData before;
  before = *data;
  data->SetShowTitle(0);
  ox->OnModeDataChanged(&before, data, 0);
  d.GetHiddenNewerCount(&hidden);
  EXPECT_EQ(hidden, 3) << "the view stays";
  EXPECT_TRUE(ox->GetTitleArea().IsRectEmpty());
  before = *data;
  CMainChartSetting* main = data->GetMainChartSetting(data->GetFreq());
  ASSERT_NE(main, nullptr);
  main->SetOX(2, main->GetOX(2) + 1);
  ox->OnModeDataChanged(&before, data, 0);
  EXPECT_EQ(d.GetReversal(), main->GetOX(2));
  d.GetHiddenNewerCount(&hidden);
  EXPECT_EQ(hidden, 0) << "read again at the newest";
}

// The value axis switched off (F10 through the pane): the grid reaches the
// right edge less 4 pixels and more columns fit; on again, it comes back.
TEST_F(OXChartWndTest, TheValueAxisToggleGivesItsColumnToTheGrid) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  auto axisWidth = [&] {
    CRect client;
    ox->GetClientRect(&client);
    return client.right - ox->GetPlotRect().right;
  };
  ASSERT_GT(axisWidth(), 20);
  ASSERT_TRUE(pane->ToggleRunSwitch(CKChartModeData::kValueAxis));
  EXPECT_EQ(axisWidth(), 4);
  EXPECT_EQ(ox->GetFitCount(), ox->GetPlotRect().Width() / ox->GetBoxPixels());
  ASSERT_TRUE(pane->ToggleRunSwitch(CKChartModeData::kValueAxis));
  EXPECT_GT(axisWidth(), 20);
}

// A trend line drawn on the grid: stored under the chart's area key and
// frequency on its columns, drawn over them, and on the same columns after
// the view scrolls and after a reload builds the columns again.
TEST_F(OXChartWndTest, AFigureDrawnOnTheGridStaysOnItsColumns) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  CToolMgr tools;
  tools.Create(nullptr);
  ox->SetToolMgr(&tools);
  COXData& d = ox->GetData();
  const int box = ox->GetBoxPixels(), shown = d.GetVisibleCount();
  ASSERT_GT(shown, 8);
  const CRect plot = ox->GetPlotRect();
  const CPoint a(plot.left + (shown / 4) * box + box / 2, plot.top + plot.Height() / 3);
  const CPoint b(plot.left + (shown * 3 / 4) * box + box / 2, plot.top + plot.Height() * 2 / 3);

  // The modify tool draws nothing.
  DragTool(ox, a, b);
  EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 0);
  tools.SetActiveTool(1);
  DragTool(ox, a, b);
  EXPECT_FALSE(ox->IsToolTracking());
  ASSERT_EQ(pane->GetPaneRecord()->GetToolCount(), 1);
  const CToolDrawAttr fig = (*pane->GetPaneRecord()->GetToolDataList())[0];
  EXPECT_EQ(fig.m_nKind, 1);
  EXPECT_EQ(fig.m_strName, "3");
  EXPECT_EQ(fig.m_nNumber, CTABaseWnd::GetEffectiveFreq(pane->GetStockKey(), pane->GetKChartModeData()));
  const COXColumn& first = d.GetColumns()[size_t(d.GetFirstVisible() + shown / 4)];
  EXPECT_EQ(fig.m_anchors[0].m_nDate, first.nDate);
  EXPECT_EQ(fig.m_anchors[0].m_nTime, first.nSequence);
  EXPECT_EQ(int(fig.m_anchors[0].m_dValue) % d.GetBoxSize(), 0) << "a row's price";
  auto paint = [&](CDC* pDC) {
    CRect rc;
    ox->GetClientRect(&rc);
    ox->Paint(pDC, rc);
  };
  EXPECT_GE(FigureLineShare(ox, fig, paint), 80);
  CFigureScene scene;
  POINT at[3];
  ASSERT_TRUE(ox->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);
  EXPECT_EQ(at[1].x, b.x);

  // A column older: the figure moves a box to the right.
  ox->HandleKeyDown(VK_LEFT, 1, 0);
  ASSERT_TRUE(ox->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x + box);
  EXPECT_GE(FigureLineShare(ox, fig, paint), 80);
  // A reload rebuilds the columns: the figure finds its columns again.
  ox->LoadData();
  ASSERT_TRUE(ox->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);
  EXPECT_EQ(at[1].x, b.x);
  // The selection tool drags the first end two columns on; the line keeps its second end.
  tools.SetActiveTool(0);
  DragTool(ox, at[0], CPoint(at[0].x + 2 * box, at[0].y));
  EXPECT_FALSE(ox->IsToolTracking());
  const CToolDrawAttr dragged = (*pane->GetPaneRecord()->GetToolDataList())[0];
  const COXColumn& two = d.GetColumns()[size_t(d.GetFirstVisible() + shown / 4 + 2)];
  EXPECT_EQ(dragged.m_anchors[0].m_nDate, two.nDate);
  EXPECT_EQ(dragged.m_anchors[0].m_nTime, two.nSequence);
  EXPECT_EQ(dragged.m_anchors[1], fig.m_anchors[1]);
  // A key mid-drag ends the drag: Escape puts the figure back, another key
  // keeps where it went (and does not scroll the chart).
  ASSERT_TRUE(ox->GetFigureScene(dragged, &scene, at));
  const CPoint end = at[1];
  const int firstShown = d.GetFirstVisible();
  for (const UINT key : {UINT(VK_ESCAPE), UINT(VK_LEFT)}) {
    ox->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    ox->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x - 2 * box, end.y));
    ASSERT_TRUE(ox->IsToolTracking());
    EXPECT_TRUE(ox->HandleKeyDown(key, 1, 0));
    EXPECT_FALSE(ox->IsToolTracking());
    EXPECT_NE(::GetCapture(), ox->m_hWnd);
  }
  EXPECT_EQ(d.GetFirstVisible(), firstShown);
  const CToolDrawAttr keyed = (*pane->GetPaneRecord()->GetToolDataList())[0];
  EXPECT_EQ(keyed.m_anchors[0], dragged.m_anchors[0]);
  const COXColumn& back = d.GetColumns()[size_t(firstShown + shown * 3 / 4 - 2)];
  EXPECT_EQ(keyed.m_anchors[1].m_nDate, back.nDate);
  EXPECT_EQ(keyed.m_anchors[1].m_nTime, back.nSequence);
  // Another chart's figure is not placed here.
  CToolDrawAttr other = fig;
  other.m_strName = "2";
  EXPECT_FALSE(ox->GetFigureScene(other, &scene, at));
  // Delete removes the dragged (picked) figure; with nothing picked it does nothing.
  EXPECT_TRUE(ox->HandleKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 0);
  EXPECT_FALSE(ox->HandleKeyDown(VK_DELETE, 1, 0));
  // A figure being drawn when the symbol changes is dropped with its mouse.
  tools.SetActiveTool(1);
  ox->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  ox->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  ASSERT_TRUE(ox->IsToolTracking());
  ox->OnSymbolChanged();
  EXPECT_FALSE(ox->IsToolTracking());
  EXPECT_NE(::GetCapture(), ox->m_hWnd);
  ox->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 0) << "nothing stored";
}

// A figure dragged by its middle moves by one shift of columns and rows; a
// drag past the view's edge stops where its first anchor meets the edge, the
// other anchor keeping its distance.
TEST_F(OXChartWndTest, AWholeFigureMovesByOneShiftCutAtTheView) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  CToolMgr tools;
  tools.Create(nullptr);
  ox->SetToolMgr(&tools);
  COXData& d = ox->GetData();
  const int box = ox->GetBoxPixels(), shown = d.GetVisibleCount(), first = d.GetFirstVisible();
  ASSERT_GT(shown, 8);
  const CRect plot = ox->GetPlotRect();
  const CPoint a(plot.left + (shown / 4) * box + box / 2, plot.top + plot.Height() / 3);
  const CPoint b(plot.left + (shown / 2) * box + box / 2, plot.top + plot.Height() / 2);
  tools.SetActiveTool(1);
  DragTool(ox, a, b);
  ASSERT_EQ(pane->GetPaneRecord()->GetToolCount(), 1);
  const CToolDrawAttr fig = (*pane->GetPaneRecord()->GetToolDataList())[0];
  CFigureScene scene;
  POINT at[3];
  ASSERT_TRUE(ox->GetFigureScene(fig, &scene, at));
  const CPoint mid((at[0].x + at[1].x) / 2, (at[0].y + at[1].y) / 2);
  tools.SetActiveTool(0);
  // Three columns right and two rows up.
  DragTool(ox, mid, CPoint(mid.x + 3 * box, mid.y - 2 * box));
  const CToolDrawAttr moved = (*pane->GetPaneRecord()->GetToolDataList())[0];
  const int at0 = ox->FindHeldColumn(fig.m_anchors[0].m_nDate, fig.m_anchors[0].m_nTime);
  const int at1 = ox->FindHeldColumn(fig.m_anchors[1].m_nDate, fig.m_anchors[1].m_nTime);
  EXPECT_EQ(ox->FindHeldColumn(moved.m_anchors[0].m_nDate, moved.m_anchors[0].m_nTime), at0 + 3);
  EXPECT_EQ(ox->FindHeldColumn(moved.m_anchors[1].m_nDate, moved.m_anchors[1].m_nTime), at1 + 3);
  for (int k = 0; k < 2; k++)
    EXPECT_DOUBLE_EQ(moved.m_anchors[size_t(k)].m_dValue, fig.m_anchors[size_t(k)].m_dValue + 2.0 * d.GetBoxSize());
  // Far past the left edge: the first anchor stops on the first shown column.
  ASSERT_TRUE(ox->GetFigureScene(moved, &scene, at));
  const CPoint mid2((at[0].x + at[1].x) / 2, (at[0].y + at[1].y) / 2);
  DragTool(ox, mid2, CPoint(plot.left - 40 * box, mid2.y));
  const CToolDrawAttr cut = (*pane->GetPaneRecord()->GetToolDataList())[0];
  const int c0 = ox->FindHeldColumn(cut.m_anchors[0].m_nDate, cut.m_anchors[0].m_nTime);
  const int c1 = ox->FindHeldColumn(cut.m_anchors[1].m_nDate, cut.m_anchors[1].m_nTime);
  EXPECT_EQ(c0, first);
  EXPECT_EQ(c1 - c0, at1 - at0) << "the figure keeps its width";
  EXPECT_DOUBLE_EQ(cut.m_anchors[0].m_dValue, moved.m_anchors[0].m_dValue);
}

// The title of both special charts: a quote in a special state puts its
// badge (the state's caption and colours) before the name, with the state as
// its tip; the name, moved past it, is a link underlined under the mouse
// until the cursor leaves the window.
void CheckTitleBadgeAndNameLink(CKChartPaneWnd* pane, CTABaseWnd* wnd, const std::function<CRect()>& badge,
                                int titleLeft) {
  COffscreenDC surface;
  CRect client;
  wnd->GetClientRect(&client);
  CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  auto paint = [&] { wnd->PrintTo(pDC, 0); };
  paint();
  EXPECT_TRUE(badge().IsRectEmpty()) << "an ordinary quote has none";
  EXPECT_EQ(wnd->CTABaseWnd::GetTitleRect().left, titleLeft);

  CStockKey* pKey = pane->GetStockKey();
  const int32_t before[] = {5, pKey->GetField(5)};
  const int32_t suspended[] = {5, '2'};
  zstock::ApplyFields("2330.TW", suspended, 1);
  pKey->UpdateQuote();
  paint();
  const CRect b = badge();
  ASSERT_FALSE(b.IsRectEmpty());
  EXPECT_EQ(b.left, titleLeft + 4);
  CString caption, tip;
  COLORREF text = 0, box = 0;
  ASSERT_TRUE(GetActColorPair(pKey->GetField(5), pKey->GetField(12), caption, text, box,
                              GetDrawHelperHooks().fnColorScheme(wnd)));
  EXPECT_EQ(pDC->GetPixel(b.left, b.top), box);
  const CRect name = wnd->CTABaseWnd::GetTitleRect();
  EXPECT_EQ(name.left, titleLeft + b.Width() + 8) << "the name after the badge";
  TOOLINFOA ti{};
  ASSERT_EQ(wnd->OnToolHitTest(b.CenterPoint(), &ti), 1);
  ASSERT_TRUE(GetQuoteStatusTip(pKey->GetField(5), pKey->GetField(12), tip));
  EXPECT_EQ(CString(ti.lpszText), tip);
  free(ti.lpszText);

  // A double click on the name opens the symbol.
  std::vector<CString> typed;
  const auto savedTyped = GetPaneHooks().fnSetTypedCommand;
  GetPaneHooks().fnSetTypedCommand = [&typed](CWnd*, const CString& t) { typed.push_back(t); };
  wnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y));
  GetPaneHooks().fnSetTypedCommand = savedTyped;
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_NE(typed[0].Find("2330.TW"), -1);

  // Under the mouse the name is underlined; the timer takes it away once the cursor is elsewhere.
  wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y));
  EXPECT_TRUE(wnd->IsNameHovered());
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ::SetCursorPos(5000, 5000);
  wnd->SendMessage(WM_TIMER, CTABaseWnd::kNameHoverTimer, 0);
  ::SetCursorPos(cursor.x, cursor.y);
  EXPECT_FALSE(wnd->IsNameHovered());
  EXPECT_FALSE(wnd->KillTimer(CTABaseWnd::kNameHoverTimer)) << "stopped";

  zstock::ApplyFields("2330.TW", before, 1);
  pKey->UpdateQuote();
  paint();
  EXPECT_TRUE(badge().IsRectEmpty());
}

TEST_F(OXChartWndTest, TheTitleShowsTheQuoteStateBadgeAndLinksTheName) {
  CKChartPaneWnd* pane = nullptr;
  COXChartWnd* ox = OpenPointAndFigurePane("2330.TW", &pane);
  ASSERT_NE(ox, nullptr);
  CheckTitleBadgeAndNameLink(pane, ox, [ox] { return ox->GetBadgeRect(); }, ox->GetTitleArea().left);
}

TEST_F(OXChartWndTest, TheThreeLineBreakTitleShowsTheQuoteStateBadgeAndLinksTheName) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  CheckTitleBadgeAndNameLink(pane, tlb, [tlb] { return tlb->GetBadgeRect(); }, tlb->GetTitleRect().left);
}

}  // namespace
