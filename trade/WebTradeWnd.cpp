/*
 * Shows either the service's start page or its trading site in a child HTML view. To open the site
 * it takes the address from the service settings, lets the login hook append its query, adds the
 * order's fields if there is an order, navigates, and then wipes its local copy. m_strOrderSymbol
 * remembers whose order page is shown. CreateChild has to succeed first, and without the login
 * hooks the site does not open.
 */
#include "WebTradeWnd.h"

#include <memory>

#include "DealMgr.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuillProxy2.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "WebLoginQuery.h"
#include "ZephLog.h"

// The address is fetched into a local buffer, so it can still be read after Release gives up the
// configuration object.
CString GetServiceWebUrl(LPCSTR lpszTSID) {
  ITSConfig* config = lpszTSID && *lpszTSID && DealMgr() ? DealMgr()->GetConfigObject(lpszTSID) : nullptr;
  if (!config) return CString();
  char url[2049] = {};
  const BOOL has = config->GetWebInfo(url, sizeof url) && url[0];
  config->Release();
  return has ? CString(url) : CString();
}

WebTradeHooks& GetWebTradeHooks() {
  static WebTradeHooks hooks;
  return hooks;
}

BEGIN_MESSAGE_MAP(CWebTradeWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_WEB_TRADE_OPEN, OnOpenTrade)
END_MESSAGE_MAP()

CWebTradeWnd::~CWebTradeWnd() {
  // Destroying the window while the object is still a CWebTradeWnd lets its own OnDestroy run and
  // end the StockMgr notification; from the base destructor that handler would no longer be
  // reached.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CWebTradeWnd::LoginConnected() {
  const auto& fn = GetWebTradeHooks().fnLoginConnected;
  return fn && fn();
}

BOOL CWebTradeWnd::CreateChild(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID, LPCSTR lpszTSID) {
  static const char* const kClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  if (!pParent || !pParent->GetSafeHwnd() || !CWnd::Create(kClass, "", dwStyle | WS_CHILD, rect, pParent, nID))
    return FALSE;
  m_strTSID = lpszTSID ? lpszTSID : "";
  CRect rc;
  GetClientRect(&rc);
  if (!m_wndView.Create(WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kViewID)) {
    DestroyWindow();
    return FALSE;
  }
  ShowStartPage();
  if (StockMgr()) StockMgr()->AddNotifyWnd(this);
  return TRUE;
}

void CWebTradeWnd::OnDestroy() {
  if (StockMgr()) StockMgr()->RemoveNotifyWnd(this);
  CWnd::OnDestroy();
}

CString CWebTradeWnd::ActionAddress(int nAction) const {
  const CString tsid = m_strTSID.IsEmpty() ? CDealMgr::GetActServiceTSID() : m_strTSID;
  const CTradeSvcSettings* pSettings = tsid.IsEmpty() ? nullptr : GetTradeSvcSettings(tsid);
  CString url;
  if (!pSettings || !pSettings->GetActionSetting(nAction, url)) url.Empty();
  return url;
}

BOOL CWebTradeWnd::NavigateTo(LPCSTR lpszUrl) {
  if (!lpszUrl || !*lpszUrl || !m_wndView.GetSafeHwnd()) return FALSE;
  return m_wndView.Navigate(lpszUrl, "");
}

void CWebTradeWnd::ShowStartPage() {
  // Forgotten first, so a later symbol-only order is not mistaken for one whose page is still
  // shown.
  m_strOrderSymbol.Empty();
  if (!m_wndView.GetSafeHwnd()) return;
  const CString url = ActionAddress(kActionLogout);
  if (!url.IsEmpty() && NavigateTo(url)) return;
  m_wndView.SetHTML(CStrUtil::LoadResourceString(kStartText));
}

CString CWebTradeWnd::UserTradeAddress() const {
  CString url = ActionAddress(kActionTradeBar);
  if (url.IsEmpty()) return url;
  const auto& fn = GetWebTradeHooks().fnAppendLoginQuery;
  // A missing hook counts as a refusal, and the unsigned address is not returned in its place.
  if (!fn || !fn(url)) {
    // The password-like values go only over https to the broker's hosts.
    CZephLog()(8).Write("CWebTradeWnd - the trading site of %s gets no signed query; not opened", (LPCSTR)m_strTSID);
    return CString();
  }
  return url;
}

BOOL CWebTradeWnd::OpenTradePage() {
  m_strOrderSymbol.Empty();
  CString url = UserTradeAddress();
  const BOOL bOpened = NavigateTo(url);
  WipeSecretText(url);
  return bOpened;
}

// Symbol "1234.X", side 'B' and price 12.5 give "&f=1234&g=B&h=0&i=12.50". The leading "&" means
// the address must already carry a query. A side other than 'B' is sent as 'S'.
CString CWebTradeWnd::OrderQuery(const COrder& order) {
  CString query;
  query.Format("&f=%s&g=%c&h=0&i=%.2f", (LPCSTR)CStrUtil::GetSubstringBefore(order.m_strSymbolID, '.'),
               order.m_cBS == 'B' ? 'B' : 'S', order.m_dPrice);
  return query;
}

// Works pair by pair after the "?": "p?a=1&b=xy&f=7" becomes "p?a=1&b=***&f=7". Names are compared
// whole and with case, so "bb" keeps its value.
CString CWebTradeWnd::MaskedAddress(const CString& strUrl) {
  CString out;
  const int q = strUrl.Find('?');
  if (q < 0) return strUrl;
  out = strUrl.Left(q + 1);
  CString rest = strUrl.Mid(q + 1);
  for (int pos = 0; pos <= rest.GetLength();) {
    int amp = rest.Find('&', pos);
    if (amp < 0) amp = rest.GetLength();
    CString pair = rest.Mid(pos, amp - pos);
    const CString name = pair.SpanExcluding("=");
    if (name == "b" || name == "c" || name == "e") pair = name + "=***";
    out += pair;
    if (amp < rest.GetLength()) out += "&";
    pos = amp + 1;
  }
  return out;
}

BOOL CWebTradeWnd::OpenOrder(const COrder* pOrder) {
  if (!pOrder || !LoginConnected()) return FALSE;
  // A copy, because the price may be filled in below and the caller's order must stay as it was.
  COrder order(*pOrder);
  // A symbol handed on alone (the page's symbol link after a picked price)
  // names no price: the order page of that symbol keeps the one it has, and
  // another symbol takes the market's, as the order form does.
  if (CTradeUtil::IsSymbolOnlyOrder(order)) {
    if (!m_strOrderSymbol.IsEmpty() && m_strOrderSymbol.CompareNoCase(order.m_strSymbolID) == 0) return TRUE;
    if (std::unique_ptr<CStockKey> key{StockMgr() ? StockMgr()->GetNewStockKey(order.m_strSymbolID) : nullptr})
      order.m_dPrice = COrderUtil::GetFitPrice(key.get(), order.m_cBS);
  }
  CString url = UserTradeAddress();
  if (url.IsEmpty()) return FALSE;
  url += OrderQuery(order);
  CZephLog()(64).Write("WebTrade: %s", (LPCSTR)MaskedAddress(url));
  const BOOL bOpened = NavigateTo(url);
  WipeSecretText(url);
  // The symbol is kept only if navigation was accepted; otherwise the next symbol-only order tries
  // again.
  m_strOrderSymbol = bOpened ? order.m_strSymbolID : CString();
  return bOpened;
}

BOOL CWebTradeWnd::Connect(LPCSTR lpszTSID) {
  if (!GetSafeHwnd()) return FALSE;
  if (lpszTSID && *lpszTSID) m_strTSID = lpszTSID;
  // The mark and the TRUE result do not depend on the page opening; an empty id keeps the service
  // set earlier.
  m_bConnected = TRUE;
  OpenTradePage();
  return TRUE;
}

void CWebTradeWnd::Disconnect() {
  m_bConnected = FALSE;
  ShowStartPage();
}

LRESULT CWebTradeWnd::OnOpenTrade(WPARAM wParam, LPARAM) {
  // The login is tested when the message is handled, so one that arrives after a logout opens
  // nothing.
  if (LoginConnected() && wParam == 0) OpenTradePage();
  return 1;
}

void CWebTradeWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Creating the window sends a size message before the view exists.
  if (!m_wndView.GetSafeHwnd()) return;
  CRect rc;
  GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_wndView.MoveWindow(rc.left, rc.top, cx, cy);
}
