#pragma once
// The upgrade notice: shown when the data service refuses a login until the
// program is upgraded. OK goes on to the upgrade, Cancel leaves it.
#include <afxwin.h>

// The notice text: button-text colour over whatever the dialog shows behind it.
class CNoticeLabel : public CStatic {
 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()
};

class CUpgradeNoticeDlg : public CDialog {
 public:
  enum { IDD = 385, kIdText = 651 };
  CUpgradeNoticeDlg(CWnd* pParent, LPCSTR lpszText);
  CString GetText() const { return m_strText; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_strText;
  CNoticeLabel m_label;
};
