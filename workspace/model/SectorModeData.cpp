#include "SectorModeData.h"

#include "AttrSet.h"
#include "AttrSetHelper.h"
#include "TextList.h"

IMPLEMENT_DYNCREATE(CSectorModeData, CModeData)

namespace {

void CopyUInts(CUIntArray& to, const CUIntArray& from) {
  if (&to == &from) return;
  to.RemoveAll();
  to.Append(from);
}

}  // namespace

CSectorModeData::CSectorModeData() { m_nPaneKind = 9; }

CSectorModeData& CSectorModeData::operator=(const CSectorModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    CopyOwn(other);
  }
  return *this;
}

void CSectorModeData::CopyOwn(const CSectorModeData& o) {
  if (this == &o) return;
  m_nShowTitle = o.m_nShowTitle;
  m_strGroupID = o.m_strGroupID;
  m_strGroupIdx = o.m_strGroupIdx;
  m_strGroupSubIdx = o.m_strGroupSubIdx;
  m_list = o.m_list;
  m_nShowTable = o.m_nShowTable;
  m_nShowChart = o.m_nShowChart;
  m_nLayout = o.m_nLayout;
  m_nShowTab = o.m_nShowTab;
  m_nType = o.m_nType;
  m_nDynamic = o.m_nDynamic;
  m_nCSTabType = o.m_nCSTabType;
  m_nFITabType = o.m_nFITabType;
  m_nSortType = o.m_nSortType;
  m_nSortColumn = o.m_nSortColumn;
  m_nCycleMode = o.m_nCycleMode;
  m_nCycleSec = o.m_nCycleSec;
  for (int i = 0; i < kFields; i++) m_showField[i] = o.m_showField[i];
  m_nShowHeader = o.m_nShowHeader;
  m_nShowUpDownSymbol = o.m_nShowUpDownSymbol;
  m_nShowIdxInfo = o.m_nShowIdxInfo;
  m_nShowScatter = o.m_nShowScatter;
  m_nShowSuttle = o.m_nShowSuttle;
  m_nShowScrollbar = o.m_nShowScrollbar;
  m_nChartRotate = o.m_nChartRotate;
  m_nChartCycleTime = o.m_nChartCycleTime;
  m_nNationalIndex = o.m_nNationalIndex;
  m_activeSymbolID.RemoveAll();
  m_activeSymbolID.Append(o.m_activeSymbolID);
  CopyUInts(m_screenStart, o.m_screenStart);
  CopyUInts(m_sortFieldId, o.m_sortFieldId);
  CopyUInts(m_sortState, o.m_sortState);
  CopyUInts(m_separateRate, o.m_separateRate);
}

BOOL CSectorModeData::HasShowField() const {
  for (int n : m_showField)
    if (n) return TRUE;
  return FALSE;
}

CString CSectorModeData::GetActiveSymbolID(int nSlot) const {
  return nSlot >= 0 && nSlot < m_activeSymbolID.GetSize() ? m_activeSymbolID[nSlot] : CString();
}

void CSectorModeData::SetActiveSymbolID(int nSlot, LPCSTR s) {
  m_activeSymbolID.SetSize(kSlots);
  if (nSlot >= 0 && nSlot < kSlots) m_activeSymbolID[nSlot] = s ? s : "";
}

int CSectorModeData::Entry(const CUIntArray& a, int nSlot) {
  return nSlot >= 0 && nSlot < a.GetSize() ? static_cast<int>(a[nSlot]) : 0;
}

void CSectorModeData::SetEntry(CUIntArray& a, int nSlot, int n) {
  const INT_PTR old = a.GetSize();
  a.SetSize(kSlots);
  for (INT_PTR i = old; i < kSlots; i++) a[i] = 0;
  if (nSlot >= 0 && nSlot < kSlots) a[nSlot] = static_cast<UINT>(n);
}

void CSectorModeData::SetSeparateRate(const CUIntArray& a) { CopyUInts(m_separateRate, a); }

BOOL CSectorModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("GroupID", m_strGroupID);
    h.SetAttr("GroupIdx", m_strGroupIdx);
    h.SetAttr("GroupSubIdx", m_strGroupSubIdx);
    h.SetAttr("ShowTable", m_nShowTable);
    h.SetAttr("ShowChart", m_nShowChart);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("Type", m_nType);
    h.SetAttr("Dynamic", m_nDynamic);
    h.SetAttr("CSTabType", m_nCSTabType);
    h.SetAttr("FITabType", m_nFITabType);
    h.SetAttr("SortType", m_nSortType);
    h.SetAttr("SortColumn", m_nSortColumn);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleSec", m_nCycleSec);
    h.SetAttr("ShowField", m_showField, kFields);
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowIdxInfo", m_nShowIdxInfo);
    h.SetAttr("ShowScatter", m_nShowScatter);
    h.SetAttr("ShowSuttle", m_nShowSuttle);
    h.SetAttr("ShowScrollbar", m_nShowScrollbar);
    h.SetAttr("ChartRotate", m_nChartRotate);
    h.SetAttr("NationalIndex", m_nNationalIndex);
    h.SetAttr("ChartCycleTime", m_nChartCycleTime);
    h.SetAttr("ActiveSymbolID", JoinTexts(m_activeSymbolID));
    h.SetAttr("SortFieldId", m_sortFieldId);
    h.SetAttr("ScreenStart", m_screenStart);
    h.SetAttr("SortState", m_sortState);
    h.SetAttr("SeparateRate", m_separateRate);
    SaveUserSwitches(h);
  });
}

BOOL CSectorModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetAttr("GroupID", m_strGroupID);
    h.GetAttr("ShowTable", m_nShowTable);
    h.GetAttr("ShowTab", m_nShowTab);
    h.GetAttr("Layout", m_nLayout);
    h.GetAttr("Type", m_nType);
    h.GetOptionalAttr("Dynamic", m_nDynamic, 0);
    h.GetAttr("SortType", m_nSortType);
    h.GetOptionalAttr("CSTabType", m_nCSTabType, 1);
    h.GetOptionalAttr("FITabType", m_nFITabType, 0);
    h.GetOptionalAttr("SortColumn", m_nSortColumn, -1);
    h.GetOptionalAttr("ShowChart", m_nShowChart, 1);
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 1);
    h.GetOptionalAttr("CycleSec", m_nCycleSec, 5);
    h.GetOptionalAttr("GroupIdx", m_strGroupIdx, "");
    h.GetOptionalAttr("GroupSubIdx", m_strGroupSubIdx, "");
    static const int kAllShown[kFields] = {1, 1, 1, 1, 1, 1, 1, 1};
    h.GetOptionalAttr("ShowField", m_showField, kFields, kAllShown);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowIdxInfo", m_nShowIdxInfo, 0);
    h.GetOptionalAttr("ShowScatter", m_nShowScatter, 0);
    h.GetOptionalAttr("ShowSuttle", m_nShowSuttle, 1);
    h.GetOptionalAttr("ShowScrollbar", m_nShowScrollbar, 1);
    h.GetOptionalAttr("ChartRotate", m_nChartRotate, 0);
    h.GetOptionalAttr("ChartCycleTime", m_nChartCycleTime, 5);
    h.GetOptionalAttr("NationalIndex", m_nNationalIndex, 0);
    CString text;
    h.GetOptionalAttr("ActiveSymbolID", text, "");
    SplitTexts(text, m_activeSymbolID);
    m_sortFieldId.RemoveAll();
    m_screenStart.RemoveAll();
    m_sortState.RemoveAll();
    m_separateRate.RemoveAll();
    h.GetOptionalAttr("SortFieldId", m_sortFieldId);
    h.GetOptionalAttr("ScreenStart", m_screenStart);
    h.GetOptionalAttr("SortState", m_sortState);
    h.GetOptionalAttr("SeparateRate", m_separateRate);
    LoadUserSwitches(h);
  });
}
