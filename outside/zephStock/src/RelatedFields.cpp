// The double fields a key figures from the market (basis against the
// related symbol, index weight, premium, days left) and the related key.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "TickInternal.h"
#include "sim/Calendar.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {
// Stands for "no value" in GetMarketDoubleField, which then leaves the text empty; a real result
// can be zero or negative, so neither can mark a missing one.
constexpr double kNoDouble = -2147483648.0;

double Pow10(int n) {
  double r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// A symbol's price now as a plain number: the last trade, else the reference; 0 none.
double MarketPrice(const sim::Market& m, const sim::Symbol& s) {
  const sim::Quote q = m.GetQuote(s.index);
  const int32_t p = q.last > 0 ? q.last : q.reference;
  return p > 0 ? p / Pow10(s.decimals) : 0;
}

// Spreads share the futures type code but are kept out, so the search for an index's contract
// cannot pick one.
bool IsFuturesContract(const sim::Symbol& s) {
  return s.typeCode == sim::code::kFuture && s.subType != sim::code::kSubSpread;
}

// The count is stored as text; a missing or non-numeric entry gives 0, which adds nothing to a
// benchmark total and leaves the stock without a weight.
double Shares(const sim::Symbol& s) {
  auto found = s.extra.find("shares");
  return found == s.extra.end() ? 0 : std::strtod(found->second.c_str(), nullptr);
}

// The issued value of every symbol measured against a benchmark, at the
// reference prices of the day: figured once per benchmark and date.
double BenchmarkTotal(const sim::Market& m, const std::string& bench, int date) {
  static std::mutex lock;
  static std::map<std::pair<std::string, int>, double> totals;
  std::lock_guard<std::mutex> guard(lock);
  // The entry goes in as 0 before the sum, so a total of 0 is remembered too; the lock stays held
  // until the sum is done, so no other thread reads it half made.
  auto [it, fresh] = totals.try_emplace({bench, date}, 0.0);
  if (fresh)
    for (const sim::Symbol& s : m.GetUniverse().Symbols())
      if (s.benchmark == bench) {
        const int32_t ref = m.GetQuote(s.index).reference;
        // 1,000 shares at a reference of 12345 with 2 decimals add 1,000 * 123.45 = 123,450.
        if (ref > 0) it->second += Shares(s) * (ref / Pow10(s.decimals));
      }
  return it->second;
}

CString Format(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}
}  // namespace

// A futures contract leads to its underlying, an index to its nearest contract, and other symbols
// to null.
const sim::Symbol* CStockKey::GetRelatedSymbol() const {
  if (!m_market || !m_symbol) return nullptr;
  if (!m_extra) m_extra = std::make_shared<zstock::KeyExtra>();
  if (m_extra->relatedLooked) return m_extra->relatedSymbol;
  // Set before the search so that a miss is remembered as well and the universe is not scanned
  // again.
  m_extra->relatedLooked = true;
  const sim::Universe& u = m_market->GetUniverse();
  const sim::Symbol* found = nullptr;
  if (IsFuturesContract(*m_symbol)) {
    found = u.FindSymbol(m_symbol->underlying);
  } else if (m_symbol->typeCode == sim::code::kIndex) {
    // The contract on the index that expires first from the trading day on.
    const int date = m_market->TradingDate(m_symbol->exchange);
    // A contract expiring on the trading day itself still counts; of two with the same expiry, the
    // first in universe order stays.
    for (const sim::Symbol& s : u.Symbols())
      if (IsFuturesContract(s) && s.expiry >= date && s.underlying == m_symbol->id &&
          (!found || s.expiry < found->expiry))
        found = &s;
  }
  m_extra->relatedSymbol = found;
  return found;
}

// An index can have a related symbol too, so the contract test is needed besides the look-up.
bool CStockKey::IsFuturesWithSpot() const {
  return m_symbol && IsFuturesContract(*m_symbol) && GetRelatedSymbol();
}

CStockKey* CStockKey::GetRelatedStockKey() const {
  const sim::Symbol* related = GetRelatedSymbol();
  // Past this point m_extra exists, because GetRelatedSymbol creates it before it can return a
  // symbol.
  if (!related) return nullptr;
  // Linked back to the key that made this one, so the chain of linked keys closes on itself.
  const CStockKey* from = m_extra->linkedFrom;
  if (from && from->m_symbol == related) return const_cast<CStockKey*>(from);
  // The linked key is built on first use and owned by m_extra, so callers get a borrowed pointer.
  // If Setup fails nothing is stored, and the next call tries again.
  if (!m_extra->relatedKey) {
    auto key = std::make_shared<CStockKey>();
    if (!key->Setup(related->id.c_str())) return nullptr;
    if (!key->m_extra) key->m_extra = std::make_shared<zstock::KeyExtra>();
    // A plain pointer back: a shared one would make the two keys hold each other alive.
    key->m_extra->linkedFrom = this;
    m_extra->relatedKey = key;
  }
  return m_extra->relatedKey.get();
}

double CStockKey::GetMarketDoubleField(int n, CString& text) const {
  text.Empty();
  if (!m_market || !m_symbol || m_fields.empty()) return kNoDouble;
  const sim::Symbol& s = *m_symbol;
  const int date = m_fields[3] == kStockNoValue ? m_market->TradingDate(s.exchange) : m_fields[3];
  int32_t own = m_fields.size() > 48 ? m_fields[48] : kStockNoValue;
  // Field 6 steps in when field 48 is absent or not positive; with neither, price is 0 and the
  // cases that need it give no value.
  if (own == kStockNoValue || own <= 0) own = m_fields.size() > 6 ? m_fields[6] : kStockNoValue;
  const double price = own == kStockNoValue || own <= 0 ? 0 : own / Pow10(s.decimals);
  double x = kNoDouble;
  const char* fmt = "%.2f";
  switch (n) {
    case 66:
    case 217: {
      const sim::Symbol* r = GetRelatedSymbol();
      const double other = r ? MarketPrice(*m_market, *r) : 0;
      if (!r || !other || !price) return kNoDouble;
      const bool futures = IsFuturesContract(s);
      const double spot = futures ? other : price;
      // The basis is futures minus spot from either side: with the future at 10050 and the index
      // at 10000, both keys give 50, and 0.50 percent for 217.
      const double basis = futures ? price - other : other - price;
      x = n == 66 ? basis : basis * 100 / spot;
      break;
    }
    case 159:
    case 160:
    case 177: {  // 177: the same weight by capitalisation as a fraction (the base share)
      const double shares = Shares(s);
      const int32_t ref = m_market->GetQuote(s.index).reference;
      if (s.benchmark.empty() || shares <= 0 || ref <= 0) return kNoDouble;
      const double total = BenchmarkTotal(*m_market, s.benchmark, date);
      if (!(total > 0)) return kNoDouble;
      // A stock worth 5 of a total of 200 gives 2.5000 percent, or 0.025000 for 177.
      x = shares * (ref / Pow10(s.decimals)) * (n == 177 ? 1 : 100) / total;
      fmt = n == 177 ? "%.6f" : "%.4f";
      break;
    }
    case 272: {
      if ((s.type != sim::SymbolType::Option && s.type != sim::SymbolType::Warrant) || s.strike <= 0 || !price)
        return kNoDouble;
      const sim::Symbol* u = m_market->GetUniverse().FindSymbol(s.underlying);
      const double spot = u ? MarketPrice(*m_market, *u) : 0;
      if (!spot) return kNoDouble;
      const double ratio = s.type == sim::SymbolType::Warrant && s.ratio > 0 ? s.ratio : 1.0;
      const double strike = static_cast<double>(s.strike) / 10000.0;
      // Strike plus price per unit of the underlying, measured against spot. A call with strike
      // 100, price 2, ratio 0.1 and spot 110 gives (100 + 20 - 110) * 100 / 110 = 9.09; a put with
      // the same figures gives 27.27. Any callPut other than 'P' counts as a call.
      x = (s.callPut != 'P' ? strike + price / ratio - spot : spot - strike + price / ratio) * 100 / spot;
      break;
    }
    case 273:
      if (s.expiry <= 0 || s.expiry < date) return kNoDouble;
      // Dates become day numbers first, so the difference counts calendar days across month ends;
      // expiry on the day itself gives 0.
      x = static_cast<double>(sim::DaysFromDate(s.expiry) - sim::DaysFromDate(date));
      fmt = "%.0f";
      break;
    default:
      return kNoDouble;
  }
  if (!std::isfinite(x)) return kNoDouble;
  text = Format(fmt, x);
  return x;
}

BOOL CStockKey::GetRelationID(CString& out) const {
  const sim::Symbol* related = GetRelatedSymbol();
  out = related ? related->id.c_str() : "";
  return related ? TRUE : FALSE;
}
