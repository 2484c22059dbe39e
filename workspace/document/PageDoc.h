#pragma once
// The page tabs' document classes of a main frame: the page document (one
// address shown in one page tab: a set of pages, a web page or a module view),
// the child frame of one page tab, the document's view that hosts its child
// view window, the trade view, and the template that makes them under their
// main frame (not the program's main window, which is the hidden frame manager).
#include <afxwin.h>

#include <functional>
#include <memory>

#include "ChildView.h"
#include "PageDocHost.h"
#include "PageUrl.h"

class CPaneArea;
class CNavHistory;
// --- printing ---
class CPaneWnd;
class CPreviewView;
class CPrintDialog;
class CZephPreviewView;
class CZephPrintDialog;
// --- end printing ---
class CPageLayout;
class CPageSet;
class IAttrSet;

// Error codes of the page documents (the texts are the region library's).
enum {
  PAGEDOC_ERR_CLIPBOARD = 20001,
  PAGEDOC_ERR_READ = 20003,
  PAGEDOC_ERR_OPEN_FAILED = 35042,
  PAGEDOC_ERR_SAVE_FAILED = 35043,
  PAGEDOC_ERR_LAYOUT_SAVE_FAILED = 35045,
  PAGEDOC_ERR_ADDRESS = 35051,
  PAGEDOC_ERR_XML = 35052,
  PAGEDOC_ERR_PAGE_CONTENT = 35054,
  PAGEDOC_ERR_LAYOUT_FILE = 35055,
  PAGEDOC_ERR_MODULE_NUMBER = 35057,
  PAGEDOC_ERR_WEB_ADDRESS = 35058,
  PAGEDOC_ERR_NO_SYSTEM_PAGE = 35059,
  PAGEDOC_ERR_NO_LOGIN = 35060,
  PAGEDOC_ERR_PAGE_WRITE = 35061,
  PAGEDOC_ERR_LINK_WRITE = 35062,
  PAGEDOC_ERR_LAYOUT_WRITE = 35063,
  PAGEDOC_ERR_MODULE_MISSING = 35081,
  PAGEDOC_ERR_FILE_MISSING = 35064,
};

// Document commands.
#define ID_PAGE_SAVE 6003
#define ID_PAGE_SAVE_AS 6004
#define ID_PAGE_SAVE_LAYOUT 6005
#define ID_NAV_BACK 6201
#define ID_NAV_FORWARD 6202
#define ID_NAV_BACK_FIRST 6301
#define ID_NAV_BACK_LAST 6350
#define ID_NAV_FORWARD_FIRST 6351
#define ID_NAV_FORWARD_LAST 6399
#define ID_GO_HOME 6480

#ifndef WM_PANE_SET_SYMBOL
#define WM_PANE_SET_SYMBOL (WM_USER + 513)  // 1537
#endif
#define WM_RELAYOUT_TRADEBARS (WM_USER + 451)  // 1475, posted to the main frame

class CChildFrame;
class CzephView;

// The page document.
class CzephDoc : public CDocument {
  DECLARE_DYNCREATE(CzephDoc)

 public:
  CzephDoc();
  ~CzephDoc() override;

  // ---- class-library overrides
  // With bAddToMRU: the title is recomputed and the document offered to the
  // recent pages; the class-library path name is never stored.
  void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
  // The modified level alone drives saving: the class-library flag stays clear.
  void SetModifiedFlag(BOOL bModified = TRUE) override {}
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszAddress) override;
  BOOL OnSaveDocument(LPCSTR lpszPath) override;
  BOOL SaveModified() override;
  BOOL DoSave(LPCSTR lpszPath, BOOL bReplace = TRUE) override;
  BOOL DoFileSave() override;

  // ---- new virtual operations
  // Writes the page into the page store under the name; the address becomes
  // that name (kind 1) and the level 0.
  virtual BOOL SaveToPageStore(LPCSTR lpszName);
  // Keeps this page's state in the current history record when that record
  // is this document's address.
  virtual BOOL SnapshotToHistory();
  virtual BOOL DoSaveToPageStore(LPCSTR lpszName);

  // ---- the modified level: 0 unchanged, 1 saved without asking, 2 asked on close
  void SetModifiedLevel(int nLevel, BOOL bUpdateFrames = TRUE, BOOL bReplace = FALSE);
  int GetModifiedLevel() const { return m_nModifiedLevel; }

  // ---- contents
  CPageSet* GetPageSet() const { return m_pPageSet; }
  CPageLayout* GetActivePageLayout() const;
  CPageUrl GetPageUrl() const { return m_url; }
  // Re-points the address without loading anything (views whose symbol
  // changes what they show); FALSE, nothing changed, when it does not parse.
  BOOL SetPageUrl(LPCSTR lpszAddress);
  CString GetUrlQuery() const { return m_url.GetQuery(); }
  CString GetPagePath() const { return m_url.GetPath(); }
  // The scheme kind of the address: 1 page, 2 http, 3 module, 4 ohttp, 5
  // ohttps, 6 http-F10, 7 http2; 0 without an address.
  int GetKind() const { return m_url.GetScheme(); }
  CString GetWebUrl() const { return m_strWebUrl; }
  int GetModuleNo() const { return m_nModule; }
  BOOL IsSystemPage() const;
  BOOL IsUntitledPage() const { return GetKind() == URL_SCHEME_PAGE && m_url.GetPath().IsEmpty(); }
  BOOL IsBrowserPage() const { return GetKind() == URL_SCHEME_HTTP || GetKind() == URL_SCHEME_HTTP2; }
  BOOL CanSavePage() const;
  BOOL HasNoPageRule() const;
  BOOL IsHelpPage() const { return m_bHelp; }
  void SetHelpPage(BOOL bHelp) { m_bHelp = bHelp ? 1 : 0; }
  // An address has been shown in the document (a frame's first document shows
  // none until its tab opens one).
  BOOL HasPage() const { return m_bHasPage; }
  void SetHasPage(BOOL bHas) { m_bHasPage = bHas; }

  // ---- windows
  CChildFrame* GetChildFrame() const;
  CMDIFrameWnd* GetMainFrame() const;
  CChildViewWnd* GetChildView() const;
  CzephView* GetView() const;

  // ---- title and history
  void UpdateTitle();
  void SetTitleAndHistory(LPCSTR lpszTitle);
  void SetUntitledTitle();
  // The untitled name: string 61443 with a running number 1 to 9999.
  static CString NextUntitledName();
  // Null until the program has its navigation history.
  CNavHistory* GetHistory() const { return m_pHistory; }
  BOOL AddToHistory();
  BOOL UpdateHistory();
  BOOL EnsureInHistory();

  // ---- saving
  BOOL InitFromPageSet(const CPageSet& pageSet);
  BOOL SaveLink(LPCSTR lpszPath) const;
  BOOL SaveLayout(LPCSTR lpszPath);
  BOOL SaveSystemPage();
  // A shipped page's panes' figures into the user's figure file of the page
  // (the page itself is never written); FALSE for another page or when not written.
  BOOL KeepSystemPageFigures();
  BOOL SavePageDocumentToSQLite(LPCSTR lpszName);
  // The page's file text: the declaration line, the Page element, a line feed.
  BOOL WritePageXml(CFile& file);
  BOOL AutoSave();
  void GoHome(BOOL bClearHistory);

 protected:
  afx_msg void OnPageSave();
  afx_msg void OnPageSaveAs();
  afx_msg void OnPageSaveLayout();
  afx_msg void OnUpdatePageSave(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePageSaveLayout(CCmdUI* pCmdUI);
  afx_msg void OnNavBack();
  afx_msg void OnNavForward();
  afx_msg void OnUpdateNavBack(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNavForward(CCmdUI* pCmdUI);
  afx_msg void OnNavJump(UINT nID);
  afx_msg void OnGoHome();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL OpenPage(CPageUrl& url);
  BOOL OpenModule(const CPageUrl& url);
  BOOL OpenWeb(const CPageUrl& url);
  void AdoptPageSet(CPageSet* pPageSet);
  BOOL AskToSave();
  BOOL NavStepAllowed() const;

  void DestroyHistory();
  void ClearHistory();

  CNavHistory* m_pHistory = nullptr;  // owned
  CPageUrl m_url;
  int m_nModifiedLevel = 0;
  CPageSet* m_pPageSet = nullptr;      // owned
  CPageSet* m_pPrevPageSet = nullptr;  // owned: retired by the last DeleteContents
  CString m_strWebUrl;
  int m_nModule = 0;
  BYTE m_bHelp = 0;
  BOOL m_bHasPage = FALSE;
};

// The child frame of one page tab; the tab id finds it.
class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame() = default;

  int GetTabId() const { return m_nTabId; }
  void SetTabId(int nTabId) { m_nTabId = nTabId; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // A page tab is always shown maximised in its frame's client.
  void ActivateFrame(int nCmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The document title, "*" or "**" for levels 1 and 2, and with
  // bWithPaneKind "-" and the active pane kind's title.
  void UpdateTitle(BOOL bWithPaneKind);
  CString MakeTitle(BOOL bWithPaneKind) const;
  // The active view's account-query view resets (its grid's scroll position).
  void NotifyQueryView(int nValue);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nTabId = -1;
};

// The view of a page document: hosts the child view window of the document's kind.
class CzephView : public CView {
  DECLARE_DYNCREATE(CzephView)

 public:
  CzephView() = default;
  ~CzephView() override;

  CzephDoc* GetDocument() const;
  CChildViewWnd* GetChildView() const { return m_pChildView; }
  BOOL HasChildWindow() const { return m_pChildView && ::IsWindow(m_pChildView->GetSafeHwnd()); }

  // Called once, after the view's first drawing on the screen.
  void SetFirstPaintCallback(std::function<void()> fn) { m_onFirstPaint = std::move(fn); }

  // Shows and connects (or hides and disconnects) the child view with its tab.
  virtual void OnFrameActivate(BOOL bActive);
  // Whether the view's document takes a symbol.
  BOOL AcceptsSymbol(LPCSTR lpszSymbol, BOOL& bOut);
  BOOL QueryActivePaneRecord(LPCSTR lpszText, int& nValue);
  BOOL IsPreviewing() const { return m_bPreviewing; }
  void SetPreviewing(BOOL b) { m_bPreviewing = b; }
  BOOL IsPrintingEnabled() const { return m_bPrintEnabled; }
  int GetPrintScope() const { return m_nPrintScope; }
  void SetPrintScope(int nScope) { m_nPrintScope = nScope; }
  int GetPrinterColorCount() const { return m_nPrinterColors; }
  BOOL IsSplitZoomed() const;
  // Whether the page keeps a tab key for its panes (an empty page keeps none).
  BOOL TakesTabKey() const { return FALSE; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;

  // The scheme colour the page background is filled with.
  static const int kBackColor = 0;

  // --- printing ---
  // The print dialog (scope, orientation) before a job; the class library's
  // preparation alone for a preview.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  // The pages of a job: the active pane's own count when it alone prints.
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The screen picture scaled to the paper; the child view draws.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
  // The page's background at a scale, shifted by the offsets (scale 1: the
  // view's own drawing, no offsets).
  void DrawPageBackground(CDC* pDC, int nScale, CPoint ptOffset);
  // Browser pages (kinds 2, 7) and modules 2 and 22: printed by their browser control.
  BOOL IsBrowserDocument() const;
  // The scope (1 page, 2 range, 3 active pane) in a print dialog's flags.
  void ApplyPrintScope(CPrintDialog* pPD) const;
  // The view (choice 1) or its active pane frame (2) written to a bitmap
  // file; FALSE (shown or logged) when it cannot.
  BOOL ExportBitmapTo(const CString& strPath, int nChoice);
  // Starts the preview (the commands' checks done).
  void StartPrintPreview();

 protected:
  afx_msg void OnPagePrintPreview();
  afx_msg void OnPagePrint();
  afx_msg void OnExportBitmap();
  afx_msg void OnUpdatePagePrint(CCmdUI* pCmdUI);
  afx_msg void OnUpdateExportBitmap(CCmdUI* pCmdUI);
  afx_msg LRESULT OnPrintPreviewRestart(WPARAM wParam, LPARAM lParam);

 private:
  BOOL CanStartPrinting();
  CPaneWnd* GetActivePrintPane() const;
  CZephPrintDialog* MakePrintDialog(BOOL bDisplay, DWORD dwAddFlags);
  BOOL PrintNewsPaneAsHtml(BOOL bPreview);
  void OnPreviewPrintOptions(CZephPreviewView* pPreview);
  BOOL RunExportDialog(CString& strPath, int& nChoice);
  static CString GetDefaultExportFolder();
  BOOL m_bFrameDisabled = FALSE;  // by a print job
  // --- end printing ---

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolList(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // 2 for a page that shows its tab strip (outside full-screen mode 2), else 0.
  int ChildInset() const;
  void DestroyChild();

  CChildViewWnd* m_pChildView = nullptr;  // deletes itself with its window
  BOOL m_bPreviewing = FALSE;
  BOOL m_bPrintEnabled = TRUE;
  int m_nPrintScope = 1;
  int m_nPrinterColors = 2;
  std::function<void()> m_onFirstPaint;
};

// --- trade23 ---
// The trade view container of the trade-view tab (tab mode 3): navigation/TradeView.h.
class CZephtView;
// --- end trade23 ---

// A window base of two content windows: paints nothing.
class CChildPaneSplitWnd : public CWnd {
 public:
  CChildPaneSplitWnd() = default;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  int m_nValue = 0;
};

// The template of the page tabs: one child frame per page tab; opening an
// address in a tab that has a frame re-opens that frame's document.
class CPageDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(CPageDocTemplate)

 public:
  CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

  // Open flag: the opened address is not offered to the recent pages.
  enum { OPEN_NO_RECENT = 4 };

  void SetMainFrame(CMDIFrameWnd* pFrame) { m_pMainFrame = pFrame; }
  CMDIFrameWnd* GetMainFrame() const { return m_pMainFrame; }
  int GetPendingTabId() const { return m_nPendingTab; }

  CDocument* OpenDocumentFile(LPCSTR lpszAddress, BOOL bMakeVisible = TRUE) override;
  CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
  void SetDefaultTitle(CDocument* pDoc) override;
  // The tab's child frame of the main frame, else null.
  CChildFrame* FindTabFrame(int nTabId) const;
  // The document of the tab (negative: the active tab): a tab without a child
  // frame gets a new one with a new document; an existing one is activated and
  // its document re-opened ("page://" or none: a new empty page). Null when
  // nothing could be opened (a failed re-open keeps the previous contents).
  CzephDoc* OpenInTab(LPCSTR lpszAddress, int nTabId, int nFlags);
  // The active tab's document re-opened from a copy of the page set.
  CzephDoc* OpenPageSetInActiveTab(const CPageSet& pageSet);

 private:
  CzephDoc* ReopenDocument(LPCSTR lpszAddress, CzephDoc* pDoc, int nFlags);
  CzephDoc* CreateInNewFrame(LPCSTR lpszAddress, int nTabId, int nFlags);

  int m_nPendingTab = -1;
  CMDIFrameWnd* m_pMainFrame = nullptr;  // not owned
};

// ---- free functions of the page document
// Reads a Page element into the page set (system pages skip the checksum).
BOOL ParsePageXml(IAttrSet* pRoot, CPageSet& pageSet, BOOL bSystem);
// A system page of the resource package by name, its text as zephRcLoadFile
// read it. When that text is the user's copy and this build cannot read it
// whole (a pane's settings, or the page: a copy an older build wrote), the
// shipped page is read instead and replaces the copy; the shipped page that
// does not read either leaves the copy's own repairs and messages.
BOOL ParseSystemPageXml(LPCSTR lpszName, IAttrSet* pRoot, CPageSet& pageSet);
// A layout file or a package layout into an area; 35052 the XML, 35055 the area.
BOOL LoadAreaFromFile(LPCSTR lpszPath, CPaneArea& area);
BOOL LoadLayoutFromResource(LPCSTR lpszName, CPaneArea& area);
// A layout's outline drawn into a rectangle (the page file dialogs' previews).
BOOL DrawLayoutFilePreview(LPCSTR lpszPath, CDC* pDC, const CRect& rect);
BOOL DrawLayoutResourcePreview(LPCSTR lpszName, CDC* pDC, const CRect& rect);
// The area the next new page is made from (empty: one full-size frame); the
// main frame leaves one there when a page is made from a layout.
CPaneArea& GetNextNewPageArea();
// The address of a Link element; FALSE when it does not load.
BOOL ReadLinkUrl(IAttrSet* pLink, CPageUrl& url);
BOOL SaveLinkUrl(IAttrSet* pLink, const CPageUrl& url);
// strResult := the address with (bAdd) or without the help marker; whether
// the address held it.
BOOL HasHelpKey(LPCSTR lpszAddress, BOOL bAdd, CString& strResult);
// Takes the first ';'-piece holding the key out of the text; the value is
// what follows the key in it.
void TakeTextParam(CString& strText, LPCSTR lpszKey, CString& strValue);
CString MakeModuleHomeUrl();
CString MakeEmptyPageUrl();
// The system page name for a monitor width: "_1024" for 801-1024, "_800" at
// most 800, unchanged above.
CString FitMonitorName(LPCSTR lpszName, int nMonitorWidth);
// A disk page may be read: normalised it lies inside the install folder tree,
// names no ".." or device and is a regular file.
BOOL IsReadablePagePath(LPCSTR lpszPath, LPCSTR lpszInstallFolder);
// A disk page that is not there though its folder lies inside the install
// folder tree (the path passing the same name rules).
BOOL IsMissingPagePath(LPCSTR lpszPath, LPCSTR lpszInstallFolder);
// Sets the last error to "the page file is missing" with the file's name; FALSE.
BOOL FailPageMissing(LPCSTR lpszPath);
// Writes a page, link or layout file through a temporary name and a rename;
// FALSE with the file error as the last error.
BOOL WritePageFile(LPCSTR lpszPath, const void* pData, size_t nSize);
// Module documents: the numbers 0, 2-16 and 18-22, their titles and view
// classes (null when the class is not in the program).
BOOL IsModuleNumber(int nModule);
CString ModuleTitle(int nModule);
CRuntimeClass* ModuleViewClass(int nModule);
// A module view class's own open check, asked before a module of 8 to 14
// opens while the data service is logged in (the report views answer by the
// application kind). A class without one opens.
using ModuleOpenCheck = BOOL (*)();
void SetModuleOpenCheck(const CRuntimeClass* pClass, ModuleOpenCheck pfnCheck);
BOOL ModuleOpenAllowed(int nModule);
