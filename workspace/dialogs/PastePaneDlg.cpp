/*
 * Records the choice at each click as the control ID less IDC_FIRST (1163 gives 2), so nothing has
 * to be read back when the dialog closes.
 */
#include "PastePaneDlg.h"

BEGIN_MESSAGE_MAP(CPastePaneDlg, CDialog)
  ON_COMMAND_RANGE(CPastePaneDlg::IDC_FIRST, CPastePaneDlg::IDC_LAST, OnChoose)
END_MESSAGE_MAP()

CPastePaneDlg::CPastePaneDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CPastePaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_nChoice >= 0 && m_nChoice <= IDC_LAST - IDC_FIRST)
    SendDlgItemMessage(IDC_FIRST + m_nChoice, BM_SETCHECK, BST_CHECKED, 0);
  return TRUE;
}

void CPastePaneDlg::OnChoose(UINT nID) { m_nChoice = int(nID) - IDC_FIRST; }
