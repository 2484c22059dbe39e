#pragma once
// The market-wide rankings the data service publishes as list symbols: the
// accumulated order cancellations of an exchange's stocks ("04" lists).
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Market;

struct RankEntry {
  int symbol = -1;        // universe index
  std::string code;       // the stock's code
  int64_t value = 0;      // shares
};

// The list symbol "04" + market letter + side letter + ".SH": market 'A' the
// Shanghai stocks, 'B' the Shenzhen ones; side 'B' cancelled buy orders, 'A'
// cancelled sell orders. FALSE for any other id.
bool ParseCancelRankId(const std::string& id, std::string& exchange, bool& buySide);

// The exchange's stocks by the shares of their orders cancelled so far today
// on one side, largest first (ties by code). Cancellations follow what traded
// on that side with a ratio of the symbol and day, so they only grow.
std::vector<RankEntry> CancelRanking(Market& m, const std::string& exchange, bool buySide);

}  // namespace sim
