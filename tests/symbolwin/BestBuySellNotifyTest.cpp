// The best bid/ask repaints by the notice's kind: its own symbol's trades and
// lists naming the depth list (5 for an index) or list 1, any for a symbol
// without a depth list, new limit prices, the information data of its type;
// never another symbol's notice.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TickBestBuySellWnd.h"
#include "TickPaneFixture.h"
#include "TickRecordFixture.h"
#include "TickRecord.h"

namespace {

using ticktest::ListRecord;
using ticktest::Record;

TEST(TickRecordTest, IdsAndListsAreReadWithinTheRecord) {
  std::vector<unsigned char> full(472, 'A');  // no end to the id within 20 bytes
  EXPECT_TRUE(tickrecord::SymbolID(full.data()).IsEmpty());
  EXPECT_EQ(tickrecord::SymbolID(Record("2330.TW", {}).data()), CString("2330.TW"));
  // A count past what the record holds reads only its 224 lists; a negative one none.
  std::vector<unsigned char> big = Record("X", {}, 100000);
  const uint16_t last = 52;
  std::memcpy(big.data() + 24 + 2 * 223, &last, 2);
  EXPECT_EQ(tickrecord::ListCount(big.data()), 224);
  EXPECT_TRUE(tickrecord::NamesList(big.data(), 52));
  EXPECT_EQ(tickrecord::ListCount(Record("X", {}, -5).data()), 0);
  EXPECT_EQ(tickrecord::SingleList(ListRecord("X", 49).data()), 49);
  EXPECT_EQ(tickrecord::ListCount(nullptr), 0);
}

TEST(BestBuySellListTest, DepthListsByType) {
  const std::pair<int, int> cases[] = {{2, 5}, {3, 5}, {4, 5}, {11, 5}, {15, 5}, {12, 9}, {27, 9}, {1, 0}, {16, 0}, {6, 0}};
  for (const auto& [type, list] : cases) EXPECT_EQ(CTickBestBuySellWnd::GetDepthTickList(type), list) << type;
}

class BestBuySellNotifyTest : public ticktest::TickPaneFixture {
 protected:
  CTickBestBuySellWnd* OpenBook(const char* symbol) {
    OpenLive(symbol, 4, 30, 900, 800);
    auto* book = Child<CTickBestBuySellWnd>(30);
    if (book) book->NeedsRepaint(pane.GetStockKey(), 4, Record(symbol, {}).data());  // the limits as they stand
    return book;
  }
  struct Case {
    int kind;
    std::vector<unsigned char> record;
    bool repaint;
    const char* what;
  };
  void Expect(CTickBestBuySellWnd* book, const std::vector<Case>& cases) {
    CStockKey* key = pane.GetStockKey();
    for (const Case& c : cases)
      EXPECT_EQ(book->NeedsRepaint(key, c.kind, c.record.data()) != FALSE, c.repaint) << c.kind << ": " << c.what;
  }
};

TEST_F(BestBuySellNotifyTest, AnIndexRepaintsForItsDepthListAndTrades) {
  auto* book = OpenBook("TSE.TW");
  ASSERT_TRUE(book);
  ASSERT_EQ(pane.GetStockKey()->GetSymbolType(), 2);
  int16_t set1 = 1;
  std::vector<unsigned char> info(472, 0);
  std::memcpy(info.data(), &set1, 2);
  Expect(book, {
                   {4, Record("TSE.TW", {5}), true, "the depth list"},
                   {4, Record("TSE.TW", {30, 1}), true, "the trades"},
                   {4, Record("TSE.TW", {30}), false, "another list"},
                   {4, Record("TSE.TW", {}), true, "no count: every list"},
                   {4, Record("tse.tw", {5}), true, "the id in other case"},
                   {4, Record("2330.TW", {5}), false, "another symbol"},
                   {5, Record("TSE.TW", {5}), true, "the depth list"},
                   {5, Record("TSE.TW", {48}), false, "another list"},
                   {6, ListRecord("TSE.TW", 5), true, "the depth list"},
                   {6, ListRecord("TSE.TW", 1), true, "the trades"},
                   {6, ListRecord("TSE.TW", 30), false, "another list"},
                   {6, ListRecord("2330.TW", 5), false, "another symbol"},
                   {3, Record("TSE.TW", {}), true, "its quote"},
                   {3, Record("2330.TW", {}), false, "another quote"},
                   {11, info, false, "set 1 is for emerging stocks"},
                   {1, Record("", {}), false, "a reset only reads the list again"},
                   {7, Record("TSE.TW", {5}), false, "other kinds"},
               });
}

TEST_F(BestBuySellNotifyTest, AStockWithoutADepthListRepaintsForItsTradesAndNewLimits) {
  auto* book = OpenBook("2330.TW");
  ASSERT_TRUE(book);
  CStockKey* key = pane.GetStockKey();
  Expect(book, {
                   {4, Record("2330.TW", {30}), true, "no depth list: any trade notice"},
                   {5, Record("2330.TW", {31}), true, "no depth list: any trade notice"},
                   {6, ListRecord("2330.TW", 30), false, "another list"},
                   {6, ListRecord("2330.TW", 1), true, "the trades"},
               });
  // New limit prices repaint a quote notice once.
  const int32_t pairs[] = {10, key->GetField(48)};
  zstock::ApplyFields("2330.TW", pairs, 1);
  key->UpdateQuote();
  Expect(book, {{3, Record("2317.TW", {}), true, "the limits moved"}, {3, Record("2317.TW", {}), false, "noted"}});
  // Through the window: another symbol's notice (not matched) leaves it alone, its own repaints.
  book->Invalidate(FALSE);
  book->UpdateWindow();
  CRect rc;
  book->OnVeltDataNotify(4, Record("2330.TW", {1}).data(), FALSE);
  EXPECT_FALSE(::GetUpdateRect(book->m_hWnd, &rc, FALSE));
  book->OnVeltDataNotify(4, Record("2330.TW", {1}).data(), TRUE);
  EXPECT_TRUE(::GetUpdateRect(book->m_hWnd, &rc, FALSE));
}

}  // namespace

