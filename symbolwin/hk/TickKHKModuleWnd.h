#pragma once
// CTickKHKModuleWnd: the Hong Kong page's small K-line chart (the fourth
// page of its chart tabs). The chart is the tick pane's K-line window; here
// it lives under the tab container, so it finds the tick pane over the
// module's levels, always draws its chart (an end-of-day symbol at a tick or
// minute frequency gets the empty chart, not the notice) and switches
// frequency without asking the ticks again.
#include "TickKWnd.h"

class CTickKHKModuleWnd : public CTickKWnd {
  DECLARE_DYNCREATE(CTickKHKModuleWnd)

 public:
  CTickKHKModuleWnd() = default;
  ~CTickKHKModuleWnd() override = default;

  BOOL CanShowKChart() override { return TRUE; }
  // Tools only while the page in use has a live active pane.
  BOOL CanUseTool(int nID) override { return IsToolPageActive() && CTickChildWnd::CanUseTool(nID); }
  virtual BOOL IsToolPageActive();
  CWnd* GetHostWnd() override;
  void OnActivateTools(BOOL bActivate) override;
  // Frequency types above 10 only with adjusted data.
  BOOL IsHKFreqEnabled(UINT nID);
  void OnHKFreqCommand(UINT nID);

 protected:
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnFreqMenu(UINT nID);
  afx_msg void OnUpdateFreqMenu(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
