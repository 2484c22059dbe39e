#pragma once
// A command-bar control that hosts a window: a click and the hover state go
// to the hosted window. It stands in the toolkit's custom-control place
// (type xtpControlCustom) until the toolkit carries CXTPControlCustom.
#include <XTPControl.h>

class CBarWindowControl : public CXTPControl {
 public:
  CBarWindowControl() { m_controlType = xtpControlCustom; }
  explicit CBarWindowControl(HWND hWnd) : CBarWindowControl() { m_hHosted = hWnd; }

  void SetHostedWindow(HWND hWnd) { m_hHosted = hWnd; }
  HWND GetHostedWindow() const { return m_hHosted; }

  // WM_LBUTTONDOWN (0, 0) to the hosted window while it exists.
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  // Hovered: WM_MOUSEHOVER to the hosted window and 1; else WM_MOUSELEAVE and 0.
  int OnHover(BOOL bHovered);

 private:
  HWND m_hHosted = NULL;
};
