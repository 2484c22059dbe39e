// The ranking list symbols' list 1: the accumulated order cancellations and
// the orders entered of the mainland stocks, figured from the market.
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "zephStock.h"

namespace {

// Reads ranking lists through a fresh key over a stepped market. ReadRanking checks the shape of a
// list as it goes and hands back its rows by code, so tests can compare two lists or two times.
class ZephStockRankListsTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // code -> shares of the ranking now, checking its order and its texts.
  std::map<std::string, long long> ReadRanking(const char* id, const char* suffix) {
    std::map<std::string, long long> out;
    CStockKey key;
    // The function returns a value, where gtest's ASSERT macros do not compile, so a failure here
    // is recorded and the reading goes on.
    EXPECT_TRUE(key.Setup(id)) << id;
    EXPECT_TRUE(key.UpdateTick(1, 0, 0));
    const int n = key.GetTickCurrentIndex(1);
    // -1 marks that no row has been seen; the shares are checked to be above 0, so it can't be
    // mistaken for one.
    long long previous = -1;
    for (int i = 0; i < n; i++) {
      CString code, value, time;
      key.GetTickFieldString(1, i, 1, code);
      key.GetTickFieldString(1, i, 51, value);
      key.GetTickFieldString(1, i, 47, time);
      const long long shares = std::stoll(std::string(value));
      EXPECT_EQ(code.GetLength(), 6) << id << " row " << i;
      // The rows carry bare codes, so the caller supplies the exchange: the rows of 04BB.SH are
      // looked up with .SZ.
      EXPECT_NE(market_->GetUniverse().FindSymbol(std::string(code) + suffix), nullptr) << code;
      EXPECT_GT(shares, 0);
      if (previous >= 0) {
        EXPECT_LE(shares, previous) << "largest first";
      }
      previous = shares;
      CString quoteTime;
      key.GetFieldString(47, quoteTime);
      EXPECT_EQ(time, quoteTime) << "the rows carry the time of the ranking";
      EXPECT_EQ(time.GetLength(), 8);
      out[std::string(code)] = shares;
    }
    return out;
  }
};

TEST_F(ZephStockRankListsTest, CancellationsRankAnExchangesStocksAndOnlyGrow) {
  Run(5400, 60);
  const auto early = ReadRanking("04AB.SH", ".SH");
  EXPECT_EQ(early.size(), 5u) << "every Shanghai stock that traded on the side";
  EXPECT_EQ(ReadRanking("04AA.SH", ".SH").size(), 5u);
  EXPECT_FALSE(ReadRanking("04BB.SH", ".SZ").empty()) << "the second market ranks the Shenzhen stocks";
  Run(3600, 60);
  const auto later = ReadRanking("04AB.SH", ".SH");
  // Stocks may join the ranking later, but one that was in it must still be there with no fewer
  // shares.
  for (const auto& [code, shares] : early) {
    ASSERT_TRUE(later.count(code)) << code;
    EXPECT_GE(later.at(code), shares) << code << ": cancellations only add up";
  }
}

TEST_F(ZephStockRankListsTest, OrderListsCountTheOrdersEnteredAndTheirValue) {
  Run(5400, 60);
  for (const char* id : {"01AB.SH", "01AA.SH"}) {
    const auto ranking = ReadRanking(id, ".SH");
    EXPECT_EQ(ranking.size(), 5u) << id;
    CStockKey key;
    ASSERT_TRUE(key.Setup(id));
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    for (int i = 0; i < key.GetTickCurrentIndex(1); i++) {
      CString code;
      key.GetTickFieldString(1, i, 1, code);
      const double shares = key.GetTickField(1, i, 51), orders = key.GetTickField(1, i, 255);
      CStockKey stock;
      ASSERT_TRUE(stock.Setup(code + ".SH"));
      const int lot = market_->GetUniverse().FindSymbol(std::string(code) + ".SH")->lotSize;
      EXPECT_GT(orders, 0) << code;
      // At a lot of 100, 12000 shares can come from at most 120 orders.
      EXPECT_LE(orders, shares / lot) << code << ": an order is at least a lot";
      EXPECT_EQ(key.GetTickField(1, i, 149), 100) << "the value's unit";
      // The value at about the day's prices, within the ten percent limits.
      const double price = key.GetTickField(1, i, 150) * 100.0 / shares * 100;
      // Field 150 is in units of 100, and the last factor of 100 brings the price to the scale of
      // field 6: a value of 15000 over 100000 shares is 15.00, or 1500. The 0.11 leaves a little
      // room beyond ten percent.
      EXPECT_NEAR(price / stock.GetField(6), 1.0, 0.11) << code;
    }
  }
  // What traded is part of what was entered: the orders outnumber the cancellations.
  const auto entered = ReadRanking("01AB.SH", ".SH"), cancelled = ReadRanking("04AB.SH", ".SH");
  for (const auto& [code, shares] : cancelled) {
    ASSERT_TRUE(entered.count(code)) << code;
    EXPECT_GT(entered.at(code), shares) << code;
  }
}

TEST_F(ZephStockRankListsTest, IndustryListsHoldTheIndustriesAndTheirMembersInOrder) {
  Run(5400, 60);
  const struct {
    const char* id;
    const char* suffix;
  } cases[] = {{"02A.SH", ".SH"}, {"02B.SH", ".SZ"}};
  for (const auto& c : cases) {
    CStockKey key;
    ASSERT_TRUE(key.Setup(c.id));
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    // List 1 holds the industries and list 28 their members, and the two are matched by position,
    // so both are read before counting.
    ASSERT_TRUE(key.UpdateTick(28, 0, 0));
    const int industries = key.GetTickCurrentIndex(1), members = key.GetTickCurrentIndex(28);
    ASSERT_GT(industries, 1) << c.id;
    // g runs on through list 28 and is not reset per industry: with counts 3 and 2, the first
    // industry takes members 0 to 2 and the second 3 and 4.
    int g = 0, total = 0;
    long long previous = -1;
    for (int i = 0; i < industries; i++) {
      CString code;
      key.GetTickFieldString(1, i, 1, code);
      EXPECT_FALSE(code.IsEmpty());
      const int count = key.GetTickField(1, i, 256), turnover = key.GetTickField(1, i, 51);
      if (previous >= 0) {
        EXPECT_LE(turnover, previous) << "largest first";
      }
      previous = turnover;
      long long sum = 0;
      for (int m = 0; m < count; m++, g++) {
        CString member;
        key.GetTickFieldString(28, g, 1, member);
        EXPECT_NE(market_->GetUniverse().FindSymbol(std::string(member) + c.suffix), nullptr) << member;
        sum += key.GetTickField(28, g, 51);
      }
      // Each figure is a whole number, so the sum may drift from the industry's by up to one for
      // each member; the tolerance is the member count.
      EXPECT_NEAR(static_cast<double>(sum), turnover, count) << code << ": its members make its turnover";
      total += count;
    }
    EXPECT_EQ(total, members) << "the members follow their industries one after another";
  }
}

TEST_F(ZephStockRankListsTest, SingleCancellationListsHoldTheTenLargestWithTimeAndPrice) {
  Run(5400, 60);
  for (const char* id : {"03AB.SH", "03AA.SH", "03BB.SH"}) {
    CStockKey key;
    ASSERT_TRUE(key.Setup(id));
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    const int n = key.GetTickCurrentIndex(1);
    EXPECT_EQ(n, 10) << id << ": ten of the stocks' cancellations";
    long long previous = -1;
    for (int i = 0; i < n; i++) {
      CString code, at, shares;
      key.GetTickFieldString(1, i, 1, code);
      key.GetTickFieldString(1, i, 258, at);
      key.GetTickFieldString(1, i, 51, shares);
      EXPECT_EQ(at.GetLength(), 8) << at;
      // The text is a fixed-width hh:mm:ss, so comparing it as text orders it by time.
      EXPECT_GE(at, CString("09:15:00")) << "since the opening auction";
      EXPECT_GT(key.GetTickField(1, i, 48), 0) << "a price of the book";
      const long long v = std::stoll(std::string(shares));
      if (previous >= 0) {
        EXPECT_LE(v, previous) << "largest first";
      }
      previous = v;
    }
  }
}

TEST_F(ZephStockRankListsTest, OrdinarySymbolsKeepTheirTrades) {
  Run(3600, 60);  // the mainland market opens at 9:30
  CStockKey key;
  ASSERT_TRUE(key.Setup("600519.SH"));
  ASSERT_TRUE(key.UpdateTick(1, 0, 0));
  ASSERT_GT(key.GetTickCurrentIndex(1), 0);
  EXPECT_GT(key.GetTickField(1, 0, 48), 0) << "a stock's list 1 is its trades";
  CString text;
  key.GetTickFieldString(1, 0, 1, text);
  // Field 1 is the code column of a ranking; a plain trade has none, so its text is empty.
  EXPECT_TRUE(text.IsEmpty());
}

// The special groups' live rankings: list 10 is the twenty listed stocks at
// the top, ranked at the minute's start, so trades later in the minute move
// nothing until the next one.
TEST_F(ZephStockRankListsTest, LiveRankingsHoldTheTopTwentyListedStocksOfTheMinute) {
  Run(5400, 60);  // 10:30:00: the minute's trades are all revealed
  const sim::Universe& u = market_->GetUniverse();
  // value gives the number a ranking must have in falling order. RKDN.TW negates the change, so a
  // stock down 300 counts as 300 and the deepest fall comes first under the same check.
  const struct {
    const char* id;
    const char* name;
    long long (*value)(const sim::Quote&);
  } cases[] = {
      {"RKVOL.TW", "成交量排行", [](const sim::Quote& q) { return static_cast<long long>(q.volume); }},
      {"RKUP.TW", "漲幅排行", [](const sim::Quote& q) { return static_cast<long long>(q.ChangeRatio()); }},
      {"RKDN.TW", "跌幅排行", [](const sim::Quote& q) { return -static_cast<long long>(q.ChangeRatio()); }},
  };
  for (const auto& c : cases) {
    CStockKey key;
    ASSERT_TRUE(key.Setup(c.id)) << c.id;
    ASSERT_TRUE(key.UpdateTick(10, 0, 0));
    ASSERT_EQ(key.GetTickCurrentIndex(10), 20) << c.id;
    std::set<std::string> ranked;
    // Change ratios can be negative, so -1 would not do as a start; the largest long long lets any
    // first value pass.
    long long previous = LLONG_MAX;
    for (int i = 0; i < 20; i++) {
      CString member;
      key.GetTickFieldString(10, i, 105, member);
      const sim::Symbol* s = u.FindSymbol(std::string(member));
      ASSERT_NE(s, nullptr) << c.id << " row " << i << ": " << member;
      EXPECT_EQ(s->subExchange, 'T') << member << ": listed stocks only";
      EXPECT_EQ(s->type, sim::SymbolType::Stock) << member;
      const long long v = c.value(market_->GetQuote(s->index));
      EXPECT_LE(v, previous) << c.id << " row " << i;
      previous = v;
      ranked.insert(s->id);
    }
    // previous now holds the twentieth row's value. No other listed stock may beat it; a tie
    // passes, as either stock could have taken the last place. Stocks with no liquidity are left
    // out.
    for (const sim::Symbol& s : u.Symbols()) {
      if (s.exchange != "TW" || s.subExchange != 'T' || s.type != sim::SymbolType::Stock || s.liquidity <= 0 ||
          ranked.count(s.id))
        continue;
      EXPECT_LE(c.value(market_->GetQuote(s.index)), previous) << c.id << ": " << s.id << " left out";
    }
    CString title;
    key.GetFieldString(155, title);
    EXPECT_EQ(std::string(title), std::string(c.name) + " 10:30");
  }

  CStockKey key;
  ASSERT_TRUE(key.Setup("RKVOL.TW"));
  ASSERT_TRUE(key.UpdateTick(10, 0, 0));
  std::vector<std::string> first;
  for (int i = 0; i < 20; i++) {
    CString member;
    key.GetTickFieldString(10, i, 105, member);
    first.emplace_back(member);
  }
  Run(50, 10);  // 10:30:50: the volumes grew within the minute
  ASSERT_TRUE(key.UpdateTick(10, 0, 0));
  EXPECT_FALSE(key.IsTickUpdated(10)) << "ranked once a minute";
  // 50 and 10 seconds make the full minute, 10:31:00, at which the list is ranked anew.
  Run(10, 10);
  ASSERT_TRUE(key.UpdateTick(10, 0, 0));
  CString title;
  key.GetFieldString(155, title);
  EXPECT_EQ(std::string(title), "成交量排行 10:31");
  // Field 47 is in seconds since midnight: 36000 + 1860 = 37860.
  EXPECT_EQ(key.GetTickField(10, 0, 47), 10 * 3600 + 31 * 60);
}

// A key set up to follow its symbol (flag 1, as a special list's) subscribes
// it while the key lives: the ranking's new list reaches the window and
// re-reads the key's list 10; after the key, nothing comes.
TEST_F(ZephStockRankListsTest, AFollowingKeyHearsItsRankingsNewListWhileItLives) {
  // Held by pointer so the test can end the key's life midway. key and told are declared before
  // the window, so they outlive the callback that uses them.
  auto key = std::make_unique<CStockKey>();
  std::vector<std::string> told;
  velttest::NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_TICKLIST) return;
    told.emplace_back(reinterpret_cast<const char*>(rec));
    if (key) {
      EXPECT_EQ(key->OnVeltSDataNotify(kind, rec), 1);
    }
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(key->Setup("RKUP.TW", 1));
  // Set up without the flag, as the contrast: its ranking must bring no notice to the window.
  CStockKey plain;
  ASSERT_TRUE(plain.Setup("RKDN.TW"));
  Run(120, 10);
  Pump();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(std::count(told.begin(), told.end(), "RKUP.TW"), static_cast<long>(told.size()))
      << "the plain key subscribes nothing";
  EXPECT_EQ(key->GetTickCurrentIndex(10), 20) << "the notice read the list";
  // Two minutes run from 9:00, so the list is the one ranked at 9:02, 32520 seconds into the day.
  EXPECT_EQ(key->GetTickField(10, 0, 47), 9 * 3600 + 2 * 60);
  key.reset();
  // Notices already told are cleared after the key is gone, so whatever the next two minutes add
  // would have come without a subscriber.
  told.clear();
  Run(120, 10);
  Pump();
  EXPECT_TRUE(told.empty());
}

}  // namespace
