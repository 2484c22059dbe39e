// The quote board's layout on the headless display: the header bar over
// Row x Column tiles, the right-edge controls, the rows' position and the
// size message's guards; and a picture of a 2 x 3 board for a look.
#include "QuoteScreenFixture.h"


namespace {

using quotetest::MakeList;

// Each test builds a board on the headless display, changes the settings kept in m_board.data, and
// runs the layout again through Layout(), a WM_SIZE message or the fixture's board setup. It then
// reads child window rectangles, visibility and the stored first row or column back from the
// board. Expected positions are derived from the 900 x 420 client size, the header bar's height
// and the rows per tile, so they don't depend on font metrics. Settings must be in place before
// the layout call whose result is checked.
class ScreenLayoutTest : public quotetest::ScreenFixture {};

TEST_F(ScreenLayoutTest, A2x3BoardFlowsItsRowsThroughSixTilesBelowTheHeaderBar) {
  Board(2, 3, MakeList(MarketIds(200)));
  ASSERT_EQ(m_board.m_vecGrids.size(), 6u);
  for (int i = 0; i < 6; i++) EXPECT_EQ(m_board.GetDlgItem(8050 + i), m_board.m_vecGrids[static_cast<size_t>(i)]);
  const int H = m_board.GetHeaderBarHeight();
  EXPECT_GT(H, 0);
  EXPECT_EQ(TileRect(0).top, H);
  // Tiles run down the tile columns first, one pixel apart (the separator's room).
  EXPECT_EQ(TileRect(1).left, TileRect(0).left);
  EXPECT_EQ(TileRect(1).top, TileRect(0).bottom + 1);
  EXPECT_EQ(TileRect(2).left, TileRect(0).right + 1);
  EXPECT_EQ(TileRect(2).top, TileRect(0).top);
  EXPECT_LE(TileRect(5).right, m_size.cx - 16) << "the scroll bar's column";
  const int R = m_board.m_vecGrids[0]->GetRowsPerPage(0);
  ASSERT_GT(R, 3);
  // Tile i starts at row i * R whatever its place on screen, so with R = 10 the six tiles start at
  // 0, 10, 20, 30, 40 and 50, and row 60 is the first of page 1.
  for (int i = 0; i < 6; i++) EXPECT_EQ(m_board.m_vecGrids[static_cast<size_t>(i)]->GetFirstRow(), i * R);
  EXPECT_EQ(m_board.GetVisibleRowCount(), 6 * R);
  EXPECT_EQ(m_board.GetPageOfRow(6 * R - 1, m_size.cy - H), 0);
  EXPECT_EQ(m_board.GetPageOfRow(6 * R, m_size.cy - H), 1);

  // The cursor row scrolled off: no cursor tile, no active tile.
  EXPECT_EQ(m_board.GetCursorTile(m_size.cy - H), 0);
  // A full page down is possible only while 200 rows hold two screens (R of at most 16); with
  // taller tiles the first row would stop at 200 - 6 * R.
  m_board.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(m_board.data.GetScreenStart(), 6 * R);
  EXPECT_EQ(m_board.GetCursorTile(m_size.cy - H), -1);
  EXPECT_EQ(m_board.m_nCursorTile, -1);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_FALSE(t->IsActive());

  // Row-major tile numbering puts tile 1 beside tile 0.
  m_board.data.SetFillByRow(1);
  // Tile rectangles change only with a layout, so the new numbering is checked after one.
  Layout();
  EXPECT_EQ(TileRect(1).top, TileRect(0).top);
  EXPECT_EQ(TileRect(1).left, TileRect(0).right + 1);
  EXPECT_EQ(TileRect(3).top, TileRect(0).bottom + 1);
}

TEST_F(ScreenLayoutTest, TheHeaderBarFollowsShowTitleTheListKindAndTheDisplayMode) {
  Board(1, 2, MakeList(MarketIds(20)));
  int mode = 0;
  GetModeDataHooks().fnMainFrameDisplayMode = [&](CWnd*) { return mode; };
  struct Case {
    int showTitle, listType, mode;
    bool bar;
    // -2 stands for the bar's height plus one: display mode 2 leaves one pixel above the tiles,
    // giving 1 without the bar and H + 1 with it.
    int tileTop;  // -1: the bar's height
  } cases[] = {
      {1, 1, 0, true, -1}, {0, 1, 0, false, 0}, {1, 5, 0, false, 0}, {0, 6, 2, false, 1}, {1, 6, 2, true, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showTitle << " " << c.listType << " " << c.mode);
    m_board.data.SetShowTitle(c.showTitle);
    m_board.data.SetSymbolList(CListID(c.listType, c.listType == 5 ? "2330.TW," : "U1"));
    // The hook captured this variable by reference, so assigning it changes the mode the next
    // layout sees.
    mode = c.mode;
    Layout();
    const int H = m_board.GetHeaderBarHeight();
    EXPECT_EQ(H > 0, c.bar);
    EXPECT_EQ(TileRect(0).top, c.tileTop == -1 ? H : c.tileTop == -2 ? H + 1 : c.tileTop);
    EXPECT_EQ(Visible(m_board.m_cboList) != FALSE, c.bar) << "the list selector";
    EXPECT_FALSE(Visible(m_board.m_cboGroup)) << "no selected groups";
  }
}

TEST_F(ScreenLayoutTest, RowsThatAllFitStartAtTheTopWithoutScrollBarOrCycleToggle) {
  Board(2, 3, MakeList(MarketIds(200)));
  const int R = m_board.m_vecGrids[0]->GetRowsPerPage(0);
  const int L = m_board.GetLastRowIndex();
  EXPECT_EQ(L, 199);
  EXPECT_TRUE(Visible(m_board.m_wndScrollBar));
  EXPECT_TRUE(Visible(m_board.m_btnCycle));
  EXPECT_EQ(ChildRect(m_board.m_wndScrollBar).left, m_size.cx - 16);
  EXPECT_EQ(ChildRect(m_board.m_btnCycle), CRect(m_size.cx - 16, m_size.cy - 16, m_size.cx, m_size.cy));
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(m_board.m_wndScrollBar.GetScrollInfo(&si));
  // With nMax = 199 and a page of 6 * R, the furthest thumb position is nMax - nPage + 1 = 200 - 6
  // * R, the same limit the pulled-back first row meets below.
  EXPECT_EQ(si.nMax, L);
  EXPECT_EQ(static_cast<int>(si.nPage), 6 * R);
  // A first row past the last page is pulled back to show a full screen.
  m_board.data.SetScreenStart(190);
  Layout();
  EXPECT_EQ(m_board.data.GetScreenStart(), L + 1 - 6 * R);

  // Ten rows fit: the first row goes back to 0, the scroll bar and cycle toggle go.
  m_board.ReplaceList(MakeList(MarketIds(10)));
  m_board.RebuildRows(FALSE);
  m_board.ApplyGridSettings(0);
  // A stale first row, set after the rows shrank, so that the 0 below can only come from the
  // layout.
  m_board.data.SetScreenStart(5);
  Layout();
  EXPECT_EQ(m_board.data.GetScreenStart(), 0);
  EXPECT_FALSE(Visible(m_board.m_wndScrollBar));
  EXPECT_FALSE(Visible(m_board.m_btnCycle));
  // Tiles 4 and 5 form the third tile column, so tile 4 reaches the right edge once the 16 pixels
  // of the scroll bar are given back.
  EXPECT_EQ(TileRect(4).right, m_size.cx) << "the tiles take the whole width";
}

TEST_F(ScreenLayoutTest, ColumnsThatDoNotFitGetThePagingButtonsAtTheRightEdge) {
  Board(1, 2, MakeList(MarketIds(200)), "1,2,48,49,50,51,52,53,54");
  Widths(9, 90);  // 810 pixels of columns in 432-pixel tiles
  m_board.ApplyGridSettings(1);
  Layout();
  m_board.UpdateColumnPagingButtons();
  // Integer division: an odd header height of 21 gives two buttons of 10, so the scroll bar starts
  // at top + 20, hence 2 * half rather than the header height.
  const int half = m_board.m_vecGrids[0]->GetHeaderHeight() / 2;
  const int top = m_board.GetHeaderBarHeight();
  ASSERT_TRUE(Visible(m_board.m_btnColPrev));
  ASSERT_TRUE(Visible(m_board.m_btnColNext));
  EXPECT_EQ(ChildRect(m_board.m_btnColPrev), CRect(m_size.cx - 16, top, m_size.cx, top + half));
  EXPECT_EQ(ChildRect(m_board.m_btnColNext), CRect(m_size.cx - 16, top + half, m_size.cx, top + 2 * half));
  EXPECT_EQ(ChildRect(m_board.m_wndScrollBar).top, top + 2 * half) << "the scroll bar starts below them";
  EXPECT_TRUE(m_board.m_btnColNext.IsWindowEnabled()) << "columns lie beyond the tile";
  EXPECT_FALSE(m_board.m_btnColPrev.IsWindowEnabled()) << "at the first scrollable column";
  // Moving the first tile alone is enough to enable the back button, but its state follows only
  // when the buttons are updated.
  m_board.m_vecGrids[0]->SetFirstColumn(4);
  m_board.UpdateColumnPagingButtons();
  EXPECT_TRUE(m_board.m_btnColPrev.IsWindowEnabled());

  // Narrow columns fit: the buttons go and every tile is back at the first
  // column after the frozen ones.
  Widths(9, 40);
  m_board.ApplyGridSettings(1);
  // Columns now total 9 * 40 = 360 pixels and fit, while every tile is left scrolled to column 5
  // for the layout to undo.
  for (CQuoteGridWnd* t : m_board.m_vecGrids) t->SetFirstColumn(5);
  Layout();
  EXPECT_FALSE(Visible(m_board.m_btnColPrev));
  EXPECT_FALSE(Visible(m_board.m_btnColNext));
  const int frozen = m_board.GetFrozenColumnCount();
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_EQ(t->GetFirstColumn(), frozen);
  EXPECT_EQ(m_board.data.GetFirstCol(), frozen);
}

TEST_F(ScreenLayoutTest, WithoutStoredWidthsTheWidthTimerStarts) {
  Board(1, 1, MakeList(MarketIds(20)));
  m_board.data.ResetColumnWidths(0);
  m_board.data.SetFitColumnWidth(0);
  Layout();
  EXPECT_EQ(m_board.data.IsFitColumnWidth(), 1);
  Widths(4, 60);
  // The first layout left the flag at 1; it is cleared again so that a 0 afterwards shows the
  // second layout did not set it.
  m_board.data.SetFitColumnWidth(0);
  Layout();
  EXPECT_EQ(m_board.data.IsFitColumnWidth(), 0) << "stored widths are kept";
}

TEST_F(ScreenLayoutTest, ASizeMessageMinimisedZeroOrOutsideTheActivePageChangesNothing) {
  Board(2, 3, MakeList(MarketIds(200)));
  // Records the accepted size and tile positions that the refused messages must leave alone.
  m_board.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_size.cx, m_size.cy));
  const CRect before = TileRect(5);
  struct Case {
    UINT type;
    int cx, cy;
    BOOL active;
  } cases[] = {{SIZE_MINIMIZED, 400, 300, TRUE}, {SIZE_RESTORED, 0, 300, TRUE}, {SIZE_RESTORED, 400, 0, TRUE},
               {SIZE_RESTORED, 400, 300, FALSE}};
  for (const Case& c : cases) {
    m_bInActivePage = c.active;
    m_board.SendMessage(WM_SIZE, c.type, MAKELPARAM(c.cx, c.cy));
    EXPECT_EQ(m_board.m_nClientCx, m_size.cx);
    EXPECT_EQ(TileRect(5), before);
  }
  // The last case left the page inactive. With every guard satisfied the same 400 x 300 is
  // accepted, which shows the cases above were refused for their one bad value each.
  m_bInActivePage = TRUE;
  m_board.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  EXPECT_EQ(m_board.m_nClientCx, 400);
  EXPECT_NE(TileRect(5), before);
}

TEST_F(ScreenLayoutTest, APictureOfA2x3BoardWithItsHeaderBarSelectorsAndButtons) {
  m_board.data.SetSymbolList(CListID(1, "U1"));
  Board(2, 3, MakeList(MarketIds(200)), "1,2,48,49,50,51,52,53,54");
  Widths(9, 60);
  m_board.ApplyGridSettings(1);
  m_board.ApplySelectorFonts();
  m_board.m_cboList.AddString("自選一");
  m_board.m_cboList.SetCurSel(0);
  Layout();
  m_board.UpdateColumnPagingButtons();
  // Nine columns of 60 pixels need 540, more than a third of the 900-pixel board, so the paging
  // buttons belong in the picture.
  EXPECT_TRUE(Visible(m_board.m_btnColNext));
  // Only the writing of the file is checked; the picture's content is not compared with anything.
  Shot("quote-screen-2x3.png");
}

}  // namespace
