#pragma once
// CMatchReportList: the match report pane's execution list (control 9191):
// the executions of the pane's accounts, newest first, one row each under a
// header of column names, scrolled by rows, from the executions the pane's
// subscriptions reported.
#include <afxwin.h>

#include <vector>

#include "MatchReportItem.h"
#include "MatchReportItemList.h"
#include "MatchReportRec.h"

class CModeData;
class IColorScheme;

#define IDC_MATCHREPORT_LIST 9191

// One execution line read alone, as the pane's strip shows it (a two-leg
// futures line is one row).
class CMatchReportStore {
 public:
  // FALSE for a row that is not an execution line.
  static BOOL ParseLine(LPCSTR lpszLine, CMatchReportRec& out);
  static BOOL ParseItem(LPCSTR lpszLine, LPCSTR lpszSource, int nIndex, CMatchReportItem& out);
};

class CMatchReportList : public CWnd {
  DECLARE_DYNAMIC(CMatchReportList)

 public:
  enum { kColumns = 7 };
  BOOL Create(CWnd* pParent, UINT nID = IDC_MATCHREPORT_LIST);
  // The fonts come from these settings (the pane's, or the bar list's own).
  void SetSettings(CModeData* pData) { m_pData = pData; }
  CMatchReportItemList& GetItems() { return m_items; }
  // Fonts and row height again (a new font or colour scheme).
  void RefreshLook();
  void ScrollRows(int nRows);
  int GetTopRow() const { return m_nTop; }
  int GetRowHeight() const;
  int GetVisibleRows() const;
  // Header and rows into a DC at (0, 0), the list's client size.
  void DrawTo(CDC* pDC, BOOL bPrinting);
  // The column's text of a row (0 the newest).
  CString CellText(int nRow, int nColumn) const;
  // The columns' left edges and the last one's right edge in the DC's font.
  static void ColumnEdges(CDC* pDC, int (&x)[kColumns + 1]);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF Color(int nNumber, COLORREF fallback);
  void ClampTop();

  CMatchReportItemList m_items;
  CModeData* m_pData = nullptr;  // not owned
  IColorScheme* m_pScheme = nullptr;
  int m_nTop = 0;
};
