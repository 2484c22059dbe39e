#pragma once
// The effect pane's comparison chart: one line per symbol of its percentage
// change from the first bar of the date range, on one shared scale, with a
// legend of names and their latest change. It keeps a list of series (a quote
// key and its bar frequency) the pane hands it.
#include <afxwin.h>

#include <afxcmn.h>

#include <functional>
#include <vector>

#include "LumoApp.h"
#include "ToolPaneBase.h"
#include "ToolYValueWnd.h"

class CEffectModeData;
class CEffectPaneWnd;
class CStockKey;
struct ZephHistData;

// Paints a window's client area through a memory bitmap (straight into the
// paint DC when none can be made), so a repaint never flickers.
void PaintThroughMemoryDC(CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& draw);

class CEffectCompareWnd : public CToolPaneBase {
 public:
  static constexpr UINT kControlID = 9206;
  static constexpr int kMaxSeries = 7;

  struct Point {
    int nDate;       // YYYYMMDD
    double dChange;  // percent from the range's first close
    int nOpen = 0, nHigh = 0, nLow = 0, nClose = 0;  // the bar's prices
  };
  struct Series {
    CStockKey* pKey = nullptr;
    int nFreq = 8;
    std::vector<Point> points;
    int nFirstClose = 0;  // the range's first bar's close, 0 without bars
  };

  CEffectCompareWnd() = default;
  ~CEffectCompareWnd() override = default;

  // Adds or updates one symbol's series; 0 without a key.
  int AddSeries(CStockKey* pKey, int nFreq);
  void ClearSeries();
  const std::vector<Series>& GetSeries() const { return m_series; }
  // The scheme colour number of series n's line, legend and inspector rows:
  // 371 for the main symbol, 372 + j for the comparison entry j of the
  // settings' list (whatever order the series were added in).
  int SeriesColorNumber(size_t n);
  // The range the comparison starts and ends at (dates YYYYMMDD).
  void SetRange(int nFrom, int nTo);
  int GetRangeFrom() const { return m_nFrom; }
  int GetRangeTo() const { return m_nTo; }
  // Adds or updates one symbol's series and loads its bars over the range;
  // 0 without a key.
  int LoadSymbolSeries(CStockKey* pKey, int nFreq);
  // Loads every series again over the range; repaints when bRepaint.
  void Recalc(int bRepaint);
  // ---- one symbol's load: the range's bars (ten more) up to its end, cut
  // to the range and joined by today's bar from the quote.
  // The start of a date's period (YYYYMMDD): weeks (9, 12) its Sunday,
  // months (10, 13) the first; other frequencies the date itself.
  static int GetPeriodStart(int nFreq, int nDate);
  // Drops the bars before the first one of the period starting at nStart
  // (keeping the one before when none starts there), moves the rest to the
  // front and zeroes the tail; the count left.
  static int TrimToRange(ZephHistData* pBars, int nCount, int nFreq, int nStart);
  // Today's bar of a key's quote (and last trade); FALSE without a valid
  // quote or its date.
  static BOOL BuildInstantBar(CStockKey* pKey, ZephHistData* pOut);
  // Today's bar against the history: -1 not used (the range ends before
  // it), 1 it belongs to the last bar's period, 0 appended.
  static int AppendInstantBar(int nFreq, int nInstant, int nLastHist, int nEnd);
  // A data reset: the series' changes are computed again and repainted; a
  // tool working here is attached again, the inspector on the last date.
  void Refresh();
  // Cancels a drawing tool, loads the main and compare series from the pane
  // again; a tool that was working here comes back, the inspector on the last date.
  void ReloadAll();
  // The inspector on the axis' last date; FALSE without dates or a painted plot.
  BOOL ShowInspectValue(BOOL bFlag);
  // An arrow key's move of the inspector's point: nDx dates along the axis
  // (held at its ends), the value then that of the first symbol with a bar
  // on the date (the main one first); nDy steps of 2 % of the scale down,
  // held inside it. Always TRUE with an axis.
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int nDx, int nDy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  // The status line of a point: the main symbol, the date by the
  // frequency, its bar's open, high, low and close there (hundredths; 0
  // without a bar) and the point's value.
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  // The cross's labels: the value ("%.1f") beside the value axis at its
  // row, the date under the plot at its x; hidden when not shown.
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  CToolYValueWnd& GetValueTag() { return m_wndValueTag; }
  CToolYValueWnd& GetDateTag() { return m_wndDateTag; }
  // The date of a point as the status line gives it by FreqType: days
  // "y/mm/dd", weeks "y/mm Wk:w", months "y/mm".
  static CString PointDateText(int nDate, int nFreqType);
  // A series' change on an axis key's own bar; FALSE when it has none there.
  static BOOL ChangeOnKey(const Series& s, int nKey, int nFreqType, double* pOut);
  // Market data the pane passed on: a notice its keys took redraws the lines.
  void OnQuoteNotify(int nKind, const void* pRecord, int nResult);
  // The chart into a DC (printing), at its client size.
  void DrawTo(CDC* pDC);
  // The lines' highest and lowest change in percent (0 always inside).
  void GetDataRange(double* pMax, double* pMin) const;
  // The chart's rectangles in a client: a 2-pixel border; the value axis the
  // rightmost nWidest pixels; the chart left of it (2 pixels apart) from
  // nTop down, its foot of nFontHeight * 3 / 2 + 2 pixels the time axis, the
  // rest shrunk by 1 the plot. A label as wide as the client leaves no chart.
  struct Layout {
    CRect rcValue, rcTime, rcPlot;
  };
  static Layout CalcLayout(const CRect& rcClient, int nTop, int nWidest, int nFontHeight);
  // The last layout's axes.
  const CRect& GetValueAxisRect() const { return m_rcValueAxis; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  // One label of the value axis: its row and text.
  struct ValueLabel {
    int y;
    CString text;
  };
  // The value scale of a data range over a plot: a margin for the labels
  // at both ends, the ends cut to whole percents, a step that fits the rows
  // of the font height (at most 12) and labels at 0 and its multiples. A
  // flat range takes its margin from dSpread. FALSE (nothing changed)
  // without a row.
  static BOOL CalcValueScale(double dSpread, const RECT& rcPlot, int nFontHeight, double& dMax, double& dMin,
                             std::vector<ValueLabel>* pLabels, double* pStep);
  const std::vector<ValueLabel>& GetValueLabels() const { return m_valueLabels; }
  double GetScaleMax() const { return m_dTop; }
  double GetScaleMin() const { return m_dBottom; }
  // ---- the date range of the settings' RangeMode: 0 from the start of
  // RangeType to today, 1 from HistDate to today, 2 StartDate to EndDate
  // (YYYYMMDD); FALSE without settings.
  BOOL GetDateRange(int* pStart, int* pEnd);
  // The start (YYYYMMDD) of a range type ending on nToday: 0-3 one, two,
  // three and six months back, 4 the year's first day, 5-9 one to five
  // years back, a missing day the month's last; -1 for another type.
  static int CalcRangeStart(int nType, int nToday);
  // Change of a close from a base close, in percent; 0 for no base.
  static double ChangeOf(int nClose, int nBase);

  // ---- the time axis: one slot per date, each point at its slot's centre
  static constexpr double kNoValue = -2147483648.0;
  // The centre x of slot i of (last - first + 1) equal slots; 0 for a bad range.
  static int SlotCenterX(const RECT& rcPlot, int i, int nFirst, int nLast);
  // A change in percent to a pixel row of the plot and back, for the scale max..min.
  static int ValueToY(double v, const RECT& rcPlot, double dMax, double dMin);
  static double YToValue(const RECT& rcPlot, int y, double dMax, double dMin);
  // A series' change at each axis key (its dates' period keys of nFreqType):
  // a key without a bar carries the last one before; kNoValue before the
  // first bar; nothing after the last.
  static std::vector<double> ValuesOnAxis(const std::vector<Point>& points, const std::vector<int>& axis,
                                          int nFreqType = 0);
  // ---- the axis keys of the settings' FreqType: 0/3 the date, 1/4 the week
  // (YYYYMM and the week of the year, weeks Sunday to Saturday, a week
  // spanning two months one key in each), 2/5 the month YYYYMM.
  static int GetPeriodKey(int nDate, int nFreqType);
  // The keys of a range's first and last day, a week range widened to whole
  // weeks; FALSE for a month outside 1..12.
  static BOOL GetRangeKeys(int nStart, int nEnd, int nFreqType, int* pStartKey, int* pEndKey);
  static int DaysInMonth(int nYear, int nMonth);  // -1 outside 1..12
  // The bars a range of dates (YYYYMMDD) spans at a chart frequency: days
  // (8, 11) the days in it, weeks (9, 12) the weeks from the Sunday of its
  // first day's week to that of its last, months (10, 13) the months; 0 for
  // another frequency, below 1 for a range ending before it starts.
  static int CountPeriods(int nFreq, int nStart, int nEnd);
  // The axis: every series' period keys from the earliest shown date's up to
  // the range's end key. The number of keys, 0 without settings, -1 when the
  // range's keys cannot be formed.
  int BuildDateAxis();
  const std::vector<int>& GetAxisKeys() const { return m_axisKeys; }
  // "%f" cut at the point (or one decimal after it), no rounding, and "%".
  static void FormatPercentLabel(CString* pOut, double v, BOOL bOneDecimal);
  // Whether some symbol has changes to draw.
  BOOL HasCompareData() const;
  // One label of the empty chart's time axis.
  struct TimeLabel {
    int x;
    CString text;
    CRect box;
  };
  const std::vector<TimeLabel>& GetTimeLabels() const { return m_timeLabels; }

  // ---- the title rows above the plot: one item per symbol (name, last
  // price, change since the range's first bar), the main symbol's first,
  // wrapping onto further rows; each item gives way by the room it has.
  // A number cut to a width: the longest prefix, every character counted as
  // wide as the first, then up to three points; empty when not even the
  // first character fits.
  static void FitTextToWidth(CDC* pDC, const CRect& rc, CString* pText);
  // Quote field 48, else (no trade, or exchanges 52 and 53) the newest day
  // bar's close; 0 without bars.
  static int GetLastPrice(CStockKey* pKey);
  // The price with the decimals its tick needs; "--" without a value.
  static CString PriceText(CStockKey* pKey, int nPrice);
  // "(+x.xx%)" / "(x.xx%)" from the first close; "--" without both values.
  static CString ChangeText(int nPrice, int nFirstClose);
  // Lays the rows out into the client's top (and draws them unless
  // bMeasure); the bottom of the last row.
  int DrawTitleRows(CDC* pDC, const CRect& rcClient, BOOL bMeasure);
  // A quote with a market or alert state to tell (fields 5 and 12): its item
  // starts with a tag, a box with the state's caption.
  static BOOL HasStatusTag(CStockKey* pKey);
  void DrawStatusTag(CDC* pDC, CEffectModeData* pData, const CRect& rc, CStockKey* pKey);
  // The tags of the last layout: the main symbol's, and slot j's of the comparison list.
  BOOL HitTestMainTag(int x, int y, CRect* pOut) const;
  int HitTestCompareTag(int x, int y, CRect* pOut) const;
  // The alert icons registered with the symbol-alert manager: the main
  // symbol's, then the comparison symbols'; all given back when the pane goes.
  const SymbolAlertIconItem& GetMainAlertItem() const { return m_mainAlert; }
  const SymbolAlertIconItems& GetAlertItems() const { return m_alertItems; }
  void RemoveAlertIcons();
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CToolTipCtrl& GetToolTip() { return m_tip; }

  // ---- the data inspector over the curves (one area: the plot, as last painted)
  BOOL AllowsInspector() override { return TRUE; }
  BOOL GetToolRect(RECT* pOut) override;
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  // x to the nearest date of the time axis, y to a change in percent.
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  // A date (its period's slot) and value as a chart point; FALSE off the axis.
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbShown) override;
  // The date, then each symbol's change on it ("--" where it has none).
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  // The earliest date of each axis key (the key itself for days).
  const std::vector<int>& GetAxisDates() const { return m_axisDates; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnToolSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM, LPARAM);
  // With the inspector active the mouse is its.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CEffectPaneWnd* GetPane() const;
  int LoadHistory(Series* pSeries);
  // The bars as the series' points, each a change from the first positive close.
  static void StoreSeries(Series* pSeries, const ZephHistData* pBars, int nCount);
  void Draw(CDC* pDC, const CRect& rc);
  COLORREF SeriesColor(size_t n);
  // The plot without data: its background, frame, the range bar's years (and
  // months for daily bars) and the grid.
  void DrawEmptyChart(CDC* pDC, const CRect& rcPlot, CEffectModeData* pData);
  // The time labels of one slot per date (YYYYMMDD): a year's on its first
  // slot, with bMonths a month's; one that would reach past the plot or
  // overlap one placed before is left out.
  void AddTimeLabels(CDC* pDC, const CRect& rcPlot, int bMonths, const std::vector<int>& dates);
  // Both passes (months only for daily bars) and their texts at the plot's
  // foot, on dotted lines with the grid switch.
  void DrawTimeLabels(CDC* pDC, const CRect& rcPlot, CEffectModeData* pData, const std::vector<int>& dates);

  std::vector<Series> m_series;
  int m_nFrom = 0;
  int m_nTo = 0;
  // The last paint's plot, time axis and scale, for the inspector.
  CRect m_rcPlot, m_rcValueAxis, m_rcTimeAxis;
  // The value axis' width: the widest label of the last scale.
  int m_nValueAxisWidth = 0;
  // Lays the client out at the window's font and value-axis width.
  void ApplyLayout(CDC* pDC, const CRect& rcClient, int nTop);
  std::vector<int> m_axisKeys, m_axisDates;
  int m_nAxisFreqType = 0;
  double m_dTop = 0, m_dBottom = 0;
  std::vector<ValueLabel> m_valueLabels;
  CToolYValueWnd m_wndValueTag, m_wndDateTag;
  std::vector<TimeLabel> m_timeLabels;
  // The title rows' tags and alert icons.
  CRect m_rcMainTag;
  CRect m_rcCompareTags[6];
  SymbolAlertIconItem m_mainAlert;
  SymbolAlertIconItems m_alertItems, m_passItems;
  CToolTipCtrl m_tip;
  bool m_bTrackingLeave = false;
  // The main symbol's icon at *pLeft (a x a, centred in the row): registered,
  // moved or parked by the room the row has; *pLeft moves past it.
  void UpdateMainAlertIcon(CDC* pDC, const CRect& row, int* pLeft, const CString& strID, int g, int a);
  // The pass's comparison icons against the registered ones: new ones
  // registered, moved ones moved, gone ones removed; then drawn.
  void SyncCompareAlertIcons(CDC* pDC);
};
