#pragma once
// The benchmark page (kind 26) of the single-symbol pane: the market
// benchmark chosen for the pane (the first symbol of the benchmark list in
// use, else "TSE.TW"), drawn from a quote key of its own: its name as a link,
// six quote figures in two rows, an index's market table and its intraday
// line on a time axis over the day's sessions or a tick axis that follows
// the newest ticks, against a value scale by the pane's YScale rule (the
// limits, an automatic range, or a band around the reference price), split
// at the reference price when it lies inside.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "TickChildWnd.h"

class CBenchMarkWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CBenchMarkWnd)

 public:
  static constexpr int kKind = 26;
  static constexpr UINT kMsgSetSymbol = WM_USER + 513;  // 1537
  CBenchMarkWnd() = default;
  ~CBenchMarkWnd() override;

  // The chart again after the pane's chart settings changed; repaints.
  void RefreshChart();
  void OnSettingsChange() override { RefreshChart(); }
  // The YScale and Percent the chart was last figured with.
  int GetYScale() const { return m_nYScale; }
  int GetPercent() const { return m_nPercent; }

  // The benchmark again for the pane's symbol and settings.
  void OnSymbolChange() override;
  // Shown: the benchmark is chosen again; hidden: its key goes.
  void OnShowChild(BOOL bShown) override;
  void OnPaneShow(BOOL bShown) override { OnShowChild(bShown); }
  // Fonts change the label widths, the levels and on a tick axis the ticks that fit.
  void OnFontChange() override;
  // Resets the benchmark's key took, and records of the pane's symbol (its
  // quote, its trades of list 1) or of the benchmark, refresh the key and
  // repaint the page.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // Whether a record of kind 3-6 concerns the pane's own symbol (kinds 4-6:
  // its list 1).
  BOOL IsRecordForSymbol(int nKind, const void* pRecord);
  // Through the off-screen DC, drawing only within the paint's box.
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int) override {
    m_bCopying = TRUE;
    DrawContentTo(pDC);
    m_bCopying = FALSE;
  }
  void DrawContent(CDC* pDC, const CRect& rc) override;

  // Makes the benchmark's key through the stock manager: item 0 of the
  // settings' benchmark list in use, else "TSE.TW" (the old key kept when
  // that cannot be made). The new key, or null.
  CStockKey* ChooseBenchmark();
  CStockKey* GetBenchKey() const { return m_pBenchKey.get(); }
  // The name's rectangle of the last paint (a click there links the benchmark).
  const CRect& GetTitleRect() const { return m_rcTitle; }
  // The six figures, 48 78 51 over 47 79 52.
  static constexpr int kQuoteFields[6] = {48, 78, 51, 47, 79, 52};
  // A figure's label (the price's by symbol type).
  static CString GetFieldTitle(int nField, int nSymbolType);
  // A figure's text of the benchmark ("--" when it has none); its raw value.
  int FormatFieldValue(int nField, CString& strText) const;
  // An index's market table: the buy, sell and trade rows of 40 41 117,
  // 42 43 118 and 97 98 119, then the buy side less the sell side.
  static constexpr int kMarketFields[9] = {40, 41, 117, 42, 43, 118, 97, 98, 119};
  // "%+.2f" of (a - b) x scale and its colour number (28 up, 27 even, 29 down).
  static CString FormatDifference(int a, int b, double dScale, int* pColour);
  // Whether the page shows the market table: a type-2 benchmark on screen,
  // one of sub-exchange "T" when copied or printed.
  BOOL ShowsMarketTable() const;
  // The market table's rectangle of the last paint (empty when not drawn).
  const CRect& GetMarketRect() const { return m_rcMarket; }
  // Field 48's mark beside the value: the exchange's day marks (e, d, c),
  // the state codes of field 5 (s ! * #), else the arrow against field 82
  // (nArrow 1 up, 0 level, -1 down; 2 none). Empty text and nArrow 2: none.
  static CString PriceMarkOf(int nExch, int nState714, int nState5, int nField82, int nValue, int* pColour, int* pArrow);
  // Field 51's colour: an index-like type (2, 3, 4, 11) by the last price
  // against the one before (field 82 against 48), others by the side of the
  // last trade (field 53's text: 1 at the bid, 2 at the ask).
  static int VolumeColourOf(int nSymbolType, int nSide53, int nField82, int nField48);
  static constexpr UINT kMarketHeaders[3] = {42031, 42032, 42030};
  static constexpr UINT kMarketTitles[4] = {39011, 39012, 39001, 40443};
  // The tables' columns in a width for a label width, a value width and a
  // gap: three columns sharing the width while three labels and values fit
  // with two gaps, else as many label-and-value columns as fit.
  struct Columns {
    int count, width, gap;
  };
  static Columns FitColumns(int nWidth, int nLabel, int nValue, int nGap);
  // Cell nCol of a row: a column, the first that does not fit running to the
  // right edge, empty past it.
  static CRect ColumnCell(const Columns& c, const CRect& rc, int nCol, int nHeight);

  // ---- the chart's horizontal axis
  // Sessions from the packed trading times HHMMhhmm (t1 <= 0: none) with a
  // closing margin in minutes on the last session, in seconds of the day.
  static void SessionsOf(int t0, int t1, int nMargin, int start[2], int end[2]);
  // x of a time in seconds over the sessions (never divides by an empty day).
  static int MapTimeToX(const int start[2], const int end[2], int nLeft, int nRight, int t);
  // The first tick shown after n ticks on a plot w wide at nPixels a tick:
  // new ticks fill 80 percent of it before the axis moves.
  static int ScrollFirstTick(int n, int nFirst, int w, int nPixels);
  static int FollowFirstTick(int n, int nFirst, int w, int nPixels);
  static int TickPixelsForWidth(int cx) { return cx <= 100 ? 1 : cx <= 200 ? 2 : 4; }
  // Whether a time label starting at nLeft clears the one before (ending at
  // nPrevEnd, INT_MIN for none) by nGap; the tick axis' denser labels keep
  // that gap on both sides.
  static BOOL TimeLabelClears(int nPrevEnd, int nLeft, int nGap, BOOL bTickAxis) {
    return nPrevEnd == INT_MIN || nPrevEnd + nGap < nLeft - (bTickAxis ? nGap : 0);
  }
  void ResetChart();
  void UpdateAxisMode();
  void CalcSessions();
  void CacheTickTimes();
  BOOL UpdateScroll();
  void FollowNewestTick();
  void RefitToArea();
  void RecalcChart();
  int TimeToX(int nLeft, int nRight, int t) const { return MapTimeToX(m_nSessionStart, m_nSessionEnd, nLeft, nRight, t); }
  int TickToX(int nLeft, int i) const;
  // What a new tick changes of the chart: the stroke to the newest tick (on a
  // tick axis with the newest time's label and mark); empty without ticks or a chart.
  CRect NewestTickRect();
  BOOL IsTickAxis() const { return m_bTickAxis; }
  int GetFirstTick() const { return m_nFirstTick; }
  int GetTickPixels() const { return m_nTickPixels; }
  const int* GetSessionStarts() const { return m_nSessionStart; }
  const int* GetSessionEnds() const { return m_nSessionEnd; }
  struct ChartGeom {
    CRect plot, labels, times;  // the plot, the value labels' column, the time labels' row
  };
  // The chart's parts in rc; FALSE when there is none.
  BOOL ChartLayout(CDC* pDC, CRect rc, ChartGeom& g);

  // ---- the value scale
  void ClearYRange() { m_nYMax = m_nYMin = 0; }
  BOOL CalcYRange();
  void CalcYGrid();
  void CalcYLabelWidth();
  int GetYMax() const { return m_nYMax; }
  int GetYMin() const { return m_nYMin; }
  std::vector<int> GetYLevels() const;
  int GetYLabelWidth() const { return m_nYLabelWidth; }
  // The reference price: field 6, else the first positive trade; none 0x80000000.
  int RefPrice() const;
  // 1 range class by symbol type and limits; label class 0 price, 1 index, 2 FX.
  int RangeClass() const;
  int LabelClass() const;
  // A value's label text (index form, price text, or the ratio against the reference under YLabel 2).
  CString LevelText(int nValue) const;
  // y of a value on the scale of plot (split at the reference in positions 1 and 2).
  int ValueToY(int nValue, const CRect& rcPlot) const;
  static int PriceToY(int v, int nTop, int nBottom, int nMax, int nMin);
  // The step rule of the levels: FALSE without a step.
  static BOOL LevelStep(int nSteps, int nRows, int nUnit, int nSpan, int nMost, BOOL bSplit, int& nStep, int& nCount);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  // 1537: a symbol id (wParam) for the pane's settings, unless they are locked.
  afx_msg LRESULT OnSetSymbol(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DropKey() { m_pBenchKey.reset(); }
  void DrawQuoteTable(CDC* pDC, CRect& rc);
  void DrawMarketTable(CDC* pDC, CRect& rc);
  void MeasureColumns(CDC* pDC, int& nLabel, int& nValue, int& nGap);
  // A cell's label in its left nLabel pixels and its value right-aligned in the rest.
  void DrawLabelValue(CDC* pDC, const CRect& cell, const CString& label, int nLabelColour, const CString& value,
                      int nValueColour, int nLabel, int nRightInset = 0);
  // Field 48's mark in its column; field 78's triangle at the left of its value column.
  void DrawPriceMark(CDC* pDC, const CRect& rcMark, int nValue);
  void DrawChart(CDC* pDC, const CRect& rc);
  // The value scale's ends and plot for drawing (the band and its narrowed plot in mode 4).
  struct Scale {
    CRect plot;
    int max = 0, min = 0, ref = 0, position = 3, split = 0;
  };
  Scale MakeScale(const CRect& rcPlot) const;
  int ScaleY(const Scale& s, int v) const;
  int RangeMode(int* pClass) const;
  BOOL AutoRange(int nClass, int& hi, int& lo) const;
  void FxRound(int& hi, int& lo) const;
  int ReferencePosition() const;
  int RowHeightH(CDC* pDC);
  // The plot of the whole client rectangle, as the scroll and levels figure it.
  BOOL ClientGeom(ChartGeom& g);
  void DrawXAxis(CDC* pDC, const ChartGeom& g);
  void DrawYAxis(CDC* pDC, const ChartGeom& g);
  void DrawValueLabel(CDC* pDC, const ChartGeom& g, int nValue, int y);
  void DrawLine(CDC* pDC, const ChartGeom& g);
  void DotLine(CDC* pDC, int x1, int x2, int y, BYTE nPattern, int nColour);
  // The full recalculation of a reset or new settings.
  void RecalcAll();
  std::unique_ptr<CStockKey> m_pBenchKey;
  CRect m_rcTitle;
  CRect m_rcMarket;
  CRect m_rcChart;  // the chart's area at the last paint on screen
  BOOL m_bCopying = FALSE;
  int m_nYScale = 0;
  int m_nPercent = 0;
  BOOL m_bTickAxis = FALSE;
  int m_nSessionStart[2] = {-1, -1};
  int m_nSessionEnd[2] = {-1, -1};
  int m_nFirstTick = -1;
  int m_nTickPixels = 1;
  std::vector<int> m_arrTickTimes;
  int m_nYMax = 0, m_nYMin = 0;
  int m_nYLevels[10] = {};
  int m_nYLabelWidth = 0;
  CString m_strTip;  // the last tip text handed out
  std::wstring m_strTipW;
};
