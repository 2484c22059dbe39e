#pragma once
// The daily time window of one scheduled history download (template 380):
// two time pickers (HH:mm) that must lie inside the group's allowed window,
// which may run past midnight; OK stores the window (and, opened for 1947,
// turns the schedule on), a window outside shows 37121 and stays open.
#include <afxcmn.h>
#include <afxwin.h>

#include <ctime>

class CHistSchGroup;

class CHistTimeRangeDlg : public CDialog {
 public:
  enum { IDD = 380, kIdTitle = 6665, kIdAllowed = 6666, kIdCurrent = 6667, kIdStart = 6668, kIdEnd = 6669 };
  enum { kIdsOutside = 37121 };
  CHistTimeRangeDlg(CHistSchGroup* pTask, int nEnable, CWnd* pParent = nullptr);

  // The chosen start and end (hhmm) against the allowed window (hhmm, its end
  // before its start's hour counting 24 hours on); the accepted pair, with a
  // time after midnight moved by 2400, or FALSE.
  static BOOL CheckRange(int nWindowStart, int nWindowEnd, int& nStart, int& nEnd);
  time_t GetStart() const { return m_tStart; }
  time_t GetEnd() const { return m_tEnd; }
  void SetChosen(time_t tStart, time_t tEnd) {
    m_tStart = tStart;
    m_tEnd = tEnd;
  }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CHistSchGroup* m_pTask;
  int m_nEnable;
  time_t m_tStart = 0, m_tEnd = 0;
  CDateTimeCtrl m_wndStart, m_wndEnd;
};
