#pragma once
// The web trade window of a kind-3 trade pane: the broker's web trading site
// in an embedded HTML view over the pane. Before the service's login it shows
// the service's start page (its "Logout" action address, or a fixed text);
// at the login the site opens for the logged-in user ("TradeBar" address with
// the signed login query), and an order handed to the pane opens the site's
// order page filled from the order.
#include <afxwin.h>

#include <functional>

#include "HookMembers.h"
#include "HtmlMessageWnd.h"

class COrder;

#define IDC_WEB_TRADE_WND 11051  // the window's id in its pane
#define WM_WEB_TRADE_OPEN 1379   // wParam 0: open the site for the logged-in user

// The web address the service's configuration gives (empty when none, or
// when the service is not logged in).
CString GetServiceWebUrl(LPCSTR lpszTSID);

// What the window reads of the program's login, installed at start-up.
struct WebTradeHooks {
  std::function<BOOL()> fnLoginConnected;
  // Appends the signed login query to an address (FALSE: not for that address).
  std::function<BOOL(CString& strUrl)> fnAppendLoginQuery;
};
ZEPH_HOOKS(WebTradeHooks, fnLoginConnected, fnAppendLoginQuery)
WebTradeHooks& GetWebTradeHooks();

class CWebTradeWnd : public CWnd {
 public:
  enum { kViewID = 11050, kStartText = 47431, kActionTradeBar = 2, kActionLogout = 5 };

  CWebTradeWnd() = default;
  ~CWebTradeWnd() override;

  // A child of pParent (dwStyle adds to WS_CHILD) showing the start page;
  // FALSE when the display has no browser engine.
  BOOL CreateChild(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID, LPCSTR lpszTSID = NULL);
  // The service logged in: the site for the user. FALSE without the window.
  BOOL Connect(LPCSTR lpszTSID);
  // The service logged out: the start page again.
  void Disconnect();
  BOOL IsConnected() const { return m_bConnected; }
  // The service's start page, or the fixed text without one.
  void ShowStartPage();
  // The trading site with the user's signed query; FALSE when the service
  // names none, or the query is refused for its address.
  BOOL OpenTradePage();
  // The site's order page filled from the order (symbol before its ".", side,
  // "h=0", price with two decimals); only while the login is connected. A
  // symbol handed on without a price leaves the order page of that symbol as
  // it is; another symbol's takes the market price for the order's side.
  BOOL OpenOrder(const COrder* pOrder);
  BOOL PutOrder(const COrder* pOrder) { return OpenOrder(pOrder); }
  BOOL NavigateTo(LPCSTR lpszUrl);
  CHtmlMessageWnd& GetView() { return m_wndView; }

  // The order's part of the order page's query.
  static CString OrderQuery(const COrder& order);
  // The address as the log may show it: the values of b, c and e as asterisks.
  static CString MaskedAddress(const CString& strUrl);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOpenTrade(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // An action address of the service's settings; empty when none.
  CString ActionAddress(int nAction) const;
  // The type-2 address with the signed query; empty when there is none.
  CString UserTradeAddress() const;
  static BOOL LoginConnected();

  CHtmlMessageWnd m_wndView;
  CString m_strTSID;
  CString m_strOrderSymbol;  // the symbol of the order page shown, "" for another page
  BOOL m_bConnected = FALSE;
};
