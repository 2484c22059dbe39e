// The board's subscription window and symbol tables: the window's rows and
// text, subscribing and replacing it, rows scrolled off leaving the pool, a
// hidden pane suspending and resuming, and the related-symbol ratio.
#include <cstring>
#include <set>

#include "QuoteBoardFixture.h"
#include "QuoteDataBuf.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::MakeList;

TEST(StockTableTest, AnIdUnderASecondIndexGoesToTheOverflowChain) {
  CStockTable t;
  EXPECT_EQ(t.Add("A.TW", 1), 1);
  EXPECT_EQ(t.Add("A.TW", 1), 1);  // the same pair: nothing new
  EXPECT_EQ(t.GetOverflow(), nullptr);
  EXPECT_EQ(t.Add("A.TW", 7), 1);
  EXPECT_EQ(t.Add("A.TW", 9), 1);
  EXPECT_EQ(t.Add("", 3), 0);
  EXPECT_EQ(t.Add(nullptr, 3), 0);
  EXPECT_EQ(t.Add("B.TW", 2), 1);
  EXPECT_EQ(t.GetCount(), 2);
  ASSERT_NE(t.GetOverflow(), nullptr);
  ASSERT_NE(t.GetOverflow()->GetOverflow(), nullptr);
  std::vector<int> found;
  EXPECT_TRUE(t.CollectIndices("A.TW", found));
  EXPECT_EQ(found, (std::vector<int>{1, 7, 9}));
  found.clear();
  EXPECT_FALSE(t.CollectIndices("C.TW", found));
  CUIntArray idx;
  idx.Add(99);
  CopyTableIndexes(t, idx);  // the chain is not visited
  ASSERT_EQ(idx.GetSize(), 2);
  EXPECT_EQ(idx[0] + idx[1], 3u);
  t.ResetChain();
  EXPECT_EQ(t.GetCount(), 0);
  EXPECT_EQ(t.GetOverflow(), nullptr);
}

TEST_F(BoardFixture, TheWindowIsAPageAboveTheScreenToAPageBelow) {
  Board(1, 1, MakeList(Ids(100)));
  ShowRowsPerTile(20);
  struct Case {
    int rows, first, start, count;
  };
  for (const Case& c : {Case{100, 50, 30, 60}, Case{100, 10, 0, 60}, Case{15, 0, 0, 15}}) {
    m_board.ReplaceList(MakeList(Ids(c.rows)));
    m_board.BuildRows();
    int s = -1, n = -1;
    m_board.GetWindowRange(c.first, s, n);
    EXPECT_EQ(s, c.start) << c.rows << " rows from " << c.first;
    EXPECT_EQ(n, c.count) << c.rows << " rows from " << c.first;
  }
  // Sub-title rows add nothing to the window's text; each id ends with a comma.
  m_board.ReplaceList(MakeList(Ids(3), {{0, "A"}, {2, "B"}}));
  m_board.BuildRows();
  CStockTable table;
  EXPECT_EQ(m_board.BuildWindowText(0, 5, m_board.m_pStockList, table), "S0.TW,S1.TW,S2.TW,");
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(m_board.BuildWindowText(1, 2, m_board.m_pStockList, table), "S0.TW,");
  EXPECT_EQ(table.GetCount(), 1);
}

TEST_F(BoardFixture, ScrollingRenewsTheSubscriptionThroughOneHandle) {
  const std::vector<std::string> ids = MarketIds(60);
  ASSERT_EQ(ids.size(), 60u);
  Board(1, 1, MakeList(ids));
  ShowRowsPerTile(10);  // V = 10: a window of 30 rows
  m_board.SubscribeWindow(0, FALSE);
  const int handle = m_board.m_hQuoteList;
  ASSERT_NE(handle, 0);
  int idx = -1;
  EXPECT_TRUE(m_board.m_tblWindow.Lookup(ids[29].c_str(), idx));
  EXPECT_FALSE(m_board.m_tblWindow.Lookup(ids[30].c_str(), idx));
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[0].c_str()), 1);
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[45].c_str()), 0);
  ASSERT_NE(m_board.m_pQuoteBuf, nullptr);
  EXPECT_EQ(m_board.m_pQuoteBuf->GetRowCount(), 30);

  m_board.SubscribeWindow(40, FALSE);  // rows 30..59
  EXPECT_EQ(m_board.m_hQuoteList, handle);
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[0].c_str()), 0);  // scrolled off: unsubscribed
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[45].c_str()), 1);
  EXPECT_FALSE(m_board.m_tblWindow.Lookup(ids[0].c_str(), idx));
  EXPECT_TRUE(m_board.m_tblWindow.Lookup(ids[45].c_str(), idx));
  EXPECT_EQ(idx, 45);
}

TEST_F(BoardFixture, AHiddenBoardSuspendsItsWindowAndResumesOrReinitialises) {
  const std::vector<std::string> ids = MarketIds(12);
  Board(1, 1, MakeList(ids));
  ShowRowsPerTile(10);
  m_board.SubscribeWindow(0, FALSE);
  const int handle = m_board.m_hQuoteList;
  ASSERT_EQ(m_board.m_poolMain.GetRefCount(ids[3].c_str()), 1);

  m_board.ShowPane(FALSE);
  EXPECT_EQ(m_board.m_hQuoteList, handle);  // the handle stays, with no symbols
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[3].c_str()), 0);

  CQuoteDataBuf* before = m_board.m_pQuoteBuf;
  m_board.m_bQuoteBufStale = 0;
  m_board.ShowPane(TRUE);  // a fresh buffer is only refreshed
  EXPECT_EQ(m_board.m_poolMain.GetRefCount(ids[3].c_str()), 1);
  EXPECT_EQ(m_board.m_pQuoteBuf, before);

  m_board.ShowPane(FALSE);
  m_board.m_bQuoteBufStale = 1;
  m_board.ShowPane(TRUE);  // a stale one is rebuilt
  EXPECT_NE(m_board.m_pQuoteBuf, nullptr);
  EXPECT_EQ(m_board.m_bQuoteBufStale, 0);
  EXPECT_EQ(m_board.m_pQuoteBuf->GetRowCount(), 12);
}

// The frame ticks each shown tile; a board destroyed with its page still shown
// (a page replaced after the user came back from another tab) must take its
// tiles off the tick before it frees them, or the next tick reads freed tiles.
TEST_F(BoardFixture, DestroyedWhileShownItsTilesLeaveTheFrameTick) {
  std::set<CQuoteGridWnd*> ticked;
  auto& hook = GetQuotePaneHooks().fnTileListener;
  const auto saved = hook;
  hook = [&](CQuoteGridWnd* pTile, BOOL bAdd) {
    if (bAdd)
      ticked.insert(pTile);
    else
      ticked.erase(pTile);
  };
  Board(2, 2, MakeList(Ids(10)));
  m_board.EnableDataNotify(TRUE);
  EXPECT_EQ(ticked.size(), 4u);
  m_board.CreateGrids();  // a layout made again: the new tiles take the old ones' place
  ASSERT_EQ(ticked.size(), 4u);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_EQ(ticked.count(t), 1u);
  m_board.EnableDataNotify(FALSE);
  EXPECT_TRUE(ticked.empty());
  m_board.CreateGrids();
  EXPECT_TRUE(ticked.empty()) << "a hidden page's new tiles wait for it to be shown";
  m_board.EnableDataNotify(TRUE);
  m_board.DestroyWindow();
  EXPECT_TRUE(ticked.empty());
  hook = saved;
}

TEST(QuoteBoardValuesTest, RelatedRatioByTheSymbolType) {
  struct Case {
    int type;
    double value;
    long long sum;
    int f128;
    int result;
    const char* text;
  };
  const int none = CQuotePaneWnd::kNoValue;
  for (const Case& c : {Case{4, 500, 250, 0, 2000000, "200.0000"}, Case{3, 500, 250, 0, 2000000, "200.0000"},
                        Case{1, 500, 250, 0, 200, "0.0200"}, Case{16, 500, 250, 4, 500000, "50.0000"},
                        Case{16, 500, 250, 0, 2000000, "200.0000"}, Case{16, 500, 250, none, none, "--"},
                        Case{4, 0, 250, 0, none, "--"}, Case{4, 500, 0, 0, none, "--"}}) {
    CString text;
    EXPECT_EQ(CQuotePaneWnd::RelatedRatioValue(c.value, c.type, c.sum, c.f128, text), c.result) << c.type;
    EXPECT_EQ(text, c.text) << c.type;
  }
}

TEST(QuoteBoardValuesTest, AKindFiveRecordNamesItsFieldsFromOffset24) {
  unsigned char rec[472] = {};
  const int16_t fields[25] = {48, 49, 1};
  std::memcpy(rec + 24, fields, sizeof fields);
  EXPECT_TRUE(CQuotePaneWnd::HasNotifyField(5, rec, 1));
  EXPECT_TRUE(CQuotePaneWnd::HasNotifyField(5, rec, 49));
  EXPECT_FALSE(CQuotePaneWnd::HasNotifyField(5, rec, 58));
  EXPECT_FALSE(CQuotePaneWnd::HasNotifyField(3, rec, 1));  // only kind 5 names fields
  EXPECT_FALSE(CQuotePaneWnd::HasNotifyField(5, nullptr, 1));
}

}  // namespace
