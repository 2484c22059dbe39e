#pragma once
// Shared by the key's derived lists and its minute bars.
#include <cstdint>
#include <string>
#include <vector>

#include "TAStockKey.h"
#include "sim/Quote.h"

namespace zstock {

// A derived tick list: rows of values for its field numbers.
struct TickList {
  std::vector<int> fields;
  std::vector<int32_t> data;  // rows x fields.size()
  size_t Rows() const { return fields.empty() ? 0 : data.size() / fields.size(); }
};

struct KeyExtra {
  TickList lists[kStockMaxTickList];
  // The volatility field, kept per quote version (its closes change only
  // with a new trade).
  uint64_t volSeen = ~0ull;
  int32_t vol = kStockNoValue;
};

// Today's trades of a symbol, regular or odd-lot, cut to the first 'count'
// (SIZE_MAX = all); empty without a market.
std::vector<sim::Trade> TradesOf(const std::string& id, bool oddLot, size_t count);
// Bars of 'minutes' over the trades, each carrying the end of its minute in
// seconds of the day (a trade on a boundary closes the bar ending there, as
// the market's minute bars do).
std::vector<ZephMinTick> MinuteBars(const std::vector<sim::Trade>& trades, int minutes, int utcOffsetMinutes,
                                    int date);

}  // namespace zstock
