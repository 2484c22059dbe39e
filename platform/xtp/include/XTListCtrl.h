#pragma once
// The toolkit's list control with its flat header: the header shows the sort
// arrow of one column, and the list can share its width among its columns.
#include <afxcmn.h>

class CXTFlatHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CXTFlatHeaderCtrl)

 public:
  // Shows the arrow of nCol (up when ascending); -1 shows none.
  void SetSortImage(int nCol, BOOL bAsc);
  int GetSortedCol() const { return m_nSortCol; }
  BOOL GetAscending() const { return m_bAscending; }
  // The flat header style (HDS_FLAT) and, with the flag, a bold font.
  void InitializeHeader(BOOL bBoldFont);

 private:
  int m_nSortCol = -1;
  BOOL m_bAscending = TRUE;
  CFont m_fontBold;
};

// The toolkit's header of a list: the sort arrow of one column, the column
// under a point, a minimum column width and the look (theme style) it is
// drawn in.
class CXTHeaderCtrl : public CXTFlatHeaderCtrl {
  DECLARE_DYNAMIC(CXTHeaderCtrl)

 public:
  // The column under ptClient (header client coordinates); -1 none.
  int HitTest(CPoint ptClient) const;
  // Columns are not dragged narrower than this.
  void SetMinSize(int nMin) { m_nMinSize = nMin; }
  int GetMinSize() const { return m_nMinSize; }
  void SetThemeStyle(int nStyle) { m_nThemeStyle = nStyle; }
  int GetThemeStyle() const { return m_nThemeStyle; }

 protected:
  afx_msg BOOL OnTrack(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  int m_nMinSize = 0;
  int m_nThemeStyle = 0;
};

// The sort class's kinds of column text.
enum { xtSortString = 0, xtSortDecimal = 4 };

// Sorts a list's items by the text of one column (the toolkit's sort class).
class CXTSortClass {
 public:
  CXTSortClass(CListCtrl* pList, int nColumn) : m_pList(pList), m_nColumn(nColumn) {}
  // By text (or its decimal value), ascending or descending; FALSE without a list window.
  BOOL Sort(BOOL bAscending, int nType = xtSortString);

 private:
  CListCtrl* m_pList;
  int m_nColumn;
};

class CXTListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CXTListCtrl)

 public:
  // Subclasses the list's header as the flat header; FALSE when the list has
  // no header (not a report view) or it is subclassed already.
  virtual BOOL SubclassHeader(BOOL bBoldFont = FALSE);
  CXTFlatHeaderCtrl* GetFlatHeaderCtrl() { return m_flatHeader.m_hWnd ? &m_flatHeader : NULL; }
  // While on, a change of the list's width is shared among the columns in
  // proportion to their widths, so they fill the client area.
  void SetAutoSizeColumns(BOOL bAuto);
  void AutoSizeColumns();

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CXTFlatHeaderCtrl m_flatHeader;
  BOOL m_bAutoSize = FALSE;
};
