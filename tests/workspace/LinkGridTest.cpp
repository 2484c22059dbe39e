// The link grid panels: both layouts, the keys, picks as notifications, the
// scroll bar and the font fitting, the flat scroll bar, and their pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FlatScrollbar.h"
#include "LinkGrid.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

// A parent that records the panel's pick notifications.
class CPickHost : public CWnd {
 public:
  // Filled in order of arrival, one entry for each notification, so its size tells how many picks
  // were sent.
  std::vector<std::pair<UINT_PTR, int>> picks;  // (id, index)
  std::vector<UINT> codes;

 protected:
  // Reads every notification as an NMLINKGRID, so only children that send that structure belong in
  // this host. A tooltip or common control would be misread.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* nm = reinterpret_cast<const NMLINKGRID*>(lParam);
    picks.push_back({nm->hdr.idFrom, nm->nIndex});
    codes.push_back(nm->hdr.code);
    EXPECT_EQ(static_cast<WPARAM>(nm->hdr.idFrom), wParam);
    *pResult = 0;
    // Marks the notification as handled.
    return TRUE;
  }
};

std::string Shot(const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots + "/" + name;
}

// Gives each test a visible host window and the region library as resource source. Panels are
// locals of the tests, so they are gone before TearDown destroys the host.
class LinkGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved so that TearDown can restore the module-wide handle for tests that follow.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL));
  }
  void TearDown() override {
    // TearDown also runs when creating the window failed, and then there is nothing to destroy.
    if (m_host.m_hWnd) m_host.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  // A panel of n entries "Entry k" (targets "T k") in c columns, filled as
  // the views fill it: made empty, filled, sized.
  void Fill(CLinkGridPanel& panel, int n, int c, const CRect& rc = CRect(0, 0, 640, 480)) {
    // The window is made only on the first call, so a panel can be filled again. Every panel gets
    // id 9570, so picks from two panels in one host can't be told apart by id.
    if (!panel.m_hWnd) { ASSERT_TRUE(panel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_host, 9570)); }
    panel.RemoveAll();
    for (int k = 0; k < n; ++k) {
      CString name, target;
      name.Format("Entry %d", k);
      target.Format("T %d", k);
      // Names and targets are two parallel lists; adding one of each per turn keeps index k the
      // same in both.
      panel.AddItem(name);
      panel.AddTarget(target);
    }
    panel.SetColumns(c);
    panel.UpdateRows();
    panel.SetFontSize(32, 32);
    panel.SetCurSel(0);
    // Sized last, when the count, columns and font limit are known, so the layout is worked out
    // for the full contents.
    panel.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
  }
  // Grid cell (column, row) of an entry, from its rectangle.
  static std::pair<int, int> CellOf(CLinkGridWnd& grid, int k) {
    const CRect rc = grid.GetEntryRect(k);
    // Integer division turns pixels into a cell. Rows start 2 pixels down, so a top of 2 + 2 * row
    // height gives row 2. The result is relative to the first visible row.
    return {(rc.left - grid.GetMargin()) / grid.GetCellWidth(), (rc.top - 2) / grid.GetRowHeight()};
  }
  HINSTANCE m_oldRes = NULL;
  CPickHost m_host;
};

}  // namespace

// Nine entries in four columns need three rows in both layouts. Entry 5 is at column 1, row 1 row
// by row (5 % 4, 5 / 4), and at column 1, row 2 column by column (5 / 3, 5 % 3).
TEST_F(LinkGridTest, NineEntriesInFourColumnsLayRowByRowOrColumnByColumn) {
  CLinkGridPanel link;
  CNavGridPanel nav;
  Fill(link, 9, 4);
  Fill(nav, 9, 4);
  EXPECT_EQ(link.Grid().GetRows(), 3);
  EXPECT_EQ(nav.Grid().GetRows(), 3);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(CellOf(link.Grid(), k), std::make_pair(k % 4, k / 4)) << "row by row: " << k;
    EXPECT_EQ(CellOf(nav.Grid(), k), std::make_pair(k / 3, k % 3)) << "column by column: " << k;
  }
  // The fourth column of the column-by-column grid is empty: nothing hits there.
  CLinkGridWnd& grid = nav.Grid();
  const CRect last = grid.GetEntryRect(8);
  // One cell to the right of entry 8's centre is column 3, which would start with entry 9.
  EXPECT_EQ(grid.HitTest(CPoint(last.CenterPoint().x + grid.GetCellWidth(), last.CenterPoint().y)), -1);
  EXPECT_EQ(grid.HitTest(last.CenterPoint()), 8);
  // Row by row, entry 8 stands alone in the third row: right of it is nothing.
  const CRect eight = link.Grid().GetEntryRect(8);
  // Entry 8 is in column 0 here, so the next cell would be index 9, one past the last.
  EXPECT_EQ(link.Grid().HitTest(CPoint(eight.CenterPoint().x + link.Grid().GetCellWidth(), eight.CenterPoint().y)), -1);
  EXPECT_EQ(link.Grid().HitTest(CPoint(1, 1)), -1) << "the margin is no entry";
}

// Walks the wrap-around rules of both layouts. Row by row, down from 5 would reach 9, past the
// end, so it goes to 5 % 4 = 1. Column by column, right from 7 would reach 10, so it goes to the
// same row of the first column, 1.
TEST_F(LinkGridTest, KeysMoveTheCurrentEntryOfEachLayout) {
  CLinkGridPanel link;
  CNavGridPanel nav;
  Fill(link, 9, 4);
  Fill(nav, 9, 4);
  // Page keys depend on how many rows are visible; the expected targets hold only if a whole
  // column of three fits.
  ASSERT_GE(link.Grid().VisibleRows(), 3);
  ASSERT_GE(nav.Grid().VisibleRows(), 3);
  const struct {
    bool nav;
    int from;
    UINT key;
    int to;
  } cases[] = {
      {false, 8, VK_DOWN, 0},   // down from the last row: top of the same column
      {false, 5, VK_DOWN, 1},   // nothing below: top of the column
      {false, 1, VK_UP, 5},     // up from the top: last of the same column
      {false, 0, VK_LEFT, 8},   // left from the first: the last
      {false, 8, VK_RIGHT, 0},  // right from the last: the first
      {false, 2, VK_SPACE, 3},
      {false, 1, VK_NEXT, 5},   // page down: the last entry of the column
      {false, 6, VK_PRIOR, 2},  // page up: the top of the column
      {true, 7, VK_RIGHT, 1},   // right from the last column: the same row of the first
      {true, 1, VK_LEFT, 7},    // left from the first column: the last column's row (the fourth is empty)
      {true, 0, VK_UP, 8},
      {true, 8, VK_DOWN, 0},
      {true, 3, VK_NEXT, 5},  // page down stops at the column's bottom
      {true, 5, VK_PRIOR, 3},
  };
  for (const auto& c : cases) {
    CLinkGridPanel& panel = c.nav ? static_cast<CLinkGridPanel&>(nav) : link;
    panel.SetCurSel(c.from);
    // The handler is called directly, so no keyboard focus is needed.
    panel.OnKeyDown(c.key, 1, 0);
    EXPECT_EQ(panel.GetCurSel(), c.to) << (c.nav ? "nav " : "link ") << c.from << " key " << c.key;
  }
  EXPECT_TRUE(m_host.picks.empty()) << "keys other than Enter pick nothing";

  nav.ShowMessage("");
  CString name, target;
  // In message mode the text takes the place of the entries and can be read back as entry 0.
  ASSERT_TRUE(nav.GetItem(0, name, target));
  CString message;
  message.LoadString(CNavGridPanel::kMessageText);
  EXPECT_EQ(name, message);
  nav.SetCurSel(0);
  nav.OnKeyDown(VK_RETURN, 1, 0);
  nav.OnKeyDown(VK_DOWN, 1, 0);
  EXPECT_TRUE(m_host.picks.empty()) << "message mode: keys do nothing";
  // The message still has a rectangle, but hitting it must not count as an entry, or a click would
  // send a pick.
  EXPECT_EQ(nav.Grid().HitTest(nav.Grid().GetEntryRect(0).CenterPoint()), -1);
}

// Sends mouse messages straight to the grid and counts what reaches the host. Hovering only
// changes the current entry; pressing the button or Enter notifies.
TEST_F(LinkGridTest, AClickOrEnterSendsOnePickAndMovingSendsNone) {
  CLinkGridPanel panel;
  Fill(panel, 9, 4);
  CLinkGridWnd& grid = panel.Grid();
  // Entry rectangles are in the grid's client coordinates, which is what its mouse messages carry.
  const CPoint five = grid.GetEntryRect(5).CenterPoint();
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(five.x, five.y));
  EXPECT_EQ(panel.GetCurSel(), 5) << "hover makes it current";
  EXPECT_TRUE(m_host.picks.empty());
  const CPoint six = grid.GetEntryRect(6).CenterPoint();
  // The press alone makes the pick; no button-up is sent.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(six.x, six.y));
  ASSERT_EQ(m_host.picks.size(), 1u);
  EXPECT_EQ(m_host.picks[0], std::make_pair(UINT_PTR(9570), 6)) << "the panel's id and the index";
  EXPECT_EQ(m_host.codes[0], 0u);
  panel.OnKeyDown(VK_RETURN, 1, 0);
  ASSERT_EQ(m_host.picks.size(), 2u);
  // Enter picks the current entry, which the click has just moved from 5 to 6.
  EXPECT_EQ(m_host.picks[1].second, 6);
  // Point (1, 1) is in the margin, where HitTest finds no entry.
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(panel.GetCurSel(), 6) << "leaving the entries keeps the current one";
}

// Forty entries in two columns make 20 rows, more than a height of 300 can show. The scroll checks
// build on each other, so their order matters.
TEST_F(LinkGridTest, TheScrollBarShowsWhileRowsDoNotFitAndScrollsByRows) {
  CLinkGridPanel panel;
  Fill(panel, 40, 2, CRect(0, 0, 300, 300));
  CLinkGridWnd& grid = panel.Grid();
  ASSERT_TRUE(panel.IsScrollShown());
  const int rows = grid.GetRows(), page = grid.VisibleRows();
  ASSERT_EQ(rows, 20);
  ASSERT_GT(page, 0);
  SCROLLINFO si{};
  ASSERT_TRUE(panel.ScrollBar().GetScrollInfo(&si, SIF_ALL));
  // The range is inclusive, 0 to 19, with the visible rows as page. The last position is therefore
  // nMax - nPage + 1, which is rows - page.
  EXPECT_EQ(si.nMax, rows - 1);
  EXPECT_EQ(si.nPage, UINT(page));
  EXPECT_EQ(si.nPos, 0);

  panel.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(panel.ScrollBar().m_hWnd));
  EXPECT_EQ(grid.GetFirstRow(), 1);
  EXPECT_EQ(grid.GetFirstIndex(), 2) << "row by row: the first index is a multiple of the columns";
  panel.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  // Holds only while 1 + page doesn't pass rows - page, so at most 9 of the 20 rows may be
  // visible. A taller panel would stop at the limit here.
  EXPECT_EQ(grid.GetFirstRow(), 1 + page);
  // More page steps than the list has pages, to run into the lower limit.
  for (int i = 0; i < 10; ++i) panel.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid.GetFirstRow(), rows - page) << "not past the last page";
  panel.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(grid.GetFirstRow(), rows - page - 1);

  // The bar itself sends WM_VSCROLL to the panel as a scroll-bar control does.
  panel.ScrollBar().SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(grid.GetFirstRow(), rows - page - 2) << "SB_TOP moves one line as the panel reads it";

  // Keys bring the current entry into view.
  panel.SetCurSel(1);
  // Entry 1 is in row 0, far above the current view. Down adds the two columns, giving entry 3 in
  // row 1, and the view has to scroll back just far enough to show it.
  panel.OnKeyDown(VK_DOWN, 1, 0);
  EXPECT_EQ(panel.GetCurSel(), 3);
  EXPECT_EQ(grid.GetFirstRow(), 1) << "scrolled up to the entry's row";

  // Growing the panel until all rows fit hides the bar and shows the first row.
  panel.SetWindowPos(nullptr, 0, 0, 640, 2000, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_FALSE(panel.IsScrollShown());
  // The first row has to return to 0, or rows above the view would be out of reach without a bar.
  EXPECT_EQ(grid.GetFirstRow(), 0);
}

// Same entries and columns at two widths, so only the room for the columns decides the font size.
TEST_F(LinkGridTest, TheGridTakesTheLargestFontAtWhichItsColumnsFit) {
  CLinkGridPanel wide, narrow;
  Fill(wide, 8, 4, CRect(0, 0, 1600, 300));
  Fill(narrow, 8, 4, CRect(0, 0, 200, 300));
  const int big = wide.Grid().GetFontSet().GetFontSize(), small = narrow.Grid().GetFontSet().GetFontSize();
  // 32 is the size Fill asks for, so the wide panel didn't have to shrink.
  EXPECT_EQ(big, 32) << "room for all columns at the largest size";
  EXPECT_LT(small, big);
  CRect rc;
  narrow.Grid().GetClientRect(&rc);
  // At the smallest size the columns may still be too wide, so the fit is checked only when a
  // smaller size was left to choose.
  if (narrow.Grid().GetFontSet().CanDecreaseFontSize()) {
    EXPECT_LT(4 * narrow.Grid().GetCellNeed() + 4, rc.Width()) << "the chosen size fits";
  }
}

// Checks what the lists accept, how bad indexes are answered, and that contents compare equal only
// with the same texts in the same number.
TEST_F(LinkGridTest, ListsRefuseEmptyTextsAndCompareByteForByte) {
  CNavGridPanel panel;
  Fill(panel, 3, 2);
  EXPECT_FALSE(panel.AddItem(""));
  EXPECT_FALSE(panel.AddTarget(nullptr));
  // Neither refused call may leave an entry behind.
  EXPECT_EQ(panel.GetCount(), 3);
  CStringArray& b = panel.Grid().Targets();
  EXPECT_TRUE(panel.AddTarget("")) << "an empty target keeps its place beside its name";
  // Targets() gives access to the live list, so taking the extra target off again restores one
  // target for each name.
  b.RemoveAt(b.GetSize() - 1);
  CString name, target;
  // Index 3 is one past the end of three entries.
  EXPECT_FALSE(panel.GetItem(3, name, target));
  EXPECT_FALSE(panel.GetItem(-1, name, target));
  EXPECT_FALSE(panel.SetCurSel(3));
  // The refused selection leaves the 0 set by Fill in place.
  EXPECT_EQ(panel.GetCurSel(), 0);
  CStringArray names, targets;
  for (int k = 0; k < 3; ++k) {
    CString n, t;
    n.Format("Entry %d", k);
    t.Format("T %d", k);
    names.Add(n);
    targets.Add(t);
  }
  EXPECT_TRUE(panel.IsSameContent(&names, &targets));
  // A missing list is answered with false.
  EXPECT_FALSE(panel.IsSameContent(&names, nullptr));
  targets[2] = "t 2";
  EXPECT_FALSE(panel.IsSameContent(&names, &targets)) << "case counts";
  targets.RemoveAt(2);
  // Two targets against three in the panel: a different count is a difference even though the
  // remaining texts match.
  EXPECT_FALSE(panel.IsSameContent(&names, &targets));
}

// Reads single pixels back from the painted window, so positions and colours have to match
// exactly.
TEST_F(LinkGridTest, ThePanelPaintsItsColoursAndTheFlatBar) {
  CLinkGridPanel panel;
  Fill(panel, 40, 3, CRect(0, 0, 480, 320));
  // All different, so a pixel's colour tells which part painted it.
  const COLORREF back = RGB(10, 20, 30), frame = RGB(250, 200, 0), text = RGB(0, 255, 0), current = RGB(255, 0, 255);
  panel.SetColors(2, back, RGB(255, 255, 255), frame, text, 255, 1, 2, 3, 4, current);
  panel.SetTitle("Groups");
  panel.SetCurSel(1);
  // The first argument of SetColors also has to reach the scroll bar as its colour style.
  EXPECT_EQ(panel.ScrollBar().GetColorStyle(), 2);
  m_host.UpdateWindow();
  // Both windows are painted now, because the picture and the pixel checks read what is already on
  // the surface.
  panel.UpdateWindow();
  ASSERT_TRUE(zwin::WriteWindowPng(m_host.m_hWnd, Shot("link-grid.png").c_str()));
  // The host is a borderless popup, so window coordinates equal its client coordinates, and the
  // panel sits at its origin.
  CWindowDC dc(&m_host);
  EXPECT_EQ(dc.GetPixel(2, 2), back) << "panel background";
  CRect grid;
  panel.Grid().GetWindowRect(&grid);
  m_host.ScreenToClient(&grid);
  EXPECT_EQ(dc.GetPixel(grid.left + 1, grid.top + 1), back) << "grid background";
  EXPECT_EQ(dc.GetPixel(panel.Grid().GetMargin(), 30), frame) << "title frame";
  // Text covers only some pixels of a cell, so this looks for one pixel of exactly that colour
  // instead of testing a fixed point.
  auto has = [&](const CRect& rc, COLORREF c) {
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if (dc.GetPixel(x, y) == c) return true;
    return false;
  };
  CRect cell1 = panel.Grid().GetEntryRect(1), cell0 = panel.Grid().GetEntryRect(0);
  // Moves the rectangle from grid to host coordinates, which the DC uses.
  cell1.OffsetRect(grid.TopLeft());
  cell0.OffsetRect(grid.TopLeft());
  EXPECT_TRUE(has(cell1, current)) << "the current entry's text colour";
  // The current entry must be drawn in its own colour, not over the normal one.
  EXPECT_FALSE(has(cell1, text));
  EXPECT_TRUE(has(cell0, text));
  CRect bar;
  panel.ScrollBar().GetWindowRect(&bar);
  m_host.ScreenToClient(&bar);
  EXPECT_EQ(bar.Width(), 16);
  // Sampled near the lower end, because the view is at the first row and the thumb is therefore at
  // the top.
  EXPECT_EQ(dc.GetPixel(bar.left + 1, bar.bottom - 24), CFlatScrollbar::StyleColors(2).track) << "the track";
}

// Checks the bar by itself: how it limits position and page, and whether it can paint into a
// memory bitmap.
TEST(FlatScrollbarTest, KeepsTheControlsScrollInfoRulesAndPrintsItsColours) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 200, NULL, NULL));
  CFlatScrollbar bar;
  // The last argument, 9, is the colour style; it is out of range on purpose.
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | FSB_VERT | FSB_FLAT, CRect(0, 0, 16, 200), &host, 7, 9));
  EXPECT_EQ(bar.GetColorStyle(), 0) << "a style outside 0-5 is 0";
  EXPECT_TRUE(bar.GetStyle() & SBS_VERT);
  // Range 0 to 9 with a page of 4 allows positions up to 9 - 4 + 1 = 6, so the requested 8 comes
  // back as 6.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 4, 8, 0};
  EXPECT_EQ(bar.SetScrollInfo(&si, TRUE), 6) << "the position, clamped";
  SCROLLINFO out{};
  ASSERT_TRUE(bar.GetScrollInfo(&out, SIF_ALL));
  EXPECT_EQ(out.nPos, 6) << "the position leaves a full page";
  // The mask names only the page, so the zeros for range and position must be ignored. The range 0
  // to 9 has ten positions, so a page of 50 is cut to 10.
  si = {sizeof(si), SIF_PAGE, 0, 0, 50, 0, 0};
  bar.SetScrollInfo(&si, TRUE);
  bar.GetScrollInfo(&out, SIF_ALL);
  EXPECT_EQ(out.nPage, 10u) << "the page fits the range";

  bar.ColorSetChange(1);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  // Twice the bar's own 16 by 200, so Printing has to scale to the rectangle it is given.
  ASSERT_TRUE(bmp.CreateBitmap(32, 400, 1, 32, nullptr));
  CBitmap* old = mem.SelectObject(&bmp);
  bar.Printing(&mem, CRect(0, 0, 32, 400));
  EXPECT_EQ(mem.GetPixel(16, 0), CFlatScrollbar::StyleColors(1).edge) << "the arrow's edge";
  // The bitmap is destroyed before the DC, being declared later, and GDI can't delete a bitmap
  // that is still selected. The old one goes back first.
  mem.SelectObject(old);
  host.DestroyWindow();
}
