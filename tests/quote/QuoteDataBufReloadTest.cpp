// The board's buffer loaded for a new window holds what a buffer loaded
// afresh for it holds, whatever the cells of the symbols it kept said before:
// values, texts, change marks and the running ranges.
#include <string>
#include <vector>

#include "QuoteBoardFixture.h"
#include "QuoteDataBuf.h"
#include "TitleRef.h"
#include "zephStock.h"

namespace {

using quotetest::MakeList;

class BufReloadTest : public quotetest::BoardFixture {
 protected:
  // Every cell of the board's buffer made wrong, as if left from long ago.
  void Spoil() {
    CQuoteDataBuf* b = m_board.m_pQuoteBuf;
    for (int r = 0; r < b->GetRowCount(); r++)
      for (int f : m_board.m_pTitle->GetAllFields()) {
        b->SetCell(r, f, "stale", 123456);
        b->SetCellChangeMark(r, f, 1);
      }
  }
  // The board's buffer against one loaded afresh for the same rows.
  void ExpectAsFresh(const char* when) {
    SCOPED_TRACE(when);
    const CQuoteDataBuf* b = m_board.m_pQuoteBuf;
    ASSERT_NE(b, nullptr);
    CUIntArray indexes;
    for (int r = 0; r < b->GetRowCount(); r++) indexes.Add(static_cast<UINT>(b->GetRowSymbolIndex(r)));
    CQuoteDataBuf fresh;
    ASSERT_TRUE(fresh.Rebuild(&m_board.m_poolMain, &m_board.m_poolSpot, &m_board.m_poolThird,
                                 m_board.m_pStockList, m_board.m_pTitle, indexes, {}, {}, {}, FALSE, FALSE));
    ASSERT_EQ(b->GetRowCount(), fresh.GetRowCount());
    int filled = 0;
    for (int r = 0; r < b->GetRowCount(); r++) {
      EXPECT_EQ(b->GetRowSymbolID(r), fresh.GetRowSymbolID(r));
      for (int f : m_board.m_pTitle->GetAllFields()) {
        CString got, want;
        EXPECT_EQ(b->GetCellText(r, f, got), fresh.GetCellText(r, f, want)) << r << "/" << f;
        EXPECT_EQ(got, want) << r << "/" << f;
        EXPECT_EQ(b->GetCellChangeFlag(r, f), fresh.GetCellChangeFlag(r, f)) << r << "/" << f;
        EXPECT_EQ(b->GetCellChangeMark(r, f), fresh.GetCellChangeMark(r, f)) << r << "/" << f;
        filled += want.IsEmpty() ? 0 : 1;
      }
    }
    EXPECT_GT(filled, b->GetRowCount());  // the market's values, not an empty buffer
    EXPECT_EQ(b->GetMaxValue79(), fresh.GetMaxValue79());
    EXPECT_EQ(b->GetMinValue79(), fresh.GetMinValue79());
  }
};

TEST_F(BufReloadTest, ANewWindowGivesWhatAFreshLoadGives) {
  // Ids without keys among the market's: their rows stay empty.
  std::vector<std::string> ids = MarketIds(58);
  ids.insert(ids.begin() + 15, "NOKEY1.TW");
  ids.insert(ids.begin() + 25, "NOKEY2.TW");
  Board(1, 1, MakeList(ids), "1,48,49,79,101,48");
  ShowRowsPerTile(10);  // a window of 30 rows
  m_board.SubscribeWindow(0, FALSE);  // rows 0..29
  ExpectAsFresh("first window");
  Spoil();
  m_board.SubscribeWindow(20, FALSE);  // rows 10..39: twenty kept
  ExpectAsFresh("a page on");
  Spoil();
  m_board.SubscribeWindow(0, FALSE);  // back again
  ExpectAsFresh("a page back");

  // Another column set: nothing is kept.
  auto* t = new CTitleRef;
  t->Attach(CZephTitle("T2", "test", 5, "49,1,50,79", FALSE));
  delete m_board.m_pTitle;
  m_board.m_pTitle = t;
  Spoil();
  m_board.SubscribeWindow(20, FALSE);
  ExpectAsFresh("other fields");
}

}  // namespace

// A refresh naming no field refreshes every cell of the row, and only the
// moved one is marked changed.
TEST_F(BufReloadTest, ARefreshWithoutAFieldTakesTheWholeRow) {
  Board(1, 1, MakeList(MarketIds(20)), "1,48,52,101");
  ShowRowsPerTile(10);
  m_board.SubscribeWindow(0, FALSE);
  CQuoteDataBuf* b = m_board.m_pQuoteBuf;
  ASSERT_NE(b, nullptr);
  const int idx = b->GetRowSymbolIndex(3);
  const CString id = b->GetRowSymbolID(3);
  CStockKey* key = m_board.m_poolMain.GetPoolStockKey(m_board.m_pStockList->GetSymbolIDText(idx));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(b->UpdateRowFromNotify(key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr,
                                   0, 0),
            0)
      << "nothing moved";
  CString text;
  const LONG before = b->GetCellText(3, 48, text);
  const int32_t pair[] = {48, before == CQuoteDataBuf::kNoValue || before <= 0 ? 1000 : before + 5};
  zstock::ApplyFields(id, pair, 1);
  key->UpdateQuote();  // as a notification of the symbol does
  EXPECT_EQ(b->UpdateRowFromNotify(key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, m_board.m_pTitle, idx, nullptr,
                                   0, 0),
            1);
  for (int f : {1, 48, 52, 101}) EXPECT_EQ(b->GetCellChangeFlag(3, f), f == 48 ? 1 : 0) << f;
  EXPECT_EQ(b->GetCellText(3, 48, text), pair[1]);
}
