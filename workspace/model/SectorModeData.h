#pragma once
// CSectorModeData: the settings of pane kind 9, the sector board: which group
// and sub-group it shows, what it shows of them, and the per-view slots
// (0 the member table, 1 and 2 the index information windows).
#include <afxwin.h>

#include "ListID.h"
#include "ModeData.h"

class CSectorModeData : public CModeData {
  DECLARE_DYNCREATE(CSectorModeData)

 public:
  static constexpr int kFields = 8;
  static constexpr int kSlots = 3;

  CSectorModeData();
  CSectorModeData(const CSectorModeData& other) : CModeData(other) { CopyOwn(other); }
  CSectorModeData& operator=(const CSectorModeData& other);
  DECLARE_MODEDATA_COPY(CSectorModeData)

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when "ShowTitle", "GroupID", "ShowTable", "ShowTab", "Layout",
  // "Type" or "SortType" is missing or unreadable.
  BOOL Load(IAttrSet* pSet, int nVersion) override;

#define SECTOR_FLAG(Name, member) \
  int Get##Name() const { return member; } \
  void Set##Name(int n) { member = n; }
  SECTOR_FLAG(ShowTitle, m_nShowTitle)
  SECTOR_FLAG(ShowTable, m_nShowTable)
  SECTOR_FLAG(ShowChart, m_nShowChart)
  SECTOR_FLAG(Layout, m_nLayout)
  SECTOR_FLAG(ShowTab, m_nShowTab)
  SECTOR_FLAG(Type, m_nType)
  SECTOR_FLAG(SortType, m_nSortType)
  SECTOR_FLAG(CycleMode, m_nCycleMode)
  SECTOR_FLAG(CycleSec, m_nCycleSec)
  SECTOR_FLAG(ShowHeader, m_nShowHeader)
  SECTOR_FLAG(ShowUpDownSymbol, m_nShowUpDownSymbol)
  SECTOR_FLAG(ShowSuttle, m_nShowSuttle)
  SECTOR_FLAG(ShowIdxInfo, m_nShowIdxInfo)
  SECTOR_FLAG(ShowScrollbar, m_nShowScrollbar)
  SECTOR_FLAG(ChartRotate, m_nChartRotate)
  SECTOR_FLAG(ShowScatter, m_nShowScatter)
  SECTOR_FLAG(ChartCycleTime, m_nChartCycleTime)
  SECTOR_FLAG(CSTabType, m_nCSTabType)
  SECTOR_FLAG(FITabType, m_nFITabType)
  SECTOR_FLAG(NationalIndex, m_nNationalIndex)
  SECTOR_FLAG(Dynamic, m_nDynamic)
#undef SECTOR_FLAG

  int GetSortColumn() const { return m_nSortColumn; }
  // Stored only while sorted: an unsorted table has no sort column.
  void SetSortColumn(int n) { m_nSortColumn = m_nSortType != 0 ? n : -1; }

  CString GetGroupID() const { return m_strGroupID; }
  void SetGroupID(LPCSTR s) { m_strGroupID = s; }
  CString GetGroupIdx() const { return m_strGroupIdx; }
  void SetGroupIdx(LPCSTR s) { m_strGroupIdx = s; }
  CString GetGroupSubIdx() const { return m_strGroupSubIdx; }
  void SetGroupSubIdx(LPCSTR s) { m_strGroupSubIdx = s; }

  int GetShowField(int i) const { return i >= 0 && i < kFields ? m_showField[i] : 0; }
  void SetShowField(int i, int n) {
    if (i >= 0 && i < kFields) m_showField[i] = n;
  }
  BOOL HasShowField() const;

  // Slots 0-2; reads outside the list give an empty text or 0, and a set
  // sizes the list to the three slots first.
  CString GetActiveSymbolID(int nSlot) const;
  void SetActiveSymbolID(int nSlot, LPCSTR s);
  int GetScreenStart(int nSlot) const { return Entry(m_screenStart, nSlot); }
  void SetScreenStart(int nSlot, int n) { SetEntry(m_screenStart, nSlot, n); }
  int GetSortFieldId(int nSlot) const { return Entry(m_sortFieldId, nSlot); }
  void SetSortFieldId(int nSlot, int n) { SetEntry(m_sortFieldId, nSlot, n); }
  int GetSortState(int nSlot) const { return Entry(m_sortState, nSlot); }
  void SetSortState(int nSlot, int n) { SetEntry(m_sortState, nSlot, n); }

  const CUIntArray& GetSeparateRate() const { return m_separateRate; }
  void SetSeparateRate(const CUIntArray& a);

 private:
  void CopyOwn(const CSectorModeData& o);
  static int Entry(const CUIntArray& a, int nSlot);
  static void SetEntry(CUIntArray& a, int nSlot, int n);

  int m_nShowTitle = 1;
  CString m_strGroupID;
  int m_nShowTable = 1;
  int m_nShowChart = 1;
  int m_nLayout = 2;
  int m_nShowTab = 1;
  int m_nType = 1;
  CListID m_list;  // copied, never stored
  int m_nSortType = 0;
  int m_nSortColumn = -1;
  int m_nCycleMode = 0;
  int m_nCycleSec = 5;
  int m_showField[kFields] = {1, 1, 1, 1, 1, 1, 1, 1};
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowSuttle = 1;
  int m_nShowIdxInfo = 0;
  int m_nShowScrollbar = 1;
  int m_nChartRotate = 0;
  int m_nShowScatter = 0;
  int m_nChartCycleTime = 5;
  CStringArray m_activeSymbolID;
  CUIntArray m_screenStart;
  CUIntArray m_sortFieldId;
  CUIntArray m_sortState;
  CUIntArray m_separateRate;
  int m_nCSTabType = 1;
  int m_nFITabType = 0;
  CString m_strGroupIdx;
  CString m_strGroupSubIdx;
  int m_nNationalIndex = 0;
  int m_nDynamic = 0;
};
