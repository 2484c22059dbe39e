#pragma once
// The special charts (point-and-figure 3, comparison 4, three-line break 6)
// as chart windows of their own: until their models are built each paints
// a notice in place of its chart.
#include "TABaseWnd.h"

class CSpecialChartWnd : public CTABaseWnd {
 public:
  BOOL UsesVScrollBar() override { return FALSE; }
  void PrintTo(CDC* pDC, int nPrinting) override;

 protected:
  virtual LPCSTR GetChartName() const = 0;
  void DrawNotice(CDC* pDC);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class COXChartWnd : public CSpecialChartWnd {
  DECLARE_DYNCREATE(COXChartWnd)

 protected:
  LPCSTR GetChartName() const override { return "點數圖"; }
};

class CDuelChartWnd : public CSpecialChartWnd {
  DECLARE_DYNCREATE(CDuelChartWnd)

 protected:
  LPCSTR GetChartName() const override { return "比較圖"; }
};

class CTLBChartWnd : public CSpecialChartWnd {
  DECLARE_DYNCREATE(CTLBChartWnd)

 protected:
  LPCSTR GetChartName() const override { return "新三價線"; }
};
