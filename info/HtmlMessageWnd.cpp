#include "HtmlMessageWnd.h"

#include "BrokerHosts.h"
#include "ZephLog.h"
#include "zwin/HtmlView.h"

BEGIN_MESSAGE_MAP(CHtmlMessageWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHtmlMessageWnd::~CHtmlMessageWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CHtmlMessageWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  static const char* const kClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  if (!CWnd::Create(kClass, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID)) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  m_hView = zwin::CreateHtmlView(GetSafeHwnd(), WS_VISIBLE, rc, 1);
  if (!m_hView) {
    DestroyWindow();
    return FALSE;
  }
  if (!m_strHtml.IsEmpty()) zwin::HtmlViewSetHtml(m_hView, m_strHtml);
  return TRUE;
}

void CHtmlMessageWnd::SetHTML(LPCSTR lpszHtml) {
  m_strHtml = lpszHtml ? lpszHtml : "";
  if (m_hView) zwin::HtmlViewSetHtml(m_hView, m_strHtml);
}

BOOL CHtmlMessageWnd::Navigate(LPCSTR lpszUrl, LPCSTR lpszHeaders) {
  if (lpszHeaders && *lpszHeaders) m_strHeaders = lpszHeaders;
  CString url = lpszUrl ? lpszUrl : "";
  CString lower = url.Left(8);
  lower.MakeLower();
  if (!m_hView || !(lower.Left(7) == "http://" || lower == "https://")) return FALSE;
  // The header lines may carry the user's session: never to another host.
  const BOOL headers = !m_strHeaders.IsEmpty() && IsBodyUrl(url);
  if (!m_strHeaders.IsEmpty() && !headers)
    CZephLog()(8).Write("CHtmlMessageWnd::Navigate - %s opened without the header lines", (LPCSTR)GetUrlOrigin(url));
  return SUCCEEDED(zwin::HtmlViewNavigate(m_hView, url, headers ? (LPCSTR)m_strHeaders : nullptr));
}

void CHtmlMessageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_hView) ::MoveWindow(m_hView, 0, 0, cx, cy, TRUE);
}

BOOL CHtmlMessageWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // the view covers it
