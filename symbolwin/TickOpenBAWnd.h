#pragma once
// CTickOpenBAWnd (kind 13): the opening bid and ask totals of the last 100
// trading days and today's, as two lines above and their difference as bars
// below. Types 2-4 and 11 choose the market (1103/1104, kept as OpenBAMarket).
#include <ZephTwoStateBtn.h>

#include <vector>

#include "TickChildWnd.h"
#include "panes/tools/ToolYValueWnd.h"

struct OpenBADay {
  int date = 0;
  int bid = 0, ask = 0;
  int diff = 0;  // of the values before truncation
  bool operator==(const OpenBADay&) const = default;
};

class CTickOpenBAWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickOpenBAWnd)

 public:
  static constexpr int kKind = 13;
  static constexpr UINT kMarket1 = 1103, kMarket2 = 1104;
  static constexpr UINT kDateTipID = 8999, kValueTipID = 9000;
  static constexpr int kDays = 100, kSlotWidth = 12, kBarWidth = 7;

  static BOOL IsSupportedType(int nType);
  static BOOL HasMarketChoice(int nType) { return nType == 2 || nType == 3 || nType == 4 || nType == 11; }
  // The tick series the chart refreshes for a type: 8, 2 or 0 (none).
  static int TickSeriesOfType(int nType);
  // The top of a scale whose largest value is nMax: one more of its leading
  // digit's unit, doubled up to at least 10; below 1 the scale of 0 (16).
  static int RoundScaleTop(int nMax);
  // Divisions of the two scales for an area height and a label height.
  static int ChooseDivisions(int nHeight, int nLabelHeight, int nSpan, BOOL bLower);
  static double ValueToY(double v, double lo, double hi, const CRect& rc);
  static double YToValue(double y, double lo, double hi, const CRect& rc);

  BOOL ReloadHistory();
  BOOL AppendLiveRecord();
  BOOL RecalcScales();
  void CalcLayout(const CRect& rc);

  const std::vector<OpenBADay>& GetDays() const { return m_days; }
  BOOL IsLiveAppended() const { return m_bLiveAppended; }
  int GetMarket() const { return m_nMarket; }
  int GetVisibleCount() const;
  int GetFirstVisible() const { return static_cast<int>(m_days.size()) - GetVisibleCount(); }
  int GetUpperMin() const { return m_nUpperMin; }
  int GetUpperMax() const { return m_nUpperMax; }
  int GetLowerMax() const { return m_nLowerMax; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  CZephTwoStateBtn* GetMarketButton(int i) { return i == 0 ? m_pMarketBtn1 : m_pMarketBtn2; }
  // The month labels the date axis drew last, as YYYYMM, left to right.
  const std::vector<int>& GetDrawnMonths() const { return m_drawnMonths; }
  int GetBarLeft(int i) const;
  int GetBarCentre(int i) const { return GetBarLeft(i) + 3; }
  int XToBar(int x) const;
  CString FormatValue(double dValue, BOOL bDecimal) const;
  void OnMarketButton(int nMarket);

  // ---- the drawing tools: area 0 the lines, area 1 the bars (key texts "0" and "1")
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
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bForce, BOOL* pbVisible) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbVisible) override;
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  BOOL AllowsInspector() override { return IsSupportedSymbol(); }
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  void GetAreaRange(int nArea, double& dLow, double& dHigh);

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  ~CTickOpenBAWnd() override;

 protected:
  BOOL IsSupportedSymbol();
  int GetSymbolType();
  void RequestTicks();
  BOOL IsNotifyForSymbol(int nKind, const void* pRecord);
  BOOL GetLastBarValue(double* pValue, int* pDate, int* pIndex);
  // Repaints, and feeds the inspector the newest day while it follows this chart.
  void RefreshWithInspector(BOOL bTestFlag);
  void FillPoint(int nIndex, double dValue, CChartPoint* pOut) const;
  int GetLabelHeight(CDC* pDC);
  void GetLowerDisplayRange(CDC* pDC, double& dLow, double& dHigh);
  int GetValueAxisWidth();
  void InitMarketButtons();
  void ShowMarketButtons(BOOL bShow);
  void PlaceMarketButtons();
  void Paint(CDC* pDC);
  void DrawLegend(CDC* pDC);
  void DrawChart(CDC* pDC);
  void DrawScale(CDC* pDC, const CRect& rcArea, double lo, double hi, double dFirst, double dStep, int nCount);
  CString UnitText();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { TakeToolsOnClick(nFlags, point); }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT, UINT, UINT) {}
  afx_msg void OnMarket1() { OnMarketButton(1); }
  afx_msg void OnMarket2() { OnMarketButton(2); }
  DECLARE_MESSAGE_MAP()

  BOOL m_bLiveAppended = FALSE;
  std::vector<OpenBADay> m_days;
  int m_nUpperMin = 0, m_nUpperMax = 0;
  int m_nLowerMin = 0, m_nLowerMax = 0;
  CRect m_rcTitle, m_rcLegend, m_rcDateAxis, m_rcValueAxis, m_rcChart, m_rcUpper, m_rcLower;
  CToolYValueWnd m_wndDateTip, m_wndValueTip;
  CZephTwoStateBtn* m_pMarketBtn1 = nullptr;
  CZephTwoStateBtn* m_pMarketBtn2 = nullptr;
  int m_nMarket = 2;
  std::vector<int> m_drawnMonths;
};
