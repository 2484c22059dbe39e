// The rename dialog of a pane tab or a page.
#include "PageView.h"
#include "PaneFrame.h"
#include "TabBar.h"

CTabRenameDlg::CTabRenameDlg(LPCSTR lpszName, CWnd* pOwner, CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(lpszName ? lpszName : ""), m_pOwnerObj(pOwner) {}

BOOL CTabRenameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pEdit = GetDlgItem(IDC_NAME)) {
    pEdit->SetWindowText(m_strName);
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
  }
  return TRUE;
}

void CTabRenameDlg::OnOK() {
  CPageViewWnd* pView = nullptr;
  BOOL bTabName = FALSE;
  if (auto* pFrame = dynamic_cast<CPaneFrame*>(m_pOwnerObj)) {
    pView = pFrame->GetPageView();
    bTabName = TRUE;
  } else {
    pView = dynamic_cast<CPageViewWnd*>(m_pOwnerObj);
  }
  CString name;
  if (CWnd* pEdit = GetDlgItem(IDC_NAME)) pEdit->GetWindowText(name);
  name.Trim();
  // Without a page behind the owner the calling dialog checks the name.
  if (pView && pView->CheckPageName(name, bTabName)) {
    // Refused (the check said why): the user types again.
    if (CWnd* pEdit = GetDlgItem(IDC_NAME)) {
      pEdit->SetWindowText("");
      pEdit->SetFocus();
    }
    return;
  }
  m_strName = name;
  EndDialog(IDOK);
}
