#include "sim/BrokerLines.h"

#include <cmath>
#include <utility>
#include <vector>

#include "SimText.h"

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

// The same placed at a column of a line of blanks.
void At(std::string& line, size_t at, int width, const std::string& v) {
  if (line.size() < at + static_cast<size_t>(width)) line.resize(at + static_cast<size_t>(width), ' ');
  line.replace(at, static_cast<size_t>(width), Text(v, width));
}
void NumAt(std::string& line, size_t at, int width, int64_t v) { At(line, at, width, Num(v, width)); }

// The price with a number of implied decimals, from the symbol's scale.
int64_t Implied(int32_t price, int decimals, int implied) {
  return std::llround(price * std::pow(10.0, implied - decimals));
}

bool IsDerivative(const Symbol* s) { return s && (s->type == SymbolType::Future || s->type == SymbolType::Option); }

// What every format reads of the symbol: its scale, code and exchange's local day.
struct Where {
  const Symbol* sym;
  const Exchange* ex;
  int decimals;
  std::string code;
  int date, time;
  Where(const Universe& u, const std::string& symbol, int64_t ms)
      : sym(u.FindSymbol(symbol)), ex(sym ? u.FindExchange(sym->exchange) : nullptr) {
    const int offset = ex ? ex->utcOffsetMinutes : 480;
    decimals = sym ? sym->decimals : 2;
    code = sym ? sym->code : symbol;
    date = Clock::LocalDate(ms, offset);
    time = Clock::LocalTime(ms, offset);
  }
};

// A derivative's code for a ten-character field: a longer code goes as the
// exchange's short form.
std::string TenCharCode(const Where& w) {
  const std::string shortCode = w.sym ? LineCode(*w.sym) : std::string();
  return shortCode.empty() ? w.code : shortCode;
}

// A securities report's volumes in its units, and its unit flag: whole lots
// give order volumes in lots and fills in shares flagged "1".
struct ReportUnits {
  int64_t a, b;
  const char* flag;
  ReportUnits(const Where& w, const BrokerOrder& o, int status, int64_t va, int64_t vb) : a(va), b(vb), flag("0") {
    const bool lots = (o.request.tradeType == 0 || o.request.tradeType == 2) && w.sym && w.sym->lotSize > 1;
    if (!lots) return;
    if (status == report::kFilled) {
      flag = "1";
      return;
    }
    a = va / w.sym->lotSize;
    b = vb / w.sym->lotSize;
  }
};

std::string Tags(const std::vector<std::pair<int, std::string>>& fields) {
  std::string out;
  for (const auto& [n, v] : fields) out += (out.empty() ? "" : "\x07") + std::to_string(n) + '\x06' + v;
  return out;
}

}  // namespace

std::string ExecutionLine(const Universe& universe, const BrokerOrder& order, const BrokerFill& fill) {
  const Where w(universe, fill.symbol, fill.timeMs);
  // The report's market codes: 01 listed, 02 OTC, 04 emerging, 88 futures and options.
  const int code = IsDerivative(w.sym)                       ? 88
                   : w.sym && w.sym->exchange == "EM"        ? 4
                   : w.sym && w.sym->subExchange == 'O'      ? 2
                   : w.sym && w.sym->exchange == "TW"        ? 1
                                                             : (w.ex ? w.ex->number : 0);
  const std::string market = Num(code, 2);
  const std::string tail = Num(w.date, 8) + Num(w.time, 6) + Num(fill.id, 8);
  if (!IsDerivative(w.sym)) {
    const Where entered(universe, order.request.symbol, order.createMs);
    const int state = order.state == OrderState::Filled                                   ? 501
                      : order.state == OrderState::Cancelled || order.state == OrderState::Expired ? 502
                                                                                            : 500;
    return "10" + market + Text(fill.account, 7) + Text(fill.number, 5) + Num(order.request.tradeType, 1) +
           Num(static_cast<int>(order.request.kind), 1) + std::string(1, fill.side) + Text(w.code, 6) +
           Num(Implied(fill.price, w.decimals, 2), 8) + Num(fill.quantity, 8) + std::string(14, ' ') + tail +
           Num(Implied(order.limit, w.decimals, 2), 8) + Num(order.request.quantity - order.cancelled, 8) + Num(entered.time, 6) +
           Num(state, 3) + Text(order.request.source, 2) + Num(order.note, 1);
  }
  const char openClose = order.request.kind == OrderKind::FuturesClose ? '1' : '0';
  const char priceType = order.request.priceType == PriceType::Market ? '4' : '0';
  const std::string leg1 = Text(TenCharCode(w), static_cast<int>(kLineCodeWidth)) + std::string(1, fill.side) +
                           Num(Implied(fill.price, w.decimals, 3), 10);
  const std::string leg2 = Text("", 10) + " " + Num(0, 10);
  return std::string("11") + (w.sym->type == SymbolType::Option ? 'O' : 'F') + market + Text(fill.account, 7) +
         Text(fill.number, 5) + std::string(1, fill.side) + priceType + static_cast<char>(order.request.tif) +
         openClose + leg1 + leg2 + Num(fill.quantity, 4) + std::string(5, ' ') + tail +
         Text(order.request.source, 2) + Num(order.note, 1);
}

// The columns the order-report receiver reads; the rest blank.
std::string FixedReport(const Universe& universe, const BrokerOrder& o, int status, int64_t a, int64_t b,
                        int32_t fillPrice, int64_t ms) {
  const Where w(universe, o.request.symbol, ms);
  const int64_t price = status == report::kFilled ? fillPrice : o.limit;
  const std::string priceFlag = o.request.priceType == PriceType::Market ? "1" : "0";
  std::string l(113, ' ');
  if (!IsDerivative(w.sym)) {
    const ReportUnits u(w, o, status, a, b);
    At(l, 0, 2, "03");
    NumAt(l, 2, 2, status);
    At(l, 15, 5, o.number);
    At(l, 20, 1, o.request.tradeType == 1 ? "2" : "0");
    NumAt(l, 21, 1, static_cast<int>(o.request.kind));
    At(l, 22, 6, w.code);
    NumAt(l, 28, 8, Implied(static_cast<int32_t>(price), w.decimals, 2));
    At(l, 36, 1, std::string(1, static_cast<char>(o.request.tif)));
    At(l, 37, 1, std::string(1, o.request.side));
    NumAt(l, 38, 8, u.a);
    NumAt(l, 46, 8, u.b);
    NumAt(l, 54, 8, w.date);
    NumAt(l, 62, 6, w.time);
    At(l, 71, 1, priceFlag);
    At(l, 89, 4, w.sym ? w.sym->exchange : "");
    At(l, 93, 1, "0");
    At(l, 112, 1, u.flag);
    return l;
  }
  At(l, 0, 2, "04");
  At(l, 2, 1, w.sym->type == SymbolType::Option ? "O" : "F");
  NumAt(l, 3, 2, status);
  At(l, 19, 5, o.number);
  At(l, 24, 1, std::string(1, o.request.side));
  At(l, 25, 1, o.request.priceType == PriceType::Market ? "M" : "L");
  At(l, 26, 1, "0");
  At(l, 27, 1, o.request.kind == OrderKind::FuturesClose ? "1" : "0");
  At(l, 28, static_cast<int>(kLineCodeWidth), TenCharCode(w));
  At(l, 38, 1, std::string(1, o.request.side));
  NumAt(l, 39, 10, Implied(static_cast<int32_t>(price), w.decimals, 3));
  NumAt(l, 70, 4, a);
  NumAt(l, 74, 4, b);
  NumAt(l, 78, 8, w.date);
  NumAt(l, 86, 6, w.time);
  At(l, 95, 1, priceFlag);
  At(l, 112, 1, "0");
  return l;
}

std::string TaggedReport(const Universe& universe, const std::string& msgId, const std::string& msgKey,
                         const BrokerOrder& o, int status, int64_t a, int64_t b, int32_t fillPrice, int64_t ms) {
  const Where w(universe, o.request.symbol, ms);
  const bool fut = IsDerivative(w.sym);
  const std::string price =
      detail::FormatUnits(w.sym ? w.sym->ToUnits(status == report::kFilled ? fillPrice : o.limit) : 0, w.decimals);
  const std::string st = Num(status, 2);
  const std::string side(1, o.request.side);
  const std::string priceFlag = o.request.priceType == PriceType::Market ? "1" : "0";
  std::vector<std::pair<int, std::string>> body;
  if (!fut) {
    const ReportUnits u(w, o, status, a, b);
    body = {{1, st},
            {4, o.number},
            {5, o.request.tradeType == 1 ? "2" : "0"},
            {6, std::to_string(static_cast<int>(o.request.kind))},
            {7, std::string(1, static_cast<char>(o.request.tif))},
            {8, side},
            {9, w.code},
            {13, "0"},
            {18, price},
            {22, std::to_string(u.a)},
            {23, std::to_string(u.b)},
            {30, std::to_string(w.date)},
            {31, std::to_string(w.time)},
            {32, priceFlag},
            {33, u.flag},
            {35, "0"},
            {37, w.sym ? w.sym->exchange : ""}};
  } else {
    body = {{1, st},
            {4, o.number},
            {7, o.request.priceType == PriceType::Market ? "M" : "L"},
            {8, side},
            {10, w.code},
            {12, w.sym->type == SymbolType::Option ? "O" : "F"},
            {13, "0"},
            {14, o.request.kind == OrderKind::FuturesClose ? "1" : "0"},
            {15, side},
            {19, price},
            {22, std::to_string(a)},
            {23, std::to_string(b)},
            {30, std::to_string(w.date)},
            {31, std::to_string(w.time)},
            {32, priceFlag},
            {35, "0"}};
  }
  return Tags({{1, "2"}, {3, msgId}, {4, msgKey}, {5, fut ? "4" : "3"}}) + '\x05' + Tags(body);
}

}  // namespace sim
