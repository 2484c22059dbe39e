/*
 * Centres the notice over the window it was built with and sets its texts once its own window
 * exists.
 */
#include "AlertWaitDlg.h"

BOOL CAlertWaitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  return TRUE;
}

BOOL CAlertWaitDlg::SetText(const CString& strText) {
  if (!m_hWnd) return FALSE;
  SetWindowText(strText);
  return TRUE;
}

BOOL CAlertWaitDlg::SetItemText(const CString& strText) {
  if (!m_hWnd) return FALSE;
  SetDlgItemText(kIdText, strText);
  return TRUE;
}
