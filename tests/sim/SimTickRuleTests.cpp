// The Taiwan stock tick table and price limits rounded inward to it.
#include <cmath>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

// Prices in the tick rule are whole numbers of 1/10000: 10.05 becomes 100500. Rounding matters
// because a product such as 9.99 * 10000 may land just below the whole number, and a bare cast
// would then lose a unit.
int64_t U(double p) { return static_cast<int64_t>(std::llround(p * 10000)); }

const sim::TickRule& StockRule() {
  // The static pointer keeps the universe alive, so the reference returned below stays valid for
  // every test that uses it.
  static std::shared_ptr<const sim::Universe> u = SmallUniverse();
  return *u->FindTickRule("TWSTK");
}

}  // namespace

TEST(SimTickRule, TaiwanStockTicksByBand) {
  const sim::TickRule& r = StockRule();
  // A price equal to a band's upper bound belongs to the next band: 9.99 has the tick 0.01, but
  // 10.0 already has 0.05. A price on the grid rounds to itself both ways.
  struct Case { double p, tick, down, up; } cases[] = {
      {9.99, 0.01, 9.99, 9.99},   {10.0, 0.05, 10.0, 10.0},   {10.03, 0.05, 10.0, 10.05},
      {49.97, 0.05, 49.95, 50.0}, {50.0, 0.1, 50.0, 50.0},    {99.95, 0.1, 99.9, 100.0},
      {100.2, 0.5, 100.0, 100.5}, {499.9, 0.5, 499.5, 500.0}, {500.4, 1, 500, 501},
      {999.5, 1, 999, 1000},      {1000, 5, 1000, 1000},      {1002, 5, 1000, 1005},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.TickAt(U(c.p)), U(c.tick)) << c.p;
    EXPECT_EQ(r.RoundDown(U(c.p)), U(c.down)) << c.p;
    EXPECT_EQ(r.RoundUp(U(c.p)), U(c.up)) << c.p;
  }
  // Steps cross the band bounds with the tick of the side they go to.
  EXPECT_EQ(r.StepUp(U(9.99)), U(10.0));
  EXPECT_EQ(r.StepUp(U(10.0)), U(10.05));
  EXPECT_EQ(r.StepDown(U(10.0)), U(9.99));
  EXPECT_EQ(r.StepDown(U(1000)), U(999));
  EXPECT_EQ(r.StepDown(U(0.01)), U(0.01)) << "never below one tick";
  EXPECT_FALSE(r.OnGrid(U(10.01)));
  EXPECT_TRUE(r.OnGrid(U(10.05)));
}

TEST(SimTickRule, TablesThatBreakTheGridAreRejected) {
  sim::TickRule bad;
  bad.id = "X";
  // A band is its upper bound and its tick; the bound 0 marks the open last band. Here 100000 /
  // 300 leaves a remainder, so the first band's grid misses its own bound.
  bad.bands = {{U(10), U(0.03)}, {0, U(0.05)}};  // 10 is not on the 0.03 grid
  EXPECT_FALSE(bad.IsValid());
  bad.bands = {{U(10), U(0.01)}};  // no open last band
  EXPECT_FALSE(bad.IsValid());
  // The last band is open this time, but its tick is zero.
  bad.bands = {{U(10), U(0.01)}, {0, 0}};
  EXPECT_FALSE(bad.IsValid());
}

TEST(SimLimits, TenPercentRoundedInwardToTheGrid) {
  auto u = SmallUniverse();
  sim::Market m(u);
  // The day record counts in hundredths, not in the tick rule's 1/10000: 987 is 9.87. Each limit
  // takes the tick of its own band, so 10.857 is cut to a multiple of 0.05 while 8.883 is raised
  // to a multiple of 0.01.
  struct Case { const char* id; int32_t ref, up, down; } cases[] = {
      {"1000.TW", 987, 1085, 889},     // 10.857 -> 10.85, 8.883 -> 8.89
      {"1001.TW", 4730, 5200, 4260},   // 52.03 -> 52.0, 42.57 -> 42.60
      {"1002.TW", 50500, 55500, 45450},  // 555.5 -> 555, 454.5 stays
  };
  for (const Case& c : cases) {
    const sim::DayRecord d = m.GetDay(u->IndexOf(c.id), 20260102);
    EXPECT_EQ(d.reference, c.ref) << c.id;
    EXPECT_EQ(d.limitUp, c.up) << c.id;
    EXPECT_EQ(d.limitDown, c.down) << c.id;
  }
  EXPECT_EQ(m.GetDay(u->IndexOf("IDX.TW"), 20260102).limitUp, 0) << "an index has no limits";
  EXPECT_EQ(m.GetDay(u->IndexOf("1000.TW"), 20260101).date, 0) << "a holiday has no day";
}
