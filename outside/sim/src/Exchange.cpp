/*
 * Holds the price-grid arithmetic of tick bands, with small helpers for symbol scale, state codes
 * and problem text. Rounding and stepping look up the tick for the price at hand, and rely on the
 * band order and shared bounds that IsValid checks.
 */
#include "sim/Exchange.h"

#include "sim/Problems.h"
#include "sim/Symbol.h"

namespace sim {

std::string FormatProblem(const LoadProblem& p) {
  return p.file + ":" + std::to_string(p.line) + ": " + p.text;
}

// Ten to the power of the places missing up to four: 2 decimals give 100, 4 or more give 1.
int64_t Symbol::ScaleOutOfRange() const {
  int64_t s = 1;
  for (int i = decimals; i < 4; ++i) s *= 10;
  return s;
}

bool TickRule::IsValid() const {
  // An upTo of 0 marks the open-ended last band, which must be there.
  if (bands.empty() || bands.back().upTo != 0) return false;
  int64_t prev = 0;
  for (const TickBand& b : bands) {
    if (b.tick <= 0) return false;
    if (&b != &bands.back()) {
      // Bounds rise and sit on the grid of both neighbouring bands.
      if (b.upTo <= prev || b.upTo % b.tick != 0) return false;
      prev = b.upTo;
    }
  }
  for (size_t i = 1; i < bands.size(); ++i)
    if (bands[i - 1].upTo % bands[i].tick != 0) return false;
  return true;
}

// A price on a bound belongs to the band above. With tick 10 up to 1000 and 50 beyond, 1000 gives
// 50 here but 10 from TickBelow.
int64_t TickRule::TickAt(int64_t p) const {
  for (const TickBand& b : bands)
    if (b.upTo == 0 || p < b.upTo) return b.tick;
  // The 1 for an empty rule keeps the callers' remainder from dividing by zero.
  return bands.empty() ? 1 : bands.back().tick;
}

int64_t TickRule::TickBelow(int64_t p) const {
  for (const TickBand& b : bands)
    if (b.upTo == 0 || p <= b.upTo) return b.tick;
  return bands.empty() ? 1 : bands.back().tick;
}

bool TickRule::OnGrid(int64_t p) const { return p > 0 && p % TickAt(p) == 0; }

int64_t TickRule::RoundDown(int64_t p) const {
  const int64_t t = TickAt(p);
  int64_t m = p % t;  // ticks are positive: one remainder, made non-negative
  if (m < 0) m += t;
  const int64_t r = p - m;
  // The lowest result is one tick, so with tick 10 a price of 3 becomes 10, above p; RoundUp tests
  // d >= p for this too.
  return r < t ? t : r;
}

int64_t TickRule::RoundUp(int64_t p) const {
  const int64_t d = RoundDown(p);
  if (d >= p) return d;
  return d + TickAt(d);
}

int64_t TickRule::RoundNearest(int64_t p) const {
  // RoundUp's own steps on the one RoundDown (the generator rounds every price).
  const int64_t d = RoundDown(p), u = d >= p ? d : d + TickAt(d);
  // A tie goes up: between 1000 and 1050, 1025 becomes 1050.
  return (p - d) < (u - p) ? d : u;
}

int64_t TickRule::StepUp(int64_t p, int n) const {
  // The tick is looked up again at each step, so two steps from 990 in that example give 1000,
  // then 1050.
  for (int i = 0; i < n; ++i) p += TickAt(p);
  return p;
}

int64_t TickRule::StepDown(int64_t p, int n) const {
  for (int i = 0; i < n; ++i) {
    const int64_t t = TickBelow(p);
    // Stops early rather than fall below one tick.
    if (p - t < t) break;
    p -= t;
  }
  return p;
}

char SymbolStateCode(MarketState exchangeState) {
  return exchangeState == MarketState::PreOpen ? kStateTrialMatching : kStateOrdinary;
}

const char* MarketStateName(MarketState s) {
  switch (s) {
    case MarketState::Closed: return "closed";
    case MarketState::PreOpen: return "pre-open";
    case MarketState::Open: return "open";
    case MarketState::OddLot: return "odd-lot";
  }
  return "?";
}

}  // namespace sim
