#pragma once
// Market statistics of an exchange's stocks, from the trades the market has
// revealed and the books now: breadth (advancers, decliners, limit moves),
// volume and trades by side, turnover and the resting book.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Quote.h"

namespace sim {

class Market;
struct Symbol;

// Which stocks count: all of the exchange, the listed ('T') or the OTC ('O').
enum class StatScope { All, Listed, Otc };

struct Breadth {
  int up = 0, limitUp = 0, down = 0, limitDown = 0, unchanged = 0;  // traded stocks against their reference
  int traded = 0, untraded = 0;
};

struct MarketStats {
  int64_t bidVolume = 0, askVolume = 0;  // lots traded at the bid / at the ask
  int64_t bidTrades = 0, askTrades = 0;
  double turnover = 0;                   // price x volume x lot size
  int64_t bookBid = 0, bookAsk = 0;      // sizes over the five best levels
  int64_t bestBid = 0, bestAsk = 0;      // sizes at the best level
  Breadth breadth;
};

// The statistics now (the exchange's trading date; nothing before it has one).
MarketStats StatsNow(Market& m, const std::string& exchange, StatScope scope);

// Breadth at the end of each minute of the regular sessions so far, with the
// minute's end in seconds of the local day.
struct BreadthAt {
  int seconds = 0;
  Breadth breadth;
};
std::vector<BreadthAt> BreadthByMinute(Market& m, const std::string& exchange, StatScope scope);

// The order flow of the day so far at the end of each minute of the regular
// sessions, summed from the opening: the market keeps no past books, so a
// trade at the ask counts as one buy order of its lots and a trade at the bid
// as one sell order (an auction trade only as traded); the limit parts are
// the buys at the limit-up price and the sells at the limit-down price.
struct OrderFlowAt {
  int seconds = 0;
  int64_t buyOrders = 0, sellOrders = 0, buyLots = 0, sellLots = 0;
  int64_t trades = 0, lots = 0;
  int64_t buyOrdersAtLimit = 0, sellOrdersAtLimit = 0, buyLotsAtLimit = 0, sellLotsAtLimit = 0;
};
std::vector<OrderFlowAt> OrderFlowByMinute(Market& m, const std::string& exchange, StatScope scope);
// The same for one symbol's trades.
std::vector<OrderFlowAt> SymbolOrderFlowByMinute(Market& m, const Symbol& s);

}  // namespace sim

namespace sim {

// The single orders of the one-level book of a mainland stock as the trades
// reveal them: every trade of the day leaves one to three orders at its
// price and second (a few hundred a day), each numbered in arrival order.
struct SingleOrder {
  int64_t timeMs = 0;
  int32_t price = 0;
  int64_t volume = 0;
  int32_t sequence = 0;  // the arrival number, the list's sort key
};
std::vector<SingleOrder> SingleOrdersOf(const std::vector<Trade>& trades);
// How many single orders the first n trades of a day leave.
size_t SingleOrderCount(size_t nTrades);

}  // namespace sim
