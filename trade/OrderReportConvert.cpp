#include "OrderReportConvert.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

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

// A number column: blanks and leading zeros do not count.
long long Num(const CString& s) {
  CString t = s;
  t.Trim();
  return t.IsEmpty() ? 0 : std::atoll(t);
}

char First(const CString& s) { return s.IsEmpty() ? 0 : s[0]; }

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
  const char skip = First(Col(t, len, 93, 1));
  if (kind == 3 && (skip == '1' || skip == '3')) return kNotConverted;
  SecuritiesCommon(o, kind);
  o.m_nTradeType = kind == 6 ? 9 : TradeTypeOfCode(First(Col(t, len, 20, 1)));
  o.m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(static_cast<int>(Num(Col(t, len, 21, 1))));
  CString number = Col(t, len, 15, 5);
  number.Trim();
  o.m_strOrderNo = number;
  const CString exchange = Col(t, len, 89, 4);
  o.m_strExchange = exchange;
  o.m_strExchange.Trim();
  SetSymbol(o, Col(t, len, 22, 6), exchange);
  o.m_dPrice = Num(Col(t, len, 28, 8)) / 100.0;
  if (const char c = First(Col(t, len, 36, 1))) o.m_cTIF = c;
  const char side = First(Col(t, len, 37, 1));
  o.m_cBS = kind == 6 ? Side6(side) : side;
  o.m_nPriceFlag = First(Col(t, len, 71, 1)) == '1' ? 1 : 0;
  o.m_tUpdate = ParseQueryDateTime(Col(t, len, 54, 8), Col(t, len, 62, 6)).seconds;
  ApplyStatus(o, kind == 6 ? 4 : 1, static_cast<int>(Num(Col(t, len, 2, 2))), status);
  ApplyVolumes(o, Num(Col(t, len, 38, 8)), Num(Col(t, len, 46, 8)), false);
  if (kind == 3) FillInLots(o, First(Col(t, len, 112, 1)));
  return kConverted;
}

int FixedFutures(LPCSTR t, size_t len, COrder& o, const StatusLookup& status) {
  const char skip = First(Col(t, len, 112, 1));
  if (skip == '1' || skip == '3') return kNotConverted;
  const bool option = First(Col(t, len, 2, 1)) == 'O';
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
  o.m_cBS = First(Col(t, len, 24, 1));
  o.m_nPriceType = First(Col(t, len, 25, 1)) == 'M' ? 4 : 0;
  const char offset = First(Col(t, len, 27, 1));
  o.m_nOffset = offset == '1' ? 1 : offset == '2' ? 3 : 0;
  SetSymbol(o, Col(t, len, 28, 10), "");
  o.m_dPrice = Num(Col(t, len, 39, 10)) / 1000.0;
  if (two) {
    o.m_strSymbolID2 = leg2;
    o.m_cBS2 = First(Col(t, len, 59, 1));
    o.m_dPrice2 = Num(Col(t, len, 60, 10)) / 1000.0;
  }
  o.m_nPriceFlag = First(Col(t, len, 95, 1)) == '1' ? 1 : 0;
  o.m_tUpdate = ParseQueryDateTime(Col(t, len, 78, 8), Col(t, len, 86, 6)).seconds;
  ApplyStatus(o, 2, static_cast<int>(Num(Col(t, len, 3, 2))), status);
  ApplyVolumes(o, Num(Col(t, len, 70, 4)), Num(Col(t, len, 74, 4)), true);
  return kConverted;
}

CString Field(const Fields& f, int n) {
  auto it = f.find(n);
  return it == f.end() ? CString() : it->second;
}

int TaggedSecurities(const Fields& b, int kind, COrder& o, const StatusLookup& status) {
  const CString skip = Field(b, 35);
  if (kind == 3 && (skip == "1" || skip == "3")) return kNotConverted;
  SecuritiesCommon(o, kind);
  o.m_nTradeType = kind == 6 ? 9 : TradeTypeOfCode(First(Field(b, 5)));
  o.m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(static_cast<int>(Num(Field(b, 6))));
  o.m_strOrderNo = Field(b, 4);
  o.m_strOrderNo.Trim();
  o.m_strExchange = Field(b, 37);
  SetSymbol(o, Field(b, 9), o.m_strExchange);
  o.m_dPrice = std::atof(Field(b, 18));
  if (const char c = First(Field(b, 7))) o.m_cTIF = c;
  o.m_cBS = kind == 6 ? Side6(First(Field(b, 8))) : First(Field(b, 8));
  o.m_nPriceFlag = Field(b, 32) == "1" ? 1 : 0;
  const CString time = Field(b, 59).IsEmpty() ? Field(b, 31) : Field(b, 59);
  o.m_tUpdate = ParseQueryDateTime(Field(b, 30), time).seconds;
  ApplyStatus(o, kind == 6 ? 4 : 1, static_cast<int>(Num(Field(b, 1))), status);
  ApplyVolumes(o, Num(Field(b, 22)), Num(Field(b, 23)), false);
  if (kind == 3) FillInLots(o, First(Field(b, 33)));
  return kConverted;
}

int TaggedFutures(const Fields& b, COrder& o, const StatusLookup& status) {
  const CString skip = Field(b, 35);
  if (skip == "1" || skip == "3") return kNotConverted;
  const bool option = Field(b, 12) == "O";
  CString leg2 = Field(b, 11);
  leg2.Trim();
  const bool two = !leg2.IsEmpty();
  o.m_nDealKind = option ? (two ? 3 : 2) : (two ? 6 : 1);
  o.m_nTradeType = option ? (two ? 8 : 6) : (two ? 10 : 5);
  o.m_nMarket = 4;
  o.m_nAccountKind = 2;
  o.m_strOrderNo = Field(b, 4);
  o.m_strOrderNo.Trim();
  o.m_nPriceType = Field(b, 7) == "M" ? 4 : 0;
  o.m_cBS = First(Field(b, 8).IsEmpty() ? Field(b, 15) : Field(b, 8));
  const char offset = First(Field(b, 14));
  o.m_nOffset = offset == '1' ? 1 : offset == '2' ? 3 : 0;
  SetSymbol(o, Field(b, 10), "");
  o.m_dPrice = std::atof(Field(b, 19));
  if (two) {
    o.m_strSymbolID2 = leg2;
    o.m_cBS2 = First(Field(b, 16));
    o.m_dPrice2 = std::atof(Field(b, 20));
  }
  o.m_nPriceFlag = Field(b, 32) == "1" ? 1 : 0;
  o.m_tUpdate = ParseQueryDateTime(Field(b, 30), Field(b, 31)).seconds;
  ApplyStatus(o, 2, static_cast<int>(Num(Field(b, 1))), status);
  ApplyVolumes(o, Num(Field(b, 22)), Num(Field(b, 23)), true);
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

BOOL ParseTags(const CString& part, Fields& fields) {
  fields.clear();
  int start = 0;
  const int len = part.GetLength();
  while (start <= len) {
    int end = part.Find('\x07', start);
    if (end < 0) end = len;
    const CString item = part.Mid(start, end - start);
    const int sep = item.Find('\x06');
    // Exactly two parts: one separator.
    if (sep > 0 && item.Find('\x06', sep + 1) < 0) {
      const CString key = item.Left(sep);
      bool digits = true;
      for (int i = 0; i < key.GetLength(); ++i) digits = digits && key[i] >= '0' && key[i] <= '9';
      if (digits && key.GetLength() <= 6) fields.emplace(std::atoi(key), item.Mid(sep + 1));  // the first value stays
    }
    start = end + 1;
  }
  return fields.empty() ? FALSE : TRUE;
}

BOOL SplitTagged(LPCSTR lpszText, Fields& header, Fields& body, BOOL& bHasBody) {
  const CString t = lpszText ? lpszText : "";
  const int sep = t.Find('\x05');
  bHasBody = sep >= 0 && t.Find('\x05', sep + 1) < 0 ? TRUE : FALSE;
  if (!ParseTags(sep >= 0 ? t.Left(sep) : t, header)) return FALSE;
  if (!bHasBody || !ParseTags(t.Mid(sep + 1), body)) {
    bHasBody = FALSE;
    body.clear();
  }
  return TRUE;
}

int ConvertTagged(LPCSTR lpszText, COrder& order, const StatusLookup& status) {
  Fields header, body;
  BOOL hasBody = FALSE;
  if (!SplitTagged(lpszText, header, body, hasBody)) return kDropped;
  const CString cls = Field(header, 1);
  if (cls == "3") return kNotConverted;
  if (cls != "2" || !header.count(5)) return kDropped;
  if (!hasBody) return kDropped;
  const int kind = static_cast<int>(Num(Field(header, 5)));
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
  const int kind = static_cast<int>(Num(Col(lpszText, nLength, 0, 2)));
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
