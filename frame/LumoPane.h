#pragma once
// The main frame's help pane (docking pane 6704) and its manager: whether the
// pane shows and which help page it shows per page kind (help mode 1 for
// page documents, 2 for web pages), collapsing it to a narrow strip and
// back, and the program's own pane, container, floating window and side
// panel classes.
#include <XTPDockingPaneManager.h>

#include <map>

#include "HelpPaneDlg.h"

class CLumoPane : public CXTPDockingPane {
  DECLARE_DYNAMIC(CLumoPane)

 public:
  explicit CLumoPane(CXTPDockingPaneLayout* pLayout) : CXTPDockingPane(pLayout) {}
  ~CLumoPane() override;

  CHelpPaneDlg m_dlg;             // the pane's window
  int m_nExpandedWidth = 260;     // width when expanded
  int m_nMinTitleWidth = 10;      // the title shows only when the container is wider
  int m_nFixed = 0;               // docking notices leave the pane alone
  BYTE m_bDocked = 0;             // docked and shown
  BYTE m_bHideOnClose = 1;        // the close button hides (else it collapses)
};

class CLumoPaneTabbedContainer : public CXTPDockingPaneTabbedContainer {
  DECLARE_DYNAMIC(CLumoPaneTabbedContainer)

 public:
  explicit CLumoPaneTabbedContainer(CXTPDockingPaneLayout* pLayout);
  CRect m_rcSaved{0, 0, 0, 0};  // the window before a collapse

  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) override;
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
  CString GetToolTipText(CPoint pt) override;
  BOOL IsTitleVisible() const override;
};

class CLumoPaneMiniWnd : public CXTPDockingPaneMiniWnd {
 public:
  explicit CLumoPaneMiniWnd(CXTPDockingPaneLayout* pLayout) : CXTPDockingPaneMiniWnd(pLayout) {}
  // Its close button shows and hides the window.
  BOOL OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
  // No sizing border whenever it refreshes.
  void RecalcLayout() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CLumoAutoHidePanel : public CXTPDockingPaneAutoHidePanel {
 public:
  explicit CLumoAutoHidePanel(CXTPDockingPaneLayout* pLayout) : CXTPDockingPaneAutoHidePanel(pLayout) {}
  // The panel takes no room on its side; an open slide-out closes first.
  void OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove) override;
  void SetSlideWidth(int nWidth);
};

class CLumoPaneMgr : public CXTPDockingPaneManager {
 public:
  static constexpr int kHelpPaneId = 6704;
  static constexpr int kRestoredCollapseWidth = 22;

  CLumoPaneMgr() = default;
  ~CLumoPaneMgr() override = default;

  // Installs the manager in the frame and makes pane 6704 at the left,
  // hidden; its title from string nTitleID. 1 (also without the pane).
  int InstallPanes(CFrameWnd* pFrame, UINT nTitleID);
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) override;
  CLumoPane* GetHelpPane() const;
  // Makes the help pane's dialog window (once; the frame asks after its
  // first paint). TRUE when it is there.
  BOOL MakeHelpDialog();
  // The help pane makes its dialog before it shows.
  void ShowPane(CXTPDockingPane* pPane);
  void ShowPane(int nID) { ShowPane(FindPane(nID)); }

  // A page was opened: the help mode, page kind and pane state follow it.
  void OpenDockingPaneUrl(LPCSTR lpszUrl);
  void SetPaneShownFlag(BOOL bShown);
  void RememberHelpKind(int nKind);
  int GetHelpMode() const { return m_nHelpMode; }
  // The help menu of a web page: the dialog's answer (0 refused).
  int HandleHelpMenu(UINT nCmd, LPCSTR lpszText);
  // A web page's help menu: its menu text (index 0) or its current entry (1)
  // in the help pane's menu tab; the pane shown (docked) while the menu has
  // entries, else hidden. TRUE when it has. The pane takes a web page's
  // tabs first.
  BOOL SetHelpPaneText(int nIndex, LPCSTR lpszText);
  // Mode 0 collapses the container of pane 6704 to nWidth (-1: the
  // remembered width), mode 1 restores it.
  void CollapsePane(int nPaneID, int nMode, int nWidth);
  void RestorePaneWidth(int nPaneID);
  void ApplyDialogFonts();
  void ShowHelpTabs(BOOL bShow);
  void SetHideOnClose(BOOL bHide);
  void OnHelpPaneClosed();
  BOOL HasSlidOutWindow() const;

  // State, for the frame and tests.
  BOOL GetShownFlag(int nMode, BOOL* pbShown) const;
  BOOL GetRememberedKind(int nMode, int* pnKind) const;
  int GetCollapsedWidth() const { return m_nCollapsedWidth; }

 private:
  int m_nHelpMode = 1;
  std::map<int, bool> m_mapShown;
  std::map<int, int> m_mapKinds;
  int m_nCollapsedWidth = kRestoredCollapseWidth;
  CFrameWnd* m_pFrame = nullptr;  // the dialog's parent
  BOOL m_bDialogFailed = FALSE;
};
