#pragma once
// ZEVBaseWnd: the base of the time-and-sales lists of one symbol, one row
// per tick, newest at the bottom: tick list 1 with the special entries of
// list 28 merged in at their positions, a header, kept column widths, a
// flat scroll bar, and new ticks that scroll the list and paint only the
// new rows while it shows its end. The module's list replaces the column
// choice, header, cells and selection.
#include <FlatScrollbar.h>

#include <set>
#include <vector>

#include "TickChildWnd.h"

class ZEVBaseWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(ZEVBaseWnd)

 public:
  static constexpr int kWidthSlots = 9;
  static constexpr UINT kScrollBarID = 7600;
  static constexpr int kScrollBarWidth = 18;

  ZEVBaseWnd();

  // ---- what a list replaces
  virtual CRect GetHeaderRect(CDC* pDC, BOOL bLeaveRoom);
  virtual CRect GetListRect(CDC* pDC, BOOL bLeaveRoom);
  // Where the scroll bar stands while rows are hidden: the right edge beside the list.
  virtual CRect GetScrollBarRect(CDC* pDC);
  // Takes the widths measured; TRUE when they differed from the kept ones.
  virtual BOOL UpdateColumnWidths(CDC* pDC, BOOL bMeasureRows);
  virtual CString GetColumnTitle(int nField);
  // Rebuilds the shown list (the base: MergeExPriceTicks with reset).
  virtual void MergeTicksByPrice();
  // Tick list 1 with list 28's entries at their positions; rows only for
  // entries with a time. Without bReset only the new tail is added.
  virtual void MergeExPriceTicks(BOOL bReset);
  // New rows at the end: scrolls and paints only them while the end shows.
  virtual void OnTicksAdded(int nFlag);
  // The last tick changed in place (symbol type 2): its row repainted.
  virtual void OnLastTickUpdated();
  // Asks the key for list 28 when bRequest; TRUE when it did.
  virtual BOOL RequestTicks(CStockKey* pKey, BOOL bRequest);
  // Type 16 of sub-type 2, 201-204 or 301-304: the symbols with list 28.
  virtual BOOL IsSupportedSymbol(CStockKey* pKey);
  // The label after a row's price: a special row's own text, an ordinary
  // row's mark (39146, 39147); empty for none.
  CString GetRowLabel(int nEntry);
  const std::vector<int>& GetMergedList() const { return m_arMerged; }
  virtual void DrawRows(CDC* pDC, const CRect& rcHeader, const CRect& rcList);
  virtual void LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList);
  virtual void DrawHeader(CDC* pDC, const CRect& rcHeader, int nGap);
  virtual void DrawRowCells(CDC* pDC, const CRect& rcList, int nGap);
  virtual void DrawHeaderCell(CDC* pDC, const CRect& rcCell, int nField);
  virtual void DrawCell(CDC* pDC, CRect rcCell, int nEntry, int nField, int nListIndex);
  virtual void DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry);
  virtual void DrawPriceCell(CDC* pDC, const CRect& rcCell, int nEntry);
  virtual void DrawVolumeCell(CDC* pDC, const CRect& rcCell, int nEntry);
  virtual void MeasureHeaderWidths(CDC* pDC, std::vector<int>& widths);
  virtual void MeasureRowWidths(CDC* pDC, std::vector<int>& widths);
  virtual int GetVisibleRowCount(CDC* pDC);
  virtual int GetColumnGap(int nHeaderWidth);
  // The column set of a symbol type.
  virtual int GetColumnSet(int nSymbolType);

  // ---- the list's services
  // One field of a row entry: list 1's entry, or list 28's (-1 - index) for a
  // negative one; the entries of list 1 and the symbol's type.
  virtual int GetTickField(int nEntry, int nField);
  virtual int GetEntryCount();
  // The entries of list 28.
  virtual int GetSpecialCount();
  virtual int SymbolType();
  // The field's text; its value (0x80000000 without one).
  virtual int GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag = 0);
  // The key's report of new ticks in a list; FALSE without a key.
  virtual BOOL IsTickUpdated(int nList);
  // Recounts, sets the range and page; mode 1 scrolls to the newest rows.
  void UpdateScrollBar(int nMode);
  // The first and last visible list index; both -1 when none.
  void GetVisibleRange(BOOL bScroll, int& nFirst, int& nLast);
  // Cuts a text to the rectangle's width with "..." (flag unused).
  void FitCellText(CDC* pDC, CString& strText, const CRect& rc, int nFlag);
  virtual int GetRowHeight(CDC* pDC);
  // The columns (tick fields) of the current symbol's set.
  int GetColumnCount();
  int GetColumnField(int nColumn);
  const std::vector<int>& GetShownList() const { return m_arShown; }
  const std::vector<int>& GetColumnWidths() const { return m_arWidths; }
  int GetFirstRow() const { return m_nFirst; }
  virtual void ScrollRows(int nDelta);
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }

  // ---- the pane's calls
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnDraw(CDC* pDC) override { PaintBuffered(pDC); }
  // The chart's cursor on a trade: its row becomes the first shown (not past the last page).
  void SetCursorTickIndex(int nIndex) override;
  void OnFontChange() override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override { DrawContentTo(pDC); }

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // One text in a cell: the background, then the text on one line.
  void DrawCellText(CDC* pDC, const CRect& rc, CString strText, CFont* pFont, COLORREF clrBack, COLORREF clrText,
                    UINT nAlign);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  int m_aColumnSets[7][9];
  int m_aColumnCounts[7];
  std::vector<int> m_arShown;   // tick entries drawn, one a row
  std::vector<int> m_arWidths;  // kept column widths
  CFlatScrollbar m_wndScrollBar;
  int m_nFirst = -1;  // first row shown; -1 the newest rows
  int m_nLastRow = -1;  // the last row at the last scroll bar update
  BOOL m_bMeasured = FALSE;  // the rows were measured since the last paint
  BOOL m_bPlainMerge = FALSE;  // the merged list is list 1 alone (no special rows)
  std::vector<int> m_arOrdinary;     // i at entry i, one per trade of list 1
  std::vector<int> m_arMerged;       // with list 28's entries inserted
  std::set<int> m_marked[2];         // trades marked by list 28 (39146, 39147)
  CString m_strMark[2];
};
