#pragma once
// The rotation dialog of the page view (pages) and the pane frame (tabs): the
// period in seconds in an edit with a spin button, and a check box that
// starts checked (the dialog is opened to rotate); clearing it and OK stops
// the rotation. Cancel changes nothing.
#include <afxwin.h>

class CPageRotateDlg : public CDialog {
 public:
  enum { IDD = 26310, kIdPeriod = 26311, kIdSpin = 26312, kIdRotate = 26325 };
  enum { kMinPeriod = 1, kMaxPeriod = 3600 };

  CPageRotateDlg(CWnd* pParent, BOOL bRotate, int nPeriod);

  // After IDOK: what the user chose.
  BOOL m_bRotate;
  int m_nPeriod;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
