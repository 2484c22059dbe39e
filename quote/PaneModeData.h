#pragma once
// The settings objects of the quote board, option chain and signal panes:
// what their settings commands copy, edit and hand back.
#include <ListID.h>
#include <afxcoll.h>
#include "ModeData.h"

class CQuoteModeData : public CModeData {
  DECLARE_DYNCREATE(CQuoteModeData)

 public:
  CQuoteModeData() { m_nPaneKind = 4; }
  DECLARE_MODEDATA_COPY(CQuoteModeData)
  CQuoteModeData& operator=(const CQuoteModeData& other) {
    CModeData::operator=(other);
    m_strTitleListID = other.m_strTitleListID;
    m_nColumnCount = other.m_nColumnCount;
    m_bLockGroup = other.m_bLockGroup;
    m_board = other.m_board;
    m_nShowCursor = other.m_nShowCursor;
    return *this;
  }
  // The column set the board shows (a zephTitle id).
  using CModeData::GetTitleListID;
  CString GetTitleListID() const { return m_strTitleListID; }
  BOOL GetTitleListID(CString& strID) override {
    strID = m_strTitleListID;
    return !strID.IsEmpty();
  }
  void SetTitleListID(LPCSTR lpszID) { m_strTitleListID = lpszID ? lpszID : ""; }
  // The number of grid columns side by side.
  int GetColumnCount() const { return m_nColumnCount; }
  void SetColumnCount(int nCount) { m_nColumnCount = nCount; }
  // The board keeps its group: symbols passed to it are not taken.
  BOOL IsLockGroup() const { return m_bLockGroup; }
  void SetLockGroup(BOOL bLock) { m_bLockGroup = bLock; }
  int GetLockSymbol() override { return m_bLockGroup; }

 private:
  CString m_strTitleListID;
  int m_nColumnCount = 1;
  BOOL m_bLockGroup = FALSE;

  // --- qcore ---
  // The board's keys the quote board reads until the settings carry them all.
 public:
  int GetRow() const { return m_board.nRow; }
  void SetRow(int n) { m_board.nRow = n; }
  int GetCycleMode() const { return m_board.nCycleMode; }
  void SetCycleMode(int n) { m_board.nCycleMode = n; }
  int GetCycleTime() const { return m_board.nCycleTime; }
  void SetCycleTime(int n) { m_board.nCycleTime = n; }
  int GetPartialSort() const { return m_board.nPartialSort; }
  void SetPartialSort(int n) { m_board.nPartialSort = n; }
  int GetShowTitle() const { return m_board.nShowTitle; }
  void SetShowTitle(int n) { m_board.nShowTitle = n; }
  int GetShowSubTitle() const { return m_board.nShowSubTitle; }
  void SetShowSubTitle(int n) { m_board.nShowSubTitle = n; }
  int GetSubTitleCnt() const { return m_board.nSubTitleCnt; }
  void SetSubTitleCnt(int n) { m_board.nSubTitleCnt = n; }
  int GetSortColumn() const { return m_board.nSortColumn; }
  int GetAscending() const { return m_board.nAscending; }
  void SetSort(int nColumn, int nState) {
    m_board.nSortColumn = nColumn;
    m_board.nAscending = nState;
  }
  int GetScreenStart() const { return m_board.nScreenStart; }
  void SetScreenStart(int n) { m_board.nScreenStart = n; }
  int GetFirstCol() const { return m_board.nFirstCol; }
  void SetFirstCol(int n) { m_board.nFirstCol = n; }
  int GetGridAlign() const { return m_board.nGridAlign; }
  void SetGridAlign(int n) { m_board.nGridAlign = n; }
  int GetShowHeader() const { return m_board.nShowHeader; }
  void SetShowHeader(int n) { m_board.nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_board.nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_board.nShowUpDownSymbol = n; }
  int GetShowSuttle() const { return m_board.nShowSuttle; }
  void SetShowSuttle(int n) { m_board.nShowSuttle = n; }
  int GetBkCue() const { return m_board.nBkCue; }
  void SetBkCue(int n) { m_board.nBkCue = n; }
  int GetSignalCue() const { return m_board.nSignalCue; }
  void SetSignalCue(int n) { m_board.nSignalCue = n; }
  int GetShowMessageField() const { return m_board.nShowMessageField; }
  void SetShowMessageField(int n) { m_board.nShowMessageField = n; }
  void SetLockSymbol(int n) { m_board.nLockSymbol = n; }
  int GetLockSymbolValue() const { return m_board.nLockSymbol; }
  CUIntArray& GetColumnWidths() { return m_board.widths; }
  void ResetColumnWidths(int n) {
    m_board.widths.SetSize(n < 0 ? 0 : n);
    for (INT_PTR i = 0; i < m_board.widths.GetSize(); i++) m_board.widths[i] = 0;
  }
  CUIntArray& GetSortIdxInList() { return m_board.sortIdxInList; }
  CUIntArray& GetSortIdx() { return m_board.sortIdx; }
  CUIntArray& GetSelectedGroupArray() { return m_board.selectedGroup; }
  CStringArray& GetGroupIDArray() { return m_board.groupID; }
  // While set the column widths are the board's own (not saved).
  int GetAutoWidth() const { return m_board.nAutoWidth; }
  void SetAutoWidth(int n) { m_board.nAutoWidth = n; }
  // Row-major tile numbering (the new-window wizard sets it); no stored key.
  int GetTileOrder() const { return m_board.nTileOrder; }
  void SetTileOrder(int n) { m_board.nTileOrder = n; }
  int m_nShowCursor = 0;
  const CListID* GetSymbolList(int nFlag) override { return &m_board.list; }
  CListID* GetBoardList() { return &m_board.list; }
  void SetSymbolList(const CListID& list) override { m_board.list = list; }
  BOOL UsesSymbolList() override { return TRUE; }
  void NormalizeAlertIDs() {}
  // Whether two settings select different groups (GroupID and SelectedGroup).
  BOOL SelectedGroupsDiffer(CQuoteModeData& other) {
    if (m_board.selectedGroup.GetSize() != other.m_board.selectedGroup.GetSize() ||
        m_board.groupID.GetSize() != other.m_board.groupID.GetSize())
      return TRUE;
    for (INT_PTR i = 0; i < m_board.selectedGroup.GetSize(); i++)
      if (m_board.selectedGroup[i] != other.m_board.selectedGroup[i]) return TRUE;
    for (INT_PTR i = 0; i < m_board.groupID.GetSize(); i++)
      if (m_board.groupID[i] != other.m_board.groupID[i]) return TRUE;
    return FALSE;
  }

 private:
  struct BoardKeys {
    int nRow = 1, nCycleMode = 0, nCycleTime = 3, nPartialSort = 1, nShowTitle = 1, nShowSubTitle = 1;
    int nSubTitleCnt = 0, nSortColumn = -1, nAscending = 0, nScreenStart = 0, nFirstCol = -1, nGridAlign = 1;
    int nShowHeader = 1, nShowUpDownSymbol = 1, nShowSuttle = 1, nBkCue = 0, nSignalCue = 0;
    int nShowMessageField = 0, nLockSymbol = 0, nAutoWidth = 0, nTileOrder = 0;
    CUIntArray widths, sortIdxInList, sortIdx, selectedGroup;
    CStringArray groupID;
    CListID list;
    BoardKeys() = default;
    BoardKeys(const BoardKeys& o) { *this = o; }
    BoardKeys& operator=(const BoardKeys& o) {
      nRow = o.nRow, nCycleMode = o.nCycleMode, nCycleTime = o.nCycleTime, nPartialSort = o.nPartialSort;
      nShowTitle = o.nShowTitle, nShowSubTitle = o.nShowSubTitle, nSubTitleCnt = o.nSubTitleCnt;
      nSortColumn = o.nSortColumn, nAscending = o.nAscending, nScreenStart = o.nScreenStart;
      nFirstCol = o.nFirstCol, nGridAlign = o.nGridAlign, nShowHeader = o.nShowHeader;
      nShowUpDownSymbol = o.nShowUpDownSymbol, nShowSuttle = o.nShowSuttle, nBkCue = o.nBkCue;
      nSignalCue = o.nSignalCue, nShowMessageField = o.nShowMessageField, nLockSymbol = o.nLockSymbol;
      nAutoWidth = o.nAutoWidth, nTileOrder = o.nTileOrder;
      widths.Copy(o.widths), sortIdxInList.Copy(o.sortIdxInList), sortIdx.Copy(o.sortIdx);
      selectedGroup.Copy(o.selectedGroup), groupID.Copy(o.groupID);
      list = o.list;
      return *this;
    }
  };
  BoardKeys m_board;
};

class COptionModeData : public CModeData {
  DECLARE_DYNCREATE(COptionModeData)

 public:
  COptionModeData() { m_nPaneKind = 6; }
  DECLARE_MODEDATA_COPY(COptionModeData)
  COptionModeData& operator=(const COptionModeData& other) {
    CModeData::operator=(other);
    m_nStrikeCount = other.m_nStrikeCount;
    return *this;
  }
  int GetStrikeCount() const { return m_nStrikeCount; }
  void SetStrikeCount(int n) { m_nStrikeCount = n; }

 private:
  int m_nStrikeCount = 0;
};

class CSignalModeData : public CModeData {
  DECLARE_DYNCREATE(CSignalModeData)

 public:
  CSignalModeData() { m_nPaneKind = 8; }
  DECLARE_MODEDATA_COPY(CSignalModeData)
  CSignalModeData& operator=(const CSignalModeData& other) {
    CModeData::operator=(other);
    m_bShowDB = other.m_bShowDB;
    return *this;
  }
  BOOL GetShowDB() const { return m_bShowDB; }
  void SetShowDB(BOOL bShow) { m_bShowDB = bShow; }

 private:
  BOOL m_bShowDB = FALSE;
};
