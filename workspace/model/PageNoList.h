#pragma once
// The user's page numbers 500-999 in a list: assign a page to the selected
// number (the open-page dialog picks it), clear the selected numbers, show the
// printable table. OK saves PageNo.xml and tells the other components; Cancel
// puts back the numbers the dialog found when it opened.
#include <afxcmn.h>

#include <functional>
#include <vector>

#include "HookMembers.h"
#include "XTResizeDialog.h"
#include "ZephIconButton.h"

class CPageNoMap;

// What the dialog asks of the program; unset members answer "none".
struct PageNoListHooks {
  // Runs the open-page dialog (pages and links) over the parent; IDOK with a path.
  std::function<INT_PTR(CWnd* pParent, CString& strPath)> fnChoosePage;
  // The application mode value (0 when unset).
  std::function<int()> fnAppMode;
  // Tells the other components that the page numbers changed.
  std::function<void()> fnNumbersChanged;
  // Shows the printable page-number table over the parent.
  std::function<void(CWnd* pParent)> fnShowTable;
};
ZEPH_HOOKS(PageNoListHooks, fnChoosePage, fnAppMode, fnNumbersChanged, fnShowTable)

class CPageNoListDlg : public CXTResizeDialog {
 public:
  enum { IDD = 206, IDC_LIST = 1202, IDC_ASSIGN = 1101, IDC_CLEAR = 1102, IDC_TABLE = 1103 };
  enum { kIdsNumber = 44310, kIdsName = 44311, kBitmap = 55 };

  explicit CPageNoListDlg(CWnd* pParent = nullptr, CPageNoMap* pMap = nullptr);
  static void SetHooks(PageNoListHooks hooks);
  static PageNoListHooks& Hooks();

  BOOL IsModified() const { return m_bModified; }
  CListCtrl& GetList() { return m_list; }
  // 1102 is enabled exactly when the row has a page name.
  void UpdateButtons(int nRow);
  static CSize GetRememberedSize() { return s_size; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnAssign();
  afx_msg void OnClear();
  afx_msg void OnTable();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowRow(int nRow);
  CPageNoMap* m_pMap;
  CListCtrl m_list;
  CZephIconButton m_assign, m_clear;
  BOOL m_bModified = FALSE;
  std::vector<CString> m_saved;  // the user numbers' pages when the dialog opened
  static CSize s_size;
};
