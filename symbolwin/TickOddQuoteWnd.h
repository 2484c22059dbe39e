#pragma once
// CTickOddQuoteWnd (kind 31): the odd-lot quote of the pane's stock: ten rows
// of labelled fields in two columns, the bid against ask ratio row and the
// odd-lot book of five levels (with volume bars when they fit). Values are
// read from the key at every paint; a double click on a value hands its
// field to the trade pane. A symbol without odd-lot trading shows a notice.
#include <vector>

#include "TickChildWnd.h"

class CTickOddQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickOddQuoteWnd)

 public:
  static constexpr int kKind = 31;
  static constexpr int kRows = 10;

  CTickOddQuoteWnd();

  // The upper table's fields: rows 0-9 down the left column, then the right.
  static const std::vector<int>& GetFieldList();
  static UINT GetLabelID(int nField);
  // The value text of a field ("--" without one) and its value.
  static int GetFieldText(CStockKey* pKey, int nField, CString& strText);
  // The colour number of a price of the odd-lot book or day (limits 853/854
  // give 347/348, else against the reference 850; a market price 21).
  static int OddPriceColor(CStockKey* pKey, int nField, int nValue);
  // Shares nBudget among the columns: those wider than an even share keep
  // their width, the rest share what is left evenly. FALSE without columns.
  static BOOL ShareWidths(int nBudget, int* pWidths, int nCount);
  // The four depth columns in a width with gaps between them (nGap may grow).
  static void FitDepthColumns(int nWidth, int* pWidths, int& nGap);
  // The eight bar-table columns: the bars (1 and 6) shrink to fit, 0 when they cannot.
  static void FitBarColumns(int nWidth, int* pWidths, int& nGap);
  static BOOL HasOddLotPeriod(CStockKey* pKey);
  virtual BOOL IsQuickOrderEnabled() { return TRUE; }

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL DrawSubchartUnavailable(CDC* pDC) override;

  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hotSpots; }
  const CRect& GetUpperRect() const { return m_rcUpper; }
  const CRect& GetDepthRect() const { return m_rcDepth; }
  // Whether the last paint drew the book with bars.
  BOOL DrewBars() const { return m_bBars; }
  void Relayout();

 protected:
  struct Cell {
    CRect rcLabel, rcValue;
  };
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawParts(CDC* pDC);
  void DrawLabel(CDC* pDC, int nField, const CRect& rc, UINT nAlign);
  void DrawValue(CDC* pDC, int nField, CRect rc, const CRect& rcPart);
  void DrawRatioRow(CDC* pDC);
  void MeasureDepth(CDC* pDC, CStockKey* pKey);
  void DrawDepth(CDC* pDC, const int* pWidths, const int* pColumnOf, int nColumns, int nGap, BOOL bBars);
  int MaxDepthVolume(CStockKey* pKey);
  int TextWidth(CDC* pDC, int nRole, const CString& s) { return GetTextWidthCached(pDC, nRole, s, FALSE); }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::vector<CQuoteHitArea> m_hotSpots;
  Cell m_cells[2 * kRows];
  CRect m_rcUpper, m_rcRatio, m_rcDepth;
  int m_depthWidths[4] = {};
  int m_barWidths[8] = {};
  BOOL m_bBars = FALSE;
};
