#pragma once
// The multi-chart pane's grid (CMultiChartBase): one page of the pane's
// symbol list as up to 5 x 5 small intraday charts on one percentage scale
// shared by the visible cells, with page scrolling and timed page cycling.
// The pane owns the grid, the quote-key pool and the settings; the grid
// reaches them through its parent.
#include <set>
#include <string>
#include <vector>

#include <afxcmn.h>

#include "FlatScrollbar.h"
#include "LumoApp.h"
#include "MultiChartCell.h"
#include "ToolPaneBase.h"
#include "ZephToolTip.h"
#include "ZephTwoStateBtn.h"

class CMultiChartModeData;
class CMultiChartPaneWnd;
class CStockKey;
class CStockList;

class CMultiChartBase : public CToolPaneBase {
 public:
  static constexpr int kMaxCells = 25;
  static constexpr UINT kScrollID = 7600, kCycleButton = 7851, kCycleTimer = 7852;

  CMultiChartBase();
  ~CMultiChartBase() override;

  // ---- the page and its symbols
  int GetFirstIndex();
  void SetFirstIndex(int nIndex);
  int GetVisibleCount();
  CStockKey* GetCellKey(int nIndex);
  CStockKey* GetMarkKey();
  int FindSymbolIndex(LPCSTR lpszID);
  // The start of the page that holds the symbol (0 when absent).
  int GetPageStartFor(LPCSTR lpszID);
  BOOL IsHorizontalPaging();
  int GetEntryCount() const;
  CStockList* GetList() const { return m_pList; }

  // First-time set-up when the pane initialises or shows again.
  void Rebuild();
  // After a list or layout change; bKeepPosition keeps the first symbol's page.
  void Reload(BOOL bKeepPosition);
  BOOL Relayout();
  // With VolChart on: each visible cell's volume buckets and scale anew.
  void RecomputeVolumeScales();
  // The settings' Row or Col changed: the new grid from the list's start.
  void ApplyGridSize();
  // The settings' Mark or MarkID changed: the mark taken on or dropped, the
  // scale and layout again.
  void ApplyMark();
  // Measures the label column again in the current digit font, then lays out.
  BOOL RelayoutWithFonts();
  // A 1124 notification: each visible cell's key and the mark's digest the
  // record, then react by its kind; the smallest area that shows the change
  // repaints (the whole window when the scale or the title mode changed).
  // The last key's result.
  int OnQuoteNotify(int nKind, const void* pRecord);
  // One cell's reaction to a record its key has digested (nKeyResult): pRect
  // gets what to repaint, the client rectangle for everything.
  int UpdateCell(int nKind, const void* pRecord, CStockKey* pKey, int nIndex, CRect* pRect, int nKeyResult);
  // The mark's reaction; new mark minutes invalidate their strips at once.
  int UpdateMark(int nKind, const void* pRecord, CRect* pRect, int nKeyResult);
  // Measures the cell's title again: pRect its title area (both lines while
  // the shared mode is not 0), *pChanged when the shared title mode changed.
  BOOL RemeasureTitle(CStockKey* pKey, int nIndex, CRect* pRect, BOOL* pChanged);
  // A data-server notice (1134 with its record): code 3 event 4, a symbol
  // list changed that the list cannot take in, reopens the list and keeps
  // its id; event 25 repaints. Always 0.
  int OnServerNotify(int nCode, const void* pRecord);
  // The quote cache was reset: the keys read their data again; the page is
  // drawn without a scale until the next notification rescales it. 0.
  int OnDataReset();
  // Pages to the symbol's page unless it is on the current one already.
  void ShowSymbol(LPCSTR lpszID);
  // The scroll bars take the colour scheme's style.
  void ApplyScrollColors();
  // The symbol the context menu was for: the menu's cell, else the list's first.
  CString GetContextSymbol();
  int GetContextCell() const { return m_nContextCell; }
  // A paging key as the active bar's scroll code, sent to the grid itself;
  // TRUE when the page moved.
  BOOL ScrollByKey(UINT nKey);
  // Where a scroll code moves a bar: si holds its range, page, position and
  // track position; the result is clamped to the last full page.
  static int NextScrollPos(UINT nCode, BOOL bVertical, const SCROLLINFO& si, int nCols, BOOL bCycle,
                           BOOL bUserPaging);
  void SetLineWidth(int nWidth);
  // The page index of the visible cell under a client point; -1 for none.
  int HitCell(CPoint pt);
  // Takes every icon the grid handed over back from the symbol-alert manager.
  void RemoveAllAlertIcons();
  // Applies CycleMode and CycleTime: timer 7852 and the page cycling.
  void ApplyCycleState();

  // The drawing tools' view of the grid: one area per visible cell with a
  // key (its page index), the area its plot, the data the minutes drawn.
  int GetToolPaneFlags() const override { return 0x410; }
  BOOL GetToolRect(RECT* pOut) override;
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  // A point of a cell (the area is its page index) for the drawing tools and
  // the data inspector: its date, minute and that minute's close, and the
  // change ratio at the point's height; TRUE inside the plot with a minute.
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  // Back: the minute's time on the cell's axis and the ratio's height; TRUE
  // when the minute is in the list and the ratio within the shared scale.
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  // The inspector's text of a point (string 43756): the cell's symbol name,
  // the point's minute time, price, volume, the day's open, high, low and
  // reference, and the total volume; nothing for an area without a key.
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  // The status marks are tools (id 1): their tip tells the cell's quote status.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The page index of the visible cell whose status mark holds the point; -1 for none.
  int HitStatusIcon(CPoint pt) const;
  // The lines through the point (3 x 3): (page index + 1) x 100, plus 1 for
  // the cell's price line, plus 10 for the mark's; 0 for none.
  int HitLines(CPoint pt) const;
  // A line tool's tip: the cell's symbol name, the mark's, or both on two lines.
  CString GetLineTip(int nID);
  // Into the back buffer: the touched cells only while the partial path holds.
  virtual void DrawToDC(CDC* pDC);
  virtual void PrintTo(CDC* pDC, int nScale);
  // Every cell over the whole client area, filled first (printing).
  void DrawGrid(CDC* pDC);

  // ---- what tests and the pane read
  double GetScaleTop() const { return m_dScaleTop; }
  double GetScaleBottom() const { return m_dScaleBottom; }
  const int* GetLevels() const { return m_levels; }
  int GetLabelWidth() const { return m_nLabelWidth; }
  const CMultiChartCell& GetCell(int i) const { return m_cells[i]; }
  const std::set<int>& GetPaintedCells() const { return m_paintedCells; }
  // The level-label column of row r as the last geometry placed it.
  CRect GetRowBand(int r) const { return r >= 0 && r < 5 ? m_rowBands[r] : CRect(); }
  int GetTitleMode() const { return m_nTitleMode; }
  int GetPaintCount() const { return m_nPaintCount; }
  // TRUE when the next paint must copy everything it drew: nothing or every
  // visible cell touched, or the scale, label column or clip origin changed.
  BOOL IsFullRedraw();
  // Whether the last paint drew and copied only the touched cells.
  bool WasPartialPaint() const { return m_bPartialPaint; }
  // The cell whose symbol name the mouse is over (its link), -1 for none.
  int GetHoveredCell() const { return m_nHovered; }
  // The alert icons the manager holds for the grid since the last paint.
  const SymbolAlertIconItems& GetRegisteredIcons() const { return m_registeredIcons; }
  // The hovered cell's symbol menu (the main frame's, with 6120 appended), its
  // symbol made current and the menu's place below the cell's title; null
  // without a hovered cell, its key or a menu (the pane shows its own then).
  CMenu* BuildContextMenu(CPoint& ptMenu);
  // The plot a visible cell draws its price line in; empty for another index.
  CRect GetCellPlotRect(int nCell);
  // The link rectangle of a cell: its symbol name in the title; empty without a key.
  CRect GetLinkRect(int nCell);
  CZephTwoStateBtn& GetCycleButton() { return m_btnCycle; }
  const CFlatScrollbar& GetScrollBar(BOOL bVertical) const { return bVertical ? m_vScroll : m_hScroll; }

  // Rounds a symmetric range (hundredths of %) outward to whole percents:
  // 0 stays 0, equal bounds become +-100.
  static void RoundScale(double dRangeTop, double dRangeBottom, int* pTop, int* pBottom);
  // The label of a level ("3%", "-1.50%").
  static CString LevelLabel(int nLevel);
  // The first entry of the page that holds list index nFound.
  static int PageStartOf(int nFound, int nPerPage, int nCount);

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  // 7851: cycling on or off.
  afx_msg void OnCycleButton();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CMultiChartPaneWnd* GetPane();
  CMultiChartModeData* GetData();
  BOOL OpenSymbolList();
  void ReleaseList();
  void ResetCells();
  // Subscribes the page and the mark, then scales, lays out and repaints.
  void LoadPage();
  int SubscribePage();
  BOOL SubscribeMark();
  void UpdateTradingPeriods();
  void UpdateCellPeriods(CMultiChartCell& cell, CStockKey* pKey, BOOL bMarkShown);
  // TRUE when the rounded scale changed.
  BOOL RecomputeScale(BOOL bCellsToo);
  // The text measures the geometry takes from a DC.
  struct Metrics {
    int nPointWidth = 0, nHalfLabel = 0, nTitleHeight = 0;
    bool operator==(const Metrics& o) const {
      return nPointWidth == o.nPointWidth && nHalfLabel == o.nHalfLabel && nTitleHeight == o.nTitleHeight;
    }
  };
  // The cells' rectangles, status marks and layouts and the row bands from the
  // client rectangle, measured in pDC; FALSE when no cell was laid out.
  BOOL LayoutGeometry(CDC* pDC, Metrics* pMetrics);
  // Kind 3: the cell anew from its quote and minutes.
  int ResetCell(CStockKey* pKey, int nIndex, CRect* pRect);
  // Kind 6: the cell's range and volumes anew.
  int RecomputeCell(CStockKey* pKey, int nIndex, CRect* pRect);
  // Kinds 4 and 5 with the minute series: the newest minute's strips.
  int AppendMinutes(CStockKey* pKey, int nIndex, CRect* pRect);
  // The buckets again, the largest volume kept; *pScaleChanged for a new volume scale.
  BOOL RebuildVolumes(CMultiChartCell& cell, CStockKey* pKey, BOOL* pScaleChanged);
  // The mark's range (whole or by its newest minute), then the shared scale;
  // FALSE without the mark's minutes.
  BOOL RescaleWithMark(BOOL bFull, BOOL* pRescaled);
  CRect WholeWindow();
  // Invalidates the area, or marks the pane pending while its page is split.
  void RepaintArea(const CRect& rc);
  // The partial path: some visible cells untouched, nothing shared changed,
  // and every cell the clip box meets touched.
  bool IsPartialPaint(const CRect& rcClip);
  // The paint's elements over the given cells, in their order.
  void DrawCells(CDC* pDC, const std::vector<int>& cells, const CRect& rcClip);
  void MeasureLabelColumn(CDC* pDC);
  void PlaceScrollBars();
  void ScrollTo(int nFirst);
  void OnScroll(BOOL bVertical, UINT nSBCode);
  CMultiChartCell::Style MakeStyle();
  int TitleHeight(CDC* pDC);
  void DrawLabels(CDC* pDC, const CMultiChartCell::Style& style, const std::vector<int>& cells);
  void DrawTitles(CDC* pDC, const CMultiChartCell::Style& style, const std::vector<int>& cells, const CRect& rcPaint,
                  BOOL bFirst);
  CRect PaintedCellRect(int nCell) const;
  // With LogPerformance on, a paint over 10 ms goes to the log.
  void LogSlowPaint(int nMillis, bool bPartial);

  CMultiChartCell m_cells[kMaxCells];
  CMultiChartCell m_markCell;
  int m_nColumns = 3, m_nRows = 3;
  double m_dScaleTop = 0, m_dScaleBottom = 0;
  double m_dRangeTop = 0, m_dRangeBottom = 0;
  std::set<int> m_paintedCells;
  bool m_bScaleChanged = true;
  bool m_bClipAtOrigin = false;
  bool m_bPartialPaint = false;
  int m_nPaintedLabelWidth = 0;
  int m_nLabelWidth = 0;
  int m_levels[5] = {};
  CRect m_rowBands[5];
  Metrics m_windowMetrics;  // what the window's own DC measured at the last Relayout
  int m_cellTitleModes[kMaxCells] = {};
  bool m_bUserPaging = false;
  CStockList* m_pList = nullptr;
  CFlatScrollbar m_vScroll, m_hScroll;
  CZephTwoStateBtn m_btnCycle;
  CZephToolTip m_btnTip;
  int m_nTitleMode = 0;
  std::set<std::string> m_subscribedIds;
  CString m_strMarkId;
  int m_nPaintCount = 0;
  int m_nHovered = -1;
  int m_nContextCell = -1;  // the cell the last context menu was built for
  mutable int m_nTipCell = -1;  // the cell whose status mark the tip was asked for
  void SetHovered(int nCell);
  CRect TitleRectOf(int nCell);
  // Hands the cells' alert icons to the symbol-alert manager (new, moved,
  // gone) and draws them.
  void UpdateAlertIcons(CDC* pDC, const std::vector<int>& cells);
  SymbolAlertIconItems m_registeredIcons, m_currentIcons;
  CToolTipCtrl m_alertTip;  // the manager explains an icon under the mouse in it
};
