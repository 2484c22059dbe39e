#include "PasswordPromptDlg.h"

#include <vector>

CPasswordPromptDlg::CPasswordPromptDlg(CWnd* pParent, LPCSTR lpszUser, CString& strPassword)
    : CDialog(IDD, pParent), m_strUser(lpszUser ? lpszUser : ""), m_strPassword(strPassword) {}

BOOL CPasswordPromptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kIdUser, m_strUser);
  if (CWnd* edit = GetDlgItem(kIdPassword)) {
    edit->SendMessage(EM_LIMITTEXT, 255, 0);
    edit->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CPasswordPromptDlg::OnOK() {
  CWnd* edit = GetDlgItem(kIdPassword);
  const int n = edit ? edit->GetWindowTextLength() : 0;
  if (n <= 0) return;  // nothing entered: the prompt stays
  std::vector<char> buf(static_cast<size_t>(n) + 1, 0);
  edit->GetWindowText(buf.data(), n + 1);
  m_strPassword = buf.data();
  volatile char* p = buf.data();
  for (size_t i = 0; i < buf.size(); i++) p[i] = 0;
  WipeEdit();
  CDialog::OnOK();
}

void CPasswordPromptDlg::OnCancel() {
  WipeEdit();
  CDialog::OnCancel();
}

void CPasswordPromptDlg::WipeEdit() {
  if (CWnd* edit = GetDlgItem(kIdPassword)) edit->SetWindowText("");
}
