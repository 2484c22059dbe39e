#pragma once
// ZEVModeData: the time-and-sales pane's settings, as far as the pane
// frame's column command and the pane's marquee use them.
#include "ListWndBase.h"
#include "ModeData.h"

class ZEVModeData : public CModeData {
  DECLARE_DYNCREATE(ZEVModeData)

 public:
  ZEVModeData() { m_nPaneKind = 5; }
  DECLARE_MODEDATA_COPY(ZEVModeData)
  ZEVModeData& operator=(const ZEVModeData& other) {
    CModeData::operator=(other);
    CopySettings(other);
    return *this;
  }
  // Copies every setting below CModeData.
  void CopySettings(const ZEVModeData& other) {
    m_nColumn = other.m_nColumn;
    m_marquee = other.m_marquee;
  }
  int GetColumn() const { return m_nColumn; }
  void SetColumn(int nCount) { m_nColumn = nCount; }
  // The marquee's speed index and font size.
  void CopyMarqueeData(CMarqueeData& data) const { data = m_marquee; }
  CMarqueeData& GetMarqueeData() { return m_marquee; }
  const CMarqueeData& GetMarqueeData() const { return m_marquee; }

 private:
  int m_nColumn = 1;
  CMarqueeData m_marquee;
};
