#pragma once
// A toolbar: a child window of the site that lays its controls out in a row
// (or a column when docked vertically), paints them with the paint manager,
// runs them on a click and hosts the edit and combo windows of its edit and
// combo-box controls. Keyboard tracking moves a selection over the controls.
#include <afxext.h>  // CalcDynamicLayout's LM_ modes

#include <functional>

#include "XTPCommandBar.h"

// Keys of keyboard tracking (ProcessSpecialKey).
enum XTPSpecialKey {
  xtpKeyNext = 0,
  xtpKeyPrev = 1,
  xtpKeyBack = 2,
  xtpKeyPopup = 3,
  xtpKeyEscape = 4,
  xtpKeyReturn = 5,
  xtpKeyHome = 6,
  xtpKeyEnd = 7,
};


class CXTPToolBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPToolBar)

 public:
  CXTPToolBar() = default;
  ~CXTPToolBar() override;

  // Makes the bar's window as a child of pParent (the site).
  BOOL CreateToolBar(DWORD dwStyle, CWnd* pParent, UINT nID = 0);

  // Makes one control per id (0: a group break before the next), each asked
  // of the site first through the create-control record (a default button
  // takes the record's button style when the site set one).
  BOOL SetButtons(const UINT* pIDArray, int nCount);
  // The buttons of toolbar resource nIDResource and, with bLoadIcons, the
  // icons of the bitmap of the same id (RGB(192, 192, 192) transparent) into
  // the image manager. FALSE (logged) when the resource is missing.
  BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);

  // The button look: caption only (1), caption beside the icon (3), icon only
  // (2); automatic (0) is the icon. Text below icons puts captions under them.
  void SetDefaultButtonStyle(XTPButtonStyle style) { m_buttonStyle = style; }
  XTPButtonStyle GetDefaultButtonStyle() const { return m_buttonStyle; }
  // The style a control draws with: its own, else the bar's.
  XTPButtonStyle GetButtonStyleOf(const CXTPControl* pControl) const;
  void SetIconSize(CSize sz) { m_szIcon = sz; }
  CSize GetIconSize() const { return m_szIcon; }
  // The size of the bar's buttons a theme may use (0, 0: the paint manager's).
  void SetButtonSize(CSize sz) { m_szButton = sz; DelayLayout(); }
  CSize GetButtonSize() const { return m_szButton; }

  // Dynamic sizing: the size for a length (-1: the natural length) in the
  // mode (LM_*; LM_VERTDOCK lays the controls in a column). With LM_COMMIT the
  // controls take their places. Controls that do not fit are hidden with
  // xtpHideWrap; edits and combos are hidden with xtpHideDocking while
  // docked vertically.
  virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
  // Lays the controls out in the window's current size.
  void DelayLayout() { m_bLayoutDirty = TRUE; }
  void Layout();

  // The control under the client point and, with pTI, its tooltip record;
  // -1 when there is none. The text is the site's answer to TTN_NEEDTEXTA
  // for the control when it gives one, else the control's tooltip, else its caption.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  CXTPControl* HitTest(CPoint point) const;
  // The site's own tooltip for the control; empty when it gives none.
  CString SiteToolTipText(CXTPControl* pControl) const;

  // Keyboard tracking: next, previous, escape (leaves tracking, the focus
  // goes back to the site), return (runs the selected control). An answer of
  // XTPHookKeyResult: 0 not used, 1 used, 2 passed on (to the input method
  // or the focus window). The edit windows of the bar's controls ask it for
  // Tab, Shift+Tab, Esc and Enter that their control's hook left.
  virtual int ProcessSpecialKey(XTPSpecialKey key);

  BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
  BOOL SetSelected(int nSelected, BOOL bKeyboard = FALSE) override;
  int GetPressedIndex() const override { return m_nPressed; }

  // Shows or hides the bar; the docked bars are laid out again. A floating
  // bar shows and hides its frame.
  void SetVisible(BOOL bVisible);
  BOOL IsVisible() const;

  // The sides the bar may dock at and whether it floats or stretches over its
  // row (xtpFlagAlign*, xtpFlagFloating, xtpFlagStretched): replaces those bits.
  void EnableDocking(DWORD dwFlags);
  BOOL IsStretched() const { return (GetFlags() & xtpFlagStretched) != 0; }
  // Whether the bar may dock at the position (any side when no side was given).
  BOOL CanDock(XTPBarPosition barPosition) const;
  // The row of its dock bar the bar lies in (0: the outermost).
  int GetDockRow() const { return m_nRow; }
  void SetDockRow(int nRow) { m_nRow = nRow; }
  // The floating frame of a floating bar (NULL while docked).
  CWnd* GetFloatingFrame() const { return m_pFloatingFrame; }
  void SetFloatingFrame(CWnd* pFrame) { m_pFloatingFrame = pFrame; }
  // The bar's close item in the bars' menu, and customizing.
  void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
  BOOL IsCloseable() const { return m_bCloseable; }
  void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
  BOOL IsCustomizable() const { return m_bCustomizable; }
  // An expand button at the bar's end opens the controls the layout hid
  // (shown only while something is hidden).
  void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; DelayLayout(); }
  BOOL IsExpandButtonVisible() const { return m_bShowExpandButton && !m_rcExpand.IsRectEmpty(); }
  CRect GetExpandButtonRect() const { return m_rcExpand; }
  // Opens the expand pop-up (the bars fill it with GetHiddenControls).
  void OnExpandButton();
  // A drag of the bar's background ended at the screen point: docked at the
  // side whose dock bar or edge it is over, else floating there.
  void DropAt(CPoint ptScreen);
  // The bar's gripper and border room by the paint manager.
  CRect GetBorders() const;

  // The bar's painting into any DC (the window paints through it).
  void DrawCommandBar(CDC* pDC, CRect rcClient);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Tells the site the bar made its controls (WM_XTP_AFTERCREATECONTROLS).
  void NotifyControlsCreated();

 public:
  // The index of the first control after nFrom in the step's direction
  // (wrapping round, nFrom itself last) that take accepts; -1 for none.
  int NextControl(int nFrom, int nStep, const std::function<bool(CXTPControl*)>& take) const;

 private:
  int NextFocusable(int nFrom, int nStep) const;

  XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
  int m_nRow = 0;
  CWnd* m_pFloatingFrame = nullptr;  // owned by the command bars
  BOOL m_bCloseable = TRUE;
  BOOL m_bCustomizable = TRUE;
  BOOL m_bShowExpandButton = FALSE;
  BOOL m_bDragging = FALSE;
  CPoint m_ptDragStart{0, 0};
  CRect m_rcExpand{0, 0, 0, 0};
  CSize m_szIcon{16, 16};
  CSize m_szButton{0, 0};
  BOOL m_bLayoutDirty = TRUE;
  DWORD m_dwLayoutMode = LM_HORZ | LM_HORZDOCK;
  int m_nPressed = -1;
};

// The application's menu bar: a toolbar filled from a menu resource.
class CXTPMenuBar : public CXTPToolBar {
  DECLARE_DYNCREATE(CXTPMenuBar)

 public:
  CXTPMenuBar() { SetFlags(xtpFlagStretched); }
  XTPBarType GetType() const override { return xtpBarTypeMenuBar; }
  // The site's own SetMenu while the menu bar does not ignore it (the
  // menu bar takes the menu's items instead of the window showing it).
  BOOL OnSiteSetMenu(HMENU hMenu);
  // Replaces the controls by the menu's items (pop-up controls for sub-menus),
  // each offered to the site first. FALSE for a null menu.
  BOOL LoadMenu(CMenu* pMenu, BOOL bRemoveAll = TRUE);
  void SetMenuID(UINT nID) { m_nIDMenu = nID; }
  UINT GetCurrentMenuID() const { return m_nIDMenu; }

 private:
  UINT m_nIDMenu = 0;
};
