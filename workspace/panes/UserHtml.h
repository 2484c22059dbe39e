#pragma once
// The user pane's browser views: the embedded browser view base (the least of
// it the user pane needs), the user HTML view with its page bridge, and the
// user pane (pane kind 13) that makes one of them.
#include <afxwin.h>

#include <array>
#include <map>
#include <memory>

#include "FontSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "UserPaneModeData.h"
#include "ZephHtmlCtrl.h"

class CColorScheme;
class COffscreenDC;
class IPageFrameHost;
class CStockKey;
class CStockkeyPoolMgr;
struct HtmlDataNotice;

#define IDC_USER_HTML_VIEW 9650
#define WM_PANE_COLOR_CHANGE (WM_USER + 516)  // 1540

// The page-help menu state of a browser view: the page and menu asked for
// ("-1" none), the menu text and title the page gave, and its parameters
// ("name$value" items apart by ",") that the menu's addresses take.
class CHtmlHelpMenuInfo {
 public:
  virtual ~CHtmlHelpMenuInfo() = default;
  void Reset();
  // The address with its macros expanded, then each parameter's name
  // replaced by its value (removed for an item without one).
  CString Substitute(const CString& strText) const;

  CString m_strPageId = "-1";
  CString m_strMenuId = "-1";
  CString m_strMenuData;
  CString m_strParams;
  CString m_strMenuTitle;
};

// The embedded browser view: the control (made by the subclass), the font set
// and the CSS built from it, and the page's external calls answered.
class CHtmlViewWnd : public CChildViewWnd, public CHtmlExternal {
  DECLARE_DYNCREATE(CHtmlViewWnd)

 public:
  CHtmlViewWnd();
  ~CHtmlViewWnd() override;

  // A web document's view: its control made with the window, the document's
  // web address shown; every navigation is counted.
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL Navigate(LPCSTR lpszUrl);
  // The kept view opens its document's new address (a history step or
  // another page in the tab): what the last page reported is forgotten, so
  // the new page's report updates the entry the document stands on.
  BOOL Reopen(const CString& strUrl);
  int GetNavigateCount() const { return m_nNavigations; }
  // The symbol page (address item 4 with area, symbol and mode) for a
  // symbol the quote data knows (field 136).
  virtual void NavigateParam(LPCSTR lpszSymbol);
  // Records an http or http2 address as the document's page (title 40000,
  // a new history entry or the current one updated); FALSE, nothing
  // recorded, before the page reported an address, for another kind or a
  // ".pdf" document.
  virtual BOOL OpenUrl(const CString& strUrl, BOOL bMatchScheme, BOOL bAddHistory);
  // With the user's header lines: counted, recorded (OpenUrl), then loaded.
  void NavigateUrl(const CString& strUrl, BOOL bMatchScheme, BOOL bAddHistory);
  // Loads an address without its ";LumoHELP" marks (no history entry).
  void NavigateWithHeaders(const CString& strUrl, const CString& strHeaders);
  // The page's address and title as its script reported them.
  void SetPageAddress(LPCSTR lpszUrl, LPCSTR lpszTitle) {
    m_strPageUrl = lpszUrl;
    m_strPageTitle = lpszTitle;
  }
  // The symbols the previous and next commands (6204, 6205) open.
  void SetNeighbourSymbols(LPCSTR lpszPrev, LPCSTR lpszNext) {
    m_strPrevSymbol = lpszPrev;
    m_strNextSymbol = lpszNext;
  }
  // The page asked for the font commands and style answers (never off again).
  void EnableFontCommands() { m_bPageReady = TRUE; }
  BOOL AreFontCommandsEnabled() const { return m_bPageReady; }
  // The page's call: a "0" and a "1" enable them.
  void EnableFontCommands(LPCSTR lpszA, LPCSTR lpszB) override;
  // The system's keyboard type 1: keys the page leaves go to the hot keys.
  void ApplyKeyboardFilter();
  // Whether the control is the active tab's, borrowed from the main frame.
  BOOL IsBorrowedCtrl() const { return m_bBorrowed; }
  CString GetSymbolID() const { return m_strSymbolID; }
  // The view's address: the document's, without its marker; "http2" kept.
  CString GetUrl() const { return m_strUrl; }
  // A document address without its marker: from "|" up to the first "&c"
  // (unchanged without "&c" or with "&c" first).
  static CString StripUrlMarker(const CString& strUrl);
  // The address an "http2" document loads: over "http".
  static CString LoadAddress(const CString& strUrl);

  // The user's header lines for the address: only for the broker's hosts
  // (IsBrokerUrl, the application's rule), else empty.
  static void GetUserKey(LPCSTR lpszUrl, CString& strHeaders);
  virtual void ResizeHtmlCtrl(int cx, int cy);
  // The page's style sheet: the colour scheme's template of the view's main
  // window with its [FONTSIZE_...] tokens filled from the font set's size
  // (none: the system's default) and its steps; empty without a scheme.
  void BuildCssText(CFontSet* pFontSet);
  CString GetCss() const { return m_strCss; }
  static CString StyleSheetText(CColorScheme* pScheme, int nSize);
  static CString StyleSheetText(CString strTemplate, int nSize);
  BOOL FireScriptEvent(LPCSTR lpszFunction, const CStringArray& args);
  // A comma-separated symbol text shown in the page as a list; nothing here.
  virtual void ShowSymbolList(LPCSTR lpszSymbols) {}
  // The view's two quote-key pools (the page's own keys, its quote list's),
  // started under the owner's pool name; FALSE when either did not start.
  BOOL InitKeyPools(LPCSTR lpszPoolName);
  CStockkeyPoolMgr* GetKeyPool(int nIndex) const;
  // Gives back every key the pools hold; the pools go with them.
  void ReleaseSubscriptions();
  // The browser's content hidden while the pane is, shown with it again.
  void ShowContent(BOOL bShow);
  CZephHtmlCtrl* GetHtmlCtrl() const { return m_pHtmlCtrl; }
  // The page's HTML data subscriptions, each named by its three texts
  // ("[%s][%s][%s]"): subscribed once for a first text, given up only for
  // the first text it was taken with; the data last read kept with it.
  void AddHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) override;
  void RemoveHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) override;
  void GetHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3, CString& strOut) override;
  void ClearHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) override;
  int GetHtmlDataCount() const { return static_cast<int>(m_htmlData.size()); }
  // Every subscription given up; ResetHtmlData also clears each at the service.
  void DropHtmlData();
  void ResetHtmlData();
  // The page's single symbols given back (keep FALSE: with the sequence and the quote list).
  void ReleaseSymbolPool(BOOL bKeep);
  // The pools' data asked for again (a data reset).
  void RefreshQuotePools();
  // --- the page-help menu ---
  void RequestHtmlMenu(LPCSTR lpszMenuId, LPCSTR lpszPageId) override;
  void SetHtmlMenuData(LPCSTR lpszText) override;
  void SetHtmlMenuParams(LPCSTR lpszText) override;
  void SetHtmlMenuTitle(LPCSTR lpszText) override;
  // The menu text and title to the main window's help pane (the frame calls
  // them again when it shows the pane for this page).
  void PushHelpMenu();
  void PushHelpMenuTitle();
  // An entry of the help menu: "ExecTick"/"ExecK" open the page's symbol's
  // intraday or K-chart page, "ExecWarrant" address 92, any other a page of
  // the HTML server with the menu's parameters.
  void ExecHelpMenuItem(const CString& strItem);
  CHtmlHelpMenuInfo* GetHelpMenu() const { return m_pHelpMenu.get(); }
  // The add-to-list dialog of the page's symbols, and the symbol search
  // (its chosen symbol in the out text); none while another dialog is open.
  void AddSymbolsToGroup(LPCSTR lpszSymbols) override;
  void QuerySymbol(int nKind, LPCSTR lpszUnused1, LPCSTR lpszUnused2, CString& strResult) override;
  // The colour scheme's second style text, copied for the page.
  void TakeSchemeText();
  const CString& GetSchemeText() const { return m_strSchemeText; }
  // The page printed (or previewed: the print dialog's preview) by the browser
  // control; FALSE without one or when it cannot print.
  BOOL PrintPage();
  CFontSet& GetFontSet() { return m_fontSet; }
  // The font-size commands on the view's font set: 6105 one size larger,
  // 6106 one smaller, 6107 the default; TRUE when the size changed.
  BOOL StepFontSize(UINT nID);
  // The symbol is one the quote data knows (field 136), so the page can take it.
  static BOOL AcceptsSymbol(LPCSTR lpszSymbol);

  // What the base answers of the page's calls.
  // The page's own address and title: the document's title, its address
  // and its history (a new entry for an address of another page).
  void SetPageInfo(LPCSTR lpszUrl, LPCSTR lpszTitle) override;
  // A top-document load: recorded as the document's page (OpenUrl, a new
  // history entry) once the page had reported its address.
  void OnBeforeNavigate(LPCSTR lpszUrl, LPCSTR lpszTargetFrame) override;
  const CString& GetPageUrl() const { return m_strPageUrl; }
  void OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  // A title the page takes goes to the page document (none: kept); the
  // status text to the frame's message bar.
  void OnTitleChange(LPCSTR lpszTitle) override;
  void OnStatusTextChange(LPCSTR lpszText) override;
  void GetViewSize(CString& strSize) override;
  // "CSSTYPE": the style sheet once the page enabled the font commands (else
  // the text stays as passed); "SLVTYPE": the scheme's style name.
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;
  void SetSymbolPage(LPCSTR lpszArea, LPCSTR lpszSymbol, LPCSTR lpszMode) override;
  void SetPrevNextSymbol(LPCSTR lpszPrev, LPCSTR lpszNext) override { SetNeighbourSymbols(lpszPrev, lpszNext); }
  void IsActivePage(int* pActive) override;
  // The page's text with the view's state, at most kLogCallsPerMinute times a
  // minute (the calls left out counted in one line); the text cut at
  // kLogTextLimit bytes, its control characters as spaces.
  void OnWriteLog(LPCSTR lpszText) override;
  enum { kLogCallsPerMinute = 20, kLogTextLimit = 512 };
  // The login's keys and identities (VELTKEY, HTMLKEY, FULLMENUKEY,
  // VELTINITSTRING, USERIDFULL, NEWSAUTH) only for a page of the broker's
  // hosts; any other page gets an empty text (logged once).
  void GetUserValue(LPCSTR lpszKey, LPCSTR lpszSymbol, LPCSTR lpszUnused, CString& strValue) override;
  void RefreshLayout() override;
  BOOL SetQuoteList(LPCSTR lpszList) override;
  BOOL AddSymbol(LPCSTR lpszSymbol, LPCSTR lpszTickKinds) override;
  void RemoveQuoteList() override;
  void RemoveSymbol(LPCSTR lpszSymbol) override;
  // "symbol:f1,f2,...;" for every listed symbol of the quote list; "failed"
  // and FALSE without a list or with nothing to give.
  BOOL GetQuoteFields(LPCSTR lpszSymbols, LPCSTR lpszFields, CString& strOut) override;
  // Params "kind[,start[,count]]": "index:f1,f2,...;" from start up to the
  // kind's current index (or start + count when all three are given).
  BOOL GetTickFields(LPCSTR lpszSymbol, LPCSTR lpszFields, LPCSTR lpszParams, CString& strOut) override;
  void GetSymbolCodeName(LPCSTR lpszSymbol, CString& strOut) override;
  void OpenInBrowser(LPCSTR lpszUrl) override;
  void RunTypedText(LPCSTR lpszText, LPCSTR lpszFlag) override;
  void RunTypedCommand(LPCSTR lpszText) override;
  void RunCommandText(LPCSTR lpszText) override;
  // The main frame's page rotation stopped and the text in its symbol box,
  // focused, the caret at its end.
  void SetCommandText(LPCSTR lpszText) override;
  void SetTabValues(LPCSTR lpsz0, LPCSTR lpsz1, LPCSTR lpsz2) override;
  void GetTabValue(int nIndex, CString& strValue) override;
  void SetNamedValue(LPCSTR lpszName, LPCSTR lpszValue) override;
  void GetNamedValue(LPCSTR lpszName, CString& strValue) override;
  // The address with its macros expanded for the page's symbol, opened by the main frame.
  void OpenPageUrl(LPCSTR lpszUrl) override;
  // Configuration address 3 with the text in its place.
  void OpenConfigPage(LPCSTR lpszText) override;
  // Only a value under the program's own key of the user's registry is
  // looked for; any other path answers 0 (logged once).
  void HasRegistryValue(LPCSTR lpszPath, int* pFound) override;
  // An http or https address (macros expanded) into the download folder of
  // the private runtime folder, through the download dialog; the file takes
  // the address's last element when that is a plain name (else refused).
  void DownloadFile(LPCSTR lpszUnused1, LPCSTR lpszUrl, LPCSTR lpszUnused2, BOOL* pResult) override;
  // The file name a download takes: the address's last element without its
  // query; empty (refused) for a name with a separator, "..", a leading dot
  // or a control character.
  static CString DownloadFileName(const CString& strUrl);
  // The symbol menu of a symbol the quote data names (field 1) at the pointer.
  void ShowSymbolMenu(LPCSTR lpszSymbol) override;
  // Every user list whose symbols can be read.
  void GetSymbolLists(LPCSTR lpszUnused, CString& strOut) override;
  void SetPageSymbolList(int nValue) override { OnPageSymbolList(nValue); }
  // The page's symbol-list value; nothing here.
  virtual void OnPageSymbolList(int nValue) {}

 protected:
  // A control of the view's own (id 1, mode 3 with the scheme's style number,
  // no border, setting 16, the view its script interface); FALSE when it
  // cannot be made. DestroyOwnCtrl stops and deletes it and gives up the
  // page's HTML data.
  BOOL CreateOwnCtrl(int nStyle, BOOL bNoticeParent);
  void DestroyOwnCtrl();
  // The active tab's control, taken over; FALSE when the frame has none free.
  BOOL BorrowTabCtrl();
  // The borrowed control back to the frame: no script interface, hidden,
  // stopped, blank.
  void GiveBackCtrl();
  afx_msg LRESULT OnReclaimCtrl(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCopy();
  afx_msg void OnNeighbourSymbol(UINT nID);
  afx_msg void OnUpdateNeighbourSymbol(CCmdUI* pCmdUI);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEnabled(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
  // 6477 the page's symbol's intraday page, 6478 its K-chart page.
  afx_msg void OnSymbolChartPage(UINT nID);
  // A quote record (1124): a change of a listed symbol fires
  // "OnSymbolQuoteChange" (symbol, kind), a trade of a single symbol
  // "OnSymbolTickChange" (symbol, "3:").
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  // A block the page subscribed with this first text changed: read again,
  // kept, and "OnHtmlDataChange" (the three texts) fired.
  void OnHtmlDataNotice(const HtmlDataNotice& rec);
  CString NewTicksText(CStockKey& key, const char* record);
  afx_msg LRESULT OnPaneColorChange(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  int m_nNavigations = 0;
  CString m_strUrl;
  CZephHtmlCtrl* m_pHtmlCtrl = nullptr;  // owned unless borrowed
  BOOL m_bBorrowed = FALSE;
  HWND m_hLender = NULL;  // the frame the borrowed control goes back to
  CString m_strPageUrl, m_strPageTitle;
  CString m_strArea, m_strSymbolID, m_strMode;
  CString m_strPrevSymbol, m_strNextSymbol;
  CFontSet m_fontSet;
  CString m_strCss;
  BOOL m_bPageReady = FALSE;  // the page asked for font commands and style updates
  CString m_strLastUrl, m_strLastTitle;
  std::unique_ptr<CStockkeyPoolMgr> m_pools[2];
  struct HtmlDataEntry {
    std::array<CString, 3> texts;
    CString data;
  };
  std::map<CString, HtmlDataEntry> m_htmlData;
  std::unique_ptr<CHtmlHelpMenuInfo> m_pHelpMenu = std::make_unique<CHtmlHelpMenuInfo>();
  CString m_strSchemeText;
  // The page's single symbols in the order they came (symbol -> number), and its quote list.
  std::map<CString, int> m_symbolSeq;
  CString m_strQuoteList;
  int m_nQuoteList = 0;
  // OnWriteLog's minute: when it began, the calls written and left out in it.
  DWORD m_dwLogMinute = 0;
  int m_nLogCalls = 0, m_nLogDropped = 0;
  BOOL m_bKeyRefusalLogged = FALSE;
  BOOL m_bRegistryRefusalLogged = FALSE;
  BOOL m_bQuoteNotices = FALSE;  // on the stock manager's notify list

  // The address of the document the control shows now.
  virtual CString PageAddress() const;
  virtual DWORD LogClock() const { return ::GetTickCount(); }
  // The page's own pool (0) or its quote list's (1), started on first use.
  CStockkeyPoolMgr* PagePool(int nIndex);
  // The host of the view's main frame (null without one).
  IPageFrameHost* FrameHost() const;
  // The modal download dialog for the address and the file; TRUE when it ended with OK.
  virtual BOOL RunDownloadDialog(const CString& strUrl, const CString& strFile);
};

// The user pane's browser view: its page may set and read the pane's filter
// parameter and ask for the page's symbol list; right clicks go to the pane.
class CUserHtmlSink : public CHtmlViewWnd {
  DECLARE_DYNCREATE(CUserHtmlSink)

 public:
  CUserHtmlSink() = default;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnPrintView(CDC* pDC, int nScope, int nLayout, CPrintInfo* pInfo) override;
  void ShowSymbolList(LPCSTR lpszSymbols) override;
  virtual void DrawView(CDC* pDC, int nScale);

  void NavigateWithUserKey(LPCSTR lpszUrl);
  void SetScroll(BOOL bShow);

  // The print scale of a view w x h on paper of nHorzRes x nVertRes.
  static int PrintScale(int nHorzRes, int nVertRes, int w, int h);

  void OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) override {}
  void GetViewSize(CString& strSize) override {}
  // The pane shows its own page: a symbol opens no symbol page here.
  void NavigateParam(LPCSTR) override {}
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  void OnExternalCommand(LPCSTR lpszText) override;
  void SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) override;
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;

 protected:
  CPaneWnd* GetPane() const;
  CUserPaneModeData* GetPaneSettings() const;
  // Creates the control as a child of pParent and sets it up as every user view does.
  BOOL CreateHtmlCtrl(CWnd* pParent);
  void DrawHtmlCtrl(CDC* pDC, int nScale);
  void SendListToPage(LPCSTR lpszText);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  static COffscreenDC* SharedSurface();
  // The main frame's view is in print preview (the shared surface is kept then).
  static BOOL MainViewPreviewing();
};

// The user pane: a page shown by address, with its settings.
class CUserPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CUserPaneWnd)

 public:
  enum { kMenu = 9651 };
  static constexpr const char* kPoolName = "UserPane";
  CUserPaneWnd() = default;
  ~CUserPaneWnd() override;

  // The pane record's settings of kind 13; the pane's own without a record.
  CModeData* GetModeDataOfKind(int nKind) override;
  CUserPaneModeData& GetSettings();
  CUserHtmlSink* GetSink() const { return m_pSink; }
  void ActivatePane();
  void InitPane() override;
  void ApplyModeData(CModeData* pData) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void ShowPane(BOOL bShow) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The addresses the pane opens: empty (a blank page), "about:blank", and
  // http and https; any other (file:, javascript:, ...) is refused.
  static BOOL IsOpenableAddress(const CString& strUrl);
  // Goes to the settings' address (macros expanded); FALSE, logged, when refused.
  BOOL NavigateToSettings();
  const CString& GetNavigatedAddress() const { return m_strNavigated; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnSettings();
  afx_msg void On6121();
  afx_msg LRESULT OnUserListChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetList(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CUserPaneModeData m_data;
  CUserHtmlSink* m_pSink = nullptr;
  CString m_strNavigated;  // the address last opened (empty: none)
};
