#pragma once
// The multi-chart pane (kind 12) as far as it is built: it draws the grid of
// its chart cells and opens its settings sheet on the settings command.
#include "PaneWnd.h"

class CMultiChartPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CMultiChartPaneWnd)

 public:
  // Takes an edited copy into the pane's settings; TRUE when anything changed.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  void DrawPane(CDC* pDC) override;

 protected:
  afx_msg void OnSettings();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
