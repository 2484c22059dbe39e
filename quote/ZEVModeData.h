#pragma once
// ZEVModeData: the time-and-sales pane's settings, as far as the pane
// frame's column command changes them.
#include "ModeData.h"

class ZEVModeData : public CModeData {
 public:
  ZEVModeData& operator=(const ZEVModeData& other) {
    CModeData::operator=(other);
    CopySettings(other);
    return *this;
  }
  // Copies every setting below CModeData.
  void CopySettings(const ZEVModeData& other) { m_nColumn = other.m_nColumn; }
  int GetColumn() const { return m_nColumn; }
  void SetColumn(int nCount) { m_nColumn = nCount; }

 private:
  int m_nColumn = 1;
};
