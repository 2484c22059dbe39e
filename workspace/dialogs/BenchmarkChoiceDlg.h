#pragma once
// The tick chart's benchmarks (template 352): drawn or not, which of the
// symbol's two lists (its benchmarks, its related symbols) and the checks of
// each list's symbols. The dialog edits copies; the caller reads the results
// after OK, its own lists are never touched.
#include <afxwin.h>
#include <afxdlg_.h>

#include <memory>
#include <vector>

#include "CheckItemList.h"

class CBenchmarkChoiceDlg : public CDialog {
 public:
  enum { IDD = 352, IDC_SHOW = 1181, IDC_LISTS = 1242, IDC_ITEMS = 1202 };

  CBenchmarkChoiceDlg(BOOL bShow, int nSelected, const CCheckItemList* pList0, const CCheckItemList* pList1,
                      CWnd* pParent = nullptr);

  BOOL GetShowFlag() const { return m_bShow; }
  int GetSelectedList() const { return m_nSelected; }
  // The dialog's own list 0 or 1 (valid while it lives); null for another index.
  CCheckItemList* GetResultList(int nIndex) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnShowClicked();
  afx_msg void OnListSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillListCombo();
  void ShowSelectedList();
  void FillCheckList(const CCheckItemList* pList);
  void StoreChecks(CCheckItemList* pList);
  // The list number of the combo's current entry; -1 for none.
  int CurrentListNumber() const;
  void EnableControls();

  BOOL m_bShow;
  int m_nSelected;
  int m_nShown;
  std::vector<std::shared_ptr<CCheckItemList>> m_results;
  std::vector<std::shared_ptr<CCheckItemList>> m_work;
  CButton m_check;
  CComboBox m_combo;
  CCheckListBox m_items;
};
