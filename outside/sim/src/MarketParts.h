#pragma once
// The model's per-symbol and per-exchange state, shared by its sources.
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "sim/HugePool.h"
#include "sim/Market.h"

namespace sim {

// The bulk of a running market's memory (the chains and the paths' lists)
// lives in the huge-page pool: the exit then tears down a few page tables.
using TradeList = HugeVector<Trade>;

struct Market::DayPath {
  int date = 0;
  TradeList trades;  // regular and night sessions, by time
  TradeList odd;     // after-hours odd lots, by time
  HugeVector<std::pair<int64_t, int32_t>> trials;  // simulated matching
};



struct Market::SymbolState {
  HugeDeque<DayRecord> chain;  // consecutive trading dates from the base date; stable references
  // The trading dates before the base date made so far, oldest first; a
  // deque, so growing older days keeps the references to those made.
  HugeDeque<DayRecord> past;
  int pastNext = 0;        // the next older date to make; 0 before the first, -1 when none is left
  int64_t pastClose = 0;   // its close (units): the reference of the day after it
  std::map<int, std::unique_ptr<DayPath>> paths;
  const ExchangeState* exchange = nullptr;
  const DayPath* live = nullptr;  // the path of 'date', never evicted
  int date = 0;
  size_t revealed = 0, oddRevealed = 0, trialRevealed = 0;
  Quote quote;
  uint64_t step = 0;                  // the step it was last revealed in
  EventList pending;                  // revealed, not yet handed to a step
  std::vector<Alert> pendingAlerts;
  bool alertedUp = false, alertedDown = false, alertedSurge = false, alertedPlunge = false;
  int64_t lastBigMs = 0, lastHighMs = 0, lastLowMs = 0;  // the repeatable alerts' last times
  // Fixed by the universe, found once: the generator asks for them at every day.
  uint64_t idHash = 0;  // HashText of the id, which keys every random stream of the symbol
  const TickRule* rule = nullptr;
  const Exchange* exchangeDef = nullptr;
  int underlying = -1;         // the index of the underlying's id, or -1
  int pricingUnderlying = -1;  // PricingUnderlying's answer
  int quotedAt = -1;           // the symbol whose days and trades it repeats (attribute "quoted"), or -1
  int trackedUnderlying = -1;  // TrackedUnderlying's answer
  int dividendYear = 0, dividendDate = 0;  // the year whose ex-date was drawn, and that date (0: none)
};

class Market::ReadLock {
 public:
  explicit ReadLock(const Market& m) : m_(m) {
    m_.m_readers.fetch_add(1);
    m_.m_lock.lock();
    m_.m_readers.fetch_sub(1);
  }
  ~ReadLock() { m_.m_lock.unlock(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  const Market& m_;
};

// What prices an option's or warrant's day: the Black-Scholes inputs and
// the band its trades stay in (units).
struct Market::Derivative {
  const Symbol* symbol = nullptr;
  const TickRule* rule = nullptr;
  double strike = 0, ratio = 1, vol = 0, years = 0;
  bool call = true;
  int64_t lo = 0, hi = 0;
  // The trade price at an underlying price, moved by whole ticks of noise.
  int64_t Price(int64_t spot, int noise) const;
  // The intrinsic value at an underlying price, up to the grid.
  int64_t Floor(int64_t spot) const;
};

// Written by a step under m_lock; TradingDate and GetState read them
// without it, so asking for the day never waits for a step's symbols.
struct Market::ExchangeState {
  std::atomic<int> date{0};
  std::atomic<MarketState> state{MarketState::Closed};
  std::atomic<DayPhase> phase{DayPhase::NoSession};
};

// Shared by the day paths of every kind of symbol.
namespace detail {
class Rng;
}
using detail::Rng;
// Random weights for splitting a day's volume over its trades; wsum gets their sum.
std::vector<double> TradeWeights(int n, Rng& r, double& wsum);
// The time at an offset (ms) into the day's trading spans; 'fallback' past their end.
int64_t TradingTimeAt(const std::vector<SessionSpan>& trading, int64_t off, int64_t fallback);
// Trade i of n takes at least one lot plus its share of what is left, and its side by the
// tick rule (a coin on an unchanged price; none for the first and the last); sum adds it.
void ShareVolumeAndSide(TradeList& trades, int i, int n, int64_t left, double weight, double wsum,
                        Rng& r, int64_t& sum);

}  // namespace sim
