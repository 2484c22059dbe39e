#pragma once
// The help pane's dialog (template 335) as far as its docking pane needs it:
// the page kinds its tabs offer, the kind shown, the tabs shown or not, the
// fonts, the help menu's commands and the arrow button (741) that collapses
// and restores the pane.
#include <afxwin.h>

#include <vector>

class CLumoPaneMgr;

class CHelpPaneDlg : public CDialog {
 public:
  enum { IDD = 335 };
  static constexpr UINT kArrowButton = 741;
  // The page kinds: 0 list ids, 1 symbol lists, 2 indicators, 3 favourites, 4 help menu.
  static constexpr int kHelpMenuKind = 4;

  CHelpPaneDlg() = default;
  // The dialog as a child of pParent (the frame), owned by it.
  BOOL CreatePane(CWnd* pParent);
  void SetPaneManager(CLumoPaneMgr* pManager) { m_pManager = pManager; }
  CLumoPaneMgr* GetPaneManager() const { return m_pManager; }

  // The kind shown; the manager remembers it per help mode.
  void SelectKind(int nKind);
  int GetCurKind() const { return m_nKind; }
  void SetTabKinds(const std::vector<int>& kinds) { m_arrKinds = kinds; }
  const std::vector<int>& GetTabKinds() const { return m_arrKinds; }
  void ShowTabs(BOOL bShow) { m_bTabsShown = bShow; }
  BOOL IsTabsShown() const { return m_bTabsShown; }
  // The fonts of the dialog's controls (the GUI font).
  void ApplyFonts();
  // A help-menu command of a web page: nonzero when it was handled. The
  // help-menu page is not built yet, so nothing is handled.
  int HandleMenuCommand(UINT nCmd, LPCSTR lpszText);
  // Collapsed by the arrow button (TRUE) or expanded.
  BOOL IsCollapsed() const { return m_bCollapsed; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override {}  // Esc in the pane closes nothing
  void OnOK() override {}

 private:
  CLumoPaneMgr* m_pManager = nullptr;  // borrowed
  std::vector<int> m_arrKinds;
  int m_nKind = 0;
  BOOL m_bTabsShown = TRUE;
  BOOL m_bCollapsed = FALSE;
};
