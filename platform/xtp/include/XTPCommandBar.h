#pragma once
// The toolkit's command bar: a window holding controls. Bars belong to a
// CXTPCommandBars, whose site window receives their commands.
#include <afxwin.h>

#include "XTPControls.h"

class CXTPCommandBars;

enum XTPBarType : int { xtpBarTypeNormal = 0, xtpBarTypePopup = 1, xtpBarTypeMenuBar = 2 };

// Where a bar is: docked at a side of its site, floating in a frame of its
// own, or a pop-up.
enum XTPBarPosition : int {
  xtpBarTop = 0,
  xtpBarBottom = 1,
  xtpBarLeft = 2,
  xtpBarRight = 3,
  xtpBarFloating = 4,
  xtpBarPopup = 5,
  xtpBarNone = 6,
};

// Bar flags (SetFlags, EnableDocking): the sides a toolbar may dock at,
// floating, stretched over its whole row, and the menu bar's own switches.
enum XTPToolBarFlags {
  xtpFlagAlignLeft = 0x0008,
  xtpFlagAlignRight = 0x0010,
  xtpFlagAlignBottom = 0x0020,
  xtpFlagAlignTop = 0x0040,
  xtpFlagAlignAny = 0x0078,
  xtpFlagFloating = 0x0080,
  xtpFlagStretched = 0x0100,
  xtpFlagSmartLayout = 0x0200,         // hidden controls go to the expand pop-up
  xtpFlagIgnoreSetMenuMessage = 0x0400,  // the frame's own SetMenu leaves the menu bar alone
  xtpFlagHideMDIButtons = 0x1000,        // no MDI child buttons on the menu bar
};

class CXTPPaintManager;
class CXTPImageManager;

class CXTPCommandBar : public CWnd {
  DECLARE_DYNAMIC(CXTPCommandBar)

 public:
  CXTPCommandBar();
  ~CXTPCommandBar() override;

  CXTPControls* GetControls() const { return m_pControls; }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
  // The window that receives the bar's commands: the command bars' site, else
  // the bar's parent window.
  CWnd* GetSite() const;

  virtual XTPBarType GetType() const { return xtpBarTypeNormal; }
  XTPBarPosition GetPosition() const { return m_barPosition; }
  void SetPosition(XTPBarPosition barPosition) { m_barPosition = barPosition; }
  // Adds and removes bar flags (XTPToolBarFlags).
  void SetFlags(DWORD dwFlagsAdd, DWORD dwFlagsRemove = 0) { m_dwFlags = (m_dwFlags | dwFlagsAdd) & ~dwFlagsRemove; }
  DWORD GetFlags() const { return m_dwFlags; }
  // The control whose pop-up this bar is (pop-up bars, combo lists).
  CXTPControl* GetControlPopup() const { return m_pControlPopup; }
  void SetControlPopup(CXTPControl* pControl) { m_pControlPopup = pControl; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  CString GetTitle() const { return m_strTitle; }
  // Repaints the bar (or a part) when it has a window.
  virtual void Redraw(LPCRECT lpRect = NULL, BOOL bAnimate = TRUE);

  // Captions under the icons (toolbars and their expand pop-ups).
  void ShowTextBelowIcons(BOOL bShow = TRUE) { m_bTextBelow = bShow; }
  BOOL IsTextBelowIcons() const { return m_bTextBelow; }

  void SetBarID(UINT nID) { m_nBarID = nID; }
  UINT GetBarID() const { return m_nBarID; }
  // The bar's own paint manager when one was set, else the bars' one. The bar
  // owns what it is given (the old one is deleted).
  CXTPPaintManager* GetPaintManager() const;
  void SetPaintManager(CXTPPaintManager* pPaintManager);
  CXTPImageManager* GetImageManager() const;

  // Keyboard tracking: the bar owns the keyboard (menu-style navigation, an
  // open list). Leaving it clears the selection.
  virtual BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);
  BOOL IsTrackingMode() const { return m_bTracking; }
  // The hot control and the control whose menu or list is open (-1: none).
  virtual BOOL SetSelected(int nSelected, BOOL bKeyboard = FALSE);
  int GetSelected() const { return m_nSelected; }
  virtual BOOL SetPopuped(int nPopuped, BOOL bKeyboard = FALSE);
  int GetPopuped() const { return m_nPopuped; }
  // The control the mouse holds down (-1: none).
  virtual int GetPressedIndex() const { return -1; }
  CXTPControl* GetSelectedControl() const { return m_pControls->GetAt(m_nSelected); }
  // Asks the site (its update handlers) for every control's enabled and checked state.
  virtual void OnUpdateCmdUI();

 protected:
  BOOL m_bTracking = FALSE;

 private:
  UINT m_nBarID = 0;
  int m_nSelected = -1;
  int m_nPopuped = -1;
  CXTPControls* m_pControls = nullptr;  // owned
  CXTPCommandBars* m_pCommandBars = nullptr;
  CXTPPaintManager* m_pPaintManager = nullptr;  // owned, may be null
  CXTPControl* m_pControlPopup = nullptr;       // borrowed
  XTPBarPosition m_barPosition = xtpBarTop;
  DWORD m_dwFlags = 0;
  BOOL m_bTextBelow = FALSE;
  CString m_strTitle;
};
