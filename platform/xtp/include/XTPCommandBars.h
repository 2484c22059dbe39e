#pragma once
// The command bars of one frame: their site window, paint manager, the
// toolbars docked along the top of the site, and the bars' modes.
#include <afxwin.h>

#include <vector>

#include "XTPControl.h"
#include "XTPPaintManager.h"

class CXTPCommandBar;
class CXTPToolBar;
class CXTPPopupBar;

// Sent to the site for each control a bar makes from a resource (toolbar
// buttons, menu items): wParam 0, lParam the record. The site may put its own
// control in pControl (the bar takes ownership) and answers TRUE then.
#define WM_XTP_CREATECONTROL (WM_USER + 9301)
// Sent to the site before a combo box's list opens: wParam 0, lParam the list.
#define WM_XTP_INITLISTPOPUP 10331

struct XTP_COMMANDBARS_CREATECONTROL {
  HWND hWnd = NULL;             // the site
  LPCSTR lpszCaption = NULL;    // the item's caption (menus), else NULL
  CMenu* pMenu = NULL;          // the menu being loaded, else NULL
  CXTPControl* pControl = NULL; // the site's control, or NULL for the default one
  UINT nID = 0;                 // command id
  int nIndex = 0;               // position in the bar
  BOOL bToolBar = FALSE;        // TRUE for a toolbar, FALSE for a menu
  XTPControlType controlType = xtpControlButton;
  XTPButtonStyle buttonStyle = xtpButtonAutomatic;
  CXTPCommandBar* pCommandBar = NULL;
  BOOL bExpandControls = FALSE;
};

class CXTPCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBars)

 public:
  CXTPCommandBars() = default;
  ~CXTPCommandBars() override;
  static CXTPCommandBars* AFX_CDECL CreateCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);

  void SetSite(CWnd* pSite) { m_pSite = pSite; }
  CWnd* GetSite() const { return m_pSite; }
  CXTPPaintManager* GetPaintManager() const { return XTPPaintManager(); }

  // A toolbar docked at the top of the site, made with its window (NULL when
  // the site has no window). The command bars own it.
  CXTPToolBar* Add(LPCSTR lpszName, UINT nBarID, CRuntimeClass* pToolBarClass = nullptr);
  int GetCount() const { return static_cast<int>(m_arrBars.size()); }
  CXTPToolBar* GetAt(int nIndex) const;
  CXTPToolBar* GetToolBar(UINT nBarID) const;
  void Remove(CXTPToolBar* pToolBar);
  // Lays the visible docked toolbars out one below the other along the top of
  // the site's client area; returns the height they take.
  int RecalcFrameLayout();

  // The first control of the type (xtpControlError: any) and id over every
  // toolbar; hidden controls unless bVisible; nested pop-ups when bRecursive.
  CXTPControl* FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const;

  // Asks the site for its own control for a resource item (the record goes to
  // the site as WM_XTP_CREATECONTROL); NULL for the default control.
  CXTPControl* CreateControlFromSite(XTP_COMMANDBARS_CREATECONTROL& cs) const;

  // Tracks the menu as the bars' pop-up: commands go to pWndOwner (the site
  // when NULL). With TPM_RETURNCMD the command is only returned.
  UINT TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner = NULL);
  // The pop-up bar of the menu's items (sub-menus as pop-up controls); the
  // caller owns it.
  CXTPPopupBar* PopupBarFromMenu(CMenu* pMenu, CWnd* pWndOwner);

  // The toolbars' context menu at the screen point: one checked item per
  // toolbar shown; the chosen bar is shown or hidden. Returns the bar toggled.
  CXTPToolBar* ToolBarContextMenu(CPoint ptScreen);

  // Customize mode: clicks drag controls instead of running them.
  void SetCustomizeMode(BOOL bMode) { m_bCustomize = bMode; }
  BOOL IsCustomizeMode() const { return m_bCustomize; }
  // Help mode: a click asks for the control's help instead of running it.
  void SetHelpMode(BOOL bMode) { m_bHelpMode = bMode; }
  BOOL IsHelpMode() const { return m_bHelpMode; }
  // The bar that has the keyboard (tracking mode), if any.
  CXTPCommandBar* GetTrackingBar() const { return m_pTracking; }
  void SetTrackingBar(CXTPCommandBar* pBar) { m_pTracking = pBar; }
  // The control being dragged in customize mode.
  void SetDragControl(CXTPControl* pControl) { m_pDragControl = pControl; }
  CXTPControl* GetDragControl() const { return m_pDragControl; }

 private:
  CWnd* m_pSite = nullptr;  // borrowed: the frame
  std::vector<CXTPToolBar*> m_arrBars;  // owned
  CXTPCommandBar* m_pTracking = nullptr;
  CXTPControl* m_pDragControl = nullptr;
  BOOL m_bCustomize = FALSE;
  BOOL m_bHelpMode = FALSE;
};
