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
    return *this;
  }
  int GetPeriod() const { return m_nPeriod; }
  void SetPeriod(int n) { m_nPeriod = n; }

 private:
  int m_nPeriod = 0;
};
