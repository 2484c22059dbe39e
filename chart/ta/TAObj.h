#pragma once
// The chart model: the bars of one symbol at one frequency from the quote
// cache, the window of them that shows, the indicators of the sub charts and
// the mapping rules between bars, values and pixels. Main thread only.
#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KChartPaneWndInspect.h"
#include "TABarSeries.h"
#include "TADataSeries.h"
#include "zephStock.h"

class CKChartModeData;
class CModeData;
class CMainChartSetting;
class CSubChartSetting;
struct CChartPoint;
struct CToolAnchor;
struct InspectLine;
using InspectRow = InspectLine;
class CTAIndicator;
class CTARecordIndicator;
struct CTARecord;
class IColorScheme;

class CTAObj {
 public:
  static constexpr int kZoomLevels = 21;
  static constexpr int kSubCharts = 6;
  static constexpr double kNoValue = -2147483648.0;

  CTAObj() = default;
  ~CTAObj();
  CTAObj(const CTAObj&) = delete;
  CTAObj& operator=(const CTAObj&) = delete;

  // ---- mapping rules (read no member: every chart, axis and hit test uses them)
  // x of the centre of a bar's slot; 0 for an empty window.
  static int MapBarToX(const CRect& rcPlot, int nIndex, int nFirst, int nLast);
  static int MapXToSlot(const CRect& rcPlot, int x, int nCount);
  // max maps to the top edge, min to the bottom; logarithms below 0 count as 0.
  static int MapValueToY(double dValue, const CRect& rcPlot, double dMax, double dMin, BOOL bLog);
  static double MapYToValue(const CRect& rcPlot, int y, double dMax, double dMin, BOOL bLog);
  // The chart less its frame (not the top) and the margin, the smaller half left.
  static CRect GetPlotRect(const CRect& rcChart, int nMargin);
  // A sub chart's plot: below its title line (text nTextHeight high), as DrawSubChart draws it.
  static CRect GetSubPlotRect(const CRect& rcChart, int nTextHeight, int nMargin = 0);
  // The value axis's round step (1, 2 or 5 times a power of ten) that keeps
  // labels 30 pixels apart over nHeight rows; 0 for no range.
  static double CalcRoundStep(int nHeight, double dMax, double dMin);
  // The widest body of the width table that leaves two pixels between bodies; 3 at least.
  static int CalcBodyWidth(int nWidth, int nCount);
  // The body width of zoom level 0..20 (clamped).
  static int GetBarWidth(int nLevel);
  // Body (open to close, normalised) and the rows of high and low.
  static void CalcBarShape(const ZephHistData& bar, const CRect& rcSlot, double dMax, double dMin, BOOL bLog,
                           CRect* pBody, int* pHighY, int* pLowY);

  // A drawn figure's anchor moved by the mouse from ptFrom to *pTo over the
  // main chart's plot (dMax at its top, dMin at its bottom). The bar moves by
  // the slots between the two points and stays on a shown bar with data; cut
  // there, *pTo moves onto that bar's slot and the answer is 0, else 1. On a
  // log scale the value moves by the ratio of the two rows' values (the same
  // ratio anywhere on the chart), otherwise by their difference; never below 0.
  int DragAnchor(const CRect& rcPlot, double dMax, double dMin, const CToolAnchor& anchor, CToolAnchor* pOut,
                 CPoint ptFrom, CPoint* pTo) const;

  // ---- bars
  // The newest nCount bars of the key at nFreq (adjusted frequencies fall back
  // to the plain ones without adjusted data). FALSE when none came; the model
  // then keeps what it held.
  BOOL LoadData(CStockKey* pKey, int nFreq, int nCount);
  // ---- today's bars (instant): the cache's history ends the day before
  // today; today's bars are built from the key's quote (day, week, month),
  // its trades (tick) or its minute bars and merged after the history.
  // Rebuilds the instant bars; the number of new ones (0 when none).
  int InstantDataUpdate(CStockKey* pKey);
  // Merges the instant bars into the bar series after nNew new ones. FALSE
  // without instant bars or when nothing could be merged.
  BOOL UpdateDataByInstant(CStockKey* pKey, int nNew);
  // The same for a window that asks nWindow slots, nUsed with bars (the new
  // ones counted) and nBase warm-up: an intraday window whose slot count
  // changed is re-formed around the newest bar (MergeIntradayResize). The
  // block keeps its used count and warm-up itself as bars come in.
  BOOL UpdateDataByInstant(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase);
  // A quote or trade: the instant bars, their merge, the series' records
  // and the indicators' newest values. TRUE when the bars changed.
  BOOL UpdateLive(CStockKey* pKey);
  // The same in the window's steps. BeginLive rebuilds the instant bars and
  // gives their new count, -1 when the block does not hold today's bars (only
  // a kept copy of today's bar follows). MergeLive merges them into a window
  // of the given counts; TRUE when the bars changed. CalcLive then refreshes
  // the records and the indicators; FALSE when the series' update failed.
  int BeginLive(CStockKey* pKey);
  BOOL MergeLive(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase);
  BOOL CalcLive(CStockKey* pKey);
  // Today's instant bars into a freshly loaded bar series. FALSE when they
  // cannot be placed (no quote, no date, no bars).
  BOOL PlaceInstantBars(CStockKey* pKey);
  // Whether two dates fall in one bar at nFreq: day the same day, week
  // Monday to Sunday, month the same year and month (also loose); loose
  // adds the history rule (b <= L and L >= a); intraday never. A missing date
  // (0, 19700101, not a calendar date) counts as the same.
  static BOOL IsSamePeriod(int nFreq, int nDateA, int nDateB, BOOL bLoose, int nHistLastDate);
  // Today for the instant bars: the key's end date, else its trading date; 0 none.
  static int GetInstantDate(CStockKey* pKey);
  int GetInstantCount() const { return m_nInstantCount; }
  int GetInstantAlloc() const { return m_nInstantAlloc; }
  const ZephHistData* GetInstantBar(int i) const {
    return m_pInstant && i >= 0 && i < m_nInstantCount ? &m_pInstant[i] : nullptr;
  }
  // Where the instant bars stand in the bar series (-1: none merged) and
  // which of them the series holds.
  int GetInstantPos() const { return m_nInstPos; }
  int GetInstantFirst() const { return m_nInstFirst; }
  int GetInstantLast() const { return m_nInstLast; }
  int GetHistLastDate() const { return m_nHistLastDate; }
  void SetHistLastDate(int n) { m_nHistLastDate = n; }
  // History bars the cache holds for the frequency (its count at the load).
  int GetHistCount() const { return m_nHistCount; }
  // The technical-analysis series brought up to today: day frequencies take
  // today's value into their newest record, intraday ones their minute refresh.
  BOOL UpdateTAInstant(CStockKey* pKey);
  // Up to nCount bars older than the first held one, read back from it and
  // put before the held bars (the window stays on its bars, indicators and
  // records follow). The number taken; 0 once the history has no older bar.
  int LoadMoreBars(CStockKey* pKey, int nCount);
  bool HasOlderBars() const { return !m_bHistoryStart; }
  // The sub-chart slots' indicator series (ids 1..218, by their data kind
  // and key text) subscribed with the key's cache at nFreq, or dropped.
  // FALSE without key or settings.
  // pAdded (optional) takes the subscriptions the cache accepted.
  struct TADataSub {
    int nKind;
    int nFreq;
    CString strText;
  };
  static BOOL AddTADataTypes(CStockKey* pKey, CKChartModeData* pData, int nFreq,
                             std::vector<TADataSub>* pAdded = nullptr);
  static BOOL RemoveTADataTypes(CStockKey* pKey, CKChartModeData* pData, int nFreq);
  int GetDataCount() const { return m_pBars ? m_pBars->GetEndPos() : 0; }
  // The bar series (data type 0): every held bar, oldest first, and empty
  // slots for the bars to come; empty before a load. Holders keep it alive
  // while the model replaces it.
  std::shared_ptr<CTADataSeries> GetBarDataPtr() const { return m_pBars; }
  // ---- the technical-analysis series beside the bars (TAObjSeries.cpp)
  // The first series of the data type whose parameter text is lpszParam
  // (any text for null), with its index; empty when none.
  std::shared_ptr<CTADataSeries> FindDataSeries(int nType, LPCSTR lpszParam = nullptr, int* pIndex = nullptr) const;
  // Replaces the series of the id's data type and text by one of a copy of
  // nSize records (window + base of them). FALSE without memory or for a
  // block of another size; a series being replaced is gone then too.
  BOOL AddDataSeries(CStockKey* pKey, int nID, LPCSTR lpszParam, const void* pRecords, int nSize, int nKind,
                     int nWindow, int nUsed, int nBase);
  // Erases series nIndex; with a key its subscriptions at every frequency
  // go too. FALSE for a bad index.
  BOOL RemoveDataSeries(CStockKey* pKey, int nIndex);
  // The cache's records of the indicator's data type and text aligned to
  // the bar series. TRUE without a series for a type the cache does not serve.
  BOOL AddTADataSeries(CStockKey* pKey, int nID, LPCSTR lpszParam);
  // Fetched records (nRecords of nRecordSize bytes, oldest first) onto the
  // bars in pOut (nBars records, zero-filled first): a bar takes the record
  // of its period; one without keeps the last matched date and zero values
  // while later records remain. The first record used, -1 none.
  static int AlignTAData(const ZephHistData* pBars, int nBars, const void* pRecords, int nRecords, int nRecordSize,
                         int nFreq, void* pOut);
  // The record of a bar's period from *pCursor on (a few one by one, then
  // halving); -1, the cursor moved, when there is none.
  static int FindTARecord(const void* pRecords, int nRecords, int nRecordSize, int nFreq, int nBarDate, int* pCursor);
  // Whether a record's date lies before the end of the bar's period.
  static BOOL IsNotAfterPeriod(int nFreq, int nRecordDate, int nBarDate);

  // ---- the fixed bar window (TAObjFixedWindow.cpp): the bar series is a
  // block of nWindow + nBase records, nBase warm-up bars, then the window's
  // nUsed bars with data and empty slots (no date) after them.
  // nShift < 0 moves the window back, > 0 forward (fetching past the block);
  // the block then takes the counts. bMergeToday: the window ends at the
  // newest bar (and a week or month moved forward merges today). FALSE
  // without a key or bars; the model keeps what it held.
  BOOL ReloadData(CStockKey* pKey, int nWindow, int nUsed, int nBase, int nShift, BOOL bMergeToday);
  BOOL ResizeData(CStockKey* pKey, int nWindow, int nUsed, int nBase);
  // First = base position, last = base + window - 1; untouched without bars.
  void GetWindowRange(int* pFirst, int* pLast) const;
  // Bars that exist for the key and frequency (history and today's not yet
  // in it), as counted at the load: the window's scroll range.
  int GetExistingBarCount() const { return m_nDataCount; }
  int GetWarmupCount() const { return m_nWarmup; }
  // Bar number of record 0 among the bars that exist; the window sets it for each block it asks for.
  void SetBarOrigin(int n);
  int GetBarOrigin() const { return m_nBarOrigin; }
  void SetRightMargin(int n) { m_nRightMargin = std::max(0, n); }
  int GetRightMargin() const { return m_nRightMargin; }
  int GetRightMarginUsed() const { return m_nRightMarginUsed; }
  // The chart width the window's bar slots leave uncovered, split left and
  // right of the plot (GetPlotRect's margin); the paint and the hit tests use it.
  void SetReserveWidth(int n) { m_nReserveWidth = std::max(0, n); }
  int GetReserveWidth() const { return m_nReserveWidth; }
  int GetFirstDate() const { return m_nFirstDate; }
  int GetLastDate() const { return m_nLastDate; }
  int GetFirstTime() const { return m_nFirstTime; }
  int GetLastTime() const { return m_nLastTime; }
  void SetFirstDate(int n) { m_nFirstDate = n; }
  void SetLastDate(int n) { m_nLastDate = n; }
  void SetFirstTime(int n) { m_nFirstTime = n; }
  void SetLastTime(int n) { m_nLastTime = n; }
  // Whether the block holds the newest bar (the window can reach today's).
  bool HoldsNewestBar() const { return m_bHeldNewest; }
  // Whether the bar series is the window's block (after ReloadData) rather than every bar read.
  bool IsFixedWindow() const { return m_bFixedWindow; }
  // Cleared when a new bar pushed the block's oldest record out: the
  // indicators' bars moved and the next pass runs over all of them.
  bool IsInstantCalc() const { return m_bInstantCalc; }

  // ---- bars around an anchor bar (TAObjKBars.cpp)
  // A record's date (intraday: its second date when set), time and
  // sequence (intraday only). FALSE without records or for a negative index.
  BOOL GetRecordDateTime(const ZephHistData* pRecs, int i, int* pDate, int* pTime, int* pSeq) const;
  // The instant bar of date, time and sequence (-1 any): *pKind 1; else the
  // index after the newest one before it, *pKind 2 (date -1: the newest); -1 none.
  int FindInstantBar(int nDate, int nTime, int nSeq, int* pKind) const;
  // Up to nCount instant bars before or after the anchor (the anchor itself
  // with bInclude); new[]'d for the caller, null (*pCount 0) when none.
  ZephHistData* CopyInstantRange(int nDate, int nTime, int nSeq, int nCount, BOOL bBefore, BOOL bInclude,
                                 int* pCount) const;
  // Up to n instant bars up to the anchor (date -1: the newest; the anchor
  // itself with bInclude) into the end of pTarget's n records; the number copied.
  int CopyInstantBefore(ZephHistData* pTarget, int n, int nDate, int nTime, BOOL bInclude) const;
  // Instant bars nFrom..nTo (both included, clamped) into pTarget; the number copied.
  int CopyInstantBars(ZephHistData* pTarget, int nFrom, int nTo) const {
    return CopyInstantBars(m_pInstant.get(), m_pInstant ? m_nInstantCount : 0, pTarget, nFrom, nTo);
  }
  // The same over any list of nBars instant bars (the three-line-break model's too).
  static int CopyInstantBars(const ZephHistData* pBars, int nBars, ZephHistData* pTarget, int nFrom, int nTo);
  // Today's bar after a day, week or month list that ends with the newest
  // history bar (nCount of nCapacity records): a last bar of today's period
  // takes today's values, else today's bar is appended (a full list gives up
  // its oldest). The count after; unchanged without today's bar, a valid
  // quote or while the history holds today.
  int MergeTodayBar(CStockKey* pKey, ZephHistData* pBuf, int nCount, int nCapacity) const;
  // Today's bar as the model holds it (merged into the block, or kept while
  // scrolled away); null without one.
  const ZephHistData* GetTodayBar() const;
  // Up to nCount bars before or after the anchor: the cache's history up to
  // the day before today, then today's bars (instant ones; day, week and
  // month the held bar of today). new[]'d for the caller; null when none.
  ZephHistData* GetKBars(CStockKey* pKey, int nDate, int nTime, int nSeq, int nCount, BOOL bBefore, BOOL bInclude,
                         int* pCount);
  // The window of nWindow slots moved nBars back or forward in steps of at
  // most nWindow - 1, with nBase bars of look-back kept before it: a step
  // past the held bars fetches the bars beyond them (*pAdded: the bars put
  // before the held ones). FALSE without a key or bars.
  BOOL ScrollBack(CStockKey* pKey, int nWindow, int nUsed, int nBase, int nBars, int* pAdded = nullptr);
  BOOL ScrollForward(CStockKey* pKey, int nWindow, int nUsed, int nBase, int nBars);
  // The comparison chart's window: 2n slots, nUsed of them with bars, n +
  // nBaseOffset warm-up bars. The window is reloaded when its counts differ
  // (the flags as shift and merge-today); with bRefill, or bRefillNewDay and
  // a history that ends on another date than nDate, its records are read
  // again up to the anchor (nDate, nTime; -1 the newest). FALSE when the
  // series cannot be made or filled.
  BOOL EnsureWindowSeries(CStockKey* pKey, int n, int nUsed, int nBaseOffset, BOOL bRefill, BOOL bRefillNewDay,
                          int nDate, int nTime);
  // nCount records up to the anchor (date -1: the newest) into pRecs, oldest
  // first, zero after them: intraday frequencies on today's bars take today's
  // instant bars and the history before them (bAdjusted, bKeep as the cache
  // reads), the others the bars before the anchor with today's merged in for
  // date -1. FALSE without a key or records.
  BOOL FillHistWindow(CStockKey* pKey, ZephHistData* pRecs, int nCount, int nDate, int nTime, BOOL bAdjusted,
                      BOOL bKeep);
  // Today's bar into records pRecs[0..nCount) at nIndex (the end of the bars
  // read): a day after an older bar is inserted there (the later records move
  // right, a full list gives up its oldest); a week or month of the bar before
  // nIndex widens that bar. TRUE when merged or nothing to merge; FALSE for
  // nIndex below 1.
  BOOL MergeInstantIntoHist(CStockKey* pKey, ZephHistData* pRecs, int nCount, int nIndex);
  // Empties the model: the indicators, today's bars, (with bUnregister and a
  // key) every series' subscriptions, the series, the axis labels and the
  // count of existing bars.
  void ResetData(CStockKey* pKey, BOOL bUnregister);
  int GetDataSeriesCount() const { return static_cast<int>(m_dataSeries.size()); }
  // Null outside the bars.
  const ZephHistData* GetBar(int i) const;
  int GetFreq() const { return m_nFreq; }
  int GetDecimals() const { return m_nDecimals; }
  void Clear();

  // ---- the steps of a window that places its own bar slots (the tick pane's small chart)
  // The settings the indicators come from (borrowed: the window's).
  void SetModeData(CModeData* pData) { m_pModeData = pData; }
  CModeData* GetModeData() const { return m_pModeData; }
  // The main chart's and the sub charts' indicators of the settings at the
  // model's frequency; settings without indicator lists (a tick pane's) give
  // the volume sub chart alone. FALSE without a key.
  BOOL SetupIndicators(CStockKey* pKey);
  // The longest look-back any indicator asks for.
  int GetMaxIndicatorPeriod() const;
  void ClearIndicatorValues();
  // The main chart's overlays and the sub charts' indicators over the held
  // bars (nFirst..nLast the window the values are read at); FALSE without a
  // key, bars or a window.
  BOOL CalcMainIndicators(CStockKey* pKey, int nFirst, int nLast);
  BOOL CalcSubIndicators(CStockKey* pKey, int nFirst, int nLast);
  // Slots of nPitch pixels from nBarsLeft into the main chart's rectangle;
  // FALSE for an empty rectangle or window.
  BOOL LayoutBars(const CRect& rcMain, int nBarsLeft, int nPitch);
  // The rectangle the window's slots take in a chart area as laid out (past
  // its right edge when few), a pixel wider each side for the plot's frame.
  CRect GetBarsRect(const CRect& rcArea, int nBarsLeft) const;
  // The main chart's, as LayoutBars placed it.
  void GetBarsArea(CRect* pOut) const { *pOut = m_rcBarsArea; }
  // The shown bars' price range with the overlays' values; FALSE without bars.
  BOOL GetMainRange(double* pHigh, double* pLow) const;
  // Sub chart nSub's value range and its axis decimals; FALSE without an indicator or values.
  BOOL GetSubRange(int nSub, double* pHigh, double* pLow, int* pFormat) const;

  // ---- the window of shown bars
  // Slots that fit the plot width at the zoom's body width; the window ends
  // at the newest bar unless scrolled back.
  void FitWindow(int nPlotWidth);
  int GetZoom() const { return m_nZoom; }
  void SetZoom(int nLevel);
  // Negative scrolls back, positive forward; clamped to the bars.
  void ScrollBars(int nCount);
  // A window that sizes its own slots: bars nFirst.. in nSlots slots, whatever the zoom.
  void SetBarWindow(int nFirst, int nSlots);
  int GetFirst() const { return m_nFirst; }
  int GetWindowSize() const { return m_nSlots; }
  // The last index of the window (may lie past the bars: empty slots).
  int GetLast() const { return m_nFirst + m_nSlots - 1; }

  // ---- the tools' points on the shown bars (every window that shows the model's bars)
  // The bar under x of a plot laid out for the window: left of the plot the
  // first shown bar, right of the last bar with data that bar; -1 without one.
  int HitTestBar(const CRect& rcPlot, int x) const;
  // The shown bar with data at the window's right (bLast) or left edge; -1 none.
  int GetVisibleEdgeBar(BOOL bLast) const;
  // A tool's point of a bar: its index and date, the value (area 0 a price,
  // whose integers the point carries too). FALSE outside the bars.
  BOOL FillChartPoint(int nArea, int nBar, double dValue, CChartPoint* pOut) const;
  // Whether a bar with data lies in the window; the nearest such bar.
  BOOL IsBarShown(int nBar) const;
  int ClampToShown(int nBar) const;
  // The bar a stored point names when it still has the point's date, else
  // the first bar of that date (the bars moved under it); -1 none.
  int FindAnchorBar(int nDate, int nIndex) const;
  // Whether the first held bar of the date and time key (ticks: the sequence)
  // is the newest held bar, into *pLast; FALSE, *pLast untouched, when no bar has them.
  BOOL IsAnchorOnLastBar(int nDate, int nTime, BOOL* pLast) const;
  // Sub chart nSub's first output at nBar, else at the nearest bar before it
  // with one; 0 without one, and for 1031's state 3 in a range of 2 or less.
  double GetEdgeIndicatorValue(int nSub, int nBar, double dRange) const;
  // Where a point of a bar lies on a plot whose top and bottom values are
  // given. FALSE outside the bars or for an empty window.
  BOOL AnchorToPoint(const CRect& rcPlot, double dTop, double dBottom, BOOL bLog, const CChartPoint& pt,
                     POINT* pOut) const;
  // An arrow key's move of a tool's point: dx bars (kept on the bars), dy
  // pixels of its area's plot; past a plot's edge the neighbouring area of
  // nAreas takes it at its near edge (*pMovedDown, *pMovedUp). fnScale gives
  // an area's plot and its top and bottom values, FALSE for one not shown. A
  // step along the main chart's bars follows the close. TRUE when the point
  // or its area changed.
  using AreaScaleFn = std::function<BOOL(int nArea, CRect* pPlot, double* pTop, double* pBottom)>;
  BOOL MoveAnchor(int nArea, int nAreas, const CChartPoint& from, int dx, int dy, const AreaScaleFn& fnScale,
                  CChartPoint* pTo, int* pNewArea, BYTE* pMovedDown, BYTE* pMovedUp) const;
  // The bar's tooltip and status text: the symbol's name, then each cell.
  CString GetBarTipText(CStockKey* pKey, int nBar) const;
  // The cursor labels of a point: the value in its area's form (area 0 a
  // price, area k sub chart k - 1's) and the bar's date, with its time where
  // the bars have one. FALSE outside the bars or the areas.
  BOOL GetCursorLabelTexts(int nArea, int nBar, double dValue, CString* pValue, CString* pDate) const;
  // The inspector's groups of a bar: its cells and the overlays, then one per sub chart.
  std::vector<CInspectWnd::Group> GetInspectGroups(int nBar, CStockKey* pKey = nullptr) const;
  // The rows of an area: the bar's group, then the area's sub chart's; their count.
  static int GetInspectRows(const std::vector<CInspectWnd::Group>& groups, int nArea, InspectRow* pRows, int nMax);

  // ---- ranges of the shown bars
  // High and low of the shown bars, padded by a twentieth of the span (a flat
  // range by one hundredth of its value, at least 1). FALSE without bars.
  BOOL CalcPriceRange(double* pMax, double* pMin) const;

  // ---- value ranges kept per pane (0 the main chart, 1..6 the sub charts in display order)
  static constexpr int kPanes = 7;
  // The main chart's range over the shown bars (*pMax, *pMin come in as
  // -1e8 and 1e8): a text line of room for the price labels (bPriceRoom),
  // the overlays' values within bounds, rounded to price ticks, with the
  // axis labels. Without bReset the range only grows. FALSE (nothing
  // stored) without bars, a quote, a rectangle or a valid bar.
  BOOL CalcMainValueRange(CStockKey* pKey, int nFontHeight, const CRect& rcChart, int nLastSlot, double* pMax,
                          double* pMin, BOOL bReset, BOOL bPriceRoom, BOOL bLog);
  // The range widened to the price ticks and the labels at round steps of ticks.
  BOOL CalcValueAxisLabels(CStockKey* pKey, int nFontHeight, const CRect& rcChart, double* pMax, double* pMin,
                           BOOL bPriceRoom, BOOL bLog);
  // Sub chart k's (1..6) range over the shown bars in rcChart, as its
  // indicator sets it up (CTAIndicator::SetupValueRange): m_dMax[k],
  // m_dMin[k], the axis step's decimals and the label kind. pFont is the axis font.
  BOOL CalcSubValueRange(CStockKey* pKey, CModeData* pData, int k, const CRect& rcChart, int nDecimals,
                         double* pMax, double* pMin, int* pKind, CFont* pFont);
  // A scaled price as text with nDecimals decimals (none: no point).
  static CString FormatScaledValue(CStockKey* pKey, int nValue, int nDecimals);
  struct ValueLabel {
    int y;
    CString text;
  };
  const std::vector<ValueLabel>& GetValueLabels() const { return m_valueLabels; }
  // Drawing and hit tests use the range CalcMainValueRange kept (the chart
  // window's, rounded to ticks) until dropped; without one they pad the
  // shown bars' own range (the small and special charts, the benchmarks).
  BOOL HasKeptRange() const { return m_bKeptRange; }
  void DropKeptRange() { m_bKeptRange = FALSE; }
  double GetPaneMax(int i) const { return i >= 0 && i < kPanes ? m_dMax[i] : 0; }
  double GetPaneMin(int i) const { return i >= 0 && i < kPanes ? m_dMin[i] : 0; }
  double GetNaturalMax() const { return m_dNaturalMax[0]; }
  double GetNaturalMin() const { return m_dNaturalMin[0]; }
  int GetAxisDecimals(int i) const { return i >= 0 && i < kPanes ? m_nAxisDecimals[i] : 0; }
  double GetVolumeMax() const { return m_dVolMax; }
  // The volume unit of the frequency's history: a bar's volume times it is in shares.
  int GetLotSize() const { return m_nLotSize; }
  // A chart that keeps its own records (point and figure) draws the quote
  // header through this model: the frequency, the largest volume shown and
  // the volume unit the header's items and volume text follow.
  void SetHeaderBasis(int nFreq, double dLargestVolume, int nLotSize) {
    m_nFreq = nFreq;
    m_dVolMax = dLargestVolume;
    m_nLotSize = nLotSize < 1 ? 1 : nLotSize;
  }

  // ---- indicators of the sub charts (ids of the settings; ids without a class stay empty)
  void SetSubIndicators(const std::vector<int>& ids);
  int GetSubChartCount() const { return static_cast<int>(m_sub.size()); }
  CTAIndicator* GetSubIndicator(int i) const;
  int GetSubIndicatorID(int i) const { return i >= 0 && i < GetSubChartCount() ? m_subIDs[i] : 0; }
  void CalcIndicators();
  // Sub charts with their parameters (a missing vector: the id's defaults).
  void SetSubIndicators(const std::vector<int>& ids, const std::vector<std::vector<int>>& params);
  // The main chart's overlays: ids 3001-3006 with period, kind and price type.
  void SetMainIndicators(const std::vector<int>& ids, const std::vector<std::vector<int>>& params);
  int GetMainIndicatorCount() const { return static_cast<int>(m_main.size()); }
  CTAIndicator* GetMainIndicator(int i) const;
  // ---- the factory (ids without a class give an empty pointer)
  // An id with parameters {p1, p2, p3}; a record indicator takes the symbol type and a text.
  static std::shared_ptr<CTAIndicator> CreateIndicator(int nID, int nSymbolType, int p1, int p2, int p3,
                                                       const CString& strText);
  // 3008 and 3009 with four parameters; any other id as CreateIndicator (p4 dropped).
  static std::shared_ptr<CTAIndicator> CreateOverlayIndicator(int nID, int nSymbolType, int p1, int p2, int p3, int p4,
                                                              const CString& strText);
  // The main chart's shown overlays: the averages, Alligator, channel, band, SAR, CDP.
  BOOL CreateMainChartIndicators(int nSymbolType, const CMainChartSetting* pMain);
  // A shown sub chart's indicator (TRUE without one for a hidden sub chart).
  BOOL CreateSubChartIndicator(int nSymbolType, const CSubChartSetting* pSub);
  // The text a sub chart's indicator takes: the settings' for 37-40 and 46, else none.
  static CString GetSubChartParamText(const CSubChartSetting* pSub);
  // Every indicator of the chart: the settings' at nFreq (sub charts 0..4),
  // or without settings the first three averages and the volume.
  BOOL CreateIndicators(CStockKey* pKey, CKChartModeData* pData, int nFreq);
  // After nNew new bars (0: the last bar changed): only the newest records.
  void CalcIndicatorsInstant(int nNew);
  // Milliseconds the last instant pass of the overlays (0) or of the sub
  // charts (1) took while the performance clock is on; -1 otherwise.
  int GetInstantPassMs(int nPass) const { return nPass == 0 || nPass == 1 ? m_nInstantPassMs[nPass] : -1; }
  // The records of the sub charts' record-value indicators at the model's
  // frequency, aligned to the bars (a kind the cache does not serve leaves
  // none), then their outputs again. Load calls it.
  void LoadRecords(CStockKey* pKey);
  // After InstantDataUpdate: new bars fetch their records, the newest record
  // takes the live value of its kind where the cache has one.
  void RefreshRecords(CStockKey* pKey, int nNew);
  // The cache's data of a kind changed (notification kind 9): the record
  // indicators of that kind and key text fetch their records again and the
  // outputs follow. The number of indicators that did.
  int ReloadRecordsOfKind(CStockKey* pKey, int nDataKind, LPCSTR lpszKeyText);
  // The indicators whose values follow the last shown bar, again.
  void CalcWindowIndicators();
  // The indicators and their newest values into the program's log.
  void LogIndicators() const;
  // Sub chart i's title: its indicator's, else the catalogue's name of its id.
  CString GetSubChartTitle(int i) const;
  // Sub chart i's inspector lines at bar nBar (its title alone without an indicator).
  // The catalogue's name of an indicator id; empty for one it does not list.
  static CString GetIndicatorName(int nID);

  // ---- drawing (colours by number of the scheme; defaults without one)
  void SetColorScheme(IColorScheme* pScheme) { m_pScheme = pScheme; }
  COLORREF GetColor(int nNumber) const;
  // Candles of the window in the plot of rcChart, with the value axis in rcAxis.
  // pKey is the chart's symbol: the labels of the kept range need it.
  void DrawMainChart(CDC* pDC, const CRect& rcChart, const CRect& rcAxis, CFont* pFont, CStockKey* pKey = nullptr);
  // The main chart's plot inside rcChart and the values at its top and bottom
  // edges (swapped on an inverted chart), as DrawMainChart lays them out:
  // what hit tests and drawn figures map with. FALSE without bars.
  BOOL CalcMainScale(CDC* pDC, const CRect& rcChart, CFont* pFont, CRect* pPlot, double* pTop,
                     double* pBottom) const;
  // Sub chart i's plot inside rcChart (below its title) and the values at its
  // top and bottom, as DrawSubChart lays them out. FALSE without an
  // indicator or a range.
  BOOL CalcSubScale(CDC* pDC, int i, const CRect& rcChart, CFont* pFont, CRect* pPlot, double* pMax,
                    double* pMin, double* pStep = nullptr) const;
  // Sub chart i (its indicator's columns or lines) with its value axis.
  void DrawSubChart(CDC* pDC, int i, const CRect& rcChart, const CRect& rcAxis, CFont* pFont);
  // The dates of the shown bars under the plots.
  void DrawTimeAxis(CDC* pDC, const CRect& rcAxis, const CRect& rcChart, CFont* pFont);
  // One bar: style 1 a candle (rising ones an outline with a faint body of
  // the colour half over the background), 2 bar ticks (open left, close right).
  static void DrawCandle(CDC* pDC, const CRect& rcBody, int nHighY, int nLowY, int nStyle, COLORREF color,
                         BOOL bRising, COLORREF background);
  // The window's bars in style 1 or 2; bars without all four prices are skipped.
  void DrawCandles(CDC* pDC, const CRect& rcPlot, int nStyle, int nFirst, int nLast, double dMax, double dMin,
                   int nBodyWidth, BOOL bLog);
  // The closes of the window joined by a line of colour 21, across bars without prices.
  void DrawCloseLine(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin, int nBodyWidth,
                     int nLineWidth, BOOL bLog);
  static bool IsPricedBar(const ZephHistData& bar);
  // The settings' main chart type: 0 close line, 1 and 4 candles, 2 bar
  // ticks, others no price series; the line width of the close line.
  void SetMainChartType(int nType) { m_nChartType = nType; }
  int GetMainChartType() const { return m_nChartType; }
  void SetLineWidth(int n) { m_nLineWidth = std::max(1, n); }
  // The window's highest and lowest bars with prices below nDataEnd: by the
  // close for types 0 and 4, by high and low for 1 and 2 (the later of equal
  // ones); FALSE for the other types. Both 0 without such a bar.
  BOOL FindHighLowBars(int nFirst, int nLast, int nDataEnd, int nChartType);
  int GetHighBar() const { return m_nHighBar; }
  int GetLowBar() const { return m_nLowBar; }
  // Where the two price labels were drawn last: centred over the high, under the low, inside the plot.
  const CRect& GetHighLabelRect() const { return m_rcHighLabel; }
  const CRect& GetLowLabelRect() const { return m_rcLowLabel; }
  // Where the newest bars were drawn last: what a tick on the last bars repaints.
  const CRect& GetNewestBarsRect() const { return m_rcNewestBars; }
  // The part of a chart the newest bars' change repaints: from the third
  // newest bar's slot to the right edge; all of it with fewer than 2 bars.
  void CalcLastKRect(const CRect& rcChart, int nFirst, int nLast, int nMargin, CRect* pOut) const;
  // Labels of round steps between dMax and dMin at the right of the plot.
  void DrawValueAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, double dMax, double dMin, int nDecimals,
                     CFont* pFont, double dUnit = 1.0, BOOL bLog = FALSE, BOOL bInverted = FALSE,
                     const CTAIndicator* pLabels = nullptr, double dStep = 0);

  // ---- the moving averages' deduction markers (a run-time switch of the
  // settings): a caret under the bar each average (3001-3006, 3008, 3009)
  // drops when the next bar comes
  struct DeductionMarker {
    int nID;
    int nPeriod;
    int x, left, right;
    COLORREF color;
  };
  // The outputs' values at the newest bar with data, boxed at the plot's
  // right edge in their line colours: the overlays' (the moving averages
  // 3001-3006 only with bMAs) and the sub charts' (the settings' switches).
  void SetValueLabelsShown(bool bShown, bool bMAs) {
    m_bValueLabels = bShown;
    m_bMALabels = bMAs;
  }
  // One indicator's labels over its plot (scale dMax at the top, dMin at
  // the bottom), each moved off the ones the plot already has; the number drawn.
  int DrawValueLabels(CDC* pDC, const CTAIndicator& ind, const CRect& rcPlot, double dMax, double dMin, BOOL bLog,
                      CFont* pFont);
  // Dotted grid lines (colour 73 over 20) under the plots, at the value
  // axis's rows and the time axis's marks (the settings' ShowGrid).
  void SetGridShown(bool b) { m_bGrid = b; }
  void DrawGrid(CDC* pDC, const CRect& rcPlot, double dMax, double dMin, BOOL bLog, BOOL bInverted, CFont* pFont,
                double dStep = 0);
  // The value axis's steps inside a plot (4 pixels from its edges): value
  // and row; dStep the step (0: the round step of the plot).
  static std::vector<std::pair<double, int>> CalcValueSteps(const CRect& rcPlot, double dMax, double dMin, BOOL bLog,
                                                            BOOL bInverted, double* pStep, double dStep = 0);
  // A mark of a time grid: its x and text.
  struct TimeMark {
    int x;
    CString text;
  };
  // The window's highest and lowest prices beside their bars (the settings' ShowHighLowPrice).
  void SetHighLowShown(bool b) { m_bHighLow = b; }
  void SetDeductionMarksShown(bool b) { m_bDeductionMarks = b; }
  bool IsDeductionMarksShown() const { return m_bDeductionMarks; }
  // The markers of the window over the plot; FALSE without bars.
  BOOL CalcDeductionMarkers(const CRect& rcPlot);
  const std::vector<DeductionMarker>& GetDeductionMarkers() const { return m_markers; }
  // Carets 8 pixels high on the plot's bottom edge, clipped to the plot.
  void DrawDeductionMarkers(CDC* pDC, const CRect& rcPlot) const;

  // ---- main chart scale (the settings' coordinate type 2, and upside down)
  void SetLogScale(bool b) { m_bLogScale = b; }
  bool IsLogScale() const { return m_bLogScale; }
  void SetInverted(bool b) { m_bInverted = b; }
  bool IsInverted() const { return m_bInverted; }

  // ---- comparison: a second symbol's bars against a reference symbol's (date, time) slots
  struct DateTime {
    int date = 0;
    int time = 0;
  };
  // The slot in [nFirst, min(nLast, nCount - 1)] holding the bar's period at
  // the frequency: daily the same day, weekly the same week, monthly the same
  // month (the last such slot), any other the same minute (the first); -1 when
  // none, for a date of 0 or less or an empty list.
  static int FindBarInRange(const std::vector<DateTime>& ref, int nFirst, int nLast, int nDate, int nTime, int nFreq,
                            int nCount);
  // This model's bars with a date and prices, each matched to its reference slot
  // (unmatched ones dropped), in bar order: (slot, bar index).
  static std::vector<std::pair<int, int>> MatchCompareBars(const std::vector<ZephHistData>& bars,
                                                            const std::vector<DateTime>& ref, int nFirst, int nLast,
                                                            int nFreq);
  // The line's segments between matched pairs (indexes into the pairs): only
  // between neighbouring slots, so a missing date leaves a gap; weekly and
  // monthly charts join the last pair to the slot after the one before it.
  static std::vector<std::pair<int, int>> CompareSegments(const std::vector<std::pair<int, int>>& pairs, int nFreq);
  // The range over every loaded bar with a high and low above 0 (not only the
  // shown ones), so scrolling the reference does not rescale the line; FALSE
  // when no bar has one.
  static BOOL CalcCompareValueRange(const std::vector<ZephHistData>& bars, double* pMax, double* pMin);
  // The same, widened to the day's limit-up and limit-down prices (quote
  // fields 10 and 11) when the view holds the newest bar, the bars reach the
  // trading day, the chart is daily, weekly or monthly and the symbol is a
  // stock (type 1). Without a bar range the limits alone; FALSE without either.
  // *pMax and *pMin are the range kept from the last call, widened to hold
  // the new one: between resets (a load, a symbol change) live bars never
  // narrow it. The reset starts from no range.
  static BOOL CalcCompareValueRange(const std::vector<ZephHistData>& bars, CStockKey* pKey, int nFreq,
                                    BOOL bNewestShown, BOOL bReset, double* pMax, double* pMin);
  // The compared symbol's close line over the reference slots nFirst..nLast of
  // a plot (the rectangle less one pixel left and right and the margin):
  // colour 222 for the second symbol (a pen one narrower), else 223.
  void DrawCompareLine(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                       const CRect& rcChart, int nMargin, int nFirst, int nLast, int nFreq, double dMax, double dMin,
                       BOOL bSecond, int nLineWidth) const;
  // The points DrawCompareLine joins, one per priced bar with a shown slot,
  // in slot order; *pPairs (when given) their (slot, bar) pairs.
  std::vector<CPoint> CompareLinePoints(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                        const CRect& rcChart, int nMargin, int nFirst, int nLast, int nFreq,
                                        double dMax, double dMin,
                                        std::vector<std::pair<int, int>>* pPairs = nullptr) const;
  // The comparison chart's frame (colour 70) and its dotted time grid (73 over 20) at the given x.
  void DrawCompareFrame(CDC* pDC, const CRect& rc) const;
  void DrawCompareGrid(CDC* pDC, const CRect& rc, const std::vector<int>& gridX) const;
  // The time grid over the reference slots nFirst..nLast, dated by the
  // reference's pairs and laid out by the chart's own grid passes; the plot
  // is GetPlotRect's with the rectangle's bottom kept.
  static std::vector<TimeMark> CalcCompareTimeGrid(CDC* pDC, const std::vector<DateTime>& ref, const CRect& rc,
                                                   int nMargin, int nFirst, int nLast, int nFreq, CFont* pFont);
  // Time marks' dates under a plot, with their ticks (the chart's time axis and the comparison's).
  void DrawTimeMarks(CDC* pDC, const std::vector<TimeMark>& marks, const CRect& rcAxis, CFont* pFont) const;
  // The rows of the value axis of a range over the plot (as the axis places
  // its round steps; upside down on an inverted chart).
  std::vector<int> GetValueLabelRows(const CRect& rcPlot, double dMax, double dMin, BOOL bLog) const;
  // The reference symbol's axis (colour 223) at the range's own rows, and the
  // compared symbol's values (colour 222) at rows given: labels right-aligned
  // in the axis, one skipped where it would overlap the one before, none
  // outside the axis; bGrid adds a dotted line across the plot at each row.
  // Prices are integers scaled by ten to nDecimals.
  void DrawCompareValueAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                            double dMax, double dMin, int nDecimals, BOOL bLog) const;
  void DrawCompareValueAxisAt(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                              const std::vector<int>& rows, double dMax, double dMin, int nDecimals, BOOL bLog) const;
  // The crosshair's tags at a point of the plot: the value at its row by the
  // axis, the date (and time, intraday) of the reference slot under it on the
  // time axis, and the compared bar of that slot's period (-1 for none).
  struct CompareTags {
    CString strValue, strDate;
    CPoint ptValue, ptDate;
    // The compared symbol's value at the cursor's row by the left axis (empty with one line).
    CString strCompareValue;
    CPoint ptCompareValue;
    int nSlot = -1;
    int nBar = -1;
  };
  // The value of a plot's row on a scale, as the cursor's tag writes it (upside down when inverted).
  CString FormatCursorValue(const CRect& rcPlot, int y, double dMax, double dMin, int nDecimals, BOOL bLog) const;
  BOOL CalcCompareCursorTags(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                             const CRect& rcPlot, int nFirst, int nLast, int nFreq, CPoint pt, double dMax,
                             double dMin, int nDecimals, BOOL bLog, const CRect& rcValueAxis,
                             const CRect& rcTimeAxis, CompareTags* pOut) const;
  // The matched bars (slots nFirst..nLast) with the highest and the lowest
  // close, the later one on a tie; FALSE when no bar is matched.
  static BOOL FindCompareHighLowBars(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                     int nFirst, int nLast, int nFreq, int* pHigh, int* pLow);
  // The labels of those two closes: centred over the high bar's point and
  // under the low's (the sides swap upside down), kept inside the plot of
  // rc; FALSE when either bar is not matched or a label does not fit.
  BOOL PrepareCompareLabels(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                            const CRect& rc, int nMargin, int nFirst, int nLast, int nFreq, int nHighBar,
                            int nLowBar, double dMax, double dMin, BOOL bLog, int nDecimals, CFont* pFont,
                            CRect* pHigh, CRect* pLow) const;
  // Draws them in the colour of the second symbol's line (222) or the reference's (223).
  // A label meeting one of pAvoid's rectangles is left out (*pHidden: bit 1
  // the high's, bit 2 the low's); *pHigh and *pLow get the two places.
  BOOL DrawCompareLabels(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                         const CRect& rc, int nMargin, int nFirst, int nLast, int nFreq, double dMax, double dMin,
                         int nDecimals, CFont* pFont, BOOL bSecond, const std::vector<CRect>* pAvoid = nullptr,
                         CRect* pHigh = nullptr, CRect* pLow = nullptr, int* pHidden = nullptr) const;
  // Days since 1 January 1970 of a YYYYMMDD date, by the calendar alone (no
  // time zone: a day is a day across a daylight-saving change).
  static long DayNumber(int nDate);
  // The day before today as the history read's last date; -1 (all) without today.
  static int HistoryEndDate(int nToday);

 private:
  void DrawCompareAxisLabels(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, BOOL bGrid, CFont* pFont,
                             const std::vector<int>& rows, double dMax, double dMin, int nDecimals, BOOL bLog,
                             COLORREF color) const;
  ZephHistData* Bars() const { return m_pBars ? m_pBars->GetBars() : nullptr; }
  // A new bar series: n bars, then nAfter more; FALSE (the old one kept) without memory.
  BOOL SetBarSeries(const ZephHistData* pBars, int n, const ZephHistData* pAfter, int nAfter);
  BOOL AppendBar(const ZephHistData& bar);
  // A sub chart's indicator (or an empty one) with the key text of its records.
  void AddSubIndicator(std::shared_ptr<CTAIndicator> sp, int nID, const CString& strKey, int nSymbolType);
  // Into the list, replacing the series of its data type and text.
  void PutDataSeries(const std::shared_ptr<CTADataSeries>& series);
  // The indicator's series added again and its records read from it.
  std::vector<CTARecord> AlignedRecords(CStockKey* pKey, const CTARecordIndicator& ind);
  // The series no sub chart's indicator reads any more.
  void DropUnusedTASeries();

  // The fixed window's refills (TAObjFixedWindow.cpp).
  // The first block of the window: the newest nUsed + nBase history bars in
  // a zero block of nWindow + nBase, today's bars placed after them.
  BOOL LoadWindowBlock(CStockKey* pKey, int nWindow, int nUsed, int nBase);
  // The block re-formed to nWindow + nBase records around the window (at
  // the newest bar with bNewest), bars fetched where the held ones end.
  BOOL EnsureWindow(CStockKey* pKey, int nWindow, int nUsed, int nBase, BOOL bNewest);
  // The counts on the bar series and the window's dates.
  BOOL SetWindowData(int nWindow, int nUsed, int nBase);
  // Up to nCount bars after the block's last one; the number taken.
  int RefetchWindow(CStockKey* pKey, int nCount);
  // Where today's instant bars stand in the block after it moved.
  void LocateInstantBars(CStockKey* pKey);
  // m_nDataCount from the cache's history count and today's instant bars.
  void CountExistingBars(CStockKey* pKey);
  // The block one record left (its oldest out) to take a bar at its end.
  BOOL ShiftBlockLeft();

  // Instant bar builders and merges (TAObjInstant.cpp).
  int BuildTickInstants(CStockKey* pKey, int nCount);
  void FillTickInstants(CStockKey* pKey, int nFrom, int nTo, int nToday);
  int BuildMinuteInstants(CStockKey* pKey);
  int BuildDayInstant(CStockKey* pKey);
  BOOL MergeDay(CStockKey* pKey);
  BOOL MergeWeekMonth(CStockKey* pKey);
  // bGrow: a full block grows for the new bars rather than give up its oldest.
  BOOL MergeIntraday(CStockKey* pKey, int nNew, bool bGrow = false);
  BOOL MergeIntradayResize(CStockKey* pKey, int nNew, int nWindow, int nUsed, int nBase);
  // A period bar that holds the history's days takes today's: the larger
  // high, the smaller low, today's close, the history's volume plus today's.
  void MergePeriodBar(ZephHistData* pBar, const ZephHistData& today) const;
  // The bar takes another's open, high, low, close and volume (its dates, time and sequence stay).
  static void TakePrices(ZephHistData* pBar, const ZephHistData& from);
  // The last instant bar up to the anchor (date -1: the newest; the anchor
  // itself with bInclude); -1 none.
  int LastInstantBefore(int nDate, int nTime, int nSeq, BOOL bInclude) const;
  // Every series' subscriptions with the key, at every frequency.
  static void UnregisterSeries(CStockKey* pKey, const CTADataSeries& series);
  void RebuildWeekMonthBar(CStockKey* pKey, ZephHistData* pBar);
  // A bar after the held ones: into the next empty slot, or a larger block
  // (a full window's block gives up its oldest records instead, unless bGrow).
  BOOL PushBar(const ZephHistData& bar, bool bGrow = false);
  void ResetInstant();
  bool IsDayFreq() const;
  bool IsWeekMonthFreq() const;
  bool IsIntradayFreq() const;

  double m_dMax[kPanes] = {-1e8, 0, 0, 0, 0, 0, 0}, m_dMin[kPanes] = {1e8, 0, 0, 0, 0, 0, 0};
  double m_dNaturalMax[kPanes] = {}, m_dNaturalMin[kPanes] = {};
  int m_nAxisDecimals[kPanes] = {};  // the axis step's decimals plus one
  double m_dVolMax = -1e9, m_dVolMin = 1e9;
  BOOL m_bKeptRange = FALSE;
  // The main chart's drawn range: the kept one, else the padded bars' and overlays'.
  BOOL CalcDrawnRange(double* pMax, double* pMin) const;
  std::vector<ValueLabel> m_valueLabels;  // the main chart's axis, from the top label down

  std::unique_ptr<ZephHistData[]> m_pInstant;
  int m_nInstantAlloc = 0, m_nInstantFilled = 0, m_nInstantCount = 0;
  int m_nInstFirst = -1, m_nInstLast = -1, m_nInstPos = -1;
  int m_nTickIndex = 0;
  int m_nHistLastDate = 0;   // the newest history bar's date (the cache's acknowledged one)
  int m_nHistCount = 0;
  int m_nHistBarDate = 0;     // the newest history bar's own date
  double m_dLastHistVolume = 0;  // the newest history bar's volume, before today's merge
  int m_nLotSize = 1;
  int m_nDataCount = 0;         // bars that exist: history plus today's not yet in it
  int m_nBarOrigin = 0;
  int m_nWarmup = 0;            // base position the last reload asked for
  int m_nRightMargin = 0;       // empty slots the window keeps right of the newest bar
  int m_nRightMarginUsed = 0;   // the margin the window was last built with
  int m_nReserveWidth = 0;
  int m_nInstantPassMs[2] = {-1, -1};
  int m_nFirstDate = 0, m_nLastDate = 0, m_nFirstTime = 0, m_nLastTime = 0;
  bool m_bFixedWindow = false;  // the block is the window's (ReloadData), not every held bar
  bool m_bHeldNewest = true;    // the block reaches the newest bar
  bool m_bInstantCalc = true;
  ZephHistData m_todayBar{};    // today's merged bar while the block does not hold it
  bool m_bTodayKept = false;
  int m_nBlockShifts = 0;       // records pushed out of the block by new bars
  bool m_bReformed = false;     // the last merge re-formed the block to the window's counts
  // What a live update started from (BeginLive), and the bars its merge added.
  struct LiveMark {
    int before = 0;
    int shifts = 0;
    int added = 0;
    ZephHistData newest{};
  } m_live;

  std::vector<std::shared_ptr<CTADataSeries>> m_dataSeries;  // the bar series and the indicators' records
  std::shared_ptr<CTADataSeries> m_pBars;
  int m_nFreq = 8;
  int m_nDecimals = 2;
  int m_nFirst = 0;
  int m_nSlots = 0;
  int m_nZoom = 3;  // the settings' default index
  bool m_bLogScale = false;
  bool m_bInverted = false;
  int m_nBackBars = 0;  // bars scrolled back from the newest
  bool m_bHistoryStart = false;  // an ask for older bars found none
  std::vector<std::shared_ptr<CTAIndicator>> m_sub;
  std::vector<int> m_subIDs;
  std::vector<std::shared_ptr<CTAIndicator>> m_main;
  std::vector<int> m_infoTables;   // information lists loaded for the keyed ids' defaults
  IColorScheme* m_pScheme = nullptr;  // borrowed: the window's
  bool m_bDeductionMarks = false;
  int m_nChartType = 1;
  int m_nLineWidth = 1;
  int m_nHighBar = 0, m_nLowBar = 0;
  CRect m_rcNewestBars;
  CRect m_rcHighLabel, m_rcLowLabel;
  void SetNewestBarsFrom(const CRect& rcPlot, int nLeft);
  bool m_bHighLow = true;
  bool m_bGrid = false;
  bool m_bValueLabels = false;
  bool m_bMALabels = false;
  std::vector<CRect> m_labelBoxes;  // the value labels of the plot drawn last, to keep them apart
  std::vector<DeductionMarker> m_markers;
  CModeData* m_pModeData = nullptr;
  int m_nPitch = 0;
  int m_nBarsLeft = 0;
  CRect m_rcBarsArea;
  // The overlays' shown values widen a price range.
  void WidenByOverlays(double* pMax, double* pMin) const;

  // ---- the time grid, the time-axis labels and the titles, each laid out in
  // a step of its own that the drawing then reads (TAObjAxis.cpp)
 public:
  // The time grid of a plot over slots nFirst..nLast (bars below nDataEnd):
  // intraday date and clock marks, day and week bars year then month marks,
  // month bars year marks; a mark only inside the plot and clear of those
  // placed before it. Every chart drawing lays it out for its plot.
  void CalcTimeGrid(CDC* pDC, const CRect& rcPlot, int nFreq, int nFirst, int nLast, int nDataEnd, CFont* pFont);
  const std::vector<int>& GetGridX() const { return m_gridX; }
  const std::vector<CString>& GetGridTexts() const { return m_gridTexts; }
  static BOOL IsFreeLabelRect(const CRect& rc, const std::vector<CRect>& rects);
  // Writes the grid of the chart drawn last under it, each text with its tick.
  void DrawTimeAxis(CDC* pDC, const CRect& rcAxis, int nMargin, int nFirst, int nLast, COLORREF crText, CFont* pFont);
  // The level-based labels of the window's bars under a chart: the finest
  // level (0 month .. 6 minute) giving more than two marks when bChooseLevel,
  // else the one chosen last; a day change marks its full date. FALSE without bars.
  struct TimeLabel {
    int x;
    CString text;
    bool bDay;
  };
  BOOL CalcTimeAxisLabels(CDC* pDC, CStockKey* pKey, CModeData* pData, const CRect& rcChart, const CRect& rcTimeAxis,
                          int nMargin, BOOL bChooseLevel, CFont* pFont);
  const std::vector<TimeLabel>& GetTimeLabels() const { return m_timeLabels; }
  int GetTimeLabelLevel() const { return m_nTimeLabelLevel; }
  // Boundaries of each level over the window's bars (7 counts).
  void CountTimeBoundaries(int* pCounts) const;
  static CString FormatTimeLabel(const ZephHistData& bar, BOOL bFull, int nLevel);
  // The main chart's overlay titles from its top: the averages side by side,
  // each further channel or band a row lower. m_rcTitle[0] and *pRect take
  // the area they use united with *pRect. FALSE without bars.
  BOOL CalcMainTitleRect(CDC* pDC, CStockKey* pKey, CModeData* pData, const CRect& rcChart, int nDecimals,
                         int nSymbolType, CRect* pRect, CFont* pFont);
  // Sub chart k's (1..6) title line: m_rcTitle[k] and *pOut; empty without its indicator.
  BOOL CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, CModeData* pData, const CRect& rcChart, int k,
                               int nDecimals, int nSymbolType, CRect* pOut, CFont* pFont0, CFont* pFont1);
  CRect GetTitleRect(int i) const { return i >= 0 && i < kPanes ? m_rcTitle[i] : CRect(); }
  // The main chart's value axis from the labels the range step built
  // (m_valueLabels): each text a line high about its row, one that would
  // overlap the label before it skipped (its grid line kept), none past the
  // axis's bottom (top upside down); bGrid adds the dotted rows across
  // rcChart. FALSE, nothing drawn, without a DC, a symbol or labels.
  BOOL DrawValueAxis(CDC* pDC, CStockKey* pKey, const CRect& rcChart, const CRect& rcAxis, const CRect& rcUpdate,
                     BOOL bGrid, double dMax, double dMin, CFont* pFont, COLORREF crText, UINT nFormat);
  // ---- the quote header line (TAObjHeader.cpp)
  // The symbol, the frequency, the shown bar's date, prices (coloured against
  // the reference, limits highlighted, with the tick direction and the
  // quote's status mark after the close), volume and change; the shown bar
  // is the later of pBars[1] and [2], pBars[0] the one before it. Items go
  // from the left and stop at the first that does not fit.
  void DrawQuoteHeader(CDC* pDC, CStockKey* pKey, const ZephHistData* pBars, const CRect& rcHeader, BOOL bUnderline,
                       COLORREF crText, BOOL bWideGap, BOOL bShowID, CFont* pFont0, CFont* pFont1);
  // The header's items by frequency (quote field numbers).
  static std::vector<int> GetHeaderItems(int nFreq);
  void DrawHeaderValue(CDC* pDC, const CRect& rc, const CString& strText, int nValue, int nUp, int nDown, int nRef,
                       int nFreq) const;
  void DrawTickDirectionMark(CDC* pDC, CStockKey* pKey, int W, CRect* pRun) const;
  void DrawQuoteStatusMark(CDC* pDC, CStockKey* pKey, const ZephHistData* pBars, int W, CRect* pRun) const;
  // One header line as DrawQuoteHeader sets it up: the DC, symbol and bars,
  // the shown bar, the digit size and width factor, the running rectangle,
  // the flags, colour and fonts, the reference and limit prices, the last
  // price text drawn and whether the line goes on.
  struct HeaderPass {
    CDC* pDC = nullptr;
    CStockKey* pKey = nullptr;
    const ZephHistData* pBars = nullptr;
    const ZephHistData* pShown = nullptr;
    int W = 0, H = 0;
    double factor = 1.0;
    CRect run;
    BOOL bUnderline = FALSE, bWideGap = FALSE, bShowID = TRUE;
    COLORREF crText = 0;
    CFont* pFont0 = nullptr;
    CFont* pFont1 = nullptr;
    int ref = 0, up = 0, down = 0;
    CString lastPrice;
    BOOL bGo = TRUE;
  };
  // The frequency's items from the left while each fits; nothing for an empty rectangle.
  void DrawHeaderLine(HeaderPass& pass);
  // Item nItem (a quote field number) at the running rectangle's left, which
  // moves past it; bGo cleared (nothing drawn) when it does not fit.
  void DrawHeaderItem(HeaderPass& pass, int nItem);
  CString FormatHeaderPrice(CStockKey* pKey, int nValue) const;
  // The symbol drawn last and the square after its name (the alert icon's place).
  const CString& GetHeaderSymbol() const { return m_strSymbol; }
  const CRect& GetHeaderSymbolRect() const { return m_rcSymbol; }
  // Where the last item drawn ended.
  int GetHeaderRight() const { return m_nHeaderRight; }
  // The main frame's second full-screen mode: no alert icon's square, a narrower gap after the name.
  void SetFullScreen2(bool b) { m_bFullScreen2 = b; }
  // ---- the indicator passes (TAObjPasses.cpp): the overlays, then the sub
  // charts, over every bar or (instant) the newest nNew + 1 where an
  // indicator can, else in full; nStart (the bar array's start index) the
  // last bar shown. A sub chart reads its data series (found by its id's
  // data type and its key text) and is skipped while the series holds no
  // records. FALSE without bars, for nStart below nLower (nothing is
  // computed), or when one failed (the others still computed).
  BOOL CalcMainChartTA(CStockKey* pKey, int nLower, int nStart);
  BOOL CalcMainChartTAInstant(CStockKey* pKey, int nLower, int nStart, int nNew);
  BOOL CalcSubChartTA(CStockKey* pKey, int nLower, int nStart);
  BOOL CalcSubChartTAInstant(CStockKey* pKey, int nLower, int nStart, int nNew);
  // One indicator's steps over bars 0..nSize-1 of which nData hold records:
  // the data count, then for nNew >= 0 the newest nNew + 1 records prepared
  // and computed; where they cannot be, or for nNew < 0, every record
  // cleared, prepared and computed. nKind the record kind the bars carry.
  static BOOL CalcIndicatorPass(CTAIndicator& ind, CStockKey* pKey, const CTABarArray& bars, int nData, int nSize,
                                int nStart, int nNew, int nKind);
  // The quote cache's data type an indicator reads besides the bars (0:
  // bars alone), and the record kind of that data (2-5; 0 for none).
  static int GetIndicatorDataType(int nID);
  static int GetIndicatorDataKind(int nID);
  // Indicator passes the model ran, over all bars and for new bars alone: what a trade costs.
  int GetFullPassCount() const { return m_nFullPasses; }
  int GetInstantPassCount() const { return m_nInstantPasses; }
  // Records new bars pushed out of the fixed block.
  int GetBlockShiftCount() const { return m_nBlockShifts; }

 private:
  struct TitleSlot {
    CRect rc;
    int nIndicator;
    BOOL bFit;  // a row so far ended inside the chart: the title is written
  };
  // The overlays' title rows in a chart, laid out as CalcMainTitleRect places them.
  std::vector<TitleSlot> LayoutMainTitles(CDC* pDC, const CRect& rcChart, CFont* pFont, CRect* pUsed) const;
  // One layout of the time grid: slots first..last (dated below end) over a
  // plot, the date and time of a slot that dates a mark, the lists filled.
  struct GridPass {
    CDC* pDC;
    CRect plot;
    int first, last, end, n99;
    std::function<bool(int, int*, int*)> at;
    std::vector<int>* pX;
    std::vector<CString>* pTexts;
    std::vector<CRect>* pRects;
  };
  static void RunGridPasses(GridPass& g, int nFreq, CFont* pFont);
  static void AddYearMarks(GridPass& g);
  static void AddMonthMarks(GridPass& g);
  static void AddIntradayMarks(GridPass& g);
  // Places a mark when it ends inside the plot and meets no placed one; FALSE when it ends past the plot.
  static BOOL PlaceGridMark(GridPass& g, int x, const CString& text);
  std::vector<int> m_gridX;
  std::vector<CString> m_gridTexts;
  std::vector<CRect> m_gridRects;
  std::vector<TimeLabel> m_timeLabels;
  int m_nTimeLabelLevel = -1;
  CRect m_rcTitle[kPanes];
  int m_nFullPasses = 0, m_nInstantPasses = 0;
  // nNew < 0: a full pass. The bar array filled from the bar series; FALSE
  // (the list's values cleared without bars) when no pass can run.
  BOOL BeginIndicatorPass(std::vector<std::shared_ptr<CTAIndicator>>& list, int nLower, int nStart);
  BOOL RunMainChartPass(CStockKey* pKey, int nLower, int nStart, int nNew);
  BOOL RunSubChartPass(CStockKey* pKey, int nLower, int nStart, int nNew);
  // The series an indicator reads: the bar series for bars alone.
  std::shared_ptr<CTADataSeries> FindIndicatorSeries(const CTAIndicator& ind) const;
  CString m_strSymbol;
  CRect m_rcSymbol;
  int m_nHeaderRight = 0;
  bool m_bFullScreen2 = false;

 public:
  // ---- the indicators' input (TAObjPasses.cpp). The bar array every pass
  // hands its indicators; its start index the last bar the chart shows.
  const CTABarArray& GetBarArray() const { return m_barArray; }
  // nCount slots, each a new zeroed bar; FALSE (empty) without memory.
  static BOOL ResizeBarArray(CTABarArray& bars, int nCount);
  // Bar i from record i (its first date, time, prices, volume); the bars are
  // reused while the count stays. FALSE when a slot is missing.
  static BOOL FillBarArrayFromBars(CTABarArray& bars, const ZephHistData* pRecords, int nCount);
  // Bar i dated by record i of nCount records of kind nKind (2-5) and its
  // extra values 0-3 the record's values, 0 for those the kind lacks (the
  // bars' prices stay while the count does); FALSE without an indicator or
  // records, or when a slot is missing.
  static BOOL FillBarArrayFromSeries(CTABarArray& bars, const std::shared_ptr<CTAIndicator>& sp,
                                     const void* pRecords, int nCount, int nKind);
  // A sub chart's indicator computed from its data series' records, not the bars.
  static bool ReadsDataSeries(int nID) { return (nID > 0 && nID < 220) || nID == 2007 || nID == 2008; }

 private:
  // The bars as the model's indicators read them.
  BOOL FillBarArray(int nStart);
  CTABarArray m_barArray;
};

// Asks the quote cache for the ticks a frequency's bars are built from: the
// minutes (list 51) at minute frequencies, else the trades (list 1).
void UpdateKeyTick(CStockKey* pKey, int nFreq, int nUnused = 0, int nUnused2 = 0);
