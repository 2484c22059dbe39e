#pragma once
// The quote tables of the option board's call and put quote panes: the quote
// table without its hover behaviour (the arrow cursor over its items).
#include "TickQuoteWnd.h"

class CCallReportTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CCallReportTickQuoteWnd)

 public:
  // Links both classes in, so the quote panes find them by name.
  static void Register();

 protected:
  afx_msg void OnMouseMove(UINT, CPoint) {}
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

class CPutReportTickQuoteWnd : public CCallReportTickQuoteWnd {
  DECLARE_DYNCREATE(CPutReportTickQuoteWnd)
};
