#pragma once
// The progress dialog of a background job it starts itself: the service
// fetches the past data of a list of symbols (a board's print), and the
// dialog follows the job through the stock manager's notifications (1124,
// kind 26). Run modally after StartJob; Cancel aborts the job.
#include <afxcmn.h>
#include <afxwin.h>

class CBackProcJobDlg : public CDialog {
 public:
  enum { IDD = 357 };

  explicit CBackProcJobDlg(CWnd* pParent);
  CBackProcJobDlg(int nTotal, CWnd* pParent);

  // Starts the job for a comma list of ids; the service's answer (0: nothing to fetch or no job).
  int StartJob(LPCSTR lpszSymbols);
  int GetJob() const { return m_nJob; }
  void SetJob(int nJob) { m_nJob = nJob; }
  // Shows current / total as a percentage; at the total the dialog ends with OK.
  void SetProgress(int nCurrent);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void End(int nResult);
  CProgressCtrl m_progress;
  int m_nTotal = 0;
  int m_nJob = 0;
  BOOL m_bRegistered = FALSE;
};
