#pragma once
// CTickBAChartWnd (kind 12): the day's running volumes by side, minute by
// minute: a stock's trades at the ask and at the bid (tick list 1), the
// orders and lots of an index, future or option (list 2, or for an index
// in sub-market 2 the order flow of lists 33 less 36 and 37). The time axis
// leaves the breaks out; buttons 1101/1102 choose the sub-market (types
// 2-4 and 11, kept as SubMarket).
#include <ZephTwoStateBtn.h>

#include <vector>

#include "TickChildWnd.h"
#include "panes/tools/ToolYValueWnd.h"

struct CTickBABucket {
  int nMinute = 0;
  int nFirstTick = 0, nEndTick = 0;
  double a = 0, b = 0, c = 0, d = 0;
};

class CTickBAChartWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBAChartWnd)

 public:
  static constexpr int kKind = 12;
  static constexpr UINT kSubMarket1 = 1101, kSubMarket2 = 1102;

  // The list the chart reads for a symbol type: 1, 2, or 0 when unsupported.
  static int TickListOfType(int nType);
  static BOOL HasSubMarkets(int nType) { return (nType >= 2 && nType <= 4) || nType == 11; }
  // Snaps (bottom, top) to steps of five units of the top's size.
  static void SnapValueRange(double& dBottom, double& dTop);

  BOOL BuildBuckets(BOOL bReset);
  void LoadPeriodTimes();
  int GetPeriodCount() const { return m_nPeriods; }
  int GetPeriodStart(int i) const { return i >= 0 && i < 3 ? m_anStart[i] : 0; }
  int GetPeriodEnd(int i) const { return i >= 0 && i < 3 ? m_anEnd[i] : 0; }
  const std::vector<CTickBABucket>& GetBuckets() const { return m_buckets; }
  double GetBottom() const { return m_dBottom; }
  double GetTop() const { return m_dTop; }
  int GetSubMarket() const { return m_nSubMarket; }
  int TimeToX(int nBucket) const;
  int ValueToY(double dValue) const;
  const CRect& GetPlotRect() const { return m_rcPlot; }
  // The strip the last kind-5 notice invalidated (empty: the whole window or nothing).
  const CRect& GetLastStrip() const { return m_rcLastStrip; }
  CZephTwoStateBtn& GetButton(int i) { return i == 0 ? m_btn1 : m_btn2; }
  // The hour labels the time axis drew last, left to right.
  const std::vector<int>& GetDrawnHours() const { return m_drawnHours; }

  // ---- the drawing tools: area 0 the plot in the value range, area 1 its
  // bottom line (key texts "0" and "1"); points are buckets
  BOOL UsesDrawingTools() override { return TRUE; }
  int GetToolPaneFlags() const override { return 0x1001; }
  BOOL GetToolRect(RECT* pOut) override;
  int GetChartAreaCount() override { return 2; }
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
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  void UpdateHasInspectValue(int, int, int, double) override { SetHasInspectValue(TRUE); }
  BOOL AllowsInspector() override { return IsSupported(); }
  // The cursor's time under the plot (8999) and its value beside the value axis (9000).
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  static constexpr UINT kTimeLabelID = 8999, kValueLabelID = 9000;
  CToolYValueWnd& GetCursorLabel(int i) { return i == 0 ? m_wndTime : m_wndValue; }
  // The bucket whose x is nearest (the first on a tie); -1 without buckets.
  int FindNearestBucket(int x) const;
  // The value range of an area: 0 (bottom, top), 1 (bottom, bottom).
  void GetAreaRange(int nArea, double& dLow, double& dHigh) const;
  int AreaValueToY(int nArea, double dValue) const;
  double AreaYToValue(int nArea, int y) const;
  // "%.0f" (the type-2 values in ten thousands) and the unit text.
  CString FormatValue(double dValue, int nDecimals) const;
  UINT GetUnitStringId() const;
  // The same for a symbol type; the opening bid/ask chart shares them.
  static CString FormatTypeValue(int nType, double dValue, int nDecimals);
  static UINT UnitStringIdOfType(int nType) { return nType == 2 ? 39114 : nType == 6 || nType == 9 ? 39112 : 39110; }
  // The last bucket to the inspector while it follows this chart.
  void UpdateInspector();

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

 protected:
  int GetTickList() const;
  BOOL IsSupported() const { return GetTickList() != 0; }
  void ReadSubMarketValues(int nMinute, double& a, double& b, double& c);
  BOOL IsNotifyForChart(int nKind, const void* pRecord);
  void RequestTicks();
  void Rebuild();
  // What a build read: the symbol, its list and the sub-market.
  CString BuildKey();
  void InvalidateLastBuckets();
  void Paint(CDC* pDC, const CRect& rcClient, int nTop);
  void PlaceModeButtons(const CRect& rcTitle);
  void DrawLegend(CDC* pDC, const CRect& rcLegend);
  void DrawPlot(CDC* pDC, const CRect& rcArea);
  void DrawValueAxis(CDC* pDC);
  void DrawTimeAxis(CDC* pDC, const CRect& rcBand);
  void DrawLines(CDC* pDC, const CRect& rcClip);
  int GetValueAxisWidth(CDC* pDC);
  CString ValueLabel(double dValue);
  BOOL LogsPerformance() const;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { TakeToolsOnClick(nFlags, point); }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSubMarket1() { OnSubMarket(1); }
  afx_msg void OnSubMarket2() { OnSubMarket(2); }
  void OnSubMarket(int nMode);
  DECLARE_MESSAGE_MAP()

  std::vector<CTickBABucket> m_buckets;
  double m_dBottom = 0, m_dTop = 0;
  int m_anStart[3] = {}, m_anEnd[3] = {};
  int m_nPeriods = 1;
  CRect m_rcPlot, m_rcTimeBand, m_rcValueBand;
  int m_nMarkBucket = -1, m_nMarkX = -1;
  CZephTwoStateBtn m_btn1, m_btn2;
  CToolYValueWnd m_wndTime, m_wndValue;
  BOOL m_bButtons = FALSE;
  int m_nSubMarket = 2;
  int m_nSubPos = 0;  // how far list 33 was walked
  CRect m_rcLastStrip;
  CString m_strFreshFor;  // the build no notice has followed yet
  std::vector<int> m_drawnHours;
};
