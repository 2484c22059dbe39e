#pragma once
// A control that hosts a window of the program (type 7): the window moves
// into the bar at the control's place and hides with it.
#include "XTPControl.h"

class CXTPControlCustom : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlCustom)

 public:
  CXTPControlCustom() { m_controlType = xtpControlCustom; }
  // A custom control around pWnd (not owned).
  static CXTPControlCustom* AFX_CDECL CreateControlCustom(CWnd* pWnd);
  void SetControl(CWnd* pWnd);
  CWnd* GetControl() const { return m_pWnd; }
  // The window's own size.
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override {}
  void OnRectChanged() override;
  void OnCalcDynamicSize(DWORD dwMode) override;
  void OnRemoved() override;
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

 private:
  CWnd* m_pWnd = nullptr;  // borrowed
  CSize m_szWnd{0, 0};
};
