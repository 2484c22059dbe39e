#include "WebTradeWnd.h"

#include "DealMgr.h"
#include "Order.h"
#include "QuillProxy2.h"
#include "ZephLog.h"

CString GetServiceWebUrl(LPCSTR lpszTSID) {
  ITSConfig* config = lpszTSID && *lpszTSID && DealMgr() ? DealMgr()->GetConfigObject(lpszTSID) : nullptr;
  if (!config) return CString();
  char url[2049] = {};
  const BOOL has = config->GetWebInfo(url, sizeof url) && url[0];
  config->Release();
  return has ? CString(url) : CString();
}

BEGIN_MESSAGE_MAP(CWebTradeWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CWebTradeWnd::~CWebTradeWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CWebTradeWnd::CreateChild(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID) {
  static const char* const kClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  if (!pParent || !pParent->GetSafeHwnd() || !CWnd::Create(kClass, "", dwStyle | WS_CHILD, rect, pParent, nID))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (!m_wndView.Create(WS_VISIBLE, rc, this, 1)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CWebTradeWnd::Connect(LPCSTR lpszTSID) {
  if (!GetSafeHwnd()) return FALSE;
  m_strTSID = lpszTSID ? lpszTSID : "";
  m_bConnected = TRUE;
  const CString url = GetServiceWebUrl(m_strTSID);
  if (!url.IsEmpty() && m_wndView.Navigate(url)) return TRUE;
  const CTradeServiceZepht* svc = m_strTSID.IsEmpty() ? nullptr : DealMgr()->GetTradeService(m_strTSID);
  m_wndView.SetHTML("<html><body><p>" + (svc ? svc->m_strName : m_strTSID) + "</p></body></html>");
  return TRUE;
}

void CWebTradeWnd::Disconnect() {
  m_bConnected = FALSE;
  if (GetSafeHwnd()) m_wndView.SetHTML("<html><body></body></html>");
}

BOOL CWebTradeWnd::PutOrder(const COrder* pOrder) {
  static bool logged = false;
  if (pOrder && !logged) {
    logged = true;
    CZephLog()(16).Write("CWebTradeWnd::PutOrder - the web trade page of %s takes no order from the terminal",
                         (LPCSTR)m_strTSID);
  }
  return FALSE;
}

void CWebTradeWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_wndView.GetSafeHwnd()) m_wndView.MoveWindow(0, 0, cx, cy);
}
