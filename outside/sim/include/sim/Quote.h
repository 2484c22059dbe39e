#pragma once
// What the market shows of a symbol: trades, the book, the day's statistics.
// Prices are the symbol's scaled int32 (Symbol::decimals); 0 = none yet.
#include <cstdint>

#include "sim/Exchange.h"

namespace sim {

// The "no value" mark of int fields.
constexpr int32_t kNoValue = static_cast<int32_t>(0x80000000u);

struct Trade {
  int64_t timeMs = 0;
  int32_t price = 0;
  int64_t volume = 0;  // lots (odd lots: shares)
  char side = ' ';     // 'B' at the ask, 'S' at the bid, ' ' auction
  bool oddLot = false;
};

// One step of the simulated matching before the open: the indicative price,
// the best bid and ask left beside it and the volume that would match.
struct TrialMatch {
  int64_t timeMs = 0;
  int32_t price = 0, bid = 0, ask = 0;
  int64_t volume = 0;
};

struct BookLevel {
  int32_t price = 0;   // 0 = empty level
  int64_t volume = 0;
};

constexpr int kBookDepth = 10;  // five-level callers read the first five

// What the volumes count, as quote field 128 gives it to the windows that
// scale volumes by it: 1, since they already count what the boards show
// (lots of stocks and warrants, contracts of futures and options).
constexpr int32_t kVolumeUnit = 1;

struct Quote {
  int symbol = -1;
  int date = 0;                 // trading date yyyymmdd
  int64_t timeMs = 0;           // of the last change
  MarketState state = MarketState::Closed;
  DayPhase phase = DayPhase::NoSession;
  int32_t reference = 0;        // previous close (ex-dividend adjusted)
  int32_t limitUp = 0, limitDown = 0;  // 0 = no limit
  // The last trade is at a limit: '1' up, '2' down, 0 neither (field 12).
  char atLimit = 0;
  int32_t open = 0, high = 0, low = 0, last = 0;
  int32_t trial = 0;            // indicative price of the simulated matching
  int64_t trialVolume = 0;      // what would match at it, so far today
  int64_t trialLastVolume = 0;  // of its last step
  // A listed stock of exchange 1: its pre-open matching is quoted under state
  // '4' in the alternate trading-period fields (467 time, 468 price, 469 and
  // 470 step and total volume, 479 change, 480 change in hundredths of %).
  bool altPeriod = false;
  int64_t lastVolume = 0;
  int64_t volume = 0;           // lots traded today
  double turnover = 0;          // price x volume x lot size x multiplier
  int tradeCount = 0;
  int64_t buyVolume = 0, sellVolume = 0;  // at the ask / at the bid
  int buyTrades = 0, sellTrades = 0;      // trades at the ask / at the bid
  int32_t oddLast = 0;
  int32_t oddPrev = 0;          // the odd-lot trade before the last
  int32_t oddHigh = 0, oddLow = 0;
  int64_t oddVolume = 0;        // shares
  int64_t oddLastVolume = 0;    // shares of the last odd-lot trade
  int oddCount = 0;
  double oddTurnover = 0;       // price x shares
  bool oddLots = false;         // the symbol trades odd lots (an odd-lot book beside the board's)
  BookLevel bid[kBookDepth], ask[kBookDepth];

  int32_t Change() const { return last && reference ? last - reference : 0; }
  // Hundredths of a percent.
  int32_t ChangeRatio() const {
    return last && reference ? static_cast<int32_t>((static_cast<int64_t>(last) - reference) * 10000 / reference) : 0;
  }
  // The quote fields by number that callers read; kNoValue for others or
  // when the value is not there yet. 3 date, 5 the symbol's market state
  // code (SymbolStateCode), 6 and 13 reference, 7/8/9 the day's open, high
  // and low, 10/11 limit up/down, 128 the volume unit (kVolumeUnit), 47 time
  // in seconds of the day (needs the exchange offset, see Market::FieldTime),
  // 48 last, 49/50 best bid/ask, 78/79 change / change in hundredths of %,
  // 12 the limit the last trade is at (atLimit, none when neither),
  // 101/102 best bid/ask sizes, 714 the exchange's day phase (DayPhase),
  // 467-480 see altPeriod; 397-416 five-level book: 397+i bid price, 402+i bid size, 407+i ask
  // price, 412+i ask size; 231-250 levels 6-10 in the same order (231 bid
  // prices, 236 bid sizes, 241 ask prices, 246 ask sizes); 106/107 and
  // 259/260 the bid/ask size over five and ten levels; 251/252 the price at
  // which the bid/ask side's ten-level size reaches its half; 228/229 the
  // odd-lot last price and day volume.
  int64_t Field(int n, int utcOffsetMinutes = 480) const;
};

}  // namespace sim
