#include "QuickReportModeData.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

int CQuickReportModeData::GetLayout() const {
  CString strValue;
  return GetKeptAttr("Layout", strValue) ? std::atoi(strValue) : 0;
}
