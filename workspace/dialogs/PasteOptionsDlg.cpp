/*
 * Shows the paste modes as radio buttons, starting from the one held, and takes over the ticked
 * one only on OK.
 */
#include "PasteOptionsDlg.h"

CPasteOptionsDlg::CPasteOptionsDlg(CWnd* pPageView) : CDialog(IDD, pPageView) {}

BOOL CPasteOptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(IDC_MODE_FIRST, IDC_MODE_FIRST + kModes - 1, IDC_MODE_FIRST + m_nMode);
  return TRUE;
}

void CPasteOptionsDlg::OnOK() {
  for (int i = 0; i < kModes; i++)
    if (IsDlgButtonChecked(IDC_MODE_FIRST + i) == BST_CHECKED) m_nMode = i;
  CDialog::OnOK();
}
