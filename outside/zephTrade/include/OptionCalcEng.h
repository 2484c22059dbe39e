#pragma once
// The option strategy engine of the trading library: the profit and loss and
// the five sensitivities of a position of option and futures legs over a grid
// of underlying prices, priced with Black-Scholes as the market prices its
// options, and the position's key figures. Main thread only.
#include <afx.h>

namespace OptionCalcEng {

// One leg, filled by the caller.
struct Item {
  int nKind;       // 1 futures, 2 option
  int nBuy;        // 1 the leg buys, else it sells
  double dPrice;   // the leg's price (points)
  int nVolume;     // contracts
  int nCall;       // options: 1 call, 0 put
  int nStrike;     // options: the strike
  int nDays;       // calendar days the contract has left
  int nUnit;       // the chain's unit value (money of one point of a futures contract), 1 without a chain
  double dDPS;     // options: money of one point of one contract; 0 for futures
};

// The answer's figures (money unless said otherwise):
//   0 net premium paid (received when negative),
//   1 the position's theoretical value now at the underlying's price,
//   2 the probability of a profit on the evaluation day (a fraction),
//   3 the largest profit over the grid,
//   4 the profit or loss at the underlying's price on the evaluation day,
//   5 the largest loss over the grid (0 or below),
//   6 the expected profit or loss on the evaluation day;
// and the break-even prices of the evaluation day, ascending.
class StatData {
 public:
  StatData() = default;
  StatData(const StatData&) = delete;
  StatData& operator=(const StatData&) = delete;
  ~StatData();
  double dFigure[7] = {};
  int nPriceCount = 0;
  double* pPrices = nullptr;
};

// Profit and loss per grid point: (legs + 1) × points doubles, leg by leg in
// leg order, then the total.
class PLSeries {
 public:
  PLSeries() = default;
  PLSeries(const PLSeries&) = delete;
  PLSeries& operator=(const PLSeries&) = delete;
  virtual ~PLSeries();
  int nPoints = 0;
  double* pValues = nullptr;
  int nLines = 0;
};

// The five sensitivities (delta, gamma, theta per day, vega per volatility
// point, rho per rate point) of the position now (each leg with all its days
// left, whatever the evaluation day), each (legs + 1) × points doubles in the
// same order: a leg's are those of one contract with the leg's sign, the
// total's the sum over the legs' contracts.
class GreekSeries {
 public:
  GreekSeries() = default;
  GreekSeries(const GreekSeries&) = delete;
  GreekSeries& operator=(const GreekSeries&) = delete;
  virtual ~GreekSeries();
  int nPoints = 0;
  double* pValues[5] = {};
  int nLines = 0;
};

}  // namespace OptionCalcEng

class COptionCalcEng {
 public:
  // The yearly riskless rate the engine prices with (a fraction); the
  // market's until set.
  static void Set_RisklessR(double dRate);
  static double Get_RisklessR();

  // The statistics of nLegs legs at the underlying's price dPrice:
  // dVola values the options (in percent, as the quote field 219 shows it:
  // 20 = 20%), dVola2 spreads the underlying's price for the probability and
  // the expectation (a fraction, 0.2 = 20%; dVola's when 0 or below). The grid covers the price ± dRange standard deviations of the
  // evaluation day (at least ± dRange percent of the price) and every
  // strike, in steps of nStep price units; its first and last prices go to
  // pnStart and pnEnd. The evaluation day is nDays calendar days from now
  // (each leg then has its days less nDays left). The series are made only
  // when asked for (the caller deletes them). Null for a position that
  // prices nothing: no legs, a price not above 0, a range not in (0, 20], a
  // step not above 0. bReserved is the caller's flag, kept for its calls.
  static OptionCalcEng::StatData* CalcStrategyStat(int nLegs, const OptionCalcEng::Item* pItems, double dPrice,
                                                   double dVola, double dVola2, double dRange, int nStep,
                                                   int* pnStart, int* pnEnd, BOOL bReserved, int nDays,
                                                   OptionCalcEng::PLSeries** ppPL,
                                                   OptionCalcEng::GreekSeries** ppGreek);
};
