#pragma once
// A list of names the user puts in another order and renames: the pages of a
// page (the page view's 6142) and the tabs of a pane frame (6127). The caller
// hands in the names with their item numbers; only on OK do its arrays change,
// to the names in the new order beside each one's old number.
#include <afxwin.h>

#include "ZephIconButton.h"

// The working copy: names in display order, each with its item number.
class CNameOrderList {
 public:
  void Fill(const CStringArray& names, const CUIntArray& ids);
  int GetCount() const { return static_cast<int>(m_names.GetSize()); }
  CString GetName(int i) const { return m_names[i]; }
  void SetName(int i, const CString& name) { m_names[i] = name; }
  UINT GetID(int i) const { return m_ids[i]; }
  void Swap(int i, int j);

 private:
  CStringArray m_names;
  CUIntArray m_ids;
};

class CNameOrderDlg : public CDialog {
 public:
  enum { IDD = 217, IDC_LIST = 1202, IDC_UP = 1101, IDC_DOWN = 1102, IDC_RENAME = 1103 };
  enum { IDB_ARROWS = 55, IDS_NAME_USED = 59325 };

  CNameOrderDlg(CStringArray& names, CUIntArray& ids, CWnd* pParent);

  // The caller's current item; kept for the caller, the dialog starts with
  // no row selected.
  void SetCurrentIndex(int nIndex) { m_nCurrent = nIndex; }
  int GetCurrentIndex() const { return m_nCurrent; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnRename();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  void UpdateButtons();
  void InsertRow(int i);
  int Selection() const;

  CUIntArray* m_pResultIds;     // not owned
  CStringArray* m_pResultNames; // not owned
  CNameOrderList m_list;
  CWnd* m_pOwnerWnd;  // owner of the rename dialog; not owned
  CListBox m_wndList;
  CZephIconButton m_btnUp;
  CZephIconButton m_btnDown;
  CButton m_btnRename;
  int m_nCurrent = 0;
};
