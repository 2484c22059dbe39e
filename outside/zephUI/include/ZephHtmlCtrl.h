#pragma once
// The library's embedded browser control: a child window over the display's
// web view (zwin/HtmlView.h), made at the first page it is to show (the
// engine starts its own processes). "about:blank" is the empty page; other
// addresses go to the view, which opens http, https and file addresses only.
//
// The page bridge: a page may call window.external.SetExternalValue(name,
// value), GetExternalValue(name) (a promise of the text), OnExternalCommand(
// text), OpenNewWindow(url) and GetViewSize() (a promise of "<w>X<h>"), each
// with texts only, and
// they reach the control's CHtmlExternal on the window's thread; only while
// the document's own address passes the program's bridge check (set once at
// start; a program that sets none offers no bridge).
#include <afxwin.h>

#include <zwin/HtmlView.h>

// What the control tells its owner of the page; texts in the process code page.
class CHtmlExternal {
 public:
  virtual ~CHtmlExternal() = default;
  virtual void OnNavigateComplete(LPCSTR lpszUrl, LPCSTR lpszTitle) {}
  virtual void OnDocumentComplete(LPCSTR lpszUrl) {}
  // The out text is left as passed when the owner does not answer.
  virtual void GetViewSize(CString& strSize) {}
  virtual void OnExternalCommand(LPCSTR lpszText) {}
  // The page asked for an address in a window of its own (OpenNewWindow(url)).
  virtual void OnNewWindow(LPCSTR lpszUrl) {}
  virtual void SetExternalValue(LPCSTR lpszName, LPCSTR lpszValue) {}
  virtual void GetExternalValue(LPCSTR lpszName, CString& strValue) {}
};

typedef BOOL (*PFN_HTML_BRIDGE_CHECK)(LPCSTR lpszUrl);

class CZephHtmlCtrl : public CWnd, private zwin::HtmlViewListener {
 public:
  CZephHtmlCtrl() = default;
  ~CZephHtmlCtrl() override;

  // Which documents may use the page bridge (the program's rule), for every control.
  static void SetBridgeCheck(PFN_HTML_BRIDGE_CHECK pfnCheck);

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
  // The view's window; null until a page other than "about:blank" was asked for.
  HWND GetViewWnd() const { return m_hView; }

  void SetHtmlExternal(CHtmlExternal* pExternal);
  CHtmlExternal* GetHtmlExternal() const { return m_pExternal; }
  // Calls the page's script function with text arguments; FALSE for a name
  // that is no script name or without a page.
  BOOL FireEvent(LPCSTR lpszFunction, const CStringArray* pArgs = nullptr);
  // Does nothing while the control is set to take no focus.
  void SetFocusToDocument();
  void SetNoFocus(BOOL bNoFocus) { m_bNoFocus = bNoFocus; }
  BOOL GetNoFocus() const { return m_bNoFocus; }
  void SetScroll(BOOL bShow);
  // The scroll bars in the colours of a colour-scheme style (0 dark, 1
  // light, 2 grey-blue; any other number as 0); -1 the engine's own.
  void SetScrollBarColor(int nStyle);
  int GetScrollBarColor() const { return m_nScrollStyle; }
  void Set3DBorder(BOOL bBorder);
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
  // A link clicked in a sealed text page is not followed: an http or https address
  // is sent to the parent as 1329 (wParam the address, lParam 0), any other
  // as 1326 (a click into the page).
  enum { kMsgPageClicked = WM_USER + 302, kMsgWebLink = WM_USER + 305 };
  // The text last shown through SetHTML.
  CString GetHTML() const { return m_strHtml; }
  // Prints the shown text through the desktop's print dialog, with a header
  // and a footer line on paper only. FALSE (logged) without a page or where
  // the engine cannot print.
  BOOL PrintDefault(LPCSTR lpszHeader, LPCSTR lpszFooter);

  // Draws the page at its place into a DC at a scale; the engine gives no
  // picture of a page yet, so nothing is drawn (FALSE).
  BOOL Printing(CDC* pDC, int nScale);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL EnsureView();
  // bKeep: the page follows none of its links (OnPageLink tells the parent).
  BOOL ShowText(const CString& strText, BOOL bKeep);
  BOOL MayBridge(const CString& strUrl) const;
  void OfferBridgeFor(const CString& strUrl);
  void OnPageCall(const std::string& name, const std::vector<std::string>& args, std::string* answer) override;
  void OnPageLoaded(const std::string& uri, const std::string& title) override;
  void OnPageContextMenu(POINT screen) override;
  void OnPageLink(const std::string& uri) override;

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
  BOOL m_bPrintOnLoad = FALSE;
  BOOL m_bNoFocus = FALSE;
};
