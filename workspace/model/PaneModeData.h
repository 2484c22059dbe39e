#pragma once
// The settings objects of the quote board, option chain and signal panes:
// what their settings commands copy, edit and hand back.
#include <afxcoll.h>

#include <memory>
#include <vector>

#include "ModeData.h"
#include "OptionModeData.h"
#include "SignalCondition.h"
#include "SignalModeData.h"

class CListID;

// The quote board's settings (pane kind 4): its list, column set, layout,
// sort, column widths, display switches, symbol groups and alert choices.
class CQuoteModeData : public CModeData {
  DECLARE_DYNCREATE(CQuoteModeData)

 public:
  CQuoteModeData();
  CQuoteModeData(const CQuoteModeData& other);
  // Every setting, the CModeData part too; not the fit-widths flag.
  CQuoteModeData& operator=(const CQuoteModeData& other);
  ~CQuoteModeData() override;
  DECLARE_MODEDATA_COPY(CQuoteModeData)

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ShowTitle", "LockSymbol", "Column", "CycleMode",
  // "SortColumn", "Ascending" or "CycleTime" is missing or unreadable; what
  // was read before stays.
  BOOL Load(IAttrSet* pSet, int nVersion) override;

  // The base's reset, then the list registered and checked, an unknown
  // column set replaced by the default one, "TE" symbols as "TW".
  void ResetDefaults() override;
  void ApplyDefaultFonts() override;
  void ApplyUserFlags() override;
  void Validate() override;
  // The list part "symbol|type,id" (only the list is taken), the extra part
  // the column-set id.
  void SetListParam(const CString& strPart) override;
  void SetExtraParam(const CString& strPart) override;

  // The list, bound again (a type-5 list keeps its own ids); never null and
  // the caller may change it in place.
  CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override;
  BOOL UsesSymbolList() override { return TRUE; }
  BOOL AcceptsListType(int) override { return TRUE; }
  CListID& GetListID() { return *m_pListID; }

  BOOL GetActiveSymbol(CString& strSymbol) override;
  // A known symbol of type 5 is refused; an unknown one only with bStoreUnchecked.
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) override;
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { m_strActiveSymbol.Empty(); }

  // The column set the board shows (a zephTitle id).
  using CModeData::GetTitleListID;
  CString GetTitleListID() const { return m_strTitleListID; }
  BOOL GetTitleListID(CString& strID) override {
    strID = m_strTitleListID;
    return TRUE;
  }
  void SetTitleListID(LPCSTR lpszID) { m_strTitleListID = lpszID ? lpszID : ""; }

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetShowSubTitle() const { return m_nShowSubTitle; }
  void SetShowSubTitle(int n) { m_nShowSubTitle = n; }
  int GetSubTitleCnt() const { return m_nSubTitleCnt; }
  void SetSubTitleCnt(int n) { m_nSubTitleCnt = n; }
  // The board ignores the lists linked panes send.
  BOOL GetLockSymbol() override { return m_nLockSymbol; }
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  // The board keeps its group: only lists of type 5 or of the same group are taken.
  BOOL IsLockGroup() const { return m_bLockGroup; }
  void SetLockGroup(BOOL bLock) { m_bLockGroup = bLock ? true : false; }
  int GetRow() const { return m_nRow; }
  void SetRow(int n) { m_nRow = n; }
  // The number of grid columns side by side.
  int GetColumnCount() const { return m_nColumn; }
  void SetColumnCount(int n) { m_nColumn = n; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  BOOL GetPartialSort() const { return m_bPartialSort; }
  void SetPartialSort(BOOL b) { m_bPartialSort = b ? true : false; }
  int GetSortColumn() const { return m_nSortColumn; }
  int GetAscending() const { return m_nAscending; }
  // The sort column (-1 none) and state are set together.
  void SetSort(int nColumn, int nAscending) {
    m_nSortColumn = nColumn;
    m_nAscending = nAscending;
  }
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int n) { m_nFirstCol = n; }
  int GetScreenStart() const { return m_nScreenStart; }
  void SetScreenStart(int n) { m_nScreenStart = n; }
  int GetGridAlign() const { return m_nGridAlign; }
  void SetGridAlign(int n) { m_nGridAlign = n; }
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int n) { m_nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
  int GetShowSuttle() const { return m_nShowSuttle; }
  void SetShowSuttle(int n) { m_nShowSuttle = n; }
  int GetBkCue() const { return m_nBkCue; }
  void SetBkCue(int n) { m_nBkCue = n; }
  int GetSignalCue() const { return m_nSignalCue; }
  void SetSignalCue(int n) { m_nSignalCue = n; }
  int GetShowMessageField() const { return m_nShowMessageField; }
  void SetShowMessageField(int n) { m_nShowMessageField = n; }
  // Row-major tile numbering (the new-window wizard's); not saved.
  int GetFillByRow() const { return m_nFillByRow; }
  void SetFillByRow(int n) { m_nFillByRow = n; }
  // Widths still to be fitted: "ColumnWidth" is not saved meanwhile; not copied.
  int IsFitColumnWidth() const { return m_nFitColumnWidth; }
  void SetFitColumnWidth(int n) { m_nFitColumnWidth = n; }

  // ---- column widths, in column order
  CUIntArray& GetColumnWidthArray() { return m_columnWidth; }
  int GetColumnWidthCount() const { return static_cast<int>(m_columnWidth.GetSize()); }
  // nCount entries of 0; 0 empties the list.
  void ResetColumnWidths(int nCount);
  // Stores the width (plus 6 with bAddMargin) when the index is in the list;
  // the value stored.
  int SetColumnWidth(int nIndex, int nWidth, BOOL bAddMargin);

  // ---- the stored sort order (list positions and row indexes, as a pair)
  CUIntArray& GetSortIdxInListArray() { return m_sortIdxInList; }
  CUIntArray& GetSortIdxArray() { return m_sortIdx; }
  void SetSortIdxInListArray(const CUIntArray& a) { CopyArray(m_sortIdxInList, a); }
  void SetSortIdxArray(const CUIntArray& a) { CopyArray(m_sortIdx, a); }

  // ---- symbol groups: ids, their list types, the positions picked for the selector
  CStringArray& GetGroupIDArray() { return m_groupID; }
  CUIntArray& GetGroupTypeArray() { return m_groupType; }
  CUIntArray& GetSelectedGroupArray() { return m_selectedGroup; }
  void SetGroupIDArray(const CStringArray& a) { CopyArray(m_groupID, a); }
  void SetGroupTypeArray(const CUIntArray& a) { CopyArray(m_groupType, a); }
  void SetSelectedGroupArray(const CUIntArray& a) { CopyArray(m_selectedGroup, a); }

  // ---- market alerts
  CStringArray& GetSelectAlertIDArray() { return m_selectAlertID; }
  CStringArray& GetCheckedAlertIDArray() { return m_checkedAlertID; }
  void SetSelectAlertIDArray(const CStringArray& a) { CopyArray(m_selectAlertID, a); }
  void SetCheckedAlertIDArray(const CStringArray& a) { CopyArray(m_checkedAlertID, a); }
  std::vector<CSignalCondition>& GetAlertConditions() { return m_alertConditions; }
  const std::vector<CSignalCondition>& GetAlertConditions() const { return m_alertConditions; }
  void SetAlertConditions(const std::vector<CSignalCondition>& list) { m_alertConditions = list; }
  // "market,kind,enabled,value,..." per condition, joined by ";"; conditions
  // without values are left out. TRUE when one was written.
  static BOOL FormatAlertConditions(const std::vector<CSignalCondition>& list, CString& strText);
  // Appends the conditions of the text (an item with fewer fields keeps those
  // of the item before it); FALSE for an empty text, the list left alone.
  static BOOL ParseAlertCondition(LPCSTR lpszText, std::vector<CSignalCondition>& list);
  // The market-alert ids of "CheckedAlertID" again from the enabled
  // conditions (markets 1, 7, 8); each condition learns its entry.
  void RebuildCheckedAlertIDs();

  // The list handed to the stock manager's list service (user lists only).
  void RegisterSymbolList();

 private:
  template <class TArray>
  static void CopyArray(TArray& to, const TArray& from) {
    if (&to == &from) return;
    to.RemoveAll();
    to.Append(from);
  }
  void CopyOwn(const CQuoteModeData& other);

  int m_nShowTitle = 1;
  int m_nShowSubTitle = 1;
  int m_nSubTitleCnt = 0;
  int m_nLockSymbol = 0;
  bool m_bLockGroup = false;
  std::unique_ptr<CListID> m_pListID;
  int m_nRow = 1;
  int m_nColumn = 1;
  CString m_strTitleListID;
  int m_nCycleMode = 0;
  bool m_bPartialSort = true;
  CUIntArray m_columnWidth;
  int m_nSortColumn = -1;
  int m_nAscending = 0;
  CString m_strActiveSymbol;
  CString m_strLoadedSymbol;  // as loaded, for Validate
  int m_nCycleTime = 3;
  CUIntArray m_sortIdxInList;
  CUIntArray m_sortIdx;
  CStringArray m_groupID;
  CUIntArray m_groupType;
  CUIntArray m_selectedGroup;
  int m_nFirstCol = -1;
  int m_nScreenStart = 0;
  int m_nGridAlign = 1;
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowSuttle = 1;
  int m_nFitColumnWidth = 0;
  int m_nBkCue = 0;
  int m_nSignalCue = 0;
  int m_nFillByRow = 0;
  CStringArray m_selectAlertID;
  CStringArray m_checkedAlertID;
  std::vector<CSignalCondition> m_alertConditions;
  int m_nShowMessageField = 0;

 public:
  // "ShowCursor": the settings sheet reads and writes it directly.
  int m_nShowCursor = 0;
};

// The signal pane's settings (kind 8): SignalModeData.h.

