// Today's bars of the chart model on the scenario market: the history ends
// the day before, today's bar comes from the quote (day, week, month), the
// trades (tick) or the minute bars, and agrees with the cache's own view of
// today after every trade; the main chart's range and axis labels on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../VeltProxy/VeltTestSupport.h"
#include "LogCapture.h"
#include "TAObj.h"
#include "TAPerfClock.h"
#include "zephStock.h"

namespace {

class TAObjInstantTest : public ::testing::Test {
 protected:
  void Start(int date, int time) {
    market_ = std::make_shared<sim::Market>(simtest::InstallUniverse());
    market_->GetClock().SetStepped(velttest::Tw(date, time));
    market_->Step();
    VeltAttachMarket(market_);
    ASSERT_TRUE(pool_.AddPoolStockKey("2330.TW", 0, 1));
    key_ = pool_.GetPoolStockKey("2330.TW");
    ASSERT_NE(key_, nullptr);
    Notify();
  }
  void TearDown() override {
    pool_.ClearPoolStockKey();
    zephStockFini();
    VeltSFini();
    VeltAttachMarket(nullptr);
  }
  // The quote change and the trade as the hub posts them (kinds 3 and 4).
  void Notify() {
    static uint64_t serial = 1u << 24;
    for (int kind : {VELTS_QUOTE, VELTS_TICK}) {
      unsigned char rec[kVeltNotifySize] = {};
      std::snprintf(reinterpret_cast<char*>(rec), 20, "%s", key_->GetIDText());
      const int32_t count = 1;
      const uint16_t list = 1;
      std::memcpy(rec + 20, &count, 4);
      std::memcpy(rec + 24, &list, 2);
      ++serial;
      std::memcpy(rec + kVeltSerialOffset, &serial, 8);
      key_->OnVeltSDataNotify(kind, rec);
    }
  }
  void Advance(int seconds) {
    market_->GetClock().Advance(int64_t(seconds) * 1000);
    market_->Step();
    Notify();
  }
  // The cache's newest bar of a frequency, today's trades included.
  ZephHistData CacheNewest(int nFreq) {
    ZephHistData* p = nullptr;
    const int n = key_->GetNewHistData(nFreq, -1, 0, 1, 0, &p, TRUE, FALSE);
    ZephHistData b = n > 0 ? p[n - 1] : ZephHistData{};
    delete[] p;
    return b;
  }
  static void ExpectSamePrices(const ZephHistData& a, const ZephHistData& b, const char* what) {
    EXPECT_EQ(a.open, b.open) << what;
    EXPECT_EQ(a.high, b.high) << what;
    EXPECT_EQ(a.low, b.low) << what;
    EXPECT_EQ(a.close, b.close) << what;
    EXPECT_DOUBLE_EQ(a.volume, b.volume) << what;
  }
  std::shared_ptr<sim::Market> market_;
  CStockkeyPoolMgr pool_;
  CStockKey* key_ = nullptr;
};

// The instant passes read the model's clock in a fixed order: the overlays'
// pass, then the sub charts' pass around each sub chart's own step. Only the
// second sub chart's step lasts over 10 ms: one line names it.
TEST_F(TAObjInstantTest, ASlowSubChartStepOfAnInstantPassLogsOnce) {
  Start(20260916, 100000);
  CTAObj obj;
  obj.SetSubIndicators({2001, 2002});
  ASSERT_TRUE(obj.LoadData(key_, 8, 300));
  ASSERT_EQ(obj.GetSubChartCount(), 2);
  //                      main      sub  step 0  step 1   sub end
  std::vector<LONGLONG> readings{0, 6, 6, 6, 8, 8, 20, 20};
  size_t next = 0;
  GetTAPerfClock() = {[] { return TRUE; }, [&] { return next < readings.size() ? readings[next++] : readings.back(); },
                      [] { return 1.0; }};
  zephtest::LogCapture log;
  obj.CalcIndicatorsInstant(0);
  GetTAPerfClock() = {};
  EXPECT_EQ(next, readings.size());
  EXPECT_EQ(log.Count("TAObj CalcSubChartTAInstant"), 1) << log.Text();
  EXPECT_EQ(log.Count("TAObj CalcSubChartTAInstant1 over elapse([12]millisecs)!"), 1) << log.Text();
  EXPECT_EQ(obj.GetInstantPassMs(0), 6);
  EXPECT_EQ(obj.GetInstantPassMs(1), 14);
  // A full pass is no instant one.
  obj.CalcIndicators();
  EXPECT_EQ(obj.GetInstantPassMs(0), -1);
  EXPECT_EQ(obj.GetInstantPassMs(1), -1);
}

TEST(TAObjPeriods, SamePeriodByFrequency) {
  struct Case {
    int freq, a, b;
    BOOL loose;
    int last;
    BOOL same;
  } cases[] = {
      {8, 20260916, 20260916, FALSE, 0, TRUE},
      {8, 20260916, 20260915, FALSE, 0, FALSE},
      {8, 20260916, 20260915, TRUE, 20260916, TRUE},   // the history already reaches the day
      {8, 20260916, 20260915, TRUE, 20260915, FALSE},
      {9, 20260916, 20260914, FALSE, 0, TRUE},         // Wednesday and its Monday
      {9, 20260914, 20260913, FALSE, 0, FALSE},        // Monday and the Sunday before
      {12, 20260102, 20251229, FALSE, 0, TRUE},        // one week across New Year
      {10, 20260130, 20260102, FALSE, 0, TRUE},
      {10, 20260105, 20250106, TRUE, 0, FALSE},        // Januaries a year apart, loose too
      {13, 20260105, 20251231, FALSE, 0, FALSE},
      {2, 20260916, 20260916, TRUE, 20260916, FALSE},  // intraday bars are never one period
      {8, 0, 20260916, FALSE, 0, TRUE},                // a missing date
      {9, 19700101, 20260916, FALSE, 0, TRUE},
      {8, 20260231, 20260916, FALSE, 0, TRUE},         // not a calendar date
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTAObj::IsSamePeriod(c.freq, c.a, c.b, c.loose, c.last), c.same) << c.freq << " " << c.a << " " << c.b;
}

// Wednesday 16 September 2026, 10:00.
TEST_F(TAObjInstantTest, DailyChartBuildsTodaysBarFromTheQuoteAndFollowsTrades) {
  Start(20260916, 100000);
  CTAObj obj;
  EXPECT_EQ(obj.InstantDataUpdate(nullptr), 0);
  EXPECT_FALSE(obj.UpdateDataByInstant(key_, 1)) << "no instant bars yet";
  ASSERT_TRUE(obj.LoadData(key_, 8, 300));
  const int n = obj.GetDataCount();
  EXPECT_EQ(obj.GetHistCount(), key_->GetHistDataCount(8)) << "the cache's count";
  EXPECT_EQ(n, 300 + 1) << "history up to yesterday, today's bar apart";
  EXPECT_LT(obj.GetHistLastDate(), 20260916);
  EXPECT_EQ(obj.GetInstantCount(), 1);
  EXPECT_EQ(obj.GetInstantPos(), n - 1);
  const ZephHistData today = *obj.GetBar(n - 1);
  EXPECT_EQ(today.date, 20260916);
  EXPECT_EQ(today.high, key_->GetField(8));
  EXPECT_EQ(today.low, key_->GetField(9));
  EXPECT_EQ(today.close, key_->GetField(48));
  ExpectSamePrices(today, CacheNewest(8), "the cache's own bar of today");
  EXPECT_LT(obj.GetBar(n - 2)->date, 20260916);

  // Trades move the bar; no bar is added within the day.
  int changed = 0;
  for (int i = 0; i < 20; i++) {
    Advance(30);
    changed += obj.UpdateLive(key_) ? 1 : 0;
    ASSERT_EQ(obj.GetDataCount(), n);
  }
  EXPECT_GT(changed, 0);
  ExpectSamePrices(*obj.GetBar(n - 1), CacheNewest(8), "after the trades");
  EXPECT_EQ(obj.GetBar(n - 1)->date, 20260916);
  // Older bars read before the held ones move today's bar with them.
  const int k = obj.LoadMoreBars(key_, 50);
  ASSERT_EQ(k, 50);
  EXPECT_EQ(obj.GetInstantPos(), n - 1 + k);
  EXPECT_EQ(obj.GetBar(obj.GetInstantPos())->date, 20260916);
  Advance(30);
  obj.UpdateLive(key_);
  ASSERT_EQ(obj.GetDataCount(), n + k);
  ExpectSamePrices(*obj.GetBar(n + k - 1), CacheNewest(8), "after the older bars came");
}

TEST_F(TAObjInstantTest, WeeklyChartMidWeekWidensTheWeeksBar) {
  Start(20260916, 103000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 9, 100));
  const int n = obj.GetDataCount();
  EXPECT_EQ(n, 100) << "today joins the week's bar";
  const ZephHistData week = *obj.GetBar(n - 1);
  EXPECT_TRUE(CTAObj::IsSamePeriod(9, week.date, 20260914, FALSE, 0));
  ExpectSamePrices(week, CacheNewest(9), "the week with today");
  for (int i = 0; i < 10; i++) {
    Advance(60);
    obj.UpdateLive(key_);
  }
  ASSERT_EQ(obj.GetDataCount(), n);
  ExpectSamePrices(*obj.GetBar(n - 1), CacheNewest(9), "after the trades");
}

// Monday 5 January 2026: a new week's first day (appended), in a month
// that traded on 2 January (merged).
TEST_F(TAObjInstantTest, FirstDayOfAWeekAppendsItsBarAndTheMonthMergesIt) {
  Start(20260105, 100000);
  for (int freq : {9, 10}) {
    const bool appends = freq == 9;
    CTAObj obj;
    ASSERT_TRUE(obj.LoadData(key_, freq, 60));
    const int n = obj.GetDataCount();
    EXPECT_EQ(n, 60 + (appends ? 1 : 0)) << freq;
    const ZephHistData& last = *obj.GetBar(n - 1);
    EXPECT_EQ(last.date, appends ? 20260105 : 20260102) << "a merged bar keeps its date";
    EXPECT_LT(obj.GetBar(n - 2)->date, appends ? 20260105 : 20260101) << freq;
    ExpectSamePrices(last, CacheNewest(freq), appends ? "week" : "month");
    Advance(120);
    obj.UpdateLive(key_);
    EXPECT_EQ(obj.GetDataCount(), n) << "the next trade stays in the bar";
    ExpectSamePrices(*obj.GetBar(n - 1), CacheNewest(freq), "after a trade");
  }
}

TEST_F(TAObjInstantTest, MinuteChartJoinsPastDaysAndTodaysMinutesWithoutASeam) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 2, 600));
  const int n = obj.GetDataCount();
  ASSERT_GT(obj.GetInstantCount(), 0);
  const int held = 600;  // history bars read
  EXPECT_EQ(n, held + obj.GetInstantCount());
  EXPECT_EQ(obj.GetInstantPos(), held);
  EXPECT_LT(obj.GetBar(held - 1)->date, 20260916) << "the history ends before today";
  // Today's bars are the cache's minute bars of today, one for one.
  ZephHistData* p = nullptr;
  const int k = key_->GetNewHistData(2, -1, 0, -1, 0, &p, TRUE, FALSE);
  ASSERT_EQ(k, obj.GetInstantCount());
  for (int i = 0; i < k; i++) {
    const ZephHistData& b = *obj.GetBar(held + i);
    EXPECT_EQ(b.time, p[i].time) << i;
    ExpectSamePrices(b, p[i], "a minute of today");
  }
  delete[] p;
  // Three minutes on: new bars follow, the window stays at the newest.
  obj.FitWindow(400);
  for (int i = 0; i < 18; i++) {
    Advance(10);
    obj.UpdateLive(key_);
  }
  EXPECT_GE(obj.GetDataCount(), n + 2);
  EXPECT_EQ(obj.GetLast(), obj.GetDataCount() - 1);
  ZephHistData* q = nullptr;
  const int m = key_->GetNewHistData(2, -1, 0, 2, 0, &q, TRUE, FALSE);
  ASSERT_EQ(m, 2);
  const int e = obj.GetDataCount();
  ExpectSamePrices(*obj.GetBar(e - 2), q[0], "the minute before the newest, finished");
  ExpectSamePrices(*obj.GetBar(e - 1), q[1], "the newest minute");
  delete[] q;
}

TEST_F(TAObjInstantTest, TickChartIsTodaysTradesWithSpareRoom) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 1, 100));
  const int n = key_->GetTickCurrentIndex(1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(obj.GetDataCount(), n);
  EXPECT_EQ(obj.GetHistCount(), 0);
  EXPECT_EQ(obj.GetInstantAlloc(), n + (n / 10 <= 1000 ? 1000 : n / 100));
  const int alloc = obj.GetInstantAlloc();
  const ZephHistData& b = *obj.GetBar(n - 1);
  EXPECT_EQ(b.close, key_->GetTickField(1, n - 1, 48));
  EXPECT_EQ(b.open, b.close);
  EXPECT_DOUBLE_EQ(b.volume, key_->GetTickField(1, n - 1, 51));
  EXPECT_EQ(b.sequence, n - 1);
  EXPECT_EQ(b.date2, 20260916) << "the day's one trading segment";
  Advance(30);
  obj.UpdateLive(key_);
  const int n2 = key_->GetTickCurrentIndex(1);
  ASSERT_GT(n2, n);
  EXPECT_EQ(obj.GetDataCount(), n2);
  EXPECT_EQ(obj.GetInstantAlloc(), alloc) << "new trades fill the spare room";
  EXPECT_EQ(obj.GetBar(n2 - 1)->close, key_->GetTickField(1, n2 - 1, 48));
}

}  // namespace

namespace {

// The main chart's range and value-axis labels on a stock's shown bars.
TEST_F(TAObjInstantTest, MainRangeCoversTheShownBarsOnTickStepsAndGrowsOnlyWhileLive) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 8, 300));
  obj.FitWindow(600);
  const CRect rc(0, 0, 600, 400);
  double hi = 0, lo = 1e18;
  for (int i = obj.GetFirst(); i <= obj.GetLast() && i < obj.GetDataCount(); i++) {
    hi = std::max(hi, double(obj.GetBar(i)->high));
    lo = std::min(lo, double(obj.GetBar(i)->low));
  }
  double max = -1e8, min = 1e8;
  ASSERT_TRUE(obj.CalcMainValueRange(key_, 12, rc, 0, &max, &min, TRUE, TRUE, FALSE));
  EXPECT_GT(max, hi);
  EXPECT_LT(min, lo);
  EXPECT_GE(obj.GetNaturalMax(), hi);
  EXPECT_EQ(obj.GetPaneMax(0), max);
  const auto& labels = obj.GetValueLabels();
  ASSERT_GE(labels.size(), 2u);
  const long long tick = key_->FindSpread(int(obj.GetNaturalMax()), nullptr);
  const double unit = std::pow(10.0, key_->GetDecimalPt());
  for (size_t i = 0; i < labels.size(); i++) {
    EXPECT_GE(labels[i].y, rc.top);
    EXPECT_LE(labels[i].y, rc.bottom);
    const double v = std::atof(labels[i].text) * unit;
    EXPECT_EQ(std::llround(v) % tick, 0) << labels[i].text << " on the tick";
    if (i) {
      EXPECT_GE(labels[i].y - labels[i - 1].y, 12 + 4) << "a text line and 4 pixels apart, top down";
    }
  }
  // A narrower window of lower bars: live the range stays, a reset shrinks it.
  obj.FitWindow(60);
  double max2 = -1e8, min2 = 1e8;
  ASSERT_TRUE(obj.CalcMainValueRange(key_, 12, rc, 0, &max2, &min2, FALSE, TRUE, FALSE));
  EXPECT_GE(max2, max - tick);
  double max3 = -1e8, min3 = 1e8;
  ASSERT_TRUE(obj.CalcMainValueRange(key_, 12, rc, 0, &max3, &min3, TRUE, TRUE, FALSE));
  EXPECT_LE(max3 - min3, max2 - min2);
  // Nothing stored without a rectangle; the caller's values stand.
  double keepMax = 7, keepMin = 3;
  EXPECT_FALSE(obj.CalcMainValueRange(key_, 12, CRect(), 0, &keepMax, &keepMin, TRUE, TRUE, FALSE));
  EXPECT_EQ(keepMax, 7);
  EXPECT_EQ(keepMin, 3);
}

TEST_F(TAObjInstantTest, ScaledValuesCutToTheirDecimals) {
  Start(20260916, 100000);
  ASSERT_EQ(key_->GetDecimalPt(), 2);
  const struct {
    int value, decimals;
    const char* text;
  } cases[] = {{12345, 2, "123.45"}, {12345, 1, "123.4"}, {12345, 0, "123"}, {-500, 1, "-5.0"}, {7, 3, "0.070"}};
  for (const auto& c : cases) EXPECT_STREQ(CTAObj::FormatScaledValue(key_, c.value, c.decimals), c.text) << c.value;
}

}  // namespace

namespace {

bool SameBar(const ZephHistData& a, const ZephHistData& b) {
  return a.date == b.date && a.time == b.time && a.open == b.open && a.high == b.high && a.low == b.low &&
         a.close == b.close && a.volume == b.volume;
}

// The bars GetKBars gave against the held bars from index nFrom.
void ExpectHeld(const CTAObj& obj, const ZephHistData* p, int n, int nFrom, const char* what) {
  SCOPED_TRACE(what);
  for (int i = 0; i < n; i++) {
    const ZephHistData* held = obj.GetBar(nFrom + i);
    ASSERT_NE(held, nullptr) << i;
    EXPECT_TRUE(SameBar(p[i], *held)) << i << ": " << p[i].date << " " << p[i].time << " vs " << held->date << " "
                                      << held->time;
  }
}

}  // namespace

// Bars around an anchor on a minute chart: history up to yesterday, then
// today's minutes, with no gap or bar twice at the seam, either way.
TEST_F(TAObjInstantTest, MinuteBarsAroundAnAnchorJoinHistoryAndToday) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 2, 600));
  const int pos = obj.GetInstantPos();
  ASSERT_GT(obj.GetInstantCount(), 20);
  ASSERT_GT(pos, 40);
  int d = 0, t = 0, q = 0, kind = 0;
  const ZephHistData* base = obj.GetBar(0);
  ASSERT_TRUE(obj.GetRecordDateTime(base, pos + 10, &d, &t, &q));
  EXPECT_EQ(obj.FindInstantBar(d, t, q, &kind), 10);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(obj.FindInstantBar(-1, 0, -1, &kind), obj.GetInstantCount() - 1);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(obj.FindInstantBar(20260101, 90000, -1, &kind), -1) << "before every instant bar";
  EXPECT_FALSE(obj.GetRecordDateTime(nullptr, 0, &d, &t, &q));
  EXPECT_FALSE(obj.GetRecordDateTime(base, -1, &d, &t, &q));

  struct Case {
    const char* what;
    int anchor;  // held index
    int count;
    BOOL before, include;
    int wantFrom, wantCount;
  } cases[] = {
      {"back over the start of today", pos + 10, 30, TRUE, TRUE, pos + 10 - 29, 30},
      {"back from today's bar, without it", pos + 10, 30, TRUE, FALSE, pos + 10 - 30, 30},
      {"forward from yesterday into today", pos - 5, 20, FALSE, FALSE, pos - 4, 20},
      {"forward from today's bar", pos + 3, 5, FALSE, TRUE, pos + 3, 5},
      {"back within the history", pos - 20, 10, TRUE, TRUE, pos - 29, 10},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(obj.GetRecordDateTime(base, c.anchor, &d, &t, &q));
    int n = 0;
    std::unique_ptr<ZephHistData[]> p(obj.GetKBars(key_, d, t, q, c.count, c.before, c.include, &n));
    EXPECT_EQ(n, c.wantCount) << c.what;
    ExpectHeld(obj, p.get(), n, c.wantFrom, c.what);
  }
  int n = -1;
  EXPECT_EQ(obj.GetKBars(nullptr, d, t, q, 5, TRUE, TRUE, &n), nullptr);
  EXPECT_EQ(n, 0);
}

// A daily chart during trading hours: forward from older bars the list ends
// with today's bar as the chart holds it (not the cache's running bar twice).
TEST_F(TAObjInstantTest, DailyBarsAroundAnAnchorEndWithToday) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 8, 300));
  const int E = obj.GetDataCount();
  ASSERT_EQ(obj.GetInstantPos(), E - 1);
  ASSERT_EQ(obj.GetBar(E - 1)->date, 20260916);
  const ZephHistData* base = obj.GetBar(0);
  int d = 0, t = 0, q = 0, n = 0;
  ASSERT_TRUE(obj.GetRecordDateTime(base, E - 4, &d, &t, &q));
  std::unique_ptr<ZephHistData[]> after(obj.GetKBars(key_, d, t, q, 10, FALSE, FALSE, &n));
  EXPECT_EQ(n, 3);
  ExpectHeld(obj, after.get(), n, E - 3, "forward to today");
  ASSERT_TRUE(obj.GetRecordDateTime(base, E - 1, &d, &t, &q));
  std::unique_ptr<ZephHistData[]> back(obj.GetKBars(key_, d, t, q, 5, TRUE, TRUE, &n));
  EXPECT_EQ(n, 5);
  ExpectHeld(obj, back.get(), n, E - 5, "back from today");
  std::unique_ptr<ZephHistData[]> none(obj.GetKBars(key_, d, t, q, 5, FALSE, FALSE, &n));
  EXPECT_EQ(n, 0) << "nothing after today";
}

// The window scrolls in steps of at most its size less one; a step past the
// held bars reads older ones (a window more) and the held bars keep their
// order across the seam; a jump stops at the first or newest held bar.
TEST_F(TAObjInstantTest, ScrollBackAndForwardFetchPastTheHeldBars) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 8, 300));
  const int E = obj.GetDataCount();
  obj.SetBarWindow(E - 100, 100);
  int added = -1;
  EXPECT_FALSE(obj.ScrollBack(nullptr, 100, 100, 0, 10, &added));
  EXPECT_TRUE(obj.ScrollBack(key_, 100, 100, 0, 0, &added));
  EXPECT_TRUE(obj.ScrollBack(key_, 100, 100, 0, 150, &added));
  EXPECT_EQ(obj.GetFirst(), E - 250);
  EXPECT_EQ(added, 0) << "inside the held bars";
  const ZephHistData oldFirst = *obj.GetBar(0);
  const int first = obj.GetFirst();
  EXPECT_TRUE(obj.ScrollBack(key_, 100, 100, 0, first + 30, &added));
  EXPECT_EQ(added, 30 + 100);
  EXPECT_EQ(obj.GetDataCount(), E + added);
  EXPECT_EQ(obj.GetFirst(), added - 30);
  EXPECT_TRUE(SameBar(*obj.GetBar(added), oldFirst)) << "the held bars moved up";
  for (int i = 1; i < obj.GetDataCount(); i++) ASSERT_LT(obj.GetBar(i - 1)->date, obj.GetBar(i)->date) << i;
  EXPECT_EQ(obj.GetInstantPos(), obj.GetDataCount() - 1) << "today's bar still the newest";

  const int count = obj.GetDataCount();
  EXPECT_TRUE(obj.ScrollForward(key_, 100, 100, 0, 10000));
  EXPECT_EQ(obj.GetLast(), count - 1);
  EXPECT_TRUE(obj.ScrollForward(key_, 100, 100, 0, 5));
  EXPECT_EQ(obj.GetDataCount(), count) << "nothing after today's bar";
  EXPECT_EQ(obj.GetLast(), count - 1);
}

namespace {

// Bars nFrom.. of the fixed window's block against the held-all model's bars from nAt.
void ExpectBlockAt(const CTAObj& obj, const CTAObj& all, int nFrom, int nCount, int nAt, const char* what) {
  SCOPED_TRACE(what);
  for (int i = 0; i < nCount; i++) {
    const ZephHistData* a = obj.GetBar(nFrom + i);
    const ZephHistData* b = all.GetBar(nAt + i);
    ASSERT_TRUE(a && b) << i;
    EXPECT_TRUE(SameBar(*a, *b)) << i << ": " << a->date << " vs " << b->date;
  }
}

}  // namespace

// The window's block: warm-up bars, the window's bars, empty slots right of
// the newest; the dates of its first and last bar; today's bar the newest.
TEST_F(TAObjInstantTest, AReloadKeepsTheWindowAndItsWarmupInOneBlock) {
  Start(20260916, 100000);
  CTAObj all, obj;
  ASSERT_TRUE(all.LoadData(key_, 8, 500));
  ASSERT_TRUE(obj.LoadData(key_, 8, 60));
  const int N = all.GetDataCount();
  EXPECT_EQ(obj.GetExistingBarCount(), key_->GetHistDataCount(8)) << "the cache's history holds today's bar";
  EXPECT_FALSE(obj.ReloadData(nullptr, 60, 57, 25, 0, TRUE));
  obj.SetRightMargin(3);
  ASSERT_TRUE(obj.ReloadData(key_, 60, 57, 25, 0, TRUE));
  auto bars = obj.GetBarDataPtr();
  ASSERT_TRUE(bars);
  EXPECT_EQ(bars->GetSize(), 85);
  EXPECT_EQ(obj.GetDataCount(), 82);
  int first = -1, last = -1;
  obj.GetWindowRange(&first, &last);
  EXPECT_EQ(first, 25);
  EXPECT_EQ(last, 84);
  EXPECT_EQ(obj.GetWarmupCount(), 25);
  EXPECT_EQ(obj.GetRightMarginUsed(), 3);
  EXPECT_EQ(obj.GetFirstDate(), obj.GetBar(25)->date);
  EXPECT_EQ(obj.GetLastDate(), obj.GetBar(81)->date);
  EXPECT_EQ(obj.GetLastDate(), 20260916);
  EXPECT_EQ(obj.GetInstantPos(), 81);
  ExpectBlockAt(obj, all, 0, 82, N - 82, "the newest 82 bars");
  for (int i = 82; i < 85; i++) EXPECT_EQ(bars->GetBars()[i].date, 0) << "empty future slot " << i;
  EXPECT_EQ(obj.GetFirst(), 25);
  EXPECT_EQ(obj.GetWindowSize(), 60);

  // A wider window with more warm-up reads the older bars it lacks.
  ASSERT_TRUE(obj.ResizeData(key_, 100, 97, 40));
  EXPECT_EQ(obj.GetBarDataPtr()->GetSize(), 140);
  EXPECT_EQ(obj.GetDataCount(), 137);
  ExpectBlockAt(obj, all, 0, 137, N - 137, "resized");
  EXPECT_EQ(obj.GetInstantPos(), 136);
}

// Scrolling moves the block: back past its start reads older bars, forward
// past its end reads newer ones, back at the newest today's bar is merged again.
TEST_F(TAObjInstantTest, ScrollingMovesTheBlockAcrossTheHeldBars) {
  Start(20260916, 100000);
  CTAObj all, obj;
  ASSERT_TRUE(all.LoadData(key_, 8, 500));
  ASSERT_TRUE(obj.LoadData(key_, 8, 60));
  ASSERT_TRUE(obj.ReloadData(key_, 60, 57, 25, 0, TRUE));
  const int N = all.GetDataCount();
  int firstBar = N - 57;  // the window's first bar among all bars
  struct Step {
    int shift, used;
    BOOL newest;
    const char* what;
  } steps[] = {
      {-10, 60, FALSE, "into the margin and back 7 bars: older bars read for the warm-up"},
      {-200, 60, FALSE, "a jump far back"},
      {50, 60, FALSE, "forward inside the old bars"},
      {157, 57, TRUE, "forward to the newest: today's bar again"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(obj.ReloadData(key_, 60, s.used, 25, s.shift, s.newest));
    firstBar = s.newest ? N - s.used : firstBar + s.shift;
    EXPECT_EQ(obj.GetBarDataPtr()->GetSize(), 85);
    EXPECT_EQ(obj.GetDataCount(), 25 + s.used);
    EXPECT_EQ(obj.GetFirst(), 25);
    ExpectBlockAt(obj, all, 0, 25 + s.used, firstBar - 25, s.what);
    EXPECT_EQ(obj.HoldsNewestBar(), s.newest != FALSE);
    EXPECT_EQ(obj.GetInstantPos(), s.newest ? 25 + s.used - 1 : -1);
  }
  // A trade while scrolled back leaves the block alone.
  ASSERT_TRUE(obj.ReloadData(key_, 60, 60, 25, -30, FALSE));
  const ZephHistData before = *obj.GetBar(84);
  Advance(30);
  EXPECT_FALSE(obj.UpdateLive(key_));
  EXPECT_TRUE(SameBar(*obj.GetBar(84), before));
  ASSERT_TRUE(obj.ReloadData(key_, 60, 57, 25, 30, TRUE));
  EXPECT_EQ(obj.GetBar(81)->close, CacheNewest(8).close) << "today's bar follows the trades";
}

// A minute chart at the newest bar with a right margin: new bars fill the
// empty slots, then push the block's oldest record out and the indicators
// run over every bar once.
// Minute bars past a full block open the window's right margin again: the
// block moves by the margin and the new bar at once (one full pass), and the
// next minutes fill the empty slots with instant passes.
TEST_F(TAObjInstantTest, MinuteBarsPastTheBlockOpenTheMarginAgain) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 2, 60));
  obj.SetSubIndicators({2001});
  obj.SetRightMargin(2);
  ASSERT_TRUE(obj.ReloadData(key_, 20, 20, 5, 0, TRUE));
  ASSERT_EQ(obj.GetDataCount(), 25) << "a full block: the newest minute in the last slot";
  const ZephHistData fourth = *obj.GetBar(3);
  const int full = obj.GetFullPassCount(), shifts = obj.GetBlockShiftCount();
  int minutes = 0;
  while (obj.GetBlockShiftCount() == shifts && minutes < 10) {
    Advance(60);
    obj.UpdateLive(key_);
    minutes++;
  }
  ASSERT_EQ(obj.GetBlockShiftCount(), shifts + 3) << "the margin's two records and one for the new bar";
  EXPECT_TRUE(SameBar(*obj.GetBar(0), fourth));
  EXPECT_EQ(obj.GetDataCount(), 23) << "two empty slots after the newest minute";
  EXPECT_EQ(obj.GetFullPassCount(), full + 1);
  const int instant = obj.GetInstantPassCount();
  for (int k = 0; k < 2; k++) {
    minutes = 0;
    const int count = obj.GetDataCount();
    while (obj.GetDataCount() == count && minutes < 10) {
      Advance(60);
      obj.UpdateLive(key_);
      minutes++;
    }
    EXPECT_EQ(obj.GetDataCount(), count + 1);
  }
  EXPECT_EQ(obj.GetBlockShiftCount(), shifts + 3) << "the new minutes took the empty slots";
  EXPECT_EQ(obj.GetFullPassCount(), full + 1);
  EXPECT_GT(obj.GetInstantPassCount(), instant);
}

TEST_F(TAObjInstantTest, NewBarsFillTheRightMarginThenMoveTheBlock) {
  Start(20260916, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 2, 60));
  obj.SetSubIndicators({2001});
  ASSERT_TRUE(obj.ReloadData(key_, 20, 18, 5, 0, TRUE));
  ASSERT_EQ(obj.GetDataCount(), 23);
  const ZephHistData second = *obj.GetBar(1);
  int minutes = 0;
  while (obj.GetDataCount() < 25 && minutes < 10) {
    Advance(60);
    obj.UpdateLive(key_);
    minutes++;
  }
  ASSERT_EQ(obj.GetDataCount(), 25) << "the margin's two slots are full";
  EXPECT_TRUE(obj.IsInstantCalc());
  const int full = obj.GetFullPassCount();
  Advance(60);
  EXPECT_TRUE(obj.UpdateLive(key_));
  EXPECT_EQ(obj.GetDataCount(), 25) << "the block keeps its size";
  EXPECT_TRUE(SameBar(*obj.GetBar(0), second)) << "its oldest record went";
  EXPECT_GT(obj.GetFullPassCount(), full) << "the moved bars' values again, in full";
  EXPECT_TRUE(obj.IsInstantCalc());
  int first = -1, last = -1;
  obj.GetWindowRange(&first, &last);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 24);
  EXPECT_EQ(obj.GetLastTime(), obj.GetBar(24)->time);
  ZephHistData* q = nullptr;
  ASSERT_EQ(key_->GetNewHistData(2, -1, 0, 1, 0, &q, TRUE, FALSE), 1);
  EXPECT_EQ(obj.GetBar(24)->time, q[0].time) << "the newest minute at the right edge";
  delete[] q;
  EXPECT_EQ(obj.GetInstantPos() + obj.GetInstantCount() - obj.GetInstantFirst(), 25);
}

// Scrolling back 150 bars with a window of 100 slots moves in steps of 99
// and 51: the block ends up where the two steps taken one by one put it,
// each bar of it the one held at that place among all bars.
TEST_F(TAObjInstantTest, AScrollLongerThanTheWindowMovesInSteps) {
  Start(20260916, 100000);
  CTAObj all, once, steps;
  ASSERT_TRUE(all.LoadData(key_, 8, 600));
  const int N = all.GetDataCount();
  for (CTAObj* obj : {&once, &steps}) {
    ASSERT_TRUE(obj->LoadData(key_, 8, 120));
    ASSERT_TRUE(obj->ReloadData(key_, 100, 100, 10, 0, TRUE));
  }
  ASSERT_TRUE(once.ReloadData(key_, 100, 100, 10, -150, FALSE));
  ASSERT_TRUE(steps.ReloadData(key_, 100, 100, 10, -99, FALSE));
  ASSERT_TRUE(steps.ReloadData(key_, 100, 100, 10, -51, FALSE));
  ASSERT_EQ(once.GetDataCount(), 110);
  ExpectBlockAt(once, all, 0, 110, N - 100 - 150 - 10, "150 back");
  ExpectBlockAt(once, steps, 0, 110, 0, "as 99 then 51");
  EXPECT_EQ(once.GetFirstDate(), all.GetBar(N - 250)->date);
}

// Today's bar into records read up to yesterday (the end of the list, or a
// later index): a day is inserted after an older bar, never twice; a week or
// month of the bar before widens it; a month a year apart is a bar of its own.
TEST_F(TAObjInstantTest, TodaysBarMergesIntoReadRecordsByPeriod) {
  Start(20260916, 100000);
  struct Case {
    const char* what;
    int freq, lastDate, index;
    BOOL ok;
    int count;  // records with a date after the merge
    bool widened;
  } cases[] = {
      {"a day after yesterday", 8, 20260915, 3, TRUE, 4, false},
      {"the history holds today", 8, 20260916, 3, TRUE, 3, false},
      {"before the index", 8, 20260915, 2, TRUE, 4, false},
      {"a full list", 8, 20260915, 4, TRUE, 4, false},
      {"the week's Monday", 9, 20260914, 3, TRUE, 3, true},
      {"the month's first", 10, 20260901, 3, TRUE, 3, true},
      {"the month a year ago", 10, 20250916, 3, TRUE, 4, false},
      {"no bar before the index", 8, 20260915, 0, FALSE, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTAObj obj;
    ASSERT_TRUE(obj.LoadData(key_, c.freq, 30));
    ASSERT_EQ(obj.GetInstantCount(), 1);
    const ZephHistData inst = *obj.GetInstantBar(0);
    ZephHistData recs[4] = {};
    for (int i = 0; i < 3; i++) {
      recs[i].date = 20200101 + i;
      recs[i].high = 100, recs[i].low = 90, recs[i].close = 95, recs[i].volume = 10;
    }
    recs[2].date = c.lastDate;
    if (c.index == 4) recs[3] = recs[2], recs[2].date = 20200103;
    const int before = c.index == 4 ? 4 : 3;
    EXPECT_EQ(obj.MergeInstantIntoHist(key_, recs, 4, c.index), c.ok);
    int dated = 0;
    for (const ZephHistData& r : recs) dated += r.date > 0 ? 1 : 0;
    EXPECT_EQ(dated, c.count);
    if (!c.ok) continue;
    if (c.widened) {
      EXPECT_EQ(recs[2].high, std::max(100, inst.high));
      EXPECT_EQ(recs[2].low, std::min(90, inst.low));
      EXPECT_EQ(recs[2].close, inst.close);
      EXPECT_EQ(recs[2].date, c.lastDate) << "a merged bar keeps its date";
    } else if (dated > before || c.index == 4) {
      const int at = c.index == 4 ? 3 : c.index;
      EXPECT_TRUE(SameBar(recs[at], inst)) << "today's bar at " << at;
      if (c.index == 2) {
        EXPECT_EQ(recs[3].date, c.lastDate) << "the later record moved right";
      }
      if (c.index == 4) {
        EXPECT_EQ(recs[0].date, 20200102) << "the oldest left";
      }
    }
  }
}

// Friday 2 January 2026: the week that began on Monday 29 December is one
// bar, the last year's days and today's.
TEST_F(TAObjInstantTest, AWeekAcrossNewYearIsOneBar) {
  Start(20260102, 100000);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(key_, 9, 60));
  const int n = obj.GetDataCount();
  const ZephHistData& week = *obj.GetBar(n - 1);
  EXPECT_TRUE(CTAObj::IsSamePeriod(9, week.date, 20251229, FALSE, 0)) << week.date;
  EXPECT_LT(obj.GetBar(n - 2)->date, 20251229);
  ExpectSamePrices(week, CacheNewest(9), "the week with today");
  EXPECT_EQ(obj.GetExistingBarCount(), key_->GetHistDataCount(9)) << "today adds no bar";
  EXPECT_EQ(obj.GetHistCount(), key_->GetHistDataCount(9));
}

// A records window filled up to an anchor: the newest daily records end with
// today's bar after the history's; a minute window across today's start is
// the history and today's minutes with no bar twice at the seam.
TEST_F(TAObjInstantTest, AFilledWindowJoinsHistoryAndTodayOnce) {
  Start(20260916, 100000);
  for (int freq : {8, 2}) {
    SCOPED_TRACE(freq);
    CTAObj all, obj;
    ASSERT_TRUE(all.LoadData(key_, freq, 600));
    ASSERT_TRUE(obj.LoadData(key_, freq, 50));
    const int N = all.GetDataCount();
    ZephHistData recs[45];
    ASSERT_TRUE(obj.FillHistWindow(key_, recs, 40, -1, 0, TRUE, TRUE));
    for (int i = 0; i < 40; i++) ASSERT_TRUE(SameBar(recs[i], *all.GetBar(N - 40 + i))) << "newest " << i;
    EXPECT_EQ(recs[39].date, 20260916);
    if (freq != 2) continue;
    // Anchored at today's sixth minute: five minutes and the anchor, history before.
    const int k = all.GetInstantPos();
    int d = 0, t = 0, q = 0;
    ASSERT_TRUE(all.GetRecordDateTime(all.GetBar(0), k + 5, &d, &t, &q));
    std::memset(recs, 0x7f, sizeof recs);
    ASSERT_TRUE(obj.FillHistWindow(key_, recs, 45, d, t, TRUE, TRUE));
    for (int i = 0; i < 45; i++) ASSERT_TRUE(SameBar(recs[i], *all.GetBar(k + 6 - 45 + i))) << "anchored " << i;
    ZephHistData few[8];
    EXPECT_EQ(obj.CopyInstantBefore(few, 8, d, t, FALSE), 5);
    EXPECT_TRUE(SameBar(few[7], *all.GetBar(k + 4))) << "the copy ends the buffer";
    EXPECT_TRUE(SameBar(few[3], *all.GetBar(k)));
  }
  EXPECT_FALSE(CTAObj().FillHistWindow(key_, nullptr, 5, -1, 0, TRUE, TRUE));
}

// Today's bar closes a daily list that ends with the newest history bar:
// appended (a full list gives up its oldest); none without today's bar.
TEST_F(TAObjInstantTest, TodaysBarClosesADailyList) {
  Start(20260916, 100000);
  CTAObj obj, fresh;
  ASSERT_TRUE(obj.LoadData(key_, 8, 30));
  const int E = obj.GetDataCount();
  const ZephHistData today = *obj.GetBar(E - 1);
  ASSERT_EQ(today.date, 20260916);
  ZephHistData buf[4] = {*obj.GetBar(E - 4), *obj.GetBar(E - 3), *obj.GetBar(E - 2), {}};
  EXPECT_EQ(obj.MergeTodayBar(key_, buf, 3, 4), 4);
  EXPECT_TRUE(SameBar(buf[3], today));
  EXPECT_EQ(obj.MergeTodayBar(key_, buf, 4, 4), 4) << "today's period already last: its values again";
  ZephHistData full[3] = {*obj.GetBar(E - 4), *obj.GetBar(E - 3), *obj.GetBar(E - 2)};
  EXPECT_EQ(obj.MergeTodayBar(key_, full, 3, 3), 3);
  EXPECT_TRUE(SameBar(full[0], *obj.GetBar(E - 3))) << "the oldest left";
  EXPECT_TRUE(SameBar(full[2], today));
  ZephHistData none[2] = {*obj.GetBar(E - 2), {}};
  EXPECT_EQ(fresh.MergeTodayBar(key_, none, 1, 2), 1) << "no today's bar held";
  // Once the history acknowledges today no instant bar is merged.
  obj.SetHistLastDate(20260916);
  EXPECT_FALSE(obj.UpdateDataByInstant(key_, 0));
  EXPECT_EQ(obj.GetDataCount(), E);
}

// A minute window whose slot count changes as a bar comes is re-formed
// around the newest minute: the block takes the new counts, the bars stay in
// order, also from a full block (no bar pushed out for the new one).
TEST_F(TAObjInstantTest, AMinuteWindowResizedOnANewBar) {
  for (int used : {18, 20}) {
    SCOPED_TRACE(used);
    Start(20260916, 100000);
    CTAObj obj;
    ASSERT_TRUE(obj.LoadData(key_, 2, 60));
    ASSERT_TRUE(obj.ReloadData(key_, 20, used, 5, 0, TRUE));
    int nNew = 0;
    for (int i = 0; i < 10 && nNew == 0; i++) {
      Advance(60);
      nNew = obj.InstantDataUpdate(key_);
    }
    ASSERT_GT(nNew, 0);
    ASSERT_TRUE(obj.UpdateDataByInstant(key_, nNew, 30, 28, 5));
    EXPECT_EQ(obj.GetBarDataPtr()->GetSize(), 35);
    EXPECT_EQ(obj.GetDataCount(), 33);
    EXPECT_FALSE(obj.IsInstantCalc()) << "the indicators run over the moved block";
    CTAObj all;
    ASSERT_TRUE(all.LoadData(key_, 2, 600));
    ExpectBlockAt(obj, all, 0, 33, all.GetDataCount() - 33, "around the newest minute");
    EXPECT_EQ(obj.GetInstantPos() + obj.GetInstantCount() - obj.GetInstantFirst(), 33);
  }
}

// The comparison chart's window: 2n slots and n + offset warm-up bars at the
// newest bar, refilled up to an anchor on request.
TEST_F(TAObjInstantTest, TheComparisonWindowHoldsItsCountsAndRefillsToAnAnchor) {
  Start(20260916, 100000);
  CTAObj all, obj;
  ASSERT_TRUE(all.LoadData(key_, 8, 600));
  const int N = all.GetDataCount();
  EXPECT_FALSE(obj.EnsureWindowSeries(key_, 30, 50, 5, FALSE, FALSE, -1, 0)) << "nothing loaded";
  ASSERT_TRUE(obj.LoadData(key_, 8, 120));
  ASSERT_TRUE(obj.EnsureWindowSeries(key_, 30, 50, 5, FALSE, FALSE, -1, 0));
  auto bars = obj.GetBarDataPtr();
  EXPECT_EQ(bars->GetWindowSize(), 60);
  EXPECT_EQ(bars->GetBasePos(), 35);
  EXPECT_EQ(bars->GetUsedCount(), 50);
  ExpectBlockAt(obj, all, 0, 85, N - 85, "at the newest");
  ASSERT_TRUE(obj.EnsureWindowSeries(key_, 30, 50, 5, FALSE, FALSE, -1, 0));
  EXPECT_EQ(obj.GetBarDataPtr(), bars) << "the counts held: nothing reloaded";
  const int anchor = all.GetBar(N - 40)->date;
  ASSERT_TRUE(obj.EnsureWindowSeries(key_, 30, 50, 5, FALSE, TRUE, anchor, 0));
  EXPECT_EQ(obj.GetDataCount(), 85);
  ExpectBlockAt(obj, all, 0, 85, N - 40 - 84, "up to the anchor");
  EXPECT_EQ(obj.GetLastDate(), anchor);
  EXPECT_EQ(obj.GetInstantPos(), -1) << "today's bar is not in the block";
}

// Resetting empties the model; only a reset that unregisters drops the key's subscriptions.
TEST_F(TAObjInstantTest, AResetUnregistersOnlyWhenAsked) {
  Start(20260916, 100000);
  CTAObj obj;
  obj.SetSubIndicators({2001});
  for (BOOL unregister : {FALSE, TRUE}) {
    SCOPED_TRACE(unregister);
    ASSERT_TRUE(obj.LoadData(key_, 8, 60));
    ASSERT_TRUE(key_->AddHistDataType(8));
    const int subs = key_->GetHistDataTypeCount(8);
    obj.ResetData(key_, unregister);
    EXPECT_EQ(key_->GetHistDataTypeCount(8), unregister ? subs - 1 : subs);
    EXPECT_EQ(obj.GetDataSeriesCount(), 0);
    EXPECT_EQ(obj.GetBarDataPtr(), nullptr);
    EXPECT_EQ(obj.GetInstantCount(), 0);
    EXPECT_EQ(obj.GetInstantPos(), -1);
    EXPECT_EQ(obj.GetExistingBarCount(), 0);
    EXPECT_EQ(obj.GetSubChartCount(), 0);
  }
}
