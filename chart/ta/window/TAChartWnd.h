#pragma once
// The technical-analysis chart window (main chart types 0, 1, 2 and 5): a
// quote header, the candles of the main chart, the shown sub charts and the
// time axis, painted through an off-screen surface shared by the class. It
// loads on ApplySettings and settings changes, follows the pane's ticks
// (kinds 4 and 5) by its newest bars, repaints its header on its own
// symbol's quote (kind 3) and reloads on resets (1, 2) and history changes (10).
#include <LumoApp.h>

#include <map>

#include "ChartNewsPanel.h"
#include "KChartPaneWndInspect.h"
#include "TABaseWnd.h"
#include "TAObj.h"
#include "ToolDrawAttr.h"
#include "ToolYValueWnd.h"

class CSubChartSetting;

class CTAChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CTAChartWnd)

 public:
  CTAChartWnd() = default;

  void ApplySettings() override;
  BOOL SlotToBarIndex(int nArea, int* pOffset, CToolAnchor* pAnchor, int* pOut, int nFlag) override;
  void OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) override;
  void OnSymbolChanged() override;
  void Refresh() override;
  void OnServerNotify(int nCode) override;
  void OnFreqChanged() override { LoadData(); }
  // The pane's own settings re-applied, as a settings change.
  void OnIndicatorsChanged() override { OnModeDataChanged(GetModeData(), GetModeData(), 0); }
  // New settings (pNew, copied into the pane's unless they are them; pOld
  // what they were): the same panes keep their heights, another set of
  // panes starts at 10 for the main chart and 5 for each sub chart; a new
  // symbol or frequency loads as those changes do, anything else reloads;
  // the active pane stays within the shown ones.
  void OnModeDataChanged(CKChartModeData* pOld, CKChartModeData* pNew, int nChanged) override;
  // Loads a chart without bars; otherwise, while the view shows the newest
  // bar, the model's indicator series come up to today. FALSE when that fails.
  BOOL IsDataCurrent(CStockKey* pKey) override;
  void UpdateTick() override { DoUpdateTick(); }
  // New ticks folded in without a reload: today's bars, the view following
  // the newest bar, the ranges and titles, and a repaint of the newest bar's
  // strip, the title rows and the marker strip unless a range changed or a
  // bar was added (then the whole window). Slow steps are logged while
  // performance logging is on.
  void DoUpdateTick();
  void OnPaneShown(bool bShown) override;
  void InvalidateTitle() override;
  void ScrollBars(int nCount) override;
  // The pane's scroll bar: a bar, a window or to a position.
  void HandleHScroll(UINT nCode, UINT nPos, CScrollBar* pBar) override;
  // 8552 more bars, 8553 fewer and wider, 8554 the default zoom at the newest bar; 1 when it changed.
  int HandleZoomCommand(UINT nID) override;
  // The keyboard scheme's scroll keys (KeyBoardType 0: Left and Right a bar,
  // Page Up and Down a window; 1: Left and Right a window, Home and End to the
  // first and the newest bar); Enter and Space make the next chart pane active.
  bool HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
  // The chart pane (0 main, 1.. the sub charts) under a client point; -1 for none.
  int HitTestPane(CPoint point) const;
  // Makes the next (forward) or previous shown chart pane active.
  void CycleActivePane(bool bForward) override;
  // The active chart pane alone in the window, or every pane back again.
  void ToggleMaximizePane() override;
  bool IsPaneMaximized();
  // The band (the last two pixels) at the bottom of a shown pane above
  // another: its pane index, -1 for none. Dragging it moves the boundary.
  int HitTestSplitter(CPoint point) const;
  bool IsSplitterDragging() const { return m_bDragging; }
  CRect GetDragLineRect() const { return m_rcDragLine; }
  // The first nCount rectangles (the main chart, then one per shown sub-chart
  // slot in order): each shown pane's share of their summed heights; 0 for
  // the hidden ones and for all when the sum is 0.
  static void StorePaneRatios(CKChartModeData* pData, const CRect* pRects, int nCount);
  // ---- layout: the client area into the quote header, the value axis at the
  // right, the time axis at the bottom and the chart area of the panes.
  void CalcLayout(CRect rcClient);
  // The chart area into kPanes pane rectangles (the main chart first, an
  // empty one of height 0 when hidden; then the shown sub-chart slots, 2
  // pixels apart; the last ends at the bottom) and the news slot's. Each pane
  // takes its share of the height (a missing share from its stored height,
  // written back unless a pane is maximized); shares not summing to 1
  // (within 0.01), or a main chart left without a pixel, give an equal
  // division in which the main chart counts double and takes what is left.
  // That division is stored when forced or when the main chart came or went.
  void CalcPaneRects(CRect rcChart, CRect* pPanes, CRect* pNews, BOOL bForce);
  // nRemainder pixels handed out one by one to the considered panes (from 0
  // with the main chart, else from 1) in turn; a negative one taken from panes
  // above nMin, ending when none can give.
  void DistributePaneRemainder(int nMin, int* pHeights, bool bMain, int nRemainder);
  // 1 plus the shown sub-chart slots at the settings' frequency as last laid out; 0 before.
  int GetPaneCount() const;
  // The indicator sub charts laid out (the news slot is none).
  int GetSubPaneCount() const;
  // The shown panes' stored heights summed (the main chart when shown).
  int GetStoredPaneTotal();
  const CRect& GetQuoteRect() const { return m_rcQuote; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetValueAxisRect() const { return m_rcValueAxis; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  const CRect& GetLastBarRect() const { return m_rcLastBar; }
  bool IsInstantCalc() const { return m_bInstantCalc; }
  // The header's line (the text font, measured by its tallest glyphs) and the axis font's digits.
  int GetQuoteFontHeight() { return GetRoleFontHeight(0, "國"); }
  int GetAxisFontHeight() { return GetRoleFontHeight(1, "9"); }
  // A font role's height from the settings' record, else measured on the sample.
  int GetRoleFontHeight(int nRole, LPCSTR lpszSample);
  // The bar the inspector shows: the one under the cursor, else the newest shown.
  int GetInspectBar() const;
  BOOL UsesVScrollBar() override { return FALSE; }
  void PrintTo(CDC* pDC, int nPrinting) override;
  void GetPaneRect(int nIndex, RECT* pOut) override;
  BOOL GetExportData(CString* pID, COleSafeArray* pArray, int* pRows, int* pCols) override;
  // The news source's day step: *pDays grows by the whole days from *pDate to
  // nNewDate (YYYYMMDD), counted by the calendar, then *pDate = nNewDate.
  static void AdvanceNewsDate(int nNewDate, int* pDate, int* pDays);
  // The extra data code of the key's trade notifications: 2 for symbol types 2, 4, 6 and 9, else -1.
  static int GetSymbolNotifyCode(CStockKey* pKey);
  // Whether a trade or tick-list record (kinds 4, 5, 6) is of this chart's
  // symbol and of a series it draws (kind 6: one code; 4 and 5: none listed, or one of them).
  BOOL IsChartNotify(int nKind, const void* pRecord);
  // Area keys of the drawn figures: "2" the main chart; a sub chart its
  // indicator id, three parameters and area number ("1004,12,26,9,1").
  static CString FormatAreaKey(const CSubChartSetting& sub, int nArea);
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  // "2" is 0, "4" -1, a five-number key its area number; an older key (id and
  // three parameters) the shown sub chart with those, else the main chart (0).
  int ParseAreaKeyText(LPCSTR lpszKey, int nUnused) override;
  // A five-number key loses its area number; "2" stays.
  void TrimAreaKeyText(CString& strText) override;
  // The same rules for any chart: its main key is area 0, an older key
  // naming no shown sub chart gives nNoMatch; the main key is never trimmed.
  static int ParseAreaKey(const CString& key, LPCSTR lpszMainKey, const std::vector<CSubChartSetting*>& subs,
                          int nNoMatch);
  static void TrimAreaKey(CString& strText, LPCSTR lpszMainKey);
  // Keeps the figures' anchors on their bars: an anchor without a bar (-1) or
  // with an index that is not its bar is found again by date and time; the
  // full pass (after a reload) looks at every anchor. Only figures of the
  // shown frequency; one that cannot be placed is kept as it is. FALSE
  // without the pane's record.
  BOOL SyncToolData(int nFull);

  // ---- drawn figures: the page's drawing tools draw on the main chart
  enum { kTrendLineTool = 1, kEraserTool = 14, kCommentTool = 19 };
  // The drawing tools (1-19) and the data inspector (tool 13).
  BOOL AcceptsTool(int nID) override;
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) override;
  // The figure the active drawing tool draws here (null while none).
  const CToolDrawAttr* GetDraftFigure();
  // The drawings changed: the page is modified, the other panes on the same
  // drawings are told and the chart repaints.
  void InvalidateChart(int nArea, int nFlag) override;
  // An anchor on the bar under a chart point (its date, time and index).
  BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) override;
  BOOL GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) override;
  // A double click on a stored comment opens its dialog; FALSE off a comment.
  BOOL EditCommentAt(CPoint point);
  BOOL IsToolTracking() override { return ToolTracks() || Picking(); }
  // The bar and value under a point of the main chart: left of the plot the
  // first shown bar, right of the last bar the last one (*pBeyond set).
  // FALSE without bars.
  BOOL HitTestBar(CPoint point, CToolAnchor* pAnchor, bool* pBeyond);
  // Where an anchor shows on the main chart (x may lie outside the plot when
  // its bar is scrolled away); FALSE without bars or for an anchor without one.
  BOOL AnchorToPoint(const CToolAnchor& anchor, CPoint* pOut);
  // A figure's line colour: its own, else its kind's in the scheme, else the chart's lines'.
  COLORREF GetFigureLineColor(const CToolDrawAttr& fig);
  // The stored figure of this frequency under a point of the main chart
  // (the last drawn first): its index in the page's figures, -1 for none;
  // *pEnd the anchor (0-2) the point is near, kPickWhole on the figure elsewhere.
  enum { kPickWhole = 3 };
  int HitTestFigure(CPoint point, int* pEnd);
  // A figure picked by a press moves with the mouse (the selection tool drags it).
  BOOL Picking();
  // The bar's tooltip: the symbol's name, then the bar's date (and time),
  // prices and volume as the inspector labels them; empty outside the bars.
  CString GetBarTipText(int nBar);
  // A bar of the main chart under the point is the tool; its text as above.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The header badge's tool (bars use their index + 1).
  static constexpr UINT_PTR kHeaderTagTool = 0x7FFF0001;
  // The badge's caption for its tooltip (the action caption, else the alert
  // kind's tip); empty without a badge. The tool asks for it when it shows.
  CString GetHeaderTagTipText();
  // A space typed in the chart is the chart's (its pane cycles on it), not the symbol box's.
  BOOL IsChartKeyMessage(const MSG* pMsg) override { return IsTypedSpace(pMsg); }
  const CRect& GetHeaderTagRect() const { return m_rcHeaderTag; }
  // The symbol-alert icon after the header's name as the manager holds it
  // (an empty symbol while none is registered).

  // ---- the data inspector's host: areas 0 the main chart, 1.. the shown sub
  // charts (the news panel is none); a chart point holds a bar's index
  // (nTickIndex and nXIndex), its date and a value of the area's scale.
  int GetToolPaneFlags() const override { return 0x3002; }
  BOOL AllowsInspector() override;
  int GetChartAreaCount() override;
  BOOL GetToolRect(RECT* pOut) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  // bNearest: by rows; above the charts the first area, below them the last.
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  // The point's bar when it still has the point's date, else the first bar of that date.
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  // An arrow key's move: dx bars (the window scrolls when the bar leaves it;
  // on the main chart the value follows the close), dy pixels of the value's
  // row (at the area's edge the next area up or down takes it). The
  // inspector stays pinned only on the newest bar of a view that shows it.
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  // The bar's rows and the overlays', then the area's sub chart's.
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  COLORREF GetCrossLineColor() override;
  // The axis's text of a value: the main chart's price decimals, a sub chart's indicator's.
  BOOL FormatAxisValue(int nArea, double dValue, CString* pOut) override;
  // The main chart's figures move by bars and values (the sub charts hold none).
  BOOL DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) override;
  // A loaded bar's date and time onto the anchor (the date also to *pOut),
  // shown or not; FALSE for a bar the model does not hold.
  BOOL GetBarDateTime(CToolAnchor* pAnchor, int* pOut) override;
  // The status line under the inspector: the bar's tooltip text.
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  // The inspector's two tags: the value beside the area's value axis and the
  // bar's date (and time) on the time axis; hidden when !bShow.
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  // The tags' texts of a point of an area; FALSE outside the bars or areas.
  BOOL GetCursorLabelTexts(int nArea, const CChartPoint& pt, CString* pValue, CString* pDate);
  CToolYValueWnd& GetValueTag() { return m_wndToolValue1; }
  CToolYValueWnd& GetDateTag() { return m_wndToolValue2; }
  // The date, bar and value (the close; a sub chart its indicator's) of the
  // newest (bLast) or first shown bar of an area; FALSE without bars or area.
  BOOL UpdateToolInfo(int nArea, double* pValue, int* pDate, int* pIndex, bool bLast);
  // The inspector switched on (it starts pinned on the newest bar) or off.
  void ShowInspector(bool bShow) override;
  void RefreshToolState() override;
  // The cursor's bar back to the newest shown (the inspector panel follows)
  // and the news panel's source again.
  void ResetCursor() override;
  // The inspector, pinned, onto the newest bar after new ticks.
  void FollowNewestBar();

  CTAObj& GetObj() { return m_obj; }

  // ---- the data window: bar slots 0..m_nScrollRange-1 over the bars that
  // exist and the right margin; the model holds the shown slots' bars.
  static int CalcVisibleBars(int nWidth, int nBarWidth);
  static int CalcRightMargin(int nFreq, int nVisible);
  void CalcLoadWindow(int nVisible, int nFirst, int nLast, int nPeriod, int nCount, int* pUsed, int* pWarmup);
  int FitScrollRange();
  void SetFirstBar(int n) { m_nFirstBar = std::max(0, n); }
  int GetFirstBar() const { return m_nFirstBar; }
  void SetLastBar(int n) { m_nLastBar = std::max(0, n); }
  int GetLastBar() const { return m_nLastBar; }
  int GetScrollRange() const { return m_nScrollRange; }
  int GetVisibleBars() const { return m_nVisibleBars; }
  int GetRightMargin() const { return m_nRightMargin; }
  int GetReserveWidth() const { return m_nReserveWidth; }
  void ResetScrollRange() { m_nScrollRange = 0; }
  void CalcChartReserveWidth(const CRect& rcChart, int nBarWidth);
  BOOL LoadWindow(int nWidth, bool bNewLoad);
  // Pane i's title row as last laid out (0 the main chart); empty without one.
  CRect GetPaneTitleRect(int i) const { return i >= 0 && i < CTAObj::kPanes ? m_rcPaneTitle[i] : CRect(); }
  // The news panel of the sixth sub-chart slot (no window while that slot is hidden).
  CChartNewsPanel& GetNewsPanel() { return m_wndNewsPanel; }
  CRect GetNewsPanelRect() const { return m_rcNewsPanel; }
  bool IsNewsSlotShown();
  // Hands the news panel the symbol and the date of the newest shown bar
  // (with its span of days); only a changed source reloads unless bForce.
  void UpdateNewsSource(bool bForce);
  // The value axis: the width of "999999." in the axis font (the chart
  // font without one) while the settings show the axis; 0 when hidden or
  // without settings.
  int GetValueAxisWidth();
  // The moving-average back information, the panes' ranges (nFlag 1: they
  // start afresh; *pOut 1 when one changed) and the title rows, each step
  // timed. FALSE without key or settings, or without bars to place the marks on.
  BOOL CalcKChartInfo(int nFlag, int* pOut) override;
  void OnTitleToggled() override { Relayout(); }
  // A chart area lower than (axis font height + 2) x panes - 2 gets only the
  // panes' frames (colour 70), the active tool and the inspector: TRUE then.
  BOOL DrawTooSmallPanes(CDC* pDC);
  // A shown pane with no width or lower than the axis font gets its frame; TRUE then.
  BOOL FrameTooSmallPane(CDC* pDC, const CRect& rcPane);
  // The active pane (the one left when a pane is maximized) framed in colour 349.
  void DrawActivePaneFrame(CDC* pDC);
  // The window laid out again for its client area: the rectangles, the
  // news panel, the bars that fit and the scroll bar.
  void Relayout(bool bInvalidate = true);
  // Everything into pDC (client coordinates).
  void DrawAll(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnDestroy();
  afx_msg BOOL OnToolTipNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The panes' ranges recomputed (without bReset the main one only grows):
  // TRUE when one differs from the remembered one, so every label moves.
  BOOL CalcKChartInfo(BOOL bReset);
  // The panes' title rows as the model lays them out (0 the main chart).
  void CalcTATitleRect();
  // The model's level-based time-axis labels under the chart (the level chosen again with bChooseLevel).
  void CalcTimeAxisInfo(CRect rcChart, BOOL bChooseLevel);
  CRect m_rcPaneTitle[CTAObj::kPanes];
  void CalcMainChartLabelHighLow(CStockKey* pKey, CRect rcMain, int* pChanged, int nReset, CTAObj* pObj);
  void CalcSubCharLabeltHighLow(int* pChanged);
  // Pane i's range at the last calculation (0 the main chart) and the
  // window it was computed for: another window resets the main range.
  double m_dPaneMax[CTAObj::kPanes] = {}, m_dPaneMin[CTAObj::kPanes] = {};
  int m_nPaneLabelKind[CTAObj::kPanes] = {};
  int m_nRangeFirst = -1, m_nRangeLast = -1;
  int m_nRightMargin = 3;
  int m_nFirstBar = 0, m_nLastBar = 0;
  int m_nScrollRange = 0;
  int m_nVisibleBars = 0;
  int m_nEmptyRightBars = 0;
  int m_nReserveWidth = 0;
  bool m_bNewLoad = false;
  // bResize: the same bars in a window of other counts (the model's ResizeData).
  BOOL ReloadWindow(int nShift, bool bResize = false);
  BOOL MoveWindowPoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                       BYTE* pMovedDown, BYTE* pMovedUp);
  int ScrollCount() const { return m_obj.IsFixedWindow() ? m_obj.GetExistingBarCount() : m_obj.GetDataCount(); }
  int ScrollPos() const { return m_obj.IsFixedWindow() ? m_nFirstBar : m_obj.GetFirst(); }
  CRect m_rcRangeMain;
  // A tick's repaint of what changed with the newest bar: its strip through
  // the panes (where the last paint drew it), each pane's title row as laid
  // out before and now, and the deduction markers' strip.
  void InvalidatePartial(const CRect* pTitlesBefore, const CRect& rcMarkers);
  // The bar slots that fit a main-chart plot nPlotWidth wide at the zoom (200 without a plot).
  int VisibleBarsFor(int nPlotWidth) const;
  // The scroll range over the bars and the margin; a view holding the newest
  // bar follows new ones past its right edge. TRUE when it moved.
  bool FollowNewBars();
  // v slots over nCount bars and their margin at the end: fewer slots when
  // all of them fit.
  void PlaceAtEnd(int v, int nCount);
  // The data window after the layout: the zoom, the bars that fit the main
  // chart, the scroll bar and the inspector.
  void LayoutDataWindow();
  // The pane's split window is being dragged: no partial repaints meanwhile.
  int GetPageSplitState() const;
  // The layout's steps, each taking its part of the rest of the client area.
  void CalcQuoteRect(CRect* pRest);
  void CalcValueAxisRect(CRect* pRest);
  void CalcTimeAxisRect(CRect* pRest);
  void CalcChartRect(CRect* pRest);
  // Reads the bars again. A reload of the symbol and frequency loaded last
  // keeps a scrolled-back view on its first bar; a new symbol or frequency,
  // or a view at the newest bar, shows the newest bars. A pending load is
  // served by this one.
  void LoadData();
  // A load for a notice: asked while one is pending, it is that load (a
  // burst of history notices reads the bars once).
  void RequestLoad();
  afx_msg LRESULT OnPendingLoad(WPARAM wParam, LPARAM lParam);
  bool m_bLoadPending = false;
  // What the last load read: a load of the same keeps the view's place.
  CString m_strLoadedSymbol;
  int m_nLoadedFreq = 0;
  // The sub charts' indicator series subscribed with the bound key (bAdd),
  // or the subscription dropped while the key is still the one subscribed.
  void SubscribeTAData(bool bAdd);
  CFont* GetChartFont();
  void DrawHeader(CDC* pDC);
  // The header's alert icon registered with the symbol-alert manager (a new
  // symbol's replaces the old one, a moved icon is moved) and drawn; only
  // with the manager and the trade bar that opens the alerts.
  void DrawAlertIcon(CDC* pDC);
  // The pane's scroll bar shows the window over all bars.
  void UpdateScrollBar();
  // The pane's inspector: the chart panes and the newest shown bar's lines.
  void FeedInspector();
  // The inspector panel's groups at a bar: its prices and the overlays, then each sub chart.
  std::vector<CInspectWnd::Group> BuildInspectGroups(int nBar);
  BOOL AreaScale(int nArea, CRect* pPlot, double* pTop, double* pBottom);
  BOOL FillChartPoint(int nArea, int nBar, double dValue, CChartPoint* pOut);
  bool IsViewAtEnd() const;
  void SetActivePane(int nPane);
  std::vector<CSubChartSetting*> ShownSubSettings();
  // The main chart has a pane: its type is not 5, or no sub chart is shown.
  bool IsMainPaneShown();
  // The shown panes' heights into the settings.
  void StorePaneHeights();
  CRect PaneRect(int i) const { return i >= 0 && i < CTAObj::kPanes ? m_rcPane[i] : CRect(); }
  // The value axis beside pane i (the model's label column of that pane).
  CRect PaneAxisRect(int i) const;
  int NextShownPane(int i) const;
  void BeginSplitterDrag(int i);
  void DragSplitterTo(int y);
  // Applied: the two panes take the line's place and every shown pane's
  // height goes to the settings; otherwise nothing moves.
  void EndSplitterDrag(bool bApply);
  // Inverts the drag line (twice takes it off); a null DC is the window's.
  void DrawDragLine(CDC* pDC, const CRect& rc);

  // The news panel into rc (2 pixels inside while the news slot is shown).
  void PlaceNewsPanel(CRect rc);
  CToolMgr* Tools();
  bool DrawingToolActive();
  void DrawFigures(CDC* pDC);
  bool BeginPick(CPoint point);
  void DragPickTo(CPoint point);
  // Applied: the moved figure is stored in the page; otherwise it goes back.
  void EndPick(bool bApply);
  BOOL MainScale(CDC* pDC, CRect* pPlot, double* pTop, double* pBottom);

  CTAObj m_obj;
  CChartNewsPanel m_wndNewsPanel;
  CRect m_rcNewsPanel;
  int m_nNewsDateShown = 0;
  int m_nNewsDaysShown = 0;
  int m_nNewsDateFloor = 0;  // from the news notifications: the source date is never earlier
  CRect m_rcHeaderTag;  // the status badge in the header; empty when none is drawn
  CRect m_rcAlertIcon;  // where the header left room for the alert icon
  CRect m_rcQuote;      // the quote header
  CRect m_rcValueAxis;  // the value axis at the right of the panes
  CRect m_rcTimeAxis;
  CRect m_rcChart;  // all panes
  // The main chart (empty, height 0, when hidden), then the shown sub-chart
  // slots in order (the news slot's last); the rest empty.
  CRect m_rcPane[CTAObj::kPanes];
  CRect m_rcLastBar;  // the newest bar as the last tick placed it
  // Frequency to the panes laid out for it (1 plus the shown sub-chart slots).
  std::map<int, int> m_mapPaneCount;
  // The next tick's indicators: the instant pass while new bars fit into
  // the margin, a full one after they overran it.
  bool m_bInstantCalc = true;
  int m_nHoverBar = -1;  // the bar under the cursor; -1 when it is outside the charts
  // The frequency, first bar, bar count and slots the last paint showed: a
  // paint that shows others says so in the trace log.
  int m_nPainted[4] = {-1, -1, -1, -1};
  bool m_bTrackingLeave = false;
  bool m_bDragging = false;
  int m_nSplitterHit = -1;
  int m_nDragY = 0;
  CRect m_rcDragBounds;  // the two panes the drag moves between
  CRect m_rcDragLine;    // the inverted line as last drawn
  CToolYValueWnd m_wndToolValue1;  // the value tag
  CToolYValueWnd m_wndToolValue2;  // the date tag
  bool m_bLayoutMainShown = true;  // the main chart had a pane at the last layout
  bool m_bTASubscribed = false;
  CString m_strTASymbol;  // the key whose series are subscribed
  std::vector<CTAObj::TADataSub> m_taSubs;
  // The bar frequency subscribed with the key of m_strHistSymbol (0 none).
  void SubscribeHistData(CStockKey* pKey, int nFreq);
  int m_nHistSubFreq = 0;
  CString m_strHistSymbol;
};

// Makes sure the chart window classes are linked into the program, so the
// K-chart pane finds them by run-time class name; the number it finds (4).
int RegisterChartWindowClasses();
