// The board's market-data handler (1124) kind by kind, its background-sort
// records (kind 26) and the dialog's result (1450), the live market
// repainting only changed cells, the timers, and the service events (1134).
#include <cstring>
#include <map>

#include "LogCapture.h"
#include "QuoteBoardFixture.h"
#include "QuoteDataBuf.h"
#include "SymbolLists.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::MakeList;
using quotetest::TestBoard;

// A 472-byte record with the symbol id at 0.
struct Record {
  unsigned char b[472] = {};
  explicit Record(const char* id = "") { std::strncpy(reinterpret_cast<char*>(b), id, 19); }
  Record& I32(int off, int v) {
    std::memcpy(b + off, &v, 4);
    return *this;
  }
  Record& I16(int off, int v) {
    const int16_t s = static_cast<int16_t>(v);
    std::memcpy(b + off, &s, 2);
    return *this;
  }
  Record& Text(int off, const char* t) {
    std::strcpy(reinterpret_cast<char*>(b + off), t);
    return *this;
  }
  LPARAM lp() { return reinterpret_cast<LPARAM>(b); }
};

class NotifyTest : public BoardFixture {
 protected:
  LRESULT Send(TestBoard& board, int kind, Record& r) { return board.SendMessage(WM_QUOTE_DATA_NOTIFY, kind, r.lp()); }
  LRESULT Send(int kind, Record& r) { return Send(m_board, kind, r); }
  // Rows out of list order, so that a re-sort shows.
  void Scramble() { std::reverse(m_board.m_vecRows.begin(), m_board.m_vecRows.end()); }
  bool InListOrder() const {
    for (size_t i = 0; i < m_board.m_vecRows.size(); i++)
      if (m_board.m_vecRows[i].nIndex != static_cast<int>(i)) return false;
    return true;
  }
  Record Job(int total, int done, int job, int finished) {
    Record r;
    r.I32(0, total).I32(4, done).I32(8, job).I32(12, finished);
    return r;
  }
};

TEST_F(NotifyTest, EachKindDoesItsOwnPartAndNoMore) {
  Board(1, 1, MakeList(Ids(5)));
  struct Case {
    const char* name;
    int kind;
    BOOL visible;
    bool rebuilt;    // the rows were built again
    bool pending;    // re-initialise when shown
    LRESULT answer;  // the list's: a symbol kind's first index in the high 16 bits
    Record rec;
  };
  // The entries' exchange is 0: a reset of exchange 0 concerns them all; a
  // reset of symbols names S1.TW; kind 13 names the category of a plain list (0).
  const Record reset, symbols = Record().I32(0, 1).Text(4, "S1.TW"), s1("S1.TW");
  const std::vector<Case> cases = {
      {"0", 0, TRUE, false, false, 0, s1},
      {"1 shown", 1, TRUE, true, false, 1, reset},
      {"1 hidden", 1, FALSE, false, true, 1, reset},
      {"2 shown", 2, TRUE, true, false, 1, symbols},
      {"2 hidden", 2, FALSE, false, true, 1, symbols},
      {"2 of no entry", 2, TRUE, false, false, 0, Record().I32(0, 1).Text(4, "X.TW")},
      {"13 hidden", 13, FALSE, false, true, 1, reset},
      {"6 of a window symbol", 6, TRUE, false, false, 1 * 65536 + 1, s1},
      {"7 (not the board's)", 7, TRUE, false, false, 0, s1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_board.ShowWindow(c.visible ? SW_SHOW : SW_HIDE);
    m_board.SetReinitPending(FALSE);
    Scramble();
    Record r = c.rec;
    EXPECT_EQ(Send(c.kind, r), c.answer);
    EXPECT_EQ(InListOrder(), c.rebuilt);
    EXPECT_EQ(m_board.IsReinitPending() != FALSE, c.pending);
    if (!InListOrder()) Scramble();
  }
  // Not initialised, or without settings: nothing at all.
  m_board.ShowWindow(SW_SHOW);
  Scramble();
  Record r("S1.TW");
  m_board.SetInitialized(FALSE);
  EXPECT_EQ(Send(1, r), 0);
  m_board.SetInitialized(TRUE);
  m_board.bNoSettings = TRUE;
  EXPECT_EQ(Send(1, r), 0);
  m_board.bNoSettings = FALSE;
  EXPECT_FALSE(InListOrder());
}

TEST_F(NotifyTest, AQuoteOfAWindowSymbolMarksTheBufferStaleAndAnswers) {
  Board(1, 1, MakeList(Ids(5)));
  ShowRowsPerTile(10);
  m_board.SubscribeWindow(0, FALSE);
  m_board.m_bQuoteBufStale = 0;
  Record in("S2.TW"), out("X.TW");
  EXPECT_EQ(Send(3, out), 0);  // not in the window
  EXPECT_EQ(m_board.m_bQuoteBufStale, 1);
  m_board.m_bQuoteBufStale = 0;
  EXPECT_EQ(Send(3, in), 2 * 65536 + 1);  // the list's answer: entry 2
  EXPECT_EQ(m_board.m_bQuoteBufStale, 1);
  m_board.m_bQuoteBufStale = 0;
  EXPECT_EQ(Send(4, in), 2 * 65536 + 1);  // ticks: not stale
  EXPECT_EQ(m_board.m_bQuoteBufStale, 0);
}

TEST_F(NotifyTest, ASpecialListThatReorderedItselfKeepsItsSortAndIsNotSorted) {
  // The service re-orders a special list: it answers with no changed entry.
  struct Reordering : CSpecialList {
    int MatchNotify(int kind, const void*, std::vector<int>*, CStockTable*) override {
      return kind == 3 || kind == 6 ? 1 : 0;
    }
  };
  auto* list = new Reordering;
  for (const std::string& id : Ids(4)) list->Add(id.c_str());
  Board(1, 1, list);
  m_board.m_nSortField = 48;
  m_board.m_nSortState = 1;
  m_board.data.SetGridAlign(0);
  Scramble();
  Record r("S1.TW");
  Send(3, r);
  EXPECT_EQ(m_board.data.GetSortColumn(), 48);
  EXPECT_EQ(m_board.data.GetAscending(), 1);
  EXPECT_EQ(m_board.data.GetGridAlign(), 1);
  EXPECT_TRUE(InListOrder());  // rebuilt in the list's new order
  EXPECT_EQ(m_board.m_vecGrids[0]->GetSortField(), 48);
}

TEST_F(NotifyTest, BackgroundJobsShowTheirDialogOnlyWhenLongAndSortWhenDone) {
  Board(1, 1, MakeList(Ids(6)));
  // A small job whose first record is already finished sorts at once.
  m_board.m_hBackProcJob = 7;
  Scramble();
  Record small = Job(20, 20, 7, 1);
  EXPECT_EQ(Send(26, small), 0);
  EXPECT_TRUE(InListOrder());
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  EXPECT_EQ(m_board.m_hBackProcJob, 0);

  // A long job shows the dialog, then ends and sorts.
  m_board.m_hBackProcJob = 8;
  Scramble();
  Record other = Job(500, 10, 99, 1);  // another board's job
  Send(26, other);
  EXPECT_FALSE(InListOrder());
  Record progress = Job(500, 100, 8, 0);
  Send(26, progress);
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
  EXPECT_FALSE(InListOrder());
  Record done = Job(500, 500, 8, 1);
  Send(26, done);
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  EXPECT_TRUE(InListOrder());

  // A long job whose first record already says finished still sorts.
  m_board.m_hBackProcJob = 9;
  Scramble();
  Record first = Job(500, 500, 9, 1);
  Send(26, first);
  EXPECT_TRUE(InListOrder());
}

TEST_F(NotifyTest, CancellingRestoresTheSortAndLeavesTheBoardIdle) {
  Board(1, 1, MakeList(Ids(6)));
  struct Case {
    int before, stateBefore, state;
  };
  for (const Case& c : {Case{49, 0, 1}, Case{49, 1, 2}, Case{-1, 2, 0}}) {
    m_board.m_nSortFieldBefore = c.before;
    m_board.m_nSortStateBefore = c.stateBefore;
    m_board.m_nSortField = 48;
    m_board.m_nSortState = c.state;
    m_board.m_hBackProcJob = 5;
    Record progress = Job(500, 150, 5, 0);
    Send(26, progress);
    ASSERT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
    m_board.SendMessage(WM_QUOTE_BACKSORT, 2, 0);
    EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
    EXPECT_EQ(m_board.m_nSortField, c.before);
    EXPECT_EQ(m_board.m_nSortState, c.stateBefore);
    EXPECT_EQ(m_board.data.GetSortColumn(), c.before);
    EXPECT_EQ(m_board.data.GetAscending(), c.stateBefore);
    EXPECT_EQ(m_board.m_hBackProcJob, 0);
    EXPECT_FALSE(m_board.m_bBackSortFinished);
    // The aborted job's late records change nothing.
    Scramble();
    Record late = Job(500, 500, 5, 1);
    Send(26, late);
    EXPECT_FALSE(InListOrder());
    m_board.RebuildRows(FALSE);
  }
}

TEST_F(NotifyTest, TwoBoardsSortAtOnceWithoutTouchingEachOther) {
  Board(1, 1, MakeList(Ids(6)));
  TestBoard second;
  second.data.SetRow(1);
  second.data.SetColumnCount(1);
  ASSERT_TRUE(second.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_main, 101));
  second.CreateGrids();
  second.ReplaceList(MakeList(Ids(6)));
  second.m_pTitle = new CTitleRef;
  second.m_pTitle->Attach(CZephTitle("T1", "test", 5, "1,48", FALSE));
  second.RebuildRows(FALSE);
  second.SetInitialized(TRUE);

  m_board.m_hBackProcJob = 1;
  second.m_hBackProcJob = 2;
  Record a = Job(900, 100, 1, 0);
  Send(m_board, 26, a);
  ASSERT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
  // The second board's own long job shows its own dialog state.
  Record b = Job(900, 200, 2, 0);
  Send(second, 26, b);
  EXPECT_EQ(second.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
  // The second board finishes: the first stays in its dialog, unsorted.
  std::reverse(m_board.m_vecRows.begin(), m_board.m_vecRows.end());
  std::reverse(second.m_vecRows.begin(), second.m_vecRows.end());
  Record bDone = Job(900, 900, 2, 1);
  Send(second, 26, bDone);
  EXPECT_EQ(second.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  EXPECT_EQ(second.m_vecRows[0].nIndex, 0);
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortDialogShown);
  EXPECT_EQ(m_board.m_vecRows[0].nIndex, 5);
  // The first board's cancel leaves the second's finished sort alone.
  m_board.SendMessage(WM_QUOTE_BACKSORT, 2, 0);
  EXPECT_EQ(m_board.m_nBackSortState, CQuotePaneWnd::kSortIdle);
  EXPECT_EQ(second.m_vecRows[0].nIndex, 0);
  second.DestroyWindow();
}

TEST_F(NotifyTest, ThePerformanceLogReadsNoCounterWhenOffAndLogsASlowHandling) {
  Board(1, 1, MakeList(Ids(5)));
  zephtest::LogCapture log;
  int reads = 0;
  LONGLONG now = 0;
  BOOL on = FALSE;
  GetQuotePaneHooks().fnLogPerformance = [&] { return on; };
  GetQuotePaneHooks().fnPerfCounter = [&] {
    ++reads;
    return now += 25;  // 25 ms between two reads
  };
  GetQuotePaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
  Record r("S3.TW");
  Send(3, r);
  EXPECT_EQ(reads, 0);
  on = TRUE;
  Send(3, r);
  EXPECT_EQ(reads, 2);
  Record g;
  g.I16(0, 14);
  Send(11, g);  // an early return writes nothing
  EXPECT_EQ(log.Count("[S3.TW]QuotePaneWnd OnVeltDataNotify over elapse([25]millisecs, message=[3])!"), 1);
  EXPECT_EQ(log.Count("OnVeltDataNotify over elapse"), 1);
}

TEST_F(NotifyTest, TheReferenceListTakesAKindFiveRecordOnlyWhenItNamesFieldOne) {
  const std::vector<std::string> ids = MarketIds(2);
  Board(1, 1, MakeList(Ids(3)));
  m_board.m_pRefList = MakeList(ids);
  m_board.m_tblRefList.Add(ids[1].c_str(), 1);
  Record r(ids[1].c_str());
  Send(5, r);  // names no fields
  EXPECT_EQ(m_board.m_pRefList->GetStockKey(1), nullptr);
  r.I16(24, 48).I16(26, 1);
  Send(5, r);
  EXPECT_NE(m_board.m_pRefList->GetStockKey(1), nullptr);  // its quotes were requested
}

TEST_F(NotifyTest, ResettingTheSystemFilesIsPostedToTheMainFrame) {
  Board(1, 1, MakeList(Ids(3)));
  struct Main : CWnd {
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
      commands.push_back(LOWORD(wParam));
      return TRUE;
    }
  } frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  const PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnMainFrame = [&](CWnd*) -> CWnd* { return &frame; };
  m_board.SendMessage(WM_COMMAND, ID_QUOTE_RESET_SYSTEM_FILES, 0);
  EXPECT_TRUE(frame.commands.empty());  // posted, not sent
  Pump();
  EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_MAINFRAME_RESET_SYSTEM_FILES}));
  GetPaneHooks() = saved;
  frame.DestroyWindow();
}

}  // namespace
