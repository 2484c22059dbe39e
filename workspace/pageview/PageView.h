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

#include "ChildView.h"
#include "FontSet.h"
#include "HookMembers.h"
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

// What the page view asks of the main frame and the program. Set once by the
// program's wiring; an unset member answers "none".
struct PageViewHooks {
  // The window's main frame; null without one.
  std::function<CWnd*(CWnd* pWnd)> fnMainFrame;
  // The main frame's drawing-tool manager; null without one.
  std::function<CToolMgr*(CWnd* pWnd)> fnToolMgr;
  // The main frame hides its trade bar.
  std::function<void(CWnd* pWnd)> fnHideTradeBar;
  // The main frame closes its trade bar when it is shown (its shown mark cleared).
  std::function<void(CWnd* pWnd)> fnCloseTradeBar;
  // The main frame's current view shows print preview.
  std::function<BOOL(CWnd* pWnd)> fnIsPreviewing;
  // The main frame's automatic (page rotation) timer stops.
  std::function<void(CWnd* pWnd)> fnStopAutoTimer;
  // The main frame's command bars take a pane kind's symbol list.
  std::function<void(CWnd* pWnd, int nKind, LPCSTR lpszList)> fnSetBarSymbolList;
};
ZEPH_HOOKS(PageViewHooks, fnMainFrame, fnToolMgr, fnHideTradeBar, fnCloseTradeBar, fnIsPreviewing,
           fnStopAutoTimer, fnSetBarSymbolList)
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
  // --- qsort ---: while the link-panes dialog (6103) is open, panes do not sync.
  BOOL IsLinkMode() const { return m_bLinkMode; }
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
  // The page commands (add, insert, organise, delete, rename pages, page tabs,
  // symbols to all pages, rotation) and the layout commands (split, merge,
  // undo, zoom, link, lock, copy and paste of a frame, reset system page,
  // system fonts): PageCommands.cpp and PageLayoutCmds.cpp.
 public:
  enum {
    ID_FRAME_UNDO = 6101, ID_FRAME_LINK = 6103, ID_FRAME_UNLINK = 6104, ID_FRAME_MERGE = 6108,
    ID_FRAME_SPLIT_FIRST = 6109, ID_FRAME_SPLIT_LAST = 6112, ID_FRAME_COPY = 6113, ID_FRAME_PASTE_TAB = 6114,
    ID_PAGE_LOCK = 6116, ID_PAGE_RESET_SYSTEM = 6122, ID_FRAME_PASTE = 6132,
    ID_PAGE_NEW = 6140, ID_PAGE_INSERT = 6141, ID_PAGE_ORGANISE = 6142, ID_PAGE_DELETE = 6143,
    ID_PAGE_RENAME = 6144, ID_PAGE_SHOWTABS = 6145, ID_PAGE_SYNCSYMBOL = 6146,
    ID_PAGE_ROTATION = 6148, ID_PAGE_SYSTEM_FONTS = 6199, ID_PAGE_REFRESH = 6203,
    ID_FRAME_ZOOM = 6206, ID_FRAME_LINKCOLORS = 6209,
    // update-only ids: linked, zoomed, locked or system
    ID_FRAME_LINKED = 5062, ID_FRAME_ZOOMED = 5063, ID_PAGE_LOCKED = 5064,
  };
  // Their message map, chained between the view's own map and the base's.
  struct CCommandMap {
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  };

  // What the commands ask of the application, the main frame and the dialogs
  // of other parts. The program fills them at start-up; an unset member
  // answers as its comment says.
  struct CommandHooks {
    // A message box: the string id and its formatted text; the button pressed.
    // Unset: the common library's box.
    std::function<int(CWnd* pOwner, UINT nID, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)> showMessage;
    // The main frame's display of the last error. Unset: the common library's.
    std::function<void(CWnd* pOwner)> showLastError;
    // The application's address macros expanded. Unset: unchanged.
    std::function<CString(LPCSTR lpszText)> expandUrlMacros;
    // The install folder (Windows path, no trailing backslash). Unset: none, so
    // no disk page opens.
    std::function<CString()> installFolder;
    // The user's page folder, where the page file dialog starts. Unset: none.
    std::function<CString()> userPageFolder;
    // A chosen path made full (shortcut resolved, quotes removed). Unset: unchanged.
    std::function<CString(LPCSTR lpszPath)> fullPath;
    // The page address stored in a page or link file. Unset: FALSE.
    std::function<BOOL(LPCSTR lpszFile, CString& strUrl)> docOriUrlFromFile;
    // The main frame opens an address. Unset: FALSE.
    std::function<BOOL(CWnd* pView, LPCSTR lpszUrl)> openUrl;
    // The main frame's link-colours flag. Unset: off, and not changed.
    std::function<BOOL(CWnd* pView)> getLinkColors;
    std::function<void(CWnd* pView, BOOL bOn)> setLinkColors;
    // The status-bar command check. Unset: TRUE.
    std::function<BOOL(CWnd* pView, UINT nID)> statusCommandEnabled;
    // The system text and digit font faces and the default font size. Unset: FALSE.
    std::function<BOOL(CString& strTextFace, CString& strDigitFace, int& nSize)> systemFonts;
    // The dialogs of other parts. Unset: the program's own dialog.
    // Organise pages: names and order (0, 1, 2 ...) are changed in place.
    std::function<INT_PTR(CWnd* pOwner, CStringArray& names, CUIntArray& order, int nCurrent)> organisePages;
    // Page rotation: the Rotate flag and the period in seconds, changed on IDOK.
    std::function<INT_PTR(CWnd* pOwner, BOOL& bRotate, int& nSeconds)> rotation;
    // Rename: the name is changed on IDOK.
    std::function<INT_PTR(CWnd* pOwner, CString& strName)> renamePage;
    // The link-panes dialog for the active frame; pDialog is set while it runs.
    std::function<INT_PTR(CPageViewWnd* pView, CPaneFrame* pFrame, CDialog** ppDialog)> linkPanes;
    // The paste choice 0-3; FALSE when cancelled (IDCANCEL is 2, itself a choice).
    std::function<BOOL(CPageViewWnd* pView, int& nChoice)> pasteChoice;
  };
  static void SetCommandHooks(CommandHooks hooks);
  static CommandHooks& GetCommandHooks();
  // The program's log, at level 8, for what a command refused.
  static class CZephLog& CommandLog();

  // Loads a page or layout file, or the page a link file (".zel") names, into
  // doc. FALSE with the error code set; pFromPackage tells whether the text
  // came from the resource package (whose pages skip the checksum), and
  // pPackageName then names the package's file.
  static BOOL LoadPageFile(LPCSTR lpszPath, class CXmlDoc& doc, BOOL* pFromPackage = nullptr,
                           CString* pPackageName = nullptr);
  // The name itself when no page of the set has it, else the name with "(n)".
  static void MakeUniquePageName(LPCSTR lpszName, CString& strOut, const CPageSet* pSet);
  // TRUE (rejected, after a message) for an empty name or one already used by
  // a page, or with bTabName by a tab of the active frame.
  BOOL CheckPageName(LPCSTR lpszName, BOOL bTabName);

  BOOL CanLink();
  BOOL IsActivePaneLinked();
  BOOL CanUnlink();
  BOOL CanUndoSplit();
  BOOL SplitFrame(CPaneFrame* pFrame, int nType);
  BOOL SetZoom(BOOL bZoom);
  // Frames whose active record's sync id no other frame's shares lose it.
  void ResetOrphanLinks();
  void PasteFrame(BOOL bDirect);
  void ApplySystemFonts();

 protected:
  // The paste choices; each takes the pasted record's tabs or leaves them to it.
  void AppendTabs(class CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget);
  void InsertTab(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget);
  void ReplaceTabs(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget);
  void ReplaceActiveTab(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget);
  void AdoptSyncAndSymbol(CPaneFrameRecord* pPasted, CPaneFrameRecord* pTarget);
  // A message box through the hooks: string nID formatted with one number
  // (when nArg >= 0), under the caption string nCaptionID (0: the program's).
  int ShowCommandMessage(UINT nID, UINT nType, int nArg = -1, UINT nCaptionID = 0);
  // A new page's split window (empty, shown); null, logged, when it cannot be made.
  CPageSplitWnd* MakeSplitWnd(UINT nID);
  // After pages came in: the tabs shown when there were none, the current tab
  // selected, the parent told to lay out again, the document changed.
  void AfterPagesChanged(int nOldCount);
  // WM_SIZE with the parent view's client size, so it lays the view out again.
  void PostSizeToParent();

  afx_msg void OnNewPage();
  afx_msg void OnInsertPages();
  afx_msg void OnOrganisePages();
  afx_msg void OnDeletePage();
  afx_msg void OnRenamePage();
  afx_msg void OnShowPageTabs();
  afx_msg void OnSyncSymbol();
  afx_msg void OnNextPageCmd();
  afx_msg void OnRotationSettings();
  afx_msg void OnUpdateNewPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateOrganisePages(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDeletePage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRenamePage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateShowPageTabs(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSyncSymbol(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRotationSettings(CCmdUI* pCmdUI);

  afx_msg void OnSplit(UINT nID);
  afx_msg void OnUpdateSplit(CCmdUI* pCmdUI);
  afx_msg void OnMerge();
  afx_msg void OnUpdateMerge(CCmdUI* pCmdUI);
  afx_msg void OnUndoSplit();
  afx_msg void OnUpdateUndoSplit(CCmdUI* pCmdUI);
  afx_msg void OnZoom();
  afx_msg void OnUpdateZoom(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomed(CCmdUI* pCmdUI);
  afx_msg void OnLinkPanes();
  afx_msg void OnUpdateLinkPanes(CCmdUI* pCmdUI);
  afx_msg void OnUnlink();
  afx_msg void OnUpdateUnlink(CCmdUI* pCmdUI);
  afx_msg void OnUpdateLinked(CCmdUI* pCmdUI);
  afx_msg void OnLinkColors();
  afx_msg void OnUpdateLinkColors(CCmdUI* pCmdUI);
  afx_msg void OnLock();
  afx_msg void OnUpdateLock(CCmdUI* pCmdUI);
  afx_msg void OnUpdateLockedOrSystem(CCmdUI* pCmdUI);
  afx_msg void OnCopyFrame();
  afx_msg void OnUpdateCopyFrame(CCmdUI* pCmdUI);
  afx_msg void OnPasteAsk();
  afx_msg void OnPasteTab();
  afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
  afx_msg void OnResetSystemPage();
  afx_msg void OnSystemFonts();
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
  // --- end page commands ---

 public:
  // --- symbol passing ---
  // What symbol passing asks of the main frame and the program; an unset
  // member answers "none".
  struct SymbolHooks {
    // The configuration's default page map; null without one.
    std::function<const class CDefaultPageMap*()> fnDefaultPageMap;
    // The main frame's default page of a link text ("symbol" or "symbol|extra").
    std::function<BOOL(CWnd* pMain, const CString& strLink, CString& strUrl)> fnDefaultPageUrl;
    // The configured address of the symbol's type.
    std::function<BOOL(const CString& strSymbol, CString& strUrl)> fnSymbolTypeUrl;
    // An address's macros expanded with a link text.
    std::function<CString(const CString& strUrl, const CString& strLink)> fnExpandUrlMacros;
    // The main frame opens an address, takes a clicked symbol (its page
    // argument's bits) or opens a symbol as typed.
    std::function<BOOL(CWnd* pMain, const CString& strUrl)> fnOpenUrl;
    std::function<void(CWnd* pMain, const CString& strText, int nPageArg)> fnOpenLinkPage;
    std::function<BOOL(CWnd* pMain, const CString& strText)> fnOpenSymbol;
    // The symbols of a list (the symbol-list service); the caller releases it.
    std::function<class CStockList*(class CListID* pList)> fnCreateSymbolList;
  };
  static SymbolHooks& GetSymbolHooks();

  // On a symbol page, the symbol's own page opens (TRUE) in place of this one.
  // A symbol or extra text holding '|', ';', '?', '[', ']' or control bytes opens nothing.
  BOOL OpenSymbolPage(LPCSTR lpszSymbol, LPCSTR lpszExtra);
  // A symbol to the panes of page nPage (its split window) in the source's sync group.
  void SyncFramesOnPage(CPageSplitWnd* pSplit, int nPage, CPaneWnd* pSource, int nSyncID, const CString& strSymbol);
  // With the page set's SyncSymbol on: the symbol (and list) to the other pages,
  // into the settings of pages not built yet.
  void SyncSymbolAcrossPages(BOOL bWithList, CListID* pList, const CString& strSymbol);
  // 1538 with wValue to the active pane of every other frame of that sync group.
  void SendSortToSyncPanes(CPaneWnd* pSource, int nSyncID, WPARAM wValue);
  // A symbol clicked in a pane: to the main frame once, then its page or its sync group.
  BOOL OpenSymbolLink(const CString& strSymbol, CPaneWnd* pSource, BOOL bOpenPage, int nReserved, BOOL bSync,
                      CString strLinkParam, int nPageArg);
  // "SortColumn:<column>-IDs:<id,id,...>" becomes 1538 with a comma list to the view.
  void ApplySortLink(LPCSTR lpszText);
  // The page address's query, before the pages are built: "PageTab,n", "PaneTab,n",
  // ";PG,<param>", then the panes' initial parameter (at most 1,024 bytes).
  void ApplyUrlParams(CString strQuery);
  // The link table's actions: a symbol for every pane of frame nFrame, or a
  // list (its note shown while the list is empty).
  void SendSymbolToFrame(int nFrame, const CString& strSymbol);
  void RouteListToFrame(int nFrame, const CString& strList, UINT nNoteID);

 protected:
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolList(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSymbolForAllFrames(WPARAM wParam, LPARAM lParam);

 public:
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

  // --- cmds22 ---
  // The tips of the indicators 5062 (linked), 5063 (zoomed), 5064 (locked)
  // and 5073 (PageTips.cpp), for tool-tip notifications of either width. Their
  // message map is chained between the commands' map and the base's.
  struct CTipMap {
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  };
  // The text for an indicator's tip; FALSE for any other id.
  BOOL GetIndicatorTip(UINT nID, CString& strText);

 protected:
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  // --- end cmds22 ---

 protected:
  // Builds the frames of page nIndex into its split window (creation list,
  // area, CreatePanes); FALSE when they cannot be made.
  BOOL CreatePageFrames(int nIndex);
  // Links page nPage's frame records to its frames and shows each frame's
  // active tab; the panes to initialise are appended to pInit (all active
  // panes, or with bOnlyNew those not initialised yet), or without pInit each
  // is initialised as it is shown.
  void BindFrames(int nPage, std::vector<CPaneWnd*>* pInit, BOOL bOnlyNew, BOOL bRefresh);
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

ZEPH_HOOKS(CPageViewWnd::CommandHooks, showMessage, showLastError, expandUrlMacros, installFolder,
           userPageFolder, fullPath, docOriUrlFromFile, openUrl, getLinkColors, setLinkColors,
           statusCommandEnabled, systemFonts, organisePages, rotation, renamePage, linkPanes, pasteChoice)
ZEPH_HOOKS(CPageViewWnd::SymbolHooks, fnDefaultPageMap, fnDefaultPageUrl, fnSymbolTypeUrl, fnExpandUrlMacros,
           fnOpenUrl, fnOpenLinkPage, fnOpenSymbol, fnCreateSymbolList)
