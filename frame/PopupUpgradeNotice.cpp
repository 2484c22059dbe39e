// The upgrade notice after a login refused for an upgrade, and its label.
#include "UpgradeNoticeDlg.h"

BEGIN_MESSAGE_MAP(CNoticeLabel, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CNoticeLabel::CtlColor(CDC* pDC, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

CUpgradeNoticeDlg::CUpgradeNoticeDlg(CWnd* pParent, LPCSTR lpszText)
    : CDialog(IDD, pParent), m_strText(lpszText ? lpszText : "") {}

BOOL CUpgradeNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (GetDlgItem(kIdText)) {
    m_label.SubclassDlgItem(kIdText, this);
    m_label.SetWindowText(m_strText);
  }
  return TRUE;
}
