#pragma once
// The alert list's source chooser (template 26080): the trigger sources in a
// check list; a source whose history the login does not allow is greyed and
// never chosen. OK needs one source checked (else string 64125, the dialog
// stays open).
#include <afxdlgs.h>
#include <afxwin.h>

#include <vector>

class CAlertSourceDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 26080, kIdList = 1202, kIdsNoSource = 64125;
  struct Item {
    int nId;
    CString strName;
    int nState;  // -1 not allowed, 0 unchecked, 1 checked
  };
  // The sources (0 and 1) with their names and states for the chosen ids.
  static std::vector<Item> BuildItems(const std::vector<int>& chosen);
  // The checked ids in item order.
  static std::vector<int> CheckedIds(const std::vector<Item>& items);

  CAlertSourceDlg(std::vector<Item> items, CWnd* pParent);
  const std::vector<Item>& GetItems() const { return m_items; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnCheckChange();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<Item> m_items;
  CCheckListBox m_list;
};
