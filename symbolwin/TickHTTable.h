#pragma once
// CTickHTTableBase: a scrolling table of one tick list of the pane's
// symbol, one row per tick, holding only the ticks' indexes (values are read
// from the key while painting). Columns only grow between symbol and font
// changes; appended ticks scroll the body and paint only the new band. The
// HT tick tables (kinds 38 and 39) are built on it.
#include <FlatScrollbar.h>
#include <ZephToolTip.h>
#include <ZephTwoStateBtn.h>

#include <vector>

#include "TickChildWnd.h"

struct HTCRow {
  int nTick = 0;
  BYTE bGroup = 0;
};

// A column set of a table: its tick list (0: the window's own) and fields.
struct HTColumns {
  int list;
  int count;
  int fields[7];
};

constexpr int kHTNone = static_cast<int>(0x80000000u);

class CTickHTTableBase : public CTickChildWnd {
  DECLARE_DYNAMIC(CTickHTTableBase)

 public:
  static constexpr int kMaxColumns = 7;
  static constexpr UINT kOrderBitmap = 7656;

  ~CTickHTTableBase() override;
  // The tables draw only while system pages are being edited (or, kind 39, by a page's HTType).
  static BOOL IsEditingSystemPages();

  // ---- what a table shows (the derived windows)
  virtual int GetListNo() const { return 0; }
  virtual int GetColumnCount() const { return 0; }
  virtual int GetColumnField(int) const { return 1; }
  virtual BOOL IsNewestFirst() const { return FALSE; }

  // ---- rows, scrolling and columns
  const std::vector<HTCRow>& GetRows() const { return m_rows; }
  int GetVisibleCount() const;
  BOOL IsScrollNeeded() const { return GetVisibleCount() >= 0 && static_cast<int>(m_rows.size()) > GetVisibleCount(); }
  void UpdateScrollInfo(int nReason);
  // The rows shown, first to last in drawing order (-1, -1 for none).
  void GetVisibleRange(BOOL bScroll, int& nFirst, int& nLast) const;
  BOOL UpdateColumnWidths();
  int GetColumnWidth(int i) const { return i >= 0 && i < kMaxColumns ? m_anWidth[i] : 0; }
  int GetColumnGap() const;
  // Column i's cell on visual row r (-1: the header).
  CRect GetCellRect(int i, int r) const;
  const CRect& GetHeaderRect() const { return m_rcHeader; }
  const CRect& GetBodyRect() const { return m_rcBody; }
  int GetRowHeight() const { return m_nRowH; }
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }
  CZephTwoStateBtn& GetOrderButton() { return m_btnOrder; }
  // The text a cell shows when it is too narrow for it: 39123 below "9..." (numeric) or "國...".
  static BOOL NeedsShortText(int nWidth, int nTextWidth, int nSampleWidth) {
    return nTextWidth > nWidth && nWidth < std::min(nSampleWidth, nTextWidth);
  }
  CString FitCellText(CDC* pDC, const CString& strText, const CRect& rc, BOOL bNumeric);
  void RepaintAppended();
  // What the last appended ticks did: the body scrolled by (pixels, 0 none) and the band painted.
  int GetLastScrollShift() const { return m_nLastShift; }
  const CRect& GetLastAppendBand() const { return m_rcLastBand; }

  // A cell's text and the font role it is measured in.
  virtual CString GetCellText(int nRow, int nField, int& nRole) = 0;
  virtual CString GetColumnTitle(int nField) const = 0;

 protected:
  // Paints the rows and headers of the table (rc the part to paint).
  virtual void DrawTable(CDC* pDC, const CRect& rc) = 0;
  // The window's own layout of table, header, body, bar and button.
  virtual void RecalcLayout() = 0;
  // Widths: every column at least an equal share of the body.
  virtual BOOL UsesMinimumShare() const { return TRUE; }
  virtual BOOL ClampsGapToTen() const { return FALSE; }
  // Whether the scroll bar may show now (a mode of the window).
  virtual BOOL CanShowScrollBar() const { return TRUE; }
  virtual BOOL ChecksSplitOnAppend() const { return TRUE; }

  // The scroll bar (visible style), the order button and the tips; FALSE when one cannot be made.
  BOOL CreateTableControls(UINT nScrollBarID, UINT nOrderButtonID, BOOL bOrderVisible);
  // A new size: the window's own controls (LayoutControls), the table, scroll
  // range and widths again; the bar hides while minimised or empty.
  void ResizeTable(UINT nType, int cx, int cy);
  virtual void LayoutControls() {}
  // The header's titles in colour 92 on 20, each aligned as asked.
  void DrawHeaderTitles(CDC* pDC);
  virtual UINT GetHeaderAlign(int) const { return DT_RIGHT; }
  // The notice that the window belongs to system pages, over the whole client area.
  void DrawSystemPageNotice(CDC* pDC);
  void LogRows(LPCSTR lpszClass, const CString& strDetail);
  void ClearRows();
  void ShowScrollBar(BOOL bShow);
  void MeasureHeights(CDC* pDC);
  // The header band and body within a table rectangle, narrowed while the bar shows.
  void PlaceHeaderAndBody(const CRect& rcTable, int nBarTop, int nBarBottom, const CRect& rcOrder);
  // The order flag from the settings (flip: inverted and stored), the button and its tip.
  void SyncOrderToggle(BOOL bFlip, BOOL bMarkPage, UINT nTipOldest, UINT nTipNewest);
  BOOL GetScrollInfoNow(SCROLLINFO& si);
  void PaintNow(const CRect& rc);
  void PrintControls(CDC* pDC, int nScale);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  std::vector<HTCRow> m_rows;
  int m_anWidth[kMaxColumns] = {};
  CRect m_rcTable, m_rcHeader, m_rcBody;
  int m_nHeaderH = 0, m_nRowH = 0;
  int m_nLastRow = -1;
  BOOL m_bNewestFirst = FALSE;
  CFlatScrollbar m_wndScrollBar;
  CZephTwoStateBtn m_btnOrder;
  CZephToolTip* m_pTip = nullptr;
  int m_nLastShift = 0;
  CRect m_rcLastBand;
};
