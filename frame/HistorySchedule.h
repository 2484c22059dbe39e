#pragma once
// The history download schedule of the frame manager: owns the scheduler,
// which runs while the quote link is up (made, loaded and started at the
// first connection, stopped when the link goes, loaded again on a schedule
// change of the data service). The window receives the workers' notices
// and the scheduler thread's row refreshes, so it exists (hidden) from the
// first connection on; the label shows whether the schedule waits.
#include <afxwin.h>

#include <memory>

class CHistScheduler;

class CHistScheduleDlg : public CDialog {
 public:
  enum { IDD = 379, kIdState = 6770 };
  enum { kStopped = 0, kWaiting = 1 };
  enum { kIdsStopped = 47800, kIdsWaiting = 47801 };

  explicit CHistScheduleDlg(CWnd* pParent = NULL);
  ~CHistScheduleDlg() override;
  // The quote link is up: the schedule waits again.
  void OnQuoteConnected();
  // The quote link went: the schedule stops (its downloads cancelled).
  void Stop();
  // Stops, loads the schedule again and starts it when it ran.
  void Reload();
  // The file read when the configuration document has no schedule source.
  void SetCfgFileName(const CString& strName);
  int GetState() const { return m_nState; }
  CHistScheduler* GetScheduler() const { return m_pScheduler.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowState();
  int m_nState = kStopped;
  CString m_strCfgFile;
  std::unique_ptr<CHistScheduler> m_pScheduler;
};
