#pragma once
// COptionPaneWnd: pane kind 6, the option chain board. For one option
// product (an underlying of the option catalogue) it shows, for the chosen
// expiry, the calls and puts side by side by strike (or, by strike, the
// series of every expiry), with the spot and the linked futures above.
// Only the visible rows are subscribed; their values live in two quote data
// buffers the grids read; changed cells carry a mark for two seconds.
// Life, layout and the chain are in OptionPaneWnd.cpp; drawing, the grids'
// source and the commands in OptionPaneDraw.cpp; the index in OptionChain.cpp.
#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "FlatScrollbar.h"
#include "HookMembers.h"
#include "OptCallPutContractWnd.h"
#include "OptionPageButton.h"
#include "ZephTwoStateBtn.h"
#include "OptionQuotePanes.h"
#include "OptionChain.h"
#include "OptionQuoteGrid.h"
#include "PaneWnd.h"
#include "SpreadQuoteGrid.h"
#include "ZephCustomizeComboBox.h"
#include "zephStock.h"

class COptionModeData;
class COrder;
class CQuoteDataBuf;
class COptionPaneWnd;

// What the pane asks of the frame layers; the program sets them at start-up.
struct OptionPaneHooks {
  // Joins (TRUE) or leaves the frame manager's once-a-second listeners.
  std::function<void(COptionPaneWnd* pPane, BOOL bAdd)> fnTickListener;
  // Whether the pane lies in the active page of its main frame.
  std::function<BOOL(CWnd* pPane)> fnIsInActivePage;
  // The main frame's typed command (51 opens a symbol link's page).
  std::function<void(CWnd* pPane, int nCode, const CString& strText)> fnPostTypedCommand;
  // Hands a prepared order to the main frame's trade pane (command 7125); FALSE when none took it.
  std::function<BOOL(CWnd* pPane, const COrder& order)> fnSendOrderToTradePane;
  // The main frame's quick action of a key's field (nHover 1 asks, 0 runs); non-null when it acted.
  std::function<void*(CWnd* pPane, CStockKey* pKey, int nField, int nHover)> fnShowSymbolQuickInfo;
  // The same with an arbitrage's legs (COrder*), which the main frame takes over.
  std::function<void*(CWnd* pPane, CStockKey* pKey, int nField, int nHover, const CString& strValue,
                      CPtrArray* pOrders)>
      fnDoSymbolAction;
  // The main frame's unseen data/authentication notice: TRUE once, then cleared.
  std::function<BOOL(CWnd* pPane)> fnTakePendingNotice;
  // The trading service the main frame's docking trade panes show (the legs' service).
  std::function<CString(CWnd* pPane)> fnDockingPaneLayoutName;
};
ZEPH_HOOKS(OptionPaneHooks, fnTickListener, fnIsInActivePage, fnPostTypedCommand, fnSendOrderToTradePane,
           fnShowSymbolQuickInfo, fnDoSymbolAction, fnTakePendingNotice, fnDockingPaneLayoutName)
OptionPaneHooks& GetOptionPaneHooks();

class COptionPaneWnd : public CPaneWnd, public IOptionGridSource {
  DECLARE_DYNCREATE(COptionPaneWnd)

 public:
  static constexpr UINT kMenu = 9150;
  static constexpr UINT kCycleTimer = 9160;
  static constexpr UINT kFastTimer = 9162;
  static constexpr UINT kCycleButton = 1101;

  COptionPaneWnd();
  ~COptionPaneWnd() override;

  // ---- CPaneWnd
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    RelayTip(pMsg);
    return CPaneWnd::PreTranslateMessage(pMsg);
  }
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int, const CRect&, int, int) override { DrawToDC(pDC, bPrinting); }
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  BOOL HasSymbol(LPCSTR lpszSymbol, CPaneWnd** ppFound) override;
  void ApplyModeData(CModeData* pData) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;

  COptionModeData* GetOptionModeData();

  // ---- the chain (OptionPaneWnd.cpp)
  BOOL RebuildChain(BOOL bReset, BOOL bRefreshSymbols, BOOL bRebuild, BOOL bKeepCombo, BOOL bKeepTabs);
  BOOL CollectChainSymbols(CStringArray* pOut, BOOL bRefresh, BOOL bRebuilt);
  void FillChainCombo();
  void SelectChain(BOOL bSelectDefault, BOOL bResort);
  void SubscribeVisibleRows(BOOL bVisibleOnly);
  BOOL LoadQuoteBuffers(BOOL bVisibleOnly, BOOL bRecreate);
  void CenterOnAtTheMoney();
  // ---- arbitrage columns 1000-1003 of the put grid (calls and puts, ShowArbitrage)
  BOOL ShowsArbitrage() const { return m_bShowArbitrage && m_nShowType == 1; }
  // The synthetic long (1000) or short (other ids) price: K + call ask - put bid, or K + call bid - put ask.
  static double CalcSyntheticPrice(int nColumnID, CStockKey* pCall, CStockKey* pPut, double dStrike);
  // One arbitrage value of a chain row; -2147483648.0 when a quote is missing.
  // With bMark a changed value marks its cell for two ticks; TRUE when it changed.
  BOOL CalcArbitrageCell(int nChainRow, int nColumnID, BOOL bMark, double* pValue);
  // The visible rows' underlyings join the spot pool when a computed option field is shown.
  void AddVisibleRowSpots();
  BOOL HasComputedColumns() const;
  BOOL FindField(int nField) const;
  // Fields 114 and 151 of a row: the intrinsic value at the underlying's
  // price and the rest of the series' price; 0x80000000 and "" without them.
  void CalcOptionValueTexts(BOOL bCall, int nChainRow, LONG& nIntrinsic, CString& strIntrinsic, LONG& nTime,
                            CString& strTime);
  void UpdateScrollBar(BOOL bShow);
  void RecalcLayout(BOOL bRepaint);
  void RefreshAll();
  void RepaintChain();
  // The linked futures of the chosen expiry: record 17's pattern cut at '*',
  // the chain's month and ".TF" appended ("TXF202701.TF").
  static CString LinkedSymbolOfMonth(const CString& strPattern, const CString& strMonthText);
  // ---- the linked symbol and its combo 1246 (OptionLinkedCombo.cpp)
  static constexpr UINT kLinkedCombo = 1246;
  // The linked id with the chain's contract month in place of its own: the
  // year and month when six digits stand before its first '.', else the two
  // characters there; a record-17 pattern ("TXF*") takes the chain's month.
  // Empty without call rows or a linked id, or when the id has no such place.
  CString MakeMonthSymbol();
  static CString MonthSymbolOf(const CString& strLinkedID, const COptionContractKey& key);
  // Table 21's futures of the product, each a combo entry (with arbitrage columns only).
  void FillLinkedSymbolCombo();
  void LayoutLinkedSymbolCombo();
  // The linked id and the month's contract join the key pool.
  void SetLinkedSymbols();
  CZephCustomizeComboBox& GetLinkedCombo() { return m_cbLinked; }
  const CStringArray& GetLinkedIDs() const { return m_arrLinkedIDs; }
  const CString& GetLinkedID() const { return m_strLinkedID; }
  // Draws the combos, the scroll bar and the cycle button at their places (printing).
  void PrintControls(CDC* pDC);
  // The notification record's count of numbers (at byte 20, at most 25) holds nNumber; 0 concerns all.
  static BOOL IsFieldInChangeList(const void* pRecord, int nNumber);
  // The once-a-second expiry of the change marks (the frame manager's listener calls it).
  void OnFrameTick();
  void SetDisplayMode(int nShowType);
  void SetChainType(int nType);
  void OnTypeChanged();
  virtual void NotifyPageModified(int nLevel) { SetDocModified(nLevel, TRUE, 0); }
  void ScrollRows(int nDelta);

  // ---- by strike with FieldType 2 (OptionMultiMonth.cpp): grid columns are
  // the strike's months, grid rows the fields, the middle column their names.
  BOOL IsMultiMonth() const { return m_bMultiMonth && m_nShowType != 4; }
  // Follows the settings (Type 2 and FieldType 2); the grids transpose and stop sorting.
  void SyncMultiMonth();
  // The grid rows: the fields, and in calls and puts with arbitrage the four arbitrage ids.
  int GetMultiMonthRowTotal() const;
  // The field (or arbitrage id) of a grid row from the first shown; -1 none.
  int MultiMonthColumnID(int nRow) const;
  // The chain row of a grid column: the call grid mirrors the put grid.
  int MonthOfColumn(BOOL bCall, int nCol) const;
  int ColumnOfMonth(BOOL bCall, int nChainRow) const;
  // A month column's caption: the expiry and its week code ("2027/01W2"), the month alone for W6.
  CString MonthCaption(int nChainRow) const;
  // The first grid row shown (the scroll bar's position).
  int GetFieldTop() const { return m_nFieldTop; }
  // After the month columns paged: subscribe, reload and repaint.
  void RefreshAfterColumnScroll();

  // ---- the spread board, display mode 4 (OptionSpread.cpp)
  static constexpr double kSpreadMissing = -2147483648.0;
  // Cells 0, 1, 3, 4 and 5 of a spread of type nType from the texts K1, K2,
  // B1, A1, B2, A2 (strikes, bids and asks; "" or "--" missing): the value,
  // its "%.2f" text, or "--" and kSpreadMissing.
  static double CalcSpreadFormula(int nCell, int nType, const CString& K1, const CString& K2, const CString& B1,
                                  const CString& A1, const CString& B2, const CString& A2, CString& strText);
  // Cell 2: profit over the loss's size; "--" when the loss reads 0 or is missing.
  static double CalcSpreadRatio(const CString& strProfit, const CString& strLoss, CString& strText);
  void BuildSpreadRows();
  void SubscribeSpreadLegs(BOOL bVisibleOnly);
  void CalcSpreadRows(BOOL bVisibleOnly);
  void CalcSpreadRow(CSpreadQuoteRow& row, BOOL bMarkChanges);
  void OnSpreadLegQuote(const CString& strID);
  void ExpireSpreadMarks(time_t tNow);
  void ResetSpreadCells();
  BOOL CreateSpreadGrid();
  void DestroySpreadGrid();
  void SetSpreadGridColumns();
  void SetSpreadColumnWidths();
  void FillStrikeGapCombo();
  void ShowSpreadType();
  void ReadSpreadType();
  void LayoutSpreadHeader();
  void HideSpreadControls();
  void DrawSpreadLabel(CDC* pDC);
  void PrepareSpreadMode();
  // After a spread type, gap or rows change: rebuild, subscribe, compute, show.
  void RefreshSpreadRows();
  int GetSpreadType() const { return m_nSpreadType; }
  std::vector<CSpreadQuoteRow>& GetSpreadRows() { return m_vecSpreadRows; }
  CSpreadQuoteGrid* GetSpreadGrid() { return m_pSpreadGrid.get(); }
  CZephCustomizeComboBox* GetSpreadCombo() { return m_pSpreadCombo.get(); }
  CZephCustomizeComboBox& GetStrikeGapCombo() { return m_cbStrikeGap; }
  CButton& GetSpreadButton(int nID) { return m_rbtnSpread[std::clamp(nID - 1106, 0, 3)]; }
  // The rows the scroll bar pages over: spread rows in mode 4, else the chain's.
  int GetRowTotal() const;

  // ---- the lower area: splitter and contract window (OptionLowerPanes.cpp)
  BOOL ShowsLowerPanes() const;
  BOOL CreateContractWnd();
  void DestroyContractWnd();
  // The call (bCall) or put quote pane; FALSE when its window cannot be made.
  BOOL CreateQuotePane(BOOL bCall);
  void DestroyQuotePane(BOOL bCall);
  // The settings' fonts to the lower windows.
  void ApplyLowerPaneFonts();
  void ShowQuotePanes(BOOL bShow);
  // A data reset (1541) to the lower windows.
  void ForwardDataReset();
  // The lower windows the display mode and ShowQuote call for.
  void SyncLowerPanes();
  void InitSplitter();
  void SetDefaultSplitter();
  // area: the grids' area; on return the part above the splitter.
  void LayoutLowerPanes(CRect& area);
  BOOL IsChainSymbol(const CString& strID) const;
  void AssignFirstSymbols(BOOL bCall, BOOL bPut);
  void SyncLowerPaneSymbols();
  void SetLowerPaneSymbols(const CString& strCall, const CString& strPut);
  void TrackSplitter(int y);
  // ---- the pane's own mouse and keys (OptionPaneInput.cpp)
  // The strike column's visible row under a point; -1 none.
  int HitTestStrikeCell(CPoint point) const;
  int HitTestQuoteNames(CPoint point, CString* pID);
  // The strike cell under the mouse (-1 none) is drawn lit, as a button.
  int GetStrikeHot() const { return m_nStrikeHot; }
  void SetStrikeHot(int nCell);
  CRect GetStrikeCellRect(int nCell);
  // A strike cell's row: its series to the lower area (and, one side shown, as the symbol link).
  void OpenStrikeSeries(int nCell);
  COptCallPutContractWnd* GetContractWnd() { return m_pContractWnd.get(); }
  CCallQuotePaneWnd* GetQuotePane(BOOL bCall) { return bCall ? m_pCallQuotePane.get() : m_pPutQuotePane.get(); }
  const CRect& GetSplitterRect() const { return m_rcSplitter; }
  const CRect& GetLowerPaneRect(int i) const { return m_rcLowerPane[std::clamp(i, 0, 2)]; }

  // Page cycling on or off (button 1101, Scroll Lock), kept as CycleMode.
  void ToggleCycle();
  CZephTwoStateBtn& GetCycleButton() { return m_btnCycle; }
  CWnd& GetScrollBar() { return m_scrollV; }

  // ---- tool tips and the state label (OptionPaneTips.cpp)
  // The strike cells' tips: each visible row's series id and name.
  void UpdateRowTooltips();
  const std::vector<CString>& GetRowTips() const { return m_rowTips; }
  CString RowTipText(BOOL bCall, int nChainRow) const;
  CToolTipCtrl* GetTip() const { return m_pTip.get(); }
  // The at-the-money call is in a trial session (field 5 is 52 or 53).
  BOOL IsStateLabelDue();
  const CRect& GetStateLabelRect() const { return m_rcTitleLabel; }
  void CheckStateLabel();

  // ---- side selectors and the fit command (OptionSideCombos.cpp)
  static constexpr UINT kCallSideCombo = 1243, kPutSideCombo = 1244;
  BOOL CreateSideSelectors();
  void LayoutSideSelectors();
  CZephCustomizeComboBox& GetSideSelector(BOOL bCall) { return bCall ? m_cbCallSide : m_cbPutSide; }
  // 9157 in display mode 4: each column as wide as its widest cell text.
  void FitSpreadColumnWidths();
  // FitColumnWidth: the columns take the computed widths, else the saved ones.
  void SetFitColumns(BOOL bFit);
  BOOL GetFitColumns();
  // The saved widths a grid takes (null while the columns are fitted).
  const CUIntArray* SavedColumnWidths(BOOL bCall);
  void SaveColumnWidths();
  // A header border dragged (8066): the column's field takes the width in both grids; FALSE for no such column.
  BOOL ResizeColumn(HWND hGrid, int nCol, int nWidth);

  // ---- column paging (OptionPaging.cpp)
  // Both grids page together unless the arbitrage columns give the put grid more.
  BOOL PagesTogether() const;
  // The field a grid's shown columns start from (next to the strike column).
  int GetFirstField(BOOL bCall) { return FirstFieldOf(bCall); }
  // A next (bNext) or previous column for the grid: it hides fields or shows from a later one.
  BOOL CanPageColumns(BOOL bCall, BOOL bNext);
  void ApplyColumnPaging();
  void LayoutPageButtons();
  // 1102/1103 the next, 1104/1105 the previous column; FALSE when nothing moved.
  BOOL PageColumns(UINT nID);
  BOOL PageColumnsByKey(UINT nChar);
  COptionPageButton& GetPageButton(UINT nID) { return m_btnArrow[std::clamp(static_cast<int>(nID) - 1102, 0, 3)]; }

  // ---- sorting by a column (OptionSort.cpp)
  // The column id under a grid column: a field, or 1000-1003 in the put grid.
  int ColumnIDOfGrid(BOOL bCall, int nCol) const;
  // A header click: unsorted -> descending -> ascending -> unsorted; another column or grid starts at descending.
  void SortByColumn(BOOL bCall, int nCol);
  int SortRows();
  void RestoreRowOrder();
  void ClearSort();
  void ResetSort();
  double GetSortValue(int nChainRow);
  // A grid's notification as the grid sends it (for the tests).
  void SendNotifyFromGrid(BOOL bCall, UINT nCode, int nValue3) {
    GRIDNOTIFY n{};
    n.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(GetGrid(bCall).GetSafeHwnd()));
    n.nValue2 = bCall ? 10 : 11;
    n.nValue3 = nValue3;
    LRESULT r = 0;
    OnNotify(nCode, reinterpret_cast<LPARAM>(&n), &r);
  }
  int GetSortState() const { return m_nSortState; }
  int GetSortColumn() const { return m_nSortColumn; }

  // ---- state, for the tests
  COptionChainIndex& GetIndex() { return m_index; }
  const COptionChain* GetChain() const { return m_pChain; }
  int GetVisibleRows() const { return m_nVisibleRows; }
  int GetShowType() const { return m_nShowType; }
  int GetType() const { return m_nType; }
  int GetAtTheMoneyRow() const { return m_nAtmRow; }
  int GetSelectedRow() const { return m_nSelRow; }
  const CString& GetSpotID() const { return m_strSpotID; }
  const CString& GetSelSymbol() const { return m_strSelSymbol; }
  const CStringArray& GetVisibleIDs() const { return m_arrVisibleIDs; }
  CZephCustomizeComboBox& GetChainCombo() { return m_cbChain; }
  CZephCustomizeComboBox& GetProductCombo() { return m_cbProduct; }
  COptionQuoteGrid& GetGrid(BOOL bCall) { return bCall ? m_gridCall : m_gridPut; }
  CQuoteDataBuf* GetQuoteBuf(BOOL bCall) { return bCall ? m_pQuoteBufCall : m_pQuoteBufPut; }
  const CRect& GetStrikeColumnRect() const { return m_rcStrikeColumn; }
  BOOL IsDirty() const { return m_bDirty; }
  void SetMenuOpen(BOOL b) { m_bMenuOpen = b; }
  virtual int GetPageSplitState() const { return GetSplitState(); }
  void SetModalOpen(BOOL b) { m_bModalOpen = b; }
  BOOL IsModalOpen() const { return m_bModalOpen; }
  virtual CStockKey* GetSelectedStockKey() {
    return m_strSelSymbol.IsEmpty() ? nullptr : m_poolKeys.GetPoolStockKey(m_strSelSymbol);
  }
  CStockKey* GetKey(LPCSTR lpszID) { return m_poolKeys.GetPoolStockKey(lpszID); }
  CStockKey* GetSeriesKey(LPCSTR lpszID) { return m_poolQuote.GetPoolStockKey(lpszID); }
  LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  // The chain row of a cell id (100 + visible row: calls, 200 +: puts); -1 outside the chain.
  int ChainRowOfCell(int nCellID) const;
  int GetMenuCell() const { return m_nMenuCell; }
  // A row's series id (call or put side); empty when none.
  CString RowSeriesID(BOOL bCall, int nChainRow) const;

  // ---- IOptionGridSource (OptionPaneDraw.cpp)
  int GetGridRowCount(BOOL bCall) override;
  BOOL GetGridCell(BOOL bCall, int nRow, int nCol, CString& strText, COLORREF& clrText, BOOL& bMarked) override;
  CString GetGridCaption(BOOL bCall, int nCol) override;
  int GetGridSortArrow(BOOL bCall, int nCol) override;
  int GetGridSelectedRow(BOOL bCall) override;
  BOOL IsGridRowAtTheMoney(BOOL bCall, int nRow) override;
  COLORREF GetGridColor(int nColor) override;
  CFont* GetGridFont() override;
  // ---- cell actions and the arbitrage orders (OptionArbitrageOrders.cpp)
  // A field's quick action; in the arbitrage columns 1001 and 1003 the
  // trade's three legs (two series and the month's futures).
  void* DoGridCellAction(BOOL bCall, int nRow, int nCol, int nHover) override;
  // The legs of arbitrage column 1001 or 1003 of a chain row, in the order
  // call, put, futures; FALSE (logged) when a leg cannot be made.
  BOOL BuildArbitrageOrders(int nColumnID, int nChainRow, std::vector<COrder>& out);
  // Option legs per futures contract: the futures' multiplier over the
  // series' (information table 12); 0 when either is missing.
  static int GetLegRatio(const CString& strFuturesID, const CString& strSeriesID);
  // An order's deal kind by the symbol type; FALSE for a type not ordered here or a side not 'B'/'S'.
  static BOOL FillOrderLeg(CStockKey* pKey, char cSide, const CString& strPrice, int nQty, const CString& strService,
                           COrder& order);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSelChain();
  afx_msg void OnSelProduct();
  afx_msg void OnSelLinked();
  afx_msg void OnTypeCmd(UINT nID);
  afx_msg void OnUpdateTypeCmd(CCmdUI* pCmdUI);
  afx_msg void OnShowTypeCmd(UINT nID);
  afx_msg void OnUpdateShowTypeCmd(CCmdUI* pCmdUI);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnSettings();
  afx_msg void OnExport(UINT nID);
  afx_msg void OnResetSystemFiles();
  afx_msg void OnAddToList();
  afx_msg void OnRowCommand(UINT nID);
  afx_msg LRESULT OnRowMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRowOpen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbol(WPARAM, LPARAM);
  afx_msg LRESULT OnColorSchemeChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg void OnSpreadTypeCmd(UINT nID);
  afx_msg void OnSelStrikeGap();
  afx_msg void OnSelSpreadMonth();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnPageButton(UINT nID);
  afx_msg void OnSelSide(UINT nID);
  afx_msg void OnFitColumns();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  CStockKey* GetProductKey();
  void LoadPaneSettings();
  // The product combo and SymbolGroupInfo (group,sub-group,product).
  void FillProductComboIfEmpty();
  void SyncProductCombo(COptionModeData* pData);
  BOOL FillProductCombo(const CString& strProduct, CZephCustomizeComboBox& combo);
  void SelectProductInCombo();
  void ValidateSymbolGroupInfo();
  void NormalizeGroupInfo(CString& strText);
  CString MakeDefaultGroupInfo();
  void SetGroupInfoProduct(const CString& strProduct);
  static void GetEntitledCatalogGroups(CStringArray& ids, CStringArray& names);
  static void FilterCatalogGroupsByRights(CStringArray& ids, CStringArray& names);
  static void GetCatalogSubGroupsOf(const CString& strGroup, CStringArray& names);
  BOOL OnProductChosen(const CString& strProduct);
  // A validation that moved the product to another one rebuilds the chain.
  void FollowProductChange(const CString& strBefore);
  void InitGridColumns();
  void StyleControls();
  void ApplyComboColors();
  void ApplyComboFonts();
  void ForEachCombo(const std::function<void(CZephCustomizeComboBox&)>& fn);
  void SaveActiveItem();
  void RestoreActiveItem();
  void UpdateSelSymbol();
  void RepaintRowOf(const CString& strID);
  void DrawHeaderLines(CDC* pDC);
  virtual void DrawSpotQuoteLine(CDC* pDC, RECT* pRect);
  virtual void DrawLinkedQuoteLine(CDC* pDC, RECT* pRect);
  void DrawQuoteLine(CDC* pDC, const CRect& rc, CStockKey* pKey, const CString& strLabel);
  void DrawBar(CDC* pDC);
  void DrawStrikeColumn(CDC* pDC);
  void SetTickListener(BOOL bAdd);
  int GetDigitHeight();
  void SaveScrollPos();

  CString m_strProduct;
  CString m_strSpotID;
  CString m_strLinkedID;  // record 17's "V1" of the product: the linked futures' pattern
  CString m_strSelSymbol;  // the linked futures of the chain's month
  int m_nType = 1;
  BOOL m_bCycle = FALSE;
  int m_nCycleSec = 10;
  CStockkeyPoolMgr m_poolKeys;
  CStockkeyPoolMgr m_poolSpot;
  CStockkeyPoolMgr m_poolQuote;
  int m_hQuoteList = 0;
  BOOL m_bPoolsInit = FALSE;
  int m_nMonthSel = -1;
  int m_nStrikeSel = -1;
  COptionChainIndex m_index;
  COptionChain* m_pChain = nullptr;
  int m_nVisibleRows = 0;
  int m_nAtmRow = -1;
  int m_nSelRow = -1;
  BOOL m_bCentered = FALSE;
  BOOL m_bListening = FALSE;
  CRect m_rcTitle, m_rcSpotLine, m_rcLinkedLine, m_rcBar, m_rcStrikeColumn, m_rcBody;
  CFlatScrollbar m_scrollV;
  CZephCustomizeComboBox m_cbChain;
  CZephCustomizeComboBox m_cbProduct;
  CStringArray m_arrProductIDs;
  CZephCustomizeComboBox m_cbLinked;  // 1246
  CStringArray m_arrLinkedIDs;        // the ids behind m_cbLinked's entries
  // The option product code of the chain's series ("TXO"): table 21's key.
  CString OptionProductCode() const;
  void CreateTips();
  void RelayTip(MSG* pMsg);
  void LayoutStateLabel();
  void DrawStateLabel(CDC* pDC);
  std::unique_ptr<CToolTipCtrl> m_pTip;
  std::vector<CString> m_rowTips;
  int m_nTipRows = 0;
  CRect m_rcTitleLabel;  // the state label (43457) in the header line
  int& FirstFieldOf(BOOL bCall);
  // The grid's columns from the field on fit its width.
  static BOOL FitsFrom(const COptionQuoteGrid& grid, int nFirst);
  void DrawPageButtonsTo(CDC* pDC);
  CZephTwoStateBtn m_btnCycle;      // 1101
  COptionPageButton m_btnArrow[4];  // 1102-1105
  CZephCustomizeComboBox m_cbCallSide, m_cbPutSide;  // 1243, 1244
  int m_nFirstCol = 0;              // the first field shown (both grids, or the put grid alone)
  int m_nCallFirstCol = 0;          // the call grid's, paged alone
  COptionQuoteGrid m_gridCall;
  COptionQuoteGrid m_gridPut;
  CUIntArray m_arrFieldIDs;
  CStringArray m_arrColumnCaptions;
  CStringArray m_arrVisibleIDs;
  CQuoteDataBuf* m_pQuoteBufCall = nullptr;
  CQuoteDataBuf* m_pQuoteBufPut = nullptr;
  int m_nShowType = 1;
  BOOL m_bMenuOpen = FALSE;
  BOOL m_bDirty = FALSE;
  BOOL m_bModalOpen = FALSE;
  BOOL m_bTradeShown = FALSE;
  BOOL m_bSpreadShown = FALSE;  // the first spread value shown is logged
  BOOL m_bShowArbitrage = FALSE;
  int m_nMenuCell = -1;          // the target of the last row menu
  std::vector<CSpreadQuoteRow> m_vecSpreadRows;
  std::unique_ptr<CSpreadQuoteGrid> m_pSpreadGrid;
  std::unique_ptr<CZephCustomizeComboBox> m_pSpreadCombo;  // month combo 1248 in the spread grid's header
  CZephCustomizeComboBox m_cbStrikeGap;                    // 1247
  CButton m_rbtnSpread[4];                                 // 1106-1109
  CRect m_rcSpreadLabel;
  int m_nSpreadType = 1;
  int m_nRadioUnit = 12;
  CBrush m_brControls;
  void SendLowerPaneSymbol(BOOL bCall, const CString& strID);
  std::unique_ptr<COptCallPutContractWnd> m_pContractWnd;
  std::unique_ptr<CCallQuotePaneWnd> m_pCallQuotePane;  // 9140
  std::unique_ptr<CCallQuotePaneWnd> m_pPutQuotePane;   // 9141, a CPutQuotePaneWnd
  CRect m_rcLowerPane[3];
  CRect m_rcSplitter;
  double m_dSplitRatio = 0.5;
  BOOL m_bSplitDrag = FALSE;
  BOOL m_bSplitPressed = FALSE;
  BOOL m_bShowQuote = FALSE;
  int m_nStrikePressed = -1;
  int m_nStrikeHot = -1;
  BOOL m_bCallSort = TRUE;
  int m_nSortState = 0;  // 0 unsorted, 1 ascending, 2 descending
  int m_nSortColumn = -1;
  BOOL m_bMultiMonth = FALSE;  // Type 2 with FieldType 2
  int m_nFieldTop = 0;         // the first grid row shown while the months are columns
  // The rows the scroll bar moves: the fields while the months are columns, else the chain's top row.
  int& ScrollTop() { return IsMultiMonth() || !m_pChain ? m_nFieldTop : m_pChain->topRow; }
  void AddMultiMonthColumns();
  BOOL GetMultiMonthCell(BOOL bCall, int nRow, int nCol, int* pField, int* pChainRow) const;
  CString m_strMenuSymbol;       // the row menu's series, for 6120  // the first quote of a visible series is logged
};
