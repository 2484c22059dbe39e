#pragma once
// The intraday chart of a report view's tick pane: the chart as it is, whose
// mouse presses only tell its pane (which makes itself the focused one).
#include "TickChartWnd.h"

class CReportTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CReportTickChartWnd)

 public:
  CReportTickChartWnd() = default;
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
