#pragma once
// The quote table of a report view's tick pane: the table as it is, whose
// mouse presses only tell its pane (which makes itself the focused one).
#include "ClicksToPane.h"
#include "TickQuoteWnd.h"

class CReportTickQuoteWnd : public TClicksToPane<CTickQuoteWnd> {
  DECLARE_DYNCREATE(CReportTickQuoteWnd)

 public:
  // Links the class in, so the pane finds it by name.
  static void Register() { (void)CRuntimeClass::FromName(RUNTIME_CLASS(CReportTickQuoteWnd)->m_lpszClassName); }
};
