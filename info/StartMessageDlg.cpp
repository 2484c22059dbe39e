/*
 * Shows a stored HTML text or, when there is none, a stored broker address in an embedded view.
 * SetHtml and SetUrl only keep their values until there is a window; OnInitDialog then creates the
 * view, lays it out and calls ShowContent, and later calls show their content directly. The title
 * is read once, in OnInitDialog. Cancelling destroys the window, not the object.
 */
#include "StartMessageDlg.h"

#include "BrokerHosts.h"
#include "ZephLog.h"
#include "zwin/HtmlView.h"

BEGIN_MESSAGE_MAP(CStartMessageDlg, CXTResizeDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStartMessageDlg::CStartMessageDlg(CWnd* pParent, int nWidth, int nHeight)
    : CXTResizeDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight) {}

BOOL CStartMessageDlg::IsMessageUrl(LPCSTR lpszUrl) {
  CString url = lpszUrl ? lpszUrl : "";
  url.MakeLower();
  return (url.Left(7) == "http://" || url.Left(8) == "https://") && IsBrokerUrl(lpszUrl);
}

void CStartMessageDlg::SetHtml(LPCSTR lpszHtml) {
  m_strHtml = lpszHtml ? lpszHtml : "";
  if (m_hWnd) ShowContent();
}

BOOL CStartMessageDlg::SetUrl(LPCSTR lpszUrl) {
  if (!IsMessageUrl(lpszUrl)) {
    // Only the broker's own pages open here; any other address shows nothing.
    CZephLog()(8).Write("CStartMessageDlg::SetUrl - %s is no page of the broker, not shown",
                        (LPCSTR)GetUrlOrigin(lpszUrl));
    m_strUrl.Empty();
    return FALSE;
  }
  m_strUrl = lpszUrl;
  if (m_hWnd) ShowContent();
  return TRUE;
}

BOOL CStartMessageDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  const BOOL sized = m_nWidth != 0 && m_nHeight != 0;
  // On top, but the keyboard stays where the user types (an order form, the login).
  SetWindowPos(&CWnd::wndTopMost, 0, 0, m_nWidth, m_nHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE | (sized ? 0 : SWP_NOSIZE));
  if (!m_wndHtml.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdHtml)) return FALSE;
  // A text page follows no link and opens no window.
  m_wndHtml.GetCtrl().SetbHandleLink(TRUE);
  Layout();
  SetResize(IDCANCEL, SZ_BOTTOM_RIGHT);
  ShowContent();
  return TRUE;
}

void CStartMessageDlg::ShowContent() {
  if (!m_wndHtml.GetSafeHwnd()) return;
  if (!m_strHtml.IsEmpty())
    m_wndHtml.SetHTML(m_strHtml);
  else if (!m_strUrl.IsEmpty())
    m_wndHtml.Navigate(m_strUrl);
}

void CStartMessageDlg::Layout() {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(7, 7);
  CRect button(0, 0, 50, 14);
  CWnd* pButton = GetDlgItem(IDCANCEL);
  if (pButton && pButton->GetSafeHwnd()) {
    pButton->GetWindowRect(&button);
    button.OffsetRect(-button.left, -button.top);
  }
  // In a 400 by 300 client area with a 75 by 23 button the view spans 7,7 to 393,256 and the
  // button starts at 318,265.
  const CRect html(rc.left, rc.top, rc.right, rc.bottom - button.Height() - 14);
  // The SetWindowPos in OnInitDialog can bring OnSize here before the view exists.
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.MoveWindow(html);
  if (pButton && pButton->GetSafeHwnd())
    pButton->MoveWindow(rc.right - button.Width(), html.bottom + 9, button.Width(), button.Height());
}

void CStartMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) Layout();
}
