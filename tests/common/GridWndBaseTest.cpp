// The grid window base on the headless display: the three layout modes,
// paging, hit tests, the column resize drag and the notifications 8063-8067.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "GridWndBase.h"

namespace {

// Drives a grid window with mouse messages, scroll commands and resizes, then compares its layout,
// hit tests and notifications with exact pixel values. The probe grid replaces text measuring and
// drawing, so rows are 15 pixels and the header 18 in the default frame mode whatever the fonts,
// and painted cells are recorded. The parent window records the grid's notifications and can
// answer them through a callback. Each test starts with Make, which builds the columns and lays
// them out.
struct Notice {
  UINT code;
  HWND grid;
  int v2, v3;
};

// Copies the values out of each grid notification, so the tests can read them after the message
// has returned. The callback runs while the grid is still sending, so it can change the grid as a
// real parent would.
class CNoticeParent : public CWnd {
 public:
  std::vector<Notice> notices;
  std::function<void(const Notice&)> onNotice;

 protected:
  // As the grids' parents take them: the class library hands WM_NOTIFY to OnNotify.
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* pResult) override {
    if (w < GWN_HEADERCLICK || w > GWN_BORDERDBLCLK) return CWnd::OnNotify(w, l, pResult);
    auto* n = reinterpret_cast<const GRIDNOTIFY*>(l);
    notices.push_back({(UINT)w, n->GetGridWnd(), n->nValue2, n->nValue3});
    // The callback gets a reference into the vector, valid until another notice is added; a
    // handler that causes one must read its values first.
    if (onNotice) onNotice(notices.back());
    return TRUE;
  }
};

class CProbeGrid : public CGridWndBase {
 public:
  using CGridWndBase::m_bLayoutValid;
  int textHeight = 12;
  std::vector<std::pair<int, int>> cells;  // drawn (row, col)
  int backgrounds = 0;
  int GetTextHeight() override { return textHeight; }
  void DrawCell(int row, int col, RECT* rc, CDC* pDC) override {
    cells.push_back({row, col});
    pDC->FillSolidRect(rc, RGB(0, 0, 200));
  }
  void DrawBackground(CDC* pDC, RECT* rc) override {
    backgrounds++;
    pDC->FillSolidRect(rc, RGB(255, 255, 255));
  }
  CRect Col(int i) {
    CRect r;
    GetColumnRect(i, &r);
    return r;
  }
  GRIDCOLUMNINFO Info(int i) {
    GRIDCOLUMNINFO info;
    GetColumnInfo(i, &info);
    return info;
  }
};

class GridWndBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GetDrawHelperHooks();
    // The hooks read the fixture's fields at every call, so a test switches the frame mode just by
    // assigning frameMode.
    GetDrawHelperHooks().fnMainFrameMode = [this](CWnd*) { return frameMode; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  }
  // The grid is destroyed before its parent. The hooks must go back before the fixture dies, since
  // the replacements point into it.
  void TearDown() override {
    if (grid.GetSafeHwnd()) grid.DestroyWindow();
    parent.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  // A grid of client width w: fixed widths then scrolling widths.
  void Make(int w, int h, std::vector<int> widths, int fixed = 2) {
    ASSERT_TRUE(grid.CreateGrid(&parent, CRect(0, 0, w, h), 77));
    grid.SetFixedColumns(fixed);
    for (int width : widths) grid.AddColumn("c", width, TRUE);
    grid.SetFirstColumn(fixed);
    grid.UpdateLayout();
  }
  void Mouse(UINT msg, int x, int y, WPARAM keys = 0) { grid.SendMessage(msg, keys, MAKELPARAM(x, y)); }
  std::vector<UINT> Codes() {
    std::vector<UINT> c;
    for (auto& n : parent.notices) c.push_back(n.code);
    return c;
  }

  // Declared first, so it is constructed before the window members and destroyed after them.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  int frameMode = 0;
  CColorScheme scheme;
  CNoticeParent parent;
  CProbeGrid grid;
};

TEST_F(GridWndBaseTest, ColumnsCapacityWidthsAndClearing) {
  Make(300, 100, {});
  // AddColumn returns the new column count, not an index, so the 200th call gives 200 and its
  // column is index 199. The next call meets the limit and returns -1.
  for (int i = 1; i <= 200; i++) ASSERT_EQ(grid.AddColumn("x", 20, TRUE), i);
  EXPECT_EQ(grid.AddColumn("x", 20, TRUE), -1);
  EXPECT_EQ(grid.GetColumnCount(), 200);
  EXPECT_TRUE(grid.SetColumnWidth(3, 3, FALSE));
  EXPECT_EQ(grid.Info(3).nWidth, 10);
  EXPECT_TRUE(grid.SetColumnWidth(4, 44, FALSE));
  EXPECT_FALSE(grid.SetColumnWidth(200, 44, FALSE));
  CUIntArray widths;
  grid.GetColumnWidths(&widths);
  ASSERT_EQ(widths.GetSize(), 200);
  EXPECT_EQ(widths[4], 44u);
  EXPECT_FALSE(grid.SetFixedColumns(-1));
  EXPECT_EQ(grid.GetFixedColumns(), 2);
  grid.UpdateLayout();
  EXPECT_TRUE(grid.m_bLayoutValid);
  grid.ClearColumns();
  EXPECT_FALSE(grid.m_bLayoutValid);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_FALSE(grid.GetColumnInfo(0, nullptr));
}

TEST_F(GridWndBaseTest, RowGeometryFollowsTextHeightPaddingAndFullScreen) {
  Make(300, 107, {50, 50, 60});
  EXPECT_EQ(grid.GetRowHeight(), 15);
  EXPECT_EQ(grid.GetHeaderHeight(), 18);
  // 107 less the 18-pixel header leaves 89, which holds five whole rows of 15; the 14 pixels left
  // over make no row.
  EXPECT_EQ(grid.GetRowsPerPage(0), 5);
  CRect r;
  // Row 4 starts at 18 + 4 x 15 = 78. A row off the page returns FALSE and empties the rectangle.
  ASSERT_TRUE(grid.GetRowRect(4, &r));
  EXPECT_EQ(r, CRect(0, 78, 300, 93));
  EXPECT_FALSE(grid.GetRowRect(5, &r));
  EXPECT_TRUE(r.IsRectEmpty());
  ASSERT_TRUE(grid.GetCellRect(1, 2, &r));
  EXPECT_EQ(r, CRect(100, 33, 160, 48));
  EXPECT_FALSE(grid.GetCellRect(1, 3, &r));
  frameMode = 1;  // full-screen mode 2
  EXPECT_EQ(grid.GetRowsPerPage(0), 6);
  EXPECT_EQ(grid.GetRowsPerPage(92), 5);
  frameMode = -1;  // no main frame
  EXPECT_EQ(grid.GetRowsPerPage(0), 0);
  frameMode = 0;
  grid.ShowHeader(FALSE);
  EXPECT_EQ(grid.GetHeaderHeight(), 0);
  ASSERT_TRUE(grid.GetRowRect(0, &r));
  EXPECT_EQ(r.top, 0);
  int row, col;
  EXPECT_TRUE(grid.HitTest(55, 2, &row, &col, &r));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
  grid.UpdateLayout();
  EXPECT_FALSE(grid.HitTestColumnBorder(50, 0, &col));  // no header, no border
}

TEST_F(GridWndBaseTest, LeftAnchoredLayoutScrollsAfterTheFixedColumns) {
  // The fixed columns take 40 + 30 = 70 pixels, so column 4 would span 270 to 370 and is cut,
  // while column 5 starts past the edge and is hidden.
  Make(300, 100, {40, 30, 100, 100, 100, 100});
  EXPECT_EQ(grid.Col(0), CRect(0, 0, 40, 18));
  EXPECT_EQ(grid.Col(1), CRect(40, 0, 70, 18));
  EXPECT_EQ(grid.Col(2), CRect(70, 0, 170, 18));
  EXPECT_EQ(grid.Col(3), CRect(170, 0, 270, 18));
  EXPECT_EQ(grid.Col(4), CRect(270, 0, 301, 18));  // cut at client width + 1
  EXPECT_TRUE(grid.Info(4).bVisible);
  EXPECT_FALSE(grid.Info(5).bVisible);
  grid.SetFirstColumn(4);
  EXPECT_EQ(grid.Col(4), CRect(70, 0, 170, 18));
  EXPECT_FALSE(grid.Info(2).bVisible);
  // A hidden column takes no room.
  grid.SetColumnShown(4, FALSE);
  grid.UpdateLayout();
  EXPECT_EQ(grid.Col(5), CRect(70, 0, 170, 18));
}

TEST_F(GridWndBaseTest, PagingRightAnchorsTheLastColumnThenResizeKeepsTheLeftPart) {
  Make(300, 100, {40, 30, 100, 100, 100, 100, 100});
  grid.SetScrollMode(2);
  ASSERT_TRUE(grid.Scroll(GRID_SCROLL_PAGERIGHT));
  // Columns 2 and 3 fit after the fixed 70 pixels; 4 passes the edge and becomes the last.
  EXPECT_EQ(grid.GetLastColumn(), 4);
  EXPECT_EQ(grid.GetFirstColumn(), 2);
  // Columns are now placed from the right edge: 4 ends at 300, 3 at 200, and 2 would span 0 to
  // 100, but just the part right of 70 shows.
  EXPECT_EQ(grid.Col(4), CRect(200, 0, 300, 18));
  EXPECT_EQ(grid.Col(3), CRect(100, 0, 200, 18));
  EXPECT_EQ(grid.Col(2), CRect(70, 0, 100, 18));  // cut to start at the scrolling area
  EXPECT_TRUE(grid.Info(2).bVisible);
  ASSERT_TRUE(grid.Scroll(GRID_SCROLL_PAGERIGHT));
  EXPECT_EQ(grid.GetLastColumn(), 5);
  EXPECT_EQ(grid.GetFirstColumn(), 3);
  // A resize turns mode 2 into mode 3: the first column keeps its place.
  CRect firstBefore = grid.Col(3);
  // Column 3 stays at 70 to 100, 4 follows to 200, and 5 would reach 300 but is cut at 250 + 1 =
  // 251.
  grid.SetWindowPos(nullptr, 0, 0, 250, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(grid.GetScrollMode(), 3);
  EXPECT_EQ(grid.Col(3), firstBefore);
  EXPECT_EQ(grid.Col(4).left, firstBefore.right);
  EXPECT_EQ(grid.Col(5).right, 251);  // cut at the limit: visible, not fully
  EXPECT_TRUE(grid.Info(5).bVisible);
  EXPECT_EQ(grid.GetLastColumn(), 5);
  // The last column as first: refused.
  grid.SetFirstColumn(6);
  EXPECT_FALSE(grid.Scroll(GRID_SCROLL_PAGERIGHT));
  EXPECT_TRUE(grid.Scroll(9999));
}

TEST_F(GridWndBaseTest, SteppingLeftStopsAtTheFixedColumns) {
  Make(300, 100, {40, 30, 100, 100, 100, 100});
  grid.SetScrollMode(1);
  grid.SetFirstColumn(4);
  ASSERT_TRUE(grid.Scroll(GRID_SCROLL_STEPLEFT));
  EXPECT_EQ(grid.GetFirstColumn(), 3);
  ASSERT_TRUE(grid.Scroll(GRID_SCROLL_STEPLEFT));
  EXPECT_EQ(grid.GetFirstColumn(), 2);
  ASSERT_TRUE(grid.Scroll(GRID_SCROLL_STEPLEFT));  // only re-laid
  EXPECT_EQ(grid.GetFirstColumn(), 2);
  // First column 1 lies inside the fixed area, below the fixed count of 2, so the step is refused,
  // unlike the step at 2 just above, which succeeds without moving.
  grid.SetFirstColumn(1);
  EXPECT_FALSE(grid.Scroll(GRID_SCROLL_STEPLEFT));
}

TEST_F(GridWndBaseTest, HitTestsFindCellsHeaderCellsAndBorders) {
  Make(300, 107, {40, 30, 100, 100, 100});
  int row = 9, col = 9;
  CRect cell;
  struct {
    int x, y;
    BOOL hit;
    int row, col;
  } cells[] = {{45, 20, TRUE, 0, 1}, {100, 34, TRUE, 1, 2}, {299, 92, TRUE, 4, 4}, {10, 10, FALSE, -1, -1},
               {10, 93, FALSE, -1, -1}};
  // For y = 92, (92 - 18) / 15 gives row 4; y = 93 is already past its bottom edge. A point in the
  // header misses too.
  for (const auto& c : cells) {
    EXPECT_EQ(grid.HitTest(c.x, c.y, &row, &col, &cell), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
  }
  EXPECT_TRUE(grid.HitTestColumn(80, 5, &col, &cell));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(cell, CRect(70, 0, 170, 18));
  EXPECT_FALSE(grid.HitTestColumn(80, 30, &col, &cell));
  struct {
    int x;
    BOOL hit;
    int col;
  } borders[] = {{39, TRUE, 0}, {41, TRUE, 0}, {42, FALSE, -1}, {170, TRUE, 2}, {298, TRUE, 4}, {120, FALSE, -1}};
  // The border of column 0 is at 40: 39 and 41 hit, 42 misses. Column 4 is cut at 301, and 298
  // still counts as its border.
  for (const auto& b : borders) {
    col = -1;
    EXPECT_EQ(grid.HitTestColumnBorder(b.x, 5, &col), b.hit) << b.x;
    if (b.hit) {
      EXPECT_EQ(col, b.col) << b.x;
    }
  }
  EXPECT_FALSE(grid.HitTestColumnBorder(40, 30, nullptr));  // rows area
}

TEST_F(GridWndBaseTest, ResizeDragReportsBeginEndAndTheNewWidth) {
  Make(300, 107, {40, 30, 100, 100});
  // In the resized notice v2 is the new width and v3 the column. The layout is redone inside the
  // notification, so Col already shows it once the button message returns.
  parent.onNotice = [this](const Notice& n) {
    if (n.code == GWN_COLUMNRESIZED) {  // as the parents answer
      grid.SetColumnWidth(n.v3, n.v2, TRUE);
      grid.SetScrollMode(1);
      grid.UpdateLayout();
    }
  };
  // 170 is the right border of column 2, which starts at 70; releasing at 72 would leave a width
  // of 2, so the minimum of 10 applies.
  Mouse(WM_LBUTTONDOWN, 170, 5, MK_LBUTTON);
  EXPECT_TRUE(grid.IsResizing());
  EXPECT_EQ(::GetCapture(), grid.GetSafeHwnd());
  Mouse(WM_MOUSEMOVE, 200, 5, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 72, 5, MK_LBUTTON);  // raised to left + 10
  Mouse(WM_LBUTTONUP, 72, 5);
  EXPECT_FALSE(grid.IsResizing());
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  ASSERT_EQ(Codes(), (std::vector<UINT>{GWN_RESIZESTATE, GWN_RESIZESTATE, GWN_COLUMNRESIZED}));
  EXPECT_EQ(parent.notices[0].v3, 1);
  EXPECT_EQ(parent.notices[0].v2, 77);
  EXPECT_EQ(parent.notices[0].grid, grid.GetSafeHwnd());
  EXPECT_EQ(parent.notices[1].v3, 0);
  EXPECT_EQ(parent.notices[2].v2, 10);  // never under 10
  EXPECT_EQ(parent.notices[2].v3, 2);
  EXPECT_EQ(grid.Col(2), CRect(70, 0, 80, 18));
  EXPECT_EQ(grid.Col(3).left, 80);

  // Resizing not allowed: a border press is a header press.
  parent.notices.clear();
  grid.SetAllowColumnResize(FALSE);
  Mouse(WM_LBUTTONDOWN, 80, 5, MK_LBUTTON);
  EXPECT_FALSE(grid.IsResizing());
  Mouse(WM_LBUTTONUP, 80, 5);
  EXPECT_EQ(Codes(), (std::vector<UINT>{GWN_HEADERCLICK}));
}

TEST_F(GridWndBaseTest, CancelModeEndsADragWithTheTrackedWidth) {
  Make(300, 107, {40, 30, 100, 100});
  Mouse(WM_LBUTTONDOWN, 170, 5, MK_LBUTTON);
  grid.SendMessage(WM_CANCELMODE);  // before any move: the width stays
  EXPECT_FALSE(grid.IsResizing());
  EXPECT_EQ(grid.Info(2).nWidth, 100);
  Mouse(WM_LBUTTONDOWN, 170, 5, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 130, 5, MK_LBUTTON);
  // The tracked width, 130 - 70 = 60, is stored without help from the parent, since no callback is
  // set here. Each drag sends a begin and an end state, and a cancelled one sends no
  // GWN_COLUMNRESIZED.
  grid.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(grid.Info(2).nWidth, 60);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_EQ(Codes(), (std::vector<UINT>{GWN_RESIZESTATE, GWN_RESIZESTATE, GWN_RESIZESTATE, GWN_RESIZESTATE}));
}

TEST_F(GridWndBaseTest, HeaderClickRowClickAndBorderDoubleClick) {
  Make(300, 107, {40, 30, 100, 100});
  Mouse(WM_LBUTTONDOWN, 100, 5, MK_LBUTTON);
  EXPECT_TRUE(grid.IsHeaderPressed());
  EXPECT_EQ(grid.GetPressedColumn(), 2);
  // Column 2 spans 70 to 170, so the release at 110 is still in the pressed cell and counts as a
  // click.
  Mouse(WM_LBUTTONUP, 110, 6);
  Mouse(WM_LBUTTONDOWN, 100, 5, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 100, 60);  // released outside its cell: no click
  EXPECT_TRUE(grid.IsHeaderPressed());  // until ClearHeaderPress
  grid.ClearHeaderPress();
  EXPECT_FALSE(grid.IsHeaderPressed());
  EXPECT_EQ(grid.GetPressedColumn(), -1);
  Mouse(WM_LBUTTONDOWN, 100, 50, MK_LBUTTON);  // row 2, column 2
  Mouse(WM_LBUTTONUP, 100, 50);
  // The rows end at 93, so y = 100 hits no row; the grid still sends GWN_ROWCLICK, with v2 as 0
  // and v3 as -1.
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);  // below the last whole row
  Mouse(WM_LBUTTONUP, 100, 100);
  Mouse(WM_LBUTTONDBLCLK, 40, 5, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 40, 5);
  std::vector<UINT> codes = Codes();
  // The first three notices are checked by position and the double-click by being last, so other
  // notices between them do not fail the test.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0], (UINT)GWN_HEADERCLICK);
  EXPECT_EQ(parent.notices[0].v2, 77);
  EXPECT_EQ(parent.notices[0].v3, 2);
  EXPECT_EQ(codes[1], (UINT)GWN_ROWCLICK);
  EXPECT_EQ(parent.notices[1].v2, 77);
  EXPECT_EQ(parent.notices[1].v3, 2);
  EXPECT_EQ(codes[2], (UINT)GWN_ROWCLICK);
  EXPECT_EQ(parent.notices[2].v2, 0);
  EXPECT_EQ(parent.notices[2].v3, -1);
  EXPECT_EQ(codes.back(), (UINT)GWN_BORDERDBLCLK);
  EXPECT_EQ(parent.notices.back().v3, 0);
}

TEST_F(GridWndBaseTest, PaintDrawsVisibleCellsOnlyAndNothingWithoutAFirstColumn) {
  Make(300, 107, {40, 30, 100, 100, 100, 100});
  grid.cells.clear();
  grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  // 5 rows x (2 fixed + columns 2, 3 and the cut 4).
  EXPECT_EQ(grid.cells.size(), 25u);
  EXPECT_GT(grid.backgrounds, 0);
  HDC hdc = ::GetDC(grid.GetSafeHwnd());
  EXPECT_EQ(::GetPixel(hdc, 100, 40), RGB(0, 0, 200));  // a cell
  EXPECT_EQ(::GetPixel(hdc, 100, 5), scheme.GetColor(50));  // the header
  ::ReleaseDC(grid.GetSafeHwnd(), hdc);

  grid.cells.clear();
  grid.SetColumnWidth(0, 0, FALSE);
  grid.SetColumnWidth(0, 10, FALSE);
  grid.ClearColumns();
  grid.AddColumn("a", 0, TRUE);
  grid.AddColumn("b", 50, TRUE);
  grid.UpdateLayout();
  // Reset after the layout changes, so the check below proves that this redraw painted the
  // background even though no cell was drawn.
  grid.backgrounds = 0;
  grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GT(grid.backgrounds, 0);
  EXPECT_TRUE(grid.cells.empty());
}

}  // namespace
