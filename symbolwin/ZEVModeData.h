#pragma once
// The time-and-sales pane's settings object.
#include "ModeData.h"

class ZEVModeData : public CModeData {
 public:
  ZEVModeData& operator=(const ZEVModeData& other);
  // Copies every setting below CModeData.
  void CopySettings(const ZEVModeData& other);
  int GetColumn() const { return m_nColumn; }
  void SetColumn(int nCount) { m_nColumn = nCount; }

 private:
  int m_nColumn = 1;
};
