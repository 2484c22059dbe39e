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
//   2, 3, 4  foreign / trust / dealer: the day's net, the lots held (net
//            carried from the base date), held per cent of the issued lots
//   5  margin purchases, repayments, balance      (stocks)
//   7  margin balance, short balance, short / margin in percent
//   11 volume at the ask, volume at the bid; 12 the same as trade counts
//   16 average trade size (volume / trades)
//   22 open interest (futures, options)           23 basis: close - underlying
//   24 intrinsic value; 28 time value; 29 the underlying's 20-day volatility;
//   30-34 delta, gamma, theta (per day), vega, rho (per point);
//   35 theoretical price; 36 the underlying's 60-day volatility; 37 implied
//   volatility (0 = none); 38 implied volatility weighted by |delta|
//   (options, warrants); 39, 40 put / call volume of the option's chain, of
//   the day and of the last 20 trading days (options)
//   6  margin and short usage of their limits, short / margin (fractions)
//   8  day-trade lots, volume, issued lots, day-trade amount
//   9  directors' held and pledged lots, issued lots, held per cent
//   10 lent shares sold short (lots); 61 the same in per cent of the issued
//   13, 14, 15 bid and ask lots at the open, over the day, per book level
//   17 large-order buys and sells; 18 main-force buys and sells; 19 bid and
//   ask order counts; 62 odd-lot buys and sells; 102 lent and returned lots
//   20 foreign holding (fraction); 21 margin and short usage (per cent);
//   25 turnover and day-trade share of the volume (per cent)
//   26 main-force net lots (signed) and gross; 59 market value of the issued
//   shares; 60 buy and sell amounts of two investor groups (stocks)
// Keyed kinds (TAKeyedSeries): 27, 41, 57, 58 the key symbol's close (plain
// units): any symbol, the codes of information lists 8, 10, 11; 63 the count
// of listed stocks up, down or unchanged (list 24's codes).
// Other kinds are not served (no source in the model).
#include <cstdint>
#include <string>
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

// The opening bid and ask totals (kind 13) of the second market: what the
// quote cache asks for kind 13 under the key text "1".
constexpr int kTAOpenBidAskMarket2 = 113;

// Values per record of a kind for the symbol; 0 = not served for it.
int TAValueCount(const Symbol& s, int kind);
// Records of fromDate..toDate (toDate capped at the symbol's trading date;
// today's record holds the day so far), oldest first. Weeks and months sum
// the flows and keep the levels of their last day.
std::vector<TARecord> TASeries(Market& m, int symbol, int kind, BarPeriod period, int fromDate, int toDate);
// Kinds whose records belong to a key text rather than the chart's symbol.
bool IsKeyedKind(int kind);
// Records of a keyed kind for the key (up to its first comma), as TASeries.
std::vector<TARecord> TAKeyedSeries(Market& m, int kind, const std::string& key, BarPeriod period, int fromDate,
                                    int toDate);
// Information list 24: the market statistics kind 63 is keyed by
// (name, short code, code, caption).
std::vector<std::vector<std::string>> MarketStatRows();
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
