/*
 * Maps symbols to the codes of the quote line: DefaultCodes picks a type and subtype pair,
 * LineCode a code that fits the line's width. Both are pure functions of their arguments.
 */
#include "sim/Symbol.h"

#include <cstdio>

namespace sim {

// The exchange matters for indices and stocks only; type Other gives {0, 0}.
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

// An empty result means that the symbol has no line code. Codes that fit pass unchanged; only
// futures and options are shortened, to product, five-digit strike for options, month letter and
// year digit. TXO of month 202406 at strike 18000 gives TXO18000F4 as a call.
std::string LineCode(const Symbol& s) {
  if (s.code.size() <= kLineCodeWidth) return s.code;
  if ((s.type != SymbolType::Future && s.type != SymbolType::Option) || s.contractMonth <= 0) return std::string();
  const std::string month = std::to_string(s.contractMonth);
  const size_t at = s.code.find(month);
  // Without the month in the code, or with nothing before it, there is no product to take.
  if (at == std::string::npos || at == 0) return std::string();
  std::string product = s.code.substr(0, at);
  // "TXOW" of week "W2" is the exchange's "TX2".
  auto week = s.extra.find("week");
  if (week != s.extra.end() && week->second.size() == 2 && product.size() > 3)
    product = product.substr(0, 2) + week->second[1];
  const int mm = s.contractMonth % 100;
  if (mm < 1 || mm > 12) return std::string();
  const char year = static_cast<char>('0' + s.contractMonth / 100 % 10);
  std::string out = product;
  char letter = static_cast<char>('A' + mm - 1);
  if (s.type == SymbolType::Option) {
    const int64_t strike = s.strike / 10000;
    if (strike <= 0 || strike > 99999) return std::string();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05lld", static_cast<long long>(strike));
    out += digits;
    // Calls use A to L and puts M to X, so June is F or R.
    if (s.callPut == 'P') letter = static_cast<char>(letter + 12);
  }
  out += letter;
  out += year;
  return out.size() <= kLineCodeWidth ? out : std::string();
}

}  // namespace sim
