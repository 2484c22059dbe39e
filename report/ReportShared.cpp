/*
 * Helpers shared by the report windows: tables of column keys, the text form of saved column
 * layouts, price formatting and limit checks, and small conversions and measurements. BuildSection
 * writes a layout section, FindSection locates it, ReplaceSection swaps it, and ParseSort and
 * ParseVisibility read it back against a list of keys. The limit checks compare prices in the form
 * FormatReportPrice prints. Apart from the constant tables the functions keep no state, though
 * some read the global stock manager, the user's settings or live quotes.
 */
#include "ReportShared.h"

#include <KorrProxy.h>
#include <OrderHelper.h>
#include <OrderUtil.h>
#include <SymbolTableMgr.h>
#include <VeltProxy.h>
#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ReportGridModel.h"
#include "StockMgr.h"

// ---- column sets

const CReportColumnSet* FindReportColumnSet(LPCSTR lpszName) {
  // Built on the first call and kept until the program ends, so returned pointers stay valid.
  // Saved layouts refer to columns by these key texts: a renamed key no longer matches what was
  // saved and falls back to visible. ParseSort reports a position in the key list it is given, so
  // the order matters as well.
  static const CReportColumnSet kSets[] = {
      {"CMatchSortDataTime", "/CMatchSortDataTime",
       {"TIME", "NO", "ID", "TYPE", "NOTE", "ASKPRICE", "ASKAMOUNT", "STATE", "BIDPRICE", "BIDAMOUNT", "VOLREMAIN",
        "PRICE", "SOURCE"}},
      {"CMatchSortDataID", "/CMatchSortDataID",
       {"TIME", "NO", "ID", "TYPE", "NOTE", "ASKPRICE", "ASKAMOUNT", "STATE", "BIDPRICE", "BIDAMOUNT", "VOLREMAIN",
        "PRICE", "SOURCE"}},
      {"CMatchQueryData", "/CMatchQueryData",
       {"NO", "ID", "TYPE", "BIDAMOUNT", "BIDPRICE", "BIDTOTAL", "BIDTIME", "PRICE", "PRICEFLUCTUATION", "VOLUME",
        "SOURCE"}},
      {"CMatchTradeMergerData", "/CMatchTradeMergerData",
       {"NO", "ID", "TYPE", "ASKAMOUNT", "ASKPRICE", "ASKTIME", "BIDAMOUNT", "VOLREMAIN", "ADDUPAMOUNT", "BIDPRICE",
        "BIDTOTAL", "BIDTIME", "SOURCE"}},
      {"CMatchArrangeByAuthNoData", "/CMatchArrangeByAuthNoData",
       {"NO", "STOCK", "BSTYPE", "MATCHPRICE", "MATCHVOL", "MATCHAMOUNT", "RTPRICE"}},
      {"CMatchStatisticsByBSData", "/CMatchStatisticsByBSData",
       {"STOCK", "BSTYPE", "MATCHPRICE", "MATCHVOL", "MATCHAMOUNT", "RTPRICE"}},
      {"CStoreQueryData", "/CStoreQueryData",
       {"ID", "PRICERT", "PRICECHANGERATIO", "CASHPRE", "CASHBUY", "CASHSELL", "CASHREMAINDER", "CASHUSABILITY",
        "AGENTPRE", "AGENTBUY", "AGENTSELL", "AGENTREMAINDER", "AGENTUSABILITY", "CERTIFICATEPRE", "CERTIFICATEBUY",
        "CERTIFICATESELL", "CERTIFICATEREMAINDER", "CERTIFICATEUSABILITY", "EQUEL"}},
      {"CFinanceQueryPreData", "/CFinanceQueryPreData",
       {"ID", "TYPE", "AMOUNT", "BIDDATE", "COLLATERAL", "GUARANTEE", "PREPRESERVERATIO", "PRESERVERATIO", "PRICE"}},
      {"CFinanceDetailPreData", "/CFinanceDetailPreData",
       {"ID", "TYPE", "MATCHVOL", "MATCHPRICE", "MATCHDATE", "COLLATERAL", "GUARANTEE", "PRESERVERATIO",
        "REFERPRESERVERATIO", "RTPRICE"}},
      {"CMatchFutOptQueryData", "/CMatchFutOptQueryData",
       {"TIME", "NO", "ID", "TYPE", "EQUEL", "NOTE", "ASKPRICE", "ASKAMOUNT", "STATE", "BIDPRICE", "BIDAMOUNT",
        "VOLREMAIN", "PRICE", "SOURCE"}},
      {"CFXOPTOICollectQueryData", "/CFXOPTOICollectQueryData",
       {"ASSORTMENT", "CONTRACT", "BS", "MATCHPRICE", "OI", "OIPL", "RTPRICE", "HOLDINGEARNESTMONEY",
        "ORIGINALEARNESTMONEY", "BALANCE"}},
      {"CFXOPTOIRealTimeQueryData", "/CFXOPTOIRealTimeQueryData",
       {"CONTRACT", "BS", "MATCHPRICE", "OI", "OIPL", "RTPRICE", "BALANCE"}},
      {"CFXOPTOIYesterdayQueryData", "/CFXOPTOIYesterdayQueryData",
       {"CONTRACT", "BS", "MATCHPRICE", "OI", "OIPL", "RTPRICE", "BALANCE"}},
      {"CFXOPTOIClassificationQueryData", "/CFXOPTOIClassificationQueryData",
       {"ASSORTMENT", "CONTRACT", "BS", "MATCHDATE", "AUTHNO", "MATCHNO", "MATCHPRICE", "OI", "OIPL", "RTPRICE",
        "HOLDINGEARNESTMONEY", "ORIGINALEARNESTMONEY", "BALANCE"}},
      {"CFXOPTOffsetQueryData", "/CFXOPTOffsetQueryData",
       {"CONTRACT", "MATCHDATE", "AUTHNO", "MATCHNO", "BS", "MATCHPRICE", "MATCHVOL", "OFFSETPL"}},
  };
  for (const CReportColumnSet& s : kSets)
    if (lpszName && std::strcmp(s.name, lpszName) == 0) return &s;
  return nullptr;
}

// ---- the layout text

namespace reportlayout {

CString BuildSection(LPCSTR lpszName, LPCSTR lpszEndName, const std::vector<Column>& columns, LPCSTR lpszSortMarker,
                     LPCSTR lpszSort) {
  CString s = lpszName;
  // For example, NO visible and ID hidden in CMatchQueryData give
  // "CMatchQueryData,NO,1,ID,0,/CMatchQueryData;".
  for (const Column& c : columns) s += "," + c.key + (c.bVisible ? ",1" : ",0");
  // The sort is written as a pair just like a column, which keeps the name and value rhythm
  // ParseVisibility steps through.
  if (lpszSortMarker && lpszSort) s += CString(",") + lpszSortMarker + "," + lpszSort;
  s += CString(",") + lpszEndName + ";";
  return s;
}

CString SortText(int nDirection, LPCSTR lpszKey) {
  // A missing key counts as no sort, whatever the direction.
  if (nDirection == 0 || !lpszKey) return "0_";
  return CString(nDirection > 0 ? "1_" : "-1_") + lpszKey;
}

BOOL FindSection(const CString& strText, LPCSTR lpszName, LPCSTR lpszEndName, int& nStart, int& nLength) {
  const int start = strText.Find(lpszName);
  if (start < 0) return FALSE;
  // The search starts at the section's name, so an end name standing earlier in the text is not
  // taken.
  const int end = strText.Find(lpszEndName, start);
  if (end < 0) return FALSE;
  nStart = start;
  // The extra character is the closing semicolon. The minimum covers a text that ends right after
  // the end name, where the length would otherwise run one past it.
  nLength = std::min(strText.GetLength(), end + int(std::strlen(lpszEndName)) + 1) - start;
  return TRUE;
}

CString ReplaceSection(const CString& strSaved, const CString& strNew, LPCSTR lpszName, LPCSTR lpszEndName) {
  if (strSaved.IsEmpty()) return strNew;
  CString out = strSaved;
  int start = 0, length = 0;
  // Without a complete old section nothing is deleted and the new one is simply added. A replaced
  // section moves to the end of the text, so the order of sections is not fixed.
  if (FindSection(out, lpszName, lpszEndName, start, length)) out.Delete(start, length);
  return out + strNew;
}

void ParseSort(const CString& strSection, LPCSTR lpszSortMarker, const std::vector<LPCSTR>& keys, int& nPosition,
               int& nDirection) {
  // Set first, so each early return below means "no sort".
  nPosition = -1;
  nDirection = 0;
  if (!lpszSortMarker || !*lpszSortMarker) return;
  const int at = strSection.Find(lpszSortMarker);
  if (at < 0) return;
  // The sort value lies between the two commas after the marker. In "...,marker,-1_NO,/..." it is
  // "-1_NO", which gives key "NO" and direction -1.
  const int c1 = strSection.Find(',', at);
  const int c2 = c1 < 0 ? -1 : strSection.Find(',', c1 + 1);
  if (c2 < 0) return;
  const CString part = strSection.Mid(c1 + 1, c2 - c1 - 1);
  const int us = part.Find('_');
  if (us < 0) return;
  // Only the first underscore separates, so a key may contain more of them. "0_" leaves an empty
  // key, which matches no named column.
  const CString key = part.Mid(us + 1);
  for (size_t i = 0; i < keys.size(); ++i)
    if (key == keys[i]) {
      nPosition = int(i);
      nDirection = std::atoi(part.Left(us));
      return;
    }
}

std::vector<BOOL> ParseVisibility(const CString& strSection, const std::vector<LPCSTR>& keys) {
  // Visible is the default, so a column added after a layout was saved shows up.
  std::vector<BOOL> out(keys.size(), TRUE);
  std::vector<CString> parts;
  // The comparison includes the length itself, so the piece after the last comma is also taken,
  // even when empty.
  for (int pos = 0; pos <= strSection.GetLength();) {
    int comma = strSection.Find(',', pos);
    if (comma < 0) comma = strSection.GetLength();
    parts.push_back(strSection.Mid(pos, comma - pos));
    pos = comma + 1;
  }
  // Part 0 is the section's name, and pairs follow from part 1. The end name has no partner and is
  // left out by the bound. A sort pair such as "1_NO" is skipped, as its value is neither "0" nor
  // "1".
  for (size_t i = 1; i + 1 < parts.size(); i += 2)
    for (size_t k = 0; k < keys.size(); ++k)
      if (parts[i] == keys[k] && (parts[i + 1] == "0" || parts[i + 1] == "1")) out[k] = parts[i + 1] == "1";
  return out;
}

}  // namespace reportlayout

// ---- prices

CString FormatReportPrice(double dValue, const CStockKey* pKey, LPCSTR lpszFormat) {
  CString text;
  if (!pKey || !pKey->IsAttrValid()) {
    text.Format(lpszFormat ? lpszFormat : "%.2f", dValue);
    return text;
  }
  const int decimals = pKey->GetDecimalPt();
  double v = dValue;
  // Half a unit of the last decimal is added away from zero, because the cast below cuts off the
  // fraction. With two decimals 12.346 becomes 12.351 and then 1235; -12.346 becomes -1235.
  if (v != 0) v += (v > 0 ? 5.0 : -5.0) / std::pow(10.0, decimals + 1);
  const int scaled = static_cast<int>(v * std::pow(10.0, decimals));
  pKey->GetPriceString(scaled, text);
  return text;
}

namespace {

BOOL IsLimitPrice(LPCSTR lpszID, CStockKey* pKey, double dPrice, int nField, LPCSTR lpszItem) {
  double limit = 0;
  // The quote comes first: its field is a whole number scaled by the key's decimals, so 11050 with
  // two decimals is 110.5. Zero and kStockNoValue count as no limit.
  if (pKey && pKey->IsQuoteValid()) {
    const int v = pKey->GetField(nField);
    if (v != kStockNoValue && v != 0) limit = v / std::pow(10.0, pKey->GetDecimalPt());
  }
  // Second source: the symbol table, asked by item number. If neither source has a limit, the
  // answer is FALSE.
  if (limit == 0 && g_pStockMgr && lpszID && *lpszID) {
    CString text;
    if (CSymbolTableMgr* pTable = g_pStockMgr->GetSymbolTableMgr())
      if (pTable->LookUpSymbolGetString(std::atoi(lpszItem), lpszID, "", text)) limit = std::atof(text);
  }
  if (limit == 0) return FALSE;
  // Compared as printed text, so tiny binary differences between the two doubles do not matter.
  return FormatReportPrice(limit, pKey) == FormatReportPrice(dPrice, pKey);
}

}  // namespace

// Field 10 of the quote and item 170 of the symbol table are the same limit from two sources; 11
// and 171 below pair up likewise.
BOOL IsLimitUpPrice(LPCSTR lpszID, CStockKey* pKey, double dPrice) { return IsLimitPrice(lpszID, pKey, dPrice, 10, "170"); }
BOOL IsLimitDownPrice(LPCSTR lpszID, CStockKey* pKey, double dPrice) {
  return IsLimitPrice(lpszID, pKey, dPrice, 11, "171");
}

CString ToProgramSymbolId(LPCSTR lpszText) {
  char buf[20] = {};
  // A conversion that succeeds but leaves the buffer empty is treated as unknown, and the text
  // comes back as given. A null text gives an empty string.
  if (lpszText && *lpszText && VeltGetLumoID(-1, lpszText, buf) && buf[0]) return buf;
  return lpszText ? lpszText : "";
}

int ReadNetRule() {
  char buf[1024] = {};
  // The result is not checked: an untouched buffer stays zeroed, so the rule comes out as 0, as it
  // does for text that is not a number.
  KorrGetUserInfo(24, buf, "NetRule");
  buf[sizeof buf - 1] = '\0';
  CString value = buf;
  const int gt = value.Find('>');
  // Takes the content of a tagged value: from "<a>1</a>" first "1</a>" remains, then "1".
  if (gt >= 0) value = value.Mid(gt + 1);
  const int lt = value.Find('<');
  if (lt >= 0) value = value.Left(lt);
  value.Trim();
  return std::atoi(value);
}

CString GroupNumber(const CString& strNumber) { return COrderUtil::ConvertNumber((LPCSTR)strNumber, -1); }

void CopyReportText(char* pField, size_t nSize, const CString& strText) {
  std::memset(pField, 0, nSize);
  // nSize must be at least 1, since nSize - 1 is unsigned and would wrap at 0. A field of 8 bytes
  // keeps the first 7 of a longer text.
  std::memcpy(pField, (LPCSTR)strText, std::min(nSize - 1, size_t(strText.GetLength())));
}

BOOL FormatMatchSummary(CAuthMatchSummary* pSummary, CString first[6], CString second[6], int nNetRule) {
  if (!pSummary) return FALSE;
  // The two tables give the display order: each column shows an even entry on the first line and
  // the odd entry after it on the second.
  static const int kFirst[6] = {6, 0, 8, 2, 10, 4};
  static const int kSecond[6] = {7, 1, 9, 3, 11, 5};
  if (nNetRule == 1)
    for (int i : {10, 4, 11, 5}) pSummary->d[i] = -pSummary->d[i];
  for (int i = 0; i < 6; ++i) {
    first[i].Format("%.0f", pSummary->d[kFirst[i]]);
    second[i].Format("%.0f", pSummary->d[kSecond[i]]);
  }
  return TRUE;
}

BOOL IsSymbolType6(const CStockKey* pKey) { return pKey && pKey->GetSymbolType() == 6; }

namespace {

int MeasureIn(CWnd* pWnd, const CString& strText, CFont* pFont) {
  if (strText.IsEmpty() || !pWnd || !pWnd->GetSafeHwnd()) return 0;
  CClientDC dc(pWnd);
  CFont* old = pFont ? dc.SelectObject(pFont) : nullptr;
  const int cx = dc.GetTextExtent(strText).cx;
  // The old font goes back in before the DC is released, so pFont is not left selected.
  if (old) dc.SelectObject(old);
  return cx;
}

}  // namespace

int GetWideCharWidth(CWnd* pWnd, const CReportFontSet* pFonts) {
  return MeasureIn(pWnd, "國", pFonts ? pFonts->GetFont(0) : nullptr);
}

int GetDigitWidth(CWnd* pWnd, const CReportFontSet* pFonts) {
  return MeasureIn(pWnd, "8", pFonts ? pFonts->GetFont(1) : nullptr);
}

int GetTextWidth(CWnd* pWnd, const CString& strText, CFont* pFont) { return MeasureIn(pWnd, strText, pFont); }

int TdfHeaderType(LPCSTR lpszCode) {
  static const char* const kCodes[] = {"F022", "F030", "F031", "F040", "Q011"};
  for (int i = 0; i < 5; ++i)
    if (lpszCode && std::strcmp(lpszCode, kCodes[i]) == 0) return i + 1;
  return 0;
}

double CalcCreditRatio(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, double& dRatio) {
  // Returns 0 here but leaves dRatio alone, unlike the end of the function, where both agree.
  if (!pHelper || pHelper->ViewLayoutCredit().empty()) return 0;
  double value = 0, base = 0;
  for (const CCredit& c : pHelper->ViewLayoutCredit()) {
    // The pool is asked under the program's symbol id, so the position's own code is converted
    // first.
    const CString id = ToProgramSymbolId(c.m_strSymbol);
    double price = 0;
    if (pPool && pPool->AddPoolStockKey(id, 0, 1, 1)) {
      if (CStockKey* key = pPool->GetPoolStockKey(id)) {
        // Refreshes the key before its last price is read. A symbol without a price enters the
        // sums with 0.
        key->UpdateQuote();
        const int last = key->GetField(48);
        if (last != kStockNoValue) price = last / std::pow(10.0, key->GetDecimalPt());
      }
    }
    const double held = price * double(c.m_llVolume);
    // Types 5 and 6 fill the two sums the opposite way round, and other types are left out. Take a
    // type 5 position of 1000 at 50 with amount1 30000, and a type 6 position of 1000 at 20 with
    // amounts 20000 and 18000. The value is 50000 + 38000, the base 30000 + 20000, and the ratio
    // 1.76, a plain factor and not a percentage.
    if (c.m_nType == 5) {
      value += held;
      base += c.m_dAmount1;
    } else if (c.m_nType == 6) {
      value += c.m_dAmount1 + c.m_dAmount2;
      base += held;
    }
  }
  if (base != 0) dRatio = value / base;
  return dRatio;
}
