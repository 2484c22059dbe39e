// The board's timers, service events (1134), signal arrival (1626) and
// settings changes: paging with a wrap, column pages, the width timer's
// third tick, the frozen-column rules and which settings rebuild the tiles.
#include <DealMgr.h>
#include <cstring>

#include "QuoteBoardFixture.h"
#include "QuotePaneSignalDataMgr.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::MakeList;

class EventsTest : public BoardFixture {
 protected:
  void Tick(UINT id) { m_board.SendMessage(WM_TIMER, id, 0); }
  void Title(LPCSTR lpszFields, int nCycle = 5) {
    auto* t = new CTitleRef;
    t->Attach(CZephTitle("T2", "test", nCycle, lpszFields, FALSE));
    const CUIntArray none;
    for (CQuoteGridWnd* g : m_board.m_vecGrids) g->SetColumnSet(nullptr, none, FALSE);  // they read the old one
    delete m_board.m_pTitle;
    m_board.m_pTitle = t;
    m_board.ApplyGridSettings(0);
  }
  LRESULT Service(int kind, int code, const char* text, int word32 = 0) {
    unsigned char rec[472] = {};
    std::memcpy(rec + 32, &word32, 4);
    std::memcpy(rec + 72, &code, 4);
    std::strcpy(reinterpret_cast<char*>(rec + 76), text);
    return m_board.SendMessage(WM_QUOTE_SERVICE_NOTIFY, kind, reinterpret_cast<LPARAM>(rec));
  }
};

TEST_F(EventsTest, PageCyclingPagesDownAndWrapsOnlyWhenTheRowsDoNotFit) {
  Board(1, 1, MakeList(Ids(8)));
  ShowRowsPerTile(10);
  m_board.data.SetCycleMode(1);
  Tick(CQuotePaneWnd::kTimerCycle);  // all 8 rows fit
  EXPECT_EQ(m_board.data.GetScreenStart(), 0);

  m_board.ReplaceList(MakeList(Ids(25)));
  m_board.RebuildRows(FALSE);
  m_board.ApplyGridSettings(0);
  std::vector<int> starts;
  for (int i = 0; i < 6 && (starts.empty() || starts.back() != 0); i++) {
    Tick(CQuotePaneWnd::kTimerCycle);
    starts.push_back(m_board.data.GetScreenStart());
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts.back(), 0) << "wraps to the top";
  EXPECT_GE(starts[starts.size() - 2] + 10, 25) << "after the page that shows the last row";
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end() - 1));

  // Off, while the grid tracks its header, or outside the active page: nothing.
  m_board.data.SetScreenStart(0);
  m_board.data.SetCycleMode(0);
  Tick(CQuotePaneWnd::kTimerCycle);
  m_board.data.SetCycleMode(1);
  m_board.m_bGridTracking = 1;
  Tick(CQuotePaneWnd::kTimerCycle);
  m_board.m_bGridTracking = 0;
  m_bInActivePage = FALSE;
  Tick(CQuotePaneWnd::kTimerCycle);
  EXPECT_EQ(m_board.data.GetScreenStart(), 0);
}

TEST_F(EventsTest, ColumnPagesAdvanceAndWrapOnlyForASetOfSeveralPages) {
  Board(1, 1, MakeList(Ids(3)), "1,48,49");
  Tick(CQuotePaneWnd::kTimerColumnPage);
  EXPECT_EQ(m_board.m_nColumnPage, 0);  // one page
  Title("1,48|52|53,49");
  std::vector<int> pages;
  for (int i = 0; i < 4; i++) {
    Tick(CQuotePaneWnd::kTimerColumnPage);
    pages.push_back(m_board.m_nColumnPage);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(m_board.m_vecGrids[0]->GetColumnPage(), 1);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetFieldOfColumn(1), 52);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetFieldOfColumn(2), 49);  // carried from page 0

  // No cycle time (the system sets): the first level stays, the name does not flip to the code.
  m_board.m_nColumnPage = 0;
  Title("2|1,48", 0);
  for (int i = 0; i < 3; i++) Tick(CQuotePaneWnd::kTimerColumnPage);
  EXPECT_EQ(m_board.m_nColumnPage, 0);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetFieldOfColumn(0), 2);
}

// While a quote notice repaints cells, a column whose first page has field 51
// paints 51 whatever page is shown; otherwise the shown page's field.
TEST_F(EventsTest, AQuoteNoticeRepaintsField51WhereTheFirstPageHasIt) {
  Board(1, 1, MakeList(Ids(3)), "1,48,49");
  Title("1,51|48,49|50");
  m_board.m_nColumnPage = 1;
  m_board.ApplyGridSettings(0);
  CQuoteGridWnd* g = m_board.m_vecGrids[0];
  ASSERT_EQ(g->GetFieldOfColumn(1), 48);
  EXPECT_EQ(g->GetCellField(1), 48) << "a full repaint shows the page's field";
  m_board.m_bInUpdate = TRUE;
  EXPECT_EQ(g->GetCellField(1), 51);
  EXPECT_EQ(g->GetCellField(2), 50) << "the first page's field is 49, not 51";
  m_board.m_bInUpdate = FALSE;
  // One page only: nothing to swap.
  Title("1,51,49");
  m_board.m_bInUpdate = TRUE;
  EXPECT_EQ(g->GetCellField(1), 51);
  Title("1,48,49");
  EXPECT_EQ(g->GetCellField(1), 48);
  m_board.m_bInUpdate = FALSE;
}

TEST_F(EventsTest, TheWidthTimerActsOnItsFirstAndThenEveryThirdTick) {
  Board(1, 1, MakeList(Ids(3)));
  m_board.data.SetFitColumnWidth(1);
  std::vector<int> acted;
  for (int i = 0; i < 7; i++) {
    m_board.m_bWidthsPending = 1;
    Tick(CQuotePaneWnd::kTimerWidths);
    acted.push_back(m_board.m_bWidthsPending == 0);
  }
  EXPECT_EQ(acted, (std::vector<int>{1, 0, 0, 1, 0, 0, 1}));
  // Nothing new seen, or widths stored by hand: the ticks do nothing.
  m_board.m_bWidthsPending = 0;
  m_board.data.SetFitColumnWidth(0);
  for (int i = 0; i < 3; i++) {
    m_board.m_bWidthsPending = 1;
    Tick(CQuotePaneWnd::kTimerWidths);
    EXPECT_EQ(m_board.m_bWidthsPending, 1);
  }
}

TEST_F(EventsTest, FrozenColumnsFollowTheLeadingNamePair) {
  Board(1, 1, MakeList(Ids(3)));
  struct Case {
    const char* fields;
    int firstColBefore, fixed, firstCol;
  };
  const std::vector<Case> cases = {
      {"1,2,48,49", -1, 2, 2},    // name pair
      {"1,1,48,49", -1, 1, 2},    // field 1 twice: no pair, but two frozen by the count rule
      {"48,1,49,50", -1, 1, 1},   // no leading code
      {"1,155,48,49,50", 3, 2, 3},  // a valid first column stays
      {"1,155,48,49,50", 1, 2, 2},  // below the frozen ones
      {"1,155,48,49,50", 4, 2, 2},  // at the last column
      {"1", -1, 1, 0},            // a single column freezes none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Title(c.fields);
    m_board.data.SetFirstCol(c.firstColBefore);
    m_board.FixFirstColumn();
    EXPECT_EQ(m_board.m_nFixedCols, c.fixed);
    EXPECT_EQ(m_board.data.GetFirstCol(), c.firstCol);
  }
  CUIntArray a, b;
  EXPECT_TRUE(CQuotePaneWnd::SameWidths(a, b));
  a.Add(0);
  EXPECT_FALSE(CQuotePaneWnd::SameWidths(a, b));
}

TEST_F(EventsTest, OnlyRowAndColumnChangesRebuildTheTiles) {
  Board(1, 2, MakeList(Ids(10)));
  const std::vector<CQuoteGridWnd*> before = m_board.m_vecGrids;
  ASSERT_EQ(before.size(), 2u);

  CQuoteModeData edited;
  edited = m_board.data;
  edited.SetShowHeader(0);
  EXPECT_TRUE(m_board.ApplySettings(&m_board.data, &edited));
  EXPECT_EQ(m_board.m_vecGrids, before);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_FALSE(t->IsHeaderShown());

  edited = m_board.data;
  edited.SetRow(2);
  edited.SetShowHeader(1);  // with the layout: the header flag reaches every new tile
  EXPECT_TRUE(m_board.ApplySettings(&m_board.data, &edited));
  ASSERT_EQ(m_board.m_vecGrids.size(), 4u);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_TRUE(t->IsHeaderShown());
  EXPECT_EQ(m_board.data.GetRow(), 2);
}

TEST_F(EventsTest, ServiceEventsOfTheListAndTheLogIn) {
  // A list still up to date: the board neither reloads nor resets its sort.
  struct InPlace : CStockList {
    int IsUpToDate() override { return 1; }
  };
  auto* list = new InPlace;
  for (const std::string& id : Ids(4)) list->Add(id.c_str());
  Board(1, 1, list);
  m_board.m_nSortField = 48;
  m_board.m_bQuoteBufStale = 0;
  Service(3, 4, "listcntchange");
  EXPECT_EQ(m_board.m_nSortField, 48);
  EXPECT_EQ(m_board.m_bQuoteBufStale, 0);
  EXPECT_EQ(m_board.m_pStockList, list);

  m_board.m_bWidthsPending = 0;
  Service(3, 18, "1");
  EXPECT_EQ(m_board.m_bWidthsPending, 1);

  // Kind 8 only with its word at 32 set, and only for a special-list board.
  m_board.data.SetSymbolList(CListID(6, "X"));
  Service(8, 0, "", 0);
  EXPECT_EQ(m_board.m_nSortField, 48);
  m_board.data.SetSymbolList(CListID(1, "U"));
  Service(9, 0, "");
  EXPECT_EQ(m_board.m_nSortField, 48);
  m_board.data.SetSymbolList(CListID(6, "X"));
  Service(8, 0, "", 1);
  EXPECT_EQ(m_board.m_nSortField, -1);
}

// A manager that watches one list, fed on the test's thread at 10:00:00.
std::shared_ptr<CQuotePaneSignalDataMgr> WatchingManager(CQuoteModeData& data) {
  data.SetShowMessageField(1);
  data.GetCheckedAlertIDArray().RemoveAll();
  data.GetCheckedAlertIDArray().Add("AL000001.TW");
  auto mgr = std::make_shared<CQuotePaneSignalDataMgr>();
  mgr->SetClock([](int& d, int& t) {
    d = 0;
    t = 36000;
  });
  mgr->SetModeData(&data);
  return mgr;
}

std::shared_ptr<CSignalItem> Item(const char* symbol, int seconds) {
  auto i = std::make_shared<CSignalItem>();
  i->m_strSymbolID = symbol;
  i->m_strListID = "AL000001.TW";
  i->m_nSeconds = seconds;
  i->m_nMarket = 1;
  return i;
}

TEST_F(EventsTest, NewSignalsMarkTheMessageCellsOfTheirShownSymbolsExpiryAndResetToo) {
  Board(1, 1, MakeList(Ids(6), {{0, "A"}}));
  ShowRowsPerTile(10);
  CQuoteGridWnd* t = m_board.m_vecGrids[0];
  auto marked = [&](WPARAM what) {
    t->ResetCellsDrawn();
    m_board.SendMessage(WM_QUOTE_SIGNAL_ARRIVED, what, 0);
    t->FlushMarked();
    return t->GetCellsDrawn();
  };
  m_board.m_spSignalData = WatchingManager(m_board.data);
  EXPECT_EQ(marked(0), 0);  // no message column
  m_board.m_bShowMessageField = 1;
  m_board.ApplyGridSettings(0);
  EXPECT_EQ(marked(0), 0) << "nothing new";

  m_board.m_spSignalData->ProcessSignals("AL000001.TW", {Item("S1.TW", 36000), Item("S4.TW", 35990), Item("X.TW", 36000)});
  m_board.m_spSignalData->SetNewSignal(TRUE);
  EXPECT_EQ(marked(0), 2);
  EXPECT_FALSE(m_board.m_spSignalData->IsNewSignal()) << "the news is taken";
  CString text;
  int color = 0;
  ASSERT_TRUE(m_board.GetGridSignal("S1.TW", text, color));
  EXPECT_EQ(text.Left(9), "10:00:00 ");
  EXPECT_EQ(marked(2), 6) << "a reset repaints every shown symbol row";

  for (int run = 0; run < 3; run++) m_board.m_spSignalData->ExpireSignals();
  EXPECT_EQ(marked(1), 0) << "three runs keep the marks";
  m_board.m_spSignalData->ExpireSignals();
  EXPECT_EQ(marked(1), 2) << "the fourth takes them";
  EXPECT_FALSE(m_board.m_spSignalData->HasSignal("S1.TW"));
}

TEST_F(EventsTest, ADoubleClickOnASymbolRowHandsItsSymbolOver) {
  Board(1, 1, MakeList(Ids(3), {{0, "A"}}));
  ShowRowsPerTile(10);
  std::vector<std::pair<int, CString>> posted;
  GetQuoteScreenHooks().fnPostTypedCommand = [&](CWnd*, int nCode, LPCSTR lpszText) {
    posted.push_back({nCode, lpszText});
  };
  CQuoteGridWnd* t = m_board.m_vecGrids[0];
  auto dblclk = [&](int row) {
    CRect rc;
    ASSERT_TRUE(t->GetCellRect(row, 0, &rc));
    t->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
  };
  dblclk(2);  // S1.TW under the caption row
  dblclk(0);  // the caption: nothing
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 51);
  EXPECT_EQ(posted[0].second.Find("S1.TW"), 0) << (LPCSTR)posted[0].second;
  GetQuoteScreenHooks().fnPostTypedCommand = nullptr;
}

// A double click on a field the trade docking pane takes puts the order there
// instead of opening the symbol; one it refuses opens the symbol as before.
TEST_F(EventsTest, ADoubleClickOnAFieldTheTradePaneTakesGoesThereInstead) {
  const std::vector<std::string> ids = MarketIds(3);
  ASSERT_EQ(ids.size(), 3u);
  Board(1, 1, MakeList(ids, {{0, "A"}}));
  ShowRowsPerTile(10);
  int posted = 0;
  GetQuoteScreenHooks().fnPostTypedCommand = [&](CWnd*, int, LPCSTR) { posted++; };
  std::vector<std::pair<CString, int>> asked;  // symbol, field
  BOOL takes = TRUE;
  // The trade settings' second mode goes with the click.
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  const int kept = setting->m_nSecondMode;
  setting->m_nSecondMode = 2;
  GetQuotePaneHooks().fnTradeField = [&](CWnd*, CStockKey* pKey, int nField, int nMode, int nValue) {
    CString id;
    if (pKey) pKey->GetID(id);
    EXPECT_EQ(nMode, 0);
    EXPECT_EQ(nValue, 2);
    asked.push_back({id, nField});
    return takes;
  };
  CQuoteGridWnd* t = m_board.m_vecGrids[0];
  CRect rc;
  ASSERT_TRUE(t->GetCellRect(2, 1, &rc));
  t->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, ids[1].c_str());
  EXPECT_EQ(asked[0].second, t->GetFieldOfColumn(1));
  EXPECT_EQ(posted, 0) << "the symbol is not opened";
  takes = FALSE;
  t->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.left + 3, rc.top + 2));
  EXPECT_EQ(posted, 1);
  GetQuotePaneHooks().fnTradeField = nullptr;
  GetQuoteScreenHooks().fnPostTypedCommand = nullptr;
  setting->m_nSecondMode = kept;
}

}  // namespace
