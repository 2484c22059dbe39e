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

  // A split button runs its command when the click is left of the arrow part
  // (pt in the bar's client coordinates), and opens the menu on the arrow.
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  // Opens the pop-up bar under the control (a split button's arrow part, or
  // the site's execute handler for its button part); returns when it closed.
  void OpenPopup();
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  // The width of a split button's arrow part.
  static constexpr int kSplitArrowWidth = 11;
  BOOL OnSetPopup(BOOL bPopup) override;
  void OnMouseHover() override {}
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

 private:
  CXTPCommandBar* m_pCommandBar = nullptr;  // owned
  BOOL m_bPopup = FALSE;
  // Set when the control is deleted while OpenPopup runs.
  bool* m_pDeleted = nullptr;
};
