// The key's indicator records, today's values, minute bars, derived tick
// lists and option pricing, against the simulated market they come from.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "TAStockKey.h"
#include "VeltUtil.h"
#include "sim/TA.h"

namespace {

using velttest::Tw;

// The clock stands at 11:00 on 2 March 2026 when a test body starts, so the newest record the
// tests expect is dated 20260302 and that day's session is still running. A test that needs
// another moment moves the clock itself.
class ZephStockTATest : public velttest::MarketFixture {
 protected:
  // The base SetUp comes first because market_ is used right after it. Each move of the clock in
  // these tests is followed by Step before a value is read, and a new test must keep that pair.
  void SetUp() override {
    MarketFixture::SetUp();
    market_->GetClock().SetTime(Tw(20260302, 110000));
    market_->Step();
  }
  // The order reverses SetUp: the cache is closed while the market it reads from still exists, and
  // the base fixture goes last.
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // The simulator's own series is the reference for what the key returns. Its last record is the
  // newest, so back() is today's. The range starts on 1 January 2026, so a test that compares
  // sizes also says the key holds no older record.
  std::vector<sim::TARecord> Series(const char* id, int kind, sim::BarPeriod p = sim::BarPeriod::Daily) {
    return sim::TASeries(*market_, Index(id), kind, p, 20260101, 20261231);
  }
};

TEST_F(ZephStockTATest, SupportedKindsByFrequency) {
  CStockKey stock, option;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(option.Setup("TXO202603C23000.TF"));
  // The expected number of values per record doubles as the support flag: 0 means that the kind is
  // refused at that frequency. Support also depends on the symbol, so kind 30 at frequency 8 gives
  // 0 for the stock and 1 for the option.
  struct Case {
    CStockKey* key;
    int kind, freq, values;
  } cases[] = {{&stock, 1, 8, 4},   {&stock, 11, 9, 2},  {&stock, 11, 13, 2}, {&stock, 11, 2, 0}, {&stock, 11, 1, 0},
               {&stock, 13, 8, 2},  {&stock, 30, 8, 0},  {&stock, 27, 8, 1},  {&stock, 50, 8, 0},  {&option, 30, 8, 1}, {&option, 22, 10, 1}, {&option, 1, 8, 0}};
  for (const Case& c : cases) {
    // Starting at -1 shows that the call writes the count for a refused pair too, since the
    // expected 0 can't be left over from here.
    int n = -1;
    EXPECT_EQ(bool(c.key->IsTADataTypeSupported(c.kind, c.freq, &n)), c.values > 0) << c.kind << "@" << c.freq;
    EXPECT_EQ(n, c.values) << c.kind << "@" << c.freq;
  }
}

// The opening bid and ask of an index: the key text "1" and the live call's
// flag give the second market's totals, "0" and no flag the first's.
TEST_F(ZephStockTATest, AnIndexsOpeningBidAndAskComeForEitherMarket) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("TSE.TW"));
  void* first = nullptr;
  void* second = nullptr;
  int values = 0;
  const int n1 = k.GetNewTAData(13, kFreqDay, "0", -1, 100, &first, &values, 0);
  ASSERT_EQ(values, 2);
  const int n2 = k.GetNewTAData(13, kFreqDay, "1", -1, 100, &second, &values, 0);
  ASSERT_GT(n1, 0);
  // Equal lengths let the index n1 - 1 address the last record of both series in the checks below.
  ASSERT_EQ(n1, n2);
  const auto* a = static_cast<const TAData_2*>(first);
  const auto* b = static_cast<const TAData_2*>(second);
  EXPECT_EQ(a[n1 - 1].date, b[n1 - 1].date);
  EXPECT_GT(a[n1 - 1].value[0], 1e6) << "a market's totals";
  EXPECT_NE(a[n1 - 1].value[0], b[n1 - 1].value[0]);
  // The flag of the live call must pick the same market as the key text did. One check reads the
  // first value and the other the second, so both places of the record are covered.
  TAData_2 live1{}, live2{};
  ASSERT_TRUE(k.GetInstant_OpenBidAsk(&live1, FALSE));
  ASSERT_TRUE(k.GetInstant_OpenBidAsk(&live2, TRUE));
  EXPECT_EQ(live1.value[0], a[n1 - 1].value[0]) << "today's is the series' last";
  EXPECT_EQ(live2.value[1], b[n1 - 1].value[1]);
  // The caller owns the returned array and must delete it as the record type that fits the value
  // count, here TAData_2 for two values. The void pointer carries no type of its own.
  delete[] static_cast<TAData_2*>(first);
  delete[] static_cast<TAData_2*>(second);
}

// A subscription is identified by kind, frequency and key text together. Two adds of "12" need two
// removes, a third is refused, and "26" keeps its own count of 1 throughout.
TEST_F(ZephStockTATest, SubscriptionsAreCountedPerSeriesAndRefusedForKindsNotServed) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  EXPECT_FALSE(k.AddTADataType(11, 2, ""));     // minute frequency: not served
  EXPECT_FALSE(k.RemoveTADataType(11, 8, ""));  // nothing subscribed yet
  EXPECT_TRUE(k.AddTADataType(11, kFreqDay, "12"));
  EXPECT_TRUE(k.AddTADataType(11, kFreqDay, "12"));
  EXPECT_TRUE(k.AddTADataType(11, kFreqDay, "26"));
  EXPECT_EQ(k.GetTADataTypeCount(11, kFreqDay, "12"), 2);
  // The weekly count stays 0 although the same kind and key text are subscribed twice by day, so
  // the frequency is part of the identity.
  EXPECT_EQ(k.GetTADataTypeCount(11, kFreqWeek, "12"), 0);
  EXPECT_TRUE(k.RemoveTADataType(11, kFreqDay, "12"));
  EXPECT_TRUE(k.RemoveTADataType(11, kFreqDay, "12"));
  EXPECT_FALSE(k.RemoveTADataType(11, kFreqDay, "12"));
  EXPECT_EQ(k.GetTADataTypeCount(11, kFreqDay, "26"), 1);
}

TEST_F(ZephStockTATest, NewTADataServesTheMarketsSeriesAsTypedRecords) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  std::vector<sim::TARecord> want = Series("2330.TW", 11);
  ASSERT_GT(want.size(), 20u);

  void* out = nullptr;
  int values = 0;
  // An end date of -1 means up to the newest record. The ten records come oldest first, so the
  // last one is today's.
  int n = k.GetNewTAData(11, kFreqDay, "", -1, 10, &out, &values, 1);
  ASSERT_EQ(n, 10);
  ASSERT_EQ(values, 2);
  const TAData_2* r = static_cast<const TAData_2*>(out);
  for (int i = 0; i < n; ++i) {
    // Both lists are lined up at their ends. With 30 reference records, i = 0 compares with number
    // 20 and i = 9 with number 29, the newest.
    const sim::TARecord& w = want[want.size() - 10 + size_t(i)];
    EXPECT_EQ(r[i].date, w.date);
    EXPECT_EQ(r[i].value[0], w.v[0]);
    EXPECT_EQ(r[i].value[1], w.v[1]);
  }
  EXPECT_EQ(r[n - 1].date, 20260302);
  delete[] static_cast<TAData_2*>(out);

  // Ending at a past date; the whole history with size 0; weeks; adjusted = plain.
  n = k.GetNewTAData(11, kFreqDay, "", 20260213, 5, &out, &values, 1);
  ASSERT_EQ(n, 5);
  // The comparison is not for equality because the end date need not have a record of its own; the
  // newest record at or before it closes the range.
  EXPECT_LE(static_cast<TAData_2*>(out)[4].date, 20260213);
  delete[] static_cast<TAData_2*>(out);
  // Kind 1 has four values per record, so this array is deleted as TAData_4 and not as TAData_2
  // like its neighbours.
  n = k.GetNewTAData(1, kFreqAdjustDay, "", -1, 0, &out, &values, 1);
  EXPECT_EQ(n, int(Series("2330.TW", 1).size()));
  EXPECT_EQ(values, 4);
  delete[] static_cast<TAData_4*>(out);
  // Asking for 100 weeks when fewer exist returns those that exist: n is the number of records
  // delivered, not the number asked for.
  n = k.GetNewTAData(11, kFreqWeek, "", -1, 100, &out, &values, 1);
  EXPECT_EQ(n, int(Series("2330.TW", 11, sim::BarPeriod::Weekly).size()));
  delete[] static_cast<TAData_2*>(out);

  // A keyed kind serves the key's series, whatever the chart's symbol.
  n = k.GetNewTAData(27, kFreqDay, "TSE.TW", -1, 5, &out, &values, 1);
  ASSERT_EQ(n, 5);
  ASSERT_EQ(values, 1);
  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  ZephHistData* bars = nullptr;
  const int nb = index.GetNewHistData(kFreqDay, -1, 0, 1, 0, &bars, FALSE, FALSE);
  ASSERT_EQ(nb, 1);
  EXPECT_EQ(static_cast<TAData_1*>(out)[4].date, bars[0].date);
  // History bars hold prices as whole numbers scaled by the symbol's decimals, while the indicator
  // record holds the plain price. With 4 decimals a close of 230000000 has to appear as 23000.0.
  EXPECT_DOUBLE_EQ(static_cast<TAData_1*>(out)[4].value[0], bars[0].close / std::pow(10.0, index.GetDecimalPt()));
  delete[] bars;
  delete[] static_cast<TAData_1*>(out);
  EXPECT_EQ(k.GetNewTAData(27, kFreqDay, "NOSUCH.TW", -1, 5, &out, &values, 1), 0);

  // Both outputs get junk first, so the checks prove that a call with no data resets them. A
  // caller may then rely on a null pointer and a count of 0 instead of values from an earlier
  // call.
  out = reinterpret_cast<void*>(1);
  values = 9;
  EXPECT_EQ(k.GetNewTAData(50, kFreqDay, "1", -1, 100, &out, &values, 1), 0);  // no source for the kind
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(values, 0);
  EXPECT_EQ(k.GetNewTAData(11, 2, "", -1, 100, &out, &values, 1), 0);  // no intraday records
}

TEST_F(ZephStockTATest, InstantValuesAreTheNewestRecords) {
  CStockKey stock, future, option;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(future.Setup("TXF202603.TF"));
  ASSERT_TRUE(option.Setup("TXO202603C23000.TF"));
  TAData_2 two{};
  // This call serves just the kinds it is made for, 11 and 12. Kind 13 is refused below although a
  // stock has a series of that kind.
  ASSERT_TRUE(stock.GetInstant_InOut(&two, 11));
  EXPECT_EQ(two.date, 20260302);
  EXPECT_EQ(two.value[0], Series("2330.TW", 11).back().v[0]);
  ASSERT_TRUE(stock.GetInstant_InOut(&two, 12));
  EXPECT_EQ(two.value[1], Series("2330.TW", 12).back().v[1]);
  EXPECT_FALSE(stock.GetInstant_InOut(&two, 13));

  // Each row pairs a one-value call, held as a pointer to member, with the kind whose series must
  // end in the same value. To cover a further call of this signature, add a row.
  struct Case {
    CStockKey* key;
    const char* id;
    BOOL (CTAStockKey::*fn)(TAData_1*) const;
    int kind;
  } cases[] = {{&stock, "2330.TW", &CTAStockKey::GetInstant_AvgTrade, 16},
               {&future, "TXF202603.TF", &CTAStockKey::GetInstant_OI, 22},
               {&future, "TXF202603.TF", &CTAStockKey::GetInstant_BasDif, 23},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_InnerValue, 24},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_Delta, 30},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_Vega, 33},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_TheoryPrice, 35},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_ProbVolatility, 36},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_ProbVolatilityImply, 38},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_RatioVol, 39},
               {&option, "TXO202603C23000.TF", &CTAStockKey::GetInstant_OIPC, 40},
               {&stock, "2330.TW", &CTAStockKey::GetInstant_StockValue, 59}};
  for (const Case& c : cases) {
    TAData_1 one{};
    ASSERT_TRUE((c.key->*c.fn)(&one)) << c.kind;
    EXPECT_EQ(one.date, 20260302) << c.kind;
    // The comparison is exact, without a tolerance: the live value has to be the very number in
    // the series' last record.
    EXPECT_EQ(one.value[0], Series(c.id, c.kind).back().v[0]) << c.kind;
  }
  TAData_1 one{};
  EXPECT_FALSE(stock.GetInstant_OI(&one));   // a stock has no open interest
  EXPECT_FALSE(stock.GetInstant_OIPC(&one));  // no option chain
  ASSERT_TRUE(stock.GetInstant_BidAsk(&two));
  EXPECT_EQ(two.value[0], Series("2330.TW", 14).back().v[0]);
  // A null output pointer is an accepted argument and makes the call return FALSE.
  EXPECT_FALSE(stock.GetInstant_AvgTrade(nullptr));
}

TEST_F(ZephStockTATest, MinuteBarsAgreeWithTheHistoryBars) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  ASSERT_TRUE(k.UpdateTick(1));
  for (int freq : {2, 3, 7}) {
    ASSERT_TRUE(k.UpdateMinTickData(freq));
    const std::vector<ZephMinTick>& m = k.GetMinTickData(freq);
    ZephHistData* h = nullptr;
    int n = k.GetNewHistData(freq, -1, 0, -1, 0, &h, FALSE, FALSE);
    ASSERT_EQ(size_t(n), m.size()) << freq;
    int64_t vol = 0;
    for (int i = 0; i < n; ++i) {
      // History times are written as hhmmss and minute ticks count seconds of the day. For 93500
      // the parts are 9 and 935 % 100 = 35, so 9 * 3600 + 35 * 60 = 34500.
      EXPECT_EQ(m[i].time, h[i].time / 10000 * 3600 + h[i].time / 100 % 100 * 60) << freq << " " << i;
      EXPECT_EQ(m[i].open, h[i].open);
      EXPECT_EQ(m[i].high, h[i].high);
      EXPECT_EQ(m[i].low, h[i].low);
      EXPECT_EQ(m[i].close, h[i].close);
      EXPECT_EQ(m[i].volume, int(h[i].volume));
      EXPECT_EQ(m[i].date, 20260302);
      vol += m[i].volume;
    }
    delete[] h;
    // Field 52 of the last trade is the volume accumulated over the day. Equality with the sum of
    // the bars means that at each frequency no trade is lost and none is counted in two bars.
    EXPECT_EQ(vol, k.GetTickField(1, k.GetTickCurrentIndex(1) - 1, 52)) << freq;
  }
  ZephMinTick* out = nullptr;
  int n = k.GetNewMinTickData(1, 2, &out, TRUE);
  EXPECT_EQ(size_t(n), k.GetMinTickData(2).size());
  // Each call hands over a new array that the caller deletes, so out has to be released before it
  // is passed in again.
  delete[] out;
  // List 11 (an index's second line) gives the same bars; other lists none.
  EXPECT_EQ(k.GetNewMinTickData(11, 2, &out, TRUE), n);
  delete[] out;
  EXPECT_EQ(k.GetNewMinTickData(12, 2, &out, TRUE), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(k.UpdateMinTickData(8));  // not a minute frequency
  EXPECT_TRUE(k.GetMinTickData(8).empty());
}

// The minute lists as the charts read them: a minute by its start, open,
// high, low and close at 511-514, its volume at 515, the day's at 517.
TEST_F(ZephStockTATest, MinuteListsHoldTheChartsFields) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  ASSERT_TRUE(k.UpdateTick(1));
  ASSERT_TRUE(k.UpdateTick(50));
  ASSERT_TRUE(k.UpdateTick(55));
  const int ticks = k.GetTickCurrentIndex(1), rows = k.GetTickCurrentIndex(50);
  ASSERT_GT(rows, 2);
  // The tick position runs on across the rows, so each trade is consumed once. Resetting it for
  // each row would put the trades of earlier minutes into later ones.
  int tick = 0, total = 0;
  for (int r = 0; r < rows; r++) {
    SCOPED_TRACE(r);
    const int start = k.GetTickField(50, r, 47);
    EXPECT_EQ(start % 60, 0);
    EXPECT_EQ(k.GetTickField(55, r, 47), start);
    int open = 0, high = INT_MIN, low = INT_MAX, close = 0, volume = 0;
    // A minute is half open: a trade at start + 59 still belongs to this row, and one at start +
    // 60 begins the next.
    for (; tick < ticks && k.GetTickField(1, tick, 47) < start + 60; tick++) {
      const int p = k.GetTickField(1, tick, 48);
      // A volume of 0 marks the first trade of the minute. This relies on trades having a volume
      // above 0; otherwise a later trade could replace the open.
      if (!volume) open = p;
      high = std::max(high, p);
      low = std::min(low, p);
      close = p;
      volume += k.GetTickField(1, tick, 51);
    }
    total += volume;
    // The two arrays are parallel, so a field number and its expected value must keep the same
    // position in both.
    const int expected[] = {open, high, low, close, volume, total};
    const int fields[] = {511, 512, 513, 514, 515, 517};
    for (int f = 0; f < 6; f++) EXPECT_EQ(k.GetTickField(50, r, fields[f]), expected[f]) << fields[f];
  }
  EXPECT_EQ(k.GetTickField(50, 0, 510), kStockNoValue);
  EXPECT_EQ(k.GetTickField(50, 0, 516), kStockNoValue);
  EXPECT_TRUE(k.UpdateTick(28));  // marked trades: none here, not an unknown list
  EXPECT_EQ(k.GetTickCurrentIndex(28), 0);
  EXPECT_TRUE(k.RemoveTickID(50));
  EXPECT_EQ(k.GetTickCurrentIndex(50), 0);
}

// A key that follows the day trade by trade folds each new trade into its
// minute lists and its volumes by price; what it holds equals a fresh key's
// lists of the same trades.
TEST_F(ZephStockTATest, FoldedMinuteListsEqualARebuildAfterEachStep) {
  // The fixture left the clock at 11:00. It goes back to the open before the key exists, so that
  // the key meets the day's trades a few at a time.
  market_->GetClock().SetTime(Tw(20260302, 90000));
  market_->Step();
  CStockKey follow;
  ASSERT_TRUE(follow.Setup("2330.TW"));
  int steps = 0;
  // The time is a number of the form hhmmss, so the step has to jump over the seconds 60 to 99:
  // 90040 goes to 90050, and 90050 + 50 gives 90100. Hours are not carried, which is enough up to
  // 93000.
  for (int t = 90000; t <= 93000; t += t % 100 == 50 ? 50 : 10, ++steps) {  // 10 s steps to 09:30
    market_->GetClock().SetTime(Tw(20260302, t));
    market_->Step();
    // List 1 holds the trades and is refreshed first; the minute lists and the volumes by price
    // are then brought up to that state. The fresh key below uses the same order.
    ASSERT_TRUE(follow.UpdateTick(1));
    ASSERT_TRUE(follow.UpdateTick(50));
    ASSERT_TRUE(follow.UpdateTick(55));
    ASSERT_TRUE(follow.UpdateTick(54));
    // This key meets all trades so far at once, so its lists are built in one go while the other
    // key has added to its own since 09:00.
    CStockKey fresh;
    ASSERT_TRUE(fresh.Setup("2330.TW"));
    ASSERT_TRUE(fresh.UpdateTick(1));
    // Both keys must hold the same number of trades first. If they differed, a mismatch in the
    // derived lists would say nothing about the folding.
    ASSERT_EQ(fresh.GetTickCurrentIndex(1), follow.GetTickCurrentIndex(1));
    ASSERT_TRUE(fresh.UpdateTick(50));
    ASSERT_TRUE(fresh.UpdateTick(55));
    ASSERT_TRUE(fresh.UpdateTick(54));
    for (int list : {50, 55, 54}) {
      ASSERT_EQ(follow.GetTickCurrentIndex(list), fresh.GetTickCurrentIndex(list)) << t << " list " << list;
      // Each list answers its own set of fields, so only those it fills are compared: the bar
      // fields for 50, time and average for 55, price and volumes for 54.
      for (int r = 0; r < fresh.GetTickCurrentIndex(list); r++)
        for (int f : list == 50   ? std::vector<int>{47, 511, 512, 513, 514, 515, 517}
                     : list == 55 ? std::vector<int>{47, 77}
                                  : std::vector<int>{48, 51, 56, 57})
          ASSERT_EQ(follow.GetTickField(list, r, f), fresh.GetTickField(list, r, f)) << t << " " << list << " " << r << " " << f;
    }
  }
  EXPECT_GT(follow.GetTickCurrentIndex(50), 20);
  // Removed and asked again: the whole day once more.
  ASSERT_TRUE(follow.RemoveTickID(50));
  ASSERT_TRUE(follow.UpdateTick(50));
  EXPECT_GT(follow.GetTickCurrentIndex(50), 20);
  EXPECT_EQ(follow.GetTickField(50, 0, 47), 9 * 3600);
  // The rows are sorted by price, so the last one is the highest price. Its volume is kept before
  // the list is removed, because a rebuild that added to old totals would show up as a larger
  // number.
  const int prices = follow.GetTickCurrentIndex(54), top = follow.GetTickField(54, prices - 1, 51);
  ASSERT_TRUE(follow.RemoveTickID(54));
  ASSERT_TRUE(follow.UpdateTick(54));
  EXPECT_EQ(follow.GetTickCurrentIndex(54), prices);
  EXPECT_EQ(follow.GetTickField(54, prices - 1, 51), top);  // not counted twice
}

TEST_F(ZephStockTATest, DerivedTickListsFollowListOne) {
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  ASSERT_TRUE(k.UpdateTick(1));
  const int ticks = k.GetTickCurrentIndex(1);
  ASSERT_GT(ticks, 10);
  // The amount is kept as a double because price times volume soon passes the range of an int: a
  // scaled price of 98000 times a volume of 22000 is already 2156000000.
  double amount = 0;
  std::map<int, int> byPrice;
  for (int i = 0; i < ticks; ++i) {
    amount += double(k.GetTickField(1, i, 48)) * k.GetTickField(1, i, 51);
    byPrice[k.GetTickField(1, i, 48)] += k.GetTickField(1, i, 51);
  }
  const int total = k.GetTickField(1, ticks - 1, 52);

  ASSERT_TRUE(k.UpdateTick(50));
  EXPECT_TRUE(k.IsTickUpdated(50));
  k.UpdateMinTickData(2);
  const int rows = k.GetTickCurrentIndex(50);
  // The chart's minutes start at hh:mm:00, the K-chart's end there: a bar more or less.
  ASSERT_NEAR(double(rows), double(k.GetMinTickData(2).size()), 1.0);
  EXPECT_EQ(k.GetTickField(50, rows - 1, 517), total);
  EXPECT_EQ(k.GetTickField(50, rows - 1, 514), k.GetTickField(1, ticks - 1, 48));
  // One row past the end and an unknown field both give the no-value mark, so a reader need not
  // check the range before asking.
  EXPECT_EQ(k.GetTickField(50, rows, 514), kStockNoValue);
  EXPECT_EQ(k.GetTickField(50, 0, 999), kStockNoValue);
  // The return value says that the list is served, not that it changed. After a second update
  // without new trades it is still TRUE, and only IsTickUpdated tells the caller that nothing
  // needs redrawing.
  ASSERT_TRUE(k.UpdateTick(50));
  EXPECT_FALSE(k.IsTickUpdated(50));  // nothing new since

  ASSERT_TRUE(k.UpdateTick(55));
  ASSERT_EQ(k.GetTickCurrentIndex(55), rows);
  // Field 77 is the average price weighted by volume from the open up to that minute, rounded to a
  // whole scaled price. One unit at 100 and two at 101 give 302 / 3 = 100.67, so 101.
  EXPECT_EQ(k.GetTickField(55, rows - 1, 77), int(std::llround(amount / total)));
  EXPECT_EQ(k.GetTickField(55, rows - 1, 47), k.GetTickField(50, rows - 1, 47));
  CString text;
  k.GetTickFieldString(55, rows - 1, 77, text);
  CString price;
  k.GetPriceString(k.GetTickField(55, rows - 1, 77), price);
  EXPECT_EQ(text, price);

  ASSERT_TRUE(k.UpdateTick(54));
  ASSERT_EQ(size_t(k.GetTickCurrentIndex(54)), byPrice.size());
  int i = 0;
  // A std::map iterates in ascending key order, so this loop also checks that the list has one row
  // per distinct price, sorted from low to high.
  for (const auto& [p, v] : byPrice) {
    EXPECT_EQ(k.GetTickField(54, i, 48), p);
    EXPECT_EQ(k.GetTickField(54, i, 51), v);
    // Fields 56 and 57 are parts of the volume at this price. They may add up to less than the
    // whole, so the check sets only an upper bound.
    EXPECT_LE(k.GetTickField(54, i, 56) + k.GetTickField(54, i, 57), v);
    ++i;
  }

  // The worker copy keeps its lists while the key moves on.
  std::unique_ptr<CStockKey> copy(k.fnDupCopy());
  // The clock advances in milliseconds, so this is half an hour. New minutes must appear in the
  // key, while the copy taken before stays at its old row count and total.
  market_->GetClock().Advance(1800 * 1000);
  market_->Step();
  ASSERT_TRUE(k.UpdateTick(1));
  ASSERT_TRUE(k.UpdateTick(50));
  EXPECT_GT(k.GetTickCurrentIndex(50), rows);
  EXPECT_EQ(copy->GetTickCurrentIndex(50), rows);
  EXPECT_EQ(copy->GetTickField(50, rows - 1, 517), total);

  // An unserved list makes UpdateTick return FALSE. That differs from a served list with no rows,
  // such as 28 above, which returns TRUE and a count of 0.
  EXPECT_FALSE(k.UpdateTick(32));  // a list with no source here
  EXPECT_EQ(k.GetTickCurrentIndex(32), 0);
  EXPECT_EQ(k.GetTickField(32, 0, 48), kStockNoValue);
}

TEST_F(ZephStockTATest, OddLotListsAfterTheClose) {
  market_->GetClock().SetTime(Tw(20260302, 143500));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  // The last argument selects the odd-lot trades instead of the regular ones. They are the
  // reference for both lists, and the clock is at 14:35 because they must exist by then.
  std::vector<sim::Trade> odd = market_->GetTrades(Index("2330.TW"), 0, true);
  ASSERT_FALSE(odd.empty());
  ASSERT_TRUE(k.UpdateTick(60));
  const int rows = k.GetTickCurrentIndex(60);
  ASSERT_GT(rows, 0);
  int64_t vol = 0;
  for (int i = 0; i < rows; ++i) vol += k.GetTickField(60, i, 515);
  int64_t want = 0;
  for (const sim::Trade& t : odd) want += t.volume;
  EXPECT_EQ(vol, want);
  EXPECT_EQ(k.GetTickField(60, rows - 1, 514), odd.back().price);
  ASSERT_TRUE(k.UpdateTick(62));
  ASSERT_EQ(k.GetTickCurrentIndex(62), rows);  // every odd-lot minute follows the regular close
  const int last = market_->GetQuote(Index("2330.TW")).last;
  // Field 66 is the difference between the odd-lot close of the minute and the last regular price,
  // in scaled units. A close of 98100 against a last price of 98000 gives 100, which is 1.00.
  for (int i = 0; i < rows; ++i) EXPECT_EQ(k.GetTickField(62, i, 66), k.GetTickField(60, i, 514) - last);
}

// The call and the put share the strike 23000 and the expiry, and both are priced on the index.
// The delta and parity checks hold only for such a pair, so the two symbols have to be changed
// together.
class ZephStockPricingTest : public ZephStockTATest {
 protected:
  void SetUp() override {
    ZephStockTATest::SetUp();
    ASSERT_TRUE(index_.Setup("TSE.TW"));
    ASSERT_TRUE(call_.Setup("TXO202603C23000.TF"));
    ASSERT_TRUE(put_.Setup("TXO202603P23000.TF"));
  }
  // The index is passed as the underlying in each call, and the volatility is in percent, so 20
  // means 20%. The returned number is the result; the text is copied out only when a test asks for
  // it.
  double Opt(CStockKey& k, int field, double vol, CString* text = nullptr) {
    CString t;
    double v = k.GetOptFieldString(field, &index_, vol, t, 0);
    if (text) *text = t;
    return v;
  }
  CStockKey index_, call_, put_;
};

TEST_F(ZephStockPricingTest, OptionFieldsOfACallAndAPut) {
  CString text;
  double dc = Opt(call_, 137, 20, &text), dp = Opt(put_, 137, 20);
  EXPECT_GT(dc, 0);
  EXPECT_LT(dc, 1);
  // At one strike, expiry and volatility the delta of the call exceeds that of the put by exactly
  // 1, so the tolerance covers only rounding in the arithmetic.
  EXPECT_NEAR(dc - dp, 1, 1e-9);
  // Four decimals mean that the text ends five characters after the position of the point: in
  // "0.5123" the point is at 1 and the length is 6.
  EXPECT_EQ(text.GetLength(), CString(std::to_string(dc).c_str()).Find('.') + 5);  // "%.4f"
  EXPECT_NEAR(atof(text), dc, 1e-4);
  EXPECT_NEAR(Opt(call_, 138, 20), Opt(put_, 138, 20), 1e-12);

  // Theoretical prices keep put-call parity on the index's price.
  const double spot = index_.GetField(48) / 10000.0;  // an index carries 4 decimals
  const double years = sim::YearsToExpiry(20260302, 20260318);
  // Parity says that call minus put equals spot minus the discounted strike. Only the strike is
  // discounted, over the time from 2 March to 18 March, and the spot must be in index points,
  // hence the division by 10000 above.
  EXPECT_NEAR(Opt(call_, 143, 20) - Opt(put_, 143, 20), spot - 23000 * std::exp(-sim::kRisklessRate * years), 0.01);
  EXPECT_GT(Opt(call_, 143, 40), Opt(call_, 143, 20));  // more volatility, dearer
  EXPECT_LT(Opt(call_, 139, 20), 0);                    // time decays

  // Pricing at the implied volatility gives the option's price back, in and
  // out of the money: the market prices options from the index, so none
  // trades below its intrinsic value.
  for (const char* id : {"TXO202603C24000.TF", "TXO202603C22000.TF", "TXO202603P24000.TF"}) {
    CStockKey k;
    ASSERT_TRUE(k.Setup(id));
    const double iv = Opt(k, 142, 20);
    ASSERT_GT(iv, 0) << id;
    // The theoretical price is in points, while the option's quote carries one decimal, so it is
    // multiplied by 10. An option that has not traded yet is compared with its reference price in
    // field 6. The tolerance of 1.0 is a tenth of a point.
    EXPECT_NEAR(Opt(k, 143, iv) * 10, k.GetField(48) > 0 ? k.GetField(48) : k.GetField(6), 1.0) << id;
  }

  EXPECT_EQ(Opt(call_, 268, 20, &text), index_.GetField(48));
  CString p;
  index_.GetPriceString(index_.GetField(48), p);
  EXPECT_EQ(text, p);
  EXPECT_EQ(Opt(call_, 271, 20, &text), 17);  // 2 March to 18 March, both counted
  // An unknown field returns -2147483648.0 and the text "--". A missing underlying and a symbol
  // that is not an option give the same pair, so callers have one failure to test for.
  EXPECT_EQ(Opt(call_, 300, 20, &text), -2147483648.0);
  EXPECT_STREQ(LPCSTR(text), "--");
  CString none;
  EXPECT_EQ(call_.GetOptFieldString(137, nullptr, 20, none, 0), -2147483648.0);
  EXPECT_EQ(index_.GetOptFieldString(137, &index_, 20, none, 0), -2147483648.0);  // not an option
  EXPECT_STREQ(LPCSTR(none), "--");
}

TEST_F(ZephStockPricingTest, IntrinsicAndTimeValues) {
  const int s = index_.GetField(48);
  CString text;
  // The strike comes from the argument, not from the option: 22500 is used here although the
  // call's own strike is 23000. With the index at 230000000 the result is 230000000 - 225000000 =
  // 5000000, or 500 points.
  int iv = call_.GetOptInnerValueFieldString(48, TRUE, &index_, text, 22500, 0);
  EXPECT_EQ(iv, std::max(0, s - 225000000));  // in the index's units (4 decimals)
  int ivPut = put_.GetOptInnerValueFieldString(48, FALSE, &index_, text, 22500, 0);
  EXPECT_EQ(ivPut, std::max(0, 225000000 - s));
  EXPECT_EQ(call_.GetOptInnerValueFieldString(48, TRUE, nullptr, text, 22500, 0), kStockNoValue);
  int tv = call_.GetOptTimeValueFieldString(text, iv, 4);
  // The option price has one decimal and the intrinsic value four, so the price is multiplied by
  // 1000 before subtracting. A quote of 6500 (650.0 points) less 5000000 leaves 1500000, which is
  // 150 points.
  EXPECT_EQ(tv, call_.GetField(48) * 1000 - iv);
  EXPECT_NEAR(atof(text), tv / 10000.0, 1e-9);

  // The cache's own fields: 114 + 151 = the price; 219 the index's volatility.
  int f114 = call_.GetField(114), f151 = call_.GetField(151);
  // This stops the test before the sum below, which would mean nothing if field 114 held the
  // no-value mark.
  ASSERT_NE(f114, kStockNoValue);
  EXPECT_EQ(f114, int(std::llround(Series("TXO202603C23000.TF", 24).back().v[0])));
  EXPECT_EQ(f114 + f151, call_.GetField(48));
  CString t114;
  call_.GetFieldString(114, t114);
  CString p114;
  call_.GetPriceString(f114, p114);
  EXPECT_EQ(t114, p114);
  int vol = index_.GetField(219);
  ASSERT_NE(vol, kStockNoValue);
  // The field holds the volatility as a fraction times 10000, and its text shows percent with two
  // decimals: 0.1834 becomes 1834 and reads 18.34.
  EXPECT_EQ(vol, int(std::llround(sim::VolatilityOf(*market_, Index("TSE.TW"), 20260302) * 10000)));
  CString tv219;
  index_.GetFieldString(219, tv219);
  EXPECT_NEAR(atof(tv219), vol / 100.0, 1e-9);
  EXPECT_EQ(call_.GetField(219), kStockNoValue);
  EXPECT_EQ(index_.GetField(114), kStockNoValue);
  // The quote's time (seconds of the day) reads as a clock time.
  const int t47 = index_.GetField(47);
  ASSERT_NE(t47, kStockNoValue);
  CString time;
  EXPECT_EQ(index_.GetFieldString(47, time), t47);
  CString want;
  want.Format("%02d:%02d:%02d", t47 / 3600, t47 / 60 % 60, t47 % 60);
  EXPECT_EQ(time, want);
  EXPECT_EQ(time.GetLength(), 8);
}

TEST_F(ZephStockPricingTest, WarrantLeverageAndTexts) {
  CStockKey warrant, stock;
  ASSERT_TRUE(warrant.Setup("30000.TW"));
  ASSERT_TRUE(stock.Setup("2330.TW"));
  CString text;
  double lev = warrant.GetWarrantFieldString(141, &stock, 30, text, 0);
  // A warrant that has not traded yet is priced at its reference. The fallback must match the one
  // used by the code under test, or the expected leverage would rest on another price.
  const double s = stock.GetField(48) / 100.0, p = warrant.GetField(48) > 0 ? warrant.GetField(48) / 100.0
                                                                              : warrant.GetField(6) / 100.0;
  // Leverage is the value of the shares behind one warrant over the warrant's price. With a stock
  // at 1000, a ratio of 0.2 and a warrant at 10, it is 1000 * 0.2 / 10 = 20.
  EXPECT_NEAR(lev, s * 0.2 / p, 1e-9);
  double delta = warrant.GetWarrantFieldString(137, &stock, 30, text, 0);
  EXPECT_GT(delta, 0);
  EXPECT_LE(delta, 0.2);  // per warrant: at most the exercise ratio
  // Dividing by the ratio turns the warrant's price into the cost for one whole share. At a price
  // of 10 this is 50, so the expected value is 1080 + 50 = 1130.
  EXPECT_NEAR(warrant.GetWarrantFieldString(267, &stock, 30, text, 0), 1080 + p / 0.2, 1e-9);

  CString t;
  EXPECT_TRUE(warrant.GetOPTVolatilityString(25.456, t));
  EXPECT_STREQ(LPCSTR(t), "25.46");
  EXPECT_TRUE(warrant.GetBaseDifString(125, t));
  EXPECT_STREQ(LPCSTR(t), "+1.25");
  // The value is in hundredths and is rounded to a whole one before it is formatted: 99.6 becomes
  // 100 and reads 1.00.
  EXPECT_TRUE(warrant.GetInnerValueString(99.6, t));
  EXPECT_STREQ(LPCSTR(t), "1.00");
  EXPECT_TRUE(warrant.GetTheoryPriceString(5, t, 2));
  EXPECT_STREQ(LPCSTR(t), "0.05");
  // The no-value number is refused, and the text still holding "0.05" from the call before is
  // emptied, so a caller can't show a stale price.
  EXPECT_FALSE(warrant.GetInnerValueString(-2147483648.0, t));
  EXPECT_TRUE(t.IsEmpty());
}

// Leading and inner empty items are kept, so positions stay meaningful, but a trailing separator
// adds none: "a,,b," gives three items with an empty one in the middle. An empty text gives no
// items at all.
TEST(VeltUtil, SplitKeepsPositionsAndDoubleByteCharacters) {
  struct Case {
    const char* text;
    const char* seps;
    std::vector<std::string> items;
  } cases[] = {
      {"34-a,b,c", ",", {"34-a", "b", "c"}},
      {"a,,b,", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"許|功", "|", {"許", "功"}},  // 許 and 功 end in 0x5C / 0x7C
      {"a;b,c", ";,", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    CStringArray arr;
    // A single separator goes through the overload that takes a char, longer ones through the
    // overload that takes a string, where each character separates by itself, as ";," does for
    // "a;b,c".
    int n = std::strlen(c.seps) == 1 ? VeltUtil::VeltUtil_gfnSplit(c.text, c.seps[0], arr)
                                     : VeltUtil::VeltUtil_gfnSplit(c.text, c.seps, arr);
    ASSERT_EQ(n, int(c.items.size())) << c.text;
    for (int i = 0; i < n; ++i) EXPECT_STREQ(LPCSTR(arr[i]), c.items[size_t(i)].c_str()) << c.text;
  }
  // The output list is replaced, not extended: "old" is gone and "y" sits at index 1. A null text
  // below counts as empty and clears the array in the same way.
  std::vector<CString> v{"old"};
  EXPECT_EQ(VeltUtil::VeltUtil_gfnSplit("x,y", ',', v), 2);
  EXPECT_STREQ(LPCSTR(v[1]), "y");
  CStringArray arr;
  arr.Add("old");
  EXPECT_EQ(VeltUtil::VeltUtil_gfnSplit(nullptr, ',', arr), 0);
  EXPECT_EQ(arr.GetSize(), 0);
}

}  // namespace
