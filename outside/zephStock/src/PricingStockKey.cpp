// Option and warrant figures of a key against its underlying's key, and the
// fields the cache derives (114 intrinsic, 151 time value, 219 volatility).
// Prices come from the keys' own copies (field 48, else the reference 6).
#include <cctype>
#include <cmath>
#include <cstdio>

#include "TickInternal.h"
#include "sim/Market.h"
#include "sim/Pricing.h"
#include "sim/TA.h"
#include "zephStock.h"

namespace zstock {
std::string FormatScaled(int64_t v, int decimals);
}

namespace {
constexpr double kNoDouble = -2147483648.0;

// Accepts null, so callers can test a symbol and its kind in one call. An option or warrant
// without a positive strike counts as no derivative.
bool IsDerivative(const sim::Symbol* s) {
  return s && (s->type == sim::SymbolType::Option || s->type == sim::SymbolType::Warrant) && s->strike > 0;
}

// The price a key shows: the last trade, else the reference.
int32_t PriceOf(const CStockKey& k) {
  // A missing, zero or negative last trade falls back to field 6. The result is 0 when neither is
  // usable, so callers must test for 0 before dividing by it.
  int32_t p = k.GetField(48);
  if (p == kStockNoValue || p <= 0) p = k.GetField(6);
  return p == kStockNoValue || p <= 0 ? 0 : p;
}

CString Format(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

// Gives 1 for zero or negative n. Results fit 64 bits up to n = 18.
int64_t Pow10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}
}  // namespace

// A continuous options id quoted at its underlying ("TXO00.TF"): the implied
// volatility of its product's nearest monthly call at the money, in
// hundredths of a percent as field 219.
int CStockKey::NearMonthImpliedVol(int date) const {
  if (!m_symbol->extra.count("quoted")) return kStockNoValue;
  const int32_t spot = PriceOf(*this);
  if (!spot) return kStockNoValue;
  size_t letters = 0;
  while (letters < m_symbol->code.size() && std::isalpha(static_cast<unsigned char>(m_symbol->code[letters]))) ++letters;
  // The product is the code's leading letters, so "TXO00.TF" gives "TXO".
  const std::string product = m_symbol->code.substr(0, letters);
  const double spotPlain = static_cast<double>(spot) / Pow10(m_symbol->decimals);
  const sim::Symbol* best = nullptr;
  for (const sim::Symbol& o : m_market->GetUniverse().Symbols()) {
    // Keeps unexpired calls without a "week" entry. The digit test after the prefix stops a
    // product from matching a longer one: "TX" must not take in "TXO" codes.
    if (o.type != sim::SymbolType::Option || o.callPut != 'C' || o.expiry < date || o.extra.count("week") ||
        o.code.compare(0, product.size(), product) != 0 || o.code.size() <= product.size() ||
        !std::isdigit(static_cast<unsigned char>(o.code[product.size()])))
      continue;
    const double k = static_cast<double>(o.strike) / 10000.0;
    // An earlier expiry wins whatever its strike; distance to the spot decides only within one
    // expiry. On equal distance the first in symbol order stays.
    if (!best || o.expiry < best->expiry ||
        (o.expiry == best->expiry && std::fabs(k - spotPlain) < std::fabs(static_cast<double>(best->strike) / 10000.0 - spotPlain)))
      best = &o;
  }
  if (!best) return kStockNoValue;
  const sim::Quote q = m_market->GetQuote(best->index);
  const int32_t price = q.last > 0 ? q.last : q.reference;
  if (price <= 0) return kStockNoValue;
  sim::OptionInputs in;
  in.spot = spotPlain;
  in.strike = static_cast<double>(best->strike) / 10000.0;
  in.years = sim::YearsToExpiry(date, best->expiry);
  in.call = true;
  const double v = sim::ImpliedVolatility(static_cast<double>(price) / Pow10(best->decimals), in);
  // The model's fraction becomes hundredths of a percent: 0.1825 gives 1825, that is 18.25%.
  return v > 0 ? static_cast<int32_t>(std::llround(v * 10000)) : kStockNoValue;
}

int CStockKey::GetPricingField(int n) const {
  // The empty check must come before the direct reads of m_fields below.
  if (!m_market || !m_symbol || m_fields.empty()) return kStockNoValue;
  const int date = m_fields[3] == kStockNoValue ? m_market->TradingDate(m_symbol->exchange) : m_fields[3];
  if (n == 185) return NearMonthImpliedVol(date);
  if (n == 219) {
    if (m_symbol->type == sim::SymbolType::Option || m_symbol->type == sim::SymbolType::Warrant) return kStockNoValue;
    if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
    // The volatility is figured again only when m_quoteSeen has moved since the last call. A
    // failed result is kept the same way, so it isn't retried until then.
    if (m_extra->volSeen != m_quoteSeen) {
      double v = sim::VolatilityOf(*m_market, m_symbol->index, date);
      m_extra->vol = v > 0 ? static_cast<int32_t>(std::llround(v * 10000)) : kStockNoValue;  // hundredths of %
      m_extra->volSeen = m_quoteSeen;
    }
    return m_extra->vol;
  }
  if (!IsDerivative(m_symbol)) return kStockNoValue;
  const sim::Symbol* u = m_market->GetUniverse().FindSymbol(m_symbol->underlying);
  if (!u) return kStockNoValue;
  // The underlying's price is read from the market here, since no key of the underlying is passed
  // in. GetOptFieldString uses the underlying's key instead.
  sim::Quote q = m_market->GetQuote(u->index);
  const int32_t spot = q.last > 0 ? q.last : q.reference;
  sim::DerivativeFigures f;
  if (spot <= 0 || !sim::DerivativeFiguresOf(*m_symbol, *u, date, PriceOf(*this), spot, 0, &f)) return kStockNoValue;
  if (n == 114) return static_cast<int32_t>(std::llround(f.intrinsic));
  // Time value needs a real trade: unlike PriceOf, there is no fallback to the reference. With a
  // price of 250 and an intrinsic value of 180 it is 70. Whatever field number gets this far is
  // answered as time value.
  const int32_t price = m_fields[48];
  if (price == kStockNoValue || price <= 0) return kStockNoValue;
  return static_cast<int32_t>(std::llround(price - f.intrinsic));
}

// The text stays "--" and kNoDouble comes back whenever a figure can't be had. Fields 114, 151,
// 268 and 269 return the integer as stored, in scaled price units, while the other fields return
// plain numbers matching their text.
double CStockKey::GetOptFieldString(int field, CStockKey* underlying, double value, CString& text, int) {
  text = "--";
  // Intrinsic and time value are the cache's own fields, in the symbol's price.
  if (field == 114 || field == 151) {
    const int v = GetField(field);
    if (v == kStockNoValue) return kNoDouble;
    GetPriceString(v, text);
    return v;
  }
  if (!m_market || !m_symbol || !underlying || !underlying->m_symbol || !IsDerivative(m_symbol)) return kNoDouble;
  const sim::Symbol& s = *m_symbol;
  const sim::Symbol& u = *underlying->m_symbol;
  const int date = GetField(3) == kStockNoValue ? m_market->TradingDate(s.exchange) : GetField(3);
  if (field == 268 || field == 269) {
    int v = underlying->GetField(field == 268 ? 48 : 78);
    if (v == kStockNoValue) return kNoDouble;
    if (field == 268)
      underlying->GetPriceString(v, text);
    else
      underlying->GetPriceChangeString(v, text);
    return v;
  }
  if (field == 270) {
    // Field 79 is divided by 100 for display, so 125 shows as 1.25.
    int v = underlying->GetField(79);
    if (v == kStockNoValue) return kNoDouble;
    text = Format("%.2f", v / 100.0);
    return v / 100.0;
  }
  if (field == 271) {
    int days = static_cast<int>(std::lround(sim::YearsToExpiry(date, s.expiry) * 365));
    text = Format("%.0f", days);
    return days;
  }
  const int32_t spot = PriceOf(*underlying), price = PriceOf(*this);
  if (!spot) return kNoDouble;
  // A positive value is the caller's volatility in percent, 20 becoming 0.20. Zero or less means
  // the underlying's own volatility is used.
  const double vol = value > 0 ? value / 100.0 : sim::VolatilityOf(*m_market, u.index, date);
  sim::DerivativeFigures f;
  if (!sim::DerivativeFiguresOf(s, u, date, price, spot, vol, &f)) return kNoDouble;
  // Options, and warrants without a positive ratio, use 1, which also keeps the divisions by ratio
  // below defined.
  const double ratio = s.type == sim::SymbolType::Warrant && s.ratio > 0 ? s.ratio : 1.0;
  const double spotPlain = static_cast<double>(spot) / Pow10(u.decimals);
  const double pricePlain = static_cast<double>(price) / Pow10(s.decimals);
  // Strikes are stored in ten-thousandths whatever the symbol's decimals, so they don't go through
  // Pow10 as the prices do.
  const double strikePlain = static_cast<double>(s.strike) / 10000.0;
  const bool call = s.callPut != 'P';
  double x;
  const char* fmt = "%.2f";
  switch (field) {
    case 137: x = f.greeks.delta, fmt = "%.4f"; break;
    case 138: x = f.greeks.gamma, fmt = "%.4f"; break;
    case 139: x = f.greeks.theta, fmt = "%.4f"; break;
    case 140: x = f.greeks.vega, fmt = "%.4f"; break;
    case 144: x = f.greeks.rho, fmt = "%.4f"; break;
    case 142:
      if (f.impliedVol < 0) return kNoDouble;
      x = f.impliedVol * 100;
      break;
    case 143: x = f.theory / Pow10(s.decimals); break;
    case 141:
      if (!price) return kNoDouble;
      // With spot 100, ratio 0.1 and price 2 this gives 5.
      x = spotPlain * ratio / pricePlain;
      break;
    case 265:
      if (!price) return kNoDouble;
      x = f.greeks.delta * spotPlain / pricePlain;
      break;
    case 266:
      if (!price) return kNoDouble;
      // The move the underlying needs to break even, in percent of the spot. A call with strike
      // 100, price 5, ratio 0.5 and spot 105 gives (100 + 10 - 105) * 100 / 105, about 4.76. A
      // negative result is possible.
      x = (call ? strikePlain + pricePlain / ratio - spotPlain : spotPlain - strikePlain + pricePlain / ratio) * 100 /
          spotPlain;
      break;
    case 267:
      if (!price) return kNoDouble;
      // The break-even price: for strike 100, price 5 and ratio 0.5 it is 110 for a call and 90
      // for a put.
      x = call ? strikePlain + pricePlain / ratio : strikePlain - pricePlain / ratio;
      break;
    default: return kNoDouble;
  }
  text = Format(fmt, x);
  return x;
}

double CStockKey::GetWarrantFieldString(int field, CStockKey* underlying, double value, CString& text, int flag) {
  return GetOptFieldString(field, underlying, value, text, flag);
}

int CStockKey::GetOptInnerValueFieldString(int field, BOOL call, CStockKey* underlying, CString& text, int strike,
                                           int) {
  text.Empty();
  if (!underlying || strike <= 0) return kStockNoValue;
  const int u = underlying->GetField(field);
  if (u == kStockNoValue || u <= 0) return kStockNoValue;
  // Brings the strike to the underlying's price scale, in 64 bits because the product can exceed
  // an int. With a base of 100, strike 100 becomes 10000, and a call at 10550 is worth 550.
  const int64_t k = static_cast<int64_t>(strike) * underlying->GetDecimalBase();
  const int64_t v = call ? std::max<int64_t>(0, u - k) : std::max<int64_t>(0, k - u);
  underlying->GetPriceString(static_cast<int>(v), text);
  return static_cast<int>(v);
}

int CStockKey::GetOptTimeValueFieldString(CString& text, int intrinsic, int decimals) {
  text.Empty();
  const int p = GetField(48);
  if (p == kStockNoValue || p <= 0 || intrinsic == kStockNoValue || decimals < 0 || decimals > 9) return kStockNoValue;
  const int own = GetDecimalPt();
  int64_t v = p;
  // Rescales the trade price to the requested decimals, which intrinsic must already use. From 2
  // decimals, 1250 becomes 125000 at 4 and 125 at 1; going down cuts off digits. The range check
  // above keeps Pow10 within bounds.
  v = decimals >= own ? v * Pow10(decimals - own) : v / Pow10(own - decimals);
  v -= intrinsic;
  text = zstock::FormatScaled(v, decimals).c_str();
  return static_cast<int>(v);
}

BOOL CStockKey::GetOPTVolatilityString(double value, CString& text, BOOL) const {
  text.Empty();
  // kNoDouble, the failure value of GetOptFieldString, ends here as an empty text and FALSE.
  if (value == kNoDouble || !std::isfinite(value)) return FALSE;
  text = Format("%.2f", value);
  return TRUE;
}

BOOL CStockKey::GetBaseDifString(double value, CString& text) const {
  text.Empty();
  if (value == kNoDouble || !std::isfinite(value)) return FALSE;
  // Expects a change in scaled price units, rounded to the nearest one before formatting.
  return GetPriceChangeString(static_cast<int>(std::llround(value)), text);
}

BOOL CStockKey::GetInnerValueString(double value, CString& text) const {
  text.Empty();
  if (value == kNoDouble || !std::isfinite(value)) return FALSE;
  return GetPriceString(static_cast<int>(std::llround(value)), text);
}

BOOL CStockKey::GetTheoryPriceString(double value, CString& text, int) const {
  return GetInnerValueString(value, text);
}
