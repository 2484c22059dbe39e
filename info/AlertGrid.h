#pragma once
// CAlertGrid: the alert list the time-and-sales pane shows in its alert
// mode. Records come from the symbol-alert data store as shared items, on
// the store's worker thread: the sink calls only change the lists under
// their locks and post to the window (1658 cleared, 1659 loaded, 1662 new
// alerts may show), which paints; a 300 ms tick repaints at most once.
// Rows are one list at a time: the single list (SortField 0: every alert,
// newest first, per tab through an insert-shifted index) or the tab lists
// (SortField 1: the latest alert of each symbol, by symbol). Tab 0 shows
// every alert, tab 1 rising ones (kind 1), tab 2 falling ones (kind 2).
// Locks, when a path takes several: received, then alerts, then tab index;
// none is held while the store is called.
#include <afxcmn.h>
#include <afxwin.h>

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "AlertFilterBar.h"
#include "AlertGridHost.h"
#include "GridWndBase.h"
#include "LumoApp.h"
#include "LumoSymbolAlertData.h"
#include "ZEVModeData.h"
#include "ZephTabCtrl.h"

class CFontRef;

class CAlertGrid : public CGridWndBase, public IAlertDataSink, public IAlertViewSelectSink {
 public:
  using Item = StrategyStoreItem;
  static constexpr int kNone = static_cast<int>(0x80000000);
  static constexpr int kNoSort = -999;
  static constexpr UINT kGridId = 9037, kListModeId = 9292, kTabModeId = 9293, kFilterBarId = 336, kTabId = 8426;
  static constexpr UINT kMsgClearList = 1658, kMsgQueryComplete = 1659, kMsgReloadList = 1660;
  static constexpr UINT kMsgDataEvent = 1662;  // a store's code 2, moved to the window thread
  static constexpr UINT_PTR kTimerRefresh = 1004;

  explicit CAlertGrid(IAlertGridHost* pHost);
  ~CAlertGrid() override;

  // ---- what the host pane calls
  BOOL CreateView(CWnd* pParent);
  void DestroyView();
  // Binds the pane's settings: registers and subscribes with the store.
  // FALSE without the store or the alert manager, the lists unchanged.
  BOOL ApplySettings(ZEVModeData* pSettings);
  void OnColorSchemeChange();
  void MoveView(const RECT& rcClient, const RECT& rcTitle);
  void DrawTitleRow(CDC* pDC, const RECT& rcTitle);
  // The title's link under the mouse (drawn underlined); TRUE when it changed.
  BOOL SetLinkHot(BOOL bHot) {
    const BOOL changed = m_bLinkHot != bHot;
    m_bLinkHot = bHot;
    return changed;
  }
  BOOL IsLinkHot() const { return m_bLinkHot; }
  void PrintView(CDC* pDC, int nScale);
  void ResetAlertData();
  void OnQuoteNotify(int nKind);
  void SetListMode(int nMode);
  // The title toggles' commands (they are the pane's children): TRUE when one was.
  BOOL OnTitleCommand(UINT nID);
  void OnTabChanged();
  void EnableNotify();
  void DisableNotify();
  void FlushNotify();
  // The row's symbols of the current tab list joined with ","; their number.
  int JoinTabSymbols(CString* pOut);
  CAlertFilterBar& GetFilterBar() { return m_wndFilterBar; }
  CZephTabCtrl& GetTabCtrl() { return m_tabCtrl; }
  int GetCurTab() const { return m_nCurTab; }
  // The store (the program's by default; tests give their own).
  void SetDataStore(ILumoSymbolAlertData* pStore) { m_pStoreOverride = pStore; }

  // ---- cells
  // The cell's text for a field and its value (kNone for none).
  int FormatCell(const Item& item, int nField, CString& text);
  static CString BuildDecimalFormat(int nField, int nMarketKind, int nSubKind, int nDecimals, double dValue);
  static CString FormatVolume(int nField, long nUnit, int nMarketKind, int nSubKind, double dValue);
  // The column's width for its caption and kind.
  int MeasureCellWidth(int nKind, const CString& strText);
  // Column commands of the host pane: fit one column (-1 all) to its caption
  // and the rows in view; a column the user resized; the columns scrolled a
  // page forward or a step back (TRUE when the first column moved); the
  // columns' widths together.
  void FitColumns(int nColumn);
  void OnColumnResized(int nColumn, int nWidth);
  BOOL ScrollColumns(BOOL bForward);
  int GetColumnsWidth() const;

  // ---- rows
  int GetRowCount();
  BOOL HasNoRows() { return GetRowCount() == 0; }
  int MapRowToAlert(int nRow);
  Item GetRowAlert(int nRow);
  BOOL GetRowSymbol(int nRow, CString* pOut);
  int GetTopRow() const { return m_nTopRow; }
  void SetTopRow(int nTopRow);
  void ScrollRows(int nDelta);

  // ---- filters and views
  BOOL PassesTriggerSource(const Item& item, ZEVModeData* pSettings);
  BOOL PassesProductFilter(const CString& strSymbol, ZEVModeData* pSettings, CLockedStockList* pList);
  BOOL MatchesView(const Item& item, int nMode, CString strText, BOOL bTabbed, int nTab);
  void LoadView(BOOL bForce);

  // ---- IAlertDataSink (the store's thread)
  int OnAlertAdded(Item pItem) override;
  void OnDataEvent(int nCode) override;
  void OnAlertsCleared() override;
  void OnQueryResult(int nHandle, const std::vector<Item>* pItems) override;
  void OnSubscribeResult(int nHandle, const std::vector<Item>* pItems) override;
  void OnAlertListChanged() override {}

  // ---- IAlertViewSelectSink
  void OnAlertViewSelected(int nMode, const CString& strText) override;

  // ---- the base's hooks
  int GetTextHeight() override;
  void DrawRow(int nRow, RECT* pRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, RECT* pRect) override;

  // The sort of the shown list (kNoSort: none).
  int GetSortKind() const { return m_nSortKind; }
  int GetSortOrder() const { return m_nSortOrder; }
  // A header click's sort (bShowWait) shows the wait notice while it runs.
  void SortAlerts(int nHow, BOOL bShowWait = FALSE);
  void BuildColumns();
  BOOL IsRedrawPending() const { return m_bRedrawPending; }

  // ---- alert marks (squares at the right end of the name column, tab lists only)
  // The name column when the settings show names (1 after a code column, else 0).
  BOOL GetAlertMarkColumn(int* pNameColumn);
  BOOL ShowsAlertMarks(int* pNameColumn);
  // The mark's square for a row's rectangle (empty for an empty row).
  CRect AlertMarkRect(const RECT& rcRow, int nNameColumn);
  // Takes the row's mark to the manager (registered once, moved after) and draws it.
  BOOL DrawAlertMark(CDC* pDC, const CString& strSymbol, const RECT& rcRow, int nNameColumn);
  // The marks where the rows now are: the visible rows' squares, the others hidden.
  void PlaceAlertMarks();
  // The manager forgets every mark of the grid.
  void DropAlertMarks();
  // The header's tip: the column's caption, with its sort order when it is the sorted one.
  CString GetHeaderTip(int nColumn);
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnClearList(WPARAM, LPARAM);
  afx_msg LRESULT OnQueryComplete(WPARAM, LPARAM);
  afx_msg LRESULT OnReloadList(WPARAM, LPARAM);
  afx_msg LRESULT OnDataEventMsg(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  struct TabEntry {
    int nPosition;
    int nInsertCount;
  };
  ZEVModeData* Settings();
  ILumoSymbolAlertData* Store();
  COLORREF Color(int n);
  CFont* TextFont();
  CFont* DigitFont();
  static BOOL KindFits(const Item& item, int nTab);
  static void PutBySymbol(std::vector<Item>& list, const Item& item, BOOL bReplace);
  void MeasureFonts();
  void AutoSizeColumns();
  int MeasureRows(int nColumn, CDC& dc);
  void PlaceNewAlert(int k);
  // The log's one line per grid when it first shows rows (what reached it).
  void TellRowsShown();
  void ClearLists();
  // The subscription's answer: the day's alerts that pass, loaded into the lists.
  void TakeDayAlerts(const std::vector<Item>* pItems);
  void RebuildTabIndex();
  void AddReceived(const Item& item);
  void MergeReceived();
  void LoadSingleList();
  void LoadTabLists();
  BOOL HitTestSymbolCell(CPoint point, int* pRow, int* pCol, CString* pSymbol, int* pKind);
  struct SymbolAttr {
    int nDecimals = 2;
    int nMarketKind = 0;
    int nSubKind = 0;
    long nUnit = 1;
    int nExch = kNone;
    int nRuleID = 0;  // the spread rule (0: none)
  };
  SymbolAttr Attr(const CString& strSymbol);
  CString SymbolName(const CString& strSymbol);
  CString SymbolCode(const CString& strSymbol);

  IAlertGridHost* m_pHost;
  ILumoSymbolAlertData* m_pStoreOverride = nullptr;
  ILumoSymbolAlertData* m_pAlertData = nullptr;
  void* m_pAlertService17 = nullptr;

  std::mutex m_csAlerts;
  // Newest first; a new alert goes to the front, so both are deques, and
  // the set answers whether an alert is listed without walking the list.
  std::deque<Item> m_vecAlerts;
  std::unordered_set<const StrategyStoreData*> m_setAlerts;
  std::array<std::vector<Item>, 3> m_vecTabAlerts;
  std::vector<int> m_vecAddedIndex;
  std::vector<int> m_vecDataHandles;
  BOOL m_bSubscribing = FALSE;
  std::map<int, std::vector<Item>> m_earlyAnswers;
  int m_nTopRow = 0;

  std::mutex m_csTabIndex;
  std::array<std::deque<TabEntry>, 3> m_vecTabIndex;
  int m_nInsertCount = 0;

  std::mutex m_csTabSymbols;
  std::array<std::vector<Item>, 3> m_vecTabSymbols;
  std::mutex m_csReceived;
  std::deque<Item> m_vecReceived;
  std::mutex m_csTabConditions;
  std::array<std::map<CString, std::set<CString>>, 3> m_mapTabConditions;
  std::map<int, std::pair<CString, int>> m_mapLoadedView;

  std::mutex m_csSettings;
  ZEVModeData m_settings;  // the grid's copy, for the store's thread
  BOOL m_bSettingsBound = FALSE;
  std::mutex m_csNotify;
  BOOL m_bNotifyNew = TRUE;
  std::atomic<bool> m_bRedrawPending{true}, m_bRelayoutPending{true};
  bool m_bToldRows = false;
  BOOL m_bLinkHot = FALSE;
  std::atomic<int> m_nCurTabShared{0};

  CAlertToggleBtn m_btnListMode, m_btnTabMode;
  CAlertFilterBar m_wndFilterBar;
  CZephTabCtrl m_tabCtrl;
  CToolTipCtrl m_toolTip;
  SymbolAlertIconItems m_vecIconItems;  // the marks the manager holds (window thread)
  CString m_strTip;
  std::wstring m_wstrTip;
  int m_nCurTab = 0;
  int m_nHotRow = -1, m_nHotCol = -1, m_nHotColumn = -1;
  int m_nSortColumn = kNoSort, m_nSortKind = kNoSort, m_nSortOrder = 0;
  int m_nTextWidth1 = 0, m_nTextWidth2 = 0, m_nTextWidth4 = 0, m_nTextHeight = 16;
  std::map<CString, SymbolAttr> m_mapSymbolAttr;  // window thread
  std::map<CString, CString> m_mapNames;          // window thread
  std::mutex m_csCache;                           // the two caches, also read by the filters
};
