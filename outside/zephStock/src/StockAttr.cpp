// Symbol attributes and the tick grid, from the simulated market's universe.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "VeltSim.h"
#include "sim/Signal.h"
#include "zephStock.h"
#include "zwin/Utf8.h"

namespace zstock {
// Scaled price text: "123.45", "-0.50"; used by the key's field texts too.
std::string FormatScaled(int64_t v, int decimals) {
  char buf[48];
  if (decimals <= 0) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
  }
  // 10 to the 18th is the largest power of ten an int64_t holds, so base cannot overflow.
  if (decimals > 18) decimals = 18;
  int64_t base = 1;
  for (int i = 0; i < decimals; ++i) base *= 10;
  int64_t a = v < 0 ? -v : v;
  std::string frac = std::to_string(a % base);
  frac.insert(0, decimals - frac.size(), '0');
  // The sign is written apart because the whole part can be 0: -50 with 2 decimals has whole part
  // 0 and fraction "50", giving "-0.50". The zero padding turns 5 into "0.05" rather than "0.5".
  return (v < 0 ? "-" : "") + std::to_string(a / base) + "." + frac;
}
}  // namespace zstock

CStockAttr::CStockAttr() = default;
CStockAttr::~CStockAttr() = default;

// Everything derived from the former symbol is reset before the check, so a failed call leaves no
// old rule, exchange number or trading hours behind. An exchange that is not found still succeeds,
// with number 0.
bool CStockAttr::SetSymbol(std::shared_ptr<sim::Market> market, const sim::Symbol* symbol) {
  m_market = std::move(market);
  m_symbol = symbol;
  m_rule = nullptr;
  m_exchNumber = 0;
  m_tradeTimesRead = false;
  if (!m_market || !m_symbol) return false;
  m_rule = &m_market->RuleOf(m_symbol->index);
  if (const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange)) m_exchNumber = e->number;
  return true;
}

// Gives the i-th odd-lot session in the exchange's own order, for i from 0 to 3; 0 means there is
// none.
int CStockAttr::GetOddTradeTime(int i) const {
  if (!m_market || !m_symbol || i < 0 || i > 3) return 0;
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange);
  if (!e) return 0;
  int n = 0;
  for (const sim::Session& s : e->sessions) {
    if (s.kind != sim::SessionKind::OddLot) continue;
    // Start and end are packed into one number: 900 to 1330 becomes 9001330.
    if (n++ == i) return s.start * 10000 + s.end;
  }
  return 0;
}

// The first call reads all four periods and later calls use the stored ones, until SetSymbol
// clears the flag.
int CStockAttr::GetTradeTime(int i) const {
  if (!m_market || !m_symbol || i < 0 || i > 3) return 0;
  if (!m_tradeTimesRead) {
    for (int k = 0; k < 4; k++) m_tradeTimes[k] = ReadTradeTime(k);
    m_tradeTimesRead = true;
  }
  return m_tradeTimes[i];
}

// Lists the night periods first, then the regular ones by start time, and returns entry i, or 0
// past the end. It checks neither the market nor the symbol, which GetTradeTime does beforehand.
int CStockAttr::ReadTradeTime(int i) const {
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange);
  if (!e) return 0;
  // The night session opens the trading date (it starts the evening before).
  std::vector<int> periods;
  for (const sim::Session& s : e->sessions)
    if (s.kind == sim::SessionKind::Night) {
      // A night session that ends earlier on the clock than it starts crosses midnight and is
      // split there: 1500 to 500 becomes 15002400 and then 500, which is start 0 and end 500. An
      // end of exactly 0 adds no second part.
      if (s.end < s.start) {
        periods.push_back(s.start * 10000 + 2400);
        if (s.end > 0) periods.push_back(s.end);
      } else {
        periods.push_back(s.start * 10000 + s.end);
      }
    }
  std::vector<int> regular;
  for (const sim::Session& s : e->sessions)
    if (s.kind == sim::SessionKind::Regular) regular.push_back(s.start * 10000 + s.end);
  // The start sits in the high digits, so sorting the packed numbers sorts by start time.
  std::sort(regular.begin(), regular.end());
  periods.insert(periods.end(), regular.begin(), regular.end());
  return static_cast<size_t>(i) < periods.size() ? periods[static_cast<size_t>(i)] : 0;
}

LPCSTR CStockAttr::GetIDText() const { return m_symbol ? m_symbol->id.c_str() : ""; }

BOOL CStockAttr::GetID(CString& out, int flag) const {
  if (!m_symbol) {
    out.Empty();
    return FALSE;
  }
  // A nonzero flag picks the code, as GetReadID does; zero picks the full id.
  out = flag ? m_symbol->code.c_str() : m_symbol->id.c_str();
  return TRUE;
}

BOOL CStockAttr::GetReadID(CString& out, int) const { return GetID(out, 1); }

BOOL CStockAttr::GetName(CString& out) const {
  // The server's names are Big5: the simplified edition reads simplified GBK.
  out = m_symbol ? zwin::ServerTextToAnsi(m_symbol->name, 950).c_str() : "";
  return m_symbol != nullptr;
}

BOOL CStockAttr::IsMyID(LPCSTR id) const {
  if (!m_symbol || !id) return FALSE;
  // Either the id or the code matches, whatever the letter case.
  return strcasecmp(id, m_symbol->id.c_str()) == 0 || strcasecmp(id, m_symbol->code.c_str()) == 0;
}

int CStockAttr::GetExchID() const { return m_exchNumber; }
int CStockAttr::GetUtcOffsetMinutes() const {
  const sim::Exchange* e = m_market && m_symbol ? m_market->GetUniverse().FindExchange(m_symbol->exchange) : nullptr;
  // Without a known exchange the offset falls back to 480 minutes, which is UTC+8.
  return e ? e->utcOffsetMinutes : 480;
}
char CStockAttr::GetSubExchange() const { return m_symbol ? m_symbol->subExchange : ' '; }
int CStockAttr::GetSymbolType() const { return m_symbol ? m_symbol->typeCode : 0; }
int CStockAttr::GetSubType() const { return m_symbol ? m_symbol->subType : 0; }

BOOL CStockAttr::GetSpotID(CString& out, int) const {
  out = m_symbol ? m_symbol->underlying.c_str() : "";
  return m_symbol && !m_symbol->underlying.empty();
}

int CStockAttr::GetDecimalPt() const { return m_symbol ? m_symbol->decimals : 0; }

// Ten to the power of the decimals: 2 decimals give 100. Without a symbol it is 1, so it can still
// serve as a divisor.
int CStockAttr::GetDecimalBase() const {
  int b = 1;
  for (int i = 0; i < GetDecimalPt(); ++i) b *= 10;
  return b;
}

int CStockAttr::GetTickCount() const { return m_symbol ? 1 : 0; }

// Only list 1 has a type here; it depends on whether the exchange has a night session, not on the
// symbol itself.
int CStockAttr::GetTickType(int nList) const {
  if (!m_market || !m_symbol || nList != 1) return 0;
  const sim::Exchange* e = m_market->GetUniverse().FindExchange(m_symbol->exchange);
  if (!e) return 0;
  for (const sim::Session& s : e->sessions)
    if (s.kind == sim::SessionKind::Night) return 44;
  return 1;
}
int CStockAttr::GetLotSize() const { return m_symbol ? m_symbol->lotSize : 0; }
int CStockAttr::GetMultiplier() const { return m_symbol ? m_symbol->multiplier : 0; }
CString CStockAttr::GetCurrency() const { return m_symbol ? CString(m_symbol->currency.c_str()) : CString(); }

// Field 186 comes from the lot size; other fields are looked up among the symbol's extra
// attributes under the number as text, and a missing one gives an empty string.
CString CStockAttr::GetStockInfoString(int field) const {
  if (!m_symbol) return CString();
  if (field == 186) {
    CString t;
    t.Format("%d", m_symbol->lotSize);
    return t;
  }
  auto it = m_symbol->extra.find(std::to_string(field));
  return it == m_symbol->extra.end() ? CString() : CString(it->second.c_str());
}

CString CStockKey::GetServerStockInfoString(int field) const {
  if (field < 188 || field > 191) return GetStockInfoString(field);
  if (!m_symbol) return CString();
  // The scenario names them "info<field>" (a number is no attribute name).
  auto it = m_symbol->extra.find("info" + std::to_string(field));
  return it == m_symbol->extra.end() ? CString() : CString(it->second.c_str());
}

// The length is returned even when out is null, so a caller can ask for it without a buffer; 0
// means no symbol is set.
int CStockAttr::GetQuoteAttrAndLength(VeltQuoteAttr* out) const {
  if (!m_symbol) return 0;
  if (out) {
    std::memset(out, 0, sizeof *out);
    // A longer id is cut; the last byte stays 0 from the memset, so the text is always terminated.
    std::strncpy(out->id, m_symbol->id.c_str(), sizeof out->id - 1);
    out->exchange = static_cast<int16_t>(m_exchNumber);
    out->symbolClass = static_cast<int16_t>(m_symbol->typeCode);
    out->decimals = m_symbol->decimals;
    out->fieldCount = kVeltQuoteFieldCount;
  }
  return kVeltQuoteFieldCount * 8;
}

BOOL CStockAttr::GetPriceString(int price, CString& out, int) const {
  if (price == kStockNoValue) {
    out.Empty();
    return FALSE;
  }
  out = zstock::FormatScaled(price, GetDecimalPt()).c_str();
  return TRUE;
}

BOOL CStockAttr::GetPriceChangeString(int change, CString& out, int) const {
  if (change == kStockNoValue) {
    out.Empty();
    return FALSE;
  }
  std::string t = zstock::FormatScaled(change, GetDecimalPt());
  // FormatScaled writes only a minus, so the plus is added here: 150 with 2 decimals gives
  // "+1.50", while 0 stays "0.00".
  out = (change > 0 ? "+" + t : t).c_str();
  return TRUE;
}

BOOL CStockAttr::GetPriceChangeRatioString(int ratio, CString& out, int) const {
  if (ratio == kStockNoValue) {
    out.Empty();
    return FALSE;
  }
  // Ratios are in hundredths of a percent, as CalcPriceRatio returns them, so two decimals apply
  // whatever the symbol's own: 250 gives "+2.50".
  std::string t = zstock::FormatScaled(ratio, 2);
  out = (ratio > 0 ? "+" + t : t).c_str();
  return TRUE;
}

int CStockAttr::FindSpread(int price) const {
  if (!m_rule || !m_symbol || price <= 0) return 1;
  // The rule works in its own units, so the price is converted going in and the tick is scaled
  // back coming out.
  int64_t t = m_rule->TickAt(m_symbol->ToUnits(price)) / m_symbol->Scale();
  return t > 0 ? static_cast<int>(t) : 1;  // a zero step would loop an axis forever
}

int CStockAttr::FindSpread(int price, int* tick) const {
  int t = FindSpread(price);
  if (tick) *tick = t;
  return t;
}

// Gives the next grid price above: with a tick of 5, 100 goes a full step to 105, and 102 goes
// only to the nearest one, also 105. If nothing higher comes out the price is returned unchanged,
// which CalcPriceDiff takes as its sign to stop.
int CStockAttr::FindUpperPrice1(int price) const {
  if (!m_rule || !m_symbol || price <= 0) return price;
  int64_t u = m_symbol->ToUnits(price);
  int64_t n = m_rule->OnGrid(u) ? m_rule->StepUp(u, 1) : m_rule->RoundUp(u);
  int32_t r = m_symbol->FromUnits(n);
  return r > price ? r : price;
}

// The mirror of FindUpperPrice1: with a tick of 5, 100 gives 95 and 102 gives 100. A result of 0
// or less is refused and the price itself returned.
int CStockAttr::FindLowerPrice1(int price) const {
  if (!m_rule || !m_symbol || price <= 0) return price;
  int64_t u = m_symbol->ToUnits(price);
  int64_t n = m_rule->OnGrid(u) ? m_rule->StepDown(u, 1) : m_rule->RoundDown(u);
  int32_t r = m_symbol->FromUnits(n);
  return r < price && r > 0 ? r : price;
}

int CStockAttr::CheckUpperPrice(int price) const {
  if (!m_rule || !m_symbol || price <= 0) return price;
  return m_symbol->FromUnits(m_rule->RoundUp(m_symbol->ToUnits(price)));
}

int CStockAttr::CheckLowerPrice(int price) const {
  if (!m_rule || !m_symbol || price <= 0) return price;
  int32_t r = m_symbol->FromUnits(m_rule->RoundDown(m_symbol->ToUnits(price)));
  // Rounding down can reach 0 for a price below the first step; the price is then kept as it is.
  return r > 0 ? r : price;
}

// Counts the ticks from a to b, negative when b is lower. It walks the grid step by step because
// the rule gives the tick by price, so one division would not do across a change of tick.
int CStockAttr::CalcPriceDiff(int a, int b) const {
  if (!m_rule || a <= 0 || b <= 0) return 0;
  int sign = b >= a ? 1 : -1;
  // Only the lower end is moved onto the grid. With a tick of 5, 102 to 110 starts at 105 and
  // counts 1, while 100 to 112 counts 3, the last part step being counted whole.
  int lo = CheckUpperPrice(sign > 0 ? a : b), hi = sign > 0 ? b : a;
  int n = 0;
  // The cap bounds the work on a very wide range, and the test for an unchanged price ends the
  // walk where the grid goes no further.
  for (int p = lo; p < hi && n < 1000000; ++n) {
    int q = FindUpperPrice1(p);
    if (q == p) break;
    p = q;
  }
  return sign * n;
}

int CStockAttr::CalcPriceRatio(int price, int ref) const {
  if (price == kStockNoValue || ref == kStockNoValue || ref == 0) return kStockNoValue;
  // In hundredths of a percent: 10250 against 10000 gives 250. The product is formed in 64 bits
  // because it can outgrow an int, and the division drops the remainder.
  return static_cast<int>((static_cast<int64_t>(price) - ref) * 10000 / ref);
}

// Returns a / b in hundredths, rounded: 10 over 3 gives 333. Missing input or a zero divisor gives
// 0 here, not kStockNoValue as in CalcPriceRatio.
int CStockAttr::CalcVolumeAverage(int a, int b) {
  if (a == kStockNoValue || b == kStockNoValue || b == 0) return 0;
  return static_cast<int>(std::llround(static_cast<double>(a) * 100.0 / b));
}

BOOL CStaticKey::GetFieldString(LPCSTR id, int field, CString& text, int) {
  text.Empty();
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  const sim::Symbol* s = m && id ? m->GetUniverse().FindSymbol(id) : nullptr;
  switch (field) {
    case 136:
      // Whether the symbol exists is itself the answer, so an unknown id still returns TRUE, with
      // "0".
      text = s ? "1" : "0";
      return TRUE;
    case 1:
      if (s) text = s->code.c_str();
      break;
    case 2:
      if (s) {
        text = zwin::ServerTextToAnsi(s->name, 950).c_str();
      } else if (const sim::AlertList* l = id ? sim::FindAlertList(id) : nullptr) {
        text = zwin::ServerTextToAnsi(l->name, 950).c_str();
        // Returned at once because s is null here and the common return below would report
        // failure.
        return TRUE;
      }
      break;
    case 110:
      if (s) text = s->exchange.c_str();
      break;
    default:
      return FALSE;
  }
  // A known field of an unknown symbol ends here as FALSE with the text empty.
  return s != nullptr;
}

BOOL CStaticKey::GetExtAttrField(LPCSTR id, int number, LPCSTR field, CString& out) {
  out.Empty();
  ExtAttr* recs = nullptr;
  int n = 0;
  if (!id || !field || !VeltGetExtendAttr(number, id, &recs, &n) || n < 1) return FALSE;
  // The length is bounded by the array, so a text that fills it without a terminator is not read
  // past its end. The copy must come before the records are deleted.
  std::string t(recs[0].text, strnlen(recs[0].text, sizeof recs[0].text));
  delete[] recs;
  return CStockKey::ParseExtAttr(t.c_str(), field, out);
}

CString CStaticKey::GetEMGStockFormat(LPCSTR id, int, double) {
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  const sim::Symbol* s = m && id ? m->GetUniverse().FindSymbol(id) : nullptr;
  CString fmt;
  // Builds a printf format rather than a number: 2 decimals give "%.2f". The decimals are held
  // between 0 and 6, and an unknown id gives an empty format.
  if (s) fmt.Format("%%.%df", s->decimals < 0 ? 0 : s->decimals > 6 ? 6 : s->decimals);
  return fmt;
}

namespace {
// A share, the unit of emerging-market titles: the region's word.
CString StockUnitText() {
  CString text;
  text.LoadString(52474);
  return text;
}
}  // namespace

CString CStockKey::GetEMGStockTitleUnit(const CStockAttr* attr) {
  return attr && attr->IsAttrValid() && attr->GetSymbolType() == 12 ? StockUnitText() : CString();
}

// Looks for "field=" at the start of each part between semicolons: in "a=1;b=2" the field "b"
// gives "2". The first match wins, letter case counts, and an empty value still returns TRUE.
BOOL CStockKey::ParseExtAttr(LPCSTR text, LPCSTR field, CString& out) {
  out.Empty();
  if (!text || !field || !*field) return FALSE;
  std::string t = text, key = std::string(field) + "=";
  size_t i = 0;
  while (i < t.size()) {
    size_t j = t.find(';', i);
    if (j == std::string::npos) j = t.size();
    // Because the key includes the equals sign and is compared only at the start of a part, "a"
    // matches neither "ab=1" nor "ba=1".
    if (t.compare(i, key.size(), key) == 0) {
      out = t.substr(i + key.size(), j - i - key.size()).c_str();
      return TRUE;
    }
    i = j + 1;
  }
  return FALSE;
}

namespace {
// A symbol's attributes without a key, for the static look-ups.
class StaticAttr : public CStockAttr {
 public:
  // With no market attached or an unknown id SetSymbol is not called, so users must ask
  // IsAttrValid before relying on a value.
  explicit StaticAttr(LPCSTR id) {
    std::shared_ptr<sim::Market> m = VeltAttachedMarket();
    if (const sim::Symbol* s = m && id ? m->GetUniverse().FindSymbol(id) : nullptr) SetSymbol(m, s);
  }
};
}  // namespace

int CStaticKey::GetDecimalPt(LPCSTR id) {
  const StaticAttr a(id);
  // -1 tells an unknown symbol from one with 0 decimals.
  return a.IsAttrValid() ? a.GetDecimalPt() : -1;
}

BOOL CStaticKey::GetPriceString(LPCSTR id, int price, CString& out) {
  // Cleared first because GetPriceString is skipped when the symbol is unknown, and out would
  // otherwise keep its old text.
  out.Empty();
  const StaticAttr a(id);
  return a.IsAttrValid() && a.GetPriceString(price, out);
}
