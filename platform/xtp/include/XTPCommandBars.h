#pragma once
// The command bars of one frame: their site window, the toolbars and menu bar
// docked at the site's sides (dock bars) or floating, options, tooltips,
// shortcuts, saved bar state, and the bars' modes.
#include <afxwin.h>

#include <vector>

#include "XTPControl.h"
#include "XTPPaintManager.h"

class CXTPCommandBar;
class CXTPToolBar;
class CXTPMenuBar;
class CXTPPopupBar;
class CXTPDockBar;
class CXTPShortcutManager;
class CXTPToolTipContext;
class CXTPImageManager;

// The bars' messages to their site.
// A pop-up bar (or a combo box's list) is about to open: lParam the bar; its
// GetControlPopup() is the control that opens it (none for a context menu).
#define WM_XTP_INITCOMMANDSPOPUP 10331
#define WM_XTP_INITLISTPOPUP WM_XTP_INITCOMMANDSPOPUP
// For each control a bar makes from a resource (toolbar buttons, menu items):
// wParam 0, lParam the record. The site may put its own control in pControl
// (the bar takes ownership) and answers TRUE then.
#define WM_XTP_CREATECONTROL 10334
// A bar has made its controls from a resource or a menu: lParam the bar.
#define WM_XTP_AFTERCREATECONTROLS 10335
// The hot control of a bar changed: wParam TRUE when one is selected, lParam
// the control (NULL when none). The answer is not used.
#define WM_XTP_CONTROLSELECTED 10337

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

// Switches of all bars of one frame.
struct CXTPCommandBarsOptions {
  BOOL bShowExpandButtonAlways = FALSE;  // a toolbar shows its expand button even when nothing is hidden
  BOOL bToolBarScreenTips = TRUE;       // tooltips over toolbar controls
  BOOL bToolBarAccelTips = FALSE;       // tooltips name the control's shortcut
  BOOL bShowFullAfterDelay = TRUE;
  BOOL bLargeIcons = FALSE;
  BOOL bAlwaysShowFullMenus = TRUE;
  BOOL bDirtyState = FALSE;  // set whenever a bar moves, shows or hides
  // Keyboard cues: 0 always shown, 1 never, 2 shown while the menu is reached by keyboard.
  int nKeyboardCues = 0;
  void ShowKeyboardCues(int nMode) { nKeyboardCues = nMode; }
};

class CXTPCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBars)

 public:
  CXTPCommandBars();
  ~CXTPCommandBars() override;
  static CXTPCommandBars* AFX_CDECL CreateCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);

  void SetSite(CWnd* pSite) { m_pSite = pSite; }
  CWnd* GetSite() const { return m_pSite; }
  // The bars' paint manager: the program's (XTPPaintManager()).
  CXTPPaintManager* GetPaintManager() const { return XTPPaintManager(); }
  // The image manager the bars share (the program's).
  CXTPImageManager* GetImageManager() const;
  CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
  CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
  CXTPShortcutManager* GetShortcutManager() const { return m_pShortcutManager; }

  // Makes the four dock bars along the site's sides (they take their room in
  // the site's RecalcLayout, before the view). Bars added before it dock too.
  BOOL EnableDocking();

  // A toolbar docked at a side of the site (or floating, xtpBarFloating), in
  // a row of its own, made with its window (NULL when the site has no
  // window). The command bars own it.
  CXTPToolBar* Add(LPCSTR lpszName, UINT nBarID, CRuntimeClass* pToolBarClass = nullptr);
  CXTPToolBar* Add(LPCSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolBarClass = nullptr);
  // The menu bar from menu resource nID, docked at the top and stretched; one per site.
  CXTPMenuBar* SetMenu(LPCSTR lpszName, UINT nID);
  CXTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
  int GetCount() const { return static_cast<int>(m_arrBars.size()); }
  CXTPToolBar* GetAt(int nIndex) const;
  CXTPToolBar* GetToolBar(UINT nBarID) const;
  void Remove(CXTPToolBar* pToolBar);

  // Docks the bar at a side: with lpRect (site client coordinates) into the
  // row under the rectangle's top-left corner, else in a new row at the inner
  // edge. FALSE when the bar may not dock at that side.
  BOOL DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition, LPCRECT lpRect = NULL);
  // Puts the bar in a floating frame of its own at the screen point.
  BOOL FloatCommandBar(CXTPToolBar* pBar, CPoint ptScreen);

  // Lays the bars out: the site's RecalcLayout for a frame, else the dock
  // bars over the site's client area. Returns the height the top bars take.
  int RecalcFrameLayout();
  // Puts the dock bars after the site's status bar in the layout order, so
  // the status bar stays along the site's bottom edge.
  void OrderDockBars();
  // The dock bar of a side (NULL before docking is enabled).
  CXTPDockBar* GetDockBar(XTPBarPosition barPosition) const;

  // The first control of the type (xtpControlError: any) and id over every
  // toolbar; hidden controls unless bVisible; nested pop-ups when bRecursive.
  CXTPControl* FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const;

  // Shows the controls assigned to the template of that resource id (0: no
  // document) and hides the other assigned ones, on every bar (the menu bar
  // too); relays the bars out when something changed. The site's idle
  // update calls it with the active document's template.
  void SetActiveDocTemplate(UINT nIDResource);
  UINT GetActiveDocTemplate() const { return m_nActiveDocTemplate; }

  // Asks the site for its own control for a resource item (the record goes to
  // the site as WM_XTP_CREATECONTROL); NULL for the default control.
  CXTPControl* CreateControlFromSite(XTP_COMMANDBARS_CREATECONTROL& cs) const;
  // Tells the site a pop-up bar opens (WM_XTP_INITCOMMANDSPOPUP).
  void NotifyInitPopup(CXTPCommandBar* pPopupBar) const;

  // Tracks the menu as the bars' pop-up: commands go to pWndOwner (the site
  // when NULL). With TPM_RETURNCMD the command is only returned.
  UINT TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner = NULL);
  // Closes the pop-up bar of these bars that is open, if any, and ends a bar's
  // menu tracking. TRUE when something was open.
  BOOL ClosePopups();
  // The pop-up bar of the menu's items (sub-menus as pop-up controls); the
  // caller owns it.
  CXTPPopupBar* PopupBarFromMenu(CMenu* pMenu, CWnd* pWndOwner);

  // The context menu of the bars at a right click (screen point) on pBar:
  // by default the toolbars' menu. Returns what was done (0 nothing shown).
  virtual int ContextMenu(CXTPCommandBar* pBar, CPoint ptScreen);
  // The toolbars' context menu at the screen point: one checked item per
  // toolbar shown; the chosen bar is shown or hidden. Returns the bar toggled.
  CXTPToolBar* ToolBarContextMenu(CPoint ptScreen);
  // Fills the expand pop-up of a toolbar with copies of the controls its
  // layout hid (xtpHideWrap), in order, groups and hide flags cleared.
  virtual void GetHiddenControls(CXTPToolBar* pToolBar, CXTPCommandBar* pExpandBar);

  // Keys and messages of the site go through the bars first (CXTPFrameWnd):
  // the shortcut table, Alt for the menu bar. TRUE when consumed.
  virtual BOOL PreTranslateFrameMessage(MSG* pMsg);
  // Opens the menu bar's menu whose caption marks the key (Alt+F for "&File");
  // FALSE when none does.
  BOOL OpenMenuByMnemonic(WPARAM key);
  // A message to the site before the site's own handling; TRUE with *pResult
  // when the bars answered it. A site that is no frame (a dialog) gets its
  // bars laid out over its client area at WM_SIZE.
  virtual BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Bar state (positions, rows, visibility, floating places) and options kept
  // in the application's profile under the name (a registry sub-key path).
  void SaveBarState(LPCSTR lpszProfileName, BOOL bOnlyCustomized = TRUE);
  void LoadBarState(LPCSTR lpszProfileName, BOOL bSilent = FALSE);
  void SaveOptions(LPCSTR lpszProfileName);
  void LoadOptions(LPCSTR lpszProfileName);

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
  // Keyboard cues are drawn now (the mode, or Alt pressed in mode 2).
  BOOL IsKeyboardCuesVisible() const;

 private:
  CXTPToolBar* AddBar(LPCSTR lpszName, UINT nBarID, XTPBarPosition barPosition, CRuntimeClass* pToolBarClass);
  void EnsureDockBars();
  void DetachFromDock(CXTPToolBar* pBar);

  CWnd* m_pSite = nullptr;  // borrowed: the frame
  std::vector<CXTPToolBar*> m_arrBars;  // owned
  CXTPMenuBar* m_pMenuBar = nullptr;    // one of m_arrBars
  CXTPDockBar* m_pDocks[4] = {nullptr, nullptr, nullptr, nullptr};  // owned: top, bottom, left, right
  BOOL m_bDockingEnabled = FALSE;
  CXTPCommandBarsOptions m_options;
  CXTPToolTipContext* m_pToolTipContext = nullptr;  // owned
  CXTPShortcutManager* m_pShortcutManager = nullptr;  // owned
  CXTPCommandBar* m_pTracking = nullptr;
  CXTPControl* m_pDragControl = nullptr;
  BOOL m_bCustomize = FALSE;
  BOOL m_bHelpMode = FALSE;
  BOOL m_bAltDown = FALSE;
  UINT m_nActiveDocTemplate = 0;
};
