#pragma once
// A pop-up bar: the menu of a pop-up control. It is shown as a tracked menu of
// the window system (TrackPopupMenuEx on a hidden window of the bar owned by
// the site). Nested pop-up controls fill their bars when their sub-menu is
// about to open (OnSetPopup(TRUE) at WM_INITMENUPOPUP) and hear OnSetPopup(FALSE)
// when it closes; the chosen control executes after the menu has closed.
#include <map>
#include <vector>

#include "XTPCommandBar.h"

class CXTPControlPopup;

class CXTPPopupBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPPopupBar)

 public:
  CXTPPopupBar() = default;
  ~CXTPPopupBar() override;

  static CXTPPopupBar* AFX_CDECL CreatePopupBar(CXTPCommandBars* pCommandBars);

  XTPBarType GetType() const override { return xtpBarTypePopup; }

  // The window that receives the chosen command (the site when NULL).
  void SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
  // Menu items show the controls' icons from the image manager.
  void SetShowIcons(BOOL bShow) { m_bShowIcons = bShow; }
  BOOL GetShowIcons() const { return m_bShowIcons; }

  // Shows the bar as a menu at the screen point and runs it until it closes;
  // returns the command chosen (0 for none), which has been executed.
  UINT Popup(int x, int y, UINT nFlags = TPM_LEFTALIGN | TPM_TOPALIGN);
  // The pop-up bar this thread shows now, innermost first (null: none).
  static CXTPPopupBar* GetOpenPopup();
  // The menu bar's control whose menu opens next, when the user moved from
  // this menu to a neighbour (the arrows, the pointer over the bar); -1 none.
  int TakeMenuBarSwitch();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL EnsureWindow();
  // Replaces the items of hMenu by the controls; pop-up controls get empty sub-menus.
  void FillMenu(HMENU hMenu, CXTPControls* pControls);
  void ForgetSubMenus(HMENU hMenu);
  CXTPControl* FindTracked(UINT nId) const;
  static LRESULT CALLBACK MenuBarFilter(int nCode, WPARAM wParam, LPARAM lParam);
  BOOL SwitchOnMessage(const MSG& msg);
  void FreeItemBitmaps();
  HBITMAP ItemBitmapOf(CXTPControl* pControl);

  // While tracking: the sub-menus of pop-up controls, the open ones in order,
  // and the controls shown, by command.
  std::map<HMENU, CXTPControlPopup*> m_mapSubMenus;
  std::vector<CXTPControlPopup*> m_arrOpen;
  std::map<UINT, CXTPControl*> m_mapShown;
  // Bitmaps made from the controls' icons for the items shown.
  std::vector<HBITMAP> m_arrItemBitmaps;
  CWnd* m_pOwnerWnd = nullptr;
  // A menu of the menu bar: the flags of the item last selected and the
  // neighbour to open when the loop ends.
  UINT m_nSelectedFlags = 0;
  int m_nSwitchTo = -1;
  BOOL m_bShowIcons = TRUE;
  // Set when the bar is deleted while Popup runs (a nested message rebuilt its menu).
  bool* m_pDeleted = nullptr;
};
