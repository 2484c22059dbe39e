/*
 * Shows the rotation period within its limits and, on OK, stores period and check box in the
 * public members only when the number is valid.
 */
#include "PageRotateDlg.h"

#include <afxcmn.h>

#include <algorithm>
#include <cstdlib>

CPageRotateDlg::CPageRotateDlg(CWnd* pParent, BOOL bRotate, int nPeriod)
    : CDialog(IDD, pParent), m_bRotate(bRotate), m_nPeriod(nPeriod) {}

BOOL CPageRotateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A stored period outside the range is pulled in before it is shown: 0 becomes 1 and 5000
  // becomes 3600.
  m_nPeriod = std::clamp(m_nPeriod, int(kMinPeriod), int(kMaxPeriod));
  SetDlgItemInt(kIdPeriod, m_nPeriod, FALSE);
  CheckDlgButton(kIdRotate, BST_CHECKED);
  if (CWnd* pSpin = GetDlgItem(kIdSpin)) {
    pSpin->SendMessage(UDM_SETBUDDY, WPARAM(GetDlgItem(kIdPeriod)->GetSafeHwnd()));
    pSpin->SendMessage(UDM_SETRANGE32, kMinPeriod, kMaxPeriod);
    pSpin->SendMessage(UDM_SETPOS32, 0, m_nPeriod);
  }
  return TRUE;
}

void CPageRotateDlg::OnOK() {
  BOOL bNumber = FALSE;
  // bNumber is FALSE when the text is no number; the edit then goes back to m_nPeriod, the last
  // valid period.
  const int n = int(GetDlgItemInt(kIdPeriod, &bNumber, FALSE));
  if (!bNumber || n < kMinPeriod || n > kMaxPeriod) {
    // Not a period: back to the nearest one, and the dialog stays.
    const int nShown = bNumber ? std::clamp(n, int(kMinPeriod), int(kMaxPeriod)) : m_nPeriod;
    SetDlgItemInt(kIdPeriod, nShown, FALSE);
    MessageBeep(MB_ICONEXCLAMATION);
    if (CWnd* pEdit = GetDlgItem(kIdPeriod)) pEdit->SetFocus();
    return;
  }
  m_nPeriod = n;
  m_bRotate = IsDlgButtonChecked(kIdRotate) == BST_CHECKED;
  CDialog::OnOK();
}
