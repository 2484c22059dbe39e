#pragma once
// Checks the certificates of a trade service's login (kinds 1 to 3, each
// certificate once) through the trade manager while a progress bar runs; no
// failure ends the dialog with OK, failures are listed in the result label,
// which (and the dialog) grows by one line per further failure.
#include <afxwin.h>

#include <memory>

#include "TitleStatic.h"

class CProgressCtrlEx;

class CCertCheckDlg : public CDialog {
 public:
  enum { IDD = 237, kIdResult = 1141, kIdProgress = 1142, kCheckTimer = 1 };
  explicit CCertCheckDlg(CWnd* pParent = NULL);
  ~CCertCheckDlg() override;

  void SetServiceName(LPCSTR lpszName) { m_strService = lpszName ? lpszName : ""; }
  int GetFailureCount() const { return m_nFailures; }
  BOOL DestroyWindow() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  void RunCheck();

  HICON m_hIcon = NULL;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CTitleStatic m_lblResult;
  CString m_strService;
  int m_nFailures = 0;
};

// The program's icon (group 2): the region library's, else the program's own.
HICON LoadTradeDialogIcon();
