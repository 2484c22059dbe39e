#pragma once
// Table values worked out from the symbol's rules or the day's market.
namespace sim {
class Universe;
struct Symbol;
}

namespace zsym {

// 169 the date of the limit prices, 170/171 limit up/down of that date,
// 176 trading unit, 178 average daily volume (lots, last 20 trading days),
// 1005 price decimals, 1006 tick (spread) rule number. False when the table
// is not one of these or has no value (no market attached for 169-171, 178).
bool DerivedTableValue(const sim::Universe& u, const sim::Symbol& s, int table, long& out);

}  // namespace zsym
