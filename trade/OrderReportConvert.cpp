#include "OrderReportConvert.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "OrderUtil.h"
#include "QueryDateTime.h"
#include "QuillServiceFacts.h"
#include "VeltProxy.h"

namespace orderreport {

namespace {

// A column of the text: bytes [at, at + width) that lie within it.
CString Col(LPCSTR t, size_t len, size_t at, size_t width) {
  if (at >= len) return CString();
  const size_t n = at + width > len ? len - at : width;
  return CString(t + at, static_cast<int>(n));
}

// A number: blanks and leading zeros do not count; the digits after an
// optional sign, up to the first other character.
long long Num(const char* p, const char* end) {
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  long long v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
  return negative ? -v : v;
}

// A number column, read in place (no copy of the column).
long long NumCol(LPCSTR t, size_t len, size_t at, size_t width) {
  if (at >= len) return 0;
  return Num(t + at, t + (at + width > len ? len : at + width));
}

char CharAt(LPCSTR t, size_t len, size_t at) { return at < len ? t[at] : 0; }

int TradeTypeOfCode(char c) {
  switch (c) {
    case '2': return 1;
    case '3': return 2;
    case '4': return 9;
    case '7': return 11;
    default: return 0;
  }
}

// The report's code as the program's symbol id: on the market of the deal
// kind (futures and options on ".TF"), the exchange text when it names one.
void SetSymbol(COrder& o, const CString& code, const CString& exchange) {
  CString c = code;
  c.TrimRight();
  CString id = c;
  SymbolInfo* recs = nullptr;
  int n = 0;
  if (!c.IsEmpty() && VeltEX2LumoID2(-1, c, &recs, &n) && recs) {
    const bool fut = o.m_nDealKind == 1 || o.m_nDealKind == 2 || o.m_nDealKind == 3 || o.m_nDealKind == 6;
    CString ex = exchange;
    ex.Trim();
    for (int i = 0; i < n; ++i) {
      const CString rid = recs[i].id;
      const CString suffix = rid.Mid(rid.ReverseFind('.') + 1);
      const bool derivative = suffix.CompareNoCase("TF") == 0;
      if (derivative != fut) continue;
      if (!ex.IsEmpty() && suffix.CompareNoCase(ex) == 0) {
        id = rid;
        break;
      }
      if (id == c) id = rid;
    }
  }
  delete[] recs;
  CString name;
  COrderUtil::ConvertSymbol(o.m_nDealKind, id, o.m_strSymbolID, name);
  o.m_strSymbolName = name;
}

}  // namespace

namespace {

// The status entry by the deal kind's list, and the volumes by its flags.
void ApplyStatus(COrder& o, int nList, int nCode, const StatusLookup& status) {
  o.m_nBrokerState = nCode;
  StatusInfo info;
  if (status && status(nList, nCode, info)) {
    o.m_nReportFlag = info.nFlags;
    o.m_strStateText = info.strText;
    o.m_strKeyTemplate = info.strKeyTemplate;
  }
}

void ApplyVolumes(COrder& o, long long a, long long b, bool fut) {
  const int f = o.m_nReportFlag;
  if (f & 0x40) {
    o.m_nVol = static_cast<int>(a);
    o.m_nChangeVol = static_cast<int>(b - a);
  } else if (fut && (f & 0x1000)) {
    o.m_nVol = static_cast<int>(a);
  } else if (f & 0x20) {
    o.m_nCancelVol = static_cast<int>(a);
  } else if (f & 0x04) {
    o.m_nMatchVol = static_cast<int>(a);
  } else if (f & 0x81) {
    o.m_nVol = static_cast<int>(a);
  }
}

// A fill counted in shares of a whole-lot or fixed-price order, in lots.
void FillInLots(COrder& o, char unitFlag) {
  if (unitFlag != '1' || !(o.m_nReportFlag & 0x04) || (o.m_nTradeType != 0 && o.m_nTradeType != 2)) return;
  int lot = COrderUtil::GetTradeLotSize(o.m_strSymbolID);
  if (lot <= 1) lot = 1000;
  o.m_nMatchVol /= lot;
}

void SecuritiesCommon(COrder& o, int kind) {
  o.m_nDealKind = kind == 6 ? 5 : 0;
  o.m_nMarket = 2;
  o.m_nAccountKind = kind == 6 ? 4 : 1;
}

char Side6(char c) { return c == '1' || c == '3' ? 'B' : c == '2' || c == '4' ? 'S' : c; }

int FixedSecurities(LPCSTR t, size_t len, int kind, COrder& o, const StatusLookup& status) {
  const char skip = CharAt(t, len, 93);
  if (kind == 3 && (skip == '1' || skip == '3')) return kNotConverted;
  SecuritiesCommon(o, kind);
  o.m_nTradeType = kind == 6 ? 9 : TradeTypeOfCode(CharAt(t, len, 20));
  o.m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(static_cast<int>(NumCol(t, len, 21, 1)));
  CString number = Col(t, len, 15, 5);
  number.Trim();
  o.m_strOrderNo = number;
  const CString exchange = Col(t, len, 89, 4);
  o.m_strExchange = exchange;
  o.m_strExchange.Trim();
  SetSymbol(o, Col(t, len, 22, 6), exchange);
  o.m_dPrice = NumCol(t, len, 28, 8) / 100.0;
  if (const char c = CharAt(t, len, 36)) o.m_cTIF = c;
  const char side = CharAt(t, len, 37);
  o.m_cBS = kind == 6 ? Side6(side) : side;
  o.m_nPriceFlag = CharAt(t, len, 71) == '1' ? 1 : 0;
  o.m_tUpdate = ParseQueryDateTime(Col(t, len, 54, 8), Col(t, len, 62, 6)).seconds;
  ApplyStatus(o, kind == 6 ? 4 : 1, static_cast<int>(NumCol(t, len, 2, 2)), status);
  ApplyVolumes(o, NumCol(t, len, 38, 8), NumCol(t, len, 46, 8), false);
  if (kind == 3) FillInLots(o, CharAt(t, len, 112));
  return kConverted;
}

// A two-leg report: the first leg's price is the report's price (m_dPrice).
void SetSecondLeg(COrder& o, char side1, const CString& symbol2, char side2, double price2) {
  o.m_cBS1 = side1 ? side1 : o.m_cBS;
  o.m_dPrice1 = o.m_dPrice;
  o.m_strSymbolID2 = symbol2;
  o.m_cBS2 = side2;
  o.m_dPrice2 = price2;
}

// A two-leg fill is told at the combination's price: the legs' sum when
// both are on one side, else the second leg's less the first's.
void TwoLegFillPrice(COrder& o) {
  if (!(o.m_nReportFlag & 0x04)) return;
  o.m_dPrice = o.m_cBS1 == o.m_cBS2 ? o.m_dPrice2 + o.m_dPrice1 : o.m_dPrice2 - o.m_dPrice1;
}

int FixedFutures(LPCSTR t, size_t len, COrder& o, const StatusLookup& status) {
  const char skip = CharAt(t, len, 112);
  if (skip == '1' || skip == '3') return kNotConverted;
  const bool option = CharAt(t, len, 2) == 'O';
  CString leg2 = Col(t, len, 49, 10);
  leg2.Trim();
  const bool two = !leg2.IsEmpty();
  o.m_nDealKind = option ? (two ? 3 : 2) : (two ? 6 : 1);
  o.m_nTradeType = option ? (two ? 8 : 6) : (two ? 10 : 5);
  o.m_nMarket = 3;
  o.m_nAccountKind = 2;
  CString number = Col(t, len, 19, 5);
  number.Trim();
  o.m_strOrderNo = number;
  o.m_cBS = CharAt(t, len, 24);
  o.m_nPriceType = CharAt(t, len, 25) == 'M' ? 4 : 0;
  const char offset = CharAt(t, len, 27);
  o.m_nOffset = offset == '1' ? 1 : offset == '2' ? 3 : 0;
  SetSymbol(o, Col(t, len, 28, 10), "");
  o.m_dPrice = NumCol(t, len, 39, 10) / 1000.0;
  if (two) SetSecondLeg(o, CharAt(t, len, 38), leg2, CharAt(t, len, 59), NumCol(t, len, 60, 10) / 1000.0);
  o.m_nPriceFlag = CharAt(t, len, 95) == '1' ? 1 : 0;
  o.m_tUpdate = ParseQueryDateTime(Col(t, len, 78, 8), Col(t, len, 86, 6)).seconds;
  ApplyStatus(o, 2, static_cast<int>(NumCol(t, len, 3, 2)), status);
  ApplyVolumes(o, NumCol(t, len, 70, 4), NumCol(t, len, 74, 4), true);
  if (two) TwoLegFillPrice(o);
  return kConverted;
}

// The fields of one part of a tagged text, read in place: the first value
// of each number below 64 (no report reads a higher one), so a report costs
// no copy of the fields it does not take.
class TagView {
 public:
  static constexpr int kMax = 64;
  void Put(int n, const char* p, size_t len) {
    ++m_nItems;
    if (n >= kMax || m_set[n]) return;
    m_set[n] = true;
    m_at[n] = p;
    m_len[n] = len;
  }
  int Items() const { return m_nItems; }
  bool Has(int n) const { return n >= 0 && n < kMax && m_set[n]; }
  std::string_view Get(int n) const { return Has(n) ? std::string_view(m_at[n], m_len[n]) : std::string_view(); }

 private:
  const char* m_at[kMax] = {};
  size_t m_len[kMax] = {};
  bool m_set[kMax] = {};
  int m_nItems = 0;
};

CString Field(const TagView& f, int n) {
  const std::string_view v = f.Get(n);
  return v.empty() ? CString() : CString(v.data(), static_cast<int>(v.size()));
}
bool Is(const TagView& f, int n, std::string_view text) { return f.Has(n) && f.Get(n) == text; }
char FirstOf(const TagView& f, int n) { return f.Get(n).empty() ? 0 : f.Get(n)[0]; }
long long NumOf(const TagView& f, int n) {
  const std::string_view v = f.Get(n);
  return Num(v.data(), v.data() + v.size());
}
// A field as the C text the readers of numbers and times take (on the
// stack unless it is long).
class CText {
 public:
  CText(const TagView& f, int n) {
    const std::string_view v = f.Get(n);
    if (v.size() < sizeof m_short) {
      if (!v.empty()) std::memcpy(m_short, v.data(), v.size());
      m_short[v.size()] = 0;
    } else {
      m_long.assign(v);
    }
  }
  const char* c_str() const { return m_long.empty() ? m_short : m_long.c_str(); }

 private:
  char m_short[64];
  std::string m_long;
};
double DblOf(const TagView& f, int n) { return std::atof(CText(f, n).c_str()); }
QueryTimeStamp TimeOf(const TagView& f, int nDate, int nTime) {
  return ParseQueryDateTime(CText(f, nDate).c_str(), CText(f, nTime).c_str());
}

int TaggedSecurities(const TagView& b, int kind, COrder& o, const StatusLookup& status) {
  if (kind == 3 && (Is(b, 35, "1") || Is(b, 35, "3"))) return kNotConverted;
  SecuritiesCommon(o, kind);
  o.m_nTradeType = kind == 6 ? 9 : TradeTypeOfCode(FirstOf(b, 5));
  o.m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(static_cast<int>(NumOf(b, 6)));
  o.m_strOrderNo = Field(b, 4);
  o.m_strOrderNo.Trim();
  o.m_strExchange = Field(b, 37);
  SetSymbol(o, Field(b, 9), o.m_strExchange);
  o.m_dPrice = DblOf(b, 18);
  if (const char c = FirstOf(b, 7)) o.m_cTIF = c;
  o.m_cBS = kind == 6 ? Side6(FirstOf(b, 8)) : FirstOf(b, 8);
  o.m_nPriceFlag = Is(b, 32, "1") ? 1 : 0;
  o.m_tUpdate = TimeOf(b, 30, b.Get(59).empty() ? 31 : 59).seconds;
  ApplyStatus(o, kind == 6 ? 4 : 1, static_cast<int>(NumOf(b, 1)), status);
  ApplyVolumes(o, NumOf(b, 22), NumOf(b, 23), false);
  if (kind == 3) FillInLots(o, FirstOf(b, 33));
  return kConverted;
}

int TaggedFutures(const TagView& b, COrder& o, const StatusLookup& status) {
  if (Is(b, 35, "1") || Is(b, 35, "3")) return kNotConverted;
  const bool option = Is(b, 12, "O");
  CString leg2 = Field(b, 11);
  leg2.Trim();
  const bool two = !leg2.IsEmpty();
  o.m_nDealKind = option ? (two ? 3 : 2) : (two ? 6 : 1);
  o.m_nTradeType = option ? (two ? 8 : 6) : (two ? 10 : 5);
  o.m_nMarket = 4;
  o.m_nAccountKind = 2;
  o.m_strOrderNo = Field(b, 4);
  o.m_strOrderNo.Trim();
  o.m_nPriceType = Is(b, 7, "M") ? 4 : 0;
  o.m_cBS = FirstOf(b, b.Get(8).empty() ? 15 : 8);
  const char offset = FirstOf(b, 14);
  o.m_nOffset = offset == '1' ? 1 : offset == '2' ? 3 : 0;
  SetSymbol(o, Field(b, 10), "");
  o.m_dPrice = DblOf(b, 19);
  if (two) SetSecondLeg(o, FirstOf(b, 15), leg2, FirstOf(b, 16), DblOf(b, 20));
  o.m_nPriceFlag = Is(b, 32, "1") ? 1 : 0;
  // The broker's stamp to the millisecond, for the report and the order alike.
  const QueryTimeStamp at = TimeOf(b, 30, 31);
  o.m_tUpdate = o.m_tCreate = o.m_tConfirm = at.seconds;
  o.m_nUpdateMs = at.milliseconds;
  ApplyStatus(o, 2, static_cast<int>(NumOf(b, 1)), status);
  ApplyVolumes(o, NumOf(b, 22), NumOf(b, 23), true);
  if (two) TwoLegFillPrice(o);
  return kConverted;
}

}  // namespace

void SetReportSymbol(COrder& o, const CString& code, const CString& exchange) { SetSymbol(o, code, exchange); }

StatusLookup ServiceStatus(LPCSTR lpszTSID) {
  const CString id = lpszTSID ? lpszTSID : "";
  return [id](int nList, int nCode, StatusInfo& info) {
    int flags = 0;
    std::string text, key;
    if (id.IsEmpty() || !QuillPGetTSReportStatus(id, nList, nCode, &flags, text, key)) return FALSE;
    info.nFlags = flags;
    info.strText = text.c_str();
    info.strKeyTemplate = key.c_str();
    return TRUE;
  };
}

namespace {

// Each item of [p, end) that reads: one separator after a number of at
// most six digits; put(number, value, length). The number of items read.
template <class Put>
int ForEachTag(const char* p, const char* end, Put put) {
  int items = 0;
  for (const char* item = p; item <= end;) {
    const char* stop = static_cast<const char*>(std::memchr(item, '\x07', static_cast<size_t>(end - item)));
    if (!stop) stop = end;
    const char* sep = static_cast<const char*>(std::memchr(item, '\x06', static_cast<size_t>(stop - item)));
    if (sep && sep > item && sep - item <= 6 &&
        !std::memchr(sep + 1, '\x06', static_cast<size_t>(stop - sep - 1))) {
      int key = 0;
      bool digits = true;
      for (const char* k = item; digits && k < sep; ++k) {
        digits = *k >= '0' && *k <= '9';
        key = key * 10 + (*k - '0');
      }
      if (digits) {
        put(key, sep + 1, static_cast<size_t>(stop - sep - 1));
        ++items;
      }
    }
    item = stop + 1;
  }
  return items;
}

// A tagged text's header [text, sep) and body [sep + 1, end); a body only
// when the text holds exactly one 0x05.
struct TaggedParts {
  const char *text, *sep, *end;
  bool hasBody;
};
TaggedParts SplitParts(LPCSTR lpszText) {
  TaggedParts t;
  t.text = lpszText ? lpszText : "";
  t.end = t.text + std::strlen(t.text);
  t.sep = static_cast<const char*>(std::memchr(t.text, '\x05', static_cast<size_t>(t.end - t.text)));
  t.hasBody = t.sep && !std::memchr(t.sep + 1, '\x05', static_cast<size_t>(t.end - t.sep - 1));
  return t;
}

}  // namespace

int ConvertTagged(LPCSTR lpszText, COrder& order, const StatusLookup& status) {
  const TaggedParts t = SplitParts(lpszText);
  TagView header, body;
  const auto putHeader = [&](int key, const char* v, size_t n) { header.Put(key, v, n); };
  if (!ForEachTag(t.text, t.sep ? t.sep : t.end, putHeader)) return kDropped;
  // Class 3 is the broker's own and is neither converted nor told (no sound).
  if (!Is(header, 1, "2") || !header.Has(5)) return kDropped;
  const auto putBody = [&](int key, const char* v, size_t n) { body.Put(key, v, n); };
  if (!t.hasBody || !ForEachTag(t.sep + 1, t.end, putBody)) return kDropped;
  const int kind = static_cast<int>(NumOf(header, 5));
  switch (kind) {
    case 3:
    case 6: return TaggedSecurities(body, kind, order, status);
    case 4: return TaggedFutures(body, order, status);
    case 1:
    case 2:
    case 5: return kNotConverted;  // overseas: no service here trades it
    default: return kDropped;
  }
}

int ConvertFixed(LPCSTR lpszText, size_t nLength, COrder& order, const StatusLookup& status) {
  if (!lpszText || nLength < 1 || nLength > 266) return kDropped;
  const int kind = static_cast<int>(NumCol(lpszText, nLength, 0, 2));
  switch (kind) {
    case 3:
    case 6: return FixedSecurities(lpszText, nLength, kind, order, status);
    case 4: return FixedFutures(lpszText, nLength, order, status);
    default: return kNotConverted;
  }
}

CString FormatActReportText(const COrder* pOrder, LPCSTR lpszServiceName, LPCSTR lpszUserID,
                            LPCSTR lpszKeyTemplate) {
  const CString service = lpszServiceName ? lpszServiceName : "";
  CString out;
  if (!pOrder) {
    out.Format("Q:%s:0:0::1", (LPCSTR)service);
    return out;
  }
  const CString uid = lpszUserID ? lpszUserID : "";
  CString tmpl = lpszKeyTemplate ? lpszKeyTemplate : "";
  if (!tmpl.IsEmpty()) {
    CString kind, tt;
    kind.Format("%d", pOrder->m_nDealKind);
    tt.Format("%d", pOrder->m_nTradeType);
    tmpl.Replace("[TSID]", service);
    tmpl.Replace("[TYPE]", kind);
    tmpl.Replace("[TT]", tt);
    tmpl.Replace("[UID]", uid);
    return tmpl;
  }
  out.Format("Q:%s:%d:%d:%s:%d", (LPCSTR)service, pOrder->m_nDealKind, pOrder->m_nTradeType, (LPCSTR)uid,
             pOrder->m_nReportFlag);
  return out;
}

}  // namespace orderreport
