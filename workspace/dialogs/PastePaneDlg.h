#pragma once
// How a copied pane goes into the active pane frame (template 216): 0 append
// the copied panes as tabs, 1 insert the copied active pane after the active
// tab, 2 replace the frame's tabs, 3 replace the active pane. The page view
// pastes with GetChoice unless the dialog ends with IDCANCEL.
#include <afxwin.h>

class CPastePaneDlg : public CDialog {
 public:
  enum { IDD = 216, IDC_FIRST = 1161, IDC_LAST = 1164 };
  explicit CPastePaneDlg(CWnd* pParent);

  int GetChoice() const { return m_nChoice; }
  void SetChoice(int nChoice) { m_nChoice = nChoice; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnChoose(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nChoice = 0;
};
