// The quote board's scrolling and keys: the scroll bar codes, the cursor
// keys over tiles and group captions, tile moves, Enter's hand-over to the
// main frame and the mouse wheel, each as a table of cases.
#include <zwin/Messages.h>

#include <vector>

#include "QuoteScreenFixture.h"

namespace {

using quotetest::MakeList;

class ScreenKeysTest : public quotetest::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    GetQuoteScreenHooks().fnAcceptSymbol = [](LPCSTR) { return TRUE; };
    GetQuoteScreenHooks().fnPostTypedCommand = [this](CWnd*, int nCode, LPCSTR lpszText) {
      m_posted.push_back({nCode, lpszText});
    };
  }
  void TearDown() override {
    zwin::SetKeyState(VK_CONTROL, 0);
    ScreenFixture::TearDown();
  }
  // 100 rows (or the list given) in 1 x 2 tiles of 10 rows: V = 20.
  void TwoTiles(CStockList* pList = nullptr) {
    Board(1, 2, pList ? pList : MakeList(MarketIds(100)));
    ShowRowsPerTile(10);
  }
  void Place(int cursor, int start) {
    m_board.data.SetScreenStart(start);
    m_board.m_nCursorRow = m_board.m_nPrevCursorRow = cursor;
    m_board.m_nCursorTile = m_board.GetCursorTile(m_board.GetGridAreaHeight());
    m_board.UpdateAllTiles();
    m_board.m_wndScrollBar.SetScrollPos(start, FALSE);
  }
  // The cursor's tile shows it as its active row.
  void ExpectTileShowsCursor() {
    const int tile = m_board.m_nCursorTile;
    ASSERT_GE(tile, 0);
    CQuoteGridWnd* t = m_board.m_vecGrids[static_cast<size_t>(tile)];
    EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(t->GetFirstRow() + t->GetCursorRow(), m_board.m_nCursorRow);
    for (size_t i = 0; i < m_board.m_vecGrids.size(); i++)
      if (static_cast<int>(i) != tile) { EXPECT_FALSE(m_board.m_vecGrids[i]->IsActive()) << i; }
  }
  struct Posted {
    int code;
    CString text;
  };
  std::vector<Posted> m_posted;
};

TEST_F(ScreenKeysTest, TheScrollBarCodesMoveTheFirstRow) {
  TwoTiles();  // L = 99, V = 20
  struct Case {
    int start;
    UINT code;
    int pos, cycle;
    int expect;
  } cases[] = {
      {0, SB_LINEUP, 0, 0, 0},        {5, SB_LINEUP, 0, 0, 4},       {5, SB_LINEDOWN, 0, 0, 6},
      {79, SB_LINEDOWN, 0, 0, 80},    {80, SB_LINEDOWN, 0, 0, 80},  {30, SB_PAGEUP, 0, 0, 10},
      {10, SB_PAGEUP, 0, 0, 0},       {0, SB_PAGEDOWN, 0, 0, 20},   {70, SB_PAGEDOWN, 0, 0, 80},
      {80, SB_PAGEDOWN, 0, 0, 80},    {80, SB_PAGEDOWN, 0, 1, 0},   {10, SB_THUMBTRACK, 50, 0, 10},
      {10, SB_THUMBPOSITION, 50, 0, 50}, {10, SB_ENDSCROLL, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " code " << c.code << " cycle " << c.cycle);
    m_board.data.SetCycleMode(c.cycle);
    Place(0, c.start);
    m_board.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(m_board.data.GetScreenStart(), c.expect);
    EXPECT_EQ(m_board.m_vecGrids[1]->GetFirstRow(), c.expect + 10);
    EXPECT_EQ(m_board.m_nCursorRow, 0) << "scrolling leaves the cursor row";
    EXPECT_EQ(m_board.m_nCursorTile, c.expect == 0 ? 0 : -1);
    EXPECT_EQ(m_board.m_wndScrollBar.GetScrollPos(), c.expect);
  }
}

TEST_F(ScreenKeysTest, CursorKeysMoveTheCursorAcrossTilesAndScrollByTheOverflow) {
  TwoTiles();
  struct Case {
    int cursor, start;
    UINT key;
    bool control;
    int expectCursor, expectStart, expectTile;
  } cases[] = {
      {0, 0, VK_DOWN, false, 1, 0, 0},      // within the tile
      {9, 0, VK_DOWN, false, 10, 0, 1},     // on into the next tile
      {19, 0, VK_DOWN, false, 20, 1, 1},    // past the last tile: one row of scrolling
      {99, 80, VK_DOWN, false, 99, 80, 1},  // the last row stays
      {0, 0, VK_UP, false, 0, 0, 0},        // the first row: default handling only
      {10, 0, VK_UP, false, 9, 0, 0},       // back into the first tile
      {20, 20, VK_UP, false, 19, 19, 0},    // above the first tile: one row up
      {0, 0, VK_NEXT, false, 20, 20, 0},    // a screen on, the cursor row first
      {85, 70, VK_NEXT, false, 99, 80, 1},  // clamped to the last row and the last screen
      {95, 80, VK_NEXT, false, 95, 80, 1},  // the last screen shown: nothing
      {30, 30, VK_PRIOR, false, 10, 10, 0},
      {5, 0, VK_PRIOR, false, 0, 0, 0},
      {3, 0, VK_RIGHT, false, 13, 0, 1},    // the same position in the tile beside
      {13, 0, VK_RIGHT, false, 13, 0, 1},   // no tile beside the last
      {13, 0, VK_LEFT, false, 3, 0, 0},
      {3, 0, VK_LEFT, false, 3, 0, 0},
      {3, 0, VK_RIGHT, true, 3, 0, 0},      // Control: column paging, the cursor stays
      {3, 0, 'A', false, 3, 0, 0},          // any other key: default handling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " start " << c.start << " key " << c.key);
    Place(c.cursor, c.start);
    zwin::SetKeyState(VK_CONTROL, c.control ? 0x80 : 0);
    const int firstColumn = m_board.m_vecGrids[0]->GetFirstColumn();
    m_board.SendMessage(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(m_board.m_nCursorRow, c.expectCursor);
    EXPECT_EQ(m_board.data.GetScreenStart(), c.expectStart);
    EXPECT_EQ(m_board.m_nCursorTile, c.expectTile);
    ExpectTileShowsCursor();
    EXPECT_EQ(m_board.m_vecGrids[0]->GetFirstColumn(), firstColumn) << "these columns all fit";
  }
}

// Blocks filled by row: Up and Down at a block's edge go to the block below or
// above (then on down the next block column), Left and Right to the block
// beside in reading order, wrapping to the next block row.
TEST_F(ScreenKeysTest, TheCursorMovesBetweenBlocksByTheirPlaceInTheGrid) {
  Board(2, 2, MakeList(MarketIds(40)));
  struct Case {
    const char* what;
    int fillByRow;
    int cursor;
    UINT key;
    int expectCursor, expectTile;
  } cases[] = {
      {"by row: Down from block 0 goes to the block below", 1, 4, VK_DOWN, 10, 2},
      {"by row: Down from block 2 goes up the next column", 1, 14, VK_DOWN, 5, 1},
      {"by row: Down from block 1 goes to block 3", 1, 9, VK_DOWN, 15, 3},
      {"by row: Down inside a block", 1, 6, VK_DOWN, 7, 1},
      {"by row: Up from block 3 goes to block 1's last row", 1, 15, VK_UP, 9, 1},
      {"by row: Up from block 1 goes to the foot of block 2", 1, 5, VK_UP, 14, 2},
      {"by row: Right from block 1 wraps to block 2", 1, 7, VK_RIGHT, 12, 2},
      {"by column: Right from block 2 wraps to block 1", 0, 12, VK_RIGHT, 7, 1},
      {"by column: Left from block 1 wraps back to block 2", 0, 7, VK_LEFT, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_board.data.SetFillByRow(c.fillByRow);
    ShowRowsPerTile(5);
    Place(c.cursor, 0);
    m_board.SendMessage(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(m_board.m_nCursorRow, c.expectCursor);
    EXPECT_EQ(m_board.m_nCursorTile, c.expectTile);
    ExpectTileShowsCursor();
  }
}

// One block: there is no other block to go to, and the keys move the row.
TEST_F(ScreenKeysTest, OneBlockKeepsTheRowByRowMoves) {
  Board(1, 1, MakeList(MarketIds(40)));
  m_board.data.SetFillByRow(1);
  ShowRowsPerTile(5);
  struct Case {
    int cursor;
    UINT key;
    int expectCursor;
  } cases[] = {{3, VK_DOWN, 4}, {4, VK_DOWN, 5}, {2, VK_RIGHT, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " key " << c.key);
    Place(c.cursor, 0);
    m_board.SendMessage(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(m_board.m_nCursorRow, c.expectCursor);
    EXPECT_EQ(m_board.m_nCursorTile, 0);
    ExpectTileShowsCursor();
  }
}

TEST_F(ScreenKeysTest, ABlockOfOnlyCaptionsIsPassedOver) {
  // 2 x 2 by row, 3 rows a block: display rows 6-8 (block 2) are all captions.
  std::vector<std::pair<int, CString>> captions = {{6, "A"}, {7, "B"}, {8, "C"}};
  Board(2, 2, MakeList(MarketIds(30), captions));
  m_board.data.SetFillByRow(1);
  ShowRowsPerTile(3);
  Place(0, 0);
  ASSERT_FALSE(m_board.m_vecGrids[2]->HasSymbolRows()) << "block 2 shows only captions";
  ASSERT_TRUE(m_board.m_vecGrids[1]->HasSymbolRows());
  Place(2, 0);
  m_board.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(m_board.m_nCursorTile, 1) << "block 2 below holds no symbol: on to the next column";
  EXPECT_EQ(m_board.m_nCursorRow, 3);
  ExpectTileShowsCursor();
}

TEST_F(ScreenKeysTest, TheCursorStepsOverGroupCaptionsInItsDirection) {
  // Display rows 0 and 5 are captions.
  TwoTiles(MakeList(MarketIds(30), {{0, "A"}, {5, "B"}}));
  ASSERT_EQ(m_board.m_vecRows[5].nIndex, 2 * CQuotePaneWnd::kSubTitleBase);
  struct Case {
    int cursor;
    UINT key;
    int expect;
  } cases[] = {{4, VK_DOWN, 6}, {6, VK_UP, 4}, {1, VK_UP, 1}, {2, VK_RIGHT, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " key " << c.key);
    Place(c.cursor, 0);
    m_board.SendMessage(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(m_board.m_nCursorRow, c.expect);
    ExpectTileShowsCursor();
  }
}

TEST_F(ScreenKeysTest, EnterOpensTheCursorSymbolInTheMainFrame) {
  const std::vector<std::string> ids = MarketIds(3);
  TwoTiles(MakeList({ids[0], "BAD|1.TW", ids[1]}));
  Place(0, 0);
  m_board.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].code, 51);
  EXPECT_EQ(m_posted[0].text, CPaneWnd::BuildSymbolLink(ids[0].c_str(), m_board.GetModeDataList(&m_board.data, 1)));
  zwin::SetKeyState(VK_CONTROL, 0x80);
  m_board.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_EQ(m_posted.size(), 2u);
  EXPECT_EQ(m_posted[1].code, 52);
  zwin::SetKeyState(VK_CONTROL, 0);
  // A text that is not a symbol id is not handed on; nor a symbol the stock manager does not know.
  Place(1, 0);
  m_board.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(m_posted.size(), 2u);
  GetQuoteScreenHooks().fnAcceptSymbol = [](LPCSTR) { return FALSE; };
  Place(2, 0);
  m_board.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(m_posted.size(), 2u);
  // The double click of a tile takes the same way, with the same check.
  GetQuoteScreenHooks().fnAcceptSymbol = [](LPCSTR) { return TRUE; };
  m_board.OpenSymbolInFrame("BAD|1.TW", nullptr);
  EXPECT_EQ(m_posted.size(), 2u);
  m_board.OpenSymbolInFrame(ids[2].c_str(), nullptr);
  ASSERT_EQ(m_posted.size(), 3u);
  EXPECT_EQ(m_posted[2].code, 51);

  // After the rows were cleared Enter does nothing.
  m_board.ReplaceList(MakeList({}));
  m_board.RebuildRows(FALSE);
  m_board.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(m_posted.size(), 3u);
}

TEST_F(ScreenKeysTest, TheSymbolIdFormIsCodePointMarket) {
  struct Case {
    const char* text;
    BOOL ok;
  } cases[] = {{"2330.TW", TRUE}, {"TSE.TW", TRUE}, {"2330", FALSE},     {".TW", FALSE},   {"2330.", FALSE},
               {"23 30.TW", FALSE}, {"2330.TW|1", FALSE}, {"a;b.TW", FALSE}, {"a?.TW", FALSE}, {"a,b.TW", FALSE},
               {"a\tb.TW", FALSE}, {"", FALSE},        {nullptr, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(CQuotePaneWnd::IsHandOverSymbol(c.text), c.ok) << (c.text ? c.text : "null");
}

TEST_F(ScreenKeysTest, TheWheelPagesOnePagePerNotchMultiple) {
  TwoTiles();
  struct Case {
    short delta;
    BOOL result;
    int expect;
  } cases[] = {{60, FALSE, 40}, {0, FALSE, 40}, {-240, TRUE, 60}, {-120, TRUE, 60}, {120, TRUE, 20}, {-121, FALSE, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    Place(0, 40);
    EXPECT_EQ(m_board.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0), c.result);
    EXPECT_EQ(m_board.data.GetScreenStart(), c.expect);
  }
  // All rows fit: the wheel does nothing.
  m_board.ReplaceList(MakeList(MarketIds(12)));
  m_board.RebuildRows(FALSE);
  m_board.ApplyGridSettings(0);
  Place(0, 0);
  EXPECT_FALSE(m_board.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0));
  EXPECT_EQ(m_board.data.GetScreenStart(), 0);
}

TEST_F(ScreenKeysTest, TileStepsActOnlyFromTheirTiles) {
  Board(1, 3, MakeList(MarketIds(100)));
  ShowRowsPerTile(10);
  // The last tile has no right neighbour.
  Place(25, 0);
  m_board.MoveToNeighbourTile(TRUE);
  EXPECT_EQ(m_board.m_nCursorTile, 2);
  EXPECT_EQ(m_board.m_nCursorRow, 25);
  m_board.MoveToNeighbourTile(FALSE);
  EXPECT_EQ(m_board.m_nCursorTile, 1);
  EXPECT_EQ(m_board.m_nCursorRow, 19) << "the last row of the tile on the left";
  // Scrolling after the cursor only from the first or the last tile.
  Place(25, 10);
  ASSERT_EQ(m_board.m_nCursorTile, 1);
  m_board.m_nCursorRow = 45;  // past the screen, but the cursor tile is the middle one
  m_board.ScrollCursorIntoView(TRUE);
  EXPECT_EQ(m_board.data.GetScreenStart(), 10);
}

TEST_F(ScreenKeysTest, AnActiveSymbolNoLongerInTheListPutsTheCursorOnTheFirstSymbol) {
  const std::vector<std::string> ids = MarketIds(30);
  TwoTiles(MakeList(ids, {{0, "A"}}));
  m_board.data.SetActiveSymbol(ids[7].c_str(), 1, 0);
  m_board.data.SetScreenStart(0);
  m_board.RestoreCursor();
  EXPECT_EQ(m_board.m_vecRows[static_cast<size_t>(m_board.m_nCursorRow)].strID, ids[7].c_str());
  m_board.data.SetActiveSymbol("9999.TW", 1, 0);
  m_board.data.SetScreenStart(5);
  EXPECT_EQ(m_board.RestoreCursor(), 0);
  EXPECT_EQ(m_board.m_nCursorRow, 1) << "row 0 is a caption";
  CString active;
  m_board.data.GetActiveSymbol(active);
  EXPECT_EQ(active, ids[0].c_str());
}

}  // namespace
