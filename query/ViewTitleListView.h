#pragma once
// The account-query view whose body is a plain list: its rows are order
// records held as item data (the view owns them), sorted by a clicked
// column's text (ascending, descending, then back to their natural order by
// sequence number), laid out under the title bar.
#include "ViewTitleBase.h"
#include "XTListCtrl.h"

#define IDC_VIEW_LIST 1202

// Fits every captioned column to the widest of its header and item texts
// (+12) in the toolkit's regular font; nothing for a list without a window.
void AutoFitListColumns(CListCtrl* pList);

// A column of InitList: its caption's string id and the two values the
// toolkit's column insertion takes (format, width).
struct ListColumnDef {
  UINT nCaptionID;
  int nFormat;
  int nWidth;
};

class CViewTitleListView : public CViewTitleBase {
  DECLARE_DYNCREATE(CViewTitleListView)

 public:
  CViewTitleListView() : CViewTitleListView(IDD_VIEWBASE) {}
  explicit CViewTitleListView(UINT nIDTemplate);
  ~CViewTitleListView() override;

  virtual BOOL InitList(const ListColumnDef* pColumns, int nCount);
  virtual BOOL RestoreNaturalOrder();
  // Adds one row for the record (the list takes it over); its index.
  virtual int AddListItem(COrder* pRecord);
  virtual void LayoutList(int cx, int cy);
  virtual void SortList(int nColumn, BOOL bAscending);
  void ResetContent() override;
  LRESULT OnPaintView() override;

  CXTListCtrl& GetList() { return m_list; }
  CXTHeaderCtrl& GetHeader() { return m_header; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }
  // A click on a header column, as the header tells it.
  void OnHeaderClick(int nColumn);

  BYTE m_bHoldsPoolKeys = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CXTListCtrl m_list;
  CXTHeaderCtrl m_header;
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
};
