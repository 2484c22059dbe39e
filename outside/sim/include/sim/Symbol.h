#pragma once
// One symbol of the universe, as read from the scenario file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Exchange.h"

namespace sim {

enum class SymbolType {
  Index = 1,
  Stock = 2,
  Warrant = 3,
  Future = 4,
  Option = 5,
  Other = 9,
};

struct Symbol {
  int index = -1;            // position in the universe
  std::string id;            // "2330.TW", "TSE.TW", "TXF202701.TF"
  std::string code;          // "2330"
  std::string name;          // CP950
  std::string exchange;      // exchange code
  char subExchange = ' ';    // 'T' listed, 'O' OTC, ' ' other
  SymbolType type = SymbolType::Stock;
  int subType = 0;
  int decimals = 2;
  int lotSize = 1;           // shares per lot (1,000 for Taiwan stocks)
  int multiplier = 1;        // contract multiplier
  std::string currency = "TWD";
  std::string tickRule;      // TickRule id
  LimitRule limit;
  int32_t refPrice = 0;      // reference price at the scenario's base date, scaled
  int liquidity = 100;       // average trades per day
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
  std::map<std::string, std::string> extra;  // attributes the model does not interpret

  int64_t Scale() const;     // price units per scaled unit (10^(4-decimals))
  int64_t ToUnits(int32_t scaled) const { return scaled * Scale(); }
  int32_t FromUnits(int64_t units) const { return static_cast<int32_t>(units / Scale()); }
};

// A named set of symbols: industry groups, system lists, option catalogues.
struct SymbolGroup {
  int category = 0;          // 12 = industry
  std::string id;            // "G03010"
  std::string name;          // CP950
  std::string parent;        // group id, empty at the top
  std::vector<std::string> members;  // symbol ids
};

}  // namespace sim
