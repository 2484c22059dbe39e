/*
 * Starts a timer as the dialog opens and ends the dialog with IDOK at the first tick.
 */
#include "AutoCloseDlg.h"

namespace {
constexpr UINT_PTR kCloseTimer = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CAutoCloseDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CAutoCloseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetTimer(kCloseTimer, 1, nullptr);
  return TRUE;
}

void CAutoCloseDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCloseTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // A timer repeats until killed.
  KillTimer(kCloseTimer);
  EndDialog(IDOK);
}
