#pragma once
// Option and warrant pricing: Black-Scholes values and greeks, implied
// volatility, historical volatility. Plain doubles in price units (the
// caller scales); volatilities and rates are fractions (0.25 = 25%).
#include <cstddef>
#include <vector>

namespace sim {

constexpr double kRisklessRate = 0.015;  // the model's yearly riskless rate

struct OptionInputs {
  double spot = 0, strike = 0;
  double years = 0;   // to expiry
  double rate = kRisklessRate;
  double vol = 0;
  bool call = true;
};

struct OptionValues {
  double price = 0;
  double delta = 0, gamma = 0;
  double theta = 0;  // value change per calendar day
  double vega = 0;   // per 1 point (1%) of volatility
  double rho = 0;    // per 1 point (1%) of rate
};

// False for inputs that price nothing (spot or strike not positive, negative
// time or volatility). At expiry (or zero volatility) the value is the
// discounted intrinsic value with a step delta.
bool PriceOption(const OptionInputs& in, OptionValues* out);
double IntrinsicValue(double spot, double strike, bool call);
// The volatility that prices the option at 'price'; negative when none in
// 0.1%..500% does (a price below the intrinsic value, or above the spot).
double ImpliedVolatility(double price, OptionInputs in);
// Annualised close-to-close volatility of the last 'days' returns of the
// closes (oldest first, 252 trading days a year); 0 with fewer than 2 closes.
double HistoricalVolatility(const std::vector<double>& closes, size_t days = 20);
// Years from a date to the end of an expiry date (calendar days / 365, the
// expiry day counted); 0 after expiry.
double YearsToExpiry(int date, int expiry);

}  // namespace sim
