#pragma once
// The tick pane (kind 1) as far as it is built: it keeps its settings and
// opens its settings sheet on the settings command.
#include "PaneWnd.h"

class CTickPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CTickPaneWnd)

 public:
  // Takes an edited copy into the pane's settings; FALSE for another kind's.
  BOOL ApplySettings(const CModeData& edited);
  void ApplyModeData(CModeData* pData) override;
  // The symbol the chart shows.
  BOOL GetCurrentSymbol(CString* pSymbol) override;

 protected:
  afx_msg void OnSettings();
  DECLARE_MESSAGE_MAP()
};
