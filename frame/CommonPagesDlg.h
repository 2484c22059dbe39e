#pragma once
// The common pages dialog: the 20 entries of the frame's common pages, each a
// name and an address, edited row by row; OK hands the lists back.
#include <afxwin.h>

class CCommonPagesDlg : public CDialog {
 public:
  enum { IDD = 3989, IDC_LIST = 3980, IDC_NAME = 3981, IDC_URL = 3982, IDC_SET = 3983, IDC_CLEAR = 3984 };
  static const int kCount = 20;
  CCommonPagesDlg(CWnd* pParent, const CStringArray& arrUrls, const CStringArray& arrNames);
  const CStringArray& GetUrls() const { return m_arrUrls; }
  const CStringArray& GetNames() const { return m_arrNames; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnSet();
  afx_msg void OnClear();
  DECLARE_MESSAGE_MAP()

 private:
  int Selected() const;
  void ShowRow(int nRow);
  CStringArray m_arrUrls, m_arrNames;
};
