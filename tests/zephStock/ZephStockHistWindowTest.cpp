// History asks for a few bars read only their span: they must be the newest
// bars of the whole run, and minute asks reach back over past days.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "zephStock.h"

namespace {

using velttest::Tw;

class ZephStockHistWindowTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  // A count of -1 asks for the whole run, and the -1 passed as the date sets no end day. The bars
  // are copied into a vector and the caller-owned array is freed here, so the tests using this
  // helper have nothing to release.
  std::vector<ZephHistData> Get(CStockKey& k, int freq, int count) {
    ZephHistData* d = nullptr;
    const int n = k.GetNewHistData(freq, -1, 0, count, 0, &d, TRUE, FALSE);
    // A null array makes an empty vector whatever count came back, so a read that yields nothing
    // shows up as size 0.
    std::vector<ZephHistData> v(d, d + (d ? n : 0));
    delete[] d;
    return v;
  }
};

// Prices and volume are compared exactly, with no tolerance. Pass false for sequence when the two
// bars come from reads whose numbering need not agree, such as reads with different spans or end
// days.
bool SameBar(const ZephHistData& a, const ZephHistData& b, bool sequence = true) {
  return a.date == b.date && a.time == b.time && a.open == b.open && a.high == b.high && a.low == b.low &&
         a.close == b.close && a.volume == b.volume && (!sequence || a.sequence == b.sequence);
}

TEST_F(ZephStockHistWindowTest, AFewBarsAreTheNewestOfTheWholeRun) {
  // At 11:00 the session is still open, so the newest bar is today's unfinished one and the short
  // reads have to include it too.
  market_->GetClock().SetTime(Tw(20260916, 110000));
  market_->Step();
  for (const char* id : {"2330.TW", "TSE.TW"}) {
    SCOPED_TRACE(id);
    CStockKey k;
    ASSERT_TRUE(k.Setup(id));
    for (int freq : {kFreqDay, kFreqWeek, kFreqMonth, kFreqAdjustDay}) {
      SCOPED_TRACE(freq);
      const std::vector<ZephHistData> all = Get(k, freq, -1);
      ASSERT_GT(all.size(), 3u);
      // Taken after the whole read and before the short ones, so the loop can show that asking for
      // 1, 3 or 40 bars leaves it alone.
      const int total = k.GetHistDataCount(freq);
      for (int count : {1, 3, 40}) {
        const std::vector<ZephHistData> few = Get(k, freq, count);
        // A run shorter than the ask comes back whole: 30 bars asked for 40 give 30. Otherwise the
        // short read lines up with the tail, so 3 of 100 bars are compared with indexes 97, 98 and
        // 99. The sequence is compared as well, so a short read must number its bars as the whole
        // run does.
        ASSERT_EQ(int(few.size()), std::min<int>(count, int(all.size())));
        for (size_t i = 0; i < few.size(); i++)
          EXPECT_TRUE(SameBar(few[i], all[all.size() - few.size() + i])) << count << " " << i;
        EXPECT_EQ(k.GetHistDataCount(freq), total) << "a short ask keeps the whole run's count";
      }
    }
  }
}

TEST_F(ZephStockHistWindowTest, MinuteBarsReachBackOverPastDays) {
  market_->GetClock().SetTime(Tw(20260916, 93000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  const std::vector<ZephHistData> today = Get(k, 2, -1);
  ASSERT_FALSE(today.empty());
  // By 09:30 today can supply only about 30 one-minute bars and a regular session of 270 minutes
  // cannot fill the remaining 570, so the first bar has to be dated before the 15th.
  const std::vector<ZephHistData> bars = Get(k, 2, 600);
  ASSERT_EQ(bars.size(), 600u);
  EXPECT_LT(bars.front().date, 20260915) << "600 one-minute bars span more than a day";
  for (size_t i = 1; i < bars.size(); i++)
    ASSERT_TRUE(bars[i - 1].date < bars[i].date || (bars[i - 1].date == bars[i].date && bars[i - 1].time < bars[i].time))
        << "oldest first, " << i;
  // The sequence is left out because the two reads start at different bars.
  EXPECT_TRUE(SameBar(bars.back(), today.back(), false));
  EXPECT_EQ(bars.back().date, 20260916);

  // 20 minutes (code 17) is a minute frequency too.
  const std::vector<ZephHistData> twenty = Get(k, 17, -1);
  ASSERT_FALSE(twenty.empty());
  // Regrouping minutes must neither lose nor repeat a trade, so both sums have to match exactly.
  // Doubles add whole-number volumes of this size without rounding.
  double volume = 0, twentyVolume = 0;
  for (const ZephHistData& b : today) volume += b.volume;
  for (const ZephHistData& b : twenty) twentyVolume += b.volume;
  EXPECT_EQ(twentyVolume, volume);
  EXPECT_LT(twenty.size(), today.size());
}

// Reads that end the day before today (the charts' history without today's
// running bar): a short one after the first is its newest bars.
TEST_F(ZephStockHistWindowTest, AReadUpToYesterdayIsTheNewestBarsBeforeToday) {
  market_->GetClock().SetTime(Tw(20260916, 110000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  for (int freq : {kFreqDay, kFreqWeek, kFreqAdjustDay}) {
    SCOPED_TRACE(freq);
    ZephHistData* d = nullptr;
    // The long read comes first, so the ask for 3 bars that follows is answered with this history
    // already read. Its bars must equal indexes 397 to 399 of these 400.
    const int n = k.GetNewHistData(freq, 20260915, 0, 400, 0, &d, TRUE, FALSE);
    ASSERT_EQ(n, 400);
    EXPECT_LE(d[n - 1].date, 20260915);
    ZephHistData* e = nullptr;
    ASSERT_EQ(k.GetNewHistData(freq, 20260915, 0, 3, 0, &e, TRUE, FALSE), 3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(SameBar(e[i], d[n - 3 + i], false)) << i;
    delete[] d;
    delete[] e;
  }
}

// Bars around an anchor, trades as tick records, and counted bar subscriptions.
TEST_F(ZephStockHistWindowTest, BarsAroundAnAnchorTicksAndSubscriptions) {
  market_->GetClock().SetTime(Tw(20260916, 100000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  const std::vector<ZephHistData> all = Get(k, kFreqDay, 20);
  ASSERT_EQ(all.size(), 20u);
  // Index 10 of 20 leaves at least five bars on either side, so none of the cases below is cut
  // short by the end of the run.
  const ZephHistData& anchor = all[10];
  // The flag keep decides whether the anchor is one of the five bars. Going back from index 10
  // gives 6 to 10 with it and 5 to 9 without; going forward gives 10 to 14 or 11 to 15. Both
  // directions return the oldest bar first.
  struct Case {
    BOOL before, keep;
    size_t first, count;  // into all
  } cases[] = {{TRUE, TRUE, 6, 5}, {TRUE, FALSE, 5, 5}, {FALSE, TRUE, 10, 5}, {FALSE, FALSE, 11, 5}};
  for (const Case& c : cases) {
    // Starts at -1 so that a call which never wrote the count would fail the check.
    int n = -1;
    ZephHistData* p = k.GetNewKData(kFreqDay, anchor.date, 0, 0, 5, c.before, c.keep, &n);
    ASSERT_EQ(n, int(c.count)) << c.before << c.keep;
    for (int i = 0; i < n; i++) EXPECT_TRUE(SameBar(p[i], all[c.first + size_t(i)], false)) << c.before << c.keep << i;
    delete[] p;
  }
  int n = -1;
  ZephHistData* p = k.GetNewKData(kFreqDay, -1, 0, 0, 1, FALSE, FALSE, &n);
  ASSERT_EQ(n, 1);
  EXPECT_TRUE(SameBar(p[0], all.back(), false)) << "no anchor: the newest";
  delete[] p;
  EXPECT_EQ(k.GetNewKData(kFreqDay, all.back().date, 0, 0, 3, FALSE, FALSE, &n), nullptr) << "nothing after the newest";
  EXPECT_EQ(n, 0);

  ASSERT_TRUE(k.UpdateTick(1));
  const int ticks = k.GetTickCurrentIndex(1);
  ASSERT_GT(ticks, 3);
  ZephHistTick* t = nullptr;
  // The newest three trades come back oldest first, and their sequence is the zero-based index in
  // list 1: with 50 trades they are 47, 48 and 49.
  ASSERT_EQ(k.GetNewTickData(-1, 0, 3, 0, &t), 3);
  for (int i = 0; i < 3; i++) {
    const int at = ticks - 3 + i;
    EXPECT_EQ(t[i].sequence, at);
    EXPECT_EQ(t[i].price, k.GetTickField(1, at, 48));
    EXPECT_EQ(t[i].volume, double(k.GetTickField(1, at, 51)));
    EXPECT_EQ(t[i].date, 20260916);
    const int s = k.GetTickField(1, at, 47);
    // List 1 keeps seconds since midnight while the record keeps HHMMSS: 34215 seconds is 9 hours,
    // 30 minutes and 15 seconds, so 90000 + 3000 + 15 = 93015.
    EXPECT_EQ(t[i].time, s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
  }
  delete[] t;
  // The pointer still holds the array freed above, so an empty answer has to overwrite it with
  // null as well as return 0.
  EXPECT_EQ(k.GetNewTickData(20260915, 0, 3, 0, &t), 0) << "no trades of a past day";
  EXPECT_EQ(t, nullptr);

  EXPECT_FALSE(k.RemoveHistDataType(kFreqDay)) << "nothing subscribed";
  // Subscriptions are counted, not just switched on: two adds and one remove leave one. A remove
  // at zero and an unknown frequency are both refused.
  EXPECT_TRUE(k.AddHistDataType(kFreqDay));
  EXPECT_TRUE(k.AddHistDataType(kFreqDay));
  EXPECT_FALSE(k.AddHistDataType(99));
  EXPECT_EQ(k.GetHistDataTypeCount(kFreqDay), 2);
  EXPECT_TRUE(k.RemoveHistDataType(kFreqDay));
  EXPECT_EQ(k.GetHistDataTypeCount(kFreqDay), 1);
  EXPECT_EQ(k.GetDBLotSize(kFreqDay), 1);
  EXPECT_EQ(k.GetEndDate(), kStockNoValue);
}

}  // namespace

namespace {

// A history reset (block 13, or a kind-10 record of the symbol) drops the
// counts and acknowledged dates; the next whole read counts them again the
// same. Other blocks are not held here.
TEST_F(ZephStockHistWindowTest, HistoryBlockResetAndTheFrequencyCodes) {
  market_->GetClock().SetTime(Tw(20260916, 110000));
  market_->Step();
  CStockKey k;
  ASSERT_TRUE(k.Setup("2330.TW"));
  // The whole read has to come before the two getters, since it is what fills the count and the
  // acknowledged date for this frequency.
  const size_t total = Get(k, kFreqDay, -1).size();
  const int count = k.GetHistDataCount(kFreqDay), ack = k.GetHistAckDate(kFreqDay);
  ASSERT_GT(count, 0);
  ASSERT_GT(ack, 0);
  EXPECT_FALSE(k.ClearBuffer(5));
  EXPECT_FALSE(k.UpdateData(1));
  EXPECT_EQ(k.GetHistDataCount(kFreqDay), count) << "another block keeps the history";
  EXPECT_TRUE(k.ClearBuffer(kHistoryBlock));
  EXPECT_EQ(k.GetHistDataCount(kFreqDay), 0);
  EXPECT_EQ(k.GetHistAckDate(kFreqDay), 0);
  EXPECT_TRUE(k.UpdateData(kHistoryBlock));
  EXPECT_EQ(k.GetHistDataCount(kFreqDay), count) << "counted again";
  EXPECT_EQ(k.GetHistAckDate(kFreqDay), ack);
  EXPECT_EQ(k.GetHistDataCount(kFreqWeek), 0) << "a frequency not counted before is not read";
  EXPECT_EQ(Get(k, kFreqDay, -1).size(), total);

  // The record starts with the symbol as zero-terminated text and holds the 16-bit frequency code
  // at byte 20. The array is zeroed, so copying only the 7 letters still leaves a terminator.
  unsigned char rec[kVeltNotifySize] = {};
  std::memcpy(rec, "2317.TW", 7);
  const uint16_t code = static_cast<uint16_t>(k.beta_From(kFreqDay));
  std::memcpy(rec + 20, &code, sizeof code);
  EXPECT_EQ(k.OnVeltSDataNotify(10, rec), 0) << "another symbol's";
  EXPECT_EQ(k.GetHistDataCount(kFreqDay), count);
  std::memcpy(rec, "2330.TW", 8);
  EXPECT_EQ(k.OnVeltSDataNotify(10, rec), 1);
  // Unlike ClearBuffer, which leaves the count at 0 until UpdateData is called, the notification
  // drops the history and counts it again in one call.
  EXPECT_EQ(k.GetHistDataCount(kFreqDay), count) << "counted again";

  const struct {
    // The mapping cannot be reversed: 8 and 11 both give 8, and 0, 14 and 17 all give 0.
    int freq, code;
  } codes[] = {{0, 0}, {1, 1}, {2, 2}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 8}, {12, 9}, {13, 10}, {14, 0}, {17, 0}};
  for (const auto& c : codes) EXPECT_EQ(k.beta_From(c.freq), c.code) << c.freq;
}

}  // namespace

namespace {

// The trading day's segments: a stock's one regular session on the trading
// date; a future's night session opens its day on the evening before and
// runs past midnight (two calendar days), then the regular session.
TEST_F(ZephStockHistWindowTest, TradingSegmentsAndTheirDates) {
  market_->GetClock().SetTime(Tw(20260916, 110000));
  market_->Step();
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  CStockKey::SegData seg[4] = {};
  ASSERT_EQ(stock.GetSegDataParam(seg, 4), 1);
  EXPECT_EQ(stock.GetSegDataParam(), 1);
  EXPECT_EQ(seg[0].date, 20260916);
  EXPECT_LT(seg[0].start, 100000);
  EXPECT_GT(seg[0].end, 120000);
  EXPECT_EQ(stock.GetSegDate(100000), 20260916);
  EXPECT_EQ(stock.GetSegDate(200000), 0) << "outside every segment";
  stock.UpdateQuote();
  stock.UpdateTick(1);
  ZephHistTick* t = nullptr;
  const int n = stock.GetNewTickData(-1, 0, 2, 0, &t);
  ASSERT_GT(n, 0);
  EXPECT_EQ(t[n - 1].date2, 20260916);
  delete[] t;

  CStockKey future;
  ASSERT_TRUE(future.Setup("TXF202610.TF"));
  const int m = future.GetSegDataParam(seg, 4);
  ASSERT_GE(m, 2);
  for (int i = 0; i < m; i++) {
    SCOPED_TRACE(i);
    // A segment stays within one calendar day, so start never exceeds end. A session from 15:00 to
    // 05:00 therefore needs two segments, split at midnight.
    EXPECT_LE(seg[i].start, seg[i].end);
    if (i > 0) {
      EXPECT_LE(seg[i - 1].date, seg[i].date) << "oldest first";
    }
    // Asks one second after the start, such as 90001 for 90000, to land inside the segment and not
    // on a boundary. A segment of zero length is asked at its start.
    EXPECT_EQ(future.GetSegDate(seg[i].start + (seg[i].end > seg[i].start ? 1 : 0)), seg[i].date);
  }
  EXPECT_LT(seg[0].date, 20260916) << "the night session starts the evening before";
  EXPECT_EQ(seg[m - 1].date, 20260916);

  // The tick type of the trades: a night-trading exchange's carry each
  // trade's calendar date in field 535, the others' carry none.
  EXPECT_EQ(stock.GetTickType(1), 1);
  EXPECT_EQ(future.GetTickType(1), 44);
  EXPECT_EQ(future.GetTickType(51), 0);
  EXPECT_EQ(stock.GetTickField(1, stock.GetTickCurrentIndex(1) - 1, 535), kStockNoValue);
  future.UpdateQuote();
  future.UpdateTick(1);
  const int ticks = future.GetTickCurrentIndex(1);
  ASSERT_GT(ticks, 0);
  int night = 0;
  for (int i = 0; i < ticks; i++) {
    const int s = future.GetTickField(1, i, 47);
    const int date = future.GetTickField(1, i, 535);
    ASSERT_EQ(date, future.GetSegDate(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60)) << i;
    // The comparison adds 1 for each trade dated before the trading day and 0 for the rest.
    night += date < 20260916;
  }
  EXPECT_GT(night, 0) << "trades of the evening before";
  EXPECT_EQ(future.GetTickField(1, ticks - 1, 535), 20260916);
}

}  // namespace
