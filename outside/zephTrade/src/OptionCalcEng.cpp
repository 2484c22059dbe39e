/*
 * Works out the profit and loss, sensitivities and summary figures of a strategy of futures and
 * options over a grid of underlying prices. CalcStrategyStat checks its input, lays out the grid,
 * values each leg at each point through ValueOf and LegPL, and then takes extremes, probabilities
 * and break-even prices from the total line. The riskless rate is shared state: it enters both the
 * option prices and the price distribution, so it has to be set before a calculation. The results
 * are heap objects that the caller deletes, and their destructors free the arrays inside.
 */
#include "OptionCalcEng.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "sim/Pricing.h"

namespace OptionCalcEng {
StatData::~StatData() { delete[] pPrices; }
PLSeries::~PLSeries() { delete[] pValues; }
GreekSeries::~GreekSeries() {
  for (double* p : pValues) delete[] p;
}
}  // namespace OptionCalcEng

namespace {

using OptionCalcEng::Item;

double g_rate = sim::kRisklessRate;

// One contract of a leg at an underlying price with so many days left.
struct LegValue {
  double value = 0;
  // In order delta, gamma, theta, vega, rho. The zeros matter, because ValueOf fills in only delta
  // for a future and none of them when the pricer fails.
  double greek[5] = {};
};

LegValue ValueOf(const Item& it, double spot, int daysLeft, double vola) {
  LegValue v;
  if (it.nKind != 2) {  // futures follow the underlying point for point
    v.value = spot;
    v.greek[0] = 1;
    return v;
  }
  sim::OptionInputs in;
  in.spot = spot;
  in.strike = it.nStrike;
  in.years = std::max(daysLeft, 0) / 365.0;
  in.rate = g_rate;
  in.vol = std::max(vola, 0.0);
  in.call = it.nCall != 0;
  sim::OptionValues o;
  if (!sim::PriceOption(in, &o)) {
    // When the pricer rejects the inputs, the leg still gets a value and its greeks stay 0: a call
    // with strike 340 at 350 is worth 10.
    v.value = sim::IntrinsicValue(spot, in.strike, in.call);
    return v;
  }
  v.value = o.price;
  v.greek[0] = o.delta;
  v.greek[1] = o.gamma;
  v.greek[2] = o.theta;
  v.greek[3] = o.vega;
  v.greek[4] = o.rho;
  return v;
}

double Sign(const Item& it) { return it.nBuy ? 1.0 : -1.0; }
// Money of one point of one contract.
double Money(const Item& it) {
  // dDPS counts for options only. An option with dDPS 0 and nUnit 50 uses 50, and so does a future
  // with nUnit 50 whatever its dDPS; without a positive unit the factor is 1.
  if (it.nKind == 2 && it.dDPS > 0) return it.dDPS;
  return it.nUnit > 0 ? it.nUnit : 1;
}
// Two contracts sold at 30 and now worth 20, at 50 a point, give -1 * 2 * 50 * (20 - 30) = 1000.
double LegPL(const Item& it, double value) { return Sign(it) * it.nVolume * Money(it) * (value - it.dPrice); }

double NormCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

}  // namespace

void COptionCalcEng::Set_RisklessR(double dRate) {
  // The rate is a yearly fraction, 0.02 for 2%; a NaN or infinite one is ignored and the old rate
  // stays.
  if (std::isfinite(dRate)) g_rate = dRate;
}
double COptionCalcEng::Get_RisklessR() { return g_rate; }

OptionCalcEng::StatData* COptionCalcEng::CalcStrategyStat(int nLegs, const Item* pItems, double dPrice, double dVola,
                                                          double dVola2, double dRange, int nStep, int* pnStart,
                                                          int* pnEnd, BOOL, int nDays,
                                                          OptionCalcEng::PLSeries** ppPL,
                                                          OptionCalcEng::GreekSeries** ppGreek) {
  // Cleared before the checks, so a rejected call leaves null here and not an old pointer; the
  // start and end outputs are not written in that case.
  if (ppPL) *ppPL = nullptr;
  if (ppGreek) *ppGreek = nullptr;
  // The negated comparisons also turn away NaN, which a plain <= 0 would let through.
  if (nLegs <= 0 || !pItems || !(dPrice > 0) || !(dRange > 0) || dRange > 20 || nStep <= 0 ||
      !std::isfinite(dVola) || !std::isfinite(dVola2))
    return nullptr;
  const double vola = dVola / 100.0;  // percent in, a fraction from here on
  const int days = std::max(nDays, 0);
  const double years = days / 365.0;
  // This volatility shapes only the grid width and the price distribution; the legs are always
  // priced with vola.
  const double spread = dVola2 > 0 ? dVola2 : std::max(vola, 0.0);
  // At least one day is assumed, so that an evaluation today still has a grid with some width.
  const double sd = spread * std::sqrt(std::max(years, 1 / 365.0));

  // The grid: the price ± the range, widened to every strike.
  double lo = dPrice * (1 - std::max(dRange * sd, dRange / 100));
  // With a price of 10000, a spread of 0.2, 30 days and a range of 2, sd is about 0.0573 and the
  // grid runs from about 8853 to 11147. The second term keeps at least dRange percent on either
  // side when volatility is low.
  double hi = dPrice * (1 + std::max(dRange * sd, dRange / 100));
  for (int i = 0; i < nLegs; ++i)
    if (pItems[i].nKind == 2) {
      lo = std::min(lo, static_cast<double>(pItems[i].nStrike));
      hi = std::max(hi, static_cast<double>(pItems[i].nStrike));
    }
  // Keeps the first grid price at one step or more, so no leg is priced at zero or below.
  lo = std::max(lo, static_cast<double>(nStep));
  // Ends are rounded outwards to multiples of the step: 8853 and 11147 with step 100 become 8800
  // and 11200, which makes 25 points.
  const int start = static_cast<int>(std::floor(lo / nStep)) * nStep;
  const int end = static_cast<int>(std::ceil(hi / nStep)) * nStep;
  const int points = (end - start) / nStep + 1;
  if (pnStart) *pnStart = start;
  if (pnEnd) *pnEnd = end;

  const int lines = nLegs + 1;
  // One row of points per leg, then the total in row nLegs; the value of line i at point p is at i
  // * points + p. The greeks share this layout.
  std::vector<double> pl(static_cast<size_t>(lines) * points, 0.0);
  std::vector<double> greek[5];
  for (std::vector<double>& g : greek) g.assign(static_cast<size_t>(lines) * points, 0.0);
  for (int p = 0; p < points; ++p) {
    const double s = start + static_cast<double>(p) * nStep;
    for (int i = 0; i < nLegs; ++i) {
      const Item& it = pItems[i];
      // The days left are those after the evaluation day: a 30-day option looked at 10 days ahead
      // is priced with 20. ValueOf raises a negative count to 0.
      const LegValue v = ValueOf(it, s, it.nDays - days, vola);
      pl[static_cast<size_t>(i) * points + p] = LegPL(it, v.value);
      pl[static_cast<size_t>(nLegs) * points + p] += LegPL(it, v.value);
      // The sensitivities are the position's now: on an evaluation day at
      // expiry they would all be those of the intrinsic value (delta 0 or 1,
      // the rest 0).
      const LegValue now = ValueOf(it, s, it.nDays, vola);
      for (int k = 0; k < 5; ++k) {
        // A leg's row is for one contract, while the total is weighted by volume: three bought at
        // delta 0.5 show 0.5 and add 1.5.
        greek[k][static_cast<size_t>(i) * points + p] = Sign(it) * now.greek[k];
        greek[k][static_cast<size_t>(nLegs) * points + p] += Sign(it) * it.nVolume * now.greek[k];
      }
    }
  }

  auto* stat = new OptionCalcEng::StatData;
  double* f = stat->dFigure;
  for (int i = 0; i < nLegs; ++i) {
    const Item& it = pItems[i];
    // Net premium, positive when more is paid than received; futures have none.
    if (it.nKind == 2) f[0] += Sign(it) * it.nVolume * Money(it) * it.dPrice;
    f[1] += Sign(it) * it.nVolume * Money(it) * ValueOf(it, dPrice, it.nDays, vola).value;
    f[4] += LegPL(it, ValueOf(it, dPrice, it.nDays - days, vola).value);
  }
  const double* total = &pl[static_cast<size_t>(nLegs) * points];
  // The extremes are those of the grid only, so a loss that grows without limit shows as its value
  // at the last point.
  f[3] = *std::max_element(total, total + points);
  f[5] = std::min(0.0, *std::min_element(total, total + points));
  f[3] = std::max(0.0, f[3]);

  // The underlying's price on the evaluation day, lognormal: the mass of
  // each grid point is that between its neighbours' midpoints (the tails go
  // to the ends).
  const double drift = std::log(dPrice) + (g_rate - spread * spread / 2) * years;
  const double width = spread * std::sqrt(years);
  auto cdf = [&](double s) {
    if (s <= 0) return 0.0;
    // With no days or no volatility the price cannot move, so the whole mass falls on the grid
    // point nearest dPrice.
    if (width <= 0) return s >= dPrice ? 1.0 : 0.0;
    return NormCdf((std::log(s) - drift) / width);
  };
  double below = 0;
  for (int p = 0; p < points; ++p) {
    // The last point takes everything that is left, so the masses add up to 1. If the cdf is 0.3
    // and 0.7 at the two midpoints of a three-point grid, they are 0.3, 0.4 and 0.3.
    const double upTo = p + 1 < points ? cdf(start + (p + 0.5) * nStep) : 1.0;
    const double mass = upTo - below;
    below = upTo;
    if (total[p] > 0) f[2] += mass;
    f[6] += mass * total[p];
  }

  // Break-even prices: where the total changes sign between grid points.
  std::vector<double> even;
  for (int p = 0; p < points; ++p) {
    const double s = start + static_cast<double>(p) * nStep;
    // A stretch of zeros counts once, at its first point.
    if (total[p] == 0 && (p == 0 || total[p - 1] != 0)) {
      even.push_back(s);
    } else if (p > 0 && total[p - 1] != 0 && total[p] != 0 && (total[p - 1] < 0) != (total[p] < 0)) {
      // Straight line between the two points: -30 at 100 and 20 at 110 give 110 - 10 * 20 / 50 =
      // 106.
      even.push_back(s - nStep * total[p] / (total[p] - total[p - 1]));
    }
  }
  if (!even.empty()) {
    stat->nPriceCount = static_cast<int>(even.size());
    stat->pPrices = new double[even.size()];
    std::copy(even.begin(), even.end(), stat->pPrices);
  }

  if (ppPL) {
    auto* s = new OptionCalcEng::PLSeries;
    s->nPoints = points;
    s->nLines = lines;
    s->pValues = new double[pl.size()];
    std::copy(pl.begin(), pl.end(), s->pValues);
    *ppPL = s;
  }
  if (ppGreek) {
    auto* s = new OptionCalcEng::GreekSeries;
    s->nPoints = points;
    s->nLines = lines;
    for (int k = 0; k < 5; ++k) {
      s->pValues[k] = new double[greek[k].size()];
      std::copy(greek[k].begin(), greek[k].end(), s->pValues[k]);
    }
    *ppGreek = s;
  }
  return stat;
}
