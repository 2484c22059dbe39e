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
