#pragma once
// Shared by the key's derived lists and its minute bars.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TAStockKey.h"
#include "sim/Quote.h"
#include "sim/Stats.h"

namespace zstock {

struct StockData;

// A derived tick list: rows of values for its field numbers.
struct TickList {
  std::vector<int> fields;
  std::vector<int32_t> data;  // rows x fields.size()
  // The cells that hold a text (a symbol code, a mark): as data, or empty.
  std::vector<std::string> texts;
  size_t Rows() const { return fields.empty() ? 0 : data.size() / fields.size(); }
};

// The order queue at one side's best price as the key last showed it.
struct QueueSide {
  bool set = false;
  int32_t price = 0;
  std::vector<int32_t> vols;  // orders in queue order
  size_t tradesSeen = 0;      // of the key's list 1
};

// How far a minute list (50, 51, 55) has folded the day's trades in.
struct MinuteFold {
  int date = -1;
  size_t trades = 0;     // trades folded
  int64_t minute = 0;    // the last row's minute start, local ms
  double total = 0;      // volume so far
  double amount = 0;     // price x volume so far (the averages)
};

struct KeyExtra {
  TickList lists[kStockMaxTickList];
  MinuteFold fold[kStockMaxTickList];
  // List 54's volumes by price (all, bought, sold) over fold[54].trades of the day.
  std::map<int32_t, std::array<double, 3>> volumeByPrice;
  QueueSide queue[2];  // 0 bid (list 30), 1 ask (list 31)
  // The market's order flow by minute per scope (lists 33-37), with the
  // market time it was figured at: the lists of one paint share one pass.
  std::map<int, std::pair<int64_t, std::vector<sim::OrderFlowAt>>> flow;
  // Inner values of an option or warrant by minute of its underlying.
  bool innerSetUp = false;
  std::vector<std::pair<int32_t, int32_t>> inner;  // (seconds, scaled value)
  bool innerChanged = false;
  // The underlying's quote (its last change and volume) the inner values
  // were figured for: unchanged, they are not figured again.
  int64_t innerQuoteMs = -1, innerVolume = -1;
  // How far the underlying's day is folded into them (its date, trades, last minute).
  MinuteFold innerFold;
  // The volatility field, kept per quote version (its closes change only
  // with a new trade).
  uint64_t volSeen = ~0ull;
  int32_t vol = kStockNoValue;
  // The related symbol (looked up once) and its key, made on first ask.
  bool relatedLooked = false;
  const sim::Symbol* relatedSymbol = nullptr;
  std::shared_ptr<CStockKey> relatedKey;
  // Set on a key made as another's related key: the key it links back to
  // when its own related symbol is that key's (a contract and its spot).
  const CStockKey* linkedFrom = nullptr;
  // A ranking list symbol: list 1 holds its ranked rows, rankTime (quote
  // field 47, seconds of the day) when they were last figured.
  bool ranked = false;
  int32_t rankTime = kStockNoValue;
  // List 32's entries that carry their values (the newest, and those paged up).
  std::vector<char> singleFilled;
  // The fund-flow value, figured once per trading date.
  int fundFlowDate = -1;
  double fundFlow = 0;
};

// Today's trades of a symbol, regular or odd-lot, cut to the first 'count'
// (SIZE_MAX = all); empty without a market.
// The list a test scripted for the key's symbol (SetTickList); FALSE when none.
bool ScriptedList(const std::shared_ptr<StockData>& data, int list, TickList& out);

std::vector<sim::Trade> TradesOf(const std::string& id, bool oddLot, size_t count);
// Bars of 'minutes' over the trades, each carrying the end of its minute in
// seconds of the day (a trade on a boundary closes the bar ending there, as
// the market's minute bars do).
std::vector<ZephMinTick> MinuteBars(const std::vector<sim::Trade>& trades, int minutes, int utcOffsetMinutes,
                                    int date);
// One-minute bars timed by their start: a trade at hh:mm:00 opens minute hh:mm.
int64_t StartOf(const sim::Trade& t, int utcOffsetMinutes);
std::vector<ZephMinTick> StartBars(const std::vector<sim::Trade>& trades, int utcOffsetMinutes, int date);

// A market index's order figures (quote fields 40, 41, 117 the buy side's
// orders, lots and lots per order x 100; 42, 43, 118 the sell side's; 97, 98,
// 119 the trades'), from the index's own trades and lots so far today;
// kStockNoValue for another field or before the trading date.
int32_t MarketOrderFigure(sim::Market& m, const sim::Symbol& index, int field);

}  // namespace zstock
