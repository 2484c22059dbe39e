#include "sim/Symbol.h"

namespace sim {

std::pair<int, int> DefaultCodes(SymbolType type, const std::string& exchange) {
  const bool hk = exchange == "HK", cn = exchange == "SH" || exchange == "SZ";
  switch (type) {
    case SymbolType::Index:
      if (hk) return {code::kHongKong, code::kSubHkIndex};
      if (cn) return {code::kMainland, exchange == "SH" ? code::kSubShIndex : code::kSubSzIndex};
      return {code::kIndex, 0};
    case SymbolType::Stock:
      if (hk) return {code::kHongKong, code::kSubHkShare};
      if (cn) return {code::kMainland, code::kSubShare};
      return {code::kStock, 0};
    case SymbolType::Warrant: return {code::kStock, code::kSubWarrant};
    case SymbolType::Future: return {code::kFuture, code::kSubContract};
    case SymbolType::Option: return {code::kOption, 0};
    case SymbolType::Other: break;
  }
  return {0, 0};
}

}  // namespace sim
