#pragma once
// The K-chart pane's settings object.
#include "ModeData.h"

class CKChartModeData : public CModeData {
  DECLARE_DYNCREATE(CKChartModeData)

 public:
  CKChartModeData() { m_nPaneKind = 10; }
  DECLARE_MODEDATA_COPY(CKChartModeData)
  CKChartModeData& operator=(const CKChartModeData& other) {
    CModeData::operator=(other);
    m_nPeriod = other.m_nPeriod;
    m_bShowPan[0] = other.m_bShowPan[0];
    m_bShowPan[1] = other.m_bShowPan[1];
    return *this;
  }
  // Whether pan 1, 2 or 3 of the chart is shown: the kept element's
  // "ShowPan<n>"; without it only the price pan (1) is.
  BOOL GetShowPan(int nPan) const;
  int GetPeriod() const { return m_nPeriod; }
  void SetPeriod(int n) { m_nPeriod = n; }
  void SetShowPan(int nPan, BOOL bShow) {
    if (nPan == 0 || nPan == 1) m_bShowPan[nPan] = bShow;
  }

 private:
  int m_nPeriod = 0;
  BOOL m_bShowPan[2] = {TRUE, TRUE};
};
