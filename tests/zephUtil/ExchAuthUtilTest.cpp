// The day-phase and feed checks over quote fields 714 and 5.
#include <gtest/gtest.h>

#include "ExchAuthUtil.h"

namespace {

constexpr int kNone = static_cast<int>(0x80000000u);

struct Row {
  int exch, state714;
  BOOL eod, delayed;
  int minutes;
  BOOL closed;
};

}  // namespace

TEST(ExchAuthUtil, TradingStateValuesGiveTheDayPhaseAndTheDelay) {
  const Row rows[] = {
      {1, 0, FALSE, FALSE, 0, FALSE},           // before the open
      {1, 1, FALSE, FALSE, 0, FALSE},           // pre-open
      {1, 2, FALSE, FALSE, 0, FALSE},           // trading
      {1, 3, FALSE, FALSE, 0, FALSE},           // odd lot
      {1, 4, TRUE, FALSE, 0, FALSE},            // the day is over
      {2, 5, FALSE, FALSE, 0, TRUE},            // no session today
      {7, 15 << 8 | 2, FALSE, TRUE, 15, FALSE}, // trading, fed 15 minutes late
      {7, 15 << 8 | 4, TRUE, TRUE, 15, FALSE},
      {8, 6, FALSE, FALSE, 0, FALSE},           // not a phase
      {1, kNone, FALSE, FALSE, 0, FALSE},       // no value
      {1, -1, FALSE, FALSE, 0, FALSE},
      {0, 4, FALSE, FALSE, 0, FALSE},           // no exchange
      {0, 5, FALSE, FALSE, 0, FALSE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "exchange " << r.exch << ", value " << r.state714);
    EXPECT_EQ(CExchAuthUtil::IsEOD(r.exch, r.state714), r.eod);
    const std::pair<BOOL, int> delay = CExchAuthUtil::IsDelay(r.exch, r.state714);
    EXPECT_EQ(delay.first, r.delayed);
    EXPECT_EQ(delay.second, r.minutes);
    EXPECT_EQ(CExchAuthUtil::IsTWClose(r.exch, r.state714), r.closed);
  }
  EXPECT_EQ(CExchAuthUtil::GetDayPhase(15 << 8 | 3), CExchAuthUtil::kOddLot);
  EXPECT_EQ(CExchAuthUtil::GetDayPhase(kNone), -1);
}

TEST(ExchAuthUtil, TradingTimeIsAStateOfTheRegularDay) {
  // Ordinary, "s", suspended, trial matching.
  for (int code : {'0', '1', '2', '3'}) EXPECT_TRUE(CExchAuthUtil::IsInTradingTime(code)) << code;
  // The alternate trading periods, no state, a code below '0', no quote.
  for (int code : {int{'4'}, int{'5'}, int{'7'}, int{'9'}, 0, int{'/'}, kNone})
    EXPECT_FALSE(CExchAuthUtil::IsInTradingTime(code)) << code;
}
