// The Hong Kong queue book in both layouts, the broker rows of its window
// base (numbers, names from table 7 and the separators between levels), and
// the broker row and price level records of the bid/ask detail windows.
#include <gtest/gtest.h>

#include <zephStock.h>

#include <memory>
#include <vector>

#include "HKQueueBook.h"
#include "TickBATableHKDataWnd.h"
#include "TickBrokerRow.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kNone = kStockNoValue;

class HKQueuePaneTest : public ticktest::TickPaneFixture {};

// Wraps the entries as series 9, which Load reads in the queue layout; the price layout test uses
// series 30. The vector is taken by value and moved on, so kQueue itself stays unchanged between
// loads.
CHKQueueSeries Queue(std::vector<int> entries) {
  CHKQueueSeries s;
  s.nSeries = 9;
  s.entries = std::move(entries);
  return s;
}

// Bid levels with 3, 0 and 2 brokers, one ask level with 1; the order counts.
const std::vector<int> kQueue = {3, 1,                                  // levels
                                 100, 10, 3, 99, 20, 0, 98, 30, 2,       // bid levels
                                 101, 40, 1,                             // ask level
                                 7, 1234, 25, 3000, 42,  8,              // brokers: bid then ask
                                 5, 6, 7, 8, 9,  11, 12, 13, 14, 15};    // order counts

// Load finds its way through the flat array by the counts it meets. Entries 0 and 1 give 3 bid
// levels and 1 ask level, so levels of three values fill entries 2 to 13; their third values 3, 0,
// 2 and 1 add up to six brokers at 14 to 19. Order counts start at 20, five to a side, which puts
// the first ask count, 11, at entry 25. Accessors that take both want the level first, then the
// side, 0 for bid and 1 for ask.
TEST(HKQueueBookTest, TheQueueLayoutGivesLevelsBrokersAndOrderCounts) {
  CHKQueueBook book;
  ASSERT_TRUE(book.Load(Queue(kQueue)));
  EXPECT_FALSE(book.IsPriceLayout());
  ASSERT_EQ(book.GetLevelCount(0), 3);
  ASSERT_EQ(book.GetLevelCount(1), 1);
  EXPECT_EQ(book.GetQueueEntries(), 6);
  // Brokers lie in one run, so a level's first broker is found by adding up the counts before it:
  // bid level 2 starts after 3 + 0 brokers and yields 3000 and 42.
  std::vector<int> bid, ask;
  for (int l = 0; l < 3; l++)
    for (int i = 0; i < book.GetBrokerCount(l, 0); i++) bid.push_back(book.GetBrokerAt(l, 0, i));
  for (int i = 0; i < book.GetBrokerCount(0, 1); i++) ask.push_back(book.GetBrokerAt(0, 1, i));
  EXPECT_EQ(bid, (std::vector<int>{7, 1234, 25, 3000, 42}));
  EXPECT_EQ(ask, std::vector<int>{8});
  EXPECT_EQ(book.GetBrokerAt(1, 0, 0), kNone) << "a level without brokers";
  // Index 3 is one past level 0's three brokers. It must give kNone, not 3000, which is next in
  // the run but belongs to level 2.
  EXPECT_EQ(book.GetBrokerAt(0, 0, 3), kNone);
  EXPECT_EQ(book.GetBrokerAt(5, 0, 0), kNone);
  EXPECT_EQ(book.GetOrderCount(2, 0), 7);
  EXPECT_EQ(book.GetOrderCount(0, 1), 11);
  EXPECT_EQ(book.GetOrderCount(5, 0), 0) << "beyond the counts read";
  EXPECT_EQ(book.GetOrderCount(0, 2), 0);
  CString text;
  EXPECT_EQ(book.GetLevelValueText(2, 0, text), 30);
  EXPECT_EQ(text, "30");
  EXPECT_EQ(book.GetLevelValueText(1, 1, text), kNone);
  EXPECT_EQ(text, "--");

  // Brokers running past the series' end are no book; missing order counts only shorten them.
  std::vector<int> cut(kQueue.begin(), kQueue.begin() + 18);
  // The counts call for brokers up to entry 19, but the cut stops at 17. This book object held a
  // good load before, so the zero level count also shows that the old levels are dropped.
  EXPECT_FALSE(book.Load(Queue(cut)));
  EXPECT_EQ(book.GetLevelCount(0), 0) << "a failed load leaves the book empty";
  std::vector<int> shortCounts(kQueue.begin(), kQueue.begin() + 23);
  ASSERT_TRUE(book.Load(Queue(shortCounts)));
  EXPECT_EQ(book.GetOrderCount(2, 0), 7);
  EXPECT_EQ(book.GetOrderCount(0, 1), 0) << "the ask counts follow five bid counts only";
  EXPECT_FALSE(book.Load(Queue({})));
  // At three values a level this would take 6,000,000,000 entries, more than a 32-bit int holds,
  // so the case also covers a size that would wrap if multiplied out in int.
  EXPECT_FALSE(book.Load(Queue({2000000000, 1}))) << "level counts the series cannot hold";
}

// In this layout entries 1 and 2 are the bid and ask level counts, then come the best prices, a
// pair for each level, a broker count for each level and the brokers. In "ask only" the two pairs
// fill entries 3 to 6, so the counts 1 and 2 start at 7 and split the brokers into 77 and 88, 99.
// The grid functions move by 5, which makes the second ask 505.
TEST(HKQueueBookTest, ThePriceLayoutStepsPricesFromTheBestOnTheGrid) {
  CHKQueueSeries s;
  s.nSeries = 30;
  s.fnLowerPrice = [](int p) { return p - 5; };
  s.fnUpperPrice = [](int p) { return p + 5; };
  struct Case {
    const char* what;
    std::vector<int> entries;
    std::vector<int> bidPrices, askPrices;
    int afterPairs;
    std::vector<int> askBrokers;
  } cases[] = {
      // Only an ask side: its best price is entry 3, the pairs start there too.
      {"ask only", {0, 0, 2, 500, 10, 505, 20, 1, 2, 77, 88, 99}, {}, {500, 505}, 7, {77, 88, 99}},
      // Both sides: best bid 3, best ask 4, pairs from 5.
      {"both", {0, 1, 1, 495, 500, 495, 30, 500, 40, 1, 1, 11, 22}, {495}, {500}, 9, {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.entries = c.entries;
    CHKQueueBook book;
    ASSERT_TRUE(book.Load(s));
    EXPECT_TRUE(book.IsPriceLayout());
    ASSERT_EQ(book.GetLevelCount(0), static_cast<int>(c.bidPrices.size()));
    ASSERT_EQ(book.GetLevelCount(1), static_cast<int>(c.askPrices.size()));
    for (size_t i = 0; i < c.bidPrices.size(); i++) EXPECT_EQ(book.GetLevel(int(i), 0)->m_nValue1, c.bidPrices[i]);
    for (size_t i = 0; i < c.askPrices.size(); i++) EXPECT_EQ(book.GetLevel(int(i), 1)->m_nValue1, c.askPrices[i]);
    EXPECT_EQ(book.GetAfterPairsIndex(), c.afterPairs);
    std::vector<int> brokers;
    for (int l = 0; l < book.GetLevelCount(1); l++)
      for (int i = 0; i < book.GetBrokerCount(l, 1); i++) brokers.push_back(book.GetBrokerAt(l, 1, i));
    EXPECT_EQ(brokers, c.askBrokers);
  }
  s.entries = {0, 0, 1, 500, 10, 3, 77};  // three brokers announced, one there
  CHKQueueBook book;
  EXPECT_FALSE(book.Load(s));
}

// A window base that loads its book from a given series and table 7.
class CQueueRowsProbe : public CTickBATableHKDataWnd {
 public:
  // The book and the table must both be set before the lists are built, since rows come from the
  // one and names from the other. The table is only pointed to and has to outlive the calls that
  // use it. A failed assertion leaves Build alone, not the calling test.
  void Build(const CHKQueueSeries& s, CPtrArray* pTable) {
    ASSERT_TRUE(m_book.Load(s));
    m_pBrokerTable = pTable;
    BuildSideList(0);
    BuildSideList(1);
  }
};

TEST(HKQueueBookTest, BrokerRowsNameEachNumberAndSeparateTheLevels) {
  // An entry is a low number, a high number and a name, so "0001" to "0099" covers every broker in
  // that range. The entry twoTexts has no third text: 3000 falls in its range but must get an
  // empty name.
  CStringArray wide, exact, twoTexts;
  for (const char* t : {"0001", "0099", "Wide"}) wide.Add(t);
  for (const char* t : {"1234", "1234", "Exact"}) exact.Add(t);
  for (const char* t : {"3000", "3999"}) twoTexts.Add(t);
  CPtrArray table;
  table.Add(&exact);
  table.Add(&wide);
  table.Add(&twoTexts);
  CQueueRowsProbe wnd;
  wnd.Build(Queue(kQueue), &table);
  std::vector<CString> rows, names;
  for (INT_PTR i = 0; i < wnd.GetRows(0).GetSize(); i++) rows.push_back(wnd.GetRows(0)[i]);
  for (INT_PTR i = 0; i < wnd.GetNames(0).GetSize(); i++) names.push_back(wnd.GetNames(0)[i]);
  EXPECT_EQ(wnd.GetSideListSize(0), 8);
  // Numbers are padded to four digits. Bid level 0 gives three rows, "-1s" leads in level 1, whose
  // lack of brokers still takes one empty row, and "-2s" leads in level 2 with its two: 3 + 1 + 1
  // + 1 + 2 = 8. Names keep the same positions, separators included, so one index serves both
  // lists.
  EXPECT_EQ(rows, (std::vector<CString>{"0007", "1234", "0025", "-1s", "", "-2s", "3000", "0042"}));
  EXPECT_EQ(names, (std::vector<CString>{"Wide", "Exact", "Wide", "-1s", "", "-2s", "", "Wide"}));
  EXPECT_EQ(wnd.GetRows(1).GetSize(), 1);
  EXPECT_EQ(wnd.GetRows(1)[0], "0008");
  // The number is matched by value, not as text: an unpadded "7" still falls between "0001" and
  // "0099".
  EXPECT_EQ(wnd.FindBrokerEntry("7"), &wide);
  EXPECT_EQ(wnd.FindBrokerEntry("4000"), nullptr);

  CQueueRowsProbe empty;
  empty.Build(Queue({1, 0, 100, 10, 0}), &table);
  ASSERT_EQ(empty.GetRows(0).GetSize(), 1) << "one level without brokers: one empty row";
  EXPECT_EQ(empty.GetRows(0)[0], "");
  EXPECT_EQ(empty.GetNames(0)[0], "");
}

// Over the simulated market: a Hong Kong symbol's queue is read from its key,
// a Taiwan symbol gives no book.
TEST_F(HKQueuePaneTest, TheQueueWindowBaseReadsTheHongKongQueueOfItsPane) {
  OpenLive("0700.HK", 4, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->GetSymbolType(), 16);
  // Table 7 is reached through static calls and may already be there, so it is added only when
  // absent. This has to come before OnSymbolChange for the rows to get their names.
  ASSERT_NE(CStockKey::GetInfoArray(7) ? 1 : CStockKey::AddInfoData(7), 0);
  CTickBATableHKDataWnd wnd;
  wnd.SetOwnerPane(&pane);
  wnd.OnSymbolChange();
  const CHKQueueBook& book = wnd.GetBook();
  ASSERT_GT(book.GetLevelCount(0), 0);
  ASSERT_GT(book.GetBrokerCount(0, 0), 0);
  EXPECT_GE(book.GetBrokerAt(0, 0, 0), 1000);
  CString price;
  EXPECT_EQ(wnd.GetBestPriceText(key, 0, price), key->GetField(17));
  EXPECT_NE(price, "--");
  EXPECT_EQ(book.GetLevel(0, 0)->m_nValue1, key->GetField(397));
  ASSERT_EQ(wnd.GetRows(0).GetSize(), wnd.GetSideListSize(0));
  EXPECT_EQ(wnd.GetNames(0).GetSize(), wnd.GetRows(0).GetSize());
  EXPECT_FALSE(wnd.GetNames(0)[0].IsEmpty()) << "named from table 7";
  // The notice carries no record, only kind 5 and the matched flag, so marking the window dirty
  // must not depend on reading one.
  wnd.OnVeltDataNotify(5, nullptr, TRUE);
  EXPECT_TRUE(wnd.IsDirty());

  auto tw = NewKey("2330.TW");
  CHKQueueBook other;
  EXPECT_FALSE(other.Load(tw.get(), 9)) << "exchange 7 only";
  EXPECT_FALSE(other.Load(nullptr, 9));
  EXPECT_EQ(FormatBestPrice(nullptr, 0, price), kNone);
  EXPECT_EQ(price, "--");
}

TEST(TickBrokerRowTest, ShortNamesPricesAndTheLevelArray) {
  // Lengths are in bytes, two to a double-byte character: four of them are Left(8). In the next
  // case the leading "AB" does not count towards the four, so ten bytes remain.
  const CString six = "\xA4\xA4\xA4\xE5\xA5\xC1\xB0\xEA\xA4\xA4\xA4\xE5";  // six double-byte characters
  EXPECT_EQ(CTickBrokerRow::CutAfterDoubleByteChars(six, 4), six.Left(8));
  EXPECT_EQ(CTickBrokerRow::CutAfterDoubleByteChars("AB\xA4\xA4\xA4\xE5\xA5\xC1\xB0\xEA\xA4\xA4", 4),
            "AB\xA4\xA4\xA4\xE5\xA5\xC1\xB0\xEA") << "single bytes before stay";
  EXPECT_EQ(CTickBrokerRow::CutAfterDoubleByteChars(six.Left(6), 4), six.Left(6)) << "three stay whole";

  CTickBrokerRow row;
  EXPECT_EQ(row.GetPrice(), kNone);
  row.Set("1020", 1500, kNone);
  row.m_strName = "Name";
  row.m_strExtra1 = "X1";
  row.m_strExtra2 = "X2";
  // With the flag set the two extra texts sit between name and quantity, pushing the quantity from
  // slot 1 to slot 3; the caller's array therefore needs four slots.
  CString texts[4];
  row.GetDisplayTexts(texts, TRUE, nullptr);
  EXPECT_EQ(texts[0], "Name");
  EXPECT_EQ(texts[1], "X1");
  EXPECT_EQ(texts[3], "1500");
  row.GetDisplayTexts(texts, FALSE, nullptr);
  EXPECT_EQ(texts[1], "1500");
  EXPECT_EQ(row.GetPriceText(nullptr), "");

  CTickPriceLevelArray levels;
  for (int p : {30, 10, 30, 20, 5}) {
    CTickPriceLevel l;
    l.m_nPrice = p;
    l.m_nVolume = p * 2;
    levels.Add(l);
  }
  // The last index is inclusive: 3 puts four levels in use. Sorting covers just those, so 5 stays
  // at the end although it is the lowest price.
  levels.SetLastIndex(3);  // the fifth is not in use
  levels.SortByPrice();
  std::vector<int> prices;
  for (INT_PTR i = 0; i < levels.GetSize(); i++) prices.push_back(levels[i].m_nPrice);
  EXPECT_EQ(prices, (std::vector<int>{10, 20, 30, 30, 5})) << "equal prices both kept";
  CTickPriceLevelArray more;
  more.Add(CTickPriceLevel());
  // Append returns the index of the first level added, here the old size 5, and leaves the last
  // index at 3, as the resets below show.
  EXPECT_EQ(levels.Append(more), 5);
  ASSERT_EQ(levels.GetSize(), 6);
  EXPECT_EQ(levels[5].m_nPrice, kNone);
  // FALSE clears up to the last index, TRUE the whole array. A cleared price is 0, unlike the
  // kNone of a newly constructed level, so code testing for an unused level meets both values.
  levels.ResetLevels(FALSE);
  EXPECT_EQ(levels[3].m_nPrice, 0);
  EXPECT_EQ(levels[4].m_nPrice, 5) << "beyond the last index";
  levels.ResetLevels(TRUE);
  EXPECT_EQ(levels[5].m_nPrice, 0);
}

TEST_F(HKQueuePaneTest, BrokerRowColoursFollowTheLimitsAndTheReference) {
  Open("2330.TW", 4, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  const int ref = key->GetField(6), up = key->GetField(10), down = key->GetField(11);
  // A zero reference would make the reference case the same as the no-price case with 0 below, and
  // the two could no longer be told apart.
  ASSERT_GT(ref, 0);
  // Limits are tested ahead of the reference, so the upper limit expects 347 on 31 and not the
  // plain rise's 28 on 20. Both kNone and 0 count as no price and take the reference's colours;
  // without that, 0 would look like a fall.
  struct Case {
    int price, text, back;
  } cases[] = {{up, 347, 31}, {down, 348, 33}, {ref, 27, 20}, {kNone, 27, 20}, {0, 27, 20},
               {key->FindUpperPrice(ref), 28, 20}, {key->FindLowerPrice(ref), 29, 20}};
  for (const Case& c : cases) {
    CTickBrokerRow row;
    row.Set("1020", 1, c.price);
    COLORREF text = 0, back = 0;
    row.GetPriceColors(&scheme, key, text, back);
    EXPECT_EQ(text, scheme.GetColor(c.text)) << c.price;
    EXPECT_EQ(back, scheme.GetColor(c.back)) << c.price;
  }
  CTickBrokerRow row;
  row.Set("1020", 1, ref);
  EXPECT_FALSE(row.GetPriceText(key).IsEmpty());
}

}  // namespace
