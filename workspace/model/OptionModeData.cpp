/*
 * Keeps an option board pane's settings and moves them between memory, an attribute set and other
 * instances. Load fills in a default for an optional key that is missing and remembers the page's
 * own symbol; Save writes the same set of keys back. A new symbol comes in through
 * SetActiveSymbol, which checks it against the option catalogue, or through SetParam, which does
 * not. KeepUnderlying can then go back to the remembered symbol or to the catalogue's first one.
 * The catalogue helpers read information table 17 afresh on each call, so their answers depend on
 * that table being loaded.
 */
#include "OptionModeData.h"

#include <StrUtil.h>
#include <VeltProxy.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include <cstdlib>

#include "AttrSetHelper.h"
#include "IStockMgr.h"

IMPLEMENT_DYNCREATE(COptionModeData, CModeData)

namespace {

// The hook may be unset, which gives null here; callers test for it before using the manager.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The catalogue's records: each a CStringArray; field 4 the underlying, field 5 (1) hides it.
CStringArray* CatalogRecord(CPtrArray* pTable, INT_PTR i) { return static_cast<CStringArray*>(pTable->GetAt(i)); }

}  // namespace

COptionModeData::COptionModeData() {
  m_nPaneKind = 6;
  MakeDefaultTitleIDs(m_arTitleID);
}

// Replaces what the list holds rather than adding to it, so Load can call it on a list the
// constructor has already filled.
void COptionModeData::MakeDefaultTitleIDs(CUIntArray& ids) {
  ids.RemoveAll();
  for (UINT id : {49u, 50u, 48u, 78u, 51u, 52u}) ids.Add(id);
}

COptionModeData& COptionModeData::operator=(const COptionModeData& o) {
  if (this == &o) return *this;
  // The cast only lets GetFontSet be called on a const source; the assignment reads from it.
  GetFontSet() = const_cast<COptionModeData&>(o).GetFontSet();
  m_strSymbolID = o.m_strSymbolID;
  m_strLoadedSymbolID = o.m_strLoadedSymbolID;
  m_nType = o.m_nType;
  m_bCycleMode = o.m_bCycleMode;
  m_nCycleSec = o.m_nCycleSec;
  // MFC arrays cannot be assigned with =, so each list needs Copy, and the operator has to name
  // every field by hand. A new setting must be added here as well as in Save and Load.
  m_arTitleID.Copy(o.m_arTitleID);
  m_arCallGridColWidth.Copy(o.m_arCallGridColWidth);
  m_arPutGridColWidth.Copy(o.m_arPutGridColWidth);
  m_arSpreadQuoteGridColWidth.Copy(o.m_arSpreadQuoteGridColWidth);
  m_strActiveItem = o.m_strActiveItem;
  m_strScrollPosInfo = o.m_strScrollPosInfo;
  m_bCall = o.m_bCall;
  m_nSortColumn = o.m_nSortColumn;
  m_bAscending = o.m_bAscending;
  m_nFirstCol = o.m_nFirstCol;
  m_nGridAlign = o.m_nGridAlign;
  m_bFitColumnWidth = o.m_bFitColumnWidth;
  m_bShowQuote = o.m_bShowQuote;
  m_bShowArbitrage = o.m_bShowArbitrage;
  m_nShowType = o.m_nShowType;
  m_nPriceSortType = o.m_nPriceSortType;
  m_nSpreadQuoteType = o.m_nSpreadQuoteType;
  m_nFieldType = o.m_nFieldType;
  m_strCallProdID = o.m_strCallProdID;
  m_strPutProdID = o.m_strPutProdID;
  m_rcSeparator = o.m_rcSeparator;
  m_strSymbolGroupInfo = o.m_strSymbolGroupInfo;
  m_strPriceGapInfo = o.m_strPriceGapInfo;
  return *this;
}

void COptionModeData::CopyFrom(const CModeData& other) {
  if (this == &other) return;
  CModeData::CopyFrom(other);
  // A source of another mode class passes on its base part only; the settings declared here then
  // stay as they were.
  if (auto* p = dynamic_cast<const COptionModeData*>(&other)) *this = *p;
}

// The remembered symbol has no key of its own. After a save and a reload, the symbol held at the
// time of saving becomes the page's own.
BOOL COptionModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("SymbolID", m_strSymbolID);
    h.SetAttr("Type", m_nType);
    h.SetAttr("CycleMode", m_bCycleMode);
    h.SetAttr("CycleSec", m_nCycleSec);
    h.SetAttr("TitleID", m_arTitleID);
    h.SetAttr("CallGridColWidth", m_arCallGridColWidth);
    h.SetAttr("PutGridColWidth", m_arPutGridColWidth);
    h.SetAttr("SpreadQuoteGridColWidth", m_arSpreadQuoteGridColWidth);
    h.SetAttr("ActiveItem", m_strActiveItem);
    h.SetAttr("ScrollPosInfo", m_strScrollPosInfo);
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("Call", m_bCall);
    h.SetAttr("Ascending", m_bAscending);
    h.SetAttr("FirstCol", m_nFirstCol);
    h.SetAttr("GridAlign", m_nGridAlign);
    h.SetAttr("FitColumnWidth", m_bFitColumnWidth);
    h.SetAttr("ShowType", m_nShowType);
    h.SetAttr("SpreadQuoteType", m_nSpreadQuoteType);
    h.SetAttr("PriceSortType", m_nPriceSortType);
    h.SetAttr("FieldType", m_nFieldType);
    h.SetAttr("ShowQuote", m_bShowQuote);
    h.SetAttr("ShowArbitrage", m_bShowArbitrage);
    h.SetAttr("CallProdID", m_strCallProdID);
    h.SetAttr("PutProdID", m_strPutProdID);
    h.SetAttr("Separator", m_rcSeparator);
    h.SetAttr("SymbolGroupInfo", m_strSymbolGroupInfo);
    h.SetAttr("PriceGapInfo", m_strPriceGapInfo);
    SaveUserSwitches(h);
  });
}

BOOL COptionModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetAttr("SymbolID", m_strSymbolID);
    // Remembered before anything can replace the shown symbol: KeepUnderlying returns to it, and
    // Validate takes an empty one to mean the page held none.
    m_strLoadedSymbolID = m_strSymbolID;
    h.GetOptionalAttr("Type", m_nType, 1);
    h.GetOptionalAttr("CycleMode", m_bCycleMode, 1);
    h.GetOptionalAttr("CycleSec", m_nCycleSec, 5);
    // Emptied first so that entries of an earlier load or of the constructor cannot pass for the
    // page's; the size test below relies on it.
    m_arTitleID.RemoveAll();
    h.GetOptionalAttr("TitleID", m_arTitleID);
    if (m_arTitleID.GetSize() == 0) {
      CString probe;
      // An empty list written by a save stays empty; a missing one is the default set.
      if (!h.GetSet()->GetText("TitleID", probe)) MakeDefaultTitleIDs(m_arTitleID);
    }
    m_arCallGridColWidth.RemoveAll();
    h.GetOptionalAttr("CallGridColWidth", m_arCallGridColWidth);
    m_arPutGridColWidth.RemoveAll();
    h.GetOptionalAttr("PutGridColWidth", m_arPutGridColWidth);
    m_arSpreadQuoteGridColWidth.RemoveAll();
    h.GetOptionalAttr("SpreadQuoteGridColWidth", m_arSpreadQuoteGridColWidth);
    h.GetOptionalAttr("ActiveItem", m_strActiveItem, "");
    h.GetOptionalAttr("ScrollPosInfo", m_strScrollPosInfo, "");
    h.GetOptionalAttr("Call", m_bCall, 1);
    h.GetOptionalAttr("SortColumn", m_nSortColumn, -1);
    h.GetOptionalAttr("Ascending", m_bAscending, 0);
    h.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    h.GetOptionalAttr("GridAlign", m_nGridAlign, 1);
    h.GetOptionalAttr("FitColumnWidth", m_bFitColumnWidth, 1);
    h.GetOptionalAttr("ShowType", m_nShowType, 1);
    h.GetOptionalAttr("SpreadQuoteType", m_nSpreadQuoteType, 1);
    h.GetOptionalAttr("PriceSortType", m_nPriceSortType, 1);
    h.GetOptionalAttr("FieldType", m_nFieldType, 1);
    h.GetOptionalAttr("ShowQuote", m_bShowQuote, 0);
    h.GetOptionalAttr("ShowArbitrage", m_bShowArbitrage, 0);
    h.GetOptionalAttr("CallProdID", m_strCallProdID, "");
    h.GetOptionalAttr("PutProdID", m_strPutProdID, "");
    h.GetOptionalAttr("Separator", m_rcSeparator, CRect(0, 0, 0, 0));
    h.GetOptionalAttr("SymbolGroupInfo", m_strSymbolGroupInfo, "");
    h.GetOptionalAttr("PriceGapInfo", m_strPriceGapInfo, "");
    LoadUserSwitches(h);
  });
}

void COptionModeData::ResetDefaults() {
  // Both ends are allowed: 3 and 180 stay, while 2, 181 and a negative number become 3, not the 5
  // that Load uses for a missing key.
  if (m_nCycleSec < 3 || m_nCycleSec > 180) m_nCycleSec = 3;
  CModeData::ResetDefaults();
  // "TE" and "TW" name one market.
  const int n = m_strSymbolID.GetLength();
  // The length test asks for some text before the suffix, and case is ignored: "ABC.te" becomes
  // "ABC.TW", while ".TE" alone stays.
  if (n > 3 && m_strSymbolID.Right(3).CompareNoCase(".TE") == 0) m_strSymbolID = m_strSymbolID.Left(n - 3) + ".TW";
}

// "2,Index,Near" gives kind 2, group "Index" and sub-group "Near". An empty group is refused, but
// an empty sub-group passes, and further commas stay part of it. The outputs are written only on
// success.
BOOL COptionModeData::ParseCatalogPath(const CString& strPath, int& nKind, CString& strGroup, CString& strSub) {
  const int a = strPath.Find(',');
  if (a <= 0) return FALSE;
  const int b = strPath.Find(',', a + 1);
  if (b < 0 || b == a + 1) return FALSE;
  // Text that does not start with a number gives kind 0 rather than a failure.
  nKind = static_cast<int>(std::strtol(strPath.Left(a), nullptr, 10));
  strGroup = strPath.Mid(a + 1, b - a - 1);
  strSub = strPath.Mid(b + 1);
  return TRUE;
}

namespace {

// The list ids of the catalogue sub-group a path names, joined by ",".
CString FindCatalogListIDs(int nKind, const CString& strGroup, const CString& strSub) {
  IStockMgr* pMgr = StockMgr();
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return CString();
  // Searches the direct children of one parent by name, ignoring case; the first match wins. It
  // runs twice: a null parent for the group, then the id found there as the parent for the
  // sub-group.
  auto find = [&](LPCSTR parent, const CString& name, CString& id) {
    const int n = pLists->GetGroupCount(nKind, parent);
    for (int i = 0; i < n; i++) {
      CString gid, gname;
      if (pLists->GetGroupInfo(nKind, parent, i, gid, gname) && gname.CompareNoCase(name) == 0) {
        id = gid;
        return true;
      }
    }
    return false;
  };
  CString group, sub;
  if (!find(nullptr, strGroup, group) || !find(group, strSub, sub)) return CString();
  CStringArray ids;
  if (!pLists->GetGroupListIDs(sub, ids)) return CString();
  CString joined;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) joined += (i ? "," : "") + ids[i];
  return joined;
}

// The text before the first ',' (the whole text when that ',' is missing or first).
CString FirstItem(const CString& s) {
  const int at = s.Find(',');
  return at <= 0 ? s : s.Left(at);
}

}  // namespace

// "ABC|x;y" is cut at the ';' and then at the '|', leaving "ABC". The result is stored without a
// look at the catalogue's underlyings; KeepUnderlying can replace it later.
void COptionModeData::SetParam(LPCSTR lpszParam, int) {
  CString text = CStrUtil::GetSubstringBefore(lpszParam ? lpszParam : "", ';');
  if (text.IsEmpty()) return;
  text = CStrUtil::GetSubstringBefore(text, '|');
  CString candidate;
  const int comma = text.Find(',');
  int kind = 0;
  CString group, sub;
  // Without a comma, or with one in first place, the text is the symbol itself. Any other comma
  // makes it a catalogue path, and one that does not parse is not tried as a symbol.
  if (comma <= 0)
    candidate = text;
  else if (ParseCatalogPath(text, kind, group, sub))
    candidate = FirstItem(FindCatalogListIDs(kind, group, sub));
  // A path that fails to parse or finds no list leaves the candidate empty, and the former symbol
  // stays.
  if (!candidate.IsEmpty()) m_strSymbolID = candidate;
}

// TRUE means only that the table is there; the list may still be empty. FALSE also leaves strOut
// empty.
BOOL COptionModeData::GetOptionUnderlyingList(CString& strOut) {
  strOut.Empty();
  CPtrArray* pTable = CStockKey::GetInfoArray(17);
  if (!pTable) return FALSE;
  for (INT_PTR i = 0; i < pTable->GetSize(); i++) {
    CStringArray* r = CatalogRecord(pTable, i);
    if (!r) continue;
    // A record with five fields has no hide flag and is listed, as is one whose flag is blank or
    // "0".
    if (r->GetSize() >= 6 && !r->GetAt(5).IsEmpty() && std::atoi(r->GetAt(5)) == 1) continue;
    if (r->GetSize() < 5) continue;
    strOut += r->GetAt(4) + ",";
  }
  return TRUE;
}

BOOL COptionModeData::IsOptionUnderlying(const CString& strSymbol, CString& strOut) {
  CString list;
  // An empty symbol would be searched for as ",," and could match a record with a blank
  // underlying. strOut is left alone on failure.
  if (strSymbol.IsEmpty() || !GetOptionUnderlyingList(list) || list.IsEmpty()) return FALSE;
  // A whole item only: the tail of another id is no underlying.
  if (("," + list).Find("," + strSymbol + ",") < 0) return FALSE;
  strOut = strSymbol;
  return TRUE;
}

// Not a pure getter: with no symbol set, it stores the underlying of the first record that has at
// least five fields, and later calls return that one.
BOOL COptionModeData::GetActiveSymbol(CString& strSymbol) {
  if (m_strSymbolID.IsEmpty())
    if (CPtrArray* pTable = CStockKey::GetInfoArray(17))
      for (INT_PTR i = 0; i < pTable->GetSize(); i++) {
        CStringArray* r = CatalogRecord(pTable, i);
        if (r && r->GetSize() >= 5) {
          m_strSymbolID = r->GetAt(4);
          break;
        }
      }
  strSymbol = m_strSymbolID;
  return !strSymbol.IsEmpty();
}

BOOL COptionModeData::SetActiveSymbol(LPCSTR lpszSymbol, int, int bCheckOnly) {
  CString out;
  if (!lpszSymbol || !*lpszSymbol || !IsOptionUnderlying(lpszSymbol, out)) return FALSE;
  // Only the low byte counts: 1 checks without storing, while 0x100 stores.
  if (!(bCheckOnly & 0xFF)) m_strSymbolID = lpszSymbol;
  return TRUE;
}

BOOL COptionModeData::GetSyncSymbol(CString& strSymbol) {
  if (m_strSymbolID.IsEmpty()) return FALSE;
  void* h = VeltGetSymbol(m_strSymbolID);
  if (!h) return FALSE;
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  BOOL ok = FALSE;
  if (VeltGetSymbolRelation(h, 3, &entries, &count) && count > 0 && entries) {
    // The id may fill its array with no closing zero, so its length is bounded by the array's
    // size. Trailing blanks are trimmed, and an id of blanks alone counts as none.
    CString id(entries[0].id, static_cast<int>(strnlen(entries[0].id, sizeof entries[0].id)));
    id.TrimRight();
    if (!id.IsEmpty()) {
      strSymbol = id;
      ok = TRUE;
    }
  }
  // Reached whether or not the relation call succeeded, so the entries and the handle are released
  // on both paths; deleting null does nothing.
  delete[] entries;
  VeltReleaseSymbol(h);
  return ok;
}

// Only the success of the lookup matters; the number it yields is dropped. Without a stock manager
// the symbol counts as not valid.
BOOL COptionModeData::ValidateSymbol() {
  IStockMgr* pMgr = StockMgr();
  int n = 0;
  return pMgr && pMgr->LookUpSymbolInt(110, m_strSymbolID, "", n);
}

void COptionModeData::ApplyUserFlags() {
  if (GetUseUserFont()) return;
  SetFontSize(0);
  SetTextFontFace("");
  SetDigitFontFace("");
  // Only the look is reset: the chosen columns, the sort and the scroll state stay.
  m_arCallGridColWidth.RemoveAll();
  m_arPutGridColWidth.RemoveAll();
  m_arSpreadQuoteGridColWidth.RemoveAll();
}

BOOL COptionModeData::KeepUnderlying() {
  CString out;
  // The table is tested by itself because IsOptionUnderlying also answers FALSE while it is not
  // loaded; without this test a good symbol would be thrown away too early.
  if (!CStockKey::GetInfoArray(17) || IsOptionUnderlying(m_strSymbolID, out)) return FALSE;
  m_strSymbolID = IsOptionUnderlying(m_strLoadedSymbolID, out) ? m_strLoadedSymbolID : CString();
  CString first;
  // Called for its side effect: if the symbol was just emptied, this fills it from the catalogue.
  // The copy in first is not used.
  GetActiveSymbol(first);
  return TRUE;
}

void COptionModeData::Validate() {
  // When the page did hold a symbol, the current one stays even if it differs. An object that was
  // never loaded has no remembered symbol, so one set through SetParam is cleared here.
  if (m_strLoadedSymbolID.IsEmpty()) m_strSymbolID.Empty();
}
