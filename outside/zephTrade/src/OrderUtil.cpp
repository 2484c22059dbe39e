#include "OrderUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include <sim/Exchange.h>
#include <sim/Symbol.h>

#include <memory>

#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephStock.h"
#include "TradeTexts.h"
#include "zwin/Utf8.h"

namespace {

// Splits a plain number text (sign, digits, at most one point; separators
// allowed in the integer part) into its parts; false for anything else.
bool SplitNumber(const char* p, std::string& sign, std::string& whole, std::string& frac, bool& hasPoint) {
  sign.clear();
  whole.clear();
  frac.clear();
  hasPoint = false;
  while (*p == ' ') ++p;
  if (*p == '-' || *p == '+') {
    if (*p == '-') sign = "-";
    ++p;
  }
  for (; *p && *p != '.' && *p != ' '; ++p) {
    if (*p == ',') continue;
    if (*p < '0' || *p > '9') return false;
    whole += *p;
  }
  if (*p == '.') {
    hasPoint = true;
    for (++p; *p && *p != ' '; ++p) {
      if (*p < '0' || *p > '9') return false;
      frac += *p;
    }
  }
  while (*p == ' ') ++p;
  if (*p) return false;
  return !whole.empty() || !frac.empty();
}

CString Group(const std::string& sign, std::string whole, const std::string& frac, bool point) {
  if (whole.empty()) whole = "0";
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "0" : whole.substr(nz);
  for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(size_t(i), ",");
  bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
  std::string out = (zero ? "" : sign) + whole;
  if (point && !frac.empty()) out += "." + frac;
  return CString(out.c_str());
}

const sim::TickRule& TaiwanTicks() {
  static const sim::TickRule* rule = [] {
    auto* r = new sim::TickRule;
    r->id = "TW";
    const int64_t u = sim::kUnitsPerPrice;
    r->bands = {{10 * u, u / 100}, {50 * u, u / 20}, {100 * u, u / 10},
                {500 * u, u / 2},  {1000 * u, u},    {0, 5 * u}};
    return r;
  }();
  return *rule;
}

}  // namespace

CString COrderUtil::ConvertNumber(LPCSTR lpszText, int nDigits) {
  if (!lpszText) return CString();
  std::string sign, whole, frac;
  bool point = false;
  if (!SplitNumber(lpszText, sign, whole, frac, point)) return CString(lpszText);
  if (nDigits < 0) return Group(sign, whole, frac, point);
  // Rounding goes through the value; the text keeps exactly nDigits decimals.
  std::string clean = sign + (whole.empty() ? "0" : whole) + "." + frac;
  double v = std::strtod(clean.c_str(), nullptr);
  return ConvertNumber(v, nDigits);
}

CString COrderUtil::ConvertNumber(double dValue, int nDigits) {
  if (!std::isfinite(dValue)) return CString();
  char buf[64];
  if (nDigits < 0) {
    std::snprintf(buf, sizeof buf, "%.6f", dValue);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return ConvertNumber(s.c_str(), -1);
  }
  if (nDigits > 9) nDigits = 9;
  // Halves round away from zero, as prices are shown (printf rounds to even).
  const double scale = std::pow(10.0, nDigits);
  const double scaled = dValue * scale;
  const double rounded = std::round(scaled + (scaled > 0 ? 1e-7 : scaled < 0 ? -1e-7 : 0)) / scale;
  std::snprintf(buf, sizeof buf, "%.*f", nDigits, rounded);
  std::string sign, whole, frac;
  bool point = false;
  SplitNumber(buf, sign, whole, frac, point);
  return Group(sign, whole, frac, point);
}

double COrderUtil::GetTickSize(double dPrice) {
  const int64_t p = std::llround(std::fabs(dPrice) * sim::kUnitsPerPrice);
  return double(TaiwanTicks().TickAt(p)) / sim::kUnitsPerPrice;
}

double COrderUtil::StepPrice(double dPrice, int nSteps) {
  const sim::TickRule& rule = TaiwanTicks();
  int64_t p = std::llround(dPrice * sim::kUnitsPerPrice);
  if (p < 0) p = 0;
  if (!rule.OnGrid(p)) {
    // Off the grid: the first step lands on the grid in its direction.
    if (nSteps > 0) {
      p = rule.RoundUp(p);
      --nSteps;
    } else if (nSteps < 0) {
      p = rule.RoundDown(p);
      ++nSteps;
    } else {
      p = rule.RoundNearest(p);
    }
  }
  if (p <= 0) {
    // No price below one tick: from nothing, the first step up is one tick.
    p = rule.TickAt(0);
    if (nSteps > 0) --nSteps;
  }
  if (nSteps > 0) p = rule.StepUp(p, nSteps);
  if (nSteps < 0) p = rule.StepDown(p, -nSteps);
  return double(p) / sim::kUnitsPerPrice;
}

CString COrderUtil::OrderCheckErrorString(int nCode, LPCSTR lpszSymbol, int) {
  // Codes -1 to -22 are strings 52490 to 52511; any other fault is the last.
  const int kCount = 22;
  if (nCode == 1) return CString();
  const CString text = TradeText(52490 + (nCode <= -1 && nCode >= -kCount ? -nCode - 1 : kCount - 1));
  CString out;
  if (lpszSymbol && *lpszSymbol)
    out.Format("%s: %s", lpszSymbol, (LPCSTR)text);
  else
    out = text;
  return out;
}

int COrderUtil::GetDealKind(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case sim::code::kStock: return 0;
    case sim::code::kFuture: return nSubType == sim::code::kSubSpread ? 6 : 1;
    case sim::code::kOption: return 2;
    case sim::code::kEmerging: return 5;
    case sim::code::kHongKong: return 4;
    default: return 99;
  }
}

int COrderUtil::GetAccountKind(int nDealKind) {
  switch (nDealKind) {
    case 0:
    case 5: return 1;
    case 4: return 3;
    default: return 2;
  }
}

long COrderUtil::Double2Long(double dValue) {
  return std::lround(dValue + (dValue > 0 ? 1e-7 : dValue < 0 ? -1e-7 : 0));
}

QUILLP_TT COrderUtil::Transform(int nTradeType) {
  switch (nTradeType) {
    case 0: return QUILLP_TT_STOCK;
    case 1: return QUILLP_TT_ODD;
    case 2: return QUILLP_TT_FIXED;
    case 5: return QUILLP_TT_FUTURES;
    case 6: return QUILLP_TT_OPTIONS;
    case 8: return QUILLP_TT_COMBINATION;
    case 9: return QUILLP_TT_EMERGING;
    case 10: return QUILLP_TT_SPREAD;
    case 11: return QUILLP_TT_ODD_INTRADAY;
    case 100:
    case 199: return QUILLP_TT_OVERSEAS;  // 199: the overseas kind of an order from an alert
    case 4: return QUILLP_TT_ALL_STOCK;
    case 7: return QUILLP_TT_ALL_FUTOPT;
    default: return QUILLP_TT_NONE;
  }
}

QUILLP_BS COrderUtil::Transform(ORDER_BS eBS) {
  return eBS == ORDER_BS_BUY ? QUILLP_BS_BUY : eBS == ORDER_BS_SELL ? QUILLP_BS_SELL : QUILLP_BS_NONE;
}

QUILLP_PT COrderUtil::Transform(ORDER_PT ePT) {
  return ePT == ORDER_PT_LIMIT ? QUILLP_PT_LIMIT : ePT == ORDER_PT_MARKET ? QUILLP_PT_MARKET : QUILLP_PT_NONE;
}

QUILLP_OT COrderUtil::Transform(ORDER_OT eOT) {
  switch (eOT) {
    case ORDER_OT_CASH: return QUILLP_OT_CASH;
    case ORDER_OT_MARGIN: return QUILLP_OT_MARGIN;
    case ORDER_OT_SHORT:
    case ORDER_OT_CREDIT_SALE: return QUILLP_OT_SHORT;  // a credit sale borrows the shares it sells
    default: return QUILLP_OT_NONE;
  }
}

QUILLP_COND COrderUtil::Transform(ORDER_COND eCond) {
  switch (static_cast<char>(eCond)) {
    case 0:
    case ' ':
    case 'R': return QUILLP_COND_ROD;
    case 'I': return QUILLP_COND_IOC;
    case 'F': return QUILLP_COND_FOK;
    default: return QUILLP_COND_NONE;
  }
}

QUILLP_OFFSET COrderUtil::Transform(ORDER_OFFSET eOffset) {
  switch (eOffset) {
    case ORDER_OFFSET_CLOSE: return QUILLP_OFFSET_CLOSE;
    case ORDER_OFFSET_NEW:
    case ORDER_OFFSET_DAYTRADE:
    case ORDER_OFFSET_AUTO: return QUILLP_OFFSET_OPEN;
    default: return QUILLP_OFFSET_NONE;
  }
}

int COrderUtil::ConvertQuillP_OT_ForActRep(int nOT) {
  switch (nOT) {
    case QUILLP_OT_MARGIN: return ORDER_OT_MARGIN;
    case QUILLP_OT_SHORT: return ORDER_OT_SHORT;
    default: return ORDER_OT_CASH;
  }
}

long long COrderUtil::ConvertTime(long long llTime, int nFormat) {
  constexpr int kUtc8 = 480;
  auto valid = [](long long ymd, long long hms) {
    const long long m = ymd / 100 % 100, d = ymd % 100;
    return ymd >= 19000101 && ymd <= 99991231 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && hms >= 0 &&
           hms / 10000 < 24 && hms / 100 % 100 < 60 && hms % 100 < 60;
  };
  switch (nFormat) {
    case ORDER_TIME_EPOCH: {
      if (llTime < 0) return -1;
      const int64_t ms = static_cast<int64_t>(llTime) * 1000;
      return static_cast<long long>(sim::Clock::LocalDate(ms, kUtc8)) * 1000000 + sim::Clock::LocalTime(ms, kUtc8);
    }
    case ORDER_TIME_YMDHMS: return valid(llTime / 1000000, llTime % 1000000) ? llTime : -1;
    case ORDER_TIME_HMS: return valid(19000101, llTime) ? llTime : -1;
    case ORDER_TIME_YMDHMSMS: {
      const long long t = llTime / 1000;
      return valid(t / 1000000, t % 1000000) ? t : -1;
    }
    default: return -1;
  }
}

namespace {

// The price of the first field that has one (scaled; 0 none).
int FirstPrice(CStockKey* pKey, std::initializer_list<int> fields) {
  for (int f : fields) {
    const int v = pKey->GetField(f);
    if (v != kStockNoValue && v > 0) return v;
  }
  return 0;
}

long FitScaled(CStockKey* pKey, bool ask, int& nDecimals) {
  nDecimals = 0;
  if (!pKey || !pKey->IsAttrValid()) return 0;
  pKey->UpdateQuote();
  nDecimals = pKey->GetDecimalPt();
  return FirstPrice(pKey, {ask ? 50 : 49, 48, 6});
}

}  // namespace

double COrderUtil::GetFitPrice(CStockKey* pKey, char cBS) {
  int d = 0;
  const long p = FitScaled(pKey, cBS == 'B', d);
  return pKey && p ? double(p) / pKey->GetDecimalBase() : 0;
}

long COrderUtil::GetFitPriceLong(CStockKey* pKey, char cBS, int& nDecimals) {
  return FitScaled(pKey, cBS == 'B', nDecimals);
}

long COrderUtil::GetFitPriceLong2(CStockKey* pKey, char cBookSide, int& nDecimals) {
  return FitScaled(pKey, cBookSide == 'S', nDecimals);
}

CString COrderUtil::FormatSymbolString(LPCSTR lpszID, LPCSTR lpszName, int) {
  CString code = lpszID ? lpszID : "";
  const int dot = code.Find('.');
  if (dot > 0) code = code.Left(dot);
  return lpszName && *lpszName ? code + " " + lpszName : code;
}

int COrderUtil::Convert(QUILLP_TT tt) {
  switch (tt) {
    case QUILLP_TT_STOCK:
    case QUILLP_TT_ODD:
    case QUILLP_TT_FIXED:
    case QUILLP_TT_ODD_INTRADAY:
    case QUILLP_TT_ALL_STOCK: return 0;
    case QUILLP_TT_FUTURES:
    case QUILLP_TT_ALL_FUTOPT: return 1;
    case QUILLP_TT_OPTIONS: return 2;
    case QUILLP_TT_COMBINATION: return 3;
    case QUILLP_TT_OVERSEAS: return 4;
    case QUILLP_TT_EMERGING: return 5;
    case QUILLP_TT_SPREAD: return 6;
    default: return 99;
  }
}

namespace {

// "TXF202601.TF" -> ("TXF202601", ".TF"); no suffix: the id and "".
void SplitSuffix(const CString& id, CString& stem, CString& suffix) {
  const int dot = id.ReverseFind('.');
  stem = dot > 0 ? id.Left(dot) : id;
  suffix = dot > 0 ? id.Mid(dot) : CString();
}

const sim::Symbol* MarketSymbol(LPCSTR id) {
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  return m && id ? m->GetUniverse().FindSymbol(id) : nullptr;
}

}  // namespace

CString COrderUtil::MakeFutureMProdID(LPCSTR lpszLeg1, LPCSTR lpszLeg2) {
  CString s1, x1, s2, x2;
  SplitSuffix(lpszLeg1 ? lpszLeg1 : "", s1, x1);
  SplitSuffix(lpszLeg2 ? lpszLeg2 : "", s2, x2);
  if (s1.IsEmpty() || s2.IsEmpty() || x1 != x2 || s1 == s2 || s1.Find('/') >= 0 || s2.Find('/') >= 0)
    return CString();
  return s1 + "/" + s2 + x1;
}

BOOL COrderUtil::FutureMID2TwoID(LPCSTR lpszID, CString& strLeg1, CString& strLeg2) {
  strLeg1.Empty();
  strLeg2.Empty();
  CString stem, suffix;
  SplitSuffix(lpszID ? lpszID : "", stem, suffix);
  const int slash = stem.Find('/');
  if (slash <= 0 || slash == stem.GetLength() - 1 || stem.Find('/', slash + 1) >= 0) return FALSE;
  strLeg1 = stem.Left(slash) + suffix;
  strLeg2 = stem.Mid(slash + 1) + suffix;
  if (MakeFutureMProdID(strLeg1, strLeg2) != lpszID) {
    strLeg1.Empty();
    strLeg2.Empty();
    return FALSE;
  }
  return TRUE;
}

BOOL COrderUtil::ConvertSymbol(int, LPCSTR lpszText, CString& strID, CString& strName) {
  CString t = lpszText ? lpszText : "";
  t.Trim();
  const int blank = t.Find(' ');
  strID = blank > 0 ? t.Left(blank) : t;
  strName = blank > 0 ? t.Mid(blank + 1) : CString();
  strName.Trim();
  if (const sim::Symbol* s = MarketSymbol(strID)) strName = zwin::ServerTextToAnsi(s->name, 950).c_str();
  return strID.IsEmpty() ? FALSE : TRUE;
}

BOOL COrderUtil::IsValidSymbol(LPCSTR lpszID) {
  CString leg1, leg2;
  if (FutureMID2TwoID(lpszID, leg1, leg2)) {
    const sim::Symbol *a = MarketSymbol(leg1), *b = MarketSymbol(leg2);
    return a && b && GetDealKind(a->typeCode, a->subType) == 1 && GetDealKind(b->typeCode, b->subType) == 1;
  }
  const sim::Symbol* s = MarketSymbol(lpszID);
  return s && GetDealKind(s->typeCode, s->subType) != 99 ? TRUE : FALSE;
}

int COrderUtil::GetTradeLotSize(LPCSTR lpszID) {
  const sim::Symbol* s = MarketSymbol(lpszID);
  return s && s->lotSize > 1 ? s->lotSize : 1000;
}

int COrderUtil::GetVolUnit(int nDealKind, int nTradeType, LPCSTR lpszID) {
  return nDealKind == 0 && nTradeType == 0 ? GetTradeLotSize(lpszID) : 1;
}

CString COrderUtil::GetVolUnitTypeString(int nDealKind, int nTradeType, LPCSTR, int) {
  if (nDealKind == 1 || nDealKind == 2 || nDealKind == 3 || nDealKind == 6) return TradeText(52473);
  return TradeText(nDealKind == 0 && nTradeType == 0 ? 52472 : 52474);
}

char COrderUtil::GetTradeSetBS(int, char cBS) { return cBS == 'B' || cBS == 'S' ? cBS : 'N'; }

CString COrderUtil::FormatTTString(int nTradeType) {
  switch (nTradeType) {
    case 0: return TradeText(52460);
    case 1: return TradeText(52475);
    case 2: return TradeText(52462);
    case 5: return TradeText(52465);
    case 6: return TradeText(52466);
    case 8: return TradeText(52476);
    case 9: return TradeText(52464);
    case 10: return TradeText(52477);
    case 11: return TradeText(52463);
    case 100: return TradeText(52478);
    default: return CString();
  }
}
