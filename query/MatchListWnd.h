#pragma once
// CMatchListWnd: the executions of a match report list, newest first, one
// per row of nine columns (query link, time, order number, account, market,
// name, side, price, quantity), drawn in the colour scheme's colours with a
// price at a limit highlighted, scrolled by its own flat scroll bar. A
// double-click on the query link of an execution asks the parent to open the
// account's query page. Two variants: the match report bar's list (its own
// settings) and the match report pane's (the pane's settings). Main thread only.
#include <afxwin.h>

#include <functional>

#include <FlatScrollbar.h>

#include "GridWndBase.h"
#include "MatchReportBarData.h"
#include "MatchReportItemList.h"

class CModeData;
class CMsgSymbolLines;

#define WM_MATCH_PANE_QUERY 0x6BC  // 1724
#define WM_MATCH_BAR_QUERY 0x6C1   // 1729

// wParam of the query messages: whose page and which kind of report.
struct MatchQueryRequest {
  CString strAccount;
  int nKind = 0;
};

// Opens the account's query page for a window of a main frame; 1 when
// opened. The program installs it at start-up; unset opens nothing.
using MatchQueryOpener = std::function<LRESULT(CWnd* pFrom, const MatchQueryRequest& req)>;
void SetMatchQueryOpener(MatchQueryOpener fn);
LRESULT OpenMatchQuery(CWnd* pFrom, const MatchQueryRequest& req);

class CMatchListWnd : public CGridWndBase {
 public:
  enum { kColumns = 9, kScrollID = 9192, kScrollWidth = 16, kIdsLink = 50262, kIdsCaptionFirst = 50263 };
  CMatchListWnd() = default;
  ~CMatchListWnd() override = default;

  // 0, or -1 when the window or its scroll bar could not be made.
  virtual int Create(CWnd* pParent, const RECT& rect, UINT nID);
  void InitColumns();
  virtual CModeData* GetSettings() = 0;
  void OnFontChanged();
  void OnColorChange();
  void AddNotify(const CMsgSymbolLines* pSet);
  void ClearRecords();
  void RemoveRecords(const CStringArray& ids, const CStringArray& keys, int nFlag);

  CMatchReportItemList& GetItems() { return m_items; }
  int GetFirstRow() const { return m_nFirstRow; }
  int GetHoverRow() const { return m_nHoverRow; }
  CFlatScrollbar& GetScrollBar() { return m_scroll; }
  // Fewer whole rows fit than there are executions.
  BOOL NeedsScrolling();

  // Widths fitted to the client width: columns dropped from the right (never
  // 0 to 2) while too wide, the spare pixels spread over the shown ones.
  static void FitWidths(int (&widths)[kColumns], BOOL (&shown)[kColumns], int nClientWidth, int nReserved);
  // The price cell's fill: 31 at the limit-up price, 33 at the limit-down
  // price, 0 for none.
  static int LimitFill(int nPrice, int nLimitUp, int nLimitDown);
  // The column's width before fitting; 0 without settings.
  int CalcColumnWidth(CDC* pDC, int nCol);

  void RecalcLayout() override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawTrackLine(int, int) override {}
  void NotifyResizeBegin(int) override {}
  void NotifyResizeEnd(int) override {}
  void DrawBackground(CDC* pDC, RECT* pRect) override;
  int GetTextHeight() override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;

 protected:
  virtual UINT QueryMessage() const = 0;
  void LayoutScrollBar();
  void UpdateScrollInfo();
  COLORREF Color(int nNumber);
  CFont* TextFont();
  CFont* DigitFont();
  int LinkWidth(CDC* pDC);
  CMatchReportItem ItemAtRow(int nRow) const;
  void RepaintRow(int nRow);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CFlatScrollbar m_scroll;
  CMatchReportItemList m_items;
  int m_nFirstRow = 0;
  int m_nHoverRow = -1;
  SCROLLINFO m_si{};
};

// The match report bar's list: settings of its own, which the bar compares
// with the main frame's.
class CMatchBarListWnd : public CMatchListWnd {
 public:
  enum { kListID = 9231 };
  int Create(CWnd* pParent, const RECT& rect, UINT nID) override;
  CModeData* GetSettings() override { return &m_own; }
  const CMatchReportBarData* GetBarSettings() const { return &m_own; }
  void SetSettings(const CMatchReportBarData* pData) {
    if (pData) m_own = *pData;
  }

 protected:
  UINT QueryMessage() const override { return WM_MATCH_BAR_QUERY; }

 private:
  CMatchReportBarData m_own;
};
