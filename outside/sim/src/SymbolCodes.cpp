#include "sim/Symbol.h"

namespace sim {

std::pair<int, int> DefaultCodes(SymbolType type, const std::string& exchange) {
  // Mainland shares and indices take the Hong Kong codes (type 16).
  const bool hk = exchange == "HK" || exchange == "SH" || exchange == "SZ";
  switch (type) {
    case SymbolType::Index:
      if (hk) return {code::kHongKong, code::kSubHkIndex};
      return {code::kIndex, 0};
    case SymbolType::Stock:
      if (hk) return {code::kHongKong, code::kSubHkShare};
      return {code::kStock, 0};
    case SymbolType::Warrant: return {code::kStock, code::kSubWarrant};
    case SymbolType::Future: return {code::kFuture, code::kSubContract};
    case SymbolType::Option: return {code::kOption, 0};
    case SymbolType::Other: break;
  }
  return {0, 0};
}

}  // namespace sim
