#pragma once
// CAccOrderCancelRank: two top-ten tables of the orders cancelled so far
// today across a mainland market, read from the data service's ranking list
// symbols ("04AB.SH"/"04AA.SH" for the first market, "04BB.SH"/"04BA.SH" for
// the second), not from the pane's symbol. A selector strip on top switches
// the market; the tables stand side by side, or stacked when narrow, with
// flat scroll bars when they do not fit. A name links to its symbol; the
// right button gives its symbol menu.
#include <FlatScrollbar.h>
#include <zephStock.h>

#include <vector>

#include "DrawHelpers.h"
#include "ExchSelWnd.h"
#include "TickChildWnd.h"

class CAccOrderCancelRank : public CTickChildWnd {
  DECLARE_DYNCREATE(CAccOrderCancelRank)

 public:
  // The pane kind of the ranking of the accumulated cancellations.
  static constexpr int kKind = 50;
  static constexpr UINT kSelectorID = 109;
  static constexpr UINT kVScrollID = 7600;
  static constexpr UINT kHScrollID = 8551;
  static constexpr int kMaxColumns = 9;
  static constexpr int kRows = 10;
  static constexpr int kSelectorHeight = 30;
  static constexpr int kBar = 16;

  CAccOrderCancelRank();
  ~CAccOrderCancelRank() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL IsAvailable() override;

  virtual BOOL GetTitleWidths(int nTable, int* pWidths, BOOL& bChanged);
  virtual BOOL GetDataWidths(int nTable, int* pWidths, BOOL& bChanged);
  virtual BOOL UpdateColumnWidths(BOOL bIgnored, BOOL bWithData, int nTable);
  virtual CString GetColumnTitle(int nType) const;
  virtual CString GetTableTitle(int nTable) const;
  virtual void RebuildRows();
  // The ranking symbol of a table (t 0 or 1) for the market choice.
  virtual CString GetListSymbolId(int nChoice, int t) const;

  // ---- what tests and the layout read
  const CString& GetSymbolID(int nTable) const { return m_strSymbol[nTable == 2 ? 1 : 0]; }
  CStockKey* GetTableKey(int nTable) const { return m_pKey[nTable == 2 ? 1 : 0]; }
  const std::vector<int>& GetRows(int nTable) const { return m_rows[nTable == 2 ? 1 : 0]; }
  int GetLayoutMode() const { return m_nLayout; }
  BOOL IsVScrollShown() const { return m_bVBar; }
  BOOL IsHScrollShown() const { return m_bHBar; }
  int GetHotRow() const { return m_nHot; }
  int GetColumnWidth(int i) const { return i >= 0 && i < kMaxColumns ? m_anWidth[i] : 0; }
  int GetRowHeight();
  int GetTableWidth();
  CRect GetContentRect();
  const CRect& GetRowArea(int nTable) const { return m_rcRows[nTable == 2 ? 1 : 0]; }
  CExchSelWnd& GetSelector() { return m_wndSel; }
  CFlatScrollbar& GetScrollBar(BOOL bVertical) { return bVertical ? m_barV : m_barH; }
  int HitTestRow(CPoint pt);
  // The symbol of a row of table 1 (0-9) or 2 (10-19); empty without an entry.
  CString GetRowSymbol(int nRow);
  // The text of an entry's field: index >= 0 of series 1, < 0 of series 28 at |i| - 1.
  static CString GetEntryText(CStockKey* pKey, int nIndex, int nField);
  // "1234567.5" as "1,234,567.5".
  static CString FormatThousands(const CString& strText);
  // A raw price of the symbol's scale at two decimals, grouped; empty for an unknown symbol.
  static CString FormatRankPrice(const CString& strSymbol, int nRaw);
  static int GetColumnGap(int nGap) { return nGap < 4 ? 4 : nGap; }
  void ChooseLayout();
  void LayoutScrollBars(int nReason);
  void OnRowClick(CPoint pt, BOOL bDouble);
  LRESULT OnSelectSeries(WPARAM wParam, LPARAM lParam);

 protected:
  // Whether the login grants the exchange's depth (login item 28).
  virtual BOOL IsGranted(int nExchange) { return IsLoginInfoFlagSet(nExchange); }
  void SubscribeTable(int t);
  void UpdateBar(CFlatScrollbar& bar, BOOL bNeeded, const CRect& rc, int nMax, int nPage, int nReason);
  void DrawTables(CDC* pDC);
  void DrawBox(CDC* pDC, const CRect& rc, int nKind);
  void DrawTitleBar(CDC* pDC, const CRect& rc, int nTable);
  int DrawTimeLabel(CDC* pDC, const CRect& rc, int nTable, BOOL bMeasureOnly);
  void DrawHeaderRow(CDC* pDC, const CRect& rc, int nTable, int nGap);
  void DrawRows(CDC* pDC, const CRect& rc, int nTable, int nGap, BOOL bStretchLast);
  void DrawCell(CDC* pDC, const CRect& rc, int nTable, int nRow, int nType, COLORREF clrRow);
  CString GetCode(int t, int nRow, int nChars);
  // A row's text of tick field 258 or, as a price, 48; empty without an entry.
  CString GetFieldCell(int t, int nRow, int nField);
  CString GetNameText(int t, int nRow, CString* pSymbol);
  CString GetSymbolSuffix() const { return m_nChoice == 1 ? ".SZ" : ".SH"; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnSelectQuery(WPARAM, LPARAM) { return 0; }
  afx_msg LRESULT OnExchSelect(WPARAM wParam, LPARAM lParam) { return OnSelectSeries(wParam, lParam); }
  DECLARE_MESSAGE_MAP()

  CExchSelWnd m_wndSel;
  CFlatScrollbar m_barV, m_barH;
  CStockkeyPoolMgr m_pool;
  CStockKey* m_pKey[2] = {nullptr, nullptr};
  CString m_strSymbol[2];
  int m_nChoice = 0;  // the market of the symbols: 0 first, 1 second
  int m_nColumns[2] = {3, 3};
  int m_aTypes[2][kMaxColumns] = {{3, 2, 51}, {3, 2, 51}};
  int m_anWidth[kMaxColumns] = {};
  std::vector<int> m_rows[2];
  int m_nLayout = 0;
  BOOL m_bVBar = FALSE, m_bHBar = FALSE;
  CRect m_rcRows[2];
  int m_nHot = -1;
  BOOL m_bInitialized = FALSE;
  BOOL m_bPoolReady = FALSE;
};
