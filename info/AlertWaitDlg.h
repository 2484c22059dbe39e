#pragma once
// The small modeless notice the alert list shows while a header click sorts
// its rows (template 26081: a title and one text, control 1141), centred
// over the list; it lives for one sort.
#include <afxwin.h>

class CAlertWaitDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 26081, kIdText = 1141;
  explicit CAlertWaitDlg(CWnd* pParent) : CDialog(kTemplate, pParent), m_pParentWnd(pParent) {}
  // FALSE without a window.
  BOOL SetText(const CString& strText);
  BOOL SetItemText(const CString& strText);

 protected:
  BOOL OnInitDialog() override;

 private:
  CWnd* m_pParentWnd;
};
