#include "HistorySchedule.h"

#include "HistScheduler.h"
#include "ZephLog.h"

CHistScheduleDlg::CHistScheduleDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHistScheduleDlg::~CHistScheduleDlg() {
  m_pScheduler.reset();  // its downloads end before the window goes
  if (m_hWnd) DestroyWindow();
}

BOOL CHistScheduleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowState();
  return TRUE;
}

void CHistScheduleDlg::SetCfgFileName(const CString& strName) {
  m_strCfgFile = strName;
  if (m_pScheduler) m_pScheduler->SetCfgFileName(strName);
}

void CHistScheduleDlg::OnQuoteConnected() {
  // The notices need the window; it stays hidden until asked for.
  if (!::IsWindow(m_hWnd) && !Create(IDD, m_pParentWnd)) {
    CZephLog log;
    log(16).Write("CHistScheduleDlg::OnQuoteConnected - window %d not created: no schedule", IDD);
    return;
  }
  if (!m_pScheduler) {
    m_pScheduler = std::make_unique<CHistScheduler>();
    m_pScheduler->SetView(this);
    m_pScheduler->SetCfgFileName(m_strCfgFile);
    m_pScheduler->Load();
  }
  if (!m_pScheduler->Start()) {
    CZephLog log;
    log(16).Write("CHistScheduleDlg::OnQuoteConnected - the scheduler did not start");
    return;
  }
  m_nState = kWaiting;
  ShowState();
}

void CHistScheduleDlg::Stop() {
  if (m_pScheduler) m_pScheduler->Stop();
  m_nState = kStopped;
  ShowState();
}

void CHistScheduleDlg::Reload() {
  if (!m_pScheduler) return;  // loaded at the first connection
  const BOOL running = m_pScheduler->IsRunning();
  m_pScheduler->Stop();
  m_pScheduler->Load();
  if (running) m_pScheduler->Start();
}

LRESULT CHistScheduleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WORKER_DONE) {
    if (m_pScheduler) m_pScheduler->OnWorkerDone(lParam);
    return 0;
  }
  if (message == WM_HISTSCH_PROGRESS || message == WM_HISTSCH_REFRESH) return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

void CHistScheduleDlg::ShowState() {
  if (!m_hWnd) return;
  CString text;
  if (!text.LoadString(m_nState == kWaiting ? kIdsWaiting : kIdsStopped)) text.Empty();
  SetDlgItemText(kIdState, text);
}
