#pragma once
// The prompt the trading-service manager shows after a trade log-in whose
// account record asks for it. It ends with IDOK (go on with the log-in), 8
// (go on with the password-change reminder) or IDCANCEL (stop). The dialog
// holds no password: only a pointer to a text of the caller.
#include <afxwin.h>

class CTradeLoginPromptDlg : public CDialog {
 public:
  enum { IDD = 26611 };
  // The command of the reminder button.
  static const UINT kIdReminder = 8;

  explicit CTradeLoginPromptDlg(CWnd* pParent = NULL, CString* pText = NULL);

  int GetState() const { return m_nState; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  afx_msg void OnReminder();
  DECLARE_MESSAGE_MAP()

 private:
  HICON m_hIcon = NULL;
  CString* m_pText = nullptr;  // the caller's; may be null
  int m_nState = 1;
};
