// The payoff model of the strategy analysis: the leg palette, the engine
// records a leg becomes, and a calculation over the simulated index options
// (grid, ranges, the current point, the first-sensitivity ratio).
#include <gtest/gtest.h>

#include <memory>

#include "StrategyMarket.h"
#include "StrategyPayoff.h"
#include "StrategyRules.h"

namespace {

TEST(StrategyPayoffPalette, UnusedColoursFirstThenTheLeastUsed) {
  CStrategyPayoff::ResetPaletteUse();
  for (int i = 0; i < CStrategyPayoff::kPaletteSize; ++i)
    EXPECT_EQ(CStrategyPayoff::NextLegColor(), CStrategyPayoff::kPalette[i]) << i;
  EXPECT_EQ(CStrategyPayoff::NextLegColor(), CStrategyPayoff::kPalette[0]);
  EXPECT_EQ(CStrategyPayoff::NextLegColor(), CStrategyPayoff::kPalette[1]);
  // Lines that go never give their colour back.
  {
    CStrategyPayoff model;
    COrder leg;
    model.AddLine(&leg);
    EXPECT_EQ(model.m_lines[0]->m_clr, CStrategyPayoff::kPalette[2]);
  }
  EXPECT_EQ(CStrategyPayoff::NextLegColor(), CStrategyPayoff::kPalette[3]);
  CStrategyPayoff::ResetPaletteUse();
}

using StrategyPayoffTest = StrategyMarketTest;

TEST_F(StrategyPayoffTest, LegsBecomeEngineRecords) {
  CStrategyPayoff model;
  std::unique_ptr<COrder> call = Leg(0, 23000, true, 'B', 120, 2), put = Leg(1, 22900, false, 'S', 90);
  model.AddLine(call.get());
  model.AddLine(put.get());
  const OptionCalcEng::Item& a = model.m_items[0];
  EXPECT_EQ(a.nKind, 2);
  EXPECT_EQ(a.nBuy, 1);
  EXPECT_EQ(a.nVolume, 2);
  EXPECT_EQ(a.nCall, 1);
  EXPECT_EQ(a.nStrike, 23000);
  EXPECT_EQ(a.dPrice, 120);
  EXPECT_EQ(a.nUnit, 50);
  EXPECT_EQ(a.dDPS, 50);
  EXPECT_EQ(a.nDays, StockMgr()->RemainDay(call->m_strSymbolID));
  EXPECT_EQ(model.m_items[1].nBuy, 0);
  EXPECT_EQ(model.m_items[1].nCall, 0);
  EXPECT_GT(model.m_items[1].nDays, a.nDays);
  EXPECT_EQ(model.GetMinRemainDays(), a.nDays);
  model.RemoveLine(call.get());
  EXPECT_EQ(model.GetMinRemainDays(), model.m_items[0].nDays);
  EXPECT_EQ(model.m_items[0].nStrike, 22900);

  // A market-priced leg counts at its reference price, and follows the quotes.
  put->m_nPriceType = 4;
  put->m_dRefPrice = 95;
  model.SetItemPrice(0);
  EXPECT_EQ(model.m_items[0].dPrice, 95);
  model.SetMarketPrice(put->m_strSymbolID, 97);
  EXPECT_EQ(model.m_items[0].dPrice, 97);
  model.SetMarketPrice("TXF202601.TF", 1);
  EXPECT_EQ(model.m_items[0].dPrice, 97);
  model.RemoveLine(put.get());
  EXPECT_EQ(model.GetMinRemainDays(), 0);
}

TEST_F(StrategyPayoffTest, CalculationFillsLinesRangesAndTheCurrentPoint) {
  CStrategyPayoff model;
  std::unique_ptr<COrder> call = Leg(0, 23000, true, 'B', 120), put = Leg(0, 23000, false, 'B', 110);
  model.AddLine(call.get());
  model.AddLine(put.get());
  model.m_nDays = 1;  // a day on: the near month still has time left
  ASSERT_TRUE(model.Calculate(23043.6, 18, 0.18, 2));
  const int points = model.m_nGridEnd - model.m_nGridStart + 1;
  ASSERT_GT(points, 100);
  for (const CPayoffLine* l : {model.m_lines[0], model.m_lines[1], &model.m_total})
    ASSERT_EQ(static_cast<int>(l->m_points.size()), points);
  EXPECT_EQ(model.m_total.m_points[model.m_nCurrentIndex]->nPrice, 23044) << "the grid point at the rounded price";
  for (int k = 0; k < 6; ++k) EXPECT_LE(model.m_dRange[k][0], model.m_dRange[k][1]) << k;
  double lowest = 1e300;
  for (const CPayoffLine* l : {model.m_lines[0], model.m_lines[1], &model.m_total})
    for (const CPayoffPoint* p : l->m_points) lowest = std::min(lowest, p->dPL);
  EXPECT_EQ(model.m_dRange[0][0], lowest);
  // A straddle's first sensitivity: the call's against the put's.
  double ratio = 0;
  ASSERT_TRUE(model.GetDeltaRatio(ratio));
  const double dc = model.m_lines[0]->m_points[model.m_nCurrentIndex]->dGreek[0];
  const double dp = model.m_lines[1]->m_points[model.m_nCurrentIndex]->dGreek[0];
  EXPECT_NEAR(ratio, dc / -dp, 1e-9);
  EXPECT_NEAR(model.GetCurrentGreek(0), dc + dp, 1e-9);

  // Evaluated at the legs' smallest remaining days (expiry) the sensitivities
  // stay the position's now, not those of the payoff at expiry.
  model.m_nDays = 0;
  ASSERT_TRUE(model.Calculate(23043.6, 18, 0.18, 2));
  double atExpiry = 0;
  ASSERT_TRUE(model.GetDeltaRatio(atExpiry));
  EXPECT_NEAR(atExpiry, ratio, 1e-9);
  EXPECT_NEAR(model.GetCurrentGreek(0), dc + dp, 1e-9);
  EXPECT_GT(model.GetCurrentGreek(1), 0) << "a long straddle's gamma";
  model.m_nDays = 1;
  // Two long calls have nothing on the other side; no price clears it all.
  std::unique_ptr<COrder> call2 = Leg(0, 23100, true, 'B', 80);
  model.RemoveLine(put.get());
  model.AddLine(call2.get());
  ASSERT_TRUE(model.Calculate(23043.6, 18, 0.18, 2));
  EXPECT_FALSE(model.GetDeltaRatio(ratio));
  EXPECT_FALSE(model.Calculate(0, 18, 0.18, 2));
  EXPECT_TRUE(model.m_total.m_points.empty());
  EXPECT_EQ(model.m_dFigure[0], 0);
}

}  // namespace
