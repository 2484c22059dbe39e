#pragma once
// The quick report pane's settings (pane kind 15), as far as the page view
// reads them. The kind's own settings are not built yet: the element is kept
// as read (the base) and the Layout value is read from it.
#include "ModeData.h"

class CQuickReportModeData : public CModeData {
  DECLARE_DYNCREATE(CQuickReportModeData)

 public:
  CQuickReportModeData() { SetPaneKind(15); }
  // The quick report's Layout value; 0 when the element holds none.
  int GetLayout() const;
};
