// The rename dialog of a pane tab or a page.
#include "PageView.h"
#include "PaneFrame.h"
#include "TabBar.h"

namespace {

// The page view a pane frame lies in: its nearest such ancestor.
CPageViewWnd* PageViewAbove(CWnd* pWnd) {
  for (CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent())
    if (auto* pView = dynamic_cast<CPageViewWnd*>(p)) return pView;
  return nullptr;
}

}  // namespace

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
    pView = PageViewAbove(pFrame);
    bTabName = TRUE;
  } else {
    pView = dynamic_cast<CPageViewWnd*>(m_pOwnerObj);
  }
  if (!pView) {
    EndDialog(IDCANCEL);
    return;
  }
  CString name;
  if (CWnd* pEdit = GetDlgItem(IDC_NAME)) pEdit->GetWindowText(name);
  name.Trim();
  if (pView->CheckPageName(name, bTabName)) {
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
