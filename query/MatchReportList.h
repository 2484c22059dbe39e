#pragma once
// CMatchReportList: the match report pane's execution list (control 9191):
// the executions of the pane's accounts, newest first, one row each under a
// header of column names, scrolled by rows. CMatchReportStore holds them: the
// execution lines of the trading proxy's match-report sets, each line taken
// once per login item and account.
#include <afxwin.h>

#include <vector>

#include "MatchReportItem.h"
#include "MatchReportRec.h"

class CMatchReportModeData;
class IColorScheme;

#define IDC_MATCHREPORT_LIST 9191

class CMatchReportStore {
 public:
  // An execution line ("10" securities, "11" futures and options) as its
  // record; FALSE for any other row.
  static BOOL ParseLine(LPCSTR lpszLine, CMatchReportRec& out);
  // The line as its execution, told under a source id at a line index.
  static BOOL ParseItem(LPCSTR lpszLine, LPCSTR lpszSource, int nIndex, CMatchReportItem& out);
  static CMatchReportRec ToRec(const CMatchReportItem& item);
  // TRUE when the line is an execution not held yet for that login item and account.
  BOOL AddLine(LPCSTR lpszItem, LPCSTR lpszAccount, LPCSTR lpszLine);
  // Drops what one login item and account told (their set is read again).
  void RemoveAccount(LPCSTR lpszItem, LPCSTR lpszAccount);
  void Clear() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // 0 the newest.
  const CMatchReportRec& GetAt(int nIndex) const;
  // The newest nCount, oldest first (the order the strip runs them in).
  std::vector<CMatchReportRec> GetLatest(int nCount) const;

 private:
  struct Entry {
    CString strItem, strAccount, strKey;
    CMatchReportRec rec;
  };
  std::vector<Entry> m_entries;  // in arrival order
};

class CMatchReportList : public CWnd {
  DECLARE_DYNAMIC(CMatchReportList)

 public:
  enum { kColumns = 7 };
  BOOL Create(CWnd* pParent, UINT nID = IDC_MATCHREPORT_LIST);
  void SetSettings(CMatchReportModeData* pData) { m_pData = pData; }
  CMatchReportStore& GetStore() { return m_store; }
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

  CMatchReportStore m_store;
  CMatchReportModeData* m_pData = nullptr;  // the pane's; not owned
  IColorScheme* m_pScheme = nullptr;
  int m_nTop = 0;
};
