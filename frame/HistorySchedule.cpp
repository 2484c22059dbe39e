#include "HistorySchedule.h"

CHistScheduleDlg::~CHistScheduleDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CHistScheduleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowState();
  return TRUE;
}

void CHistScheduleDlg::OnQuoteConnected() {
  m_nState = kWaiting;
  ShowState();
}

void CHistScheduleDlg::Stop() {
  m_nState = kStopped;
  ShowState();
}

void CHistScheduleDlg::ShowState() {
  if (!m_hWnd) return;
  CString text;
  if (!text.LoadString(m_nState == kWaiting ? kIdsWaiting : kIdsStopped)) text.Empty();
  SetDlgItemText(kIdState, text);
}
