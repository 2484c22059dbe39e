#pragma once
// CTickChartHKModuleWnd: the Hong Kong page's intraday chart (the third page
// of its chart tabs): the symbol's price line over the day's periods, the
// benchmarks' lines scaled onto its reference price, minute volume bars, a
// price axis coloured against the reference, a volume axis and an hourly
// time axis. Drawing tools work in its price area (0) and volume area (1);
// a tip names the lines under the mouse.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "HKChartScales.h"
#include "TickChildWnd.h"
#include "ToolYValueWnd.h"

class CTickChartHKModuleWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickChartHKModuleWnd)

 public:
  static constexpr int kMaxTipLines = 11;
  static constexpr UINT kValueBoxID = 9000;

  CTickChartHKModuleWnd() = default;
  ~CTickChartHKModuleWnd() override = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  int GetToolPaneFlags() const override { return 0x1001; }
  BOOL GetToolRect(RECT* pOut) override;
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR lpszKey, int) override;
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  CWnd* GetHostWnd() override;
  int GetChartAreaCount() override { return 2; }
  BOOL AllowsInspector() override { return TRUE; }
  // Tools only while the page in use has an active pane.
  BOOL CanUseTool(int nID) override { return IsToolPageActive() && CTickChildWnd::CanUseTool(nID); }
  virtual BOOL IsToolPageActive();
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  void RefreshToolState() override;
  // The keyboard's step of a point: dx trades (in the volume area a minute),
  // dy price steps (up for dy < 0) or pixels; leaving the price area below
  // reports the volume area and back.
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  // The point's value beside the price axis and its time on the time axis; hidden without a point.
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  CToolYValueWnd& GetValueBox() { return m_wndValueBox; }
  CToolYValueWnd& GetTimeBox() { return m_wndTimeBox; }
  // The inspector on the newest trade (area 1).
  void SetLastTickInspect(BOOL bAttach);
  // The key's trading date as YYYYMMDD; 0 without one.
  int GetTradingDate();

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL UsesDrawingTools() override { return TRUE; }

  // The chart's rectangles in the client area; FALSE when they do not fit.
  BOOL GetRects(CDC* pDC, HKChartRects* pOut);
  const HKChartPeriods& GetPeriods() const { return m_axis.GetPeriods(); }
  const HKPriceRange& GetRange() const { return m_scale.GetRange(); }
  const int* GetPriceLabels() const { return m_scale.GetLabels(); }
  const CHKChartVolume& GetVolume() const { return m_volume; }
  const CHKChartBenchmarkSet::Keys& GetBenchmarks() const { return m_benchmarks; }
  // The lines crossing the 3 x 3 square around a point: bit 0 the symbol's,
  // bit i + 1 benchmark i's.
  unsigned LinesAt(CPoint point) const;
  // The tip of a tool id's line bits: the names joined by "\r\n".
  CString TipText(UINT_PTR nID) const;
  // Whether a segment meets a rectangle.
  static BOOL SegmentHitsRect(CPoint a, CPoint b, const CRect& rc);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // Binds the parts to the key and settings; FALSE without either.
  BOOL Bind();
  void ReadPeriods();
  // Range, labels and their width; TRUE when the range changed.
  BOOL RecalcScale();
  void RecalcLabels();
  void RecalcVolume();
  void Rebuild(BOOL bBenchmarks);
  void DrawChart(CDC* pDC, const CRect& rcClient, BOOL bTools);
  void DrawTimeAxis(CDC* pDC, const HKChartRects& r, CFont* pFont);
  void DrawPriceAxis(CDC* pDC, const HKChartRects& r, CFont* pFont);
  void DrawVolumeAxis(CDC* pDC, const HKChartRects& r, CFont* pFont);
  void DrawFrames(CDC* pDC, const HKChartRects& r);
  void DrawVolumeBars(CDC* pDC, const HKChartRects& r);
  void DrawBenchmarkLines(CDC* pDC, const HKChartRects& r);
  void DrawMainLine(CDC* pDC, const HKChartRects& r);
  int PriceY(const CRect& rcPrice, double dPrice) const;
  int LastTick();
  BOOL AreaRect(int nArea, HKChartRects* pRects, CRect* pArea);
  static CString TickVolumeText(CStockKey* pKey, int nIndex, int nField);
  COLORREF SignColor(int nValue) const;
  // The trade a line starts from when only a strip is drawn: the last of a
  // column left of the strip; -1 to start at the beginning.
  int SeedTick(const CHKChartTimeAxis& axis, CStockKey* pKey, const CRect& rcPrice, int nFirst) const;
  COLORREF PriceColor(int nValue) const;
  CString VolumeText(double dValue) const;
  // The data's x range over an area: first to last trade with a time.
  BOOL DataRange(const CRect& rcArea, BOOL bMinutes, CRect* pOut);
  // The symbol's (i < 0) or a benchmark's key.
  CStockKey* LineKey(int i) const;
  BOOL LineHits(CStockKey* pKey, int nBench, const HKChartRects& r, const CRect& sq) const;
  void ReleaseBenchmarks() { CHKChartBenchmarkSet::ReleaseBenchmarks(&m_benchmarks); }
  // Binding from a const path (the tip's hit test).
  BOOL BindConst() const { return const_cast<CTickChartHKModuleWnd*>(this)->Bind(); }

  CHKChartTimeAxis m_axis;
  CHKChartPriceScale m_scale;
  CHKChartLayout m_layout;
  CHKChartVolume m_volume;
  CHKChartBenchmarkSet m_benchmarkSet;
  CHKChartPeriods m_periods;
  CHKChartFontSource m_font;
  CHKChartBenchmarkSet::Keys m_benchmarks;
  int m_nPriceLabelWidth = 0, m_nVolumeLabelWidth = 0;
  // What the paint in progress covers; everything outside a paint.
  CRect m_rcDrawn{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  CToolYValueWnd m_wndValueBox, m_wndTimeBox;
  mutable CString m_strTip;
  mutable std::wstring m_wstrTip;
};
