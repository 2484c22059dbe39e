#pragma once
// What a symbol's quote says about its exchange's day, for the status marks
// and texts of the quote windows. The callers pass the exchange id
// (CStockAttr::GetExchID), quote field 714 (the trading-state value) and
// quote field 5 (the market state code).
//
// Field 714: the low byte is the exchange's day phase, the next byte the
// delay of the exchange's feed in minutes (0: real time):
//   0 before the day's first session    3 odd-lot matching
//   1 pre-open (simulated matching)     4 the day is over: the quotes are its final data
//   2 trading (a session, or a break    5 no session on this local day (weekend, holiday)
//     between two of the day's)
// Field 5 is the symbol's market state code, a character code: '0' ordinary
// trading, '1' (the "s" mark), '2' suspended and '3' trial matching are
// states of the exchange's regular day; '4' to '9' those of the alternate
// trading periods. Where the day is comes from field 714 alone: field 5 stays
// '0' before the open, after the close and on a day without session. The
// simulated feed is real time for every exchange, so it never sets a delay.
// No value (0x80000000), a negative value or no exchange (id 0) answers FALSE.
#include <windows.h>

#include <utility>

class CExchAuthUtil {
 public:
  enum DayPhase { kBeforeOpen = 0, kPreOpen = 1, kTrading = 2, kOddLot = 3, kDayOver = 4, kNoSession = 5 };

  // The exchange's day is over: the symbol shows the day's final data.
  static BOOL IsEOD(int nExch, int nState714);
  // first: the exchange's quotes come delayed; second: the delay in minutes
  // (0 when real time), the value the status text formats.
  static std::pair<BOOL, int> IsDelay(int nExch, int nState714);
  // The exchange does not trade on this local day.
  static BOOL IsTWClose(int nExch, int nState714);
  // Field 5 holds a state of the regular day ('0' to '3'): the quote follows
  // the exchange's day, so the day-phase marks above apply (a suspended
  // symbol too shows the closed day). FALSE with no state (no quote yet) and
  // for the alternate trading periods' codes ('4' to '9'), whose own marks
  // come first.
  static BOOL IsInTradingTime(int nMarketState);

  // The day phase of a field-714 value; -1 when the value holds none.
  static int GetDayPhase(int nState714);
};

// The login's rights by exchange (the data service's lists).
class CDirectoryExchAuthUtil {
 public:
  // The user sees the exchange's quotes in real time: the login lists the
  // exchange (its number) among its exchanges and holds the "RT" right.
  // FALSE without a login.
  static BOOL IsRT(int nExch);
};
