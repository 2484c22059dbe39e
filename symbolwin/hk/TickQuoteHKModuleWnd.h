#pragma once
// CTickQuoteHKModule_1Wnd: the Hong Kong page's quote summary (its child 0),
// 22 labelled rows of the symbol (quote fields, volume, market value, ticks,
// 10- and 20-day averages, yield, board and listing, earnings and price
// ratio, lot, currency, tick sizes), a flat scroll bar when not all fit.
// CTickQuoteHKModuleWnd: its child 3, the day's split of the volume at the
// bid and at the ask as a two-colour bar and one line of both percentages.
#include <map>

#include "FlatScrollbar.h"
#include "TickNoToolChildWnd.h"
#include "TickQuoteWnd.h"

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

class CTickQuoteHKModuleWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickQuoteHKModuleWnd)

 public:
  CTickQuoteHKModuleWnd() = default;
  ~CTickQuoteHKModuleWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnShowChild(BOOL bShown) override;
  void DrawTo(CDC* pDC, int nScale) override;
  // The page's 500 ms refresh: repaints at once until the split has settled.
  void RefreshRatio();
  // A split is settled once the bid share is a real part of the day's volume.
  static BOOL IsSettledSplit(const CString& strFirst, const CString& strSecond);
  const CString& GetFirstText() const { return m_strFirst; }
  const CString& GetSecondText() const { return m_strSecond; }

  // The percentage line's cells in rc: bid label, bid share, ask label, ask
  // share, from the labels' and the wider share's widths and a digit's.
  struct LineCells {
    CRect rcFirstLabel, rcFirst, rcSecondLabel, rcSecond;
  };
  static LineCells LayoutLine(const CRect& rc, int nFirstLabel, int nSecondLabel, int nShare, int nDigit);

 protected:
  // Only a Hong Kong share draws; other symbols leave the background.
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawRatio(CDC* pDC, const CRect& rc);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnPaneListNameMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void PaintRatio(CDC* pDC, BOOL bPrint);
  // Refills the side volumes; TRUE when they moved.
  BOOL RefillSideVolumes();

  CString m_strFirst, m_strSecond;
};
