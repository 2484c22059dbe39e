#pragma once
// The three-line-break model: lines (boxes) built from the closes of the
// bars. A line continues the trend when a close goes beyond the last line
// and reverses only when a close breaks the extreme of the last N lines (N
// the settings' TLB value). History bars build the lines; today's bars
// rebuild the lines from the first of them on.
#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "TAObj.h"
#include "zephStock.h"

struct CChartPoint;
struct CToolAnchor;
struct InspectLine;
using InspectRow = InspectLine;
class CFontRef;
class CKChartModeData;
class IColorScheme;

// One record of the title bar's block of three (set flag, date, time, the
// volume at byte 16, close, then the open, high and low the bar shows).
struct CTLBTitleRecord {
  int nSet;
  int nDate;
  int nTime;
  int nPad0;
  double dVolume;
  int nPad1;
  int nClose;
  int nOpen;
  int nHigh;
  int nLow;
  int nPad2;
};
static_assert(sizeof(CTLBTitleRecord) == 48, "read by word index");

// One line: its first and last bars' dates and times, the ending bar's
// prices, and the values {top, bottom, kind (1 rising, 2 falling)}.
class CTLBLine {
 public:
  CTLBLine(const ZephHistData& bar, std::vector<double> values);
  // Value i; -2147483648.0 past the values.
  double GetValue(int i) const;
  int nStartDate, nEndDate;
  int nStartTradeDate, nEndTradeDate;
  int nStartTime, nEndTime;
  double dVolume;
  int nSequence;
  int nClose, nOpen, nHigh, nLow;
  std::vector<double> values;
};

class CTATLBObj {
 public:
  CTATLBObj() = default;

  // ---- inputs
  void SetModeData(CKChartModeData* pData) { m_pData = pData; }
  CKChartModeData* GetModeData() const { return m_pData; }
  void SetColorScheme(IColorScheme* pScheme) { m_pScheme = pScheme; }
  void SetHistBars(std::vector<ZephHistData> bars) {
    m_hist = std::move(bars);
    m_nNewestHistDate = m_hist.empty() ? 0 : m_hist.back().date;
  }
  void SetDecimals(int n) { m_nDecimals = n; }
  void SetInstantBars(std::vector<ZephHistData> bars) { m_instant = std::move(bars); }
  int GetHeldCount() const { return int(m_hist.size() + m_instant.size()); }

  // ---- lines
  // Discards the lines and builds them from the history bars; their number (0: none).
  int BuildLines();
  // Drops the lines that end at or after the first instant bar and builds on from the instant bars.
  int UpdateLinesByInstant();
  // Keeps the lines that end before the first instant bar.
  void TrimLinesForInstant();
  int GetLineCount() const { return int(m_lines.size()); }
  const CTLBLine* GetLine(int i) const { return i >= 0 && i < GetLineCount() ? &m_lines[size_t(i)] : nullptr; }
  // Colour number of line i: 28 rising, 29 falling, 259 kind 3, 21 otherwise.
  int GetLineColorId(int i) const;
  COLORREF GetLineColor(int i) const;
  // The status text of line i (a continuation or a reversal); empty outside the lines.
  CString GetLineStatusText(int i) const;
  // 8 without settings or for a tick frequency on the types 4 and 6; an
  // adjusted frequency without adjusted data falls back by 3.
  int GetEffectiveFreq(CStockKey* pKey) const;

  // ---- the view (the window's layout pass): the first line shown and the
  // slots the plot holds; the used lines are those of the slots that exist.
  void SetVisible(int nFirst, int nTotal) {
    m_nFirstVisible = std::max(0, nFirst);
    m_nTotal = std::max(0, nTotal);
  }
  int GetFirstVisibleLine() const { return m_nFirstVisible; }
  int GetTotalCount() const { return m_nTotal; }
  int GetUsedCount() const { return std::max(0, std::min(m_nTotal, GetLineCount() - m_nFirstVisible)); }
  int GetLastVisibleLine() const { return m_nFirstVisible + GetUsedCount() - 1; }
  void SetLogScale(BOOL b) { m_bLogScale = b; }
  BOOL IsLogScale() const { return m_bLogScale; }
  void SetInverted(BOOL b) { m_bInverted = b; }
  BOOL IsInverted() const { return m_bInverted; }

  // ---- coordinates (rectangles in pixels)
  static CRect GetPlotRect(const CRect& rcChart, int nReserve);
  // The widest box of the table that leaves two pixels between nCount boxes.
  static int CalcLineWidth(int nWidth, int nCount);
  static int XOfLine(const CRect& rc, int nIndex, int nFirst, int nLast);
  static int ValueToY(double dValue, const CRect& rc, double dUpper, double dLower, BOOL bLog);
  static double YToValue(const CRect& rc, int y, double dUpper, double dLower, BOOL bLog);
  static int XToOffset(const CRect& rc, int x, int nCount);

  // ---- value ranges (chart 0 the main chart, 1-6 the sub charts)
  double GetMaxValue(int i) const { return InRange(i) ? m_dMax[i] : 0; }
  double GetMinValue(int i) const { return InRange(i) ? m_dMin[i] : 0; }
  void SetMaxValue(int i, double d) {
    if (InRange(i)) m_dMax[i] = d;
  }
  void SetMinValue(int i, double d) {
    if (InRange(i)) m_dMin[i] = d;
  }
  int GetDisplayPrecision(int i) const { return InRange(i) ? m_nPrecision[i] : 0; }
  double GetMaxVisibleVolume() const { return m_dVolMax; }
  struct AxisLabel {
    int y;
    CString text;
  };
  const std::vector<AxisLabel>& GetPriceAxisLabels() const { return m_priceLabels; }
  // The visible lines' range widened to the axis scale, kept while the lines stay inside it.
  void CalcMainChartRange(CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, int nLast, double* pUpper,
                          double* pLower, BOOL bReset, BOOL bLog);
  // The axis step, the margins and the labels of the main chart; the widened range as range 0.
  void CalcPriceAxisLabels(CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, double* pUpper,
                           double* pLower, BOOL bLog);
  // value / 10^decimals with nDecimals decimals (none for 0).
  CString FormatPriceValue(CStockKey* pKey, double dValue, int nDecimals) const;

  // ---- drawing, in this order: title bar, main chart, sub charts, time axis
  void DrawTitleBar(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pRecords, CRect rcTitle, BOOL bUnderline,
                    COLORREF crText);
  void DrawMainChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, const CRect& rcAxis,
                     const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nReserve, int nFirst, int nLast,
                     COLORREF crFrame, CFont* pFont, BOOL bLog);
  // A pane shows its frame and, with the grid flag, the time grid (this chart has no indicators).
  void DrawSubChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, const CRect& rcClip,
                    BOOL bGrid, int nReserve, int nFirst, int nLast, COLORREF crFrame);
  static void DrawChartFrame(CDC* pDC, const CRect& rc, COLORREF cr);
  void DrawTimeAxis(CDC* pDC, const CRect& rcAxis, int nReserve, int nFirst, int nLast, COLORREF crText, CFont* pFont);
  void DrawLines(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast, double dUpper, double dLower, int nWidth,
                 BOOL bLog);

  // ---- time grid of one paint: the x, text and rectangle of each label
  void CalcTimeGrid(CDC* pDC, CKChartModeData* pData, const CRect& rcPlot, int nFreq, int nFirst, int nLast);
  const std::vector<int>& GetGridX() const { return m_gridX; }
  const std::vector<CString>& GetGridTexts() const { return m_gridTexts; }
  static BOOL IsLabelFree(const CRect& rc, const std::vector<CRect>& placed);
  // ---- the time labels of the layout pass: mode 0-6 by what changes among the visible lines
  int CalcTimeAxisLabels(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart,
                         const CRect& rcTimeAxis, int nReserve, BOOL bRecount);
  struct TimeLabel {
    int x;
    CString text;
    BOOL bNewDate;
  };
  const std::vector<TimeLabel>& GetTimeLabels() const { return m_timeLabels; }
  int GetTimeLabelMode() const { return m_nTimeLabelMode; }
  int CountTimeBreaks(int nFreq) const;
  static CString FormatTimeLabel(const CTLBLine& line, BOOL bNewDate, int nMode);

  // ---- queries of the window
  // The line under x (clamped to the used lines; *pPastEnd when right of them); -1 without lines.
  int HitTestLine(const CRect& rcChart, int nReserve, int x, BOOL* pPastEnd) const;
  // The line of a date and time by the frequency's period; -1 when none.
  int FindLineByDateTime(int nFreq, int nDate, int nTime, int nMode) const;
  // The chart rect from the first used line's slot to the last's; FALSE without lines.
  BOOL GetLinesRect(const CRect& rcChart, int nReserve, CRect* pOut) const;
  // The box's rectangle of the newest used lines (to repaint after a tick).
  CRect CalcLastLineRect(const CRect& rcChart, int nReserve) const;

  // ---- points of the tools, the tooltip and the inspector. A point's
  // nXIndex is the line's offset from the first visible line, nTickIndex its
  // time (minute frequencies), anValue open, top, bottom and close.
  // The point of the line under pt; the main chart snaps to a close within a
  // pixel. FALSE without lines or slots.
  BOOL HitTestLine(CStockKey* pKey, int nChart, const CRect& rcChart, int nReserve, BOOL bLog, CPoint pt,
                   CChartPoint* pOut, BOOL* pPastEnd) const;
  // The end time of a line at a minute frequency, else 0.
  int GetLineTime(CStockKey* pKey, int nIndex) const;
  // Screen point of an anchor (y only on the main chart, inside the rect); 0 without slots or on a sub chart.
  int AnchorToPoint(int nChart, const CRect& rcChart, int nReserve, CPoint* pOut, const CChartPoint& pt,
                    BOOL bLog) const;
  // Whether the point's offset lies in the data (-first visible .. used - 1).
  // Inside, as AnchorToPoint but at the offset itself; outside, with bClamp
  // and without the override, the clamped offset's x and y; else (0, 0).
  BOOL AnchorToPointClamped(int nChart, const CRect& rcChart, int nReserve, CPoint* pOut, const CChartPoint& pt,
                            BOOL bLog, BOOL bClamp, BOOL bNoClamp) const;
  // Screen point of a stored anchor by its line index over the slots nFirst..nLast
  // (y on the main chart only); 0 and *pPlaced 0 for line index -1.
  int AnchorIndexToPoint(int nChart, const CRect& rcChart, int nReserve, int nFirst, int nLast,
                         const CToolAnchor& anchor, CPoint* pOut, BOOL* pPlaced, BOOL bLog) const;
  // A mouse drag of an anchor from ptStart to *pEnd: its line moves by the
  // slots crossed, its value by the values between the two y. The line stops
  // at 0 and at nLimit (offsets from the first visible line), *pEnd's x is
  // moved back to that slot and the result is 0; 1 when the move stayed inside.
  // The out anchor's m_nBar is the line's index, its date and time the line's.
  int DragAnchor(CStockKey* pKey, int nChart, int nLimit, const CRect& rcChart, int nReserve,
                 const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptStart, CPoint* pEnd, BOOL* pAtEnd,
                 int* pState, int* pNextChart, BOOL* pBottomEdge, BOOL* pTopEdge, BOOL bLog) const;
  // The date and time of the anchor's line (nBase + its line index) when the line is shown.
  BOOL ResolveAnchorKey(CStockKey* pKey, int nBase, CToolAnchor* pAnchor) const;
  // The point of the first line ending at date and time; 0 without lines.
  // *pVisible: the line is not left of the view (and, out of range, the value lies in the main chart's range).
  int FindAnchorLine(CStockKey* pKey, BOOL bInRange, int nDate, int nTime, double dValue, CChartPoint* pOut,
                     BOOL* pVisible) const;
  // A keyboard step of an anchor by lines and pixels; TRUE when the point
  // changed (or at an end: *pState 1 right end, 0 left end).
  BOOL MoveAnchor(CStockKey* pKey, int nChart, int nChartCount, const CRect& rcChart, const CChartPoint& anchor,
                  CChartPoint* pOut, int nLineSteps, int nPixelSteps, BOOL* pAtEnd, int* pState, int* pNextChart,
                  BOOL* pBottomEdge, BOOL* pTopEdge, BOOL bLog) const;
  BOOL HasAnchorLine(CStockKey* pKey, const CChartPoint& pt) const;
  // *pLast: the first line of that date and time is the newest line.
  BOOL IsAnchorOnLastLine(CStockKey* pKey, int nDate, int nTime, BOOL* pLast) const;
  BOOL GetVisibleEdgeLine(CStockKey* pKey, int* pClose, int* pDate, int* pTime) const;
  void SetCursorToLastLine() { m_nInspected = GetLastVisibleLine(); }
  int GetInspectedLine() const { return m_nInspected; }
  CString FormatChartValue(CStockKey* pKey, int nChart, double dValue) const;
  CString GetLineTipText(CStockKey* pKey, const CChartPoint& pt) const;
  // The cursor's tags beside the value axis and on the time axis: the value
  // tag at (x, y of the value), the date tag under the line's slot, 2 below y.
  struct CursorTags {
    CString strValue, strDate;
    CPoint ptValue, ptDate;
    CSize size;  // each tag at least as wide as "9999.99"
  };
  // FALSE (tags left alone) left of the view or past the used lines.
  BOOL CalcCursorTags(CDC* pDC, CStockKey* pKey, int nChart, const CRect& rcChart, int nReserve,
                      const CChartPoint& pt, int x, int y, CursorTags* pOut);
  int GetCursorTagChart() const { return m_nTagChart; }
  // The main chart's title row (its indicators' titles; none here, so the
  // row itself), united into *pRect and kept as title rectangle 0.
  void CalcMainChartTitleRect(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart,
                              CRect* pRect);
  // A pane's value range comes from its indicator; this chart's panes hold
  // none, so the outputs stay as they are.
  void CalcSubChartRange(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, int nPane, const CRect& rcPane,
                         double* pUpper, double* pLower, int* pPrecision) const {}
  // A pane holds no indicator: *pRect stays as it is.
  void CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, const CRect& rcChart, int nPane,
                               CRect* pRect) const;
  CRect GetChartRect(int i) const { return InRange(i) ? m_rcChartTitle[i] : CRect(0, 0, 0, 0); }
  // The data inspector's rows of the point's line; their number (0 left of the view).
  int GetInspectLines(CStockKey* pKey, int nChart, const CChartPoint& pt, std::vector<InspectRow>* pOut);
  // The inspector tool's rows (nMode 4: colours 222/223 by bColor); their number.
  int GetToolInspectLines(CStockKey* pKey, int nChart, const CChartPoint& pt, std::vector<InspectRow>* pOut,
                          BOOL bColor, int nMode);

  // ---- bar keys: the trade date for minute frequencies when given, else the date; the time
  static int GetBarKey(int nFreq, const ZephHistData* pBars, int nIndex, int* pDate, int* pTime, int* pThird);
  // The instant bar of (trade date, time[, third]): *pKind 1 exact, 2 the
  // latest before it (date -1: the last bar); -1 when none.
  int FindInstantBar(int nDate, int nTime, int nThird, int* pKind) const;

  // ---- periods of the adjusted frequencies (L the newest history date)
  static BOOL IsSamePeriod(int nFreq, int nDateA, int nDateB, BOOL bFlag, int nHistLastDate);

  // ---- held bars: history from the quote cache, today's bars (instant) apart
  const ZephHistData* GetInstantBar(int i) const {
    return i >= 0 && i < int(m_instant.size()) ? &m_instant[size_t(i)] : nullptr;
  }
  int GetInstantCount() const { return int(m_instant.size()); }
  // Instant bars nFrom..nTo (inclusive, clamped) into pDest; the number copied.
  int CopyInstantBars(ZephHistData* pDest, int nFrom, int nTo) const;
  // Up to nMax instant bars ending at (bBefore) or starting at the bar of the
  // key; an exact match itself only with bKeepExact. new[]'d for the caller;
  // null (*pCount 0) when none.
  ZephHistData* CopyInstantBarsAround(int nDate, int nTime, int nThird, int nMax, BOOL bBefore, BOOL bKeepExact,
                                      int* pCount) const;
  struct KDataRead {
    CStockKey* pKey;
    int nDate, nTime, nThird;  // the key; date -1: now
    int nCount;
    BOOL bBackward;  // older bars up to the key, else newer from it
    BOOL bKeep;      // the key's own bar comes too
    int* pCount;
  };
  // Bars from the cache with today's bars merged in (history first); new[]'d
  // for the caller, null when none.
  ZephHistData* GetKDataWithInstant(const KDataRead& r) const;
  // Adjusted week and month: a last bar of today's period that the cache has
  // not brought up to today takes today's high, low, close and volume (and
  // today's date, so it is not merged twice). TRUE when it merged.
  BOOL MergeAdjustedLastBar(ZephHistData* pBar, CStockKey* pKey) const;
  struct BarsAppend {
    CStockKey* pKey;
    int nExtra, nVisible, nNeeded;
    const ZephHistData* pBars;  // history first, then copies of instant bars
    int nCount;
  };
  // The bars become the history (copies of instant bars stay instant); the
  // first and last held keys are recorded. TRUE when bars were taken.
  BOOL AppendBars(const BarsAppend& a);
  // The newest nCount bars with today's: what a new symbol or frequency shows. The bars held.
  int LoadBars(CStockKey* pKey, int nCount);
  // Read again back from the newest held bar, nVisible + nExtra bars (forward
  // from the oldest returned bar when fewer came); the bars now held.
  int LoadMoreBars(CStockKey* pKey, int nVisible, int nExtra);
  // A view from held bar nFirstNeeded (negative: older than the held bars)
  // over nVisible bars; TRUE when the held bars cover it, after reading more if needed.
  BOOL ExtendData(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra);
  BOOL ExtendDataBack(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra);
  BOOL ExtendDataForward(CStockKey* pKey, int nFirstNeeded, int nVisible, int nExtra);
  // A bar window of nRead + nWarmUp bars (a new size of the window): more are
  // read when fewer are held, none are dropped. TRUE when they are held or the history has no more.
  BOOL ResizeWindow(CStockKey* pKey, int nWindow, int nRead, int nWarmUp);
  // The last read reached the oldest bar of the history.
  BOOL IsHistoryStart() const { return m_bHistoryStart; }
  int GetNewestHistDate() const { return m_nNewestHistDate; }
  void SetTodayVolume(double d) { m_dTodayVolume = d; }
  void GetHeldKeys(int* pFirstDate, int* pFirstTime, int* pLastDate, int* pLastTime) const;
  // The sub-chart settings' data kinds subscribed with the cache (or dropped).
  BOOL AddSubChartTAData(CStockKey* pKey);
  BOOL RemoveSubChartTAData(CStockKey* pKey);

  // The symbol-alert square the title bar left after the name, and its symbol.
  const CRect& GetSymbolAlertRect() const { return m_rcSymbol; }
  // The symbol name's place in the last title bar drawn (the title's link).
  const CRect& GetTitleNameRect() const { return m_rcName; }
  const CString& GetSymbolAlertID() const { return m_strSymbol; }

  // Colour of the scheme; a fallback without one.
  COLORREF GetColor(int nId) const;

 private:
  static bool InRange(int i) { return i >= 0 && i < 7; }
  CFontRef* GetFontRef(int nRole) const;
  int MeasureWidth(CDC* pDC, int nRole, const CString& s) const;
  void AddYearLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast);
  void AddMonthLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast);
  void AddMinuteLabels(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast);
  BOOL PlaceGridLabel(CDC* pDC, const CRect& rcPlot, int i, int nFirst, int nLast, const CString& text, BOOL* pFits);
  void DrawPriceAxis(CDC* pDC, CStockKey* pKey, const CRect& rcChart, const CRect& rcAxis, BOOL bGrid,
                     double dUpper, double dLower, COLORREF crText, CFont* pFont);
  void DrawTLBTitle(CDC* pDC, const CRect& rcChart, int nLast, CFont* pFont);
  void DrawTitleItem(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pRecords, int w9, int h, int nItem,
                     CRect* pRect, BOOL bUnderline, COLORREF crText, double dFit, BOOL* pContinue);
  void DrawTitleValueText(CDC* pDC, const CRect& rc, const CString& text, int nValue, int nUp, int nDown, int nRef,
                          int nFreq);
  void DrawMarketStatusBadge(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pShown,
                             const CTLBTitleRecord* pPrev, int w9, int h, CRect* pRect);
  // Offset, date, time and prices of line nIndex (a line that exists).
  void FillLinePoint(CStockKey* pKey, int nIndex, CChartPoint* pOut) const;
  // One bar of the build (steps for a bar after the first line).
  void AddBar(const ZephHistData& bar, int n);

  CKChartModeData* m_pData = nullptr;  // borrowed
  IColorScheme* m_pScheme = nullptr;   // borrowed
  std::vector<ZephHistData> m_hist;
  std::vector<ZephHistData> m_instant;
  std::vector<CTLBLine> m_lines;
  int m_nDecimals = 2;
  int m_nFirstVisible = 0;
  int m_nInspected = -1;
  int m_nTotal = 0;
  BOOL m_bLogScale = FALSE;
  BOOL m_bInverted = FALSE;
  double m_dMax[7] = {};
  double m_dMin[7] = {};
  double m_dSavedMax[7] = {};
  double m_dSavedMin[7] = {};
  int m_nPrecision[7] = {};
  double m_dVolMax = -1e9;
  std::vector<AxisLabel> m_priceLabels;
  std::vector<int> m_gridX;
  std::vector<CString> m_gridTexts;
  std::vector<CRect> m_gridRects;
  std::vector<TimeLabel> m_timeLabels;
  int m_nTimeLabelMode = -1;
  CString m_strSymbol;
  CRect m_rcSymbol{0, 0, 0, 0};
  CRect m_rcName{0, 0, 0, 0};
  CRect m_rcChartTitle[7] = {};
  std::vector<CTAObj::TADataSub> m_taSubs;  // what the cache accepted, on m_strTASymbol
  CString m_strTASymbol;
  BOOL m_bTASubscribed = FALSE;
  int m_nNewestHistDate = 0;
  double m_dTodayVolume = 0;
  BOOL m_bHistoryStart = FALSE;
  int m_nFirstKey[2] = {0, 0};  // date, time
  int m_nLastKey[2] = {0, 0};
  int m_nTagChart = -1;  // the cursor tags' chart, value and rectangle
  double m_dTagValue = 0;
  CRect m_rcTagChart{0, 0, 0, 0};
};
