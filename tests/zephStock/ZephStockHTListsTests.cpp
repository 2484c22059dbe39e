// The tick lists of the HT tick tables: a stock's trades with the book they
// met (39) and its order flow by minute (40) from the market, and lists a
// test scripts with text cells (a symbol code, a side, a mark).
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "zephStock.h"

namespace {

// The stock library is shut down before the base teardown runs. The base call has to stay in the
// override, or the fixture's own cleanup is skipped.
class ZephStockHTListsTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
};

TEST_F(ZephStockHTListsTest, TradesAndOrderFlowOfAStock) {
  Run(5400, 60);
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(1));
  ASSERT_TRUE(key.UpdateTick(39));
  const int n = key.GetTickCurrentIndex(1);
  ASSERT_GT(n, 10);
  ASSERT_EQ(key.GetTickCurrentIndex(39), n) << "one entry a trade of list 1";
  long long total = 0;
  for (int i = 0; i < n; i++) {
    const int price = key.GetTickField(39, i, 48), side = key.GetTickField(39, i, 53);
    // Added before the check of field 52 below, so that field has to include the trade's own
    // volume: trades of 3, 5 and 2 must read 3, 8 and 10.
    total += key.GetTickField(39, i, 51);
    ASSERT_EQ(price, key.GetTickField(1, i, 48)) << i;
    ASSERT_EQ(key.GetTickField(39, i, 47), key.GetTickField(1, i, 47)) << i;
    ASSERT_EQ(key.GetTickField(39, i, 52), total) << "the running volume";
    CString code;
    key.GetTickFieldString(39, i, 1, code);
    ASSERT_EQ(code, "2330.TW") << "the symbol's code, for the tables' symbol look-ups";
    // A trade at the ask met the ask at its price, at the bid the bid.
    if (side == '2') {
      ASSERT_EQ(key.GetTickField(39, i, 50), price) << i;
    }
    // A trade whose side is neither '2' nor '1' gets no check against the book, only the checks
    // above.
    if (side == '1') {
      ASSERT_EQ(key.GetTickField(39, i, 49), price) << i;
    }
  }
  ASSERT_TRUE(key.UpdateTick(40));
  const int m = key.GetTickCurrentIndex(40);
  // Ninety minutes were run, so flow kept by the minute has to give more than 60 entries.
  ASSERT_GT(m, 60);
  // The expected totals are summed from list 1, so list 40 is checked against a different list. A
  // trade of neither side counts in neither total.
  long long buyLots = 0, sellLots = 0;
  for (int i = 0; i < n; i++) {
    if (key.GetTickField(1, i, 53) == '2') buyLots += key.GetTickField(1, i, 51);
    if (key.GetTickField(1, i, 53) == '1') sellLots += key.GetTickField(1, i, 51);
  }
  for (int i = 1; i < m; i++) ASSERT_GE(key.GetTickField(40, i, 42), key.GetTickField(40, i - 1, 42)) << "summed";
  EXPECT_EQ(key.GetTickField(40, m - 1, 42), buyLots);
  EXPECT_EQ(key.GetTickField(40, m - 1, 43), sellLots);
  // An index has neither.
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  EXPECT_FALSE(index.UpdateTick(39));
}

TEST_F(ZephStockHTListsTest, AScriptedListKeepsTextsAndNumbers) {
  Run(600, 60);
  // Cells pair with the field numbers by position: in the first row field 47 gets "32400", field 1
  // gets "2317" and field 197 gets "M".
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 42, {47, 1, 48, 71, 197, 417},
                                  {{"32400", "2317", "10550", "0", "M", "7"}, {"32401", "2330.TW", "", "1", "", "7"}}));
  EXPECT_FALSE(zstock::SetTickList("NOSUCH.TW", 42, {47}, {{"1"}}));
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(42));
  ASSERT_EQ(key.GetTickCurrentIndex(42), 2);
  CString text;
  // The call answers twice: the cell's text goes to the last argument, and the number it spells is
  // returned.
  EXPECT_EQ(key.GetTickFieldString(42, 0, 1, text), 2317);
  EXPECT_EQ(text, "2317");
  EXPECT_EQ(key.GetTickField(42, 0, 48), 10550);
  key.GetTickFieldString(42, 0, 197, text);
  EXPECT_EQ(text, "M");
  key.GetTickFieldString(42, 1, 1, text);
  EXPECT_EQ(text, "2330.TW") << "a text that is no number stays the cell's text";
  // The cast gives -2147483648, the lowest int, so an empty cell stays distinct from one that
  // holds "0".
  EXPECT_EQ(key.GetTickFieldString(42, 1, 48, text), static_cast<int>(0x80000000u)) << "an empty cell has no value";
  EXPECT_TRUE(text.IsEmpty());
  key.GetTickFieldString(42, 1, 71, text);
  EXPECT_EQ(text, "1");
  // A longer script is read at the next update; no fields take it away.
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 42, {47, 1}, {{"1", "A"}, {"2", "B"}, {"3", "C"}}));
  ASSERT_TRUE(key.UpdateTick(42));
  EXPECT_EQ(key.GetTickCurrentIndex(42), 3);
  ASSERT_TRUE(zstock::SetTickList("2330.TW", 42, {}, {}));
  EXPECT_FALSE(key.UpdateTick(42)) << "list 42 has no source in the market";
}

}  // namespace

namespace {

TEST_F(ZephStockHTListsTest, AnEmergingStocksDealersQuoteAroundTheLastPrice) {
  Run(1800, 60);
  CStockKey key;
  ASSERT_TRUE(key.Setup("9101.EM"));
  key.UpdateQuote();
  ASSERT_TRUE(key.UpdateTick(9, 0, 0));
  // The last price is read after UpdateQuote and must be above zero, because every dealer's price
  // below is compared with it.
  const int n = key.GetTickCurrentIndex(9), last = key.GetField(48);
  ASSERT_GT(last, 0);
  ASSERT_EQ(n, 12) << "six dealers a side";
  int bids = 0;
  for (int i = 0; i < n; i++) {
    CString code, side;
    key.GetTickFieldString(9, i, 68, code);
    key.GetTickFieldString(9, i, 71, side);
    const int price = key.GetTickField(9, i, 48);
    EXPECT_EQ(code.GetLength(), 4);
    EXPECT_GT(key.GetTickField(9, i, 69), 0);
    if (side == "0") {
      bids++;
      EXPECT_LE(price, last);
    } else {
      EXPECT_EQ(side, "1");
      EXPECT_GE(price, last);
    }
  }
  // With 12 entries, and each one not "0" required to be "1", six bids also prove six asks.
  EXPECT_EQ(bids, 6);
  // A listed stock has no dealers.
  CStockKey listed;
  ASSERT_TRUE(listed.Setup("2330.TW"));
  EXPECT_FALSE(listed.UpdateTick(9, 0, 0));
}

}  // namespace
