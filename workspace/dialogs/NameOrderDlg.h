#pragma once
// A list of names the user puts in another order and renames: the tabs of a
// pane frame (CTabOrderDlg) and the pages of a page (COrganizePagesDlg). The
// caller's arrays are changed only on OK: afterwards names[i] is the name at
// position i and order[i] the old position of the item now at i.
#include <afxwin.h>

class CNameOrderDlg : public CDialog {
 public:
  enum { IDD = 8440, IDC_LIST = 8441, IDC_UP = 8442, IDC_DOWN = 8443, IDC_NAME = 8444 };
  CNameOrderDlg(CStringArray& names, CUIntArray& order, CWnd* pOwner, UINT nCaption);

  // The selected item at the start; after OK, the position it moved to.
  void SetActiveIndex(int nIndex) { m_nActive = nIndex; }
  int GetActiveIndex() const { return m_nActive; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Move(int nDelta);
  void Fill(int nSel);
  int Selected() const;

  CStringArray& m_names;
  CUIntArray& m_order;
  CStringArray m_workNames;
  CUIntArray m_workOrder;
  int m_nActive = 0;
  UINT m_nCaption;
  BOOL m_bFilling = FALSE;
};

class CTabOrderDlg : public CNameOrderDlg {
 public:
  enum { IDS_CAPTION = 8445 };
  CTabOrderDlg(CStringArray& titles, CUIntArray& order, CWnd* pOwner)
      : CNameOrderDlg(titles, order, pOwner, IDS_CAPTION) {}
};

class COrganizePagesDlg : public CNameOrderDlg {
 public:
  enum { IDS_CAPTION = 8446 };
  COrganizePagesDlg(CStringArray& names, CUIntArray& order, CWnd* pOwner)
      : CNameOrderDlg(names, order, pOwner, IDS_CAPTION) {}
};
