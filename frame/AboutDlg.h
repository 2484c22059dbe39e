#pragma once
// The About dialog: the product, its version and build, the company.
#include <afxwin.h>

class CAboutDlg : public CDialog {
 public:
  // (The user pages hold template 356.)
  enum { IDD = 3990, IDC_PRODUCT = 3991, IDC_VERSION = 3992, IDC_COMPANY = 3993 };
  explicit CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

 protected:
  BOOL OnInitDialog() override;
};
