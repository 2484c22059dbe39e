#pragma once
// The trade-login edition's start dialog: connects every trading service to
// its trading-service object one after another while a bar runs, lists the
// services that failed and lets the user try again. The start goes on only
// when it ends with 6.
#include <afxwin.h>

#include <functional>
#include <memory>

class CProgressCtrlEx;

class CTradeStartDlg : public CDialog {
 public:
  enum { IDD = 231, kIdLabel = 1141, kIdProgress = 1142, kIdRetry = 4, kEndStarted = 6 };
  // What one service's connection gave: its object, none, or a failure.
  enum Result { kConnected, kNoObject, kFailed };
  // The services to connect (unset: the trade connection manager's).
  struct Source {
    std::function<int()> count;
    // FALSE for an index without a service; else the display name and the result.
    std::function<BOOL(int nIndex, CString& strName, Result& result)> connect;
  };

  explicit CTradeStartDlg(CWnd* pParent = nullptr, Source source = Source());
  ~CTradeStartDlg() override;
  int GetConnectedCount() const { return m_nConnected; }
  CString GetFailureText() const { return m_strFailures; }
  // The pass the timer runs (a test may call it).
  void RunPass();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowButtons(BOOL bShow);
  Source m_source;
  CString m_strFailures;
  int m_nConnected = 0;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
};

// Runs the start dialog modally; its end code.
INT_PTR RunTradeStartDialog();
