// The trade record history: records built from quote packets, the two
// bounded lists, the rows filled from them and the placeholder rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <KorrProxy.h>
#include <TimeSalesGrid.h>
#include <TradeHistory.h>

#include "QuoteRowFixture.h"

using namespace quoterowtest;
namespace qp = quotepacket;

namespace {

struct Row : ITradeRow {
  bool window = true;
  std::vector<CTradeRecord> got;
  BOOL HasRowWindow() const override { return window; }
  void SetTradeRecord(const CTradeRecord& r) override { got.push_back(r); }
};

class TradeHistoryTest : public QuoteRowFixture {
 protected:
  void SetUp() override {
    QuoteRowFixture::SetUp();
    history.SetSymbolList(&m_stocks);
  }
  // A tick of the key at the second, priced last on reference ref.
  void Add(int key, int seconds, int last = 1012, int ref = 1000) {
    history.Add(key, Packet().Set(qp::kSeconds, seconds).Set(qp::kLast, last).Set(qp::kRef, ref)
                         .Set(qp::kUpper, 1100).Set(qp::kLower, 900).data(), 1);
  }
  CTradeHistory history;
};

TEST_F(TradeHistoryTest, RecordTexts) {
  struct Case {
    const char* what;
    int key, seconds, ref, last, bid;
    const char *time, *price, *change;
    int priceValue, changeValue, upper;
  } cases[] = {
      {"rise", kFixed, 34200, 1000, 1012, kNone, "09:30:00", "10.12", "0.12", 1012, 12, 1100},
      {"no time", kFixed, 0, 1000, 988, kNone, "", "9.88", "-0.12", 988, -12, 1100},
      {"no reference: a price without a change", kFixed, 1, kNone, 1012, kNone, "00:00:01", "10.12", "--", 1012,
       kNone, 0},
      {"no price: neither", kFixed, 1, 1000, kNone, kNone, "00:00:01", "", "", 0, kNone, 0},
      {"kind 17 prices by the bid", kType17, 1, 1000, 1000, 1012, "00:00:01", "10.12", "0.00", 1012, 0, 1100},
  };
  for (const Case& c : cases) {
    CTradeRecord r;
    r.nSymbolIndex = c.key;
    Packet p;
    p.Set(qp::kSeconds, c.seconds).Set(qp::kRef, c.ref).Set(qp::kLast, c.last).Set(qp::kBid, c.bid);
    p.Set(qp::kUpper, 1100).Set(qp::kLower, 900);
    ASSERT_TRUE(history.FillRecord(&r, p.data(), 1)) << c.what;
    EXPECT_STREQ(r.strTime, c.time) << c.what;
    EXPECT_STREQ(r.strPrice, c.price) << c.what;
    EXPECT_STREQ(r.strChange, c.change) << c.what;
    EXPECT_EQ(r.nPrice, c.priceValue) << c.what;
    EXPECT_EQ(r.nChange, c.changeValue) << c.what;
    EXPECT_EQ(r.nUpper, c.upper) << c.what;
    EXPECT_STREQ(r.strSymbolId, kIds[c.key]) << c.what;
  }
  CTradeRecord r;
  r.nSymbolIndex = kStock;
  ASSERT_TRUE(history.FillRecord(&r, Packet().Set(qp::kLast, 5050).data(), 1));
  EXPECT_STREQ(r.strName, "Cement");

  // Nothing to build from: no list, no quote, an index the list does not hold.
  r.nSymbolIndex = kKeyCount;
  EXPECT_FALSE(history.FillRecord(&r, Packet().data(), 1));
  EXPECT_FALSE(history.FillRecord(&r, nullptr, 1));
  CTradeHistory unwatched;
  r.nSymbolIndex = kFixed;
  EXPECT_FALSE(unwatched.FillRecord(&r, Packet().data(), 1));
  unwatched.Add(kFixed, Packet().data(), 1);
  EXPECT_TRUE(unwatched.GetListA().empty());
}

TEST_F(TradeHistoryTest, ListsKeepTheNewestAndRowsTakeThemOnce) {
  for (int i = 1; i <= 11; i++) Add(kFixed, i);
  ASSERT_EQ(history.GetListA().size(), 10u);
  ASSERT_EQ(history.GetListB().size(), 10u);
  EXPECT_STREQ(history.GetListA().front().strTime, "00:00:11");
  EXPECT_STREQ(history.GetListA().back().strTime, "00:00:02");  // the first went

  std::vector<Row> rows(3);
  rows[1].window = false;  // its record is taken all the same
  std::vector<ITradeRow*> ptrs{&rows[0], &rows[1], &rows[2]};
  ASSERT_TRUE(history.FillRows(ptrs));
  ASSERT_EQ(rows[0].got.size(), 1u);
  EXPECT_STREQ(rows[0].got[0].strTime, "00:00:11");
  EXPECT_TRUE(rows[1].got.empty());
  EXPECT_STREQ(rows[2].got[0].strTime, "00:00:09");
  EXPECT_EQ(history.GetListA().size(), 7u);

  // A short of rows is topped up from the start of B.
  history.ClearA();
  Add(kFixed, 20);
  for (Row& r : rows) r.got.clear();
  ASSERT_TRUE(history.FillRows(ptrs));
  EXPECT_STREQ(rows[0].got[0].strTime, "00:00:20");
  EXPECT_STREQ(rows[2].got[0].strTime, "00:00:11");  // B's second
  EXPECT_EQ(history.GetListA().size(), 10u - 3u);

  history.ClearA();
  history.ClearB();
  for (Row& r : rows) r.got.clear();
  EXPECT_FALSE(history.FillRows(ptrs));
  EXPECT_TRUE(rows[0].got.empty());
}

TEST_F(TradeHistoryTest, SymbolIdsAndRemoval) {
  Add(kFixed, 1);  // X
  Add(kStock, 2);  // Y
  Add(kFixed, 3);  // X
  history.ClearB();
  // A holds X, Y, X from the newest: X then Y.
  CString ids;
  EXPECT_EQ(history.JoinSymbolIds(ids), 2);
  EXPECT_STREQ(ids, "2002.TW,1101.TW");
  Add(kSpread, 4);  // in A and B
  EXPECT_EQ(history.JoinSymbolIds(ids), 3);
  EXPECT_STREQ(ids, "SP.TF,2002.TW,1101.TW");

  history.RemoveSymbol(kFixed);
  EXPECT_EQ(history.JoinSymbolIds(ids), 2);
  EXPECT_STREQ(ids, "SP.TF,1101.TW");
  history.ClearA();
  history.ClearB();
  EXPECT_EQ(history.JoinSymbolIds(ids), 0);
  EXPECT_STREQ(ids, "");
}

TEST_F(TradeHistoryTest, PlaceholderRowsAndTheMarqueeItemAsARow) {
  Row row;
  std::vector<ITradeRow*> rows{&row, nullptr};
  ASSERT_FALSE(KorrIsLogin());
  EXPECT_TRUE(history.ShowPlaceholderRows(rows));
  ASSERT_EQ(row.got.size(), 1u);
  EXPECT_STREQ(row.got[0].strTime, "");
  EXPECT_STREQ(row.got[0].strName, zephtest::LoadText(CTradeHistory::kIdsNotLoggedIn));
  EXPECT_EQ(row.got[0].nSymbolIndex, -1);
  EXPECT_EQ(row.got[0].nPrice, 0);

  // The time-and-sales item shows a record: a change colours it, none leaves it flat.
  Add(kFixed, 34200, 1100, 1000);
  Add(kFixed, 34201, 1012, kNone);
  CMarqueeItemArray items;
  ASSERT_TRUE(CreateMarqueeItemsOf<CTimeSalesMarqueeItem>(items, 2));
  ASSERT_TRUE(history.FillRows(CTimeSalesGrid::RowsOf(items)));
  auto* first = static_cast<CTimeSalesMarqueeItem*>(items[0]);
  auto* second = static_cast<CTimeSalesMarqueeItem*>(items[1]);
  EXPECT_STREQ(first->GetTick().strTime, "09:30:01");
  EXPECT_EQ(first->GetState(), 0);  // no change
  EXPECT_STREQ(second->GetTick().strPrice, "11.00");
  EXPECT_EQ(second->GetTick().nPosition, kFixed);
  EXPECT_EQ(second->GetState(), 3);  // at the upper limit
  for (int i = 0; i < items.GetSize(); i++) delete items[i];
}

}  // namespace
