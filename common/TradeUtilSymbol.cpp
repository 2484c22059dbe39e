// CTradeUtil: what the user types as a symbol, the symbols' display texts and
// the trading library's order kinds.
#include <cstdlib>
#include <cstring>

#include "DealMgr.h"
#include "Order.h"
#include "TradeUtilSources.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephSymbol.h"

using tradeutil::TheSources;

namespace {

CZephLog theLog;

// Null covers both a missing stock manager and an unloaded list, so callers need a single test.
CZephSymbolListMgr* ListMgr() {
  ITradeStockMgr* p = TheSources().stockMgr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

CSymbolTableMgr* TableMgr() {
  ITradeStockMgr* p = TheSources().stockMgr;
  return p ? p->GetSymbolTableMgr() : nullptr;
}

// The stock manager's text look-up: FALSE without a stock manager or tables.
BOOL LookUpSymbolText(int nTable, const CString& id, const CString& key, CString& out) {
  CSymbolTableMgr* t = TableMgr();
  return t ? t->LookUpSymbolGetString(nTable, id, key, out) : FALSE;
}

// Reads a fixed-size record field, which may fill its array without a closing zero; strnlen keeps
// the read inside it.
CString FixedText(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

}  // namespace

// ---- symbol input

BOOL CTradeUtil::ParseSymbolInput(HWND hOwner, const CString& strText, CString& strID) {
  // Nothing is tried without a symbol list. After this come three stages, each used only when the
  // one before found nothing: the symbol table, the symbol library's search (only when no exchange
  // was split off), and the search dialog.
  CZephSymbolListMgr* pList = ListMgr();
  if (!pList) return FALSE;
  CString text = strText;
  text.Trim();
  const int P = text.Find('.');
  const int B = text.Find(' ');
  CString code, exch, name;
  bool hasName = true;
  // An exchange is split off only when a dot comes before the first space: "2330.TW ABC" has P 4
  // and B 7, giving "2330", "TW" and "ABC". In "ABC Co. Ltd" the space comes first, so the code is
  // "ABC" and the name "Co. Ltd".
  if (P > 0 && B > P) {
    code = text.Left(P);
    exch = text.Mid(P + 1, B - P - 1);
    name = text.Mid(B + 1);
  } else if (B <= 0) {
    // One word stays whole, dot included: "2330.TW" is looked up as the code with an empty
    // exchange.
    code = name = text;
    hasName = false;
  } else {
    code = text.Left(B);
    name = text.Mid(B + 1);
  }
  name.Trim();

  CString found;
  if (!exch.IsEmpty()) {
    if (LookUpSymbolText(1, code, exch, found) && !found.IsEmpty()) {
      strID = found;
      return TRUE;
    }
  } else {
    if (LookUpSymbolText(1, code, CString(), found) && !found.IsEmpty()) {
      strID = found;
      return TRUE;
    }
    SymbolInfo* recs = nullptr;
    int count = 0;
    if (!code.IsEmpty() && VeltFindSymbol(code, &recs, &count, 0, 0, -1) && recs) {
      int matches = 0;
      CString match;
      // The dot stops a code from matching a longer one: "23." does not begin "2330.TW".
      const CString prefix = code + ".";
      for (int i = 0; i < count; i++) {
        const CString recName = FixedText(recs[i].name, sizeof(recs[i].name));
        const CString recID = FixedText(recs[i].id, sizeof(recs[i].id));
        // With a name typed, both the name and the code must fit; with one word, either the
        // record's name or its full id must equal it. Case is ignored.
        const bool hit = hasName ? recName.CompareNoCase(name) == 0 &&
                                       recID.GetLength() >= prefix.GetLength() &&
                                       recID.Left(prefix.GetLength()).CompareNoCase(prefix) == 0
                                 : recName.CompareNoCase(code) == 0 || recID.CompareNoCase(code) == 0;
        if (hit) {
          ++matches;
          match = recID;
        }
      }
      delete[] recs;
      // Only a single hit is taken. With several, match holds just the last one, so the choice is
      // left to the dialog.
      if (matches == 1) {
        strID = match;
        return TRUE;
      }
    } else if (recs) {
      // The search can hand back an array even when it fails, and it is freed here as well.
      delete[] recs;
    }
  }

  // The user's exchange order is loaded into the list before the dialog opens; without a source an
  // empty order is passed.
  CUIntArray order;
  if (TheSources().userDefExchOrder) TheSources().userDefExchOrder(order);
  pList->LoadDefExchOrder(order);
  SymbolInfo info;
  std::memset(&info, 0, sizeof(info));
  if (!CZephSymbolListMgr::DoSearchUI(pList, TableMgr(), hOwner, text, &info, 0, NULL)) return FALSE;
  strID = FixedText(info.id, sizeof(info.id));
  return !strID.IsEmpty();
}

BOOL CTradeUtil::ResolveSymbolText(HWND hOwner, const CString& strText, CString& strID, CString& strDisplay) {
  // Locals keep the results until both steps succeed, so a failure changes neither output.
  CString id;
  if (!ParseSymbolInput(hOwner, strText, id)) return FALSE;
  CString display;
  if (!GetSymbolDisplayText(id, display)) return FALSE;
  strID = id;
  strDisplay = display;
  return TRUE;
}

BOOL CTradeUtil::ResolveSymbolEdit(CWnd* pEdit, HWND hOwner, CString strText, CString& strID,
                                   CString& strDisplay) {
  // A null edit is allowed and simply skips the window steps; an edit object without a window is
  // refused.
  if (pEdit && !pEdit->GetSafeHwnd()) return FALSE;
  // The edit is read only when no text was passed in. On success its content is replaced by the
  // display text.
  if (strText.IsEmpty() && pEdit) pEdit->GetWindowText(strText);
  if (!ResolveSymbolText(hOwner, strText, strID, strDisplay)) return FALSE;
  if (pEdit) pEdit->SetWindowText(strDisplay);
  return TRUE;
}

// ---- display texts

BOOL CTradeUtil::GetSymbolDisplayText(const CString& strID, CString& strDisplay) {
  if (!ListMgr() || strID.IsEmpty()) return FALSE;
  // The record the symbol library fills is the market-data proxy's.
  BaseAttr* block = nullptr;
  int count = 0;
  SymbolInfo info;
  std::memset(&info, 0, sizeof(info));
  // A returned record counts only if its id is not empty.
  BOOL ok = VeltGetBaseAttrs(strID, &block, &count, 1) && block && count > 0 && block[0].info.id[0];
  // Copied out before the block is freed, since the formatting below still needs it.
  if (ok) info = block[0].info;
  delete[] block;
  if (!ok) return FALSE;
  strDisplay = FormatSymbolPair(info);
  return TRUE;
}

BOOL GetSymbolInfoByName(LPCSTR lpszID, CString& strDisplay) {
  return CTradeUtil::GetSymbolDisplayText(lpszID ? CString(lpszID) : CString(), strDisplay);
}

CString CTradeUtil::FormatSymbolPair(const SymbolInfo& info) {
  CString id = FixedText(info.id, sizeof(info.id));
  const CString name = FixedText(info.name, sizeof(info.name));
  CZephSymbolListMgr* pList = ListMgr();
  // On a default exchange the id is cut at its first dot: "2330.TW" named ABC becomes "2330 ABC",
  // elsewhere "2330.TW ABC".
  if (pList && pList->IsDefaultExchange(info.exchange)) {
    const int dot = id.Find('.');
    if (dot >= 0) id = id.Left(dot);
  }
  CString out;
  out.Format("%s %s", id.GetString(), name.GetString());
  return out;
}

CString CTradeUtil::FormatSymbolWithName(const CString& strID, const CString& strKey, BOOL bWithName,
                                         BOOL bNeedExch) {
  // The exchange is checked only when no key was given; an id without one comes back unchanged.
  if (bNeedExch && strKey.IsEmpty()) {
    CString exch, code;
    CSymbolTableMgr* t = TableMgr();
    if (t) {
      t->GetSymbolAndExchID(strID, exch, code);
    } else {
      const int dot = strID.ReverseFind('.');
      if (dot >= 0) exch = strID.Mid(dot + 1);
    }
    if (exch.IsEmpty()) return strID;
  }
  CString found;
  if (!LookUpSymbolText(2, strID, strKey, found)) return strID;
  if (!bWithName) return found;
  CSymbolTableMgr* t = TableMgr();
  const CString name = t ? t->HandleDefaultExchangeSymbol(strID) : CString();
  if (found.IsEmpty() && name.IsEmpty()) return CString();
  CString out;
  // An empty table text is replaced by the name, so the result is "ABC(2330)" or, without a text,
  // "2330(2330)".
  out.Format("%s(%s)", found.IsEmpty() ? name.GetString() : found.GetString(), name.GetString());
  return out;
}

// An entry with an empty text still counts here, whereas GetSymbolTableName demands a text.
BOOL CTradeUtil::HasSymbolTableEntry(const CString& strID) {
  if (strID.IsEmpty() || !TheSources().stockMgr) return FALSE;
  CString text;
  return LookUpSymbolText(2, strID, CString(), text);
}

BOOL CTradeUtil::GetSymbolTableName(const CString& strID, CString& strName) {
  // Cleared before strID is tested, so the two arguments must not be the same string.
  strName.Empty();
  if (strID.IsEmpty() || !TheSources().stockMgr) return FALSE;
  return LookUpSymbolText(2, strID, CString(), strName) && !strName.IsEmpty();
}

// ---- indicator searches

namespace {
// Answers 0 only when there is no symbol list. The 1 does not tell whether anything was chosen: a
// cancelled or unavailable dialog gives it too, with the output texts unchanged.
int Search(int nKind, HWND hOwner, LPCSTR lpszStart, CString* outs[3], int* pKind) {
  if (!ListMgr()) return 0;
  auto& search = TheSources().indicatorSearch;
  if (!search) {
    theLog(8).Write("CTradeUtil - the indicator search dialogs are not available");
    return 1;
  }
  CStringArray texts;
  // Copies only as many texts as the search returned and skips null slots; the remaining outputs
  // keep their values.
  if (search(nKind, hOwner, lpszStart, texts, pKind))
    for (int i = 0; i < 3 && i < texts.GetSize(); i++)
      if (outs[i]) *outs[i] = texts[i];
  return 1;
}
}  // namespace

int CTradeUtil::SearchFinIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2) {
  CString* outs[3] = {&strOut1, &strOut2, nullptr};
  return Search(0, hOwner, lpszStart, outs, nullptr);
}

int CTradeUtil::SearchCommIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2,
                                    int& nKind) {
  CString* outs[3] = {&strOut1, &strOut2, nullptr};
  return Search(1, hOwner, lpszStart, outs, &nKind);
}

int CTradeUtil::SearchOptionIndicator(HWND hOwner, LPCSTR lpszStart, CString& strOut1, CString& strOut2,
                                      CString& strOut3) {
  CString* outs[3] = {&strOut1, &strOut2, &strOut3};
  return Search(2, hOwner, lpszStart, outs, nullptr);
}

// ---- order kinds

BOOL CTradeUtil::IsKindAllowedInMode(int nKind) {
  // Only kind 14 is ever refused, and only when the installed source reports service type 0 or 4.
  if (nKind != 14 || !TheSources().orloServiceType) return TRUE;
  const int type = TheSources().orloServiceType();
  return type == 0 || type == 4 ? FALSE : TRUE;
}

BOOL CTradeUtil::IsKindAllowedInApp(int nKind) {
  // The cast is null for a missing application and also for one of another class; both allow every
  // kind.
  if (!dynamic_cast<CZephAppBase*>(AfxGetApp())) return TRUE;
  return nKind == 1 || nKind == 2 || nKind == 4;
}

int CTradeUtil::GetOrderKindGroup(int nKind) {
  switch (nKind) {
    case 0:
    case 5: return 1;
    case 1:
    case 2:
    case 3:
    case 6: return 2;
    case 4: return 3;
    default: return -1;
  }
}

// The results are bit masks: 14 is 2 + 8 + 4, so kinds 1, 2 and 7 cover three bits. Unlisted
// kinds, such as 3 and 8, give 0, which overlaps no mask.
int CTradeUtil::GetTypeMask(int nKind) {
  switch (nKind) {
    case 0:
    case 4:
    case 6: return 1;
    case 1:
    case 2:
    case 7: return 14;
    case 5: return 128;
    case 9:
    case 10: return 16;
    case 11: return 32;
    case 12: return 64;
    default: return 0;
  }
}

// The subtype matters only for symbol type 6: subtype 1 gives 6, others give 1. Unknown types give
// 99.
int CTradeUtil::ConvertTradeKind(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1: return 0;
    case 6: return nSubType == 1 ? 6 : 1;
    case 9: return 2;
    case 12: return 5;
    case 16: return 4;
    default: return 99;
  }
}

// Takes the same inputs as ConvertTradeKind but answers in another numbering, so the results
// cannot be mixed: 6 here is symbol type 9, there it is type 6 with subtype 1.
int CTradeUtil::ConvertTradeKind2(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 1: return 0;
    case 6: return nSubType == 1 ? 10 : 5;
    case 9: return 6;
    case 12: return 9;
    case 16: return 100;
    default: return 999;
  }
}

BOOL CTradeUtil::IsSymbolOnlyOrder(const COrder& order) {
  return (order.m_nFlag & 1) && order.m_dPrice == 0 && order.m_nPriceType != 4;
}

BOOL CTradeUtil::GetOrderPriceFlag(COrder* pOrder, ITradeConnState* pTradeMgr, int* pFlag) {
  if (!pOrder || !pTradeMgr || !pFlag) return FALSE;
  *pFlag = 0;
  // The no-price marker is replaced by 0 in the caller's order itself, and the flag stays 0
  // without asking for the connection state.
  if (pOrder->m_dPrice == ORDER_NULL_PRICE) {
    pOrder->m_dPrice = 0;
    return TRUE;
  }
  // The flag becomes 1 only for a zero price, a deal kind other than 3 and 6, and a logged-in
  // connection.
  if (pOrder->m_nDealKind != 3 && pOrder->m_nDealKind != 6 && pOrder->m_dPrice == 0) {
    const int state = pTradeMgr->GetConnState();
    if (state == 2 || state == 3) *pFlag = 1;
  }
  return TRUE;
}

int CTradeUtil::GetExchangeInfoFlag(int nExch, LPCSTR lpszText, int nLength) {
  if (!lpszText) return 0;
  // Takes at most two characters, and the third byte stays zero to end the text for atoi: "12AB"
  // gives key 12, "7" gives 7, and "AB" gives 0.
  char two[3] = {0};
  for (int i = 0; i < 2 && i < nLength && lpszText[i]; i++) two[i] = lpszText[i];
  const int key = std::atoi(two);
  const CString tsid = CDealMgr::GetActServiceTSID();
  auto& info = TheSources().exchangeInfo;
  if (tsid.IsEmpty() || !info) return 0;
  return info(tsid, nExch, key);
}

int CTradeUtil::MatchQuickOrder(int nMode, const COrder* pOrder, int nMask, const CString& strTSID,
                                const CString& strSymbol, int nMarket) {
  // A null order matches in every mode, before the other arguments are looked at.
  if (!pOrder) return 1;
  if (strSymbol.IsEmpty() || nMarket == -1 || strTSID != pOrder->m_strTSID) return 0;
  const bool same = pOrder->m_strSymbolID == strSymbol && pOrder->m_nMarket == nMarket;
  switch (nMode) {
    case 0:
      // Mode 0 goes by trade type and flag alone; the order's symbol and market are not compared.
      return (pOrder->m_nTradeType == 100 && pOrder->m_nFlag != 0) || pOrder->m_nTradeType == 300 ? 1 : 0;
    case 1:
      // In mode 1 an order without a symbol matches any symbol of the same service id.
      if (pOrder->m_strSymbolID.IsEmpty()) return 1;
      // One shared bit is enough: mask 14 and a flag of 4 match, while a flag of 0 never does.
      return same && (nMask & GetExchangeInfoFlag(nMarket, pOrder->m_strExchange, 2)) ? 1 : 0;
    case 2:
    case 3: return same ? 1 : 0;
    // Modes 4 and 5 report a match as 2 and 3, so test the result for nonzero, not for 1.
    case 4: return same ? 2 : 0;
    case 5: return same ? 3 : 0;
    default: return 0;
  }
}
