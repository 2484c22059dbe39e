#pragma once
// The benchmark settings of the intraday chart: whether benchmarks show,
// which of the symbol's two lists (its benchmarks or its related symbols)
// and the ticks of each list's symbols. The caller reads the choice after OK.
#include <afxwin.h>
#include <afxdlg_.h>

#include "CheckItemList.h"

class CBenchmarkSetDlg : public CDialog {
 public:
  enum { IDD = 352 };
  enum { kIdShow = 1191, kIdList0 = 1192, kIdList1 = 1193, kIdItems = 1194 };

  CBenchmarkSetDlg(int nShow, int nSel, const CCheckItemList& list0, const CCheckItemList& list1,
                   CWnd* pParent = NULL);

  // After OK: what the user chose.
  int m_nShow;
  int m_nSel;
  CCheckItemList m_lists[2];

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChooseList0() { ShowList(0); }
  afx_msg void OnChooseList1() { ShowList(1); }
  DECLARE_MESSAGE_MAP()

 private:
  // The ticks of the shown list back into its copy, then the other list shown.
  void TakeTicks();
  void ShowList(int nSel);

  CButton m_chkShow;
  CCheckListBox m_items;
  int m_nShown = -1;
};
