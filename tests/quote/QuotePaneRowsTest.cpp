// The board's row table: rows built from plain and grouped lists, list
// order with and without sub-titles, stored orders, single-row edits, the
// cursor kept off sub-titles and the first shown row clamped.
#include "QuoteBoardFixture.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::MakeList;

using Rows = std::vector<int>;

TEST_F(BoardFixture, RowsComeFromPlainAndGroupedLists) {
  struct Case {
    const char* name;
    int symbols;
    std::vector<std::pair<int, CString>> captions;
    Rows indexes, rowIDs;
    int subTitles;
  };
  const std::vector<Case> cases = {
      {"plain", 5, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 0},
      {"two groups", 4, {{0, "A"}, {3, "B"}}, {100000, 0, 1, 200000, 2, 3}, {0, 1, 2, 3, 4, 5}, 2},
      // A caption placed past the rows (its list shrank) is left out, not written past the end.
      {"caption past the end", 2, {{0, "A"}, {9, "B"}}, {100000, 0, 1}, {0, 1, 2}, 1},
  };
  Board(1, 1, MakeList(Ids(0)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_board.ReplaceList(MakeList(Ids(c.symbols), c.captions));
    m_board.BuildRows();
    EXPECT_EQ(Indexes(), c.indexes);
    EXPECT_EQ(RowIDs(), c.rowIDs);
    EXPECT_EQ(m_board.m_nSubTitleRows, c.subTitles);
    EXPECT_EQ(m_board.data.GetSubTitleCnt(), c.subTitles);
    EXPECT_EQ(m_board.m_nRowCount, static_cast<int>(c.indexes.size()));
  }
  EXPECT_EQ(m_board.m_vecRows[0].strText, "A");
  EXPECT_EQ(m_board.m_vecRows[1].strID, "S0.TW");
}

TEST_F(BoardFixture, ListOrderPutsSubTitlesAfterTheSymbolsWhenTheyAreHidden) {
  Board(1, 1, MakeList(Ids(4), {{0, "A"}, {3, "B"}}));
  m_board.m_bShowSubTitle = 0;
  m_board.SortByListOrder();
  EXPECT_EQ(Indexes(), (Rows{0, 1, 2, 3, 100000, 200000}));
  m_board.HandRowsToTiles(&m_board.data);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetRowCount(), 4);  // the tiles see only the symbol rows

  // Shown with partial sort, captions go back to their places (by row id).
  m_board.m_bShowSubTitle = 1;
  m_board.m_bPartialSort = 1;
  m_board.SortByListOrder();
  EXPECT_EQ(Indexes(), (Rows{100000, 0, 1, 200000, 2, 3}));
  m_board.HandRowsToTiles(&m_board.data);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetRowCount(), 6);
}

TEST_F(BoardFixture, StoredOrdersApplyOnlyAsAPermutationOfTheRows) {
  // Rows in list order: 0..3, with one caption at 0: [100000, 0, 1, 2].
  struct Case {
    const char* name;
    std::vector<UINT> inList, idx;
    Rows expect;
  };
  const Rows listOrder{100000, 0, 1, 2};
  const std::vector<Case> cases = {
      {"valid", {0, 3, 2, 1}, {100000, 2, 1, 0}, {100000, 2, 1, 0}},
      {"short", {0, 3, 2}, {100000, 2, 1}, listOrder},
      {"long", {0, 3, 2, 1, 1}, {100000, 2, 1, 0, 0}, listOrder},
      {"out of range", {0, 4, 2, 1}, {100000, 2, 1, 0}, listOrder},
      {"repeated", {0, 2, 2, 1}, {100000, 1, 1, 0}, listOrder},
      {"symbol moved", {0, 3, 2, 1}, {100000, 0, 1, 2}, listOrder},
  };
  Board(1, 1, MakeList(Ids(3), {{0, "A"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_board.BuildRows();
    CUIntArray& a = m_board.data.GetSortIdxInListArray();
    CUIntArray& b = m_board.data.GetSortIdxArray();
    a.RemoveAll();
    b.RemoveAll();
    for (UINT v : c.inList) a.Add(v);
    for (UINT v : c.idx) b.Add(v);
    EXPECT_EQ(m_board.RestoreStoredOrder(a, b), c.expect != listOrder ? TRUE : FALSE);
    EXPECT_EQ(Indexes(), c.expect);
  }
  // A saved order reads back as it was stored.
  m_board.BuildRows();
  std::swap(m_board.m_vecRows[1], m_board.m_vecRows[3]);
  CUIntArray& a = m_board.data.GetSortIdxInListArray();
  CUIntArray& b = m_board.data.GetSortIdxArray();
  a.SetSize(4);
  b.SetSize(4);
  m_board.SaveRowOrder();
  const Rows saved = Indexes();
  m_board.BuildRows();
  EXPECT_TRUE(m_board.RestoreStoredOrder(a, b));
  EXPECT_EQ(Indexes(), saved);
}

TEST_F(BoardFixture, DeletingAndInsertingRowsRenumbersTheOthers) {
  Board(1, 1, MakeList(Ids(4)));
  m_board.DeleteRow(3, 3);  // the last symbol
  EXPECT_EQ(m_board.m_nRowCount, 3);
  EXPECT_EQ(Indexes(), (Rows{0, 1, 2}));
  m_board.DeleteRow(0, 0);
  EXPECT_EQ(Indexes(), (Rows{0, 1}));
  EXPECT_EQ(RowIDs(), (Rows{0, 1}));

  // The user added a symbol after the cursor row 0: the list now has it at 1.
  m_board.ReplaceList(MakeList({"A.TW", "NEW.TW", "B.TW"}));
  m_board.m_vecRows[0].strID = "A.TW";
  m_board.m_vecRows[1].strID = "B.TW";
  m_board.m_nCursorRow = 0;
  m_board.InsertRow(0, 0, FALSE);
  EXPECT_EQ(Indexes(), (Rows{0, 1, 2}));
  EXPECT_EQ(RowIDs(), (Rows{0, 1, 2}));
  EXPECT_EQ(m_board.m_vecRows[1].strID, "NEW.TW");
  EXPECT_EQ(m_board.m_vecGrids[0]->GetRowCount(), 3);
}

TEST_F(BoardFixture, TheCursorStaysOffSubTitleRows) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, CString>> captions;
    int symbols, cursor;
    BOOL down;
    int expect;
  };
  const std::vector<Case> cases = {
      {"caption at the end moves up", {{3, "B"}}, 3, 3, TRUE, 2},
      {"caption at the top moves down", {{0, "A"}}, 3, 0, FALSE, 1},
      {"caption in the middle, down", {{0, "A"}, {2, "B"}}, 3, 2, TRUE, 3},
      {"caption in the middle, up", {{0, "A"}, {2, "B"}}, 3, 2, FALSE, 1},
      {"before the rows", {}, 3, -4, TRUE, 0},
      {"past the rows", {}, 3, 9, TRUE, 2},
  };
  Board(1, 1, MakeList(Ids(0)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_board.ReplaceList(MakeList(Ids(c.symbols), c.captions));
    m_board.BuildRows();
    m_board.m_nCursorRow = c.cursor;
    m_board.SkipSubTitleRows(c.down);
    EXPECT_EQ(m_board.m_nCursorRow, c.expect);
  }
  // Only sub-title rows (a list without entries has none to go to).
  m_board.ReplaceList(MakeList({"A.TW"}, {{0, "A"}, {1, "B"}}));
  m_board.BuildRows();
  m_board.m_vecRows.resize(2);  // [100000, 200000]
  m_board.m_nRowCount = 2;
  m_board.m_nCursorRow = 1;
  EXPECT_EQ(m_board.NextSymbolRow(TRUE), 1);
  EXPECT_EQ(m_board.NextSymbolRow(FALSE), 1);

  m_board.ReplaceList(MakeList(Ids(3), {{0, "A"}}));
  m_board.BuildRows();
  BYTE above = 9, below = 9;
  m_board.m_nCursorRow = 1;
  m_board.GetCursorEdges(above, below);
  EXPECT_EQ(above, 1);  // only a caption above
  EXPECT_EQ(below, 0);
  m_board.m_nCursorRow = 3;
  m_board.GetCursorEdges(above, below);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);
}

TEST_F(BoardFixture, TheFirstShownRowIsClampedToTheLastPage) {
  Board(1, 1, MakeList(Ids(30)));
  CQuoteGridWnd* t = m_board.m_vecGrids[0];
  const int height = 20 * t->GetRowHeight() + t->GetHeaderHeight() + 2;  // V = 20
  struct Case {
    int rows, first, expect;
  };
  for (const Case& c : {Case{30, 25, 10}, Case{30, 5, 5}, Case{10, 25, 0}, Case{10, 0, 0}}) {
    m_board.ReplaceList(MakeList(Ids(c.rows)));
    m_board.BuildRows();
    EXPECT_EQ(m_board.ClampScreenStart(c.first, height), c.expect) << c.rows << " rows from " << c.first;
  }
}

}  // namespace
