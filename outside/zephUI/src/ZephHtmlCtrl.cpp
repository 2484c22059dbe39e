#include "ZephHtmlCtrl.h"

#include <zwin/HtmlView.h>

#include "ZephLog.h"

BEGIN_MESSAGE_MAP(CZephHtmlCtrl, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CZephHtmlCtrl::~CZephHtmlCtrl() {
  if (m_hWnd) DestroyWindow();
}

BOOL CZephHtmlCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(0);
  return CWnd::Create(cls, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

// The browser engine starts with the first page: a blank control needs none.
BOOL CZephHtmlCtrl::EnsureView() {
  if (m_hView) return TRUE;
  CRect rc;
  GetClientRect(&rc);
  m_hView = zwin::CreateHtmlView(m_hWnd, WS_VISIBLE, rc, AFX_IDW_PANE_FIRST);
  return m_hView != NULL;
}

BOOL CZephHtmlCtrl::Navigate(LPCSTR lpszUrl) {
  if (!m_hWnd) return FALSE;
  m_strUrl = lpszUrl ? lpszUrl : "";
  if (m_strUrl.CompareNoCase("about:blank") == 0) {
    if (m_hView) zwin::HtmlViewSetHtml(m_hView, "");
    return TRUE;
  }
  if (!EnsureView()) return FALSE;
  const HRESULT hr = zwin::HtmlViewNavigate(m_hView, m_strUrl);
  if (FAILED(hr)) {
    CZephLog log;
    log(8).Write("CZephHtmlCtrl::Navigate - not opened (0x%08lx)", (unsigned long)hr);
    return FALSE;
  }
  return TRUE;
}

void CZephHtmlCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_hView) ::MoveWindow(m_hView, 0, 0, cx, cy, TRUE);
}
