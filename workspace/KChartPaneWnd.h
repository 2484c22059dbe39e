#pragma once
// The K-chart pane (kind 10) as far as it is built: it shows its symbol and
// frequency and opens its settings sheet: 6115 all pages, 8555 the two
// indicator pages, OpenIndicatorSettings the overlay page alone.
#include "PaneWnd.h"

class CKChartPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CKChartPaneWnd)

 public:
  // The chart's indicator settings: the overlay page while the main chart is
  // the active chart pane and its type is not 3, 4 or 6; nothing otherwise
  // (the sub charts have a dialog of their own).
  void OpenIndicatorSettings();
  // Takes an edited copy into the pane's settings; TRUE when anything changed.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  // The symbol the chart shows.
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  void DrawPane(CDC* pDC) override;

 protected:
  afx_msg void OnSettings();
  afx_msg void OnIndicatorPages();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void OpenSheet(int nForm);
};
