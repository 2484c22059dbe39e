#pragma once
// CTickChartWnd: the intraday chart of one symbol's trading day, child kind 1
// of the single-symbol pane. It reads every value from the pane's key (the
// trades of list 1, the minute bars of list 50, the averages of list 55),
// lays out price, volume and time areas, and repaints when the symbol's data
// moves. The pane makes it by class name (RegisterTickChartClasses).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <commctrl.h>

#include "HookMembers.h"
#include "TickChartBuckets.h"
#include "TickChartIndScale.h"
#include "TickChartMath.h"
#include "TickChildWnd.h"
#include "ToolYValueWnd.h"

// What the chart asks of the program above the pane layer; set by its wiring.
struct TickChartHooks {
  // The widest monitor's width in pixels; 0 for none (unset: the screen's).
  std::function<int()> fnMaxMonitorWidth;
};
ZEPH_HOOKS(TickChartHooks, fnMaxMonitorWidth)
TickChartHooks& GetTickChartHooks();

// One CDP level: its value, the price text, the balloon text and the "*" mark's rectangle.
struct CCdpLabel {
  int m_nValue = static_cast<int>(0x80000000);
  CString m_strTitle;
  CString m_strText;
  CRect m_rc;
};

// One of the user's orders (type 1) or fills (type 4) of the symbol as its mark reads it.
struct COrderMarkRec {
  int nTime = 0;       // seconds after midnight, exchange time, to the minute
  int nPrice = 0;      // in the symbol's price units, as the price type and kind resolve it
  char cSide = 'B';
  int nOrderType = 1;  // 1 an order, 4 a fill
  int nPriceType = 0;  // 1 upper limit, 2 lower limit, 3 reference; otherwise its own price
  int nPriceKind = 0;  // 2 at the last price (a market order)
};

class CBalloonHelp;
class CTickIndicatorCalc;

class CTickChartWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickChartWnd)

 public:
  CTickChartWnd();
  ~CTickChartWnd() override;

  // ---- the pane's calls
  void OnShowChild(BOOL bShown) override;
  void OnPaneShow(BOOL bShow) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // ---- the refresh steps of one notification
  void UpdateIndicatorByNotify(int nKind, const void* pRecord, CRect* pDirty, BOOL bMatched);
  // FALSE for a quote that brought no new trade.
  BOOL UpdateOnNewTicks(CStockKey* pKey, int nKind, CRect* pTick, CRect* pMain, CRect* pThird);
  void UpdateOnTickListChange(CStockKey* pKey, CRect* pMain);
  void OnSymbolChange() override;
  void OnFontChange() override;
  void OnReload() override;
  void OnSettingsChange() override;
  // The pane's entry points after its settings sheet and its benchmark dialog.
  void RefreshAfterSettings();
  void RefreshScales();
  void OnDraw(CDC* pDC) override;
  // The pane's copy and print: the same picture straight into pDC at the
  // client size, without the drawing tools and the order and alert marks.
  void DrawTo(CDC* pDC, int nScale) override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  BOOL UsesDrawingTools() override { return TRUE; }

  // ---- what the painting and the tests read
  // Everything derived from the key again, from scratch (a reset's steps).
  void Reload();
  // The modes, the indicator's showing and the sessions from the settings; FALSE without a key or settings.
  BOOL RefreshSettings();
  // The derived values back to their empty start (bAll: the old-form average too).
  void ResetTickState(BOOL bAll);
  void ResetHighLowMarks();
  const tickchart::Sessions& GetSessions() const { return m_sessions; }
  BOOL IsTickMode() const { return m_bTickMode; }
  int GetVolumeMode() const { return m_nVolumeMode; }
  int GetHighPrice() const { return m_nHighPrice; }
  int GetLowPrice() const { return m_nLowPrice; }
  int GetFirstTickIndex() const { return m_nFirstTickIndex; }
  int GetMaxVolume() const { return m_nMaxVolume; }
  // The volume scale last laid out: the value at the area's top and the labels.
  long long GetVolumeScaleMax() const { return m_nVolScaleMax; }
  int GetVolumeLabels(const long long** ppGrid) const {
    *ppGrid = m_anVolGrid;
    return m_nVolGridCount;
  }
  // ---- scale modes: mode 2 the limits, 3 a rule of the range kind, 4 a
  // percentage; range kinds 1 the limits, 2 a band, 3 symmetric, 4 flat
  int GetDefaultScaleKind(CStockKey* pKey);
  static BOOL IsPercentScaleMode(int nMode) { return nMode == 4; }
  BOOL IsYScaleDefault(BOOL* pFlag);
  BOOL IsYLabelPercent(BOOL* pFlag);
  // 1 for indexes and their kin (types 2, 3, 4, 15), 2 for type 17, else 0.
  static int GetSymbolClass(CStockKey* pKey);
  static BOOL IsIndexLike(CStockKey* pKey) { return GetSymbolClass(pKey) == 1; }
  static BOOL AllowsNonPositivePrice(CStockKey* pKey);
  // ---- price-area modes: 1 the base price in the middle of the range, 2
  // strictly inside it (the area splits there), 3 one linear area
  // The range's empty start (high below low), which the range steps widen.
  void ResetPriceRange();
  BOOL HasPriceRange() const;
  // A range as the range steps leave it (tests and the variants' own ranges).
  void SetPriceRange(int nHigh, int nLow) {
    m_nHighPrice = nHigh;
    m_nLowPrice = nLow;
  }
  // The area mode of the price range and the scale mode; FALSE without settings.
  BOOL GetPriceAreaMode(CStockKey* pKey, int* pAreaMode, int* pScaleMode);
  // Type 9's rule: a floor price of a tenth of a unit counts one tenth less below the base.
  void GetFlooredAreaMode(CStockKey* pKey, int nBase, int* pAreaMode);
  static BOOL IsSingleScale(int nAreaMode) { return nAreaMode == 3; }
  const int* GetPriceGrid() const { return m_anPriceGrid; }
  // The price area whole (one linear area) or split at the base price; FALSE without a range.
  BOOL GetPriceAreaRects(CStockKey* pKey, const CRect& price, CRect* pUpper, CRect* pLower, BOOL* pLinear);
  // An index-like symbol's label: fewer decimals the more digits the base
  // (or the high) has beyond four; bExtra one decimal more.
  void FormatScaleNumber(CStockKey* pKey, int nValue, CString* pText, BOOL bExtra);
  // The value with one decimal more than its price step needs.
  static void FormatBySpread(CStockKey* pKey, double dValue, CString* pText);
  // The areas of the client rectangle as painted.
  BOOL GetLayoutRects(CDC* pDC, const CRect& client, tickchart::Areas* pAreas);
  // The part of the client area the chart's areas are laid out in (a
  // variant's title row above it is not the chart's).
  virtual void GetChartClientRect(CRect* pRect);
  // The trading periods (HHMMhhmm, at most four) the sessions are made of.
  virtual void GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked);
  // A variant's further data the price range must hold (before padding and limits).
  virtual void WidenDataRange(CStockKey* /*pKey*/, int* /*pHigh*/, int* /*pLow*/) {}
  // ---- the price range's steps

  // ---- the seconds price line (Chart 5)
  // Chooses the bucket width for the sessions, empties the buckets and lets a running job go.
  BOOL InitChartDrawSecs();
  BOOL IsSecsPriceOn();
  // Buckets ticks nFrom..nCount-1 of list 1; a full rebuild of more than 3000
  // goes to the worker (unless bAllowJob is FALSE) and only the newest is done here.
  int UpdateBuckets(int nFrom, int nCount, BOOL bAllowJob = TRUE);
  void StartBucketJob();
  int GetMergeSecs() const { return m_nMergeSecs; }
  int GetBucketCount() const { return m_nBucketCount; }
  const std::vector<CSecsBucket>& GetBuckets() const { return m_arBuckets; }
  BOOL IsBucketJobRunning() const { return m_pJob != nullptr; }
  std::shared_ptr<CBucketJob> GetBucketJob() const { return m_pJob; }
  int GetPendingRequests() const { return m_nPendingRequests; }

  // ---- CDP levels and update rectangles
  void LoadCdpLabels(CStockKey* pKey);
  const CCdpLabel& GetCdpLabel(int i) const { return m_aCdpLabels[i]; }
  // What new data touches of the price curves and of the volume bars; empty for nothing new.
  BOOL CalcUpdateRect(CDC* pDC, CRect* pRect);
  BOOL CalcVolumeUpdateRect(CDC* pDC, CRect* pRect);
  // One curve each (minute mode; the odd-lot ones in the minute styles only).
  BOOL CalcSecsUpdateRect(CDC* pDC, CRect* pRect);
  BOOL CalcOddPriceUpdateRect(CDC* pDC, CRect* pRect);
  BOOL CalcOddDifUpdateRect(CDC* pDC, CRect* pRect);
  BOOL CalcAvgUpdateRect(CDC* pDC, CRect* pRect);
  // One benchmark of the set (its own restart entry) and the indicator sub-chart
  // (tick mode: from the calculator's record nFrom to the area's left).
  BOOL CalcBenchUpdateRect(CDC* pDC, CStockKey* pBench, CRect* pRect);
  BOOL CalcIndicatorUpdateRect(CDC* pDC, int nFrom, CRect* pRect);
  // The record each restartable curve started from in the last paint that drew it
  // (1 minute line, 2 seconds line, 3 volume, 4 first benchmark, 5 odd-lot line,
  // 7 indicator, 8 average); -1 not drawn yet.
  int GetDrawStart(int nEntry) const { return nEntry >= 0 && nEntry < 9 ? m_anDrawStart[nEntry] : -1; }
  // The region the last notification invalidated (tests read it).
  const CRect& GetLastUpdateRect() const { return m_rcLastUpdate; }

  // ---- benchmark curves (ShowBenchmark): the ticked symbols of the key's benchmark list
  BOOL AddBenchKey(LPCSTR lpszID);
  void ClearBenchKeys();
  int GetBenchKeyCount() const { return static_cast<int>(m_arBenchKeys.size()); }
  CStockKey* GetBenchKey(int i) const { return m_arBenchKeys[static_cast<size_t>(i)].get(); }
  int FindBenchKey(const CStockKey* pKey) const;
  // A benchmark price in the chart's units: its move from its base, from the chart's base.
  double ConvertBenchValue(CStockKey* pBench, int nValue, int nBenchBase, CStockKey* pKey, int nOwnBase);

  // ---- tooltips: the names of the lines under the cursor
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  static BOOL SegmentHitsRect(int x1, int y1, int x2, int y2, const CRect& rc);
  // The names of the lines of a line code, one a line.
  CString GetLineTipText(int nLineCode);

  // ---- the CDP balloon: a label's title and text while the cursor is over its "*"
  int HitTestCdpLabel(CPoint point) const;
  void ShowCdpBalloon(CPoint point);
  void CloseBalloon();
  CBalloonHelp* GetBalloon() const { return m_pBalloon.get(); }
  int GetBalloonItem() const { return m_nBalloonItem; }

  // ---- the user's price alerts (ShowAlertPrice)
  // The symbol's active price alerts from the alert engine, under its lock for reading.
  void LoadAlertPrices();
  // The same copy for a caller that holds the alert engine's lock already.
  void CopyAlertPrices();
  const std::vector<CString>& GetAlertPrices() const { return m_arAlertPrices; }
  // A one-pixel line across the price area at a price, with its label; the line's y,
  // 0x80000000 for a price off the scale.
  int DrawPriceLine(CDC* pDC, CStockKey* pKey, const CRect& price, int nPrice, COLORREF clr, const CString& strTitle,
                    BOOL bNoLabel);
  // 1134: the alert map changed (kind 3, record type 36); the pane forwards it holding the lock.
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);

  // ---- the user's orders (ShowMOPrice)
  // The day's orders and fills of the symbol from the trading library, grouped by minute and price.
  void LoadOrderMarks();
  // Groups records whose time and price are already set; each price resolved by its type and kind.
  void SetOrderRecords(const std::vector<COrderMarkRec>& records);
  void ClearOrderMarks() { m_mapOrderMarks.clear(); }
  const std::map<std::string, std::vector<COrderMarkRec>>& GetOrderMarks() const { return m_mapOrderMarks; }
  CString GetOrderSideText(char cSide, int nOrderType);
  COLORREF GetOrderSideColor(char cSide, int nOrderType);
  // The label's price text; *pPrice becomes the price the type or kind points at. FALSE for "--".
  BOOL GetOrderPriceText(CStockKey* pKey, int* pPrice, int nPriceType, int nPriceKind, CString* pText);
  BOOL GetOrderMarkPoint(const CRect& area, CStockKey* pKey, int nPrice, int nTime, CPoint* pPt);
  // An arrow box, then a side and a price rectangle per order (empty ones for an order that does not fit).
  BOOL LayoutOrderMarks(CDC* pDC, const CRect& area, const std::vector<COrderMarkRec>& orders, BOOL bLeft,
                        BOOL bAbove, std::vector<CRect>* pRects);
  BOOL LayoutFirstOrderLabel(CDC* pDC, const CRect& area, CPoint pt, const CString& strPrice, const CString& strSide,
                             BOOL bLeft, BOOL bAbove, CRect* pArrow, CRect* pSide, CRect* pPrice);
  BOOL LayoutNextOrderLabel(CDC* pDC, const CRect& area, CPoint pt, const CString& strPrice, const CString& strSide,
                            BOOL bAbove, CRect* pSide, CRect* pPrice);

  // ---- the indicator sub-chart: kind "Ind" (1..78) below the price and volume areas
  BOOL IsShowIndicator() const { return m_bShowIndicator; }
  CTickIndicatorCalc* GetIndicatorCalc() const { return m_pIndCalc.get(); }
  double GetIndHigh() const { return m_dIndHigh; }
  double GetIndLow() const { return m_dIndLow; }
  int GetIndGridCount() const { return m_nIndGridCount; }
  double GetIndGrid(int i) const { return m_adIndGrid[i]; }
  int GetIndLabelWidth() const { return m_nIndLabelWidth; }
  // The kind of the settings' "Ind" or of the calculator; FALSE outside 1..78.
  BOOL GetIndKindFromSettings(int* pKind);
  BOOL GetIndKindFromCalc(int* pKind) const;
  // A new calculator of the kind, read from the key (only while the sub-chart is shown).
  BOOL CreateIndicatorCalc(CStockKey* pKey, int nKind);
  BOOL EnsureIndicatorCalc(CStockKey* pKey, int nKind);
  // The calculator reads what is new of its lists.
  BOOL RecalcIndicator(CStockKey* pKey);
  // The scale's bounds and labels from the shown records; *pChanged when a bound moved.
  BOOL UpdateIndicatorRange(BOOL* pChanged);
  // The title of a kind (resource text), the scale label of a value.
  BOOL GetIndicatorTitle(int nKind, CString* pText);
  BOOL FormatIndScaleLabel(CStockKey* pKey, int nKind, double dValue, CString* pText) {
    return FormatIndValueText(pKey, nKind, dValue, FALSE, pText);
  }
  // The unit text after a value of a kind; FALSE when the kind has none.
  BOOL GetIndUnitText(int nKind, int nSymbolType, CString* pUnit);
  // A value in the kind's form for the scale or (bCursor) the cursor and inspector.
  BOOL FormatIndValueText(CStockKey* pKey, int nKind, double dValue, BOOL bCursor, CString* pText);
  // Subscribes the kind's input lists; TRUE when one was subscribed.
  BOOL SubscribeIndicatorTicks();
  // After the pane's indicator command: the sub-chart shown or hidden, its kind read again.
  void RefreshIndicator();

  // ---- the odd-lot minutes on the regular chart (OddPrice, OddPriceDif)
  // The band of the odd-lot difference bars: on the volume area's top with the
  // volume in its own area, else about the base price's line; *pBaseY their base line.
  CRect OddPriceDifRect(CStockKey* pKey, const tickchart::Areas& a, int* pBaseY);
  const CRect& GetOddPriceDifRect() const { return m_rcOddDif; }
  // A difference's bar end in a band of the largest |difference|.
  static int CalcDifBarY(int nValue, int nTop, int nBottom, int nLargest);
  // The odd-lot minutes of list 60 as a line in colour 612 in the price style.
  void DrawOddPrice(CDC* pDC, CStockKey* pKey, const CRect& price);

  // ---- data hooks (variants feed other data through these)

  // ---- the drawing tools' areas: 0 price, 1 volume, 2 indicator (key texts "1", "2", "3")
  int GetToolPaneFlags() const override { return 0x1001; }
  // What the flags admit: the arrow and the inspector, no drawing tool.
  BOOL AcceptsTool(int nID) override;
  // No tool but the arrow while layout 1 hides the chart, none at all while
  // the symbol's market is closed for the day.
  BOOL CanUseTool(int nID) override;
  BOOL GetToolRect(RECT* pOut) override;
  int GetChartAreaCount() override;
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR lpszKey, int nUnused) override;
  int GetDefaultArea() override { return 0; }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  BOOL IsPriceInRange(double dValue, POINT* pOut, BOOL bWantY);
  // A price moved by |nCount| price ticks (nCount > 0 down), at least a pixel.
  double StepPriceTicks(double dValue, int nCount, int* pNewArea, BYTE* pMovedDown, BYTE* pMovedUp);
  int GetAdjacentArea(int nArea, BOOL bUp);
  // The key's trading date as YYYYMMDD; 0 without one.
  int GetTradingDate(CStockKey* pKey);

  // ---- the inspector: rows, cursor labels, status text, following the newest tick
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  BOOL AllowsInspector() override;
  COLORREF GetCrossLineColor() override { return SchemeColor(22); }
  // The inspector made active or left: the chart takes it and shows the newest tick.
  void RefreshToolState() override;
  // The chart becomes (TRUE) or stops being the pane's tool target.
  void OnActivateTools(BOOL bTarget);
  // The sub-chart's rows at a time: the record's time and values; with its area, the cursor's value at y.
  int GetIndicatorDataRows(int nRow, CStockKey* pKey, int nTime, const CRect& rcInd, double dY, InspectRow* pRows);
  // The data's state shown large over the chart: the action code's caption,
  // delayed or end-of-day data in trading time, the market state's text;
  // *pColor its colour. Empty for none.
  virtual CString GetDataStatusText(CStockKey* pKey, COLORREF* pColor);
  // The stock manager holds the rights to the exchange of the settings' active symbol.
  BOOL IsActiveSymbolAuthorized();
  // A caption centred in a rectangle, three times the font's height (lower
  // when it would not fit the width), on a transparent background.
  static void DrawStatusCaption(CDC* pDC, const CRect& rc, const CString& text, COLORREF clr, CFont* pFont);
  // The price scale's label of a price (a variant may write other units).
  virtual CString FormatScaleLabel(CStockKey* pKey, int nPrice);
  // A price-scale label as the YLabel setting asks: the change ratio to the
  // base price (2), else the scale's label of the price.
  virtual CString ScaleLabelText(CStockKey* pKey, int nValue);
  // The status text: its format (nine texts), the trade's price and the quote fields' texts.
  virtual UINT GetStatusFormatID() { return 43756; }
  // The volume at a y of the volume area.
  BOOL VolumeAtY(const CRect& rcVolume, double y, double* pVolume);
  virtual void FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut);
  virtual void FormatStatusField(CStockKey* pKey, int nField, CString* pOut);
  BOOL IsTickStyle();
  COLORREF GetPriceColor(int nReference, int nPrice, InspectRow* pRow);
  COLORREF GetSignColor(int nValue, InspectRow* pRow);
  COLORREF GetTickDirectionColor(CStockKey* pKey, int nTick, InspectRow* pRow);
  // The record of a minute in list 55 (minute averages); -1 in tick style or when none.
  BOOL FindAvgRecord(CStockKey* pKey, int* pTime, int* pIndex);
  // ---- the old-form minute average, for keys without the minute averages (list 55)
  struct AvgOldPoint {
    int average, time;
  };
  // Sums list nList's records nFrom..nTo-1 (running volume 517, or 52 in tick
  // style, times the close): one {average, time} entry per record. From 0 it starts afresh.
  BOOL CalcMinuteAvgOld(CStockKey* pKey, int nList, int nFrom, int nTo);
  // The series brought up to the minute list's count from nFrom (when the chart
  // draws the old form: a minute chart of a key without list 55).
  void UpdateAvgOld(CStockKey* pKey, int nFrom);
  const std::vector<AvgOldPoint>& GetAvgOld() const { return m_vecAvgOld; }
  // The first entry of the minute (minute <= time <= minute + 60) with a valid
  // average: from the end when the hint is past the entries, else from the start.
  int FindAvgOldRecord(CStockKey* pKey, int nMinute, int nHint);
  // The record of a minute in a minute list (time rounded down and written
  // back); bRoundInSearch: the records' own times are rounded in the bisection.
  BOOL FindMinuteRecord(CStockKey* pKey, int nList, BOOL bRoundInSearch, int* pTime, int* pIndex);
  const CChartPoint& GetCursorPoint() const { return m_ptCursor; }
  CToolYValueWnd& GetTimeLabel() { return m_wndYValue; }
  CToolYValueWnd& GetValueLabel() { return m_wndYValue2; }
  // The sampling over any list of record times (timeAt(i)): the tick lists' and the indicator records'.
  static BOOL NarrowTimeRange(const std::function<int(int)>& timeAt, int nTime, int* pLo, int* pHi);
  // The last of n records with a usable time at or before nTime; -1 none.
  static int FindLastAtOrBefore(const std::function<int(int)>& timeAt, int n, int nTime);
  // The first of n ticks whose time is at or after nTime (n when none).
  int FindFirstTickFrom(CStockKey* pKey, int n, int nTime);

  // The bar curves (minutes, odd-lot minutes, seconds buckets): a lead-in at the
  // base price, then one stroke per record, drawn one record behind.
  enum { kStrokeClose, kStrokeFull, kStrokeCompact, kStrokeLast, kStrokeDot };
  struct BarRec {
    int time, open, high, low, close;
  };
  struct BarCurve {
    int n = 0;
    std::function<void(int k, BarRec* r)> fetch;
    int stroke = kStrokeFull, last = kStrokeLast;
    BOOL roundMinute = FALSE;  // records placed at their minute's start
    BOOL marks = FALSE;        // the highest and lowest marks follow the records
    BOOL dotFirst = FALSE;     // the first stroke a dot whatever the style
    COLORREF clrOne = CLR_INVALID;  // one pen of that colour, else flat/up/down
    UINT penStyle = PS_SOLID;
    int start = 0;  // the record the strokes start from (the lead-in is drawn whatever it is)
  };
  // The stroke of each record for a chart style: 3, 4 a close line; 5, 6 the
  // full bar; 1, 2 the compact bar.
  static int StrokeKindOfStyle(int nChart);
  // The strokes of the chart's own minutes: the Chart setting's.
  virtual int OwnMinuteStrokeKind();
  // The curves of a minute list (own: CLR_INVALID) and of the seconds buckets.
  BarCurve MinuteCurve(CStockKey* pKey, int nList, COLORREF clrOne);
  BarCurve SecsCurve();
  struct StrokeSink {
    std::function<void(int nPen)> pen;  // 0 flat, 1 up, 2 down
    std::function<void(int x, int y)> move, line;
  };
  void DrawBarCurve(CDC* pDC, CStockKey* pKey, const CRect& price, const BarCurve& c);
  // The strokes the curve draws, in order, handed to a sink (the paint, the hit test).
  void TraceBarCurve(CStockKey* pKey, const CRect& price, const BarCurve& c, const StrokeSink& sink);
  BOOL BarCurveHitsRect(CStockKey* pKey, const CRect& price, const BarCurve& c, const CRect& hit);
  // The record a bar curve starts from by its restart entry in this paint.
  int BarCurveStart(CDC* pDC, const BarCurve& c, const CRect& price, const tickchart::RestartEntry& e, int nMargin,
                    int nLeftGap);
  // ---- the chart's own operations, in the order its subclasses rely on
  virtual void DrawMaxMin(CDC* pDC, CStockKey* pKey, const CRect& price);
  // The highest (bHigh) or lowest mark's label: text and rectangle, kept inside the price area.
  virtual BOOL CalcMaxMinLabel(CDC* pDC, CStockKey* pKey, const CRect& price, BOOL bHigh, CString* pText, CRect* pRect);
  // The areas but the CDP column, in a client rectangle the column is already off.
  virtual BOOL CalcLayoutRects(CDC* pDC, const CRect& client, tickchart::Areas* pAreas);
  // Single areas of the chart's client rectangle now (pDC null: the window's);
  // FALSE when the rectangle or the area is empty.
  virtual BOOL GetChartRect(CDC* pDC, CRect* pOut);
  virtual BOOL GetPriceRect(CDC* pDC, CRect* pOut);
  virtual BOOL GetVolumeRect(CDC* pDC, CRect* pOut);
  virtual BOOL GetIndicatorRect(CDC* pDC, CRect* pOut);
  // A one-line label of the text in the label font at the top left of rc.
  virtual BOOL CalcLabelRect(CDC* pDC, const CRect& rc, const CString& strText, CRect* pOut);
  virtual BOOL GetChartAndTimeRects(CDC* pDC, CRect* pChart, CRect* pTime);
  virtual void DrawTimeAxis(CDC* pDC, const tickchart::Areas& a);
  virtual void DrawPriceScale(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  // The scale of a price area split at the base price.
  virtual void DrawSplitPriceScale(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  // One price-scale label right-aligned in the label column, centred on y;
  // a ratio label (bPercent) only with a base price.
  virtual void DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels, int y,
                             BOOL bPercent);
  virtual void DrawAreaFrames(CDC* pDC, const tickchart::Areas& a);
  virtual void DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& price);
  virtual void DrawMinVol(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  // The YScale setting's mode and range kind for the symbol; FALSE without settings.
  virtual BOOL GetYScaleMode(CStockKey* pKey, int* pMode, int* pKind);
  // An axis value's text in the symbol's price format.
  virtual void FormatScaleValue(CStockKey* pKey, double dValue, CString* pText);
  // The base (reference) price: field 6, else the first trade's; kNoValue none.
  virtual int GetBasePrice(CStockKey* pKey);
  // Extra minutes the last session is drawn past its close.
  virtual int GetAfterCloseMinutes(CStockKey* pKey);
  // Narrows [*pLo, *pHi] around a time by sampling the ticks' times; TRUE when a bound moved.
  virtual BOOL NarrowTickRange(CStockKey* pKey, int nTime, int* pLo, int* pHi);
  // The tick of list 1 shown at x of the price area (minute mode: the last trade of its minute); -1 none.
  virtual int FindTickAtX(const tickchart::Areas& a, int x);
  // The tick whose x is nearest to x (the right one on a tie); -1 right of the last tick or without ticks.
  virtual int FindNearestTickAtX(const tickchart::Areas& a, int x);
  virtual BOOL LoadBenchmarks();
  virtual void LoadTradeSessions(CStockKey* pKey);
  // One notification's update of the chart's own data: the rectangle the new data
  // touch in *pDirty, a new status caption's in *pAux; FALSE when nothing of the chart moved.
  virtual BOOL UpdateByNotify(int nKind, const void* pRecord, CRect* pDirty, CRect* pAux, BOOL bMatched);
  // The price range again: the whole chart when it or the label width moved, else the new strip.
  virtual BOOL CalcPriceValue(CRect* pDirty, BOOL* pChanged);
  // The volume bars' strip, the whole chart when the largest volume moved.
  virtual BOOL CalcVolSepLabel(CRect* pDirty);
  virtual void RebuildChartData(CStockKey* pKey, CRect* pRc);
  virtual void RecalcAll(CStockKey* pKey, CRect* pRc);
  // A new layout when the status codes changed: *pRc the whole chart area to
  // repaint (the status caption under the curves), else empty. FALSE without a key or a layout.
  virtual BOOL UpdateAreaRects(CStockKey* pKey, CRect* pRc);
  // New ticks or a replaced list of the chart's own lists (1, 50, 55, 60, 62).
  virtual BOOL IsNotifyForChart(CStockKey* pKey, int nKind, const void* pRecord);
  virtual void ResetMaxVolume();
  // The range, the label widths (with a DC) and, from the settings, the indicator's kind and scale again.
  virtual BOOL RecalcLabels(CDC* pDC, CStockKey* pKey, BOOL bFromSettings);
  virtual BOOL CalcPriceRange(CStockKey* pKey);
  // The range rule of a kind (2 a band, 3 symmetric, 4 flat) around the data range, padded and clipped.
  virtual BOOL CalcScaleRange(CStockKey* pKey, int nKind, int* pHigh, int* pLow);
  // Half a per cent each way, on valid prices.
  virtual void PadPriceRange(CStockKey* pKey, int* pHigh, int* pLow);
  // The shown records' data range, widened by the variant's own and the CDP values.
  virtual BOOL AdjustPriceRange(CStockKey* pKey, int* pHigh, int* pLow);
  // High and low of records nFrom..nTo (prices in tick mode, bar highs and
  // lows else), from the base price; FALSE without one.
  virtual BOOL CalcDataRange(CStockKey* pKey, int nFrom, int nTo, int* pHigh, int* pLow);
  // The price-scale grid values; none on a split area whose kind draws no lines.
  virtual void CalcPriceGrid(CStockKey* pKey, const CRect& price, int th);
  // Splits an area at y (y belongs to both halves).
  virtual BOOL SplitAreaAtY(const CRect& area, CRect* pUpper, CRect* pLower, int y);
  virtual void CalcMaxVolume(CStockKey* pKey);
  // The volume scale's top and labels for the volume area (th the label height).
  virtual void CalcVolumeLabels(const CRect& volume, int th);
  // List 62's differences as one-pixel bars, up in colour 76, down in 77.
  virtual void DrawOddPriceDif(CDC* pDC, CStockKey* pKey, const CRect& band, int nBaseY, const CRect& price);
  virtual int GetTickCurrentIndex(CStockKey* pKey, int nList);
  virtual int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField);
  virtual int GetTickFieldString(CStockKey* pKey, int nList, int nIndex, int nField, CString& strOut, int nForm);
  virtual int GetField(CStockKey* pKey, int nField);
  virtual int GetFieldString(CStockKey* pKey, int nField, CString& strOut, int nForm);
  // The trades that list 28 marks (left out of the drawing and the buckets).
  virtual void LoadMarkedTicks(CStockKey* pKey);
  virtual BOOL IsMarkedTick(int nIndex) const { return m_setMarkedTicks.count(nIndex) != 0; }
  // The minute averages (list 55) have records.
  virtual BOOL HasAvgPriceList();
  // 0 outside the chart; else 2 in the price area + 3 in the volume area (+ 4 in the indicator area alone).
  virtual int HitTestChartArea(int x, int y);
  // Bit 2k of the code: the own line (k 0) or benchmark k passes the hit rectangle.
  virtual int HitTestLines(const CRect& hit, int x, int y, int nArea);
  // Minute mode: 1 when the own line's strokes (seconds or minutes, as painted) pass the hit rectangle.
  virtual int HitTestOwnLine(CStockKey* pKey, const CRect& hit, const CRect& price);
  // The x range the shown data cover in an area (its top and bottom); first and last index.
  virtual CRect GetAreaDataRect(const CRect& rcArea, int nArea, int* pFirst, int* pLast);
  virtual int GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                                BOOL bPriceArea, const CRect& rcVolume);
  virtual int GetBenchmarkDataRows(int nRow, CStockKey* pKey, int nTime, InspectRow* pRows);
  virtual BOOL GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex, CString* pValue,
                                   CString* pTime, BOOL bWithUnit);
  virtual int InspectLastTick(BOOL bAttach);
  virtual BOOL IsLastPoint(int nArea, int nDate, int nIndex);

 protected:
  // The status codes (fields 872 and 826) as of the last UpdateAreaRects.
  int m_nLastField5 = -1, m_nLastField12 = -1;
  // The inspector's tick to the pane's other children (their lists follow it).
  void BroadcastCursorTick();
  // A chart with its own grid on a single linear price area fills pGrid (10
  // entries, kNoValue-padded) and answers TRUE; FALSE keeps the usual grid.
  virtual BOOL CalcRateGrid(CStockKey*, const CRect& /*price*/, int /*th*/, int* /*pGrid*/) { return FALSE; }
  // Whether the base price's grid line is dotted like the others (else solid).
  virtual BOOL DotsBaseLine() { return FALSE; }
  virtual BOOL HasSplitAreaGrid(CStockKey*) { return TRUE; }
  // A scale label's text colour; *pBack gets a box colour behind it or CLR_INVALID.
  virtual COLORREF ScaleLabelColor(CStockKey* pKey, int nValue, int nBase, const CString& strText, COLORREF* pBack);
  // The status caption, CDP lines, high and low marks, order marks and alert
  // lines over the curves; the rate charts of a series draw none of them.
  virtual BOOL DrawsDayMarks() { return TRUE; }
  // The area frames, the indicator area, benchmarks, average and odd-lot
  // lines and the drawing tools; a trimmed chart (a report view's pane)
  // shows only its scales, axis and the day's price and volume.
  virtual BOOL DrawsChartExtras() { return TRUE; }
  // The pane chart's own layers: the status caption, the high and low marks,
  // the drawing tools and the slow-paint logs; the compact charts leave them out.
  virtual BOOL DrawsPaneLayers() { return TRUE; }
  CFont* GetChartFont(int nRole);
  CString PriceText(CStockKey* pKey, int nPrice);
  // Whether what is drawn within rc, or up to nMargin pixels beyond it, can
  // show through the paint's clip: a strip repaint leaves the texts elsewhere alone.
  BOOL ClipMeets(CDC* pDC, CRect rc, int nMargin);
  // Whether a label of the price column can show through the paint's clip
  // (the label's font selected, *pTextHeight its height); a ratio label only with a base price.
  BOOL AxisLabelShows(CDC* pDC, const CRect& rcLabels, int nBase, BOOL bPercent, int* pTextHeight);
  // The ground under the areas: colour 20 around the chart area and 41 in it
  // (pChart null: no layout, all of it colour 20).
  virtual void FillChartGround(CDC* pDC, const CRect& rc, const CRect* pChart);
  // The steps a symbol change, a show and a reset share: the key's lists,
  // benchmarks, settings, average and scales from scratch; bPastData also the
  // CDP levels of the database and the seconds line's buckets of past trades.
  void RebuildFromKey(CStockKey* pKey, BOOL bPastData = TRUE);
  // The settings' "ShowInd" switch (the tick pane's settings answer it off).
  virtual BOOL GetShowIndSetting();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnBucketsReady(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeDataChange(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnToolTipNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateModes();
  void Subscribe(CStockKey* pKey);
  // The CDP levels read again when they are shown; FALSE when not.
  BOOL ReloadCdp(CStockKey* pKey);
  // New bucket width; the seconds line's buckets from the first trade.
  void RebuildBuckets(CStockKey* pKey);
  BOOL IsVolumeScaleLinear();
  CString VolumeLabelText(CStockKey* pKey, long long v);
  void CalcLabelWidths(CDC* pDC, CStockKey* pKey);
  tickchart::PriceGrid MakeGrid(CStockKey* pKey) const;
  int TimeToX(const CRect& area, int t);
  // The first minute bar's time is the same for every stroke of one paint or
  // one update: read once while a hold lives.
  struct FirstBarHold {
    FirstBarHold(CTickChartWnd* pWnd, CStockKey* pKey);
    ~FirstBarHold();
    CTickChartWnd* w;
  };
  int FirstBarTime(CStockKey* pKey);
  BOOL GetPointedAreas(tickchart::Areas* pAreas);
  int TickIndexToX(const CRect& area, int nIndex) const;
  int MinuteListCount(CStockKey* pKey);
  COLORREF DirectionColor(int nPrice, int nBase) const;

  void DrawGridLine(CDC* pDC, int x1, int y1, int x2, int y2);
  // The DC's clip box (GetClipBox's answer), read once while a paint's hold
  // lives: within a paint the clip only narrows, so the first box holds all of it.
  int PaintClipBox(CDC* pDC, CRect* pBox);
  struct ClipBoxHold {
    ClipBoxHold(CTickChartWnd* pWnd, CDC* pDC);
    ~ClipBoxHold();
    CTickChartWnd* w;
    CDC* outerDC;
    CRect outerBox;
    int outerKind;
  };
  CDC* m_pClipDC = nullptr;
  CRect m_rcClipBox;
  int m_nClipKind = ERROR;
  // The dotted grid's pen, kept while its colour stands.
  std::unique_ptr<CPen> m_pGridPen;
  COLORREF m_clrGridPen = CLR_INVALID;
  void DrawScaleLines(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a, const CRect& upper, const CRect& lower,
                      BOOL bLinear);
  // A curve of minute records (47, 512-514) of a list: the chart's own with the
  // direction pens and the day's marks, or (clrOne) another one in one colour.
  void DrawMinuteCurve(CDC* pDC, CStockKey* pKey, const CRect& price, int nList, COLORREF clrOne);
  // The odd-lot lists the settings show brought up to date; TRUE when one grew.
  BOOL UpdateOddLists(CStockKey* pKey);
  void DrawTickPrice(CDC* pDC, CStockKey* pKey, const CRect& price);
  void DrawSecsPrice(CDC* pDC, CStockKey* pKey, const CRect& price);
  // Lets a running job go: it stops at its next tick and frees its state.
  void CancelBucketJob();
  tickchart::TickSource MakeTickSource(CStockKey* pKey);
  void DrawAverage(CDC* pDC, CStockKey* pKey, const CRect& price);
  // A polyline of {time, average} points from the lead-in at the base price (the averages' curves).
  void DrawAveragePoints(CDC* pDC, CStockKey* pKey, const CRect& price, int n,
                         const std::function<void(int i, int* pTime, int* pValue)>& fetch, BOOL bRoundMinute,
                         int nStart);
  void DrawVolume(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  void DrawTickVol(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  void DrawVolumeBars(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a, BOOL bTicks);
  void DrawVolumeScale(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  void DrawCdpLines(CDC* pDC, CStockKey* pKey, const CRect& price, const CRect& column);
  void DrawBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& price);
  // Tick mode: each benchmark trade at the chart's first trade of its time, over the painted columns.
  void DrawTickBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& price);
  // Whether the drawn path of (x, y) points, each with its own vertical span, crosses the rectangle.
  struct PathPoint {
    int x, y, yTop, yBottom;
  };
  static BOOL PathHitsRect(const std::vector<PathPoint>& path, const CRect& hit);
  // The price area's mapping the line hit tests share; lo the leftmost x that can reach the cursor.
  struct LineHitFrame {
    CRect price, upper, lower;
    int base = 0, high = 0, low = 0, lo = 0;
    BOOL bLinear = TRUE, bAny = FALSE;
    int Y(double v) const { return tickchart::PriceToY(v, upper, lower, base, high, low, bLinear); }
  };
  int HitTestOwnTickLine(CStockKey* pKey, const CRect& hit, const LineHitFrame& f);
  // Minute mode: benchmark pBench's line of minute closes; 0 without its base price.
  int HitTestBenchLine(CStockKey* pKey, CStockKey* pBench, const CRect& hit, const LineHitFrame& f);
  // Tick mode: benchmark pBench's points as painted, from near f.lo until one passes xStop.
  std::vector<CPoint> TickBenchPoints(CStockKey* pKey, CStockKey* pBench, const LineHitFrame& f, int xStop);
  // Tick mode: benchmark pBench's line; 0 without its base price or a positive chart base price.
  int HitTestBenchTickLine(CStockKey* pKey, CStockKey* pBench, const CRect& hit, const LineHitFrame& f);
  // The benchmarks' part of a notification; the strip their new minutes touch.
  CRect UpdateBenchByNotify(int nKind, const void* pRecord, BOOL bOwnTrade);
  int BenchBasePrice(CStockKey* pBench);
  void DrawOrderMarks(CDC* pDC, CStockKey* pKey, const CRect& price);
  void DrawOrderMarkSide(CDC* pDC, CStockKey* pKey, const CRect& price, const std::vector<COrderMarkRec>& list,
                         BOOL bBuy, BOOL bBothSides);
  void RegisterTradeNotify();
  void UnregisterTradeNotify();
  // Alert lines: a line's label, and all of the symbol's.
  void DrawPriceLineLabel(CDC* pDC, CStockKey* pKey, const CRect& price, int y, int nPrice, COLORREF clr,
                          const CString& strTitle);
  void DrawAlertPriceLines(CDC* pDC, CStockKey* pKey, const CRect& price);
  // Invalidates the price area (order marks and alert lines moved).
  void InvalidatePriceArea();
  int m_nDrawnMaxVolume = 0;  // the largest volume the painted volume scale was made for
  // Whether the highest or lowest label may move with the new data (then it and the whole line repaint).
  BOOL MarksMayMove(CStockKey* pKey);
  int m_nMarkedMinutes = 0;  // the minute records the marks have seen all of (the last may still grow)

  // Indicator sub-chart.
  void UpdateShowIndicator();
  // The switch, the kind, its lists and a new calculator, as the settings give them.
  void LoadIndicator();
  void ResetIndicatorState();
  void CalcIndLabelWidth(CDC* pDC, CStockKey* pKey);
  // Range and labels again when the laid-out area's height differs from the one they were made for.
  void FitIndicatorScale(CDC* pDC, const CRect& rcInd);
  int IndTickX(CStockKey* pKey, const CRect& area, int nTime);
  void DrawIndicatorArea(CDC* pDC, CStockKey* pKey, const tickchart::Areas& a);
  void DrawIndicator(CDC* pDC, CStockKey* pKey, const CRect& area, int nKind);
  void DrawIndicatorHistogram(CDC* pDC, CStockKey* pKey, const CRect& area);
  // The record the sub-chart's curves start from in this paint.
  int IndicatorStart(CDC* pDC, const CRect& area, int nCount, int nMargin, int nLeftGap);
  void DrawIndicatorTitle(CDC* pDC, int nKind, const CRect& area);
  void DrawIndicatorScale(CDC* pDC, CStockKey* pKey, const CRect& column, const CRect& area);
  BOOL m_bShowIndicator = FALSE;
  std::unique_ptr<CTickIndicatorCalc> m_pIndCalc;
  double m_dIndHigh = 0, m_dIndLow = 0;
  double m_adIndGrid[5] = {0, 0, 0, 0, 0};
  int m_nIndGridCount = 0;
  int m_nIndLabelWidth = 0;
  int m_nIndAreaHeight = 0;  // the area height the scale was made for
  int m_nIndLabelHeight = 0;
  BOOL m_bIndFormatLogged = FALSE;
  // While a paint or a trade's update runs (tickchart::CIndTextPass): the
  // indicator's resource texts it has loaded; null outside.
  std::map<UINT, CString>* m_pIndTexts = nullptr;
  CString IndText(UINT nID);

 public:
  // The memory DC a trade's update measures labels on (tickchart::CMeasureDC).
  std::unique_ptr<CDC>& MeasureSlot() { return m_pMeasureDC; }

 private:
  std::unique_ptr<CDC> m_pMeasureDC;
  std::vector<int> m_vecDataTitleIDs;

  tickchart::Sessions m_sessions;
  BOOL m_bTickMode = FALSE;
  int m_nFirstTickIndex = -1;
  int m_nWidthFactor = 1;
  int m_nHighPrice = 0, m_nLowPrice = 0;
  int m_anPriceGrid[10];
  int m_nPriceLabelWidth = 0;
  int m_nVolumeMode = 0;
  long long m_anVolGrid[4] = {0, 0, 0, 0};  // the volume labels, the first the bottom value
  int m_nVolGridCount = 0;
  long long m_nVolScaleMax = 0;  // the volume at the volume area's top
  int m_nVolOverlayTop = -1;
  int m_nMaxVolume = 0;
  // The shown rows' prices and volumes folded so far (a new trade reads its own rows).
  tickchart::RowFold m_priceFold, m_volumeFold;
  int m_nVolLabelWidth = 0;
  int m_nTickListID = 1;
  int m_nMinListID = 50;
  // Highest and lowest marks as the price painting found them.
  int m_nHighMarkPos = tickchart::kNoValue, m_nHighMark = tickchart::kNoValue;
  int m_nLowMarkPos = tickchart::kNoValue, m_nLowMark = 0x7FFFFFFF;
  BOOL m_bSessionsLogged = FALSE;
  std::set<int> m_setMarkedTicks;
  std::vector<CSecsBucket> m_arBuckets;
  int m_nMergeSecs = 5;
  int m_nBucketCount = 0;
  int m_nPendingRequests = 0;
  std::shared_ptr<CBucketJob> m_pJob;
  std::thread m_jobThread;
  CCdpLabel m_aCdpLabels[4];
  CRect m_rcOddDif;  // the odd-lot difference bars' band, set on every paint
  tickchart::RestartEntry m_rangeMin, m_rangeVol, m_rangeSecs, m_rangeOdd, m_rangeOddDif, m_rangeAvg;
  std::vector<tickchart::RestartEntry> m_arRangeBench;  // one per benchmark key
  tickchart::RestartEntry m_rangeInd;
  int m_anDrawStart[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  void ResetTickRanges() {
    m_rangeMin = m_rangeVol = m_rangeSecs = m_rangeOdd = m_rangeOddDif = m_rangeAvg = m_rangeInd = tickchart::RestartEntry();
    m_arRangeBench.assign(m_arBenchKeys.size(), tickchart::RestartEntry());
  }
  tickchart::RestartEntry& BenchRange(size_t k) {
    if (m_arRangeBench.size() != m_arBenchKeys.size()) m_arRangeBench.resize(m_arBenchKeys.size());
    return m_arRangeBench[k];
  }
  // The record a curve starts from in this paint (its entry, the DC's clip, the marks' label unions).
  int CurveStart(CDC* pDC, const tickchart::RestartEntry& e, const CRect& area, int nMargin, int nLeftGap,
                 const std::function<int(int)>& xAt);
  BOOL CalcCurveUpdateRect(CDC* pDC, int nCurve, CRect* pRect);
  // The odd-lot strips the settings show, added to the rectangle.
  void AddOddUpdateRects(CDC* pDC, CTickModeData* pData, CRect* pRect);
  int m_nIndUpdateFrom = 0;  // tick mode: the calculator's first record the last notification added
  // A strip from the walk back over n records (xAt(i): a record's x, asked only as far back as the walk goes).
  CRect WalkStrip(int n, const std::function<int(int)>& xAt, tickchart::RestartEntry* pEntry, const CRect& area, int nFirstGap,
                  int nGap, int nWanted, int nExtra);
  // The x of a list's records (the minute of each time) and, in *pCount, how many there are.
  std::function<int(int)> MinuteXAt(CStockKey* pKey, int nList, const CRect& area, int* pCount);
  std::vector<AvgOldPoint> m_vecAvgOld;
  long long m_llAvgSumPV = 0, m_llAvgSumVol = 0, m_llAvgLastVol = 0;
  int m_nAvgOldCount = 0;
  // The marks' labels: where they are now and where they were drawn before.
  CRect m_rcHighMark, m_rcLowMark, m_rcHighMarkDrawn, m_rcLowMarkDrawn, m_rcLastUpdate;
  int m_nDrawnHigh = tickchart::kNoValue, m_nDrawnLow = tickchart::kNoValue;
  int m_nDrawnLabelWidth = 0;
  int m_nLineRight = -1;     // the minute line's last x as painted
  int m_nLoggedMinutes = -1;
  std::map<std::string, std::vector<COrderMarkRec>> m_mapOrderMarks;
  std::vector<CString> m_arAlertPrices;
  std::vector<std::unique_ptr<CStockKey>> m_arBenchKeys;
  std::unique_ptr<CBalloonHelp> m_pBalloon;
  // The areas of the last complete layout painted: what the cursor points at.
  tickchart::Areas m_paintedAreas;
  BOOL m_bPaintedAreas = FALSE;
  BOOL m_bDrawingTo = FALSE;  // DrawTo's pass: no tools, order or alert marks
  int m_nBalloonItem = -1;
  int m_nFirstBarHolds = 0;
  int m_nFirstBar = tickchart::kNoValue;
  CChartPoint m_ptCursor;
  CToolYValueWnd m_wndYValue;   // the time label
  CToolYValueWnd m_wndYValue2;  // the value label
  // Rounds into the minute-mode index of a tick with a time, moving in a direction.
  int TickTimeAt(CStockKey* pKey, int i) { return GetTickField(pKey, m_nTickListID, i, 47); }
  int TickXAt(CStockKey* pKey, const CRect& area, int i);
  // The rectangle of a tool area (0 price, 1 volume, 2 the sub-chart while shown); null for none.
  const CRect* ToolAreaRect(const tickchart::Areas& a, int nArea) const;
};

// Registers the chart as the single-symbol pane's child kind 1 (start-up).
void RegisterTickChartClasses();
