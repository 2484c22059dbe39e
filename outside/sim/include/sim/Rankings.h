#pragma once
// The market-wide rankings the data service publishes as list symbols: the
// orders entered so far today ("01" lists), the industries by turnover ("02"
// lists), the largest single cancellations ("03" lists) and the accumulated
// order cancellations ("04" lists) of an exchange's stocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Market;

struct RankEntry {
  int symbol = -1;        // universe index
  std::string code;       // the stock's code
  int64_t value = 0;      // shares
  int64_t orders = 0;     // orders entered (order lists only)
  int64_t amount = 0;     // their value in yuan (order lists only)
};

// The kinds of list symbol.
enum class RankKind { Cancelled, Entered, Industry, SingleCancel };

// The list symbol "01" (orders entered), "03" (single cancellations) or "04"
// (cancellations) + market
// letter + side letter + ".SH", or "02" + market letter + ".SH" (industries,
// no side): market 'A' the Shanghai stocks, 'B' the Shenzhen ones; side 'B'
// buy orders, 'A' sell orders. FALSE for any other id.
bool ParseRankListId(const std::string& id, std::string& exchange, bool& buySide, RankKind& kind);

// The exchange's stocks by the shares of their orders cancelled so far today
// on one side, largest first (ties by code). Cancellations follow what traded
// on that side with a ratio of the symbol and day, so they only grow.
std::vector<RankEntry> CancelRanking(Market& m, const std::string& exchange, bool buySide);

// The exchange's stocks by the shares of the orders entered so far today on
// one side, largest first (ties by code): what traded on the side, what
// still rests in the book there and what was cancelled. Orders are of a few
// lots each, a size fixed for the symbol and day; the value is at the last
// price (the reference before the first trade).
std::vector<RankEntry> OrderRanking(Market& m, const std::string& exchange, bool buySide);

struct IndustryEntry {
  std::string code;                // the industry's code (information table 25)
  int64_t turnover = 0;            // yuan traded today by its members
  std::vector<RankEntry> members;  // value: each member's turnover in yuan
};

// The exchange's industries by what their stocks traded today, largest first
// (ties by code), each with its members in the same order; stocks that have
// not traded count with nothing. The data service classes the mainland
// stocks into the industries of information table 25.
std::vector<IndustryEntry> IndustryRanking(Market& m, const std::string& exchange);

struct SingleCancel {
  int symbol = -1;
  std::string code;
  int64_t shares = 0;
  int32_t price = 0;   // the order's limit, in the symbol's scale
  int timeOfDay = 0;   // seconds of the exchange's day it was cancelled
};

// The ten largest single orders cancelled so far today on one side of the
// exchange's stocks, largest first (ties by code): a few of each stock's
// cancellations, at prices of its book's side, at times since its first
// session opened.
std::vector<SingleCancel> SingleCancelRanking(Market& m, const std::string& exchange, bool buySide);

// The live rankings of the listed Taiwan stocks the data service keeps as the
// special symbols of its special groups: "RKVOL.TW" by the day's volume,
// "RKUP.TW" by the rise and "RKDN.TW" by the fall against the reference.
enum class LiveRankKind { Volume, Gain, Loss };
constexpr size_t kLiveRankSize = 20;

// FALSE for any other id; exchange the ranked stocks' ("TW").
bool ParseLiveRankId(const std::string& id, std::string& exchange, LiveRankKind& kind);

// The minute a live ranking shown at ms was figured at: rankings move once a minute.
inline int64_t LiveRankMinute(int64_t ms) { return ms - ((ms % 60000) + 60000) % 60000; }

// The twenty listed stocks of the exchange at the top of the ranking, from
// the trades of the trading date up to atMs (ties and stocks that have not
// traded by code). value: lots traded (Volume), or the change against the
// reference in hundredths of a percent (Gain, Loss).
std::vector<RankEntry> LiveRanking(Market& m, const std::string& exchange, LiveRankKind kind, int64_t atMs);

}  // namespace sim
