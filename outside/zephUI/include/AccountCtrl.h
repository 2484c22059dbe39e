#pragma once
// The account selector of the trade and query views: a drop-down list of
// accounts, each item holding its own copy of the account record (AccInfo).
// Items without a record (an all-accounts entry) may be inserted by the view.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "QuillProxy2.h"

using AccInfo = QUILLP_ACCINFO;

// The account's name (the record's name text).
CString AccInfoGetName(const AccInfo& info);

class CAccountCtrl : public CComboBox {
 public:
  CAccountCtrl() = default;
  ~CAccountCtrl() override;

  // A drop-down list child of pParent.
  BOOL CreateCtrl(CWnd* pParent, UINT nID, const RECT& rect);
  // Puts the account at nIndex (replacing the item there, appending at the
  // end); nIndex -1 (or a null record) empties the list. FALSE without a window.
  BOOL SetItem(int nIndex, const AccInfo* pInfo);
  // The record of an item; null for an item without one or out of range.
  const AccInfo* GetAccInfo(int nIndex) const;
  // Inserts an item without a record (the all-accounts entry).
  int InsertPlainItem(int nIndex, LPCSTR lpszText);
  // Widens the drop-down to the longest item.
  void FitDroppedWidth();
  // The text an account is listed with: "branch-id name".
  static CString FormatItemText(const AccInfo& info);

 protected:
  void Clear();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // The records the items point at: held here, so that none outlives the control.
  std::vector<std::unique_ptr<AccInfo>> m_records;
};
