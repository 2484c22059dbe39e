#pragma once
// The paste-options dialog of a copied pane frame: four ways to paste (0 to
// 3). DoModal answers IDOK or IDCANCEL; the way chosen is GetPasteMode (a
// mode returned as the dialog's result could not be told from IDCANCEL, 2).
#include <afxwin.h>

class CPasteOptionsDlg : public CDialog {
 public:
  enum { IDD = 8454, IDC_MODE_FIRST = 8455, kModes = 4 };
  explicit CPasteOptionsDlg(CWnd* pPageView);

  int GetPasteMode() const { return m_nMode; }
  void SetPasteMode(int nMode) { m_nMode = nMode >= 0 && nMode < kModes ? nMode : 0; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nMode = 0;
};
