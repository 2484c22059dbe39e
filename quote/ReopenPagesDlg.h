#pragma once
// The check list of the last pages a main frame offers to open again
// (modeless): all ticked at first; on close the ticked ones ("title;address")
// are kept in the caller's array and command 6014 is posted to the frame.
// Only pairs with both a title and an address are listed; closing the
// window is Cancel.
#include <afxwin.h>
#include <afxdlg_.h>

class CReopenPagesDlg : public CDialog {
 public:
  enum { IDD = 212, IDC_LIST = 1202 };
  // arrPages: title, address pairs; arrChosen receives the ticked entries.
  // Both arrays outlive the dialog (the frame's restore object owns them).
  CReopenPagesDlg(CWnd* pFrame, const CStringArray& arrPages, CStringArray& arrChosen);
  // The dialog shown and centred on the parent; FALSE when it cannot be made.
  BOOL Create(CWnd* pParent);
  using CDialog::Create;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnClose() { OnCancel(); }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  // Every pair with both a title and an address, ticked.
  void FillList();
  void Finish(BOOL bKeep);
  CWnd* m_pFrame;
  const CStringArray& m_arrPages;
  CStringArray& m_arrChosen;
  CCheckListBox m_list;  // 1202: a ticked entry per page to reopen
};
