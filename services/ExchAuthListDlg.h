#pragma once
// The exchanges of the quote service for which the login carries an
// authorisation text, in a resizable list. With none to list the dialog ends
// at once (IDOK).
#include <afxcmn.h>

#include "XTResizeDialog.h"

class CExchAuthListDlg : public CXTResizeDialog {
 public:
  enum { IDD = 25194, kIdNotice = 651, kIdList = 1203 };
  explicit CExchAuthListDlg(CWnd* pParent = NULL);
  int GetRowCount() const { return m_nRows; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CListCtrl m_list;
  int m_nRows = 0;
};
