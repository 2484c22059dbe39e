#include "BackProcProgressDlg.h"

void SetBackProcLabel(CWnd* pLabel, int nPercent, LPCSTR lpszSuffix) {
  if (!pLabel) return;
  CString strText;
  pLabel->GetWindowText(strText);
  const int nColon = strText.Find(':');
  if (nColon > 0) strText = strText.Left(nColon);
  CString strShown;
  strShown.Format("%s: %d%s", (LPCSTR)strText, nPercent, lpszSuffix);
  pLabel->SetWindowText(strShown);
}

CBackProcProgressDlg::CBackProcProgressDlg(CWnd* pOwner) : CBackProcProgressDlg(0, pOwner) {}

CBackProcProgressDlg::CBackProcProgressDlg(int nTotal, CWnd* pOwner)
    : CDialog(IDD, pOwner), m_pOwner(pOwner), m_nTotal(nTotal) {}

CBackProcProgressDlg::~CBackProcProgressDlg() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CBackProcProgressDlg::Show() {
  if (!m_hWnd || !::IsWindow(m_hWnd)) {
    m_hWnd = NULL;
    if (!Create(IDD, m_pOwner)) return FALSE;
  }
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CBackProcProgressDlg::CloseOK() {
  if (m_hWnd && ::IsWindow(m_hWnd)) OnOK();
}

void CBackProcProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BACKPROC_PROGRESS, m_progress);
}

BOOL CBackProcProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_progress.SetRange(0, 100);
  return TRUE;
}

void CBackProcProgressDlg::SetProgress(int nCurrent) {
  if (!m_hWnd || !::IsWindow(m_hWnd) || m_nTotal == 0) return;
  const int nPercent = static_cast<int>(static_cast<long long>(nCurrent) * 100 / m_nTotal);
  m_progress.SetPos(nPercent);
  SetBackProcLabel(GetDlgItem(IDC_BACKPROC_LABEL), nPercent, "%");
  if (nCurrent == m_nTotal) {
    if (m_pOwner && m_pOwner->GetSafeHwnd())
      m_pOwner->SendMessage(WM_BACKPROC_PROGRESS, kFinished, 0);
    CloseOK();
  }
}

void CBackProcProgressDlg::OnOK() {
  // Modeless: the window goes, the object stays with its owner.
  DestroyWindow();
}

void CBackProcProgressDlg::OnCancel() {
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SendMessage(WM_BACKPROC_PROGRESS, kCancelled, 0);
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CBackProcProgressDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The bar's notifications are answered with 0.
  if (LOWORD(wParam) == IDC_BACKPROC_PROGRESS) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}
