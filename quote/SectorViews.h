#pragma once
// The sector pane's child windows, at what the pane needs of them: the member
// grid, the members' bar chart, the Type tab strip, the two index
// information windows and the members' scatter. Each reads its rows through
// the pane (CSectorPaneWnd, its parent) and draws to a DC for printing.
#include <afxwin.h>

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "FlatScrollbar.h"
#include "GridWndBase.h"
#include "OffscreenDC.h"
#include "SectorIdxInfoGrid.h"
#include "StockTable.h"
#include "TabStripCtrl.h"
#include "ZephToolTip.h"
#include "ZephTwoStateBtn.h"
#include "zephStock.h"

class CStockList;

class CSectorPaneWnd;
class CSectorModeData;
class CStockKey;

// The colour n of the window's scheme (a dark fallback without one).
COLORREF SectorColor(CWnd* pWnd, int n);
// Printing and preview: fnDraw paints into one off-screen surface of the
// window's client size (the caller's class keeps it; recreated unless the
// page is in preview), which is then copied to pDC; without a surface
// straight into pDC.
void DrawThroughSurface(CWnd* pWnd, COffscreenDC& surface, CDC* pDC, const std::function<void(CDC*)>& fnDraw);
// The value the chart draws for a member by Type (1 change %, 2 volume,
// 3 traded value); FALSE without one.
BOOL SectorMeasure(CStockKey* pKey, int nType, double* pValue);

class CSectorGrid : public CGridWndBase {
 public:
  // Logical columns: 0 name, 1 time, 2 price, 3 change, 4 change %, 5 volume,
  // 6 volume share, 7 index weight, 8 share minus weight, 9 the chart column.
  static constexpr int kColumns = 9;
  static constexpr int kChartColumn = 9;
  static constexpr double kNone = -100.0;
  enum { kScrollID = 8058, kCycleButtonID = 8028, kIdsCycleTip = 43671 };
  // The grid with its flat scroll bar and, under it, the cycle button.
  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID);
  // Both shown only while the rows do not fit; the top row kept in range.
  void LayoutScrollBar();
  void UpdateScrollInfo();
  // The button and Scroll Lock: cycling on or off, kept as CycleMode.
  void ToggleCycle();
  CFlatScrollbar& GetScrollBar() { return m_wndScroll; }
  CZephTwoStateBtn& GetCycleButton() { return m_btnCycle; }
  // Rebuilds the columns: the name, the fields the settings show, and the
  // chart column last when nColumns is 10.
  void Setup(int nColumns);
  // The logical column of a shown one (-1 outside).
  int LogicalColumn(int nCol) const;
  void SetRowCount(int n);
  int GetRowCount() const { return m_nRows; }
  void SetTopRow(int n);
  int GetTopRow() const { return m_nTop; }
  // Header plus two rows, and header plus every row.
  int GetMinHeight();
  int GetFullHeight();
  BOOL CanScroll();
  void SelectSymbol(const CString& strID);
  int GetSelectedRow() const { return m_nSel; }
  // Brings the selected row into view.
  void ShowSelectedRow();
  // Pages through the rows by itself every nSec seconds while on.
  void SetCycle(BOOL bOn, int nSec);
  BOOL IsCycling() const { return m_bCycle; }
  void NextCyclePage();
  // The sort indicator (-1 none); direction 1 descending, 2 ascending.
  void SetSortColumn(int nColumn, int nDirection);
  int GetSortColumn() const { return m_nSortColumn; }
  // Columns 6-8 of every row again, and the rows' shown texts when bQuotes.
  void RefreshAll(BOOL bQuotes);
  // Row r's shown texts and its columns 6-8.
  void RefreshRow(int nRow);
  // TRUE when the row shows the key's name, time, price, change, change %
  // and volume as they are now.
  BOOL IsRowCurrent(CStockKey* pKey, int nRow);
  // Columns 6 (kind 0), 7 (1) and 8 (2) of a row; 0 outside.
  double GetComputedValue(int nKind, int nRow) const;
  void RedrawRow(int nRow);
  // A changed cell is marked for about a second (logical column, -1 all):
  // background 35 with the system parameter's update background, else a
  // frame of colour 60. Only visible rows and shown columns.
  void MarkUpdated(int nRow, int nLogical);
  BOOL IsMarked(int nRow, int nLogical) const;
  // Timer 1's pass: the marks whose time ran out before now are cleared and
  // their cells repainted.
  void ExpireMarks(time_t now);
  CString CellText(int nRow, int nCol);
  void DrawToDC(CDC* pDC, int nScale);
  // The row whose name is under the mouse (underlined, a link), -1 none.
  int GetHoverRow() const { return m_nHover; }

  int GetTextHeight() override;
  int GetRowHeight() override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnCycleButton();
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  CFont* Font(int nRole) const;
  CFlatScrollbar m_wndScroll;
  CZephTwoStateBtn m_btnCycle;
  CZephToolTip m_tip;
  int Field(int nLogical) const;
  BOOL m_bCycle = FALSE;
  CString RowText(CStockKey* k, int nRow, int nLogical);
  int m_nRows = 0;
  struct CellMark {
    time_t expiry = 0;
    bool on = false;
  };
  std::vector<std::array<CellMark, 10>> m_marks;
  void InvalidateCell(int nRow, int nLogical);
  // The data row under a point (-1 none) with its logical column and cell.
  int HitDataCell(CPoint pt, int* pLogical, CRect* pCell);
  // The row whose name text lies under the point, with the name's cell.
  int HitName(CPoint pt, CRect* pCell);
  void SetHoverRow(int nRow, const CRect& rcCell);
  int m_nHover = -1;
  CRect m_rcHover;
  int m_nTop = 0;
  int m_nSel = -1;
  int m_nSortColumn = -1;
  int m_nSortDirection = 0;
  std::vector<int> m_cols;             // shown column -> logical column
  std::vector<double> m_values[3];     // columns 6-8 by display row
  CSectorTextHeight m_textHeight;
  // Each row's part of the total, by display row, with the key it was read
  // from (a row whose key changed since sends every row round again).
  std::vector<double> m_volumes;
  std::vector<CStockKey*> m_keys;
  double m_dTotal = 0;
  // Columns 6 and 8 of a row from its volume and the total.
  void SetShares(size_t nRow);
  std::vector<CString> m_shown;        // six texts a row, as last drawn
};

// The Type measure of every member as a bar over a scale, the names under
// the bars (staggered, then cut to fit, else left out); a name under the
// mouse is a link.
class CSectorBarChartWnd : public CWnd {
 public:
  BOOL Create(CWnd* pParent, UINT nID);
  // The values again; TRUE when the range grew (then the whole chart repaints).
  BOOL RecalcScale();
  // One row's value again (the others' cannot change with its quote); TRUE
  // when the range grew.
  BOOL RecalcRow(int nRow);
  void Reset();
  // The bar slot of display row n in client coordinates; empty outside.
  CRect GetItemRect(int nRow);
  void DrawToDC(CDC* pDC, int nScale);
  double GetScaleMax() const { return m_dMax; }
  double GetScaleMin() const { return m_dMin; }
  // The scale lines a plot of that height takes with text of height h: 11, 5, 3 or 0.
  static int ScaleLines(int nPlotHeight, int nTextHeight);
  // How the names fit under n slots of the area: staggered in two rows, and
  // cut to nChars double-byte characters (3: whole); FALSE: no names fit.
  static BOOL FitLabels(const std::vector<int>& widths, const std::vector<int>& lengths, int nAreaWidth,
                        int nByteWidth, BOOL* pStaggered, int* pChars);
  // The plot of the last drawing and the label rectangles (empty: not drawn).
  CRect GetPlotRect() const { return m_rcPlot; }
  CRect GetLabelRect(int nRow) const;
  int GetHoverRow() const { return m_nHover; }
  // The Type's title, one character a line down the left edge ("%" after the change).
  static std::vector<CString> TitleCells(int nType);
  // A bar's tip: the member's name and its value by Type (empty outside the bars).
  CString GetTipText(int nRow);
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnTimer(UINT_PTR nID);
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  void Draw(CDC* pDC, const CRect& rc);
  void DrawScale(CDC* pDC, int nLines, BOOL bSigned);
  void DrawTitle(CDC* pDC, int nType, int nTextHeight);
  void DrawLabels(CDC* pDC, int nCount);
  int ValueToY(double v) const;
  int HitRow(CPoint pt);
  int HitLabel(CPoint pt) const;
  void SetHover(int nRow);
  double m_dMax = 0, m_dMin = 0;
  std::vector<double> m_values;
  std::vector<CRect> m_slots, m_labels;
  CRect m_rcPlot;
  int m_nHover = -1;
};

class CSectorTypeTabCtrl : public CTabStripCtrl {
 public:
  // One tab (40311) for national indices, else three (40311-40313).
  void FillTabs(BOOL bNationalIndex);
  // Selects tab Type - 1 without notifying when it exists.
  void SelectTypeTab(int nType);
  void DrawToDC(CDC* pDC, int nScale) { Print(pDC); }
};

// The view tabs of the index information windows: the related views 1-3
// (62694-62696), else the member views 0 and 1 (62696, 62698).
class CSectorIdxInfoTabCtrl : public CTabStripCtrl {
 public:
  void FillTabs(BOOL bRelated);
};

// The index information windows: a CSectorIdxInfoGrid with the columns of
// the window's view, its view tabs and a flat scroll bar. The FI window lists
// the sector's members (views 0, 1, kept as FITabType); the second window
// lists them in view 0 and, in views 1-3 (CSTabType), the symbols derived
// from the member chosen in the FI window (data block 38 of its key).
class CSectorIdxInfo : public CWnd {
 public:
  enum { kGridID = 8889, kScrollID = 8890, kTabID = 8891, kTabHeight = 18, kBarWidth = 16 };
  CSectorIdxInfo();
  ~CSectorIdxInfo() override;
  BOOL Create(CWnd* pParent, UINT nID);
  void SetShowHeader(BOOL b);
  void SetShowUpDownSymbol(BOOL b);
  // Before the first load only stored; else the rows again in the new view,
  // the selected member kept.
  void SetViewType(int n);
  // Fills the tabs and selects the current view's.
  void ShowTabs(BOOL bShow);
  BOOL IsShowingTabs() const { return m_bShowTabs; }
  // The chosen tab into the settings and its view shown.
  void OnTabChanged();
  virtual void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void Activate(BOOL bShow);
  // The members and their values again; changed computed cells are marked.
  void ResetList();
  // Back to the first member (saved as the active one), the rows again.
  void ResetSelection();
  void OnDataReset();
  // TRUE: the rows again from the members and settings while shown (hidden,
  // the next showing loads them); FALSE: emptied, its quotes given up.
  void Reset(BOOL bReload);
  // A member is chosen as the active one, selected, scrolled into view and
  // the saved sort applied again; other ids change nothing.
  void SelectSymbol(const CString& strID);
  // The market-data notices: resets and list changes refresh it (or, hidden,
  // once when shown again), a ready block 38 replaces its cached list, quotes
  // reach the listed symbols that are the window's own; in views 1-3 a quote
  // also asks the listed key's block 38 again, once per turn of the loop.
  void OnDataNotify(int nKind, const void* pRecord);
  // The rows again from the members; with bResubscribe their data asked anew.
  void Refresh(BOOL bResubscribe);
  BOOL IsRefreshPending() const { return m_bRefreshPending; }
  int GetRefreshCount() const { return m_nRefreshes; }
  int GetBlockReadCount() const { return m_nBlockReads; }
  // A member's traded value against its base stocks' volume (their ids in
  // its attribute 12, "V1"), "%.2f" in percent; "--" unless every step works.
  CString CalcBaseVolumeShare(CStockKey* pKey, int* pValue = nullptr);
  // The texts the window measures the computed columns by.
  CString GetComputedText(CStockKey* pKey, int nField);
  CStockList* GetBaseList() const { return m_pBaseList; }
  virtual void DrawToDC(CDC* pDC, int nScale);
  // The key the window's caption names (the index or the active member).
  virtual CStockKey* GetShownKey();
  // The view's quote fields and caption strings, left to right.
  virtual void GetViewColumns(std::vector<int>* pFields, std::vector<UINT>* pCaptions) const;
  // The settings slot of the active member and sort: 1 for view 0, else 2.
  virtual int GetViewSlot() const { return m_nView == 0 ? 1 : 2; }
  // The pool key of the slot's active member when listed, else the first member's.
  CStockKey* GetSelectedKey();
  // The key whose block lists the rows: the FI window's chosen member in
  // views 1-3, none for the sector's members.
  virtual CStockKey* GetIndexKey();
  // The ids the block of the key lists (cached per key), in its order.
  std::vector<CString> LoadMembers(CStockKey* pIndexKey);
  int GetView() const { return m_nView; }
  CSectorIdxInfoGrid& GetGrid() { return m_grid; }
  CSectorIdxInfoTabCtrl& GetTabs() { return m_wndTab; }
  CFlatScrollbar& GetScrollBar() { return m_wndScroll; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }
  // Members, columns and the saved sort from the pane.
  void Reload();
  // Whether more rows are listed than whole rows fit.
  BOOL NeedsScrollBar();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg void OnDestroy();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTabSelChange();
  afx_msg LRESULT OnGetSlot(WPARAM, LPARAM);
  afx_msg LRESULT OnMemberClicked(WPARAM, LPARAM);
  afx_msg LRESULT OnReadRelatedBlock(WPARAM, LPARAM);
  afx_msg LRESULT OnServiceEvent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
  CSectorPaneWnd* Pane() const;
  // The view a tab shows, and back (-1: no tab).
  virtual int ViewOfTab(int nTab) const { return nTab + 1; }
  virtual int TabOfView(int nView) const { return nView - 1; }
  virtual void StoreView(CSectorModeData* pData, int nView) const;
  BOOL ListsRelated() const { return m_nView != 0 && GetViewSlot() == 2; }
  void LayoutColumns();
  void LayoutChildren();
  void UpdateScrollBar();
  // The selected row's member to the page and into the settings.
  void LinkSelected(BOOL bEnter);
  void SelectRow(int nRow, int nFirst);
  // The slot's saved sort column and state on the grid, re-sorted.
  void RestoreSort();
  // The base-stock list of the members and its id table.
  void BuildBaseStocks();
  void ReleaseBaseStocks();
  void OnBlockReady(const void* pRecord);
  CSectorIdxInfoGrid m_grid;
  CSectorIdxInfoTabCtrl m_wndTab;
  CFlatScrollbar m_wndScroll;
  CStockkeyPoolMgr m_pool;  // the related symbols of views 1-3
  int m_hList = 0;
  CString m_strListText;
  CString m_strIndexID;  // whose related symbols are listed
  std::map<CString, CString> m_memberLists;  // key id -> its block's list text
  std::vector<CString> m_related;
  BOOL m_bShowHeader = TRUE;
  BOOL m_bShowUpDown = TRUE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bShowTabs = FALSE;
  BOOL m_bLoaded = FALSE;
  BOOL m_bDirty = TRUE;  // data came since the widths were measured
  int m_nTick = 0;
  int m_nView = 0;
  BOOL m_bShown = FALSE;
  BOOL m_bRefreshPending = FALSE;  // a reset or list change came while hidden
  int m_nRefreshes = 0;
  BOOL m_bBlockReadPosted = FALSE;  // a quote's block read waits in the queue
  int m_nBlockReads = 0;
  CStockList* m_pBaseList = nullptr;
  CStockTable m_baseTable;  // base-stock id -> its entry in the list
  std::map<CString, std::vector<CString>> m_baseOf;  // member id -> its base stocks
};

class CSectorIdxInfoFI : public CSectorIdxInfo {
 public:
  CStockKey* GetShownKey() override;
  CStockKey* GetIndexKey() override { return nullptr; }
  void GetViewColumns(std::vector<int>* pFields, std::vector<UINT>* pCaptions) const override;
  int GetViewSlot() const override { return 1; }

 protected:
  int ViewOfTab(int nTab) const override { return nTab; }
  int TabOfView(int nView) const override { return nView; }
  void StoreView(CSectorModeData* pData, int nView) const override;
};

// The scatter's mode tabs: members' or sectors' volume share, plain or
// relative to the base share (modes 0-3).
class CSectorDynamicTabCtrl : public CTabStripCtrl {
 public:
  enum { kIdsFirstMode = 40318 };  // 40318, 40319, 40316, 40317
  static UINT ModeText(int nMode) { return nMode < 2 ? kIdsFirstMode + static_cast<UINT>(nMode) : 40314 + static_cast<UINT>(nMode); }
  void FillTabs(int nMode);
};

// One bubble: x the (relative) volume share, y the change ratio, in percent.
struct SectorBubbleRec {
  CString strID, strName;
  double x = 0, y = 0;
  int nVolume = 0;
};

// The bubbles' values from the keys (the data side, no window): members of
// the selected sector (modes 0, 1) or the sectors (2, 3), against the total
// volume of the market index key(s).
class CSectorBubbleData {
 public:
  struct Entry {
    CStockKey* pKey;
    CString strName;
  };
  // Rebuilds the records and the ranges; records kept where a key has no
  // value now.
  void Calc(int nMode, CStockKey* pIndex0, CStockKey* pIndex1, const std::vector<Entry>& entries);
  const std::vector<SectorBubbleRec>& Records() const { return m_recs; }
  double m_dMaxX = 1, m_dMinX = 0, m_dMaxY = 1, m_dMinY = -1;
  double m_dTotal = 0;

 private:
  BOOL CalcTotal(CStockKey* pIndex0, CStockKey* pIndex1, double* pLast);
  std::vector<SectorBubbleRec> m_recs;
};

class CSectorDynamicChartWnd : public CWnd {
 public:
  enum { kTabID = 8526 };
  struct Bubble {
    CString strID;
    CRect rc;
    std::shared_ptr<CRgn> rgn;  // the ellipse the point is tested against
  };
  BOOL Create(CWnd* pParent, UINT nID);
  void InitChart();
  virtual void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
  void ShowChart(BOOL bShow);
  void Refresh() {
    if (m_hWnd) Invalidate(FALSE);
  }
  void DrawToDC(CDC* pDC, int nScale);
  // The chart and its tab strip into a print or preview DC (bOffset: the
  // chart's area moved to its place when drawn straight into the DC).
  virtual void PrintChart(CDC* pDC, BOOL bOffset);
  // Drops the computed state; with bReload also reads the keys again.
  void Reset(BOOL bReload);

  // ---- the drawing's geometry, for the input and the tests
  static COLORREF BubbleColor(int nIndex);
  static double AreaFactor(double dAspect);
  void CalcPoints();
  void CalcLayout(const CRect& rcClient);
  CPoint ValueToPixel(double x, double y) const;
  int CalcBubbleRadius(int nVolume) const;
  // The id of the bubble under the point: the one drawn last first.
  CString HitTest(CPoint pt) const;
  CString GetTipText(const CString& strID) const;
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode);
  const CSectorBubbleData& GetData() const { return m_data; }
  const CString& GetSelectedID() const { return m_strSelected; }
  // The other market's index beside the pane's key 0 ("OTC.TW" for a
  // listed group, "TSE.TW" for an OTC one, "399001.SZ" for Shanghai); 0
  // without the pane or its key 0.
  int SelectSecondIndex();
  CStockKey* GetSecondKey();
  // The selected bubble's path through the day from the minute bars.
  BOOL BuildTrail(const CString& strID);
  const std::vector<CPoint>& GetTrail() const { return m_trail; }
  void OnDataNotify(int nKind, const void* pRecord);
  // ---- the members of modes 0 and 1
  // A sector's member ids as one comma list, from its index members
  // (block 37); empty until the block has come.
  CString GetSectorMemberIDs(CStockKey* pSectorKey);
  // The ids a list text stands for, as one comma list.
  static CString GetListMemberIDs(const CString& strList);
  // The selected sector's members, or the pane's own rows where its selected
  // row is no sector (a sub-group of stocks).
  void LoadMembers();
  // Called when the selected sector changes: the members again, no bubble selected.
  void ReloadMembers();
  const CStringArray& GetMemberIDs() const { return m_arrMembers; }
  CRect GetPlotRect() const { return m_rcPlot; }
  CSectorDynamicTabCtrl& GetTabs() { return m_wndTab; }
  const std::vector<Bubble>& GetBubbles() const { return m_bubbles; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnModeTabChange();
  afx_msg LRESULT OnColorChange(WPARAM, LPARAM);
  afx_msg LRESULT OnFontChange(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  CSectorModeData* Settings() const;
  std::vector<CSectorBubbleData::Entry> Entries();
  void LoadSectorList();
  void Draw(CDC* pDC, const CRect& rc);
  void DrawGrid(CDC* pDC);
  void DrawBubbles(CDC* pDC);
  void LayoutTabs();
  void DrawTrail(CDC* pDC);
  CStockKey* KeyOf(const CString& strID);
  // Formatted into 512 bytes (longer texts cut) for the main frame's message bar.
  void SetMessageBarText(LPCSTR lpszFormat, ...);
  CString m_strBarID;  // the bubble the message bar names

  CSectorDynamicTabCtrl m_wndTab;
  CToolTipCtrl m_tip;
  CSectorBubbleData m_data;
  CStockkeyPoolMgr m_pool;  // the sectors of modes 2 and 3
  CStringArray m_arrSectors;
  void ClearMembers();
  CStockkeyPoolMgr m_poolMembers;  // the members of modes 0 and 1
  CStringArray m_arrMembers;
  CStringArray m_arrMemberNames;
  CString m_strSectorID;  // the sector the members are of; empty: the pane's rows
  BOOL m_bInit = FALSE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bShown = FALSE;
  BOOL m_bTipShown = FALSE;
  int m_nMode = 0;
  CRect m_rcPlot;
  int m_nZeroX = 0, m_nZeroY = 0;
  std::vector<Bubble> m_bubbles;  // in drawing order
  std::map<CString, CString> m_tips;
  CString m_strSelected;
  CString m_strSecondID;
  CStockkeyPoolMgr m_poolSecond;
  std::vector<CPoint> m_trail;
  BOOL m_bReloadPending = FALSE;
  COffscreenDC m_paint;  // the window's own paint buffer
};
