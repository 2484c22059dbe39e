#pragma once
// The library's embedded browser control: a child window over the display's
// web view (zwin/HtmlView.h), made at the first page it is to show (the
// engine starts its own processes). "about:blank" is the empty page; other
// addresses go to the view, which opens http, https and file addresses only.
//
// The page bridge: a page may call window.external.SetExternalValue(name,
// value), GetExternalValue(name) (a promise of the text), OnExternalCommand(
// text), OpenNewWindow(url), GetViewSize() (a promise of "<w>X<h>"),
// EnableFontCommands(a, b), SetPageInfo(url, title) and the CHtmlExternal
// operations below by their names (an out text or number is the promise's
// answer), each with texts only, and
// they reach the control's CHtmlExternal on the window's thread; only while
// the document's own address passes the program's bridge check (set once at
// start; a program that sets none offers no bridge).
#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

#include <exdisp.h>
#include <mshtml.h>
#include <zwin/HtmlView.h>

// What the control tells its owner of the page; texts in the process code page.
class CHtmlExternal {
 public:
  virtual ~CHtmlExternal() = default;
  virtual void OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) {}
  virtual void OnDocumentComplete(LPCSTR lpszUrl) {}
  // The page's title changed; the status text (the link under the pointer) changed.
  virtual void OnTitleChange(LPCSTR lpszTitle) {}
  virtual void OnStatusTextChange(LPCSTR lpszText) {}
  // The out text is left as passed when the owner does not answer.
  virtual void GetViewSize(CString& strSize) {}
  virtual void OnExternalCommand(LPCSTR lpszText) {}
  // The page asked for an address in a window of its own (OpenNewWindow(url)).
  virtual void OnNewWindow(LPCSTR lpszUrl) {}
  virtual void SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) {}
  virtual void GetExternalValue(LPCSTR lpszName, CString& strValue) {}
  // The page asks for the host's font commands and style answers.
  virtual void EnableFontCommands(LPCSTR lpszA, LPCSTR lpszB) {}
  // The page reports its own address and title (SetPageInfo(url, title)).
  virtual void SetPageInfo(LPCSTR lpszUrl, LPCSTR lpszTitle) {}
  // A load of the top document (empty target frame) is about to begin; it
  // is never held back.
  virtual void OnBeforeNavigate(LPCSTR lpszUrl, LPCSTR lpszTargetFrame) {}
  // The page's symbol page (area, symbol, mode) and its neighbour symbols.
  virtual void SetSymbolPage(LPCSTR lpszArea, LPCSTR lpszSymbol, LPCSTR lpszMode) {}
  virtual void SetPrevNextSymbol(LPCSTR lpszPrev, LPCSTR lpszNext) {}
  // 1 when the page is its main window's active page (left as passed by a
  // host that does not answer).
  virtual void IsActivePage(int* pActive) {}
  virtual void OnWriteLog(LPCSTR lpszText) {}
  // A value of the user or the login by its key; the out text is left as
  // passed where the host does not answer.
  virtual void GetUserValue(LPCSTR lpszKey, LPCSTR lpszSymbol, LPCSTR lpszUnused, CString& strValue) {}
  // The page's layout changed: the host redraws its scroll bars.
  virtual void RefreshLayout() {}
  // Quote subscriptions of the page: a comma list of symbols, single symbols
  // with their tick kinds, and the texts of their fields and ticks.
  virtual BOOL SetQuoteList(LPCSTR lpszList) { return FALSE; }
  virtual BOOL AddSymbol(LPCSTR lpszSymbol, LPCSTR lpszTickKinds) { return FALSE; }
  virtual void RemoveQuoteList() {}
  virtual void RemoveSymbol(LPCSTR lpszSymbol) {}
  virtual BOOL GetQuoteFields(LPCSTR lpszSymbols, LPCSTR lpszFields, CString& strOut) { return FALSE; }
  virtual BOOL GetTickFields(LPCSTR lpszSymbol, LPCSTR lpszFields, LPCSTR lpszParams, CString& strOut) {
    return FALSE;
  }
  virtual void GetSymbolCodeName(LPCSTR lpszSymbol, CString& strOut) {}
  virtual void OpenInBrowser(LPCSTR lpszUrl) {}
  // Typed text run as the command box's: flag '1' as typed, else as text
  // (RunTypedText); a command (RunTypedCommand); a command text (RunCommandText).
  virtual void RunTypedText(LPCSTR lpszText, LPCSTR lpszFlag) {}
  virtual void RunTypedCommand(LPCSTR lpszText) {}
  virtual void RunCommandText(LPCSTR lpszText) {}
  // Values the page keeps with its page tab: three numbered, any named.
  virtual void SetTabValues(LPCSTR lpsz0, LPCSTR lpsz1, LPCSTR lpsz2) {}
  virtual void GetTabValue(int nIndex, CString& strValue) {}
  virtual void SetNamedValue(LPCSTR lpszName, LPCSTR lpszValue) {}
  virtual void GetNamedValue(LPCSTR lpszName, CString& strValue) {}
  // A page of the program by its address, and the configuration page of a name.
  virtual void OpenPageUrl(LPCSTR lpszUrl) {}
  virtual void OpenConfigPage(LPCSTR lpszText) {}
  // Whether a registry value exists ("root\\subkey\\value"): 1 or 0.
  virtual void HasRegistryValue(LPCSTR lpszPath, int* pFound) {}
  // Downloads the address to a file of the host's; the result left as passed
  // where the host does not answer.
  virtual void DownloadFile(LPCSTR lpszUnused1, LPCSTR lpszUrl, LPCSTR lpszUnused2, BOOL* pResult) {}
  // The symbol's context menu at the pointer.
  virtual void ShowSymbolMenu(LPCSTR lpszSymbol) {}
  // The user's symbol lists as "name:id,id,...", ";" between lists, appended.
  virtual void GetSymbolLists(LPCSTR lpszUnused, CString& strOut) {}
  virtual void SetPageSymbolList(int nValue) {}
  // The text put into the host's command box.
  virtual void SetCommandText(LPCSTR lpszText) {}
  // The rate pages' three parameter texts: handed to the host's window
  // (SetRateParams, ApplyRateParams) and read back joined by "-" (the out
  // text left as passed while any is empty).
  virtual void SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {}
  virtual void GetRateParams(LPCSTR lpszX, LPCSTR lpszY, LPCSTR lpszZ, CString& strOut) {}
  virtual void ApplyRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) {}
  virtual void GetRateParams2(LPCSTR lpszX, LPCSTR lpszY, LPCSTR lpszZ, CString& strOut) {}
  // The symbol search dialog of a kind: the chosen symbol in the out text.
  virtual void QuerySymbol(int nKind, LPCSTR lpszUnused1, LPCSTR lpszUnused2, CString& strResult) {}
  // The add-to-list dialog for the symbols (comma separated).
  virtual void AddSymbolsToGroup(LPCSTR lpszSymbols) {}
  // The service's HTML data blocks, each addressed by three texts: read,
  // subscribed ("OnHtmlDataChange" with the texts when it changes), given
  // up, and cleared at the service.
  virtual void GetHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3, CString& strOut) {}
  virtual void AddHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {}
  virtual void RemoveHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {}
  virtual void ClearHtmlData(LPCSTR lpsz1, LPCSTR lpsz2, LPCSTR lpsz3) {}
  // The page's help menu in the host's help pane: asked for (the host calls
  // the page's "OnGetHtmlMenuData" (page id, region)), its menu text, the
  // parameters its entries take ("name$value,...") and its title.
  virtual void RequestHtmlMenu(LPCSTR lpszMenuId, LPCSTR lpszPageId) {}
  virtual void SetHtmlMenuData(LPCSTR lpszText) {}
  virtual void SetHtmlMenuParams(LPCSTR lpszText) {}
  virtual void SetHtmlMenuTitle(LPCSTR lpszText) {}
};

typedef BOOL (*PFN_HTML_BRIDGE_CHECK)(LPCSTR lpszUrl);

class CZephHtmlCtrl : public CWnd, private zwin::HtmlViewListener {
 public:
  CZephHtmlCtrl() = default;
  ~CZephHtmlCtrl() override;

  // Which documents may use the page bridge (the program's rule), for every control.
  static void SetBridgeCheck(PFN_HTML_BRIDGE_CHECK pfnCheck);

  // Which addresses get the extra-header text (the program's rule, for every
  // control); with none set no navigation carries it.
  static void SetHeaderCheck(PFN_HTML_BRIDGE_CHECK pfnCheck);

  // Header lines ("Name: value", CR LF apart) for the navigations the control
  // starts itself (Navigate with no header text, Navigate2, Refresh), sent
  // only where the header check accepts the address.
  CString m_strExtraHeaders;
  // The host's setting number (the workspace's pages set 16); kept for the host.
  int m_nHostSetting = 0;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // With the page's display mode and its colour value (the pages read them).
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, int nMode, COLORREF clrValue) {
    m_nMode = nMode;
    m_clrValue = clrValue;
    return Create(dwStyle, rect, pParent, nID);
  }
  int GetMode() const { return m_nMode; }
  COLORREF GetColorValue() const { return m_clrValue; }
  // Prints the page through the desktop's print dialog (its preview is the
  // dialog's); FALSE without the window, or (logged) when it cannot.
  BOOL PrintPage() { return m_hView ? zwin::HtmlViewPrint(m_hView) : FALSE; }
  // FALSE without the window, when the display has no browser engine (logged
  // by the platform) or for an address the view refuses.
  BOOL Navigate(LPCSTR lpszUrl);
  // With request header lines ("Name: value", CR LF apart); the engine sends
  // no post data with a navigation (FALSE, logged, when some is given).
  BOOL Navigate(LPCSTR lpszUrl, DWORD dwFlags, LPCSTR lpszTarget, LPCSTR lpszHeaders, LPVOID lpvPostData,
                DWORD dwPostDataLen);
  // The address last asked for (empty before the first navigation).
  CString GetLocationURL() const { return m_strUrl; }
  // The address of the document shown now (empty without a page).
  CString GetDocumentURL() const { return m_hView ? CString(zwin::HtmlViewUri(m_hView).c_str()) : CString(); }
  // The view's window; null until a page other than "about:blank" was asked for.
  HWND GetViewWnd() const { return m_hView; }

  // Opens an address with the extra-header text (flag 2: no history entry).
  BOOL Navigate2(LPCSTR lpszUrl, DWORD dwFlags = 0);
  // The shown address again: a new request with the extra-header text where
  // the check accepts it, else the engine's reload; a text page is shown anew.
  BOOL Refresh();
  // 6 print, 7 print preview (the desktop's print dialog serves both), 17
  // select the whole page.
  enum { kCmdPrint = 6, kCmdPrintPreview = 7, kCmdSelectAll = 17 };
  BOOL ExecWB(int nCmd);

  void SetHtmlExternal(CHtmlExternal* pExternal);
  // The control's own handling again: no CHtmlExternal gets the page's calls.
  void ReturnHandler() { SetHtmlExternal(nullptr); }
  CHtmlExternal* GetHtmlExternal() const { return m_pExternal; }
  // Calls the page's script function with text arguments; FALSE for a name
  // that is no script name or without a page.
  BOOL FireEvent(LPCSTR lpszFunction, const CStringArray* pArgs = nullptr);
  // Does nothing while the control is set to take no focus.
  void SetFocusToDocument();
  void SetNoFocus(BOOL bNoFocus) { m_bNoFocus = bNoFocus; }
  BOOL GetNoFocus() const { return m_bNoFocus; }
  // --- the document as it stands (texts in the process code page) ---
  // The whole markup; FALSE without a page.
  BOOL GetHtmlDocContent(CString& strHtml);
  // The body element's content (the whole text of a page that has none).
  BOOL GetHtmlBody(CString& strBody);
  // The content of the first element of that tag name (any case); FALSE when none.
  BOOL GetHtmltagContent(LPCSTR lpszTag, CString& strContent);
  // The shown page as a document (a new reference; null without a page): its
  // markup parsed. A text or class set through it on an element with an id
  // shows on the page at once; a page shown anew is another document.
  IHTMLDocument2* GetHtmlDocument();
  // The browser object over the control's view (a new reference; null until
  // the control shows its first page).
  IWebBrowser2* GetIWebBrowser2();
  // The page's title (its title element's text where the engine gives none).
  CString GetLocationName();
  // The document's scroll size; FALSE where the engine cannot tell it.
  BOOL GetHtmlDocHeight(long* pHeight);
  BOOL GetHtmlDocWidth(long* pWidth);
  // Waits at most nMs for the document's load; non-zero while it still loads.
  BOOL WaitForDocComplete(int nMs);
  // Whether the page holds a selection (FALSE where the engine cannot tell).
  BOOL IsSelectedNow();
  BOOL Copy();
  // Scrolls the page as a wheel turn of zDelta would (120 a notch).
  BOOL DoMouseWheel(short zDelta);
  // The page's own vertical bar: WM_VSCROLL to the control scrolls it a line
  // (16 pixels) or a page (the view's height less a line).
  CWnd* GetVScrollBarWnd() { return this; }

  void SetScroll(BOOL bShow);
  // The host's scroll-drawing kind (0 or 3), kept for it; the bars' colours
  // come from SetScrollBarColor either way.
  void SetCustomScrollType(int nType) { m_nCustomScroll = nType; }
  int GetCustomScrollType() const { return m_nCustomScroll; }
  // Scroll bars shown even when the page fits.
  void SetMustHaveScroll(BOOL bVert, BOOL bHorz);
  void MoveScrollBar(int nPos, BOOL bVert);
  // Content, style or scroll changed (1325, a finished load) since the host
  // last cleared the scroll information.
  BOOL IsNeedRecalcScroll() const { return m_bNeedRecalcScroll; }
  void ClearScrollInfo() { m_bNeedRecalcScroll = FALSE; }
  // Off: nothing on the page can be selected.
  void SetSelection(BOOL bAllow);
  // Kept for the host: key presses stay with the page's host (SetNoKeyDown),
  // the host's UI handling (UseHostUIHander), keys the page leaves to the
  // host's hot keys (SetbFilterKeyboard).
  void SetNoKeyDown(BOOL bOn) { m_bNoKeyDown = bOn; }
  BOOL GetNoKeyDown() const { return m_bNoKeyDown; }
  void UseHostUIHander(BOOL bOn) { m_bHostUI = bOn; }
  BOOL GetHostUIHandler() const { return m_bHostUI; }
  void SetbFilterKeyboard(BOOL bOn) { m_bFilterKeyboard = bOn; }
  BOOL GetbFilterKeyboard() const { return m_bFilterKeyboard; }
  // On: a text page follows none of its links, each goes to the parent (below).
  void SetbHandleLink(BOOL bOn) { m_bHandleLink = bOn; }
  BOOL GetbHandleLink() const { return m_bHandleLink; }
  // The scroll bars in the colours of a colour-scheme style (0 dark, 1
  // light, 2 grey-blue; any other number as 0); -1 the engine's own.
  void SetScrollBarColor(int nStyle);
  int GetScrollBarColor() const { return m_nScrollStyle; }
  void Set3DBorder(BOOL bBorder);
  // No border of any kind.
  void Remove3DBorder();
  // With it on, the page's navigation and document events reach the CHtmlExternal.
  void SetNoticeParent(BOOL bNotice) { m_bNoticeParent = bNotice; }
  // Off: a right click over the page comes to this window as WM_CONTEXTMENU
  // (posted, so the message loop's filters see it) instead of the engine's menu.
  void SetContextMenu(BOOL bAllow);
  void Stop();
  // --- text pages and their print ---
  // Shows an HTML text as the page (no address; no page bridge).
  BOOL SetHTML(LPCSTR lpszText);
  // A sealed text page (nSealed 1): the page runs no script and loads
  // nothing but from the host lpszHost over http or https (none, or a host
  // that is no plain host name: nothing at all), submits no form and has no
  // page bridge, follows no link (each clicked one goes to the parent, below);
  // a policy the text cannot widen goes ahead of it. nSealed 0
  // shows the text as SetHTML(lpszText).
  BOOL SetHTML(LPCSTR lpszText, int nSealed, LPCSTR lpszHost);
  // The text SetHTML(text, 1, host) shows.
  static CString SealedHtml(LPCSTR lpszText, LPCSTR lpszHost);
  // A link clicked in a sealed text page is not followed: a symbol link (an
  // address ending in "LumoEvent") is sent to the parent as 1327, or 1328
  // for the right button (wParam the link's text, lParam 0); an http or https
  // address as 1329 (wParam the address, lParam 0), any other as 1326 (a
  // click into the page); a right click on those is the context menu's.
  // Posted to the control by its host after a change of content, style or scroll.
  enum { kMsgContentChanged = WM_USER + 301 };
  enum {
    kMsgPageClicked = WM_USER + 302,
    kMsgSymbolLink = WM_USER + 303,
    kMsgSymbolLinkRight = WM_USER + 304,
    kMsgWebLink = WM_USER + 305
  };
  static constexpr const char* kSymbolLinkName = "LumoEvent";
  static BOOL IsSymbolLink(LPCSTR lpszUrl);
  // A right click over selected text comes to the parent as WM_CONTEXTMENU
  // with this in place of the window handle.
  enum { kContextOverSelection = 4 };
  // The text last shown through SetHTML.
  CString GetHTML() const { return m_strHtml; }
  // Prints the shown text through the desktop's print dialog, with a header
  // and a footer line on paper only. FALSE (logged) without a page or where
  // the engine cannot print.
  BOOL PrintDefault(LPCSTR lpszHeader, LPCSTR lpszFooter);

  // Draws the shown part of the page from the DC's origin at a scale, or
  // into a rectangle, from the engine's picture; where the engine
  // gives none (headless) nothing is drawn (FALSE, logged once).
  BOOL Printing(CDC* pDC, int nScale);
  BOOL Printing(CDC* pDC, const CRect& rcTo);
  // Keeps a picture of the whole page and its size; FALSE (logged once) where
  // the engine gives none.
  BOOL SaveViewToImage(int& nWidth, int& nHeight);
  // Rows nTop to nTop + nRows of the kept picture stretched into a rectangle
  // (a printed page's part of a long page); FALSE without a picture or rows.
  BOOL DrawSavedImage(CDC* pDC, const CRect& rcTo, int nTop, int nRows) const;
  // Where a page of the kept picture best ends between rows nFrom and nTo:
  // the row that crosses the fewest changes of colour, the last of equals (a
  // gap between text lines cuts no line); nTo where the range holds no row.
  int FindImageBreak(int nFrom, int nTo) const;
  void FreeSavedImage() {
    m_image.clear();
    m_nImageWidth = m_nImageHeight = 0;
  }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnContentChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL EnsureView();
  // The extra-header text when the address may have it, else empty.
  CString HeadersFor(LPCSTR lpszUrl) const;
  // The style sheet of the switches (selection, scroll bars that must show).
  void ApplyHostStyle();
  BOOL EvaluateNumber(LPCSTR lpszScript, long* pValue);
  BOOL IsTextPage() const { return m_bTextPage; }
  // An element's text or class set through the document, on the page.
  void ShowElementChange(const std::string& id, const std::string& property, const std::string& value);
  // bKeep: the page follows none of its links (OnPageLink tells the parent).
  BOOL ShowText(const CString& strText, BOOL bKeep);
  BOOL MayBridge(const CString& strUrl) const;
  void OfferBridgeFor(const CString& strUrl);
  void OnPageCall(const std::string& name, const std::vector<std::string>& args, std::string* answer) override;
  void OnPageNavigating(const std::string& uri) override;
  void OnPageLoaded(const std::string& uri, const std::string& title) override;
  void OnPageContextMenu(POINT screen) override;
  // With the parent told (SetNoticeParent), a press into the page is 1326.
  void OnPagePressed() override;
  void OnPageLink(const std::string& uri, const std::string& text, BOOL right) override;
  void OnPageTitle(const std::string& title) override;
  void OnPageStatusText(const std::string& text) override;

  HWND m_hView = NULL;
  CString m_strUrl;
  CHtmlExternal* m_pExternal = nullptr;
  BOOL m_bNoticeParent = FALSE;
  BOOL m_bScroll = TRUE;
  int m_nScrollStyle = -1;
  BOOL m_bContextMenu = TRUE;
  BOOL m_bBridgeOffered = FALSE;
  int m_nMode = 0;
  COLORREF m_clrValue = 0;
  CString m_strHtml;
  std::shared_ptr<int> m_pShown = std::make_shared<int>(0);  // renewed with each page: older documents edit none
  BOOL m_bTextPage = TRUE;  // the page shown is a text, not an address's
  BOOL m_bLoadPending = FALSE;  // the page shown last has not reported its load
  std::map<std::string, CString> m_pendingScripts;  // its element changes (the last of each), run once it has
  BOOL m_bPrintOnLoad = FALSE;
  BOOL m_bNoFocus = FALSE;
  int m_nCustomScroll = 0;
  BOOL m_bMustVScroll = FALSE;
  BOOL m_bMustHScroll = FALSE;
  BOOL m_bNeedRecalcScroll = FALSE;
  BOOL m_bSelection = TRUE;
  BOOL m_bNoKeyDown = FALSE;
  BOOL m_bHostUI = FALSE;
  BOOL m_bFilterKeyboard = FALSE;
  BOOL m_bHandleLink = FALSE;
  CString m_strHostStyle;  // the sheet the view has
  std::vector<uint32_t> m_image;  // SaveViewToImage's picture
  int m_nImageWidth = 0, m_nImageHeight = 0;
};
