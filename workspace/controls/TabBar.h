#pragma once
// The workspace's tab bar: the pane tabs along the top of a pane frame
// (horizontal, id 9300) and the page tabs along the left of the page view
// (vertical, id 9301). Drawn from skin bitmap pieces shared by every bar of
// the process; it scrolls its tabs with two buttons when they overflow, shows
// a tab's whole caption as its tooltip and lists the tabs and the owner's tab
// commands in a drop-down menu. The owner fills and places it and answers
// its notifications; the bar never changes the owner's model.
// Also the rename dialog of a pane tab or a page.
#include <afxwin.h>

#include <functional>
#include <vector>
#include "HookMembers.h"

class CColorScheme;
class CPaneFrame;
class CPageViewWnd;

#define WM_TABBAR_PANE_SELECTED (WM_USER + 604)  // 1628: wParam the tab, lParam 0 or the previous tab (menu)
#define WM_TABBAR_PAGE_SELECTED (WM_USER + 605)  // 1629: as 1628, from a vertical bar
#define WM_TABBAR_CLOSE_TAB (WM_USER + 606)      // 1630: wParam the tab whose close button was clicked
#define WM_TABBAR_MENU_OPENING (WM_USER + 608)   // 1632: posted before the drop-down menu opens

enum : UINT {
  IDC_PANE_TABBAR = 9300,
  IDC_PAGE_TABBAR = 9301,
  // The skin bitmaps, style 0..5 each.
  IDB_TABBAR_HBUTTONS = 9302,  // 16 x 16 button images side by side
  IDB_TABBAR_VBUTTONS = 9308,  // 25 x 25 button images one below the other
  IDB_TABBAR_HPIECES = 9314,   // the horizontal strip's pieces, 16 high
  IDB_TABBAR_VPIECES = 9320,   // the vertical strip's pieces, 25 wide
};

// What the drop-down menu asks of the frame manager and the main frame (the
// application sets these; until then no tab commands are listed).
struct TabBarHooks {
  // CFrameMgr::GetModeFlag; -1 while there is no frame manager.
  std::function<int()> fnModeFlag;
  // IsActivePageLocked of the bar's main frame; FALSE without one.
  std::function<BOOL(CWnd* pBar)> fnActivePageLocked;
};
ZEPH_HOOKS(TabBarHooks, fnModeFlag, fnActivePageLocked)

// One tab.
struct TabBarItem {
  CString strCaption;  // the owner's text, shown as the tooltip
  CString strDisplay;  // the caption without the common prefix (other tabs than the current)
  int nTextWidth = 0;  // horizontal: the display text's width + 5
  int nTextHeight = 0; // vertical: characters x line height + 5
  int nWidth = 0;      // horizontal: the body's laid-out length
  int nHeight = 0;     // vertical: the body's laid-out length
};

class CTabBarWnd : public CWnd {
 public:
  // Button kinds (also the scroll-button flags).
  enum { kMenuButton = 1, kPrevButton = 2, kNextButton = 4, kCloseButton = 8 };

  explicit CTabBarWnd(BOOL bHorizontal);
  ~CTabBarWnd() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // An index below 0 appends. Nothing is laid out: the caller calls RecalcLayout.
  BOOL InsertItem(int nIndex, LPCSTR lpszCaption);
  // An index outside the tabs changes nothing; current stays as it was.
  void DeleteItem(int nIndex);
  void SetItemText(LPCSTR lpszCaption, int nIndex);
  // Ignored outside the tabs. With a window: lays out and, with bNotify, sends
  // 1628 (1629) to the owner and returns its answer.
  LRESULT SetCurSel(int nIndex, BOOL bNotify);
  int GetCurSel() const { return m_nCurrent; }
  void RecalcLayout();
  // The bar keeps its own copy of the font.
  void SetTabFont(CFont* pFont, BOOL bRedraw);
  void SetColorScheme(CColorScheme* pScheme);
  void SetCommonPrefix(LPCSTR lpszPrefix);
  // Draws the bar into a print or preview DC as on screen (the scale is not used).
  void Print(CDC* pDC, double dScale);

  // The tab under the point (client coordinates), its body in rcOut; -1 for
  // none. With bAct the buttons act (menu, scroll, close).
  int HitTest(CPoint point, CRect& rcOut, BOOL bAct);
  // The drop-down menus (pane tabs of a pane frame, page tabs of a page view).
  void ShowPaneMenu(CPoint point);
  void ShowPageMenu(CPoint point);
  // The resource module the skin bitmaps load from (the first bar's); each
  // loads when a bar first draws with it.
  static void NoteSkinModule();

  BOOL IsHorizontal() const { return m_bHorizontal; }
  int GetItemCount() const { return int(m_items.size()); }
  const TabBarItem* GetItem(int nIndex) const;
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetVisibleCount() const { return m_nVisibleCount; }
  int GetScrollButtons() const { return m_nScrollButtons; }
  int GetButtonExtent() const { return m_nButtonExtent; }
  CString GetCommonPrefix() const { return m_strCommonPrefix; }
  int GetStyle() const { return m_nStyle; }

  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

  static void SetHooks(TabBarHooks hooks);
  static const TabBarHooks& GetHooks();

  // What the commands' states are read from: the owner's page set and layout.
  struct TabMenuState {
    BOOL bSystem = FALSE;       // a system page set
    BOOL bLocked = FALSE;       // the main frame's active page is locked
    BOOL bRotate = FALSE;       // the page set rotates its pages
    BOOL bFrameRotate = FALSE;  // this frame rotates its tabs
    BOOL bMultiSync = FALSE;    // the layout's active frame is MultiSync
    BOOL bShowTab = FALSE;      // the frame's (page set's) ShowTab
    BOOL bSyncSymbol = FALSE;   // the page set passes symbols to all pages
    int nPageCount = 0;
  };

 protected:
  // The owner's states (a pane frame's, a page view's); FALSE, no menu, when
  // the parent is not of that class or lacks its document, page set or layout.
  virtual BOOL GetPaneMenuState(TabMenuState& state);
  virtual BOOL GetPageMenuState(TabMenuState& state);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // The tooltip asks for a tab's caption under any tool id.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  // One visible tab as drawn: the separator before it and its body.
  struct TabRects {
    int nIndex;
    CRect rcSep;
    CRect rcBody;
  };
  // The visible tabs' rectangles in the tab area, and the end piece after them
  // (empty when the tabs stop short of the area's end).
  void GetTabRects(const CRect& rcTabs, std::vector<TabRects>& tabs, CRect& rcEnd) const;
  int ButtonExtent(int nKind) const;
  int SeparatorLength() const { return m_bHorizontal ? 10 : 16; }
  int Extent(int i) const;
  int Laid(int i) const;
  void SetLaid(int i, int n);
  void BuildDisplayTexts();
  void MeasureTexts(CDC* pDC);
  void Draw(CDC* pDC, const CRect& rcClient);
  int DrawTabs(CDC* pDC, const CRect& rcTabs);
  void DrawTab(CDC* pDC, CDC* pPieces, int i, const CRect& rcBody);
  void DrawButton(CDC* pDC, int nKind, const CRect& rc);
  void DrawPiece(CDC* pDC, CDC* pPieces, int nPiece, const CRect& rc);
  // Which separator piece goes before tab i.
  int SeparatorPiece(int i) const;
  // The separator's triangles: the tab the point falls to, -1 for none.
  int HitSeparator(int i, const CRect& rc, CPoint point) const;
  // The rectangles of the buttons and of the tab area, as drawing makes them.
  void GetButtonRects(const CRect& rcClient, CRect& rcMenu, CRect& rcPrev, CRect& rcNext, CRect& rcTabs) const;
  CRect Along(int nFrom, int nTo, const CRect& rcAcross) const;
  // Tabs, a separator and the commands (id, string, checked, enabled), tracked at the point.
  struct MenuCommand {
    UINT nCmd;
    UINT nText;
    BOOL bChecked;
    BOOL bEnabled;
  };
  void TrackMenu(CPoint point, BOOL bTabsEnabled, BOOL bCommands, const std::vector<MenuCommand>& commands);
  CWnd* GetOwnerWnd() const;

  BOOL m_bHorizontal;
  std::vector<TabBarItem> m_items;
  int m_nCurrent = -1;
  int m_nFirstVisible = 0;
  int m_nVisibleCount = 0;
  int m_nButtonExtent = 0;
  BOOL m_bShowMenuButton = TRUE;
  BOOL m_bShowCloseButton = FALSE;
  int m_nScrollButtons = 0;
  CString m_strCommonPrefix;
  CFont m_font;
  COLORREF m_clrBack = 0;
  COLORREF m_clrCurrentText;
  COLORREF m_clrText;
  int m_nStyle = 0;
};

// The rename dialog (template 221) of a pane tab (owner a pane frame) or a
// page (owner a page view); the new name is checked against the owner's names
// (any other owner: the calling dialog checks it).
class CTabRenameDlg : public CDialog {
 public:
  enum { IDD = 221, IDC_NAME = 1121 };

  CTabRenameDlg(LPCSTR lpszName, CWnd* pOwner, CWnd* pParent = nullptr);
  CString GetName() const { return m_strName; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_strName;
  CWnd* m_pOwnerObj;  // not owned
};
