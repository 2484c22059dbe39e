#pragma once
// The special charts (point-and-figure 3, comparison 4, three-line break 6)
// as chart windows of their own.
#include <memory>
#include <utility>

#include "KChartPaneWnd.h"
#include "OXData.h"
#include "TABaseWnd.h"
#include "TAObj.h"
#include "TATLBObj.h"
#include "ToolYValueWnd.h"
#include "ZephIconButton.h"
#include "ZephToolTip.h"

class CSubChartSetting;

// The inspector switched on or off over a special chart: off, the chart
// drops its inspected point and repaints; on with data shown, the tool is
// attached anew and TRUE tells the chart to put it on its newest point.
BOOL ReattachInspector(CTABaseWnd* pChart, BOOL bHasData);

// Main chart type 3: the point-and-figure chart. X columns (rising) and O
// columns (falling) of the symbol's boxes, the newest at the right, with the
// box prices on the axis at the right. The records are read in chunks as the
// view runs off what is held: Left and Right scroll by a column, Home to the
// oldest held column, End back to the newest; the zoom commands size the boxes.
class COXChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(COXChartWnd)

 public:
  // Box width in pixels by zoom index; 3 at the start and after 8554.
  static constexpr int kBoxPixels[5] = {1, 2, 4, 8, 12};
  static constexpr int kDefaultZoom = 3;
  void ApplySettings() override;
  // Another symbol or frequency: a figure being drawn is cancelled, the
  // columns are read again and the inspector goes to the newest column.
  void OnSymbolChanged() override { FollowNewData(); }
  void Refresh() override { FollowNewData(); }
  void OnFreqChanged() override { FollowNewData(); }
  // New settings (pNew the pane's, pOld a copy of what it had): the columns
  // are read again only for another symbol, frequency or box parameter;
  // otherwise the same columns are laid out again where the view was.
  void OnModeDataChanged(CKChartModeData* pOld, CKChartModeData* pNew, int nSymbolChanged) override;
  // Kinds 1, 2 and 10 reload; trades refresh the newest columns.
  void OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) override;
  void UpdateTick() override;
  bool HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
  // Other typed characters go to the pane's symbol box.
  BOOL IsChartKeyMessage(const MSG* pMsg) override { return IsTypedSpace(pMsg); }
  // 8552 smaller boxes, 8553 larger, 8554 the default; 1 when the size changed.
  int HandleZoomCommand(UINT nID) override;
  int GetZoom() const { return m_nZoom; }
  int GetBoxPixels() const { return kBoxPixels[m_nZoom]; }
  // The pane's scroll bars: columns before, in and after the view (50 for
  // each side not read yet); rows of the price range between the view's
  // top and bottom prices.
  void HandleHScroll(UINT nCode, UINT nPos, CScrollBar* pBar) override;
  void HandleVScroll(UINT nCode, UINT nPos, CScrollBar* pBar) override;
  // The bars and the view's rows after the columns changed: the rows whose
  // prices are given stay (0: the newest column's bottom on the last row).
  void UpdateScrollBars(int nTopPrice, int nBottomPrice);
  int GetFirstRow() const { return m_nFirstRow; }
  int GetRowCount() const { return m_nRows; }
  // The price of visible row i.
  int RowPrice(int i) const { return m_nViewTop - m_data.GetBoxSize() * (m_nFirstRow + i); }
  void OnTitleToggled() override;
  void Recalc() override;
  void InvalidateTitle() override;
  const CRect& GetTitleArea() const { return m_rcTitle; }
  // The quote state's badge before the title; empty when none.
  const CRect& GetBadgeRect() const { return m_rcBadge; }
  const CRect& GetAxisRect() const { return m_rcAxis; }
  CTAObj& GetTitleObj() { return m_title; }
  void PrintTo(CDC* pDC, int nPrinting) override;
  COXData& GetData() { return m_data; }
  void LoadData();
  void Paint(CDC* pDC, const CRect& rcClient);
  const CRect& GetPlotRect() const { return m_rcPlot; }
  // How many columns fit the plot at the box size.
  int GetFitCount() const { return m_nFit; }
  // The title, plot and axis rectangles of a client area in the chart's
  // font on pDC, and the columns that fit.
  void Layout(CDC* pDC, const CRect& rcClient);

  // ---- what the drawing tools and the data inspector ask (area 0, the grid; figures keyed "3")
  BOOL AcceptsTool(int nID) override { return nID >= 1 && nID <= 19; }
  int GetToolPaneFlags() const override { return 0x1006; }
  int GetChartAreaCount() override { return 1; }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR, int) override { return 0; }
  BOOL GetToolRect(RECT* pOut) override;
  // A point: the view's column under x (its date, sequence, open, top,
  // bottom, last) and the price of the row under y.
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;
  // Arrows: a column along (the view scrolls a column at its edges, the
  // value on the column's top or bottom), a box up or down.
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  BOOL AllowsInspector() override { return TRUE; }
  COLORREF GetCrossLineColor() override;
  BOOL FormatAxisValue(int nArea, double dValue, CString* pOut) override;
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  void RefreshToolState() override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  CToolYValueWnd& GetValueTag() { return m_wndValueTag; }
  // An anchor on a column: its date and sequence (found again after a
  // reload), its held index and the price.
  BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) override;
  // The column's top (1), bottom (2) or last (3).
  BOOL GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) override;
  // A figure's anchors on the held columns of their date and sequence;
  // FALSE for another area key or a column no longer held.
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) override;
  // Figures stored or removed: the page is modified, other panes of the same drawings reload.
  void InvalidateChart(int nFlag, int nFlag2) override;
  // An anchor dragged by the mouse: the columns and rows crossed, kept on the
  // shown columns and rows (*pTo pulled back where the move is cut).
  BOOL DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) override;
  // A whole figure by one shift of columns and rows, cut so that each of its
  // anchors (those with a date) stays on the shown columns and rows.
  void MoveFigure(int nArea, const CToolAnchor* pFrom, int n, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) override;
  // Kept for the hosting pane's calls; it has nothing to do here.
  virtual void OnReservedCall(int, int, int, int) {}
  // The held column of a date and sequence; -1 none.
  int FindHeldColumn(int nDate, int nSequence) const;
  // The status badge's tip (tool 1), else the tip of the column under the mouse.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The active tool (the inspector) follows the mouse.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // The rows of the visible columns: the lowest box price, how many, their height.
  struct Rows {
    int nLow = 0, nCount = 0;
    double dHeight = 0;
    int High(int nBox) const { return nLow + (nCount - 1) * nBox; }
  };
  Rows CalcRows() const;
  // The view's columns from the grid's left, its rows from the highest box down.
  int ColumnLeft(int i) const { return m_rcPlot.left + i * GetBoxPixels(); }
  int RowTop(const Rows& rows, int nPrice) const;
  void Layout(const CRect& rcClient);
  void FillPoint(int nColumn, int nPrice, CChartPoint* pOut) const;
  const COXColumn* VisibleColumn(int i) const;
  void InspectNewestColumn(BOOL bAttach);
  void FollowNewData();
  // The quote title line (badge, then the quote header) in the title rectangle.
  void DrawTitle(CDC* pDC);
  void DrawValueAxis(CDC* pDC, const Rows& rows);
  void DrawBox(CDC* pDC, bool bRising, int x, int y, int w, int h);
  // The view moved by columns (negative: older) with its rows kept; FALSE when it did not move.
  BOOL ScrollColumns(int nSteps);
  // The first shown row, kept within the price range; the bar follows.
  void SetFirstRow(int nFirst);
  void ClearScrollBars();

  COXData m_data;
  int m_nZoom = kDefaultZoom;
  int m_nFit = 0, m_nRows = 0;
  // The price range the vertical bar spans (0: not set) and its first shown row.
  int m_nViewTop = 0, m_nViewBottom = 0, m_nFirstRow = 0;
  // The horizontal bar's positions of the first and last shown column, and its maximum.
  int m_nHFirst = 0, m_nHLast = 0, m_nHMax = 0;
  CRect m_rcTitle, m_rcPlot, m_rcAxis, m_rcFrame, m_rcBadge;
  CRect m_rcNameBase;  // the symbol's name in the title, before a badge moves it
  CTAObj m_title;  // lays out and draws the quote title line only
  CToolYValueWnd m_wndValueTag;
};

// Main chart type 4: the settings' comparison symbol's close line over the
// bars of the pane's symbol, each with its value axis (the pane's symbol on
// the right, colour 223; the compared one on the left at the same rows, 222),
// the time grid of the pane's symbol and the crosshair's tags at the cursor.
class CDuelChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CDuelChartWnd)

 public:
  static constexpr int kBars = 1000;  // about four years of days, to scroll through

  void ApplySettings() override;
  void OnSymbolChanged() override { LoadData(); }
  void Refresh() override { LoadData(); }
  void OnFreqChanged() override { LoadData(); }
  void OnModeDataChanged(CKChartModeData*, CKChartModeData*, int) override { LoadData(); }
  // A notice of either symbol: a reset (1, 2) or new history (10) reloads at
  // the normal width; ticks (4, 5) read the newest bars again, the view kept
  // at the end when it was there; new dividend and rights marks of the
  // pane's symbol (8) repaint while the settings show them (days and
  // longer); other kinds change nothing drawn here. Past the reloads every
  // notice refreshes the pane's block of the compared symbol's newest bars.
  void OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) override;
  // New trades of either symbol into both models; the margin rules place the view.
  void UpdateTick() override;
  // The compared symbol's key, held in this window's pool while the pane
  // shows: let go when it hides, taken again (and both lines brought up to
  // date) when it shows.
  void OnPaneShown(bool bShown) override;
  // The key of the settings' compared symbol of the frequency (another
  // symbol: the old key goes); FALSE when there is none.
  BOOL AttachCompareKey();
  // Typed characters other than a space go to the pane's symbol box (codes, symbols).
  BOOL IsChartKeyMessage(const MSG* pMsg) override { return IsTypedSpace(pMsg); }
  // The drawing tools' bar width: the zoom's.
  int GetBarWidth() override;
  BOOL UsesVScrollBar() override { return FALSE; }
  void PrintTo(CDC* pDC, int nPrinting) override;
  // 8552 narrower slots, 8553 wider, 8554 the normal width (and a reload);
  // the shown slots end where they ended. 0 when the width did not change.
  int HandleZoomCommand(UINT nID) override;
  // Page Up and Down a page less one slot, Left and Right one, Home and End
  // none, through the pane's scroll command.
  bool HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
  void HandleHScroll(UINT nCode, UINT nPos, CScrollBar* pBar) override;
  void ScrollBars(int nCount) override;
  // Moves the shown slots by n (negative: older) within the loaded bars; 1 when they moved.
  int ScrollBy(int n);
  // A thumb dragged *pDelta slots: moved a page less one slot at a time while
  // more than that is left, the rest left in *pDelta for a last ScrollBy.
  // 0 when a step could not move.
  int ScrollToThumb(int* pDelta);
  // Both symbols' bars read into their models, the shown slots placed at the
  // newest bar and its margin. 0 without the pane's key, settings or bars.
  int LoadModels();
  // The shown slots again for the laid-out capacity (its margin when it
  // changed), kept where they ended; the scroll bar follows. 0 without bars.
  int RecalcData();
  // Of the shown slots nFirst..nLast over nCount bars: *pEmpty the empty ones
  // after the newest bar, *pBars those holding bars, *pLookBack the bars the
  // indicators need before the first shown one (at most one while the
  // longest look-back is none).
  static void CalcLoadWindow(int nCapacity, int nFirst, int nLast, int nMaxPeriod, int nCount, int* pEmpty,
                             int* pBars, int* pLookBack);
  // Pixels before the first slot: a bar's width while fewer bars than fit,
  // else what the shown slots at the bar width leave of the chart; never below 0.
  static int CalcLeftPad(int nBars, int nCapacity, int nChartWidth, int nBarWidth, int nFirst, int nLast);
  int GetLeftPad() const { return m_nLeftPad; }
  int GetEmptyShownSlots() const { return m_nEmptyShown; }
  // The compared symbol's newest bars for the pane: three 48-byte records
  // the pane fills from the history read of the compared key, zero without
  // the pane's key. 0 when not filled.
  enum { kQuoteBlockBars = 3, kQuoteBlockSize = 144 };
  int UpdatePaneQuoteBlock();
  const ZephHistData* GetQuoteBlock() const { return m_pQuoteBlock.get(); }
  // The compared key's newest history bars at nFreq, its acknowledged
  // history date and count, kept for the quote block. FALSE without the key.
  BOOL FetchCompareHistory(int nFreq);
  const CKChartPaneWnd::HistRecord& GetCompareHistory() const { return m_hist; }
  // Slots that fit a chart width at a bar width: 1 below 3 pixels, else at least 1.
  static int CalcBarCapacity(int nWidth, int nBarWidth);
  // Empty slots kept after the newest bar: a fifth of the slots for ticks,
  // 3 for other frequencies; one less than the slots when 3 or fewer fit.
  static int CalcRightMargin(int nFreq, int nCapacity);
  // The slots (bars and their right margin) and the shown ones of a view.
  struct SlotView {
    int nBars = 0;
    int nMargin = 0;
    int nFirst = 0;
    int nLast = -1;
    int Slots() const { return nBars + nMargin; }
  };
  // Keeps the shown slots inside the view's slots at a capacity (all of them
  // when fewer): the last shown where it was, or the last slot. Returns how
  // far the last shown moved back.
  static int ClampVisibleRange(SlotView* pView, int nCapacity);
  // nNew bars came at the end. Intraday they fill the empty slots after the
  // newest bar and the view stays; when more came than those shown, the
  // margin starts again and the view moves to the end (TRUE). At longer
  // frequencies a view at the end moves by the new bars. A view not at the
  // end stays where it was.
  static BOOL AdvanceForNewBars(SlotView* pView, int nFreq, int nCapacity, int nNew);
  // Both lines' ranges (0 the pane's symbol, 1 the compared) stretched so that
  // their highest-to-lowest ratios agree: the line with the larger ratio
  // keeps its range, the other is widened about its own middle (geometric).
  static void StretchScales(double adMax[2], double adMin[2]);
  // Two lines only when the compared symbol is not the pane's own.
  bool IsTwoLines() const;
  int GetCapacity() const { return m_nCapacity; }
  int GetFirstVisible() const { return m_nFirst; }
  int GetLastVisible() const { return m_nLast; }
  int GetRightMargin() const { return m_nMargin; }
  // The loaded bars and the right margin after them.
  int GetSlotCount() const { return static_cast<int>(m_ref.size()) + m_nMargin; }
  // The scales the last paint drew each line with (max, min), after stretching.
  const std::pair<double, double>& GetMainScale() const { return m_mainScale; }
  const std::pair<double, double>& GetCompareScale() const { return m_compareScale; }
  // The comparison button (5015) beside the compared name: it asks the pane
  // for another compared symbol (8635); its picture follows the scheme's look.
  enum { kCompareButtonId = 5015, kCompareCommand = 8635, kCompareButtonBitmap = 25190, kCompareTipText = 43681 };
  static int CompareButtonImage(int nStyle);
  const CZephIconButton& GetCompareButton() const { return m_btnCompare; }
  CString GetCompareButtonTip() const { return m_tipButton.GetWindowToolText(const_cast<CZephIconButton*>(&m_btnCompare)); }
  // The title area: one line, or two when a compared symbol is shown.
  const CRect& GetTitleAreaRect() const { return m_rcTitle; }
  const CRect& GetChartRect() const { return m_rcChart; }
  const CRect& GetMainTitleRect() const { return m_rcMainTitle; }
  // The status badges of the two lines' symbols in a special state; empty when none.
  const CRect& GetMainBadgeRect() const { return m_rcMainBadge; }
  const CRect& GetCompareBadgeRect() const { return m_rcCompareBadge; }
  // The symbol-alert marks after each title, registered with the manager
  // for the title's symbol (the compared one only when it is another).
  const CRect& GetMainAlertRect() const { return m_rcMainAlert; }
  const CRect& GetCompareAlertRect() const { return m_rcCompareAlert; }
  const SymbolAlertIconItem& GetCompareAlertIcon() const { return m_compareAlert; }
  // The line under a point (0 the pane's symbol, 1 the compared one) within
  // two pixels, the compared line tried after the pane's; -1 none.
  int HitTestLine(CPoint point) const;
  // The points of a line as last painted (0 the pane's symbol, 1 the compared).
  std::vector<CPoint> GetLinePoints(int nLine) const;
  // Tips: the line's symbol name within two pixels of it; a badge's caption.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The drawing tools' chart: one area (key "4"), the chart rectangle;
  // figures lie on the pane's symbol's dates and scale.
  int GetToolPaneFlags() const override { return 0x3002; }
  BOOL GetToolRect(RECT* pOut) override;
  int GetChartAreaCount() override { return 1; }
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  int ParseAreaKeyText(LPCSTR, int) override { return 0; }
  // ---- the data inspector (area 0): a point is a shown slot (nXIndex its
  // offset, nDate and nTickIndex the slot's date and time) and the pane's
  // symbol's value under y; its lines are both symbols' bars of that slot
  BOOL AcceptsTool(int nID) override { return nID >= 1 && nID <= 19; }
  // An anchor on a slot: its date and time (found again after a reload),
  // its slot and the value on the pane's symbol's scale.
  BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) override;
  // The pane's symbol's high (1), low (2) or close (3) of the slot.
  BOOL GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) override;
  // A figure's anchors on the slots of their dates; FALSE for another area
  // key, a date not loaded or no scale yet.
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) override;
  // An anchor dragged by the mouse: the slots and rows crossed, kept on the
  // shown bars and the chart's rows (*pTo pulled back where the move is cut).
  BOOL DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) override;
  // Figures stored or removed: the page is modified, other panes of the same drawings reload.
  void InvalidateChart(int nFlag, int nFlag2) override;
  BOOL FormatAxisValue(int nArea, double dValue, CString* pOut) override;
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;
  // Arrows: a slot along (the view scrolls at its edges, the value on the slot's close), a pixel row up or down.
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  BOOL AllowsInspector() override { return TRUE; }
  void RefreshToolState() override;
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  CRect GetSecondTitleRect() override { return m_rcSecondTitle; }
  CStockKey* GetSecondStockKey() override;
  void LoadData();
  void Layout(CDC* pDC, const CRect& rcClient);
  void Paint(CDC* pDC, const CRect& rcClient);
  const std::vector<CTAObj::DateTime>& GetReference() const { return m_ref; }
  const std::vector<ZephHistData>& GetCompareBars() const { return m_compare; }
  const std::vector<ZephHistData>& GetMainBars() const { return m_main; }
  // The ranges (max, min) of the shown bars the last paint kept for each symbol's line.
  const std::pair<double, double>& GetMainRange() const { return m_mainRange; }
  const std::pair<double, double>& GetCompareRange() const { return m_compareRange; }
  const CString& GetCompareSymbol() const { return m_strCompare; }
  CRect GetPlotRect() const;
  const CRect& GetValueAxisRect() const { return m_rcAxis; }
  const CRect& GetCompareAxisRect() const { return m_rcCompareAxis; }
  const CRect& GetTimeAxisRect() const { return m_rcTime; }
  // The tags at the cursor as last painted; nSlot -1 when none is shown.
  const CTAObj::CompareTags& GetCursorTags() const { return m_tags; }
  // Whether the last paint labelled the compared line's highest and lowest closes.
  bool AreCompareLabelsShown() const { return m_bLabelsShown; }
  // The same of the pane's symbol's line, and the compared labels left out
  // because they met one of its (bit 1 the high's, bit 2 the low's).
  bool AreMainLabelsShown() const { return m_bMainLabelsShown; }
  int GetHiddenCompareLabels() const { return m_nHiddenLabels; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCompareButton();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // The loaded slot of a date and time; -1 when not loaded.
  int FindLoadedSlot(int nDate, int nTime) const;
  // The pane's symbol's scale as drawn (top and bottom values of the plot); FALSE before one is drawn.
  BOOL GetDrawnScale(double* pTop, double* pBottom) const;
  // The point of shown slot nSlot (of the reference) at a value.
  void FillPoint(int nSlot, double dValue, CChartPoint* pOut) const;
  // The shown slot of a point's date and time; -1 when not shown.
  int FindShownSlot(int nDate, int nTime) const;
  // The bar of a line (0 the pane's symbol, 1 the compared) dated as a slot; null when none.
  const ZephHistData* BarOfSlot(int nLine, int nSlot) const;
  // The inspector on the newest shown slot.
  void InspectNewest(BOOL bAttach);
  // The pane's scroll bar: the loaded slots, a page of the shown ones, the first shown.
  void UpdateScrollBar();
  // The button's picture for the scheme's look, set when the look changed.
  void UpdateButtonImage();
  // Both models' bars and the reference dates, newest last.
  void CollectBars();
  // The empty slots shown and the left pad of the shown slots.
  void UpdateShownCounts();
  // The chart less the left pad: where the slots lie.
  CRect GetBarsRect() const;
  // The shown slots for the chart's width: the newest ones and the margin, or
  // kept where a scroll left them. A new capacity takes its margin.
  void PlaceWindow(bool bAtEnd);
  // The newest shown slot holding a bar; -1 when none is shown.
  int GetNewestShownBar() const;
  SlotView GetSlotView() const;
  void SetSlotView(const SlotView& v);
  // The loaded bars of a line whose dates fall in the shown slots.
  std::vector<ZephHistData> ShownBars(const std::vector<ZephHistData>& bars) const;

  // The models of the pane's symbol (also the drawing's colours, inversion
  // and scale) and of the compared one.
  CTAObj m_obj;
  CTAObj m_objCompare;
  int m_nEmptyShown = 0;  // shown slots after the newest bar
  int m_nLeftPad = 0;     // pixels before the first slot
  std::unique_ptr<ZephHistData[]> m_pQuoteBlock;
  CKChartPaneWnd::HistRecord m_hist;  // the compared key's
  std::vector<ZephHistData> m_main, m_compare;
  // Kept between live updates; a load starts them again.
  std::pair<double, double> m_mainRange{-1e8, 1e8}, m_compareRange{-1e8, 1e8};
  std::pair<double, double> m_mainScale{0, 0}, m_compareScale{0, 0};
  int m_nCapacity = 200;  // slots that fit the chart; 200 before a layout
  int m_nFirst = 0, m_nLast = -1;  // the shown slots of the reference (past its end: the margin)
  int m_nMargin = 3;                // empty slots after the newest bar
  int m_nMarginCapacity = -1;       // the capacity the margin was set for
  bool m_bResetRanges = true;
  std::vector<CTAObj::DateTime> m_ref;
  int m_nFreq = 8;
  CString m_strCompare;
  void ReleaseCompareKey();
  CStockkeyPoolMgr m_pool;
  bool m_bPoolInit = false;
  bool m_bCompareHeld = false;  // the pool holds m_strCompare's key
  CRect m_rcTitle, m_rcMainTitle, m_rcSecondTitle, m_rcChart, m_rcAxis, m_rcCompareAxis, m_rcTime;
  CRect m_rcMainBadge, m_rcCompareBadge;  // the status badges as last drawn
  CRect m_rcMainAlert, m_rcCompareAlert;  // the titles' alert marks
  SymbolAlertIconItem m_compareAlert;     // the compared title's, as registered
  void SyncTitleAlerts(CDC* pDC, BOOL bShown);
  afx_msg void OnDestroy();
  int m_nTitleLine = 0;                   // one title line's height
  SCROLLINFO m_siLast{};                  // what the pane's scroll bar was last given
  CZephIconButton m_btnCompare;
  CZephToolTip m_tipButton;
  int m_nButtonImage = -1;
  CPoint m_ptCursor{-1, -1};
  bool m_bTrackingLeave = false;
  CTAObj::CompareTags m_tags;
  bool m_bLabelsShown = false;
  bool m_bMainLabelsShown = false;
  int m_nHiddenLabels = 0;
};

// Main chart type 6: the lines of the symbol's day bars (today's bar an
// instant one, so a trade rebuilds only the trailing lines) under the title
// bar, with the price axis at the right, the sub-chart panes of the shown
// sub charts below and the time axis at the bottom.
class CTLBChartWnd : public CTABaseWnd {
  DECLARE_DYNCREATE(CTLBChartWnd)

 public:
  void ApplySettings() override;
  void OnSymbolChanged() override { LoadData(); }
  void Refresh() override { LoadData(); }
  void OnFreqChanged() override { LoadData(); }
  void OnModeDataChanged(CKChartModeData*, CKChartModeData*, int) override;
  void OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) override;
  void UpdateTick() override { UpdateLive(); }
  // Keys by the system's key scheme (0 standard: Left and Right a line, the
  // page keys a page; 1 alternate: Left and Right a page, Home and End the
  // line count), through the pane's chart commands.
  bool HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
  // Other typed characters go to the pane's symbol box.
  BOOL IsChartKeyMessage(const MSG* pMsg) override { return IsTypedSpace(pMsg); }
  // The view moved by lines (negative: older; older bars are paged in past
  // the oldest held line).
  void ScrollBars(int nCount) override;
  int GetScrollBack() const { return m_nScrollBack; }
  BOOL UsesVScrollBar() override { return FALSE; }
  void PrintTo(CDC* pDC, int nPrinting) override;
  CTATLBObj& GetObj() { return m_obj; }
  void LoadData();
  // Today's bar again: the trailing lines follow it.
  void UpdateLive();
  // The layout of a client area (title, main chart, price axis, panes,
  // time axis) with the visible lines, their range and time labels.
  void Layout(CDC* pDC, const CRect& rcClient);
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetMainRect() const { return m_rcMain; }
  const CRect& GetAxisRect() const { return m_rcAxis; }
  const CRect& GetTimeAxisRect() const { return m_rcTime; }
  const std::vector<CRect>& GetSubRects() const { return m_rcSubs; }

  // ---- what the drawing tools and the inspector ask (area 0 the main chart, then the panes)
  int GetChartAreaCount() override { return 1 + int(m_rcSubs.size()); }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) override;
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override;
  BOOL ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) override;
  BOOL ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) override;
  // Inside the lines, or clamped onto them with bClamp (*pbBoth: a point was placed).
  BOOL ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) override;
  // The inspector's value tag beside the price axis and date tag on the time axis.
  void ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) override;
  CToolYValueWnd& GetValueTag() { return m_wndValueTag; }
  CToolYValueWnd& GetDateTag() { return m_wndDateTag; }
  BOOL ResolvePoint(int nArea, int nUnused, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                    BOOL* pbBoth) override;
  BOOL MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea, BYTE* pMovedDown,
                 BYTE* pMovedUp) override;
  int GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) override;
  BOOL IsPointShown(CChartPoint* pt, int nFrequency, int nArea) override;
  void GetStatusText(int nArea, CChartPoint* pt, CString* pOut) override;
  BOOL AllowsInspector() override { return TRUE; }
  COLORREF GetCrossLineColor() override { return m_obj.GetColor(21); }
  // The main chart's price as its axis writes it (the panes have no scale).
  BOOL FormatAxisValue(int nArea, double dValue, CString* pOut) override;
  // A figure's anchor moved by the lines crossed and the values between the
  // two rows; *pOut's m_nBar is the line's index.
  BOOL DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) override;
  // The main chart and the panes: where the inspector's cross is drawn.
  BOOL GetToolRect(RECT* pOut) override;
  // The inspector switched on starts on the newest shown line, pinned there.
  void RefreshToolState() override;
  // Pinned while the inspected point is on the newest line: ticks move it along.
  void UpdateHasInspectValue(int nArea, int nDate, int nIndex, double dValue) override;
  // What the last tick repainted: the newest boxes (with the title bar and the
  // main chart's title row) when the lines and the scale stayed, else the whole window.
  const CRect& GetTickRepaintRect() const { return m_rcTickRepaint; }
  // The quote state's badge tells its state (tool 1); else the tooltip of the line under the mouse.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  const CRect& GetBadgeRect() const { return m_rcBadge; }
  // Figures are drawn on the main chart, keyed "5"; a shown sub chart's key
  // names its indicator, parameters and place, as the K chart's do.
  BOOL GetAreaKeyText(int nArea, CString& strOut) override;
  // "5" the main chart, "4" and an older key naming no shown sub chart -1.
  int ParseAreaKeyText(LPCSTR lpszKey, int) override;
  void TrimAreaKeyText(CString& strText) override;
  // An anchor on a line: its end date and time (found again after a reload),
  // its index among the held lines and the value.
  BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) override;
  // The line's top (1), bottom (2) or close (3).
  BOOL GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) override;
  // A figure's anchors on the held lines of their date and time; FALSE for
  // another area key or a line no longer held.
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) override;
  // Figures stored or removed: the page is modified, other panes of the same drawings reload.
  void InvalidateChart(int nFlag, int nFlag2) override;
  // The held line ending at a date and time; -1 none.
  int FindHeldLine(int nDate, int nTime);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  // A click on the symbol's name links it to the linked panes; a double click opens it there.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  // A figure being drawn follows the mouse.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<CSubChartSetting*> ShownSubCharts() const;
  // More bars while the lines do not fill nSlots; TRUE when bars were read.
  BOOL ExtendToSlots(int nSlots);
  // Older bars read in front of the held ones and the lines built again; FALSE at the history's start.
  BOOL PageOlder();
  void Paint(CDC* pDC, const CRect& rcClient);
  // The rectangle of a tool area; empty outside them.
  CRect AreaRect(int nArea) const;
  // The inspector onto the newest shown line (bAttach: it is handed over afresh).
  void InspectNewestLine(BOOL bAttach);
  CTATLBObj m_obj;
  BOOL m_bResetRange = TRUE;  // new data: the axis is taken afresh
  int m_nScrollBack = 0;       // lines the view ends before the newest
  CRect m_rcTitle, m_rcMain, m_rcAxis, m_rcTime;
  CRect m_rcBadge;  // the quote state's badge before the title; empty when none
  std::vector<CRect> m_rcSubs;
  std::vector<int> m_subIDs;
  CToolYValueWnd m_wndValueTag, m_wndDateTag;
  CRect m_rcTickRepaint{0, 0, 0, 0};
  BOOL m_bPaintLogged = FALSE;
};
