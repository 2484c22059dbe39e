#pragma once
// The network adapters' hardware addresses, one a line (the main frame's
// command 25178); filled shortly after it opens and again on its button.
#include <afxwin.h>

class CAdapterAddressDlg : public CDialog {
 public:
  enum { IDD = 25178, IDC_ADDRESSES = 1121, IDC_REFRESH = 1101 };
  static const UINT_PTR kFillTimer = 1;

  explicit CAdapterAddressDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}
  // The addresses as the edit shows them: each followed by CR LF.
  static CString BuildText();
  void Fill();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnRefresh();
  DECLARE_MESSAGE_MAP()
};
