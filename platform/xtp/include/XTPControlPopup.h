#pragma once
// A control that opens a pop-up bar: a menu entry with a sub-menu (type 2),
// a button with a drop-down (3) or a split button (4). The control owns its
// pop-up bar. A click opens the menu: OnSetPopup(TRUE), the tracked menu,
// then OnSetPopup(FALSE) when it has closed.
#include "XTPControlButton.h"

class CXTPCommandBar;

class CXTPControlPopup : public CXTPControlButton {
  DECLARE_DYNCREATE(CXTPControlPopup)

 public:
  CXTPControlPopup() { m_controlType = xtpControlPopup; }
  ~CXTPControlPopup() override;

  // A pop-up control of the type (2, 3 or 4; anything else is type 2).
  static CXTPControlPopup* AFX_CDECL CreateControlPopup(XTPControlType controlType);

  // Takes ownership of the bar (the old one is deleted).
  void SetCommandBar(CXTPCommandBar* pBar);
  CXTPCommandBar* GetCommandBar() const { return m_pCommandBar; }
  BOOL GetPopup() const { return m_bPopup; }
  void SetControlType(XTPControlType controlType) { m_controlType = controlType; }

  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  BOOL OnSetPopup(BOOL bPopup) override;
  void OnMouseHover() override {}
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

 private:
  CXTPCommandBar* m_pCommandBar = nullptr;  // owned
  BOOL m_bPopup = FALSE;
};
