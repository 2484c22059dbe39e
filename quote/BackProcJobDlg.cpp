#include "BackProcJobDlg.h"

#include <VeltProxy.h>

#include <cstring>

#include "BackProcProgressDlg.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"

BEGIN_MESSAGE_MAP(CBackProcJobDlg, CDialog)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_QUOTE_DATA_NOTIFY, OnQuoteNotify)
END_MESSAGE_MAP()

CBackProcJobDlg::CBackProcJobDlg(CWnd* pParent) : CBackProcJobDlg(0, pParent) {}

CBackProcJobDlg::CBackProcJobDlg(int nTotal, CWnd* pParent) : CDialog(IDD, pParent), m_nTotal(nTotal) {}

int CBackProcJobDlg::StartJob(LPCSTR lpszSymbols) { return VeltBackProcAllItems(lpszSymbols, &m_nJob); }

void CBackProcJobDlg::OnDestroy() {
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bRegistered = FALSE;
  CDialog::OnDestroy();
}

void CBackProcJobDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, CBackProcProgressDlg::IDC_BACKPROC_PROGRESS, m_progress);
}

BOOL CBackProcJobDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_progress.SetRange(0, 100);
  // The job's records come through the stock manager; a window it already has is refused.
  if (g_pStockMgr) {
    if (g_pStockMgr->AddNotifyWnd(m_hWnd) == 0) {
      End(IDABORT);
      return TRUE;
    }
    m_bRegistered = TRUE;
  }
  return TRUE;
}

LRESULT CBackProcJobDlg::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != VELTS_BACKPROC) return 0;
  if (!lParam) return 1;
  VeltBackProcRecord rec;
  std::memcpy(&rec, reinterpret_cast<const void*>(lParam), sizeof rec);
  if (rec.job != m_nJob) return 1;
  if (rec.finished) {
    End(IDOK);
    return 1;
  }
  m_nTotal = rec.total;
  SetProgress(rec.done);
  return 1;
}

void CBackProcJobDlg::SetProgress(int nCurrent) {
  if (!m_hWnd || !::IsWindow(m_hWnd) || m_nTotal == 0) return;
  const int nPercent = static_cast<int>(static_cast<long long>(nCurrent) * 100 / m_nTotal);
  m_progress.SetPos(nPercent);
  SetBackProcLabel(GetDlgItem(CBackProcProgressDlg::IDC_BACKPROC_LABEL), nPercent, "");
  if (nCurrent == m_nTotal) End(IDOK);
}

void CBackProcJobDlg::OnCancel() {
  if (m_nJob) VeltBackProcAbort(m_nJob);
  End(IDCANCEL);
}

void CBackProcJobDlg::End(int nResult) {
  EndDialog(nResult);
  m_nJob = 0;  // later records of the job change nothing
}

BOOL CBackProcJobDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (LOWORD(wParam) == CBackProcProgressDlg::IDC_BACKPROC_PROGRESS) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}
