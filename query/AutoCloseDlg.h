#pragma once
// A notice that closes itself at its first timer tick (1 ms): shown as the
// mail program is about to open, before the mail dialog takes over.
#include <afxwin.h>

class CAutoCloseDlg : public CDialog {
 public:
  enum { IDD = 245 };
  explicit CAutoCloseDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()
};
