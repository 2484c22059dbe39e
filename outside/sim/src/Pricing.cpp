// Black-Scholes on the plain inputs; greeks in the units traders read them.
#include "sim/Pricing.h"

#include <cmath>

#include "sim/Calendar.h"

namespace sim {
namespace {
// Using erfc keeps small tail values that 1 - Cdf(-x) would round away to zero.
double Cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double Pdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * 3.14159265358979323846); }
}  // namespace

double IntrinsicValue(double spot, double strike, bool call) {
  double v = call ? spot - strike : strike - spot;
  return v > 0 ? v : 0;
}

// The negated comparisons also refuse a NaN spot or strike. On false, out is left untouched.
bool PriceOption(const OptionInputs& in, OptionValues* out) {
  if (!out || !(in.spot > 0) || !(in.strike > 0) || in.years < 0 || in.vol < 0 || !std::isfinite(in.vol)) return false;
  *out = OptionValues{};
  const double disc = std::exp(-in.rate * in.years);
  const double sd = in.vol * std::sqrt(in.years);
  // Handled apart because d1 below divides by sd. Gamma, vega, theta and rho keep their reset
  // values.
  if (sd < 1e-9) {  // no time or no volatility left: the forward's intrinsic value
    const double fwd = in.spot - in.strike * disc;
    const bool itm = in.call ? fwd > 0 : fwd < 0;
    out->price = itm ? std::fabs(fwd) : 0;
    out->delta = itm ? (in.call ? 1 : -1) : 0;
    return true;
  }
  const double d1 = (std::log(in.spot / in.strike) + (in.rate + 0.5 * in.vol * in.vol) * in.years) / sd;
  const double d2 = d1 - sd;
  const double sq = std::sqrt(in.years);
  out->gamma = Pdf(d1) / (in.spot * sd);
  // Vega and rho are per percentage point, hence the 100; theta is per calendar day, hence the
  // 365.
  out->vega = in.spot * Pdf(d1) * sq / 100.0;
  const double decay = -in.spot * Pdf(d1) * in.vol / (2 * sq);
  if (in.call) {
    out->price = in.spot * Cdf(d1) - in.strike * disc * Cdf(d2);
    out->delta = Cdf(d1);
    out->theta = (decay - in.rate * in.strike * disc * Cdf(d2)) / 365.0;
    out->rho = in.strike * in.years * disc * Cdf(d2) / 100.0;
  } else {
    out->price = in.strike * disc * Cdf(-d2) - in.spot * Cdf(-d1);
    out->delta = Cdf(d1) - 1;
    out->theta = (decay + in.rate * in.strike * disc * Cdf(-d2)) / 365.0;
    out->rho = -in.strike * in.years * disc * Cdf(-d2) / 100.0;
  }
  return true;
}

// Returns -1 when no volatility from 0.001 to 5.0 gives the price. The inputs are a copy, so
// in.vol serves as the trial value.
double ImpliedVolatility(double price, OptionInputs in) {
  if (!(price > 0)) return -1;
  // The price is increasing in volatility: bisection is slow but never strays.
  double lo = 0.001, hi = 5.0;
  OptionValues v;
  in.vol = lo;
  if (!PriceOption(in, &v) || price < v.price - 1e-9) return -1;
  in.vol = hi;
  if (!PriceOption(in, &v) || price > v.price + 1e-9) return -1;
  // Halving a width of 4.999 gets below 1e-7 in 26 rounds; the 100 is just a backstop.
  for (int i = 0; i < 100 && hi - lo > 1e-7; ++i) {
    in.vol = 0.5 * (lo + hi);
    PriceOption(in, &v);
    (v.price < price ? lo : hi) = in.vol;
  }
  return 0.5 * (lo + hi);
}

double HistoricalVolatility(const std::vector<double>& closes, size_t days) {
  size_t n = closes.size();
  if (n < 2 || days == 0) return 0;
  // N returns need N + 1 closes: 30 closes and 20 days start at index 9, for returns 10 to 29.
  size_t first = n - 1 > days ? n - 1 - days : 0;
  double sum = 0, sum2 = 0;
  size_t k = 0;
  for (size_t i = first + 1; i < n; ++i) {
    if (!(closes[i] > 0) || !(closes[i - 1] > 0)) continue;
    double r = std::log(closes[i] / closes[i - 1]);
    sum += r;
    sum2 += r * r;
    ++k;
  }
  // One return has no sample variance, so its own size is annualised.
  if (k < 2) return k == 1 ? std::fabs(sum) * std::sqrt(252.0) : 0;
  double var = (sum2 - sum * sum / static_cast<double>(k)) / static_cast<double>(k - 1);
  return var > 0 ? std::sqrt(var * 252.0) : 0;
}

// The day itself counts, so an option expiring today still has 1/365 of a year; a past expiry or
// an invalid date gives 0.
double YearsToExpiry(int date, int expiry) {
  if (!IsValidDate(date) || !IsValidDate(expiry)) return 0;
  int64_t days = DaysFromDate(expiry) - DaysFromDate(date) + 1;
  return days > 0 ? static_cast<double>(days) / 365.0 : 0;
}

}  // namespace sim
