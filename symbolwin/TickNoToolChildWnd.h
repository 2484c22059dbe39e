#pragma once
// CTickNoToolChildWnd: a single-symbol child that hosts no drawing tools of
// its own (the module windows, the Hong Kong windows and the tab container).
// A click in it cancels the drawing tool in progress in its pane, it ignores
// a pane record's new name (1543), and the Hong Kong page drives it through
// OnCycleTimer and the refresh slot after it.
#include "TickChildWnd.h"

class CPaneRecord;

class CTickNoToolChildWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickNoToolChildWnd)

 public:
  CTickNoToolChildWnd() = default;
  ~CTickNoToolChildWnd() override = default;

  virtual void OnCycleTimer() {}
  // The refresh slot after OnCycleTimer: module windows broadcast their page message.
  virtual void BroadcastModuleMessage() {}
  virtual CTickPaneWnd* GetTickPaneOnly() { return GetTickPane(nullptr); }
  // The page record of the tick pane above; null without a live pane (the
  // module boxes draw their content only then).
  CPaneRecord* GetOwnerPaneRecord() { return OwnerPaneRecordOf(this); }

  // The module boxes' frame in colour 70 of pWnd's scheme: the sides 2 pixels,
  // the top 1, open at the bottom. FALSE (nothing drawn) without a DC or scheme.
  static BOOL DrawModuleFrame(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc);

  // The pane whose drawing tool a click here cancels: the single-symbol pane
  // that holds the Hong Kong module or window this child sits in, else its own.
  CTickPaneWnd* GetToolCancelPane() { return ToolCancelPaneOf(this); }
  static CTickPaneWnd* ToolCancelPaneOf(CTickChildWnd* pWnd);
  // Cancels the drawing tool in progress in that pane and repaints its window
  // at once; FALSE (nothing done) when pWnd has no tick pane.
  static BOOL CancelOuterTool(CTickChildWnd* pWnd);
  // The pane's drawing tool in progress cancelled, its window repainted at once.
  static void CancelPaneTool(CTickPaneWnd* pPane);
  // The live page record of pWnd's tick pane, null without one.
  static CPaneRecord* OwnerPaneRecordOf(CTickChildWnd* pWnd);

  // Set by a window that reloaded its data until its next complete paint.
  int m_bReloaded = 0;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnPaneListNameMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
