/*
 * Reads pan visibility from kept attributes: a stored value shows the pan only when atoi gives
 * nonzero.
 */
#include "KChartModeData.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

BOOL CKChartModeData::GetShowPan(int nPan) const {
  if (nPan < 1 || nPan > 3) return FALSE;
  CString strName, strValue;
  strName.Format("ShowPan%d", nPan);
  if (!GetKeptAttr(strName, strValue)) return nPan == 1;
  return std::atoi(strValue) != 0;
}
