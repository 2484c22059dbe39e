// The quote cache on the proxy: pools, notifications to a window, fields,
// texts, ticks, the tick grid and the worker copy.
#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "zephStock.h"
#include "zwin/Utf8.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;
using velttest::Tw;

// What a window sees of one symbol while it handles 1124 as the program's
// stock manager does: the key first, then the cache.
class ZephStockTest : public MarketFixture {
 protected:
  // The window goes first because its handler uses the pool. The pool then releases its keys, the
  // cache is closed, and the market they all read from goes last.
  void TearDown() override {
    window_.reset();
    pool_.reset();
    zephStockFini();
    MarketFixture::TearDown();
  }
  // The pool must exist before the window, since the handler uses pool_ without a check.
  // Notifications go to the window's handle, so VeltSInit comes last.
  void Start(const char* owner = "panes") {
    pool_ = std::make_unique<CStockkeyPoolMgr>(0);
    ASSERT_TRUE(pool_->Init(owner));
    window_ = std::make_unique<NotifyWindow>([this](int kind, const unsigned char* rec) {
      // The record begins with the symbol's id as a zero-terminated text, so it can be read as a
      // string whatever the kind.
      ids_.insert(reinterpret_cast<const char*>(rec));
      // The pool says whether the notice concerns one of its keys, and by the time it returns the
      // key is up to date. That is why the quote can be checked right here, inside the handler.
      if (pool_->DoVeltSDataNotify(kind, rec)) {
        ++concerned_;
        if (CStockKey* k = pool_->GetPoolStockKey("2330.TW"); k && kind == VELTS_QUOTE) {
          // In the handler the key already answers the market's quote.
          EXPECT_EQ(k->GetField(48), market_->GetQuote(Index("2330.TW")).last);
        }
      }
      // The cache is told of each notification, including those that the pool did not count as its
      // own.
      zephStockVeltSDataNotify(window_->hwnd(), kind, rec);
    });
    ASSERT_TRUE(VeltSInit(window_->hwnd(), 1, "app", "", 3));
  }
  std::unique_ptr<CStockkeyPoolMgr> pool_;
  std::unique_ptr<NotifyWindow> window_;
  // This collects the ids of all notices since the start and is never cleared, so a test can show
  // that no other symbol was delivered.
  std::set<std::string> ids_;
  int concerned_ = 0;
};

TEST_F(ZephStockTest, PoolSubscriptionDeliversQuotesAndTicksTheKeyAnswers) {
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  CStockKey* k = pool_->GetPoolStockKey("2330.TW");
  ASSERT_NE(k, nullptr);
  // Running the market only posts notifications. They are handled, and the key is updated, when
  // Pump empties the window's queue, so reading the key between the two calls would give older
  // values.
  Run(1200);
  Pump();
  EXPECT_GT(concerned_, 0);
  EXPECT_EQ(ids_, (std::set<std::string>{"2330.TW"}));

  sim::Quote q = market_->GetQuote(Index("2330.TW"));
  ASSERT_GT(q.last, 0);
  EXPECT_EQ(k->GetField(48), q.last);
  EXPECT_EQ(k->GetField(52), q.volume);
  EXPECT_EQ(k->GetField(6), q.reference);
  EXPECT_EQ(k->GetField(10), q.limitUp);
  EXPECT_EQ(k->GetField(49), q.bid[0].price);
  EXPECT_EQ(k->GetField(3), 20260105);
  EXPECT_TRUE(k->IsQuoteValid());

  std::vector<sim::Trade> trades = market_->GetTrades(Index("2330.TW"));
  ASSERT_EQ(k->GetTickCurrentIndex(1), int(trades.size()));
  int n = k->GetTickCurrentIndex(1);
  EXPECT_EQ(k->GetTickField(1, n - 1, 48), q.last);
  EXPECT_EQ(k->GetTickField(1, n - 1, 52), q.volume);  // accumulated volume meets the day's
  // Tick times are seconds of the day. The first trade has to lie within the 1200 seconds just
  // run, between 32400 (09:00) and 33600 (09:20).
  int t = k->GetTickField(1, 0, 47);
  EXPECT_GE(t, 9 * 3600);
  EXPECT_LE(t, 9 * 3600 + 1200);
  EXPECT_EQ(k->GetTickField(1, n, 48), kStockNoValue);  // past the end
  // The last trade's change and ratio are the quote's.
  EXPECT_EQ(k->GetTickField(1, n - 1, 78), k->GetField(48) - k->GetField(6));
  // The ratio is computed once for the tick and once for the quote. Both the numbers and the texts
  // must agree, or a tick list and a quote line would show different figures for the same trade.
  EXPECT_EQ(k->GetTickField(1, n - 1, 79), k->GetField(79));
  CString change, ratio;
  k->GetFieldString(79, ratio);
  k->GetTickFieldString(1, n - 1, 79, change);
  EXPECT_EQ(change, ratio);
}

TEST_F(ZephStockTest, ANewTradingDateResetsTheKeysTicks) {
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  CStockKey* k = pool_->GetPoolStockKey("2330.TW");
  Run(3600, 60);
  Pump();
  int dayOne = k->GetTickCurrentIndex(1);
  ASSERT_GT(dayOne, 0);

  // The clock jumps straight to the next trading day. As this bypasses Run, the notifications are
  // flushed by hand before they are pumped.
  market_->GetClock().SetTime(Tw(20260106, 90200));
  market_->Step();
  ASSERT_TRUE(VeltSimFlush(5000));
  Pump();
  std::vector<sim::Trade> trades = market_->GetTrades(Index("2330.TW"));
  EXPECT_EQ(k->GetField(3), 20260106);
  // The count must equal the new day's trades alone. Ticks left over from the first day would make
  // it larger by up to dayOne.
  ASSERT_EQ(k->GetTickCurrentIndex(1), int(trades.size()));
  ASSERT_FALSE(trades.empty());
  EXPECT_EQ(k->GetTickField(1, 0, 48), trades.front().price);
  EXPECT_LT(k->GetTickField(1, 0, 47), 9 * 3600 + 200);
}

TEST_F(ZephStockTest, UnsubscribingStopsNotificationsAndDestroyedWindowsAreNotCalled) {
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  Run(300);
  Pump();
  ASSERT_GT(window_->calls, 0);

  ASSERT_TRUE(pool_->DelPoolStockKey("2330.TW"));
  EXPECT_EQ(pool_->GetPoolStockKey("2330.TW"), nullptr);
  // This short run and pump clear out whatever was on its way when the key was dropped. Only then
  // is the count taken, so any later call would be a real notification.
  Run(10);
  Pump();
  int before = window_->calls;
  Run(600);
  Pump();
  EXPECT_EQ(window_->calls, before);

  // Notifications already posted to a window that goes away are never handled.
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  Run(600);  // posted, not yet pumped
  before = window_->calls;
  // The pool keeps its subscription while the window is gone, so the market still has something to
  // report during the next run. The call count must stay the same both for the posted notices and
  // for the new ones.
  DestroyWindow(window_->hwnd());
  Pump();
  Run(600);
  Pump();
  EXPECT_EQ(window_->calls, before);
}

// A window that shows a symbol again, after nobody watched it for a while,
// shows the market as it is now, before any notice comes.
TEST_F(ZephStockTest, ASymbolShownAgainAfterNobodyWatchedItShowsTheQuoteOfNow) {
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  Run(300);
  Pump();
  const int32_t thenVolume = pool_->GetPoolStockKey("2330.TW")->GetField(52);
  ASSERT_TRUE(pool_->DelPoolStockKey("2330.TW"));
  Run(1800);
  Pump();
  const sim::Quote now = market_->GetQuote(Index("2330.TW"));
  // This guards the test itself: if the volume had not moved in the unwatched half hour, an
  // outdated quote would pass the checks below.
  ASSERT_GT(now.volume, thenVolume) << "the market moved on meanwhile";

  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  CStockKey* k = pool_->GetPoolStockKey("2330.TW");
  ASSERT_NE(k, nullptr);
  // Nothing is run or pumped between adding the key and reading it, so these values can only come
  // from the subscription itself.
  EXPECT_EQ(k->GetField(52), now.volume);
  EXPECT_EQ(k->GetField(48), now.last);
  EXPECT_EQ(k->GetField(49), now.bid[0].price);
}

TEST_F(ZephStockTest, PoolsShareCountedKeysPerOwner) {
  Start("panes");
  CStockkeyPoolMgr other(0), foreign(0);
  ASSERT_TRUE(other.Init("panes"));
  ASSERT_TRUE(foreign.Init("quick"));
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  // The id is in lower case here, yet the key must be the same object as for "2330.TW": ids are
  // matched without regard to case.
  ASSERT_TRUE(other.AddPoolStockKey("2330.tw", 0, 1, 0));
  ASSERT_TRUE(foreign.AddPoolStockKey("2330.TW", 0, 1, 0));
  // Pools with the same owner name share one key object, while another owner gets its own. Code
  // that changes a key therefore affects each pool of that owner.
  EXPECT_EQ(pool_->GetPoolStockKey("2330.TW"), other.GetPoolStockKey("2330.TW"));
  EXPECT_NE(pool_->GetPoolStockKey("2330.TW"), foreign.GetPoolStockKey("2330.TW"));
  EXPECT_FALSE(pool_->AddPoolStockKey("NOPE.TW", 0, 1, 0));
  EXPECT_FALSE(pool_->DelPoolStockKey("NOPE.TW"));

  // One owner's release leaves the other's key and subscription.
  other.ClearPoolStockKey();
  foreign.ClearPoolStockKey();
  // The cleared pool stops answering for the symbol although the shared key lives on. Each pool
  // knows only what it added itself.
  EXPECT_EQ(other.GetPoolStockKey("2330.TW"), nullptr);
  ASSERT_NE(pool_->GetPoolStockKey("2330.TW"), nullptr);
  Run(10);
  Pump();
  int before = window_->calls;
  Run(600);
  Pump();
  EXPECT_GT(window_->calls, before);
}

TEST_F(ZephStockTest, QuoteListsSubscribeTheirSymbolsAndEmptyTextSuspends) {
  Start();
  // The returned handle identifies the list in later updates and in its removal; 0 would mean
  // failure.
  int h = pool_->AddQuoteListWithData("2330.TW,2317.TW,", 1, 0, 1);
  ASSERT_NE(h, 0);
  ASSERT_NE(pool_->GetPoolStockKey("2317.TW"), nullptr);
  Run(600);
  Pump();
  EXPECT_EQ(ids_, (std::set<std::string>{"2330.TW", "2317.TW"}));
  EXPECT_EQ(pool_->GetPoolStockKey("2317.TW")->GetField(48), market_->GetQuote(Index("2317.TW")).last);

  // A new text moves only what differs: shared ids keep their keys, dropped
  // ones go, new ones come; ids are matched without case and counted.
  CStockKey* shared = pool_->GetPoolStockKey("2330.TW");
  // The count is of references, not of distinct symbols. The two ids give 2 before the update;
  // after it, 2330.TW once and 2454.TW twice give 3, hence refs + 1.
  const int refs = pool_->GetCount();
  ASSERT_TRUE(pool_->UpdateQuoteListWithData(h, "2330.tw,2454.TW,2454.TW", 1, 0));
  EXPECT_EQ(pool_->GetPoolStockKey("2330.TW"), shared);
  EXPECT_EQ(pool_->GetPoolStockKey("2317.TW"), nullptr);
  ASSERT_NE(pool_->GetPoolStockKey("2454.TW"), nullptr);
  EXPECT_EQ(pool_->GetCount(), refs + 1);
  EXPECT_EQ(pool_->GetRefCount("2454.TW"), 2);
  // Naming the id once instead of twice gives back one of its two references, so the key stays. It
  // would go only with the last reference.
  ASSERT_TRUE(pool_->UpdateQuoteListWithData(h, "2454.TW", 1, 0));
  EXPECT_EQ(pool_->GetRefCount("2454.TW"), 1);
  EXPECT_EQ(pool_->GetPoolStockKey("2330.TW"), nullptr);

  // An empty text ends the notifications but keeps the list: its handle stays valid, so the
  // removal below succeeds once and is refused the second time.
  ASSERT_TRUE(pool_->UpdateQuoteListWithData(h, "", 1, 0));
  Run(10);
  Pump();
  int before = window_->calls;
  Run(600);
  Pump();
  EXPECT_EQ(window_->calls, before);
  EXPECT_TRUE(pool_->RemoveQuoteListWithData(h));
  EXPECT_FALSE(pool_->RemoveQuoteListWithData(h));
}

TEST_F(ZephStockTest, FieldTextsAndTheNoValueMark) {
  // Before the pre-open the day has no trade yet.
  market_->GetClock().SetTime(Tw(20260106, 80000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  CString text;
  // The no-value mark comes with an empty text, so a window shows a blank and not the mark's
  // number. An unknown field behaves the same way.
  EXPECT_EQ(k.GetFieldString(48, text, 0), kStockNoValue);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(k.GetFieldString(999, text, 0), kStockNoValue);
  int ref = k.GetFieldString(6, text, 0);
  ASSERT_NE(ref, kStockNoValue);
  // The expected text is put together by hand with a padding zero: 98005 gives 980, a point, then
  // "0" and "5". Without the padding it would read 980.5.
  EXPECT_EQ(std::string(LPCSTR(text)), std::to_string(ref / 100) + "." + (ref % 100 < 10 ? "0" : "") +
                                           std::to_string(ref % 100));
  EXPECT_FALSE(k.Setup("NOPE.TW"));

  // A change carries a plus sign only when it is above zero. 5 reads +0.05, while 0 stays 0.00
  // without a sign, and negative values look alike in both formats.
  struct Case {
    int value;
    const char* price;  // 2 decimals
    const char* change;
  } cases[] = {{98050, "980.50", "+980.50"}, {5, "0.05", "+0.05"}, {-150, "-1.50", "-1.50"}, {0, "0.00", "0.00"}};
  for (const Case& c : cases) {
    k.GetPriceString(c.value, text);
    EXPECT_STREQ(LPCSTR(text), c.price);
    k.GetPriceChangeString(c.value, text);
    EXPECT_STREQ(LPCSTR(text), c.change);
  }
  EXPECT_FALSE(k.GetPriceString(kStockNoValue, text));
}

// A symbol's name as the server's Big5 reads in either edition: simplified
// characters in the simplified edition's GBK.
TEST_F(ZephStockTest, ASymbolsNameComesInTheEditionsScript) {
  const struct {
    unsigned cp;
    const char8_t *name, *label;
  } cases[] = {{950, u8"台積電", u8"參考價"}, {936, u8"\xE5\x8F\xB0\xE7\xA7\xAF\xE7\x94\xB5" /* 台积电 */, u8"参考价"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    // The code page must be set before the key is made and its texts are read. The setting
    // outlasts the loop pass, so 950 is put back at the end for the tests that follow.
    zwin::SetAnsiCodePage(c.cp);
    const std::string expected = zwin::FromUtf8(reinterpret_cast<const char*>(c.name), c.cp);
    CStockKey k;
    ASSERT_TRUE(k.Setup("2330.TW"));
    CString name;
    EXPECT_TRUE(k.GetName(name));
    EXPECT_EQ(std::string(LPCSTR(name)), expected);
    // The name is also available without a key, through the static call with field 2, and must
    // come in the same code page.
    EXPECT_TRUE(CStaticKey::GetFieldString("2330.TW", 2, name));
    EXPECT_EQ(std::string(LPCSTR(name)), expected);
    // The basic-data block (基本資料): its labels and the name.
    char* data = nullptr;
    int length = 0;
    ASSERT_TRUE(k.GetDBBlockData(15, &data, &length));
    // The block is given by pointer and length, so the string is built with both. It is copied
    // before the block goes back through ReleaseDBData, the counterpart of GetDBBlockData, and not
    // through delete.
    const std::string block(data, size_t(length));
    CStockKey::ReleaseDBData(data);
    EXPECT_NE(block.find(zwin::FromUtf8(reinterpret_cast<const char*>(c.label), c.cp)), std::string::npos) << zwin::ToUtf8(block, c.cp);
    EXPECT_NE(block.find(expected), std::string::npos);
    zwin::SetAnsiCodePage(950);
  }
}

// Stocks and Taiwan indices carry their issued shares (field 158, the
// related ratios); other symbols none.
TEST_F(ZephStockTest, FieldTwelveSaysWhichLimitTheLastTradeIsAt) {
  // The windows badge a stock locked at a limit by field 12: '1' up, '2' down.
  const int sym = Index("2330.TW");
  const sim::Quote day = market_->GetQuote(sym);
  ASSERT_GT(day.limitUp, day.reference);
  // The field holds a character code: 49 is '1' and 50 is '2'. Off the limits the key gives the
  // no-value mark, not the code of '0'.
  struct Case {
    const char* time;
    int32_t price;
    int want;
  } cases[] = {
      {"090100", day.limitUp, 49},
      {"090200", day.limitDown, 50},
      {"090300", day.reference, kStockNoValue},  // off the limit again
  };
  // The two decimals are written digit by digit to keep a zero in front: 98005 gives "980", then 0
  // and 5, so "980.05".
  auto text = [](int32_t p) { return std::to_string(p / 100) + "." + std::to_string(p % 100 / 10) + std::to_string(p % 10); };
  std::string file;
  for (const Case& c : cases) file += std::string("20260105 ") + c.time + " 2330.TW " + text(c.price) + " 5 -\n";
  sim::LoadProblems problems;
  // The three trades are loaded before the symbol is subscribed, and each pass of the loop below
  // runs one minute, which brings exactly the next of them.
  ASSERT_TRUE(market_->LoadReplayText(file, "limits.txt", problems));
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  CStockKey* k = pool_->GetPoolStockKey("2330.TW");
  ASSERT_NE(k, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Run(60, 60);
    Pump();
    // The market is checked before the key, so a failure shows whether the replayed trade did not
    // arrive or the key did not follow it.
    EXPECT_EQ(market_->GetQuote(sym).last, c.price);
    EXPECT_EQ(k->GetField(48), c.price);
    EXPECT_EQ(k->GetField(12), c.want);
  }
}

TEST_F(ZephStockTest, StocksAndIndicesHaveAStockValue) {
  struct Case {
    const char* id;
    bool has;
  } cases[] = {{"2330.TW", true}, {"TSE.TW", true}, {"OTC.TW", true}, {"0700.HK", false}};
  for (const Case& c : cases) {
    CStockKey k;
    ASSERT_TRUE(k.Setup(c.id)) << c.id;
    double v = 0;
    EXPECT_EQ(k.GetStockValue(&v) != FALSE, c.has) << c.id;
    if (c.has) {
      EXPECT_GE(v, 50e6) << c.id;
    } else {
      // The variable was set to 0 beforehand, so this shows that a refused call still writes its
      // no-value number. Callers must test the return value or this mark, not for 0.
      EXPECT_EQ(v, -2147483648.0) << c.id;
    }
  }
  CStockKey tse;
  ASSERT_TRUE(tse.Setup("TSE.TW"));
  double v = 0;
  tse.GetStockValue(&v);
  EXPECT_EQ(v, 700e9);
}

TEST_F(ZephStockTest, SymbolTypesAreTheMakersCodes) {
  // What the windows test: type, sub-type and the decimals their scaling
  // assumes (an index's prices are x10,000).
  struct Case {
    const char* id;
    // Type and sub-type have to be read together. Warrants share type 1 with stocks and differ
    // only by sub-type 2; the Hong Kong and mainland symbols are all of type 16, where sub-type 1
    // is an index and 2 a stock.
    int type, sub, decimals;
  } cases[] = {
      {"2330.TW", 1, 0, 2},          {"30000.TW", 1, 2, 2},   {"30004.TW", 1, 2, 2},  // a put warrant too
      {"TSE.TW", 2, 0, 4},           {"OTC.TW", 2, 0, 4},     {"TXF202601.TF", 6, 2, 0},
      {"2330F202601.TF", 6, 2, 2},   {"TXO202601C22000.TF", 9, 0, 1},
      {"HSI.HK", 16, 1, 2},          {"0700.HK", 16, 2, 3},   {"000001.SH", 16, 1, 2},
      {"399001.SZ", 16, 1, 2},       {"600519.SH", 16, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CStockKey k;
    ASSERT_TRUE(k.Setup(c.id));
    EXPECT_EQ(k.GetSymbolType(), c.type);
    EXPECT_EQ(k.GetSubType(), c.sub);
    EXPECT_EQ(k.GetDecimalPt(), c.decimals);
    VeltQuoteAttr a;
    ASSERT_GT(k.GetQuoteAttrAndLength(&a), 0);
    // The attribute record repeats the type, and both must agree because callers may read either
    // one.
    EXPECT_EQ(a.symbolClass, c.type);
  }
  // A key that was never set up answers 0, which is none of the codes in the table.
  CStockKey none;
  EXPECT_EQ(none.GetSymbolType(), 0);
}

TEST_F(ZephStockTest, CurrencyAndTradingUnitComeFromTheSymbolTable) {
  CStockKey tw, hk, none;
  ASSERT_TRUE(tw.Setup("2330.TW"));
  ASSERT_TRUE(hk.Setup("0700.HK"));
  EXPECT_STREQ(tw.GetCurrency(), "TWD");
  EXPECT_STREQ(hk.GetCurrency(), "HKD");
  CString unit;
  unit.Format("%d", tw.GetLotSize());
  // Attribute 186 is the lot size given as text, so it is compared with the number formatted the
  // same way.
  EXPECT_STREQ(tw.GetStockInfoString(186), unit);
  EXPECT_STREQ(tw.GetStockInfoString(999), "");  // no such attribute
  // A key without a symbol returns an empty text and not a null pointer, so the result can be
  // compared or shown directly.
  EXPECT_STREQ(none.GetCurrency(), "");
  EXPECT_STREQ(none.GetStockInfoString(186), "");
  EXPECT_TRUE(CStockKey::IsShowStockValueFieldAsVol(6));
  EXPECT_FALSE(CStockKey::IsShowStockValueFieldAsVol(1));
}

TEST_F(ZephStockTest, TickGridOfATaiwanStock) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));  // 2 decimals: 1 = 0.01
  struct Case {
    // The step depends on the price band. It changes at 1000, 5000 and 100000 in scaled units, and
    // a price on a bound uses the upper band going up and the lower band going down: from 5000 it
    // is 5010 upward and 4995 downward.
    int price, spread, up, down;
  } cases[] = {
      {999, 1, 1000, 998},        // 9.99
      {1000, 5, 1005, 999},       // 10.00 sits on a bound: the band below steps down
      {4995, 5, 5000, 4990},
      {5000, 10, 5010, 4995},
      {98000, 100, 98100, 97900},
      {100000, 500, 100500, 99900},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(k.FindSpread(c.price), c.spread) << c.price;
    EXPECT_EQ(k.FindUpperPrice1(c.price), c.up) << c.price;
    EXPECT_EQ(k.FindLowerPrice1(c.price), c.down) << c.price;
  }
  // These calls move a price that is off the grid to the nearest allowed one in their direction:
  // 1003 goes up to 1005 or down to 1000. A price already on the grid, such as 1005, stays.
  EXPECT_EQ(k.CheckUpperPrice(1003), 1005);
  EXPECT_EQ(k.CheckUpperPrice(1005), 1005);
  EXPECT_EQ(k.CheckLowerPrice(1003), 1000);
  // The difference is counted in steps across the bands: 4990, 4995, 5000, 5010 makes 3. Dividing
  // the distance of 20 by the first step of 5 would give 4.
  EXPECT_EQ(k.CalcPriceDiff(4990, 5010), 3);
  // The ratio is in hundredths of a percent: (11000 - 10000) / 10000 is 10%, returned as 1000.
  EXPECT_EQ(k.CalcPriceRatio(11000, 10000), 1000);
  EXPECT_EQ(k.FindLowerPrice1(1), 1);  // nothing below one tick
  EXPECT_GT(k.FindSpread(0), 0);
  CStockKey none;
  // Without a symbol there is no grid, so the price comes back unchanged. The step stays above
  // zero even here and for a price of 0, so a caller can divide by it.
  EXPECT_EQ(none.FindUpperPrice1(1234), 1234);
  EXPECT_GT(none.FindSpread(1234), 0);
}

TEST_F(ZephStockTest, WorkerCopyIsIndependentOfTheUiKey) {
  Start();
  ASSERT_TRUE(pool_->AddPoolStockKey("2330.TW", 0, 1, 0));
  CStockKey* k = pool_->GetPoolStockKey("2330.TW");
  Run(300);
  Pump();
  // The caller owns the copy and deletes it, here through the unique_ptr. It carries the quote and
  // the tick lists as they were at this moment.
  std::unique_ptr<CStockKey> copy(CStockKey::fnDupCopy(k));
  ASSERT_TRUE(copy);
  int last = copy->GetField(52), ticks = copy->GetTickCurrentIndex(1);
  EXPECT_EQ(last, k->GetField(52));
  Run(1800);
  Pump();
  EXPECT_GT(k->GetField(52), last);
  EXPECT_EQ(copy->GetField(52), last);
  EXPECT_EQ(copy->GetTickCurrentIndex(1), ticks);
  EXPECT_EQ(copy->GetTickField(1, ticks - 1, 52), last);
  // The copy outlives the key's pool.
  pool_->ClearPoolStockKey();
  // The copy is read after both the pool and the cache have been closed. It must therefore hold
  // its data itself and not point into what they shared.
  zephStockFini();
  EXPECT_EQ(copy->GetField(52), last);
  EXPECT_STREQ(copy->GetIDText(), "2330.TW");
}

TEST_F(ZephStockTest, SharedExchangeTableLoadsOnceAndReloads) {
  const ExchInfo* t = nullptr;
  int n = CStockKey::GetExchInfo(&t);
  ASSERT_EQ(n, int(market_->GetUniverse().Exchanges().size()));
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t[0].code, "TW");
  const ExchInfo* again = nullptr;
  CStockKey::GetExchInfo(&again);
  // The caller gets a pointer into a shared table and does not own it, so nothing is deleted here.
  EXPECT_EQ(again, t);  // shared, not copied per call
  VeltAttachMarket(nullptr);
  // A failed reload does not keep the earlier table: the next request gives a count of 0 and a
  // null pointer, so callers must check the count before they read.
  EXPECT_FALSE(CStockKey::SetExchInfo());  // no market: nothing to load
  EXPECT_EQ(CStockKey::GetExchInfo(&t), 0);
  EXPECT_EQ(t, nullptr);
}

TEST_F(ZephStockTest, StaticKeyAnswersWithoutAKey) {
  CString t;
  EXPECT_TRUE(CStaticKey::GetFieldString("2330.TW", 136, t, 0));
  EXPECT_STREQ(LPCSTR(t), "1");
  // For field 136 the return value is TRUE even for an unknown symbol. The answer is in the text,
  // "1" for known and "0" for unknown, so testing the return value alone would accept any id.
  EXPECT_TRUE(CStaticKey::GetFieldString("NOPE.TW", 136, t, 0));
  EXPECT_STREQ(LPCSTR(t), "0");
  EXPECT_TRUE(CStaticKey::GetFieldString("2330.TW", 1, t, 0));
  EXPECT_STREQ(LPCSTR(t), "2330");
  // Record 10 depends on the type of symbol: for an option, V1 is the index it is priced on, while
  // for an index it names a group.
  EXPECT_TRUE(CStaticKey::GetExtAttrField("TXO202601C22000.TF", 10, "V1", t));
  EXPECT_STREQ(LPCSTR(t), "TSE.TW");
  EXPECT_FALSE(CStaticKey::GetExtAttrField("2330.TW", 3, "V1", t));
  // Record 10 of an index names the group of its component stocks.
  EXPECT_TRUE(CStaticKey::GetExtAttrField("TSE24.TW", 10, "V1", t));
  EXPECT_STREQ(LPCSTR(t), "G03240");
  EXPECT_TRUE(CStaticKey::GetExtAttrField("TSE.TW", 10, "V1", t));
  EXPECT_STREQ(LPCSTR(t), "LumoSYSLIST1");
  EXPECT_FALSE(CStaticKey::GetExtAttrField("OTC.TW", 10, "V1", t));
  EXPECT_FALSE(CStaticKey::GetExtAttrField("TSE24.TW", 101, "V1", t));

  struct Case {
    const char *text, *field, *value;
    // Names must match as a whole: V1 is not found in V11, even when V11 comes first. A field with
    // nothing after the equals sign counts as found with an empty text, so only the return value
    // separates it from a missing one.
    bool found;
  } cases[] = {{"V1=2026;V2=1;V12=x", "V2", "1", true}, {"V1=2026;V2=1;V12=x", "V12", "x", true},
               {"V11=a;V1=b", "V1", "b", true},      {"V1=;V2=2", "V1", "", true},
               {"--", "V1", "", false},               {"V1=a", "", "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(bool(CStockKey::ParseExtAttr(c.text, c.field, t)), c.found) << c.text << " " << c.field;
    // The same string is used for all cases, so an expected empty value also proves that a miss
    // clears the text of the case before.
    EXPECT_STREQ(LPCSTR(t), c.value) << c.text << " " << c.field;
  }
}

}  // namespace

namespace {

class ZephStockHistoryTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
};

TEST_F(ZephStockHistoryTest, TodaysBarsAgreeWithTheDaysTicks) {
  market_->GetClock().SetTime(Tw(20260305, 113000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  std::vector<sim::Trade> trades = market_->GetTrades(Index("2330.TW"));
  ASSERT_GT(trades.size(), 10u);

  ZephHistData* d = nullptr;
  // The five bars come oldest first, so the last is the day still in progress, built from the
  // trades so far. The caller deletes the array.
  int n = k.GetNewHistData(kFreqDay, -1, 0, 5, 0, &d, TRUE, FALSE);
  ASSERT_EQ(n, 5);
  const ZephHistData& today = d[n - 1];
  EXPECT_EQ(today.date, 20260305);
  EXPECT_LT(d[n - 2].date, today.date);
  int32_t hi = 0, lo = INT32_MAX;
  int64_t vol = 0;
  for (const sim::Trade& t : trades) {
    hi = std::max(hi, t.price);
    lo = std::min(lo, t.price);
    vol += t.volume;
  }
  EXPECT_EQ(today.open, trades.front().price);
  EXPECT_EQ(today.close, trades.back().price);
  EXPECT_EQ(today.high, hi);
  EXPECT_EQ(today.low, lo);
  EXPECT_EQ(today.volume, double(vol));
  // The acknowledged date is that of the bar before today's, since today's bar is still changing.
  EXPECT_EQ(k.GetHistAckDate(kFreqDay), d[n - 2].date);
  EXPECT_GE(k.GetHistDataCount(kFreqDay), n);
  delete[] d;

  // One-minute bars: each carries the trades of the minute it ends.
  n = k.GetNewHistData(2, -1, 0, -1, 0, &d, TRUE, FALSE);
  ASSERT_GT(n, 0);
  int64_t minuteVol = 0;
  for (int i = 0; i < n; ++i) minuteVol += int64_t(d[i].volume);
  EXPECT_EQ(minuteVol, vol);
  const ZephHistData& last = d[n - 1];
  // A minute bar is stamped with the minute it ends. A bar at 113000 gives 11 * 60 + 30 = 690, and
  // a trade at 11:29:45 belongs to it because 689 + 1 is also 690.
  int lastEnd = last.time / 10000 * 60 + last.time / 100 % 100;  // minutes of the day
  int64_t inLast = 0;
  for (const sim::Trade& t : trades) {
    // Trade times are in milliseconds; the offset of 480 minutes turns them into Taiwan time, the
    // hhmmss form in which the bars are stamped.
    int hhmmss = sim::Clock::LocalTime(t.timeMs, 480);
    if (hhmmss / 10000 * 60 + hhmmss / 100 % 100 + 1 == lastEnd) inLast += t.volume;
  }
  EXPECT_EQ(int64_t(last.volume), inLast);
  EXPECT_EQ(last.close, trades.back().price);
  delete[] d;

  EXPECT_EQ(k.GetNewHistData(99, -1, 0, 5, 0, &d, TRUE, FALSE), 0);  // not a frequency
  // The pointer still held the deleted array's address before this call, so the null here is
  // written by the failing call itself.
  EXPECT_EQ(d, nullptr);
}

}  // namespace

namespace {

// Several indicators can draw on one kind of data, as 1 and 4 do with kind 1, and an id is not its
// kind: 41 maps to 2. Ids without such data, here 0, 49 and 104, give 0.
TEST(ZephStockTA, IndicatorIdsMapToTheirDataKinds) {
  struct Case {
    int id, kind;
  } cases[] = {{1, 1}, {4, 1},     {41, 2},  {15, 11}, {48, 8},  {101, 17}, {107, 17}, {2008, 19}, {214, 23},
               {38, 41}, {47, 102}, {106, 60}, {201, 28}, {213, 40}, {2007, 59}, {0, 0},   {49, 0},    {104, 0}};
  for (const Case& c : cases) EXPECT_EQ(zephStockTADataKindOf(c.id), c.kind) << c.id;
}

}  // namespace
