#pragma once
// The two halves of the bid/ask pane and the split window that holds them:
// the chart (the table's rows as up to three lines over the trading day, one
// chart type per tab) over the table (the rows as text, newest at the
// bottom, with a summary line). Both hold nothing but what they compute and
// read the pane's table, settings and key through their parent chain (view,
// split window, pane).
#include <afxwin.h>

#include <FlatScrollbar.h>

#include <map>
#include <vector>

#include "OffscreenDC.h"
#include "TabStripCtrl.h"
#include "document/PageDoc.h"
#include "panes/PaneSplit.h"
#include "panes/ToolPaneBase.h"
#include "panes/tools/ToolYValueWnd.h"

class CBidAskPaneWnd;
class CBidAskModeData;
class CStockKey;
class CModeData;

// The pane of a view: the split window's parent; NULL outside a pane.
CBidAskPaneWnd* BidAskPaneOf(const CWnd* pView);

class CBidAskChildWnd : public CToolPaneBase {
  DECLARE_DYNAMIC(CBidAskChildWnd)

 protected:
  void PostNcDestroy() override { delete this; }
};

class CBidAskChart : public CBidAskChildWnd {
  DECLARE_DYNCREATE(CBidAskChart)

 public:
  enum { kTabID = 9120, kTabHeight = 18, kRotateTimer = 10 };
  CBidAskChart() = default;

  // The type's series and ranges from the table.
  void RecalcData();
  // The rectangle a kind 4-6 notification leaves to repaint: the main
  // area's band from the previous bucket to the newest; the whole client for
  // kind 6 or a changed axis range.
  void UpdateLiveRows(int nKind, RECT* pOut);
  // The next paint draws the whole chart, whatever it was asked to repaint.
  void ResetDrawState() {
    m_nDrawnFrom = 0;
    m_bRedrawAll = TRUE;
  }
  // What the next paint draws on the kept picture: the lines from this row on.
  int GetDrawnFromRow() const { return m_nDrawnFrom; }
  BOOL IsRedrawAllPending() const { return m_bRedrawAll; }
  void ApplyColorScheme();
  void ApplyFont();
  void ApplyRotate();
  void RebuildTabs();
  void ShowTabStrip(BOOL bShow);
  void SelectNextType();
  void SelectPrevType();
  // The newest point: series 3's last value, the quote's date, its index;
  // FALSE without a key, a series or a date.
  BOOL GetLastPoint(double* pValue, int* pDate, int* pIndex);
  // With a flag, the inspector (attached) on the newest point.
  void InspectLastPoint(int nFlag);
  // The active tool hosted here is cancelled, then put back on the newest point.
  void SyncInspector();
  void RefreshInspectorWnd() { RefreshInspector(0, 0); }
  void PrintTo(CDC* pDC, int nScale);

  // ---- what the drawing tools and the inspector ask: area 0 the main
  // area, area 1 the first-bucket strip (keys "1" and "FIRST")
  int GetToolPaneFlags() const override { return 0x1001; }
  BOOL GetToolRect(RECT* pOut) override;
  int GetChartAreaCount() override { return 2; }
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR lpszKey, int nUnused) override;
  int GetDefaultArea() override { return 0; }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  // bClamp: a point following the newest entry (unless *pbStored) is kept inside the area.
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbStored) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbShown) override;
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  BOOL AllowsInspector() override { return TRUE; }
  IToolDataRecord* GetPaneRecord() override;
  CWnd* GetHostWnd() override;
  // A figure's anchor: the bucket's row and the value, on the quote's date.
  BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) override;
  // A stored figure on today's buckets in its own area; FALSE for another day's.
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) override;
  // The cursor's read-outs (time below the plot, value left of it), for the tests.
  CToolYValueWnd& GetTimeLabel() { return m_wndTime; }
  CToolYValueWnd& GetValueLabel() { return m_wndValue; }

  // ---- the computation, for the tests
  struct Range {
    double dMin = 0, dMax = 1.0, dStripMin = 0, dStripMax = 1.0;
    BOOL bStrip = FALSE;
  };
  // Rounds the axis to whole numbers and drops a strip the axis covers.
  static void NormalizeAxisRange(Range& r);
  // Series 1-3 of a type over rows of (time, c1..c12); the visible flags.
  static void BuildSeries(int nType, const std::vector<std::vector<int>>& rows, BOOL bFinloEI, std::vector<double> s[3],
                          BOOL visible[3], Range& r);
  static BOOL UsesStrip(int nType) { return nType < 4 || nType > 6; }
  const std::vector<double>& GetSeries(int i) const { return m_series[i]; }
  const Range& GetRange() const { return m_range; }
  CTabStripCtrl& GetTabs() { return m_tabs; }
  int GetSelectedTab() const;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData* Settings() const;
  COLORREF Color(int n) const;
  void FillTabs();
  void SyncTabSelection();
  void OnTypeTabChanged();
  void PlaceTabs();
  int TabHeight() const;
  void DrawChart(CDC* pDC, const CRect& rcClient);
  // The lines from the drawn-from row; then the picture is drawn up to the
  // last valid row but one.
  void DrawSeries(CDC* pDC);
  // The newest rows past the last valid one, straight onto the window.
  void DrawLiveTail();
  // 1: the drawn-from row's x; 0: the last valid row's.
  int GetDrawnX(int nWhich) const;
  int GetLastValidRow() const;
  // The figures the tools stored on the chart, each area's clipped to it.
  void DrawStoredFigures(CDC* pDC);
  void GetTradingSeconds(int& nStart, int& nEnd) const;
  int TimeToX(int nSeconds, const CRect& rc) const;
  int ValueToY(double v, const CRect& rc, double dMin, double dMax) const;
  int Divisor() const;
  // The plot can take tools: at least 10 wide and as high as 10 and the axis font.
  BOOL PlotUsable() const;
  // An area's rectangle and axis range; FALSE for an area the chart has not.
  BOOL GetAreaRange(int nArea, CRect* pRect, double* pMin, double* pMax) const;
  double YToValue(int y, const CRect& rc, double dMin, double dMax) const;
  // The table row whose time lies nearest x (ties to the earlier); -1 when none reaches x.
  int FindNearestRow(int x, const CRect& rc) const;
  int RowX(int nRow, const CRect& rc) const;
  int NewestRow() const;
  CString RowTimeText(int nRow) const;
  CString CursorValueText(int nArea, double dValue) const;
  // The point's row, limited to the last table row and 0.
  int LimitRow(int nRow) const;
  BOOL SeriesHold(int nRow) const;
  void FillPoint(int nRow, double dValue, CChartPoint* pOut) const;
  // A chart point's place; bFollow: on the newest entry, kept inside the area.
  BOOL AnchorXY(int nArea, const CChartPoint& pt, BOOL bEdge, BOOL bFollow, POINT* pOut);

  CTabStripCtrl m_tabs;
  std::vector<double> m_series[3];
  Range m_range;
  BOOL m_visible[3] = {TRUE, TRUE, TRUE};
  int m_nLastValid = -1;
  int m_nDrawnFrom = 0;
  BOOL m_bRedrawAll = TRUE;
  BOOL m_bTailDue = FALSE;
  // The chart's own picture, drawn on from where the last paint left it.
  COffscreenDC m_surface;
  CSize m_sizePicture{0, 0};
  CRect m_rcMain, m_rcStrip, m_rcPlot;
  CRect m_rcBand;  // the kept picture's band a paint draws anew
  CToolYValueWnd m_wndTime, m_wndValue;
};

class CBidAskQuoteTable : public CChildPaneSplitWnd {
  DECLARE_DYNCREATE(CBidAskQuoteTable)

 public:
  enum { kScrollID = 8058, kScrollWidth = 15 };
  CBidAskQuoteTable() = default;

  void ResetRows();
  void ScrollToEnd();
  // The rectangle to repaint after a new row; FALSE outside a pane.
  BOOL FollowNewRow(RECT* pOut);
  void ApplyColorScheme();
  void ApplyFont();
  void PrintTo(CDC* pDC, int nScale);

  // The pattern string of three values' order (40227-40239).
  static UINT SelectPattern(int a, int b, int c);
  // The shown text of a value (x 0.0001) or a ratio; "--" for none.
  static CString ValueText(double v, BOOL bThreeDecimals, BOOL bFinloEI);
  // The string id of a column's header (0 outside the thirteen columns).
  static UINT HeaderId(int nCol);
  int GetBottomRow() const { return m_nBottom; }
  // A line's texts (the summary's cumulative); a pattern column's string, 0 for "--".
  void CellTexts(int nRow, BOOL bSummary, CString text[13], UINT pattern[13]) const;
  int GetLinesPerPage(int nHeight) const;
  BOOL IsScrollShown() const;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override { delete this; }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData* Settings() const;
  COLORREF Color(int n) const;
  int LineHeight() const;
  void UpdateScrollBar(int nHeight);
  void DrawAll(CDC* pDC, const CRect& rcClient);
  void LayoutColumns(CDC* pDC, int nWidth);
  // The row's shown value of a value column (increment or cumulative).
  double Shown(int nRow, int nColumn, BOOL bCumulative, BOOL& bNone) const;
  void DrawCells(CDC* pDC, int nRow, const CRect& rcLine, BOOL bSummary);
  void DrawPattern(CDC* pDC, UINT nString, const CRect& rc);
  // A resource text, loaded once per paint.
  const CString& Text(UINT nID);

  CFlatScrollbar m_scroll;
  std::map<UINT, CString> m_texts;
  CRect m_col[13];
  BOOL m_colShown[13] = {};
  int m_nBottom = 0;
  int m_nPos = 0;
  int m_nMax = 0;
};

class CBidAskSplitWnd : public CPaneSplitWnd {
  DECLARE_DYNCREATE(CBidAskSplitWnd)

 public:
  CBidAskSplitWnd() = default;
  // The first halves, from nothing: the chart over the table by the weights.
  BOOL CreateViews(BOOL bChart, BOOL bTable, int nTop, int nDown);
  // Brings the halves to the upper (chart) and lower (table) wanted, keeping
  // the half that stays: the leaving one is merged away, a missing one
  // inserted. bChart, bTable: which halves the pane held before.
  void ShowPane(BOOL bUpper, BOOL bLower, BOOL bChart, BOOL bTable);
  // A new half of the next class beside pExisting, the chart always above;
  // FALSE, the layout unchanged, when it cannot be made.
  BOOL InsertPane(CWnd* pExisting, CModeData* pData);
  void RefreshPanes();
  void OnQuoteNotify(int nKind, const void* record);
  void RefreshAll();
  void ResetCharts();
  void ReloadAll();
  void OnDataReset();
  void ApplyColorScheme();
  void ApplyFont();
  void OnToolSelected(int nFlag);
  void CancelChartTools();
  CBidAskChart* GetChartPane() const;
  CBidAskQuoteTable* GetTablePane() const;
  int IsPageSplitBusy() const;

 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const RECT& rc) override;
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskPaneWnd* Pane() const;
  void InvalidateView(CWnd* pView, const RECT* pRect);
  // Pane i leaves; its neighbour on side nType takes its place.
  void MergeAway(int i, int nType);
};
