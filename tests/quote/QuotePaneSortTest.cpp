// The board's sorting on the scenario market: the header click cycle, rows
// without values at the ends, groups sorted apart, the cursor kept, stored
// and received orders, and the background job of the market-data proxy with
// its progress dialog, for one board and for two at once.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BackProcProgressDlg.h"
#include "GridWndBase.h"
#include "PaneMessages.h"
#include "QuoteBoardFixture.h"

namespace {

using quotetest::BoardFixture;
using quotetest::MakeList;
using quotetest::TestBoard;

// Lies below every real price, so a symbol the market lacks counts as the smallest value. The
// is_sorted checks then accept it at the back of a descending order and at the front of an
// ascending one.
constexpr double kNone = -1e300;

// The helpers read prices from the market itself and not from the board's buffer, so the order is
// checked against a source the sort cannot have altered.
class SortTest : public BoardFixture {
 protected:
  // The reference price of a market symbol; kNone for an id the market lacks.
  double Reference(const CString& id) const {
    const int x = market_->GetUniverse().IndexOf((LPCSTR)id);
    return x < 0 ? kNone : static_cast<double>(market_->GetQuote(x).reference);
  }
  // Takes the half-open range first to last, and a negative last means up to the final row: (1, 4)
  // gives rows 1, 2 and 3. For a grouped list the caller picks ranges that leave the captions out.
  std::vector<double> References(TestBoard& board, int first = 0, int last = -1) const {
    std::vector<double> v;
    if (last < 0) last = static_cast<int>(board.m_vecRows.size());
    for (int i = first; i < last; i++) v.push_back(Reference(board.m_vecRows[static_cast<size_t>(i)].strID));
    return v;
  }
  // A sub-title row answers with its caption, so one comparison covers both the symbols' order and
  // the captions' places.
  std::vector<std::string> Symbols(TestBoard& board) const {
    std::vector<std::string> v;
    for (const CQuoteRowRec& r : board.m_vecRows) v.push_back((LPCSTR)(r.IsSymbolRow() ? r.strID : r.strText));
    return v;
  }
  // A header click on a tile's column, as the grid tells it.
  void ClickHeader(TestBoard& board, int nColumn) {
    GRIDNOTIFY n{};
    // Window handles carry only 32 significant bits, so the narrowing to DWORD loses nothing. The
    // id below has to be that of the same tile, the first one.
    n.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(board.m_vecGrids[0]->GetSafeHwnd()));
    n.nValue2 = CQuotePaneWnd::kIdFirstTile;
    n.nValue3 = nColumn;
    // SendMessage returns after the board has handled the click, so the record may live on the
    // stack and callers can check the board at once.
    board.SendMessage(WM_NOTIFY, GWN_HEADERCLICK, reinterpret_cast<LPARAM>(&n));
  }
};

// Column 1 of "1,6,48" is the reference price (field 6).
constexpr const char* kFields = "1,6,48";

TEST_F(SortTest, HeaderClicksCycleDescendingAscendingAndListOrderWithNoValueRowsAtTheEnds) {
  std::vector<std::string> ids = MarketIds(8);
  // Placed in the middle of the list, so that finding it last and then first must come from the
  // sort and not from its place in the list.
  ids.insert(ids.begin() + 3, "NOSUCH.TW");  // no key: no value
  Board(1, 1, MakeList(ids), kFields);
  const std::vector<std::string> listOrder = Symbols(m_board);

  ClickHeader(m_board, 1);
  EXPECT_EQ(m_board.m_nSortField, 6);
  EXPECT_EQ(m_board.m_nSortState, 1);
  std::vector<double> v = References(m_board);
  // Reading backwards and asking for ascending order tests for descending order, and equal prices
  // still pass.
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << "descending";
  EXPECT_EQ(m_board.m_vecRows.back().strID, "NOSUCH.TW") << "no value last when descending";
  EXPECT_EQ(m_board.data.GetSortColumn(), 6);
  EXPECT_EQ(m_board.data.GetAscending(), 1);
  EXPECT_EQ(m_board.data.GetSortIdxInListArray().GetSize(), static_cast<INT_PTR>(ids.size())) << "the order is stored";

  ClickHeader(m_board, 1);
  EXPECT_EQ(m_board.m_nSortState, 2);
  v = References(m_board);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "ascending";
  EXPECT_EQ(m_board.m_vecRows.front().strID, "NOSUCH.TW") << "no value first when ascending";

  ClickHeader(m_board, 1);
  EXPECT_EQ(Symbols(m_board), listOrder) << "the third click: list order";
  EXPECT_EQ(m_board.m_nSortField, -1);
  EXPECT_EQ(m_board.data.GetSortColumn(), -1);
  EXPECT_EQ(m_board.data.GetAscending(), 0);

  // Another column restarts at descending; a click past the columns does nothing.
  ClickHeader(m_board, 1);
  // The click before this one made field 6 the sort again, so this one moves from an active sort
  // to another column. Column 2 of "1,6,48" is field 48.
  ClickHeader(m_board, 2);
  EXPECT_EQ(m_board.m_nSortField, 48);
  EXPECT_EQ(m_board.m_nSortState, 1);
  const std::vector<std::string> before = Symbols(m_board);
  ClickHeader(m_board, 3);  // the message column's place, without a message column
  ClickHeader(m_board, 9);
  EXPECT_EQ(m_board.m_nSortField, 48);
  EXPECT_EQ(Symbols(m_board), before);
}

TEST_F(SortTest, GroupsSortApartAndTheCursorStaysOnItsSymbol) {
  // The captions' positions count the captions themselves. Rows 1 to 3 hold ids 0 to 2, row 5
  // holds id 3 and rows 7 to 9 hold ids 4 to 6, with captions at rows 0, 4 and 6.
  const std::vector<std::string> ids = MarketIds(7);
  // caption | 3 symbols | caption | 1 symbol | caption | 3 symbols
  Board(1, 1, MakeList(ids, {{0, "A"}, {4, "B"}, {6, "C"}}), kFields);
  ASSERT_EQ(m_board.m_nSubTitleRows, 3);
  // Row 8 is the middle row of the last group, ids[5], which the sort may move either way within
  // rows 7 to 9.
  m_board.m_nCursorRow = m_board.m_nPrevCursorRow = 8;
  const CString cursorSymbol = m_board.m_vecRows[8].strID;

  ClickHeader(m_board, 1);
  const std::vector<std::string> rows = Symbols(m_board);
  EXPECT_EQ(rows[0], "A");
  EXPECT_EQ(rows[4], "B");
  EXPECT_EQ(rows[5], ids[3]) << "a group of one row is left alone";
  EXPECT_EQ(rows[6], "C");
  for (auto [b, e] : {std::pair{1, 4}, std::pair{7, 10}}) {
    std::vector<double> v = References(m_board, b, e);
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << "group at " << b;
  }
  // The order inside the group depends on the prices, so both sides are sorted by name and
  // compared as sets: the same three symbols must still be in rows 1 to 3.
  std::vector<std::string> firstGroup(rows.begin() + 1, rows.begin() + 4);
  std::sort(firstGroup.begin(), firstGroup.end());
  std::vector<std::string> want(ids.begin(), ids.begin() + 3);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(firstGroup, want) << "rows stay in their groups";
  // Looks the symbol up through the cursor and expects no fixed row number, since the sort decides
  // where that symbol ends up.
  EXPECT_EQ(m_board.m_vecRows[static_cast<size_t>(m_board.m_nCursorRow)].strID, cursorSymbol);
}

TEST_F(SortTest, StoredAndReceivedOrdersApplyOnlyWhenTheyFitTheRows) {
  const std::vector<std::string> ids = MarketIds(4);
  Board(1, 1, MakeList(ids), kFields);
  // In the valid text, position k of the Idxs part names the list row shown at k, so 3,1,0,2 gives
  // ids[3], ids[1], ids[0], ids[2]. The 6 and the 1 before it become the sort field and its state.
  struct Case {
    const char* text;
    bool applied;
    const char* what;
  } cases[] = {
      {"sort:,0,6,1;Idxs:3,1,0,2", true, "valid"},
      {"sort:,0,6,1;Idxs:3,1,0", false, "short"},
      {"sort:,0,6,1;Idxs:3,1,0,2,4", false, "long"},
      {"sort:,0,6,1;Idxs:3,1,0,7", false, "out of range"},
      {"sort:,0,6,1;Idxs:3,1,1,2", false, "repeated"},
      {"sort:,0,6,9;Idxs:3,1,0,2", false, "a state out of bounds"},
      {"sort:x", false, "not the form"},
  };
  for (const Case& c : cases) {
    // Each case starts unsorted and in list order. Without this reset, field 6 from the valid
    // case, which runs first, would still be set when the rejected texts are checked for -1.
    m_board.data.SetSort(-1, 0);
    m_board.m_nSortField = -1;
    m_board.m_nSortState = 0;
    m_board.data.GetSortIdxInListArray().RemoveAll();
    m_board.RebuildRows(FALSE);
    CListID ignored(5, "X.TW");
    // The answer is 1 for rejected texts too, so it does not tell whether the order was applied.
    // Only the rows and the sort field show that.
    EXPECT_EQ(m_board.SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&ignored),
                                  reinterpret_cast<LPARAM>(c.text)),
              1)
        << c.what;
    if (c.applied) {
      EXPECT_EQ(Symbols(m_board), (std::vector<std::string>{ids[3], ids[1], ids[0], ids[2]})) << c.what;
      EXPECT_EQ(m_board.m_nSortField, 6) << c.what;
      EXPECT_EQ(m_board.data.GetAscending(), 1) << c.what;
    } else {
      EXPECT_EQ(Symbols(m_board), ids) << c.what;
      EXPECT_EQ(m_board.m_nSortField, -1) << c.what;
    }
    EXPECT_EQ(m_board.data.GetListID().GetID(), "") << "a sort state never changes the list: " << c.what;
  }

  // A stored order is restored by a rebuild only when it fits the rows.
  m_board.data.SetTitleListID("T1");
  CUIntArray& inList = m_board.data.GetSortIdxInListArray();
  CUIntArray& idx = m_board.data.GetSortIdxArray();
  inList.RemoveAll();
  idx.RemoveAll();
  // Without captions a row's place in the list equals its symbol index, so both arrays take the
  // same numbers. With captions they would differ.
  for (UINT r : {2u, 0u, 3u, 1u}) inList.Add(r), idx.Add(r);
  m_board.data.SetSort(6, 1);
  m_board.RebuildRows(TRUE);
  EXPECT_EQ(Symbols(m_board), (std::vector<std::string>{ids[2], ids[0], ids[3], ids[1]}));
  // The three entries left, 2, 0 and 3, are valid rows without repeats, so only the length can
  // make the rebuild refuse them.
  inList.RemoveAt(3);
  idx.RemoveAt(3);
  m_board.RebuildRows(TRUE);
  EXPECT_EQ(Symbols(m_board), ids) << "a stored order of another length is ignored";

  // One of the right length that is no permutation leaves the sort column too.
  m_board.m_nSortField = -1;
  m_board.m_nSortState = 0;
  inList.RemoveAll();
  idx.RemoveAll();
  // Four entries for four rows, but row 2 comes twice and row 3 is missing.
  for (UINT r : {2u, 0u, 2u, 1u}) inList.Add(r), idx.Add(r);
  m_board.RebuildRows(TRUE);
  EXPECT_EQ(Symbols(m_board), ids);
  EXPECT_EQ(m_board.m_nSortField, -1) << "the rows stay in list order, unsorted";
}

TEST_F(SortTest, ASymbolOfAnotherPageScrollsThatPageIntoView) {
  const std::vector<std::string> ids = MarketIds(60);
  Board(1, 1, MakeList(ids), kFields);
  ShowRowsPerTile(10);
  ASSERT_EQ(m_board.data.GetScreenStart(), 0);
  EXPECT_EQ(m_board.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(ids[35].c_str()), 0), 0);
  EXPECT_EQ(m_board.m_nCursorRow, 35);
  // With 10 rows shown, these two checks allow any first row from 26 to 35 and do not fix how the
  // board aligns its pages.
  EXPECT_LE(m_board.data.GetScreenStart(), 35);
  EXPECT_GT(m_board.data.GetScreenStart() + 10, 35) << "the cursor's page is shown";
  // The tile counts its cursor from the first shown row: if that were 30, list row 35 would be the
  // tile's row 5.
  EXPECT_EQ(m_board.m_vecGrids[0]->GetCursorRow(), 35 - m_board.data.GetScreenStart());
}

// A stand-in of the stock manager's forwarding: the proxy's records go to
// every board, as the program's hub passes 1124 on.
class BoardHub {
 public:
  std::vector<TestBoard*> boards;
  // Every board gets every record, including those of another board's job, so a board has to pick
  // out its own by the job number.
  velttest::NotifyWindow window{[this](int kind, const unsigned char* rec) {
    // The record arrives as const but the message carries a plain pointer, so the boards get a
    // copy. SendMessage waits for each board, which keeps the copy alive long enough.
    std::vector<unsigned char> copy(rec, rec + kVeltNotifySize);
    for (TestBoard* b : boards)
      if (b->GetSafeHwnd()) b->SendMessage(WM_QUOTE_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(copy.data()));
  }};
};

class BackSortTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    // While held, a job moves on only through VeltSimStepBackProc, which lets a test look at the
    // board between two chunks.
    VeltSimHoldBackProc(true);
    ASSERT_TRUE(VeltSInit(m_hub.window.hwnd(), 1, "app", "", 3));
    m_hub.boards.push_back(&m_board);
  }
  void TearDown() override {
    // The hold belongs to the simulated proxy and not to this fixture, so it would otherwise carry
    // over into later tests.
    VeltSimHoldBackProc(false);
    SortTest::TearDown();
  }
  // Steps the board's job to its end, pumping its records after each chunk.
  int RunJob(TestBoard& board, int maxSteps = 100) {
    // The number is copied first because the board sets its own to 0 when the job ends, while the
    // loop still needs it for the step that answers false.
    const int job = board.m_hBackProcJob;
    int steps = 0;
    // Returns the count of steps that did work. At 50 symbols a chunk, 30 symbols take one step
    // and 160 take four; maxSteps keeps a job that never ends from hanging the test.
    while (steps < maxSteps && VeltSimStepBackProc(job)) {
      steps++;
      Pump();
    }
    return steps;
  }
  // A dialog that was never created counts as not shown, so the check also works for jobs too
  // short to need one.
  BOOL DialogShown(TestBoard& board) { return board.m_pSortProgressDlg && board.m_pSortProgressDlg->IsShown(); }
  void SecondBoard(TestBoard& second, const std::vector<std::string>& ids) {
    second.data.SetRow(1);
    second.data.SetColumnCount(1);
    second.data.ResetDefaults();
    ASSERT_TRUE(second.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_main, 101));
    second.CreateGrids();
    second.ReplaceList(MakeList(ids));
    auto* t = new CTitleRef;
    t->Attach(CZephTitle("T1", "test", 5, kFields, FALSE));
    // The board owns its title reference, so the old one is freed before the new one takes its
    // place.
    delete second.m_pTitle;
    second.m_pTitle = t;
    second.ReloadFonts();
    second.RebuildRows(FALSE);
    second.ApplyGridSettings(0);
    second.SetInitialized(TRUE);
    // Joins the hub last, so no proxy record reaches the board before its rows, title and grids
    // are ready.
    m_hub.boards.push_back(&second);
  }
  BoardHub m_hub;
};

TEST_F(BackSortTest, ASmallJobSortsWhenItEndsWithoutTheDialog) {
  Board(1, 1, MakeList(MarketIds(30)), kFields);
  VeltSimForgetHeld();  // the shown rows' values came with their subscription
  ClickHeader(m_board, 1);
  ASSERT_NE(m_board.m_hBackProcJob, 0) << "the values of the list are fetched first";
  std::vector<double> v = References(m_board);
  // Relies on the first 30 market symbols not being in descending price order already.
  EXPECT_FALSE(std::is_sorted(v.rbegin(), v.rend())) << "nothing sorted before the job ends";
  EXPECT_EQ(RunJob(m_board), 1);
  EXPECT_FALSE(DialogShown(m_board));
  EXPECT_EQ(m_board.m_hBackProcJob, 0);
  v = References(m_board);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));

  // Every value is held now: the next click sorts at once.
  ClickHeader(m_board, 1);
  EXPECT_EQ(m_board.m_hBackProcJob, 0);
  v = References(m_board);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}

TEST_F(BackSortTest, ALongJobShowsTheDialogAndSortsWhenItEnds) {
  Board(1, 1, MakeList(MarketIds(160)), kFields);
  VeltSimForgetHeld();
  ClickHeader(m_board, 1);
  ASSERT_NE(m_board.m_hBackProcJob, 0);
  // A single step instead of RunJob stops the job after its first chunk, while the dialog is still
  // up.
  ASSERT_TRUE(VeltSimStepBackProc(m_board.m_hBackProcJob));
  Pump();
  EXPECT_TRUE(DialogShown(m_board)) << "160 symbols: a long job";
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
  EXPECT_EQ(m_board.m_pSortProgressDlg->GetTotal(), 160);
  EXPECT_EQ(m_board.m_pSortProgressDlg->GetDlgItem(CBackProcProgressDlg::IDC_BACKPROC_PROGRESS)->SendMessage(PBM_GETPOS),
            31);  // 50 of 160
  RunJob(m_board);
  EXPECT_FALSE(DialogShown(m_board));
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  std::vector<double> v = References(m_board);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

TEST_F(BackSortTest, CancelInTheDialogAbortsTheJobAndRestoresTheSort) {
  Board(1, 1, MakeList(MarketIds(160)), kFields);
  // The board is sorted by field 48 descending when the click on field 6 comes.
  ClickHeader(m_board, 2);
  RunJob(m_board);
  ASSERT_EQ(m_board.m_nSortField, 48);
  const std::vector<std::string> sorted = Symbols(m_board);
  // With the values still held, the next click would sort at once and leave no job to cancel.
  VeltSimForgetHeld();
  ClickHeader(m_board, 1);
  // Kept because the cancel clears the board's number, and the test later asks the proxy about
  // this very job.
  const int job = m_board.m_hBackProcJob;
  ASSERT_TRUE(VeltSimStepBackProc(job));
  Pump();
  ASSERT_TRUE(DialogShown(m_board));
  // Sent as the dialog's button would send it and handled before the call returns, so the checks
  // below need no Pump.
  m_board.m_pSortProgressDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(DialogShown(m_board));
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  EXPECT_EQ(m_board.m_nSortField, 48) << "the column before the click";
  EXPECT_EQ(m_board.m_nSortState, 1) << "and its state";
  EXPECT_EQ(m_board.data.GetSortColumn(), 48);
  EXPECT_EQ(m_board.data.GetAscending(), 1);
  EXPECT_EQ(m_board.m_hBackProcJob, 0);
  EXPECT_FALSE(VeltSimStepBackProc(job)) << "the proxy's job is aborted";
  // Delivers records that may still be queued from the aborted job; they must not sort the rows
  // afterwards.
  Pump();
  EXPECT_EQ(Symbols(m_board), sorted) << "the rows stay as they were";
}

TEST_F(BackSortTest, TwoBoardsSortAtOnceEachWithItsOwnJobAndDialog) {
  const std::vector<std::string> ids = MarketIds(320);
  // The boards get separate halves of 160 symbols each, both long enough to bring up the dialog.
  Board(1, 1, MakeList(std::vector<std::string>(ids.begin(), ids.begin() + 160)), kFields);
  TestBoard second;
  SecondBoard(second, std::vector<std::string>(ids.begin() + 160, ids.end()));
  VeltSimForgetHeld();
  ClickHeader(m_board, 1);
  ClickHeader(second, 1);
  ClickHeader(second, 1);  // a second click gives up its first job: ascending
  ASSERT_NE(m_board.m_hBackProcJob, 0);
  ASSERT_NE(second.m_hBackProcJob, 0);
  ASSERT_NE(m_board.m_hBackProcJob, second.m_hBackProcJob);
  // The job numbers are read only now, since the second click gave the other board a new job.
  ASSERT_TRUE(VeltSimStepBackProc(m_board.m_hBackProcJob));
  ASSERT_TRUE(VeltSimStepBackProc(second.m_hBackProcJob));
  Pump();
  EXPECT_TRUE(DialogShown(m_board));
  EXPECT_TRUE(DialogShown(second));

  RunJob(second);
  EXPECT_FALSE(DialogShown(second));
  std::vector<double> v = References(second);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "the second board's ascending sort";
  EXPECT_TRUE(DialogShown(m_board)) << "the other board's job goes on";
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);

  // The first board's cancel leaves the second board's sort alone.
  m_board.m_pSortProgressDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(second.m_nSortState, 2);
  v = References(second);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  second.DestroyWindow();
}

}  // namespace
