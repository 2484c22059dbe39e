#pragma once
// Exchanges: codes, names, tick-size rules, price limits and sessions.
// Prices inside the model are int64 "price units" of 1/10,000; a symbol's own
// prices are int32 scaled by 10^decimals (see Symbol::ToUnits/FromUnits).
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

constexpr int64_t kUnitsPerPrice = 10000;

// A tick-size table: below band[i].upTo the tick is band[i].tick; the last
// band has upTo = 0 (no upper bound). Every band bound is a multiple of the
// ticks on both sides, as the exchanges' tables are.
struct TickBand {
  int64_t upTo = 0;  // price units, exclusive; 0 = no bound
  int64_t tick = 0;  // price units, > 0
};

class TickRule {
 public:
  std::string id;
  std::vector<TickBand> bands;

  bool IsValid() const;
  // Tick of the band that holds p (a price on a band bound uses the band above).
  int64_t TickAt(int64_t p) const;
  // Tick of one step down from p (the band below when p sits on a bound).
  int64_t TickBelow(int64_t p) const;
  bool OnGrid(int64_t p) const;
  int64_t RoundDown(int64_t p) const;  // largest grid price <= p
  int64_t RoundUp(int64_t p) const;    // smallest grid price >= p
  int64_t RoundNearest(int64_t p) const;
  int64_t StepUp(int64_t p, int n = 1) const;    // n grid steps up from a grid price
  int64_t StepDown(int64_t p, int n = 1) const;  // never below one tick
};

// Price limits around the reference price, rounded inward to the tick grid.
struct LimitRule {
  enum class Basis { None, Own, Underlying };
  Basis basis = Basis::None;
  int percent = 0;  // of the own (or the underlying's) reference price
};

enum class SessionKind { PreOpen, Regular, OddLot, Night };

// One period of a trading date, in local wall-clock time. A night session
// starts on the previous trading day and ends after midnight; it belongs to
// the next trading date.
struct Session {
  SessionKind kind = SessionKind::Regular;
  int start = 0;  // hhmm
  int end = 0;    // hhmm; earlier than start = ends the next calendar day
};

enum class MarketState {
  Closed,    // no session
  PreOpen,   // simulated matching: indicative prices, no trades
  Open,      // regular (or night) session
  OddLot,    // after-hours odd-lot matching
};

// Quote field 5: the symbol's market state code, a character code the
// terminal's status marks, badges and status texts are read from. It says how
// the symbol trades, not where the day is (that is field 714, DayPhase):
//   '0' (48) ordinary: no badge, no mark; before the open, in a session or a
//       break, in the odd lots, after the close and on a day without session
//   '3' (51) trial matching: the pre-open's simulated matching (badge and
//       status text of trial matching)
//   '4' (52) the same matching of a listed stock of exchange 1, whose quote
//       then sits in the alternate trading-period fields 467-480
// '2' (50) would mark a suspended symbol; the model suspends none, and sends
// neither '1' nor the other alternate trading periods' codes '5'-'9'.
constexpr char kStateOrdinary = '0';
constexpr char kStateTrialMatching = '3';
constexpr char kStateAltPeriod = '4';
char SymbolStateCode(MarketState exchangeState);

// Where an exchange is in its trading day; quote field 714 carries the number.
// The simulated feed is real time for every exchange, so the value holds no
// delay (the delay minutes would sit above the low byte).
enum class DayPhase {
  BeforeOpen = 0,  // today's first session has not begun
  PreOpen = 1,     // simulated matching
  Trading = 2,     // in a trading session, or a break between two of the day's
  OddLot = 3,      // after-hours odd-lot matching
  DayOver = 4,     // the day's last session has ended: the quotes are the day's final data
  NoSession = 5,   // the exchange does not trade on this local day (weekend, holiday)
};
const char* MarketStateName(MarketState s);

struct Exchange {
  int number = 0;          // the i16 exchange number of the records
  std::string code;        // "TW", "TF", "HK", ...
  std::string name;        // CP950
  int order = 0;           // default exchange order (ascending)
  int utcOffsetMinutes = 480;
  std::vector<Session> sessions;  // by start time of the trading date
};

}  // namespace sim
