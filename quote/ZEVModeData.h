#pragma once
// ZEVModeData: the time-and-sales pane's settings, as far as its marquee
// reads them: the base fonts and the marquee's speed and font size.
#include "ListWndBase.h"
#include "ModeData.h"

class ZEVModeData : public CModeData {
 public:
  // Copies the marquee settings (speed index and font size) into data.
  void CopyMarqueeData(CMarqueeData& data) const { data = m_marquee; }
  CMarqueeData& GetMarqueeData() { return m_marquee; }
  const CMarqueeData& GetMarqueeData() const { return m_marquee; }

 private:
  CMarqueeData m_marquee;
};
