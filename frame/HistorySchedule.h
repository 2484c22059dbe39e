#pragma once
// The history download schedule of the frame manager: a modeless window
// showing whether the day's history download waits for its time. It waits
// only while the quote link is up; the link's going stops it.
#include <afxwin.h>

class CHistScheduleDlg : public CDialog {
 public:
  enum { IDD = 379, kIdState = 6770 };
  enum { kStopped = 0, kWaiting = 1 };
  enum { kIdsStopped = 47800, kIdsWaiting = 47801 };

  explicit CHistScheduleDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}
  ~CHistScheduleDlg() override;
  // The quote link is up: the schedule waits again.
  void OnQuoteConnected();
  // The quote link went: the schedule stops.
  void Stop();
  int GetState() const { return m_nState; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }

 private:
  void ShowState();
  int m_nState = kStopped;
};
