#pragma once
// CTickNoToolChildWnd: a single-symbol child that hosts no drawing tools of
// its own (the module windows and the tab container). The module page's
// rotation timer reaches it through OnCycleTimer and the slot after it.
#include "TickChildWnd.h"

class CTickNoToolChildWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickNoToolChildWnd)

 public:
  CTickNoToolChildWnd() = default;
  ~CTickNoToolChildWnd() override = default;

  virtual void OnCycleTimer() {}
  // The slot after OnCycleTimer: module windows broadcast their page message.
  virtual void BroadcastModuleMessage() {}
  virtual CTickPaneWnd* GetTickPaneOnly() { return GetTickPane(nullptr); }

  // The family's 1-pixel frame (colour 70) around a rectangle.
  void DrawFamilyFrame(CDC* pDC, const CRect& rc);

 protected:
  // The family's click: activates the pane, never takes the focus for tools.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
