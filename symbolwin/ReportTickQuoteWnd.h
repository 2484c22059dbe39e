#pragma once
// The quote table of a report view's tick pane: the table as it is, whose
// mouse presses only tell its pane (which makes itself the focused one).
#include "TickQuoteWnd.h"

class CReportTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CReportTickQuoteWnd)

 public:
  CReportTickQuoteWnd() = default;
  static void Register();

 protected:
  void ToPane(UINT nMessage);
  afx_msg void OnMouseMove(UINT, CPoint) { ToPane(WM_MOUSEMOVE); }
  afx_msg void OnLButtonDown(UINT, CPoint) { ToPane(WM_LBUTTONDOWN); }
  afx_msg void OnLButtonDblClk(UINT, CPoint) { ToPane(WM_LBUTTONDBLCLK); }
  afx_msg void OnRButtonDown(UINT, CPoint) { ToPane(WM_RBUTTONDOWN); }
  afx_msg void OnContextMenu(CWnd*, CPoint) {}
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};
