#pragma once
// The progress dialog of a background job that its owner runs (a quote
// board's sort over all its symbols). Modeless: the owner shows it when a
// long job starts, feeds it the job's counts and closes it at the end; the
// dialog tells its owner with message 1450: wParam 1 when the count reached
// the total, 2 when the user cancelled (the owner stops the job itself).
#include <afxcmn.h>
#include <afxwin.h>

#define WM_BACKPROC_PROGRESS 1450

// Sets a progress label to its text before the first ':' (one after the first
// character), ": ", the percent and the suffix.
void SetBackProcLabel(CWnd* pLabel, int nPercent, LPCSTR lpszSuffix);

class CBackProcProgressDlg : public CDialog {
 public:
  enum { IDD = 357 };
  enum { IDC_BACKPROC_LABEL = 1141, IDC_BACKPROC_PROGRESS = 1262 };
  enum { kFinished = 1, kCancelled = 2 };

  explicit CBackProcProgressDlg(CWnd* pOwner);
  CBackProcProgressDlg(int nTotal, CWnd* pOwner);
  ~CBackProcProgressDlg() override;

  // Makes the window on first use and shows it; FALSE when it cannot be made.
  BOOL Show();
  // Closes the window as OK (nothing is sent); the object stays for the next job.
  void CloseOK();
  BOOL IsShown() const { return m_hWnd != NULL && ::IsWindowVisible(m_hWnd); }

  void SetTotal(int nTotal) { m_nTotal = nTotal; }
  int GetTotal() const { return m_nTotal; }
  // Shows current / total as a percentage; at the total it sends 1450 (1) to
  // the owner and closes. Nothing without a window or a total.
  void SetProgress(int nCurrent);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CProgressCtrl m_progress;
  CWnd* m_pOwner = nullptr;
  int m_nTotal = 0;
};
