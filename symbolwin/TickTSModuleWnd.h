#pragma once
// CTickTSModuleWnd: the list of the stand-alone time-and-sales module. It
// shows trades of tick list 1 chosen by a filter the module's filter page
// sends (0x700): a range of tick field 223, the kinds (221) and sub-kind
// (222) for symbols of type 32, and optionally only the records paired
// through their match key (220). Symbols of type 32 show the extra fields;
// others the usual time, price and volume columns.
#include <bitset>

#include "ZEVBaseWnd.h"

#define WM_TS_SET_FILTER 0x700
#define WM_TS_REBUILD 0x800
#define WM_TS_SET_SUBKIND 0x801

// The filter a text names; what the text gives and whether it was accepted.
struct CTSModuleFilter {
  int nLower = 1, nUpper = 180;
  std::bitset<6> kinds = std::bitset<6>(0x3F);
  int nSubKind = 0;
  BOOL bPairing = FALSE;
  // "range-kinds-selection", each a comma list of numbers. FALSE (nothing
  // changed) for fewer than three parts, a range of fewer than three numbers,
  // an empty part, or an item that is no number of at most 2147483647.
  BOOL Parse(LPCSTR lpszText);
};

class CTickTSModuleWnd : public ZEVBaseWnd {
  DECLARE_DYNCREATE(CTickTSModuleWnd)

 public:
  static constexpr int kPairedSymbolType = 32;

  CTickTSModuleWnd() = default;

  // ---- the filter
  const CTSModuleFilter& GetFilter() const { return m_filter; }
  BOOL IsKindSelected(int nKind, int nSubKind) const;
  // "kinds&subkind": the kind set as a number (bit k = kind k) and the sub-kind.
  void GetNavText(CString& strText) const;
  // From the navigation text: kinds 1-5 of the set are taken.
  BOOL SetKinds(int nKinds);
  BOOL SetSubKind(int nValue);
  // Applies a filter text; 0 (logged, filter unchanged) when refused.
  LRESULT ApplyFilterText(LPCSTR lpszText);
  void RebuildAndRefresh();

  // ---- rows
  // The row's colour number; FALSE when no row colour applies (20).
  static BOOL GetRowColor(int nRowType, int nListIndex, int* pColor);
  // The row type and paired entry of a shown entry.
  void ResolvePair(int nEntry);
  int GetRowType() const { return m_nRowType; }
  int GetPairedEntry() const { return m_nPairedEntry; }
  const std::vector<int>& GetOtherList() const { return m_arOther; }
  // The cell texts of this window's drawers (for the row being drawn).
  CString GetCellText(int nEntry, int nField);
  static CString KindLabel(int nKind);
  static CString SubKindLabel(int nSubKind);
  static CString RowTypeLabel(int nRowType);

  // ---- ZEVBaseWnd
  CRect GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) override;
  BOOL UpdateColumnWidths(CDC* pDC, BOOL bMeasureRows) override;
  CRect GetListRect(CDC* pDC, BOOL bLeaveRoom) override;
  CString GetColumnTitle(int nField) override;
  void MergeTicksByPrice() override;
  // The module's filter builds its rows whole, with or without a reset.
  void MergeExPriceTicks(BOOL) override { MergeTicksByPrice(); }
  void LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) override;
  void DrawHeaderCell(CDC* pDC, const CRect& rcCell, int nField) override;
  void DrawRowCells(CDC* pDC, const CRect& rcList, int nGap) override;
  void DrawCell(CDC* pDC, CRect rcCell, int nEntry, int nField, int nListIndex) override;
  void DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) override;
  void DrawPriceCell(CDC* pDC, const CRect& rcCell, int nEntry) override;
  void DrawVolumeCell(CDC* pDC, const CRect& rcCell, int nEntry) override;
  void MeasureHeaderWidths(CDC* pDC, std::vector<int>& widths) override;
  void MeasureRowWidths(CDC* pDC, std::vector<int>& widths) override;
  int GetVisibleRowCount(CDC* pDC) override;
  int GetColumnGap(int nHeaderWidth) override;

 protected:
  int GetModuleRowHeight(CDC* pDC);
  // The entry whose fields a cell shows: the paired one, but the time is the row's own.
  int CellEntry(int nEntry, int nField) const;
  void DrawModuleCell(CDC* pDC, const CRect& rcCell, const CString& strText, BOOL bDigits, UINT nAlign);

  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnSetFilter(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRebuild(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSubKind(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CTSModuleFilter m_filter;
  int m_nRowType = 0;
  int m_nPairedEntry = -1;
  int m_nRowColor = 20;  // of the row being drawn
  std::vector<int> m_arOther;  // set aside by the filter: candidates for pairing
  int m_nLoggedCount = -1;     // trades when the list last wrote its count
};
