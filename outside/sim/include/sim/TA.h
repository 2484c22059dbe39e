#pragma once
// Indicator data by data kind: one record per trading date (or week or
// month) of 1 to 4 values, as the chart's record-value indicators read
// them. Every record is a function of the day the market generated for the
// symbol (its bar and its trades), so the records agree with the bars and
// ticks; figures the model has no source for (investors, margin, open
// interest) are drawn from the scenario seed, bounded by the day's volume.
//
// Kinds served and their values (prices in the symbol's scaled units,
// greeks in plain price units, volatilities in percent):
//   1  net buys of foreign, trust, dealer investors and their sum (lots)
//   2, 3, 4  buys, sells, net of foreign / trust / dealer investors
//   5  margin purchases, repayments, balance      (stocks)
//   6  short sales, covers, balance               (stocks)
//   7  margin balance, short balance, short / margin in percent
//   11 volume at the ask, volume at the bid; 12 the same as trade counts
//   16 average trade size (volume / trades)
//   22 open interest (futures, options)           23 basis: close - underlying
//   24 intrinsic value; 28 time value; 29 the underlying's 20-day volatility;
//   30-34 delta, gamma, theta (per day), vega, rho (per point);
//   35 theoretical price; 37 implied volatility (0 = none)   (options, warrants)
// Other kinds are not served (no source in the model).
#include <cstdint>
#include <vector>

#include "sim/History.h"
#include "sim/Pricing.h"

namespace sim {

class Market;
struct Symbol;

struct TARecord {
  int date = 0;       // the last trading date the record covers
  double v[4] = {};
};

// Values per record of a kind for the symbol; 0 = not served for it.
int TAValueCount(const Symbol& s, int kind);
// Records of fromDate..toDate (toDate capped at the symbol's trading date;
// today's record holds the day so far), oldest first. Weeks and months sum
// the flows and keep the levels of their last day.
std::vector<TARecord> TASeries(Market& m, int symbol, int kind, BarPeriod period, int fromDate, int toDate);
// Today's record from the trades so far and the live quote; false when the
// kind is not served or the symbol has no trading date yet.
bool TAToday(Market& m, int symbol, int kind, TARecord* out);

// Derivative figures of an option or warrant at a price, the underlying at
// a spot (both in their own scaled units) and a volatility (fraction) on a
// date. Warrant figures are per warrant (times its exercise ratio).
struct DerivativeFigures {
  double intrinsic = 0, timeValue = 0, theory = 0;  // the symbol's scaled units
  double impliedVol = -1;                           // fraction, -1 = none
  OptionValues greeks;                              // per warrant / contract unit
};
bool DerivativeFiguresOf(const Symbol& s, const Symbol& underlying, int date, double price, double spot,
                         double vol, DerivativeFigures* out);
// The underlying's 20-day close-to-close volatility (fraction) up to a date.
double VolatilityOf(Market& m, int symbol, int date);

}  // namespace sim
