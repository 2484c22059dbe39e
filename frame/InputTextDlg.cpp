#include "InputTextDlg.h"

BOOL CInputTextDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kIdPrompt, m_strPrompt);
  if (CWnd* edit = GetDlgItem(kIdText)) {
    edit->SetFocus();
    return FALSE;  // the focus is set
  }
  return TRUE;
}

void CInputTextDlg::OnOK() {
  GetDlgItemText(kIdText, m_strText);
  // An empty answer is no answer: the dialog stays.
  if (m_strText.IsEmpty()) return;
  CDialog::OnOK();
}
