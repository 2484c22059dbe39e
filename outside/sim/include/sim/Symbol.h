#pragma once
// One symbol of the universe, as read from the scenario file.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/Exchange.h"

namespace sim {

// What the model does with a symbol (walks, books, odd lots, pricing).
enum class SymbolType {
  Index = 1,
  Stock = 2,
  Warrant = 3,
  Future = 4,
  Option = 5,
  Other = 9,
};

// The maker's symbol type codes (CStockAttr::GetSymbolType, table 110) and
// sub-types (GetSubType, table 111), as the terminal's windows test them:
//    1 stock (listed and OTC); sub-type 2 a warrant
//    2 index of the Taiwan market (prices carry 4 decimals: x10,000)
//    3, 4, 11 other index families (x10,000; none in the scenario)
//    6 future; sub-type 1 a two-leg spread (prices may be 0 or negative),
//      2 an outright contract
//    9 option (10 an option line the model has none of)
//   12 emerging-market stock (fractional prices)
//   15 foreign quotes whose prices carry 8 decimals (x10^8: the windows
//      divide sub-types 1/2/101/201 by 1e8 and lay sub-type 1 out as an
//      index); the scenario has none
//   16 Hong Kong (exchange 7) and mainland shares and indices (exchanges 8
//      Shanghai and 9 Shenzhen; the depth and signal windows test type 16
//      there); sub-type 1 an index, 2 a share (201/203/204 other listed
//      instruments)
//   27 a summary line; 7, 10, 14 and 19 carry no volume
// Where the windows disagree (a warrant is also called type 9 in one board;
// the tick-mode table lists futures under 301-304 and 603) the order and
// quote windows' numbering above holds.
namespace code {
constexpr int kStock = 1, kIndex = 2, kFuture = 6, kOption = 9, kEmerging = 12, kForeign = 15, kHongKong = 16,
              kSummary = 27;
constexpr int kSubWarrant = 2;                                  // of kStock
constexpr int kSubSpread = 1, kSubContract = 2;                 // of kFuture
constexpr int kSubHkIndex = 1, kSubHkShare = 2;                 // of kHongKong (and mainland)
}  // namespace code

struct Symbol {
  int index = -1;            // position in the universe
  std::string id;            // "2330.TW", "TSE.TW", "TXF202701.TF"
  std::string code;          // "2330"
  std::string name;          // CP950
  std::string exchange;      // exchange code
  char subExchange = ' ';    // 'T' listed, 'O' OTC, ' ' other
  SymbolType type = SymbolType::Stock;
  int typeCode = code::kStock;  // the maker's type code (see above)
  int subType = 0;              // the maker's sub-type
  int decimals = 2;
  int lotSize = 1;           // shares per lot (1,000 for Taiwan stocks)
  int multiplier = 1;        // contract multiplier
  std::string currency = "TWD";
  std::string tickRule;      // TickRule id
  LimitRule limit;
  int32_t refPrice = 0;      // reference price at the scenario's base date, scaled
  int liquidity = 100;       // average trades per day; 0 = never trades (no book either)
  std::string industry;      // industry code (stocks)
  std::string underlying;    // symbol id (warrants, options, futures)
  std::string benchmark;     // symbol id
  std::vector<std::string> related;  // symbol ids
  // Derivatives.
  int contractMonth = 0;     // yyyymm
  int expiry = 0;            // yyyymmdd, last trading day
  char callPut = ' ';        // 'C' / 'P'
  int64_t strike = 0;        // price units
  double ratio = 1.0;        // warrant exercise ratio
  double vol = 0;            // volatility the model prices an option or warrant at (0 = its kind's)
  std::map<std::string, std::string> extra;  // attributes the model does not interpret

  // Price units per scaled unit (10^(4-decimals)); every price conversion asks.
  int64_t Scale() const {
    static constexpr int64_t kScales[] = {10000, 1000, 100, 10, 1};
    return decimals >= 0 && decimals <= 4 ? kScales[decimals] : ScaleOutOfRange();
  }
  int64_t ToUnits(int32_t scaled) const { return scaled * Scale(); }
  int32_t FromUnits(int64_t units) const { return static_cast<int32_t>(units / Scale()); }

 private:
  int64_t ScaleOutOfRange() const;
};

// The maker's codes a symbol of the model's kind has when the scenario does
// not give them: {type, sub-type}.
std::pair<int, int> DefaultCodes(SymbolType type, const std::string& exchange);

// The code an execution line's ten-character symbol field carries: the code
// itself where it fits, else the futures exchange's short form (product,
// month letter, last digit of the year; an option puts its strike in five
// digits before the letter, calls A-L and puts M-X). Weekly options name their
// week in the product ("TX2"). Empty when neither fits.
constexpr size_t kLineCodeWidth = 10;
std::string LineCode(const Symbol& s);

// A named set of symbols: industry groups, system lists, option catalogues.
struct SymbolGroup {
  int category = 0;          // 12 = industry
  std::string id;            // "G03010"
  std::string name;          // CP950
  std::string parent;        // group id, empty at the top
  std::vector<std::string> members;  // symbol ids
};

}  // namespace sim
