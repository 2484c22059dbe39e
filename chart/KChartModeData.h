#pragma once
// The K-chart pane's settings object.
#include "ModeData.h"

class CKChartModeData : public CModeData {
 public:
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
