#include "PaneFlagsDlg.h"

#include <cstdlib>

CPaneFlagsDlg::CPaneFlagsDlg(CWnd* pPane, int nKind) : CDialog(IDD, pPane), m_nKind(nKind) {}

BOOL CPaneFlagsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kSwitches; i++) CheckDlgButton(IDC_SWITCH_FIRST + i, m_bSwitch[i] ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_VALUE, UINT(m_nValue), TRUE);
  const int nShow = HasValue() ? SW_SHOW : SW_HIDE;
  if (CWnd* p = GetDlgItem(IDC_VALUE)) p->ShowWindow(nShow);
  if (CWnd* p = GetDlgItem(IDC_VALUE_LABEL)) p->ShowWindow(nShow);
  return TRUE;
}

void CPaneFlagsDlg::OnOK() {
  for (int i = 0; i < kSwitches; i++) m_bSwitch[i] = IsDlgButtonChecked(IDC_SWITCH_FIRST + i) == BST_CHECKED;
  if (HasValue()) {
    CString strValue;
    GetDlgItemText(IDC_VALUE, strValue);
    m_nValue = std::atoi(strValue);
  }
  CDialog::OnOK();
}
