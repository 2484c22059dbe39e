#pragma once
// The base of the user pane dialog's pages and their sortable list.
// CUserForm is a resizable dialog made as a child page from its template;
// CSizedListCtrl is a report list with the flat header that sorts its rows by
// a column's text on a header click.
#include "XTListCtrl.h"
#include "XTResizeDialog.h"

class CUserForm : public CXTResizeDialog {
  DECLARE_DYNCREATE(CUserForm)

 public:
  enum { IDD = 356 };
  explicit CUserForm(UINT nIDTemplate = IDD, CWnd* pParent = NULL);
  // Makes the page's window as a child of the parent.
  virtual BOOL CreatePage(CWnd* pParent);
  UINT GetTemplateID() const { return m_nIDTemplate; }
  // Told by the dialog that holds the page: it is shown, or the page's data changed.
  virtual void OnPageShown() {}
  virtual void OnPageRefresh() {}

 protected:
  BOOL OnInitDialog() override;
  // A page is not ended by Enter or Esc: the dialog that holds it is.
  void OnOK() override {}
  void OnCancel() override {}

  UINT m_nIDTemplate;
};

class CSizedListCtrl : public CXTListCtrl {
  DECLARE_DYNAMIC(CSizedListCtrl)

 public:
  // One left-aligned column per string id; the extended style with grid lines,
  // flat scroll bars, info tips and, with the flag, check boxes.
  void InitColumns(const UINT* pStringIDs, int nCount, BOOL bCheckBoxes);
  // The flat header; with the flag the columns fill the list's width.
  BOOL SubclassHeader(BOOL bAutoSize) override;
  // Sorts the rows by a column's text; the header shows the arrow.
  void SortByColumn(int nColumn, BOOL bAscending);
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bAscending; }

 protected:
  afx_msg void OnHeaderClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnHeaderRClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  int m_nSortColumn = -1;
  BOOL m_bAscending = TRUE;
};
