#include "MultiChartModeData.h"

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CMultiChartModeData, CModeData)

const CListID* CMultiChartModeData::GetSymbolList(int nFlag) {
  if (nFlag) CheckSymbolList(&m_list, TRUE);
  return &m_list;
}

BOOL CMultiChartModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("ListID", m_list);
    h.SetAttr("Row", m_nRow);
    h.SetAttr("Col", m_nCol);
    h.SetAttr("Mark", m_nMark);
    h.SetAttr("MarkID", m_strMarkID);
    h.SetAttr("VolChart", m_nVolChart);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("ScreenStart", m_nScreenStart);
    SaveUserSwitches(h);
  });
}

BOOL CMultiChartModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ListID", m_list, CListID());
    h.GetOptionalAttr("Row", m_nRow, 3);
    h.GetOptionalAttr("Col", m_nCol, 3);
    h.GetOptionalAttr("Mark", m_nMark, 0);
    h.GetOptionalAttr("MarkID", m_strMarkID, "");
    h.GetOptionalAttr("VolChart", m_nVolChart, 0);
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 0);
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("ScreenStart", m_nScreenStart, 0);
    LoadUserSwitches(h);
  });
}
