#pragma once
// The compact chart strip: a compact quote strip whose container holds a
// tick chart over a quote table without visible tabs, whose quote line
// leaves out the name (the popup's caption shows it), on a gradient.
#include "MiniTradeQuoteWnd.h"

class CMiniLumoChartWnd : public CMiniTradeQuoteWnd {
  DECLARE_DYNCREATE(CMiniLumoChartWnd)

 public:
  CMiniLumoChartWnd();
  void SetChartStyle(int) {}  // the popup's colour style: the scheme already gives the colours

 protected:
  void SetupContainer(ITickChildContainer* pContainer) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
