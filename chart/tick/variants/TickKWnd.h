#pragma once
// CTickKWnd: the small candlestick chart, child kind 8 of the single-symbol
// pane. The chart model (CTAObj) holds the bars of the pane's frequency
// (FreqType) and the volume sub chart; this window lays out the two charts,
// the price labels and the time axis, keeps the window of bars shown in
// 8-pixel slots with a few empty ones at the right, and moves it as new
// ticks arrive. The slots count from the oldest bar that exists; the model
// holds only their block (the window's bars and the indicators' look-back
// before them) and fetches what a move or a wider window needs. The button
// at the top-left opens the frequency pop-up.
#include <memory>

#include <ZephIconButton.h>

#include "TickChildWnd.h"
#include "ToolYValueWnd.h"

class CTAObj;

class CTickKWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickKWnd)

 public:
  CTickKWnd();
  ~CTickKWnd() override;

  static constexpr int kKind = 8;
  static constexpr int kSlot = 8;  // pixels per bar slot
  static constexpr UINT kFreqButtonID = 8998;
  static constexpr UINT kFreqMenuID = 8600;

  // ---- the pane's calls
  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  void OnFontChange() override;
  void OnReload() override;
  void OnSettingsChange() override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL IsMouseInside() override;
  BOOL UsesDrawingTools() override { return TRUE; }

  // ---- drawing-tool areas: 0 the main chart, 1 the volume chart
  int GetToolPaneFlags() const override { return 0x1001; }
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR lpszKey, int nUnused) override;
  void TrimAreaKeyText(CString& strText) override;
  int HitTestArea(CPoint pt) const;
  BOOL AcceptsTool(int nID) override { return CanShowKChart() && CTickChildWnd::AcceptsTool(nID); }
  // The points, rows and texts are the chart model's, on the plots it paints.
  BOOL GetToolRect(RECT* pOut) override;
  int GetChartAreaCount() override { return 2; }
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
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  BOOL CanUseTool(int nID) override { return CanShowKChart() && CTickChildWnd::CanUseTool(nID); }
  BOOL HasToolData() override { return CanShowKChart(); }
  BOOL AllowsInspector() override;
  COLORREF GetCrossLineColor() override { return SchemeColor(22); }
  // The inspector made active or left.
  void RefreshToolState() override;
  // The chart becomes the pane's tool target: the inspector on the newest shown bar.
  virtual void OnActivateTools(BOOL bActivate);
  // A plot as the model paints it: area 0 the candles, 1 the volume; FALSE without one.
  BOOL GetAreaPlot(int nArea, CRect* pPlot, double* pTop, double* pBottom);
  // The inspector hosted here moves to the newest shown bar (after a reload or new ticks).
  void InspectLastBar(BOOL bAttach);
  CToolYValueWnd& GetValueLabel() { return m_wndValueLabel; }
  CToolYValueWnd& GetTimeLabel() { return m_wndTimeLabel; }
  const CChartPoint& GetCursorPoint() const { return m_ptCursor; }

  // ---- own steps
  // FALSE only for end-of-day quotes at a tick or minute frequency.
  virtual BOOL CanShowKChart();
  virtual BOOL DrawEodNotice(CDC* pDC, const CRect& rc);
  virtual void CalcKLayout(const CRect& rc);
  BOOL ReloadKChart(CStockKey* pKey, int nFreq);
  int GetKFreq(CStockKey* pKey, CTickModeData* pData);
  BOOL UpdateLayoutAndRanges(CStockKey* pKey, BOOL* pChanged, BOOL bFlag);
  void SplitChartRects(const CRect& rcChart, CRect* pAreas);
  // Slots of 8 pixels across a width (rounded, at least one).
  static int GetBarCount(int nWidth, int* pStep = nullptr, int* pPitch = nullptr);
  // Bars to load (count) and the look-back before the window (start).
  static void CalcLoadWindow(int nVisible, int nFirst, int nLast, int nPeriod, int nBars, int* pCount, int* pStart);
  // The empty slots kept at the right for v visible slots.
  static int RightGapFor(int nVisible, BOOL bTick);
  // The window moved nCount slots (negative: back) within the bars that
  // exist and their empty slots at the right; the model's block follows,
  // reading the bars past it. The inspector stays on its bar.
  void ScrollBars(int nCount);
  // The frequency pop-up as the button shows it (the caller deletes it).
  CMenu* BuildFreqPopup(CMenu* pMenu);
  void OnFreqCommand(UINT nID);
  BOOL IsFreqCommandEnabled(UINT nID);
  // The bars of a frequency read again; a tool hosted here lets go and takes them again.
  void FullReload(CStockKey* pKey, int nFreq);

  // ---- state (tests)
  CTAObj* GetTAObj() const { return m_pTAObj.get(); }
  // The window's first and last slot among the bars that exist (the last may lie past them).
  int GetFirstBar() const { return m_nFirstBar; }
  int GetLastBar() const { return m_nLastBar; }
  int GetVisibleBars() const { return m_nVisibleBars; }
  int GetRightGap() const { return m_nRightGap; }
  int GetBarsLeft() const { return m_nBarsLeft; }
  const CRect& GetChartRect() const { return m_rcChart; }
  // The newest bar's slot across chart nChart (0 main, 1 sub): what a new tick repaints; empty without bars.
  CRect GetChartRect(int nChart) const;
  // The title row of chart nChart: the newest bar's values, repainted with its slot.
  const CRect& GetTitleRect(int nChart) const { return m_rcTitle[nChart & 1]; }
  // The column of chart nChart last repainted for a new tick.
  const CRect& GetLastBarRect(int nChart) const { return m_rcLastBar[nChart & 1]; }
  const CRect& GetAreaRect(int i) const { return m_rcArea[i & 1]; }
  const CRect& GetPriceLabelRect() const { return m_rcPriceLabels; }
  const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
  CZephIconButton& GetFreqButton() { return m_btnFreq; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnFreqButton();
  afx_msg void OnFreqMenu(UINT nID);
  afx_msg void OnUpdateFreqMenu(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  int CalcBarsLeft() const;
  BOOL CalcIndicators(int nFirst, int nLast);
  // The model's ranges of the shown bars; TRUE when one grew (or the sub chart's format changed).
  BOOL UpdateMainRange();
  BOOL UpdateSubRange();
  void CalcTitles();
  // The model's time-axis labels of the window's bars (the level chosen again with bChooseLevel).
  void CalcTimeAxis(BOOL bChooseLevel);
  void NewTicks(CStockKey* pKey, int nFreq);
  // The model's block for slots nFirst..nLast, moved nShift slots from the
  // one it holds (bResize: the same place, other counts); the slots are
  // taken on success. FALSE, the slots unchanged, when the model has no bars.
  BOOL LoadBlock(CStockKey* pKey, int nFirst, int nLast, int nShift, BOOL bResize);
  // A new width: the slots that fit it, on the bars they showed (the newest
  // stay in view); a reload when the model holds no block of the frequency.
  BOOL ResizeKChart(CStockKey* pKey, int nFreq);
  // The layout, value ranges (afresh) and time axis of other bars shown.
  BOOL LayOutShownBars(CStockKey* pKey, BOOL bChooseLevel);
  // The bars' indexes in the block moved by nMoved: the inspector follows its bar.
  void KeepInspectorBar(int nMoved);
  // Whether a block index is the newest bar that exists (the block may end before it).
  BOOL IsNewestBar(int nBar) const;
  BOOL IsNotifyForKChart(int nKind, const void* pRecord, int nFreq);
  BOOL IsTooSmall(CDC* pDC);
  // The rectangle the bars' slots take in an area (past its right edge when few).
  CRect BarsRect(const CRect& rcArea) const;
  CRect LabelRect(const CRect& rcArea, int h0) const;
  void PaintCharts(CDC* pDC, BOOL bTooSmall);
  void RepaintAll();
  void RefreshButtonText();
  void PlaceCursorLabels();
  // What a reload, a symbol or a frequency change does to a tool hosted here.
  BOOL ToolHere() const;

  std::unique_ptr<CTAObj> m_pTAObj;
  CZephIconButton m_btnFreq;
  int m_nFirstBar = 0;
  int m_nLastBar = 0;
  int m_nBarsLeft = 0;
  int m_nVisibleBars = 0;
  int m_nRightGap = 2;
  int m_nFreq = 0;  // the frequency of the bars loaded
  // The last reload laid its bars out: one made before the window had a size
  // did not, and the first size given reloads whole.
  BOOL m_bLaidOut = FALSE;
  CRect m_rcChart;
  CRect m_rcArea[2];
  CRect m_rcTitle[2];
  CRect m_rcLastBar[2];
  CRect m_rcPriceLabels;
  CRect m_rcTimeAxis;
  CRect m_rcFreqButton;
  int m_nLastWidth = 0, m_nLastHeight = 0;
  CToolYValueWnd m_wndValueLabel;  // beside the price labels
  CToolYValueWnd m_wndTimeLabel;   // on the time axis
  double m_dCursorValue = 0;
  int m_nCursorArea = -1;
  CChartPoint m_ptCursor;
  BOOL m_bShowCursorLabels = FALSE;
  double m_dMainMax = -1e8, m_dMainMin = 1e8;
  double m_dSubMax = -1e8, m_dSubMin = 1e8;
  int m_nSubFormat = 0;
};
