#pragma once
// CTickQuoteHKModule_1Wnd: the Hong Kong page's quote summary (its child 0),
// 22 labelled rows of the symbol (quote fields, volume, market value, ticks,
// 10- and 20-day averages, yield, board and listing, earnings and price
// ratio, lot, currency, tick sizes), a flat scroll bar when not all fit.
#include <map>

#include "FlatScrollbar.h"
#include "TickNoToolChildWnd.h"

class CTickQuoteHKModule_1Wnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickQuoteHKModule_1Wnd)

 public:
  static constexpr int kRows = 22;
  static constexpr UINT kIdsFirstLabel = 42101;
  static constexpr UINT kScrollBarID = 9687;
  static constexpr int kBarWidth = 16;
  static constexpr int kTextMax = 259;
  static constexpr int kHistoryBlock = 16;

  struct Row {
    CString text;
    int value = kNoValue;
  };
  static constexpr int kNoValue = static_cast<int>(0x80000000);

  CTickQuoteHKModule_1Wnd() = default;
  ~CTickQuoteHKModule_1Wnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  void LoadRows();
  const Row* GetRow(int nRow) const;
  // The average price of n days ("%.3f") from the history asked for with the
  // symbol, today's price first while it lacks today; "--" when short.
  CString FormatAverage(int nDays);
  // The price over the earnings per share ("%.3f"); "--" for a missing or zero value.
  static CString FormatPriceRatio(int nPrice, int nEarnings, int nDecimals);
  // The top row after a scroll code, for a visible row count.
  static int ScrollTop(int nTop, int nVisible, UINT nCode, int nThumb);
  int GetTopRow() const { return m_nTop; }
  int GetVisibleRows() const { return m_nVisible; }
  BOOL IsScrollBarShown() const { return m_wndScroll.GetSafeHwnd() && m_wndScroll.IsWindowVisible(); }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Relayout();
  int RowHeight(CDC* pDC);
  void DrawRows(CDC* pDC);
  CString FieldText(int nField, int* pValue);

  std::map<int, Row> m_rows;
  CFlatScrollbar m_wndScroll;
  int m_nTop = 0;
  int m_nVisible = kRows;
  BOOL m_bReloaded = FALSE;
};
