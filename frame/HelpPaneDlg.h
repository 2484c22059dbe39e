#pragma once
// The help pane's dialog (template 335): a strip of tabs above one tree; each
// tab is a page that fills the tree and answers its clicks. The hosting
// docking pane says which page kinds are tabs and which is shown; the arrow
// button (741) collapses and restores the pane; the main frame keeps the
// state in the registry.
#include <afxcmn.h>
#include <afxwin.h>

#include <XTResizeDialog.h>

#include <memory>
#include <vector>

class CLumoPaneMgr;
class CRegConfig;
class CHelpTreePage;

// The tree of the pages: its own clicks and keys open and close folders by
// their images (0/7 open, 1/8 closed); it remembers which page filled it.
class CHelpTreeCtrl : public CTreeCtrl {
 public:
  int m_nKind = 0;  // the kind of the page that filled it

  // An open folder closes (image 1 or 8; its children go unless the tree
  // shows the menu page), a closed one opens (0 or 7). FALSE for a leaf.
  BOOL ToggleFolder(HTREEITEM hItem);
  static BOOL IsOpenFolderImage(int nImage) { return nImage == 0 || nImage == 7; }
  static BOOL IsClosedFolderImage(int nImage) { return nImage == 1 || nImage == 8; }
  int ImageOf(HTREEITEM hItem) const;
  void SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
  // Collapses hItem and deletes its children; expanding it asks the page again.
  void CollapseAndDiscard(HTREEITEM hItem);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Left or right button down: TRUE when the tree's own handling is replaced.
  BOOL OnButtonDown(CPoint pt);
  void OnKey(UINT nKey);
  HTREEITEM LastVisibleDescendant(HTREEITEM hItem) const;
};

// The owner-drawn arrow of the collapse button: 0 up, 1 down, 2 left, 3 right.
class CHelpArrowButton : public CButton {
 public:
  int m_nDirection = 2;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  // The triangle's three corners inside rc for the direction.
  static void ArrowPoints(const CRect& rc, int nDirection, POINT pts[3]);
};

// Handed to a page with each notification of the tree.
struct HelpTreeContext {
  CHelpTreeCtrl* pTree = nullptr;
  CWnd* pOwner = nullptr;           // the dialog's owner, the main frame
  NMTREEVIEWA* pNotify = nullptr;   // selection and expansion: action and new item
  LRESULT* pResult = nullptr;
};

class CHelpPaneDlg : public CXTResizeDialog {
 public:
  enum { IDD = 335 };
  static constexpr UINT kArrowButton = 741;
  static constexpr UINT kTree = 1281;
  static constexpr UINT kTabs = 1291;
  static constexpr UINT kTreeBitmap = 9265;  // 16 x 16 images
  static constexpr UINT kTabBitmap = 9266;   // 32 x 16 images
  // The page kinds: 0 list ids, 1 symbol lists, 2 indicators, 3 favourites, 4 help menu.
  static constexpr int kHelpMenuKind = 4;
  static constexpr int kPageCount = 5;

  CHelpPaneDlg();
  ~CHelpPaneDlg() override;
  // The dialog as a child of pParent (the frame), owned by it.
  BOOL CreatePane(CWnd* pParent);
  void SetPaneManager(CLumoPaneMgr* pManager) { m_pManager = pManager; }
  CLumoPaneMgr* GetPaneManager() const { return m_pManager; }

  // Rebuilds the tabs when the kinds differ from the current ones.
  void SetTabKinds(const std::vector<int>& kinds);
  const std::vector<int>& GetTabKinds() const { return m_arrKinds; }
  // Makes the kind current, selects its tab and fills the tree (unless it
  // was current with its tab selected already).
  void SelectKind(int nKind);
  int GetCurrentKind() const { return m_nKind; }
  void ShowTabs(BOOL bShow);
  BOOL IsTabsShown() const { return m_bTabsShown; }
  void ShowPane(BOOL bShow);
  void SetCollapsed(BOOL bCollapsed);
  BOOL IsCollapsed() const { return m_bCollapsed; }
  void ApplyFonts();
  void ResetPages();
  // The help menu of a web page: 0 menu text, 1 item code, 2 leave the menu;
  // the result decides whether the hosting pane docks (nonzero) or hides.
  int HandleMenuCommand(UINT nCmd, LPCSTR lpszText);
  // "szLumoHelpMode", "szLumoHelpState" and "szLumoHelpDocType" of the section.
  void SaveState(CRegConfig* pReg, LPCSTR lpszSection = "Setting");
  void LoadState(CRegConfig* pReg, LPCSTR lpszSection = "Setting");

  // The parts, for the frame and tests.
  CHelpTreeCtrl& GetTree() { return m_tree; }
  CTabCtrl& GetTabCtrl() { return m_tabs; }
  CToolTipCtrl& GetToolTip() { return m_tips; }
  CHelpArrowButton& GetArrowButton() { return m_arrow; }
  CHelpTreePage* GetPage(int nKind) const;
  // The page the tree belongs to now: the selected tab's while tabs show,
  // the menu page's while they are hidden.
  CHelpTreePage* GetCurrentPage() const;
  // The tab showing kind nKind, -1 when none.
  int TabOfKind(int nKind) const;
  int KindOfTab(int nTab) const;
  // Empties the tree and lets the page fill it.
  void FillTreeWith(int nKind);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override {}  // Esc in the pane closes nothing
  void OnOK() override {}

 private:
  BOOL CreateChildren();
  void MakePages();
  // The tab items of the listed kinds (with the window).
  void InsertTabs();
  // The tab items, the current kind's tab selected and its page in the tree.
  void BuildTabs();
  void SetCurTab(int nTab);
  int TabCount() const;
  void Layout();
  void RefreshToolTips();
  void MakeImageLists();
  int CurrentTabIndex() const;

  CLumoPaneMgr* m_pManager = nullptr;  // borrowed
  CTabCtrl m_tabs;
  CHelpTreeCtrl m_tree;
  CToolTipCtrl m_tips;
  CHelpArrowButton m_arrow;
  CImageList m_treeImages, m_tabImages;
  std::vector<std::unique_ptr<CHelpTreePage>> m_pages;  // index = kind
  std::vector<int> m_arrKinds;
  int m_nKind = 0;
  // The selected tab and the page the tree shows: kept while the window is
  // not made yet (the pane makes it when first needed), applied when it is.
  int m_nTab = 0;
  int m_nTreeKind = 0;
  BOOL m_bTabsShown = TRUE;
  BOOL m_bCollapsed = FALSE;
  BOOL m_bRegistered = FALSE;
  int m_nTreeItemHeight = 0;  // the tree's own item height, before the extra
};
