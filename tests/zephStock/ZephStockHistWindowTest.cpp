// History asks for a few bars read only their span: they must be the newest
// bars of the whole run, and minute asks reach back over past days.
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
  std::vector<ZephHistData> Get(CStockKey& k, int freq, int count) {
    ZephHistData* d = nullptr;
    const int n = k.GetNewHistData(freq, -1, 0, count, 0, &d, TRUE, FALSE);
    std::vector<ZephHistData> v(d, d + (d ? n : 0));
    delete[] d;
    return v;
  }
};

bool SameBar(const ZephHistData& a, const ZephHistData& b, bool sequence = true) {
  return a.date == b.date && a.time == b.time && a.open == b.open && a.high == b.high && a.low == b.low &&
         a.close == b.close && a.volume == b.volume && (!sequence || a.sequence == b.sequence);
}

TEST_F(ZephStockHistWindowTest, AFewBarsAreTheNewestOfTheWholeRun) {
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
      const int total = k.GetHistDataCount(freq);
      for (int count : {1, 3, 40}) {
        const std::vector<ZephHistData> few = Get(k, freq, count);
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
  const std::vector<ZephHistData> bars = Get(k, 2, 600);
  ASSERT_EQ(bars.size(), 600u);
  EXPECT_LT(bars.front().date, 20260915) << "600 one-minute bars span more than a day";
  for (size_t i = 1; i < bars.size(); i++)
    ASSERT_TRUE(bars[i - 1].date < bars[i].date || (bars[i - 1].date == bars[i].date && bars[i - 1].time < bars[i].time))
        << "oldest first, " << i;
  EXPECT_TRUE(SameBar(bars.back(), today.back(), false));
  EXPECT_EQ(bars.back().date, 20260916);

  // 20 minutes (code 17) is a minute frequency too.
  const std::vector<ZephHistData> twenty = Get(k, 17, -1);
  ASSERT_FALSE(twenty.empty());
  double volume = 0, twentyVolume = 0;
  for (const ZephHistData& b : today) volume += b.volume;
  for (const ZephHistData& b : twenty) twentyVolume += b.volume;
  EXPECT_EQ(twentyVolume, volume);
  EXPECT_LT(twenty.size(), today.size());
}

}  // namespace
