#include "sim/BrokerLines.h"

#include <cmath>
#include <cstdio>

namespace sim {

namespace {

// A number right-aligned with zeros in a column, its last digits when wider.
std::string Num(int64_t v, int width) {
  if (v < 0) v = 0;
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// A text left-aligned with blanks in a column, cut when wider.
std::string Text(const std::string& t, int width) {
  std::string s = t.substr(0, static_cast<size_t>(width));
  return s + std::string(static_cast<size_t>(width) - s.size(), ' ');
}

// The price with a number of implied decimals, from the symbol's scale.
int64_t Implied(int32_t price, int decimals, int implied) {
  return std::llround(price * std::pow(10.0, implied - decimals));
}

}  // namespace

std::string ExecutionLine(const Universe& universe, const BrokerOrder& order, const BrokerFill& fill) {
  const Symbol* sym = universe.FindSymbol(fill.symbol);
  const Exchange* ex = sym ? universe.FindExchange(sym->exchange) : nullptr;
  const int offset = ex ? ex->utcOffsetMinutes : 480;
  const int decimals = sym ? sym->decimals : 2;
  const std::string code = sym ? sym->code : fill.symbol;
  const std::string market = Num(ex ? ex->number : 0, 2);
  const std::string tail = Num(Clock::LocalDate(fill.timeMs, offset), 8) + Num(Clock::LocalTime(fill.timeMs, offset), 6) +
                           Num(fill.id, 8);
  const bool derivative = sym && (sym->type == SymbolType::Future || sym->type == SymbolType::Option);
  if (!derivative) {
    return "10" + market + Text(fill.account, 7) + Text(fill.number, 5) + Num(order.request.tradeType, 1) +
           Num(static_cast<int>(order.request.kind), 1) + std::string(1, fill.side) + Text(code, 6) +
           Num(Implied(fill.price, decimals, 2), 8) + Num(fill.quantity, 8) + std::string(14, ' ') + tail;
  }
  const char openClose = order.request.kind == OrderKind::FuturesClose ? '1' : '0';
  const char priceType = order.request.priceType == PriceType::Market ? '4' : '0';
  const std::string leg1 = Text(code, 10) + std::string(1, fill.side) + Num(Implied(fill.price, decimals, 3), 10);
  const std::string leg2 = Text("", 10) + " " + Num(0, 10);
  return std::string("11") + (sym->type == SymbolType::Option ? 'O' : 'F') + market + Text(fill.account, 7) +
         Text(fill.number, 5) + std::string(1, fill.side) + priceType + static_cast<char>(order.request.tif) + openClose +
         leg1 + leg2 + Num(fill.quantity, 4) + std::string(5, ' ') + tail;
}

}  // namespace sim
