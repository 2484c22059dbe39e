/*
 * Keeps the settings of a quote pane: its symbol list, titles, columns, sorting, groups and alert
 * conditions. Load and Save move them between members and XML attributes, with text lists and
 * alert conditions packed into single strings. ResetDefaults, ApplyDefaultFonts, ApplyUserFlags
 * and Validate then adjust what is held, asking the stock manager from the hooks where there is
 * one. RebuildCheckedAlertIDs derives part of the checked alert IDs from the conditions, so it has
 * to run again after these change.
 */
#include "PaneModeData.h"

#include <ListID.h>
#include <StrUtil.h>
#include <ZephTitleMgr.h>

#include <cstdlib>
#include <cstring>

#include "AttrSetHelper.h"
#include "StockMgr.h"
#include "TextList.h"

// Lets MFC create the object from its runtime class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CQuoteModeData, CModeData)

namespace {

// Null when no hook is set or the hook has none to give, so callers test the result.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

void GetOptionalTexts(CAttrSetHelper& h, LPCSTR lpszName, CStringArray& a) {
  CString text;
  h.GetOptionalAttr(lpszName, text, "");
  SplitTexts(text, a);
}

// Optional int lists that default to empty.
void GetOptionalInts(CAttrSetHelper& h, LPCSTR lpszName, CUIntArray& a) {
  // Reading a missing attribute leaves the array as it is, so it is emptied first; otherwise a
  // second load would keep the values of the first.
  a.RemoveAll();
  h.GetOptionalAttr(lpszName, a);
}

// The market-alert lists that the enabled conditions put into CheckedAlertID.
struct MarketAlertLists {
  // Matched with a condition's GetFirst(); its GetSecond() then picks pszKind0 for 0 or pszKind1
  // for 1.
  int nMarket;
  const char* pszKind0;
  const char* pszKind1;
};
constexpr MarketAlertLists kMarketAlerts[] = {
    {1, "AL000134.TW", "AL000135.TW"},
    {7, "AL000057.HK", "AL000058.HK"},
    {8, "AL000064.SH", "AL000065.SH"},
};

bool IsMarketAlertID(const CString& id) {
  for (const auto& m : kMarketAlerts)
    if (id == m.pszKind0 || id == m.pszKind1) return true;
  return false;
}

}  // namespace

CQuoteModeData::CQuoteModeData() : m_pListID(std::make_unique<CListID>()) { m_nPaneKind = 4; }

// The copy gets a CListID of its own before CopyOwn runs, because CopyOwn assigns through the
// pointer. Sharing the pointer would let one pane's list change the other's.
CQuoteModeData::CQuoteModeData(const CQuoteModeData& other)
    : CModeData(other), m_pListID(std::make_unique<CListID>()) {
  CopyOwn(other);
}

// Defined where ListID.h is included: the unique_ptr needs the complete CListID to delete it.
CQuoteModeData::~CQuoteModeData() = default;

CQuoteModeData& CQuoteModeData::operator=(const CQuoteModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    CopyOwn(other);
  }
  return *this;
}

// Copies member by member, for both the copy constructor and the assignment. A new setting has to
// be added here as well as in Save and Load, or copies lose it.
void CQuoteModeData::CopyOwn(const CQuoteModeData& o) {
  m_nShowTitle = o.m_nShowTitle;
  m_nShowSubTitle = o.m_nShowSubTitle;
  m_nSubTitleCnt = o.m_nSubTitleCnt;
  m_nLockSymbol = o.m_nLockSymbol;
  m_bLockGroup = o.m_bLockGroup;
  *m_pListID = *o.m_pListID;
  m_nRow = o.m_nRow;
  m_nColumn = o.m_nColumn;
  m_strTitleListID = o.m_strTitleListID;
  m_nCycleMode = o.m_nCycleMode;
  m_bPartialSort = o.m_bPartialSort;
  CopyArray(m_columnWidth, o.m_columnWidth);
  m_nSortColumn = o.m_nSortColumn;
  m_nAscending = o.m_nAscending;
  m_strActiveSymbol = o.m_strActiveSymbol;
  m_strLoadedSymbol = o.m_strLoadedSymbol;
  m_nCycleTime = o.m_nCycleTime;
  CopyArray(m_sortIdxInList, o.m_sortIdxInList);
  CopyArray(m_sortIdx, o.m_sortIdx);
  CopyArray(m_groupID, o.m_groupID);
  CopyArray(m_groupType, o.m_groupType);
  CopyArray(m_selectedGroup, o.m_selectedGroup);
  m_nFirstCol = o.m_nFirstCol;
  m_nScreenStart = o.m_nScreenStart;
  m_nGridAlign = o.m_nGridAlign;
  m_nShowHeader = o.m_nShowHeader;
  m_nShowUpDownSymbol = o.m_nShowUpDownSymbol;
  m_nShowSuttle = o.m_nShowSuttle;
  m_nShowCursor = o.m_nShowCursor;
  m_nBkCue = o.m_nBkCue;
  m_nSignalCue = o.m_nSignalCue;
  m_nFillByRow = o.m_nFillByRow;
  CopyArray(m_selectAlertID, o.m_selectAlertID);
  CopyArray(m_checkedAlertID, o.m_checkedAlertID);
  m_alertConditions = o.m_alertConditions;
  m_nShowMessageField = o.m_nShowMessageField;
}

BOOL CQuoteModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    // Fonts, lists and the active symbol are written only once the pane is initialised. When
    // ListID, TitleListID or ActiveSymbolID is missing, Load falls back to its default for it.
    if (IsInit()) {
      SaveFontKeys(h);
      h.SetAttr("ListID", *m_pListID);
      h.SetAttr("TitleListID", m_strTitleListID);
      h.SetAttr("ActiveSymbolID", m_strActiveSymbol);
    }
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowSubTitle", m_nShowSubTitle);
    h.SetAttr("SubTitleCnt", m_nSubTitleCnt);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("LockGroup", m_bLockGroup);
    h.SetAttr("Row", m_nRow);
    h.SetAttr("Column", m_nColumn);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("PartialSort", m_bPartialSort);
    // Fitted columns store no widths; Load then leaves the widths the object already has.
    if (!m_nFitColumnWidth) h.SetAttr("ColumnWidth", m_columnWidth);
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("Ascending", m_nAscending);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("SortIdxInList", m_sortIdxInList);
    h.SetAttr("SortIdx", m_sortIdx);
    h.SetAttr("FirstCol", m_nFirstCol);
    h.SetAttr("ScreenStart", m_nScreenStart);
    h.SetAttr("GridAlign", m_nGridAlign);
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowSuttle", m_nShowSuttle);
    h.SetAttr("ShowCursor", m_nShowCursor);
    h.SetAttr("BkCue", m_nBkCue);
    h.SetAttr("SignalCue", m_nSignalCue);
    h.SetAttr("GroupType", m_groupType);
    h.SetAttr("GroupID", JoinTexts(m_groupID));
    h.SetAttr("SelectedGroup", m_selectedGroup);
    SaveUserSwitches(h);
    h.SetAttr("CheckedAlertID", JoinTexts(m_checkedAlertID));
    h.SetAttr("SelectAlertID", JoinTexts(m_selectAlertID));
    CString conditions;
    FormatAlertConditions(m_alertConditions, conditions);
    h.SetAttr("AlertCondition", conditions);
    h.SetAttr("ShowMessageField", m_nShowMessageField);
  });
}

BOOL CQuoteModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ListID", *m_pListID, CListID());
    h.GetOptionalAttr("ActiveSymbolID", m_strActiveSymbol, "");
    // Remembers the symbol as the file gave it, apart from later changes to the active one;
    // Validate decides by this value.
    m_strLoadedSymbol = m_strActiveSymbol;
    h.GetOptionalAttr("TitleListID", m_strTitleListID, "");
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetOptionalAttr("ShowSubTitle", m_nShowSubTitle, 1);
    h.GetOptionalAttr("SubTitleCnt", m_nSubTitleCnt, 0);
    h.GetAttr("LockSymbol", m_nLockSymbol);
    h.GetOptionalAttr("LockGroup", m_bLockGroup, false);
    h.GetOptionalAttr("Row", m_nRow, 1);
    h.GetAttr("Column", m_nColumn);
    h.GetAttr("CycleMode", m_nCycleMode);
    h.GetOptionalAttr("PartialSort", m_bPartialSort, true);
    h.GetOptionalAttr("ColumnWidth", m_columnWidth);  // missing: left as it is
    h.GetAttr("SortColumn", m_nSortColumn);
    h.GetAttr("Ascending", m_nAscending);
    h.GetAttr("CycleTime", m_nCycleTime);
    GetOptionalInts(h, "SortIdxInList", m_sortIdxInList);
    GetOptionalInts(h, "SortIdx", m_sortIdx);
    h.GetOptionalAttr("FirstCol", m_nFirstCol, -1);
    h.GetOptionalAttr("ScreenStart", m_nScreenStart, 0);
    h.GetOptionalAttr("GridAlign", m_nGridAlign, 1);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowSuttle", m_nShowSuttle, 1);
    h.GetOptionalAttr("ShowCursor", m_nShowCursor, 0);
    h.GetOptionalAttr("BkCue", m_nBkCue, 0);
    h.GetOptionalAttr("SignalCue", m_nSignalCue, 0);
    GetOptionalInts(h, "GroupType", m_groupType);
    GetOptionalTexts(h, "GroupID", m_groupID);
    GetOptionalInts(h, "SelectedGroup", m_selectedGroup);
    LoadUserSwitches(h);
    GetOptionalTexts(h, "CheckedAlertID", m_checkedAlertID);
    GetOptionalTexts(h, "SelectAlertID", m_selectAlertID);
    CString conditions;
    h.GetOptionalAttr("AlertCondition", conditions, "");
    // A stored list replaces the one there (a second load must not double
    // it); none stored leaves it.
    if (!conditions.IsEmpty()) m_alertConditions.clear();
    // Appends to the list and does nothing for empty text, hence the clear above only when
    // conditions are stored.
    ParseAlertCondition(conditions, m_alertConditions);
    h.GetOptionalAttr("ShowMessageField", m_nShowMessageField, 0);
  });
}

// The symbol list is registered before it is checked. A title ID the stock manager does not know
// gives way to the default one, if there is one. A symbol such as 1234.TE becomes 1234.TW. Without
// a stock manager both the title ID and the symbol stay as they are.
void CQuoteModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  RegisterSymbolList();
  GetSymbolList(0);
  CheckSymbolList(m_pListID.get(), FALSE);
  IStockMgr* pStock = StockMgr();
  if (pStock && !pStock->IsTitleID(m_strTitleListID)) {
    CString strDefault;
    if (pStock->GetDefaultTitleID(strDefault) && !strDefault.IsEmpty()) m_strTitleListID = strDefault;
  }
  // The old exchange id of Taiwan listed symbols.
  if (pStock && pStock->GetSymbolListMgr() && m_strActiveSymbol.GetLength() > 3 &&
      m_strActiveSymbol.Right(3) == ".TE")
    m_strActiveSymbol = m_strActiveSymbol.Left(m_strActiveSymbol.GetLength() - 3) + ".TW";
}

// Resets more than fonts: the symbol list goes back to type 1, and the title list to the manager's
// default. With no manager or no default title, the title ID is left alone.
void CQuoteModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  SetSymbolList(CListID(1, ""));
  IStockMgr* pStock = StockMgr();
  CZephTitleMgr* pTitles = pStock ? pStock->GetTitleMgr() : nullptr;
  // The title from GetDefault is owned here and freed on return, so only its ID is kept.
  std::unique_ptr<CZephTitle> pDefault(pTitles ? pTitles->GetDefault() : nullptr);
  if (pDefault) m_strTitleListID = pDefault->GetID();
}

// Each user flag that is off resets its own part: fonts, symbol or list. The rest does not depend
// on the flags: a title ID is kept only if it starts with an underscore, the column widths are
// dropped and the first column becomes 1.
void CQuoteModeData::ApplyUserFlags() {
  if (!GetUseUserFont()) {
    SetFontSize(0);
    SetTextFontFace("");
    SetDigitFontFace("");
  }
  if (!GetUseUserSymbol()) SetActiveSymbol("", TRUE, FALSE);
  if (!GetUseUserList()) SetSymbolList(CListID(1, ""));
  if (m_strTitleListID.Left(1) != "_") m_strTitleListID.Empty();
  m_columnWidth.RemoveAll();
  m_nFirstCol = 1;
}

// Clears the active symbol when the last load found none, even if one has been set since. An
// object that was never loaded is treated the same way.
void CQuoteModeData::Validate() {
  if (m_strLoadedSymbol.IsEmpty()) m_strActiveSymbol.Empty();
}

// Uses the text after the '|'; if that cannot be read as a list, the present list stays.
void CQuoteModeData::SetListParam(const CString& strPart) {
  CListID list;
  if (list.FromString(CStrUtil::GetSubstringAfter(strPart, '|'))) SetSymbolList(list);
}

void CQuoteModeData::SetExtraParam(const CString& strPart) {
  if (!strPart.IsEmpty()) m_strTitleListID = strPart;
}

// Refreshes the held list before returning it. Type 5 is set again with its own ID and is not
// checked, so nFlag matters only for the other types. The pointer still belongs to this object:
// the caller must not delete it, and changes made through it change the pane.
CListID* CQuoteModeData::GetSymbolList(int nFlag) {
  if (m_pListID->GetType() == 5)
    m_pListID->SetData(5, m_pListID->GetID(), 1);
  else
    CheckSymbolList(m_pListID.get(), nFlag);
  return m_pListID.get();
}

// Works on a copy, so the argument may be the held list itself.
void CQuoteModeData::SetSymbolList(const CListID& list) {
  CListID copy = list;
  copy.SetData(list.GetType(), list.GetID());
  *m_pListID = copy;
}

void CQuoteModeData::RegisterSymbolList() { AddUserSymbolList(m_pListID.get()); }

BOOL CQuoteModeData::GetActiveSymbol(CString& strSymbol) {
  if (m_strActiveSymbol.IsEmpty()) return FALSE;
  strSymbol = m_strActiveSymbol;
  return TRUE;
}

// Null counts as empty text. TakeKnownSymbol decides by the two flags what to do with the symbol.
// m_strLoadedSymbol is not updated, so a later Validate can still clear a symbol set here.
BOOL CQuoteModeData::SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) {
  return TakeKnownSymbol(m_strActiveSymbol, lpszSymbol ? lpszSymbol : "", bStoreUnchecked, bCheckOnly);
}

// FALSE also when there is no stock manager to ask. The type that the lookup returns is not used.
BOOL CQuoteModeData::ValidateSymbol() {
  IStockMgr* pStock = StockMgr();
  int nType = 0;
  return pStock && !m_strActiveSymbol.IsEmpty() && pStock->LookUpSymbolInt(110, m_strActiveSymbol, "", nType);
}

// Leaves nCount widths of 0; a count of 0 or less leaves the array empty.
void CQuoteModeData::ResetColumnWidths(int nCount) {
  m_columnWidth.RemoveAll();
  if (nCount > 0) m_columnWidth.SetSize(nCount);
  for (int i = 0; i < nCount; i++) m_columnWidth[i] = 0;
}

// Returns the width with its margin even when nIndex is out of range and nothing is stored: 50
// with the margin gives 56 either way.
int CQuoteModeData::SetColumnWidth(int nIndex, int nWidth, BOOL bAddMargin) {
  if (bAddMargin) nWidth += 6;
  if (nIndex >= 0 && nIndex < m_columnWidth.GetSize()) m_columnWidth[nIndex] = static_cast<UINT>(nWidth);
  return nWidth;
}

// Writes first, second, on and then the values, with ';' between conditions: first 1, second 0,
// on, values 3 and 5 become "1,0,1,3,5". Conditions without values are left out, and FALSE means
// that nothing was written.
BOOL CQuoteModeData::FormatAlertConditions(const std::vector<CSignalCondition>& list, CString& strText) {
  strText.Empty();
  BOOL bAny = FALSE;
  for (const CSignalCondition& c : list) {
    if (c.GetValues().empty()) continue;
    CString item;
    item.Format("%d,%d,%d", c.GetFirst(), c.GetSecond(), c.IsOn() ? 1 : 0);
    for (int v : c.GetValues()) {
      CString part;
      part.Format(",%d", v);
      item += part;
    }
    if (bAny) strText += ';';
    strText += item;
    bAny = TRUE;
  }
  return bAny;
}

// The reverse of FormatAlertConditions, except that it adds to the list without clearing it; the
// caller clears it where a replacement is wanted.
BOOL CQuoteModeData::ParseAlertCondition(LPCSTR lpszText, std::vector<CSignalCondition>& list) {
  const CString text = lpszText ? lpszText : "";
  if (text.IsEmpty()) return FALSE;
  // Kept from one item to the next, so a field that a short item lacks has the value of the item
  // before: after "1,0,1,5", the item "7,1" is also on and has the value 5.
  CSignalCondition work;
  CString rest = text, item;
  while (CStrUtil::GetNextField(rest, item, ';')) {
    std::vector<int> values;
    CString fields = item, field;
    for (int i = 0; CStrUtil::GetNextField(fields, field, ','); i++) {
      const int n = std::atoi(field);
      if (i == 0)
        work.SetFirst(n);
      else if (i == 1)
        work.SetSecond(n);
      else if (i == 2)
        work.SetOn(n);
      else
        values.push_back(n);
    }
    if (!values.empty()) work.GetValues() = values;
    list.push_back(work);
  }
  return TRUE;
}

void CQuoteModeData::RebuildCheckedAlertIDs() {
  // The market IDs are taken out first, so repeated calls do not pile them up, while other checked
  // IDs stay. Going backwards keeps RemoveAt from shifting entries not yet visited.
  for (INT_PTR i = m_checkedAlertID.GetSize() - 1; i >= 0; i--)
    if (IsMarketAlertID(m_checkedAlertID[i])) m_checkedAlertID.RemoveAt(i);
  for (const auto& m : kMarketAlerts) {
    for (CSignalCondition& c : m_alertConditions) {
      if (c.GetFirst() != m.nMarket || !c.IsOn()) continue;
      // SetLast gets the index at which the ID was added. With two other IDs left in the array, an
      // enabled condition with first 7 and second 1 adds pszKind1 of market 7 and gets 2. Such an
      // index holds only until entries before it are removed. A second value other than 0 or 1
      // adds nothing and gets -1.
      if (c.GetSecond() == 0 || c.GetSecond() == 1)
        c.SetLast(static_cast<int>(m_checkedAlertID.Add(c.GetSecond() == 0 ? m.pszKind0 : m.pszKind1)));
      else
        c.SetLast(-1);
    }
  }
}
