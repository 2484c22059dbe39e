/*
 * Copies the trade report bar's ratios and layout between settings objects and stores them in the
 * registry, both ratios as one text value.
 */
#include "TradeReportModeData.h"

#include <cstdlib>

#include "RegConfig.h"

IMPLEMENT_DYNCREATE(CTradeReportModeData, CModeData)

void ParsePaneRatio(const CString& strText, double& d1, double& d2) {
  // "0.5,0.25" gives 0.5 and 0.25; an empty text, the default when loading, gives 0 and 0.
  const int comma = strText.Find(',');
  if (comma < 0) {
    d1 = std::atof(strText);
    d2 = 0;
    return;
  }
  d1 = std::atof(strText.Left(comma));
  d2 = std::atof(strText.Mid(comma + 1));
}

CString FormatPaneRatio(double d1, double d2) {
  CString s;
  // Six decimals are kept, so 1/3 is stored as 0.333333.
  s.Format("%f,%f", d1, d2);
  return s;
}

CTradeReportModeData& CTradeReportModeData::operator=(const CTradeReportModeData& other) {
  CTradeReportModeData copy(other);
  std::swap(m_dPaneRatio1, copy.m_dPaneRatio1);
  std::swap(m_dPaneRatio2, copy.m_dPaneRatio2);
  std::swap(m_nLayout, copy.m_nLayout);
  return *this;
}

BOOL CTradeReportModeData::CopyFrom(const CModeData* pOther) {
  if (!pOther || pOther == this) return FALSE;
  CModeData::operator=(*pOther);
  // Another kind of mode data hands over only the base settings; the ratios and layout stay and
  // the answer is still TRUE.
  if (auto* p = dynamic_cast<const CTradeReportModeData*>(pOther)) *this = *p;
  return TRUE;
}

BOOL CTradeReportModeData::SaveToRegistry(CRegConfigEx* pConfig) const {
  if (!pConfig) return FALSE;
  pConfig->SaveString("Setting", "PaneRatio", FormatPaneRatio(m_dPaneRatio1, m_dPaneRatio2));
  pConfig->SaveInt("Setting", "Layout", m_nLayout);
  return TRUE;
}

BOOL CTradeReportModeData::LoadFromRegistry(CRegConfigEx* pConfig) {
  if (!pConfig) return FALSE;
  // With nothing stored the ratios become 0 and the layout 2, unlike a new object's layout of 0.
  ParsePaneRatio(pConfig->LoadString("Setting", "PaneRatio", ""), m_dPaneRatio1, m_dPaneRatio2);
  // As stored: the pane shows a value outside 0-2 as layout 2.
  m_nLayout = pConfig->LoadInt("Setting", "Layout", 2);
  return TRUE;
}
