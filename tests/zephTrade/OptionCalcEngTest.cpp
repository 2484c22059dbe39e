// The option strategy engine: payoffs at expiry that can be worked out by
// hand, the sensitivities' signs and sums, the probability and the grid, and
// the positions it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "OptionCalcEng.h"

namespace {

using OptionCalcEng::GreekSeries;
using OptionCalcEng::Item;
using OptionCalcEng::PLSeries;
using OptionCalcEng::StatData;

Item Call(bool buy, int strike, double price, int volume = 1, int days = 30) {
  return Item{2, buy ? 1 : 0, price, volume, 1, strike, days, 50, 50};
}
Item Put(bool buy, int strike, double price, int volume = 1, int days = 30) {
  return Item{2, buy ? 1 : 0, price, volume, 0, strike, days, 50, 50};
}
Item Futures(bool buy, double price, int volume = 1, int days = 30) {
  return Item{1, buy ? 1 : 0, price, volume, 0, 0, days, 200, 0};
}

struct Payoff {
  std::unique_ptr<StatData> stat;
  std::unique_ptr<PLSeries> pl;
  std::unique_ptr<GreekSeries> greek;
  int start = 0, end = 0;
  // The total line's value at a grid price.
  double Total(int price) const {
    const int p = (price - start);
    return pl->pValues[static_cast<size_t>(pl->nLines - 1) * pl->nPoints + p];
  }
};

Payoff Calc(std::vector<Item> legs, double price, int days, double vola = 0.2, double range = 2) {
  Payoff r;
  PLSeries* pl = nullptr;
  GreekSeries* g = nullptr;
  r.stat.reset(COptionCalcEng::CalcStrategyStat(static_cast<int>(legs.size()), legs.data(), price, vola * 100, vola, range,
                                                1, &r.start, &r.end, TRUE, days, &pl, &g));
  r.pl.reset(pl);
  r.greek.reset(g);
  return r;
}

// No bound on the grid's side of the payoff: the grid's edge decides it.
const double kOpen = NAN;

// At expiry (the evaluation day the legs' last) the payoff is the intrinsic value.
TEST(OptionCalcEng, PayoffsAtExpiryAsWorkedOutByHand) {
  struct Case {
    const char* name;
    std::vector<Item> legs;
    double premium, maxProfit, maxLoss;  // money; kOpen: not bounded
    std::vector<double> even;
    int at;
    double plAt;
  } cases[] = {
      {"long call", {Call(true, 23000, 120)}, 6000, kOpen, -6000, {23120}, 23300, (300 - 120) * 50.0},
      {"bull call spread", {Call(true, 23000, 120), Call(false, 23200, 40)}, 4000, (200 - 80) * 50.0, -4000,
       {23080}, 22900, -4000},
      {"short put", {Put(false, 23000, 90, 2)}, -9000, 9000, kOpen, {22910}, 23100, 9000},
      {"long futures", {Futures(true, 23050, 1)}, 0, kOpen, kOpen, {23050}, 23150, 100 * 200.0},
  };
  for (const Case& c : cases) {
    const Payoff r = Calc(c.legs, 23050, 30);
    ASSERT_TRUE(r.stat) << c.name;
    EXPECT_NEAR(r.stat->dFigure[0], c.premium, 1e-6) << c.name;
    if (!std::isnan(c.maxProfit)) { EXPECT_NEAR(r.stat->dFigure[3], c.maxProfit, 1e-6) << c.name; }
    if (!std::isnan(c.maxLoss)) { EXPECT_NEAR(r.stat->dFigure[5], c.maxLoss, 1e-6) << c.name; }
    ASSERT_EQ(r.stat->nPriceCount, static_cast<int>(c.even.size())) << c.name;
    for (size_t i = 0; i < c.even.size(); ++i) EXPECT_NEAR(r.stat->pPrices[i], c.even[i], 1e-6) << c.name;
    EXPECT_NEAR(r.Total(c.at), c.plAt, 1e-6) << c.name;
    // The total line is the sum of the legs' lines at every point.
    for (int p = 0; p < r.pl->nPoints; p += 97) {
      double sum = 0;
      for (size_t i = 0; i < c.legs.size(); ++i) sum += r.pl->pValues[i * r.pl->nPoints + p];
      EXPECT_NEAR(sum, r.pl->pValues[c.legs.size() * r.pl->nPoints + p], 1e-6) << c.name;
    }
  }
}

TEST(OptionCalcEng, GridSensitivitiesAndProbability) {
  const Payoff r = Calc({Call(true, 23000, 120, 3, 40), Put(false, 22500, 60, 1, 40)}, 23050, 10);
  ASSERT_TRUE(r.stat);
  EXPECT_EQ(r.pl->nPoints, r.end - r.start + 1);
  EXPECT_EQ(r.pl->nLines, 3);
  EXPECT_LE(r.start, 22500) << "the grid covers every strike";
  EXPECT_GE(r.end, 23050);
  const int p = 23050 - r.start;
  const int n = r.greek->nPoints;
  const double callDelta = r.greek->pValues[0][p], putDelta = r.greek->pValues[0][n + p];
  EXPECT_GT(callDelta, 0.5);
  EXPECT_LT(callDelta, 1);
  EXPECT_GT(putDelta, 0) << "a sold put gains as the price rises";
  EXPECT_NEAR(r.greek->pValues[0][2 * n + p], 3 * callDelta + putDelta, 1e-9) << "the total weighs the contracts";
  EXPECT_GT(r.greek->pValues[1][p], 0) << "a bought call's gamma";
  EXPECT_LT(r.greek->pValues[2][p], 0) << "a bought call loses by the day";
  EXPECT_GT(r.stat->dFigure[2], 0);
  EXPECT_LT(r.stat->dFigure[2], 1);

  // A futures position is as likely to gain as to lose, and expects little.
  const Payoff fut = Calc({Futures(true, 23050)}, 23050, 20);
  ASSERT_TRUE(fut.stat);
  EXPECT_NEAR(fut.stat->dFigure[2], 0.5, 0.05);
  EXPECT_NEAR(fut.stat->dFigure[6], 0, 0.01 * 23050 * 200);
  EXPECT_DOUBLE_EQ(fut.greek->pValues[0][1 * fut.greek->nPoints], 1);
}

// The analysis pane evaluates on the legs' last day by default; the
// sensitivities stay the position's now. A long straddle at the money, 30
// days, 20%, no rate: delta 2N(d1) - 1, gamma 2n(d1)/(S sd), by hand.
TEST(OptionCalcEng, StraddleSensitivitiesAreTodaysOnAnExpiryEvaluationDay) {
  const double kept = COptionCalcEng::Get_RisklessR();
  COptionCalcEng::Set_RisklessR(0);
  const Payoff r = Calc({Call(true, 23000, 500), Put(true, 23000, 500)}, 23000, 30);
  COptionCalcEng::Set_RisklessR(kept);
  ASSERT_TRUE(r.stat && r.greek);
  const size_t total = 2 * static_cast<size_t>(r.greek->nPoints) + (23000 - r.start);
  EXPECT_NEAR(r.greek->pValues[0][total], 0.02287, 1e-4) << "delta";
  EXPECT_NEAR(r.greek->pValues[1][total], 0.00060477, 1e-7) << "gamma";
  EXPECT_NEAR(r.greek->pValues[2][total], -17.530, 1e-2) << "theta per day";
  EXPECT_NEAR(r.greek->pValues[3][total], 52.590, 1e-2) << "vega per point";
  // The payoff stays that of the evaluation day: the premium lost at the strike.
  EXPECT_NEAR(r.Total(23000), -1000 * 50.0, 1e-6);
}

TEST(OptionCalcEng, RefusesPositionsThatPriceNothing) {
  Item leg = Call(true, 23000, 120);
  struct Case {
    const char* name;
    int legs;
    double price, range;
    int step;
  } cases[] = {{"no legs", 0, 23050, 2, 1}, {"no price", 1, 0, 2, 1}, {"no range", 1, 23050, 0, 1},
               {"range above 20", 1, 23050, 20.5, 1}, {"no step", 1, 23050, 2, 0}};
  for (const Case& c : cases) {
    PLSeries* pl = reinterpret_cast<PLSeries*>(1);
    EXPECT_EQ(COptionCalcEng::CalcStrategyStat(c.legs, &leg, c.price, 20, 0.2, c.range, c.step, nullptr, nullptr,
                                               TRUE, 10, &pl, nullptr),
              nullptr)
        << c.name;
    EXPECT_EQ(pl, nullptr) << c.name;
  }
  // Without series asked for, the figures alone.
  std::unique_ptr<StatData> s(COptionCalcEng::CalcStrategyStat(1, &leg, 23050, 20, 0, 20, 1, nullptr, nullptr, TRUE,
                                                              -5, nullptr, nullptr));
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->dFigure[1], s->dFigure[4] + s->dFigure[0], 1e-6) << "negative days: valued now";
}

TEST(OptionCalcEng, TheRisklessRateMovesTheValue) {
  const double kept = COptionCalcEng::Get_RisklessR();
  Item leg = Call(true, 23000, 120, 1, 200);
  COptionCalcEng::Set_RisklessR(0);
  std::unique_ptr<StatData> low(
      COptionCalcEng::CalcStrategyStat(1, &leg, 23050, 20, 0.2, 2, 1, nullptr, nullptr, TRUE, 0, nullptr, nullptr));
  COptionCalcEng::Set_RisklessR(0.05);
  std::unique_ptr<StatData> high(
      COptionCalcEng::CalcStrategyStat(1, &leg, 23050, 20, 0.2, 2, 1, nullptr, nullptr, TRUE, 0, nullptr, nullptr));
  COptionCalcEng::Set_RisklessR(kept);
  ASSERT_TRUE(low && high);
  EXPECT_GT(high->dFigure[1], low->dFigure[1]) << "a call is worth more at a higher rate";
}

}  // namespace
