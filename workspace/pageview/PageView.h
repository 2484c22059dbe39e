#pragma once
// The page view: the child view of a page document. It shows the document's
// page set as a vertical page tab bar (when the set's ShowTab is on) and the
// current page, one CPageSplitWnd per page holding the page's pane frames.
// Pages are built when first shown and stay built. The page model is the
// truth: after every layout change the view writes the frames' rectangles,
// order, the page size and the active frame back into the page layout.
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "FontSet.h"
#include "PageSplit.h"

class CDialog;
class CMenu;
class CPageLayout;
class CPageSet;
class CPaneFrame;
class CPaneWnd;
class CSymbolLinkTable;
class CTabBarWnd;
class CToolMgr;
class CTypedCodeTable;
class CzephDoc;

#define WM_HTML_ACTIVATE (WM_USER + 302)    // 1326: make the sender's pane frame active
#define WM_PANE_SET_SYMBOL (WM_USER + 513)  // 1537
#define WM_PANE_SET_LIST (WM_USER + 514)    // 1538: wparam CListID*, lparam the list's text
#define WM_PAGE_COLORS (WM_USER + 516)      // 1540: the colour scheme changed
#define WM_PAGE_SYMBOL_ALL (WM_USER + 525)  // 1549: a symbol for every frame of the page
#define ID_TIMER_PAGE_ROTATE 6149
#define ID_PAGE_NEXT 6147

#include "ChildView.h"

// What the page view asks of the main frame and the program. Set once by the
// program's wiring; an unset member answers "none".
struct PageViewHooks {
  // The window's main frame; null without one.
  std::function<CWnd*(CWnd* pWnd)> fnMainFrame;
  // The main frame's drawing-tool manager; null without one.
  std::function<CToolMgr*(CWnd* pWnd)> fnToolMgr;
  // The main frame hides its trade bar.
  std::function<void(CWnd* pWnd)> fnHideTradeBar;
  // The main frame's current view shows print preview.
  std::function<BOOL(CWnd* pWnd)> fnIsPreviewing;
  // The main frame's automatic (page rotation) timer stops.
  std::function<void(CWnd* pWnd)> fnStopAutoTimer;
  // The main frame's command bars take a pane kind's symbol list.
  std::function<void(CWnd* pWnd, int nKind, LPCSTR lpszList)> fnSetBarSymbolList;
};
PageViewHooks& GetPageViewHooks();

class CPageViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CPageViewWnd)

 public:
  // The tab strip's width and the gap between it and the page.
  enum { kTabStripWidth = 25, kTabGap = 3 };

  CPageViewWnd();
  ~CPageViewWnd() override;

  // ---- the class library's operations
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- the child view's
  void OnInitialUpdate() override;
  BOOL CancelToolMode() override;
  int NotifyPanes(int nValue) override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL ExecuteCommandText(LPCSTR lpszText) override;
  BOOL GetCurrentSymbol(CString& strSymbol) override;
  BOOL GetCurrentListName(CString& strName) override;
  BOOL PrepareClose() override;
  int ExecuteTypedCommand(int nCode) override;
  BOOL HandleHotKey(UINT nVirtualKey) override;

  // ---- new virtual operations
  // WM_COMMAND nID posted to the main frame; FALSE without one.
  virtual BOOL PostMainFrameCommand(UINT nID);
  // The split window changed the layout: 1 a bar moved (or undo), 2 a split,
  // 3 a merge, 0 a resize while zoomed.
  virtual void OnLayoutChanged(int nKind);
  // Paints the gap between the tab strip and the page.
  virtual void DrawTabGap(CDC* pDC);
  virtual void OnSplitNotify(int nCode, int nIndex, int nType) {}

  // ---- accessors (all on the current page)
  // Null when the current page has no split window. Virtual for the content
  // panes' tests, which stand in a page without building one.
  virtual CPageSplitWnd* GetSplitWnd() const;
  int GetPaneFrameCount() const;
  CPaneFrame* GetPaneFrame(int i) const;
  // By window handle; -1 when absent, 0 without a split window.
  int GetPaneFrameIndex(const CWnd* pFrame) const;
  CPaneFrame* GetActiveFrame() const { return m_pActiveFrame; }
  CPaneWnd* GetActivePane() const;
  CPageLayout* GetActivePageLayout() const;
  CPageSet* GetPageSet() const;
  // Index of a split window in the vector; 0 when absent.
  int GetPageIndex(const CPageSplitWnd* pSplit) const;
  int GetSplitState() const;
  CToolMgr* GetToolMgr();
  std::shared_ptr<CSymbolLinkTable> GetLinkTable() const { return m_spLinkTable; }
  CTabBarWnd* GetTabBar() const { return m_spTabBar.get(); }
  int GetCurrentPage() const { return m_nCurPage; }
  int GetPageCount() const { return static_cast<int>(m_vecSplit.size()); }
  CPageSplitWnd* GetPageSplit(int i) const;
  // The "Content" text of the active page layout's page rule (empty without one).
  virtual CString GetActivePageRuleContent();

  // ---- frames
  // Makes the frame active by its index; nothing when it is not on the current page.
  void ActivateFrame(CPaneFrame* pFrame);
  // TRUE when the frame holding the window is (or became) the active frame.
  BOOL ActivatePaneWindow(CWnd* pPane);
  // FALSE when the frame at nIndex already is the active one.
  BOOL SetActiveFrame(int nIndex, BOOL bQuiet);
  void CycleActiveFrame(BOOL bForward);
  // A pane frame is being destroyed.
  void OnFrameDestroyed(CWnd* pFrame);
  // Where the active frame was when a split of it started (screen coordinates).
  void SetLostFrameRect(const RECT& rc) { m_rcLostFrame = rc; }

  // ---- pages
  BOOL SwitchPage(int nFrom, int nTo);
  BOOL BuildPages();
  BOOL BuildPage(int nIndex);
  void ShowPagePanes(BOOL bShow);
  void SetFrameRotation(BOOL bOn);
  void NextPage();
  // Writes the frames' rectangles, order, the page size and the active frame
  // into the active layout; the new active index.
  int SyncLayoutFromWindows();
  CRect GetPageRect() const;
  void LayoutTabStrip(int cx, int cy);
  CRect GetTabStripRect() const { return m_rcTabStrip; }

  // ---- services for frames and panes
  void NotifyMainFrameBars(int nKind, LPCSTR lpszList);
  void FilterPaneMenu(CMenu* pMenu);
  void RefreshMultiSyncFrame();
  BOOL GetModeCursor(HCURSOR* phCursor);
  void CancelActiveTool();
  BOOL CloseLinkDialog();
  BOOL FindActivePaneForSymbol(LPCSTR lpszSymbol, BOOL bAsk);
  BOOL QueryActivePaneRecord(LPCSTR lpszText, int* pValue);
  void ClearSplitUndo();
  CPaneWnd* FindQuickReportPane(BOOL bSelect);
  BOOL IsPageLocked() const;
  BOOL IsZoomed() const;
  BOOL CanZoom() const;

  // --- page commands ---
  // --- end page commands ---

  // --- symbol passing ---
  // --- end symbol passing ---

  // --- printing ---
  // Prints, previews or draws into a bitmap: scope 3, or any scope while a
  // frame is zoomed, the active pane alone; else the whole page. A print
  // information with a last page switches the header and footer on.
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // The page as on screen, scaled to the paper (nHeader: the last page, 0 for no header).
  void PrintPage(CDC* pDC, int nOrientation, BOOL bPreview, UINT nHeader, UINT nPage = 0);
  // The active pane of the active frame alone.
  void PrintActivePane(CDC* pDC, int nOrientation, BOOL bPreview, UINT nHeader, DWORD dwFlags, UINT nPage = 0);
  // The header (the main frame's title, page nPage of nPages) and the footer (the time).
  void PrintHeaderFooter(CDC* pDC, const CSize& sizeScreen, UINT nPage, UINT nPages);
  // A pane's kind as printing reads it: its record's mode (-1 without a record).
  static int PrintPaneKind(CPaneWnd* pPane);
  // --- end printing ---

 protected:
  // Builds the frames of page nIndex into its split window (creation list,
  // area, CreatePanes); FALSE when they cannot be made.
  BOOL CreatePageFrames(int nIndex);
  // Links the frame records to the frames and shows each frame's active tab;
  // panes to initialise are appended to pInit (all active panes, or with
  // bOnlyNew those not initialised yet).
  void BindFrames(std::vector<CPaneWnd*>* pInit, BOOL bOnlyNew, BOOL bRefresh);
  void DropRemovedFrameRecords();
  void ActivateFrameAtLostRect();
  // The frame's rectangle in view client coordinates.
  CRect FrameRectInView(CWnd* pFrame) const;
  void MarkModified(int nLevel);
  // Whether the frame is one of the current page's (compared by pointer).
  BOOL IsFrameOfPage(const CPaneFrame* pFrame) const;
  void ZoomOnBuild();
  CWnd* GetMainFrame();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnColorsChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::vector<CPageSplitWnd*> m_vecSplit;  // one per page, owned
  CPaneFrame* m_pActiveFrame = nullptr;
  CRect m_rcLostFrame{0, 0, 0, 0};
  BOOL m_bLinkMode = FALSE;
  CTypedCodeTable* m_pTypedCodes = nullptr;  // owned
  CRect m_rcTabStrip{0, 0, 0, 0};
  std::shared_ptr<CTabBarWnd> m_spTabBar;
  int m_nCurPage = 0;
  CFontSet m_fontSet;
  std::shared_ptr<CSymbolLinkTable> m_spLinkTable;
  CDialog* m_pLinkDlg = nullptr;  // while the link-panes dialog runs
};
