#include "MultiChartModeData.h"

#include <StrUtil.h>

#include <cstdlib>

#include "AttrSetHelper.h"
#include "IStockMgr.h"

IMPLEMENT_DYNCREATE(CMultiChartModeData, CModeData)

namespace {

constexpr int kSymbolTypeTable = 110;

}  // namespace

const CListID* CMultiChartModeData::GetSymbolList(int nFlag) {
  if (nFlag) CheckSymbolList(&m_list, TRUE);
  return &m_list;
}

BOOL CMultiChartModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (IsInit()) {
      h.SetAttr("ListID", m_list);
      h.SetAttr("MarkID", m_strMarkID);
      h.SetAttr("SymbolID", m_strSymbol);
    }
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("Col", m_nCol);
    h.SetAttr("Row", m_nRow);
    h.SetAttr("Mark", m_nMark);
    h.SetAttr("VolChart", m_nVolChart);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("ScreenStart", m_nScreenStart);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    SaveUserSwitches(h);
  });
}

BOOL CMultiChartModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ListID", m_list, CListID());
    h.GetOptionalAttr("MarkID", m_strMarkID, "");
    h.GetOptionalAttr("SymbolID", m_strSymbol, "");
    m_strStoredSymbol = m_strSymbol;
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("Col", m_nCol, 3);
    h.GetOptionalAttr("Row", m_nRow, 3);
    h.GetOptionalAttr("Mark", m_nMark, 0);
    h.GetOptionalAttr("VolChart", m_nVolChart, 0);
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("ScreenStart", m_nScreenStart, 0);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 0);
    LoadUserSwitches(h);
  });
}

void CMultiChartModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  RegisterListID();
  if (m_nCol < 1 || m_nCol > 5) m_nCol = 3;
  if (m_nRow < 1 || m_nRow > 5) m_nRow = 3;
  if (m_nCycleTime < 3 || m_nCycleTime > 180) m_nCycleTime = 3;
  // Symbols of the Taiwan exchange's old code.
  if (GetStockMgr() && m_strSymbol.GetLength() > 3 && m_strSymbol.Right(3).CompareNoCase(".TE") == 0)
    m_strSymbol = m_strSymbol.Left(m_strSymbol.GetLength() - 3) + ".TW";
}

void CMultiChartModeData::SetListParam(const CString& strPart) {
  const CString text = CStrUtil::GetSubstringAfter(strPart, '|');
  CListID list;
  if (!text.IsEmpty() && list.FromString(text)) SetSymbolList(list);
}

void CMultiChartModeData::SetExtraParam(const CString& strPart) {
  if (strPart.GetLength() <= 2 || strPart.Left(2) != "MC") return;
  const int nCol = strPart.Find(',');
  if (nCol < 0) return;
  m_nCol = std::atoi(strPart.Mid(nCol + 1));
  const int nRow = strPart.Find(',', nCol + 1);
  if (nRow >= 0) m_nRow = std::atoi(strPart.Mid(nRow + 1));
}

BOOL CMultiChartModeData::GetActiveSymbol(CString& strSymbol) {
  if (m_strSymbol.IsEmpty()) return FALSE;
  strSymbol = m_strSymbol;
  return TRUE;
}

BOOL CMultiChartModeData::SetActiveSymbol(LPCSTR lpszSymbol, int bForce, int bTestOnly) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  return !symbol.IsEmpty() && TakeKnownSymbol(m_strSymbol, symbol, bForce, bTestOnly);
}

BOOL CMultiChartModeData::ValidateSymbol() {
  IStockMgr* pMgr = GetStockMgr();
  int nValue = 0;
  return pMgr && pMgr->LookUpSymbolInt(kSymbolTypeTable, m_strSymbol, "", nValue);
}

void CMultiChartModeData::Validate() {
  if (m_strStoredSymbol.IsEmpty()) m_strSymbol.Empty();
}
