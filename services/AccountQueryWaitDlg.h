#pragma once
// Right after a trade service connected: one trade query per account of the
// service's user ids, each waited for in turn while a progress bar runs; a
// failed query's text shows in the status label. It closes by itself after
// the last account; OK (shown after 15 s) aborts a query waited for and
// closes it. The account filter beside it limits a later run to the accounts
// of a re-login.
#include <afxwin.h>

#include <memory>

#include "RequestTracker.h"
#include "TitleStatic.h"

class CProgressCtrlEx;
class ITSRequest;
class ITSResult;

#define WM_ACCOUNT_QUERY_WAIT (WM_USER + 309)  // 1333 to the parent: wParam 1 a wait begins, 0 it ended

class CAccountQueryWaitDlg : public CDialog {
 public:
  enum { IDD = 227, kIdStatus = 1141, kIdProgress = 1142, kStartTimer = 1, kOkTimer = 2, kOkDelay = 15000 };
  explicit CAccountQueryWaitDlg(CWnd* pParent);
  ~CAccountQueryWaitDlg() override;

  BOOL DestroyWindow() override;
  // Queries sent in this run (for the look of it in tests and logs).
  int GetQueryCount() const { return m_nQueries; }
  BOOL IsWaiting() const { return m_tracker.IsWaiting(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  void RunQueries();
  void QueryAccount(LPCSTR lpszTSID, int nKind, LPCSTR lpszAccount, LPCSTR lpszBranch);
  void SetRequest(ITSRequest* pRequest);
  void SetResult(ITSResult* pResult);

  HICON m_hIcon = NULL;
  ITSRequest* m_pRequest = nullptr;
  ITSResult* m_pResult = nullptr;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CTitleStatic m_lblStatus;
  CString m_strText;
  CButton m_btnOK;
  CRequestTracker m_tracker;
  int m_nQueries = 0;
  BOOL m_bEnded = FALSE;  // OK or Cancel came while the queries ran: no further account is queried
};

// The process-wide account filter of the trade manager's re-login.
void ResetAccountFilter();
void ActivateAccountFilter();
// Adds the account while the filter is active.
void AddFilterAccount(LPCSTR lpszAccount);
BOOL IsAccountFilterActive();
// Whether the account passes: any while the filter is off, else only the added ones.
BOOL AccountFilterPasses(LPCSTR lpszAccount);
