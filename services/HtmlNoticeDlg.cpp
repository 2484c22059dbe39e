#include "HtmlNoticeDlg.h"

CString CHtmlNoticeDlg::BodyOf(LPCSTR lpszHtml) {
  CString text = lpszHtml ? lpszHtml : "";
  const int start = text.Find("<BODY");
  if (start < 0) return text;
  text = text.Mid(start);
  const int end = text.Find("</BODY>");
  if (end >= 0) text = text.Left(end + 7);
  return text;
}

void CHtmlNoticeDlg::SetHtml(LPCSTR lpszHtml) {
  m_strHtml = BodyOf(lpszHtml);
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.SetHTML(m_strHtml);
}

BOOL CHtmlNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  if (CWnd* pHolder = GetDlgItem(kIdView)) {
    pHolder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pHolder->DestroyWindow();
  }
  if (!m_wndHtml.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kIdView)) return FALSE;
  if (!m_strHtml.IsEmpty()) m_wndHtml.SetHTML(m_strHtml);
  return TRUE;
}
