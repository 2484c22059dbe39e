#pragma once
// CQuotePaneWnd: the quote board, pane kind 4. Rows are the symbols of one
// symbol list (with the captions of a list of groups as sub-title rows),
// columns the fields of one column set, shown in Row x Column grid tiles
// through which the ordered rows flow page after page. The board subscribes
// only a window of its rows around the screen (one page above, the screen,
// one page below) through its own key pool and keeps their values in its
// quote buffer; a market-data notification (1124) redraws only the cells
// whose values changed.
//
// The class is written in several source files:
//   QuotePaneWnd.cpp       life, creation, settings, quote buffer, timers' set-up
//   QuotePaneRows.cpp      the row table and the cursor rows
//   QuotePaneData.cpp      the subscription window and the symbol tables
//   QuotePaneEvents.cpp    market-data and service notifications, timers,
//                          data reset, settings changes, column-set reload
//   QuotePaneLayout.cpp, QuotePanePaint.cpp, QuotePaneKeys.cpp,
//   QuotePaneHeader.cpp    layout, painting, scrolling and keys, header bar
//   QuotePaneSort.cpp, QuotePaneLinks.cpp, QuotePaneMenus.cpp,
//   QuotePaneColumns.cpp   sorting, symbol and list messages, menus, column commands
//
// The message map is made of three parts chained one after the other, so
// that each group of files lists its own handlers without touching another
// group's file:
//   GetThisMessageMap (QuotePaneWnd.cpp) -> GetScreenMessageMap (QuotePaneLayout.cpp)
//   -> GetSortMessageMap (QuotePaneSort.cpp) -> GetCommandMessageMap
//   (QuotePaneCommands.cpp) -> GetListEditMessageMap (QuotePaneListEdit.cpp)
//   -> CPaneWnd::GetThisMessageMap.
// A part is written as
//   BEGIN_QUOTEPANE_MAP_PART(GetScreenMessageMap)
//     ON_WM_SIZE()
//   END_QUOTEPANE_MAP_PART(GetSortMessageMap)
// with the ON_ macros of the class library; the first entry of the chain
// that matches a message handles it.
//
// Main thread only, except the signal manager's list callback, which takes
// m_lockList's read lock; the board never calls out while it holds the
// write lock.
#include <afxcmn.h>
#include <afxwin.h>

#include <ZephToolTip.h>
#include <ZephTwoStateBtn.h>
// --- qview ---
#include <ZephCustomizeComboBox.h>
// --- end qview ---
#include <FlatScrollbar.h>
#include <ListID.h>
#include <zephStock.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "HookMembers.h"
#include "PaneModeData.h"
#include "PaneWnd.h"
#include "QuoteGridWnd.h"
#include "ReadWriteLock.h"
#include "StockList.h"
#include "StockTable.h"

class CColorScheme;
class CFontRef;
class CListID;
class CQuoteDataBuf;
class CQuotePaneSignalDataMgr;
class CQuoteWidthTracker;
class CStockList;
class CTitleRef;
class IQuoteSignalNotify;
class CBackProcProgressDlg;

// Messages of the board besides the pane messages of PaneMessages.h.
#define WM_QUOTE_DATA_NOTIFY (WM_USER + 100)     // 1124: wParam kind, lParam the record
#define WM_QUOTE_SERVICE_NOTIFY (WM_USER + 110)  // 1134: wParam kind, lParam the record
#define WM_QUOTE_BACKSORT (WM_USER + 426)        // 1450: wParam 1 finished, 2 cancelled
#define WM_QUOTE_SIGNAL_ARRIVED (WM_USER + 602)  // 1626
#define WM_QUOTE_BUF_COMPUTED (WM_USER + 1500)   // 2524: nothing posts it (no buffer worker)
#define ID_QUOTE_RESET_SYSTEM_FILES 6121
#define ID_MAINFRAME_RESET_SYSTEM_FILES 6122

// What the board asks of the program outside its libraries; filled in by
// the program's wiring. An unset member answers "no" / does nothing.
// --- qview ---
// What the board's screen asks of the program: the system parameters' grid
// line type (0: the board draws its tile separators), the main frame's typed
// command (51 open a symbol, 52 the same with Control), and whether the stock
// manager knows a symbol id. Unset: 0, nothing posted, not known.
struct QuoteScreenHooks {
  std::function<int()> fnGridLineType;
  // The system parameters' ShowDataUpdateBkClr: a changed cell is filled, not framed.
  std::function<BOOL()> fnShowDataUpdateBkClr;
  std::function<void(CWnd* pPane, int nCode, LPCSTR lpszText)> fnPostTypedCommand;
  std::function<BOOL(LPCSTR lpszSymbolID)> fnAcceptSymbol;
};
ZEPH_HOOKS(QuoteScreenHooks, fnGridLineType, fnShowDataUpdateBkClr, fnPostTypedCommand, fnAcceptSymbol)
QuoteScreenHooks& GetQuoteScreenHooks();
class IStockMgr;
// --- end qview ---

struct QuotePaneHooks {
  // The application's LogPerformance setting.
  std::function<BOOL()> fnLogPerformance;
  // The performance counter and its ticks per millisecond (read only while
  // LogPerformance is on).
  std::function<LONGLONG()> fnPerfCounter;
  std::function<double()> fnPerfTicksPerMs;
  // Whether the pane belongs to the page its main window shows.
  std::function<BOOL(CWnd* pPane)> fnIsInActivePage;
  // Registers (TRUE) or unregisters a tile's listener part with the frame manager.
  std::function<void(CQuoteGridWnd* pTile, BOOL bAdd)> fnTileListener;
  // The application id start-up read from the version record.
  std::function<CString()> fnAppID;
  // The trade docking pane's part of a field: mode 1 asks whether the field
  // of the key is one it takes (and shows the trading cursor), mode 0 hands
  // it the field's price with nValue, the trade settings' second mode (0-2;
  // -1 with mode 1); TRUE when it did.
  std::function<BOOL(CWnd* pFrom, CStockKey* pKey, int nField, int nMode, int nValue)> fnTradeField;
  // The bar of a window's main window that the symbol-alert manager's icons
  // are registered with (the alert inspection bar); null when there is none.
  std::function<CWnd*(CWnd* pFrom)> fnAlertIconBar;
};
ZEPH_HOOKS(QuotePaneHooks, fnLogPerformance, fnPerfCounter, fnPerfTicksPerMs, fnIsInActivePage,
           fnTileListener, fnAppID, fnTradeField, fnAlertIconBar)
QuotePaneHooks& GetQuotePaneHooks();

// --- qsort ---
// What the board's menus and column commands ask of the program; an unset
// member: no symbol menu, the common library's message box.
struct QuoteSortHooks {
  // The main window's symbol menu for a key (the caller deletes it); null when none.
  std::function<CMenu*(CWnd* pPane, CStockKey* pKey)> fnSymbolMenu;
  // A yes/no question; the button pressed.
  std::function<int(CWnd* pPane, LPCSTR lpszText, UINT nFlags)> fnAsk;
  // The ids of the symbols related to a symbol by a relation kind (the stock
  // manager's related-symbol list); FALSE when it has none.
  std::function<BOOL(LPCSTR lpszID, int nRelation, CStringArray& ids)> fnRelatedSymbolIDs;
};
ZEPH_HOOKS(QuoteSortHooks, fnSymbolMenu, fnAsk, fnRelatedSymbolIDs)
QuoteSortHooks& GetQuoteSortHooks();
// --- end qsort ---
// --- qlist ---
// What the board's add-symbol commands ask of the program: the main window's
// typed symbol resolved to an id (6123; unset: nothing added), and the add
// dialog that puts a symbol into a user list the user picks (6118; unset: the
// symbol-list library's own).
struct QuoteListEditHooks {
  std::function<BOOL(CWnd* pPane, CString& strSymbolID)> fnTypedSymbol;
  std::function<void(CWnd* pPane, LPCSTR lpszSymbolID)> fnAddToUserList;
};
ZEPH_HOOKS(QuoteListEditHooks, fnTypedSymbol, fnAddToUserList)
QuoteListEditHooks& GetQuoteListEditHooks();
// --- end qlist ---

// The row menu's request: display row, screen point, clicked column's field.
struct CQuoteRowMenuReq {
  int nRow = -1;
  int x = 0;
  int y = 0;
  int nField = -1;
};

// A cue state of the background and signal cues of a row.
struct CQuoteCueState {
  int nValue = 20;
  void* pData = nullptr;
  int nStep = 0;
  int nColor = static_cast<int>(0x80000000u);
};

// An item of the list selector: a group record or a list record.
struct CQuoteComboItem {
  int nKind = 0;
  CString strKey;
  CString strName;
};

// A row range between sub-title rows: [first, last).
using CQuoteRowRange = std::pair<int, int>;

#define BEGIN_QUOTEPANE_MAP_PART(partFn)                      \
  const AFX_MSGMAP* PASCAL CQuotePaneWnd::partFn() {          \
    [[maybe_unused]] typedef CQuotePaneWnd ThisClass;         \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_QUOTEPANE_MAP_PART(nextFn)                                      \
  {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}                                     \
  };                                                                        \
  static const AFX_MSGMAP messageMap = {&nextFn, &_messageEntries[0]};     \
  return &messageMap;                                                       \
  }

class CQuotePaneWnd : public CPaneWnd, public IQuoteGridOwner {
  DECLARE_DYNCREATE(CQuotePaneWnd)

 public:
  static constexpr int kKind = 4;
  static constexpr int kSubTitleBase = CQuoteRowRec::kSubTitleBase;
  static constexpr double kNoKey = CQuoteRowRec::kNoKey;
  static constexpr int kNoValue = static_cast<int>(0x80000000u);
  static constexpr int kSortIdle = 888;
  static constexpr int kSortDialogShown = 666;
  enum {
    kIdFirstTile = 8050,
    kIdScrollBar = 8058,
    kIdCycle = 8057,
    kIdColPrev = 8068,
    kIdColNext = 8069,
    kIdGroupCombo = 1242,
    kIdListCombo = 1243,
    kIdPartialSort = 105000,
  };
  enum {
    kTimerWidths = 1,
    kTimerBkCue = 5,
    kTimerSignalCue = 6,
    kTimerMessage = 7,
    kTimerCycle = 8060,
    kTimerColumnPage = 8061,
  };

  CQuotePaneWnd();
  ~CQuotePaneWnd() override;

  virtual CQuoteModeData* GetQuoteModeData();
  virtual void ShowRowMenu(const CQuoteRowMenuReq* pReq);
  virtual void DrawQuoteGrid(CDC* pDC);
  virtual CListID* GetModeDataList(CModeData* pData, int nFlag);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void InitPane() override;
  void DrawPane(CDC* pDC) override;
  void ApplyModeData(CModeData* pData) override;
  void EnableDataNotify(BOOL bEnable) override;
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  CListID* GetSymbolSource() override;
  BOOL IsToolKeyMessage(const MSG* pMsg) override;
  INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol) override;
  void GetTitle(CString* pTitle) override;
  void ShowPane(BOOL bShow) override;
  void RefreshLayout() override;

  CStockKey* GetGridKey(LPCSTR lpszID) override;
  CFontRef* GetGridFont(int nField) override;
  CFontRef* GetGridHeaderFont() override;
  void GetGridCursorMark(CString& strMark) override;
  BOOL GetGridSignal(LPCSTR lpszID, CString& strText, int& nColor) override;
  // Printing: the whole list as a table over pages down and across.
  int GetPrintPageCount(CDC* pDC, const CRect& rc) override;
  BOOL GetPrintZoom(int* pZoom) override;
  void PrintPaneAt(CDC* pDC, BOOL bPrinting, int nPage, const CRect& rc, int x, int y) override;
  // The whole board, tiles included, into another context (the page's print and copy: the flag is its scale).
  void DrawToDC(CDC* pDC, BOOL nScale) override;
  void PrintPage(CDC* pDC, int nPage);
  void TakePrintSnapshot(CDC* pDC);
  int GetGridCueColor(int nItem, int nField) override;
  int GetGridSplitState() override { return GetPageSplitState(); }
  BOOL IsGridInUpdate() override { return m_bInUpdate; }
  GridCellStyle GetGridCellStyle() override;
  void OnGridRowDoubleClick(CQuoteGridWnd* pTile, int nRow) override;
  BOOL HandleGridTradeField(CQuoteGridWnd* pTile, int nRow, int nField, int nMode) override;

  void InitQuoteBuf(int nRowCount, int nFirstRow, int nFlag = 1);
  void RefreshAfterReset();
  void StartCueTimers();
  static BOOL HasNotifyField(int nKind, const void* pRecord, int nField);
  void OpenListAndColumnSet();
  void BuildReferenceList();
  BOOL IsSymbolInList(LPCSTR lpszSymbolID);
  void ReplaceList(CStockList* pNew);

  afx_msg LRESULT OnVeltDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  void OnBackProcNotify(const void* pRecord);
  void UpdateSymbolCells(const char* lpszID, const void* pRecord, int nKind, const std::vector<int>& changed);
  // A related symbol's quote: the shown rows quoted against it refresh their related fields.
  void RefreshRelatedRows(const char* lpszID);
  void OnSpecialListReordered();
  void OnMarketMessage(const void* pRecord);

  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataResetMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBackSortMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSignalArrivedMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnResetSystemFilesCmd();
  BOOL ApplySettings(CQuoteModeData* pLive, CQuoteModeData* pEdited);
  void ReloadColumnSet(BOOL bResetSort);
  BOOL OpenColumnSet();
  void FixFirstColumn();
  int GetFrozenColumnCount();
  BOOL IsNamePairLeading();
  BOOL IsField51Column(CTitleRef* pTitle, int nUnused, int nColumn);
  void ReloadFonts();
  void ApplyRowHeight();
  void InvalidateTiles(BOOL bUpdate);
  static BOOL SameWidths(const CUIntArray& a, const CUIntArray& b);
  int GetPageSplitState();

  void BuildRows();
  void SortByListOrder();
  // Puts the rows into a stored or received order (row ids by display
  // position; symbol indexes there) when it is a permutation of the rows;
  // otherwise changes nothing, logs once and answers FALSE.
  BOOL RestoreStoredOrder(const CUIntArray& inList, const CUIntArray& idx);
  void SaveRowOrder();
  void InsertRow(int nUnused1, int nUnused2, BOOL bBefore);
  void DeleteRow(int nRow, int nIndex);
  void SkipSubTitleRows(BOOL bDown);
  void StepOffSubTitle(BOOL bDown);
  int NextSymbolRow(BOOL bDown);
  void GetCursorEdges(BYTE& bNoneAbove, BYTE& bNoneBelow);
  CQuoteModeData* FindCursorRow();
  BOOL CollectSubTitleRows(std::vector<int>& out);
  int HandRowsToTiles(CQuoteModeData* pData);
  void ApplyPartialSort(CQuoteModeData* pData);
  int ClampScreenStart(int nFirst, int nHeight);
  void SetTilesScrollMode(int nMode);
  void StopTileTimers();
  void GetCursorMark(CString& strMark);

  void SubscribeWindow(int nFirst, BOOL bRefreshOnly);
  CString BuildWindowText(int nFirst, int nCount, CStockList* pList, CStockTable& table);
  static void AddToTable(CStockTable& table, LPCSTR lpszID, int nIndex);
  void FillRefTable(int nUnused, BOOL bTableOnly);
  void ResumeWindow();
  void SuspendWindow();
  int RegisterTileListeners(BOOL bEnable);
  void RefreshBufferRowsOf(LPCSTR lpszID);
  static BOOL IsRowNotifyField(int nField);
  CStockKey* GetPoolKey(LPCSTR lpszID);
  int ComputeRelatedRatio(CStockList* pList, CStockTable* pTable, CStockKey* pKey, CString& strText);
  static BOOL IsExchange12Type16(CStockKey* pKey);
  static int RelatedRatioValue(double dValue, int nSymbolType, long long nSum, int nField128, CString& strText);
  void GetWindowRange(int nFirst, int& nStart, int& nCount);

  int GetHeaderBarHeight();
  int GetVisibleRowCount();
  int GetLastRowIndex();
  BOOL HasMoreRowsThanFit(int nHeight);
  BOOL HasHiddenColumns(int nWidth);
  BOOL HasColumnField(int nField, BOOL bReset);
  int GetCursorTile(int nHeight);
  int GetPageOfRow(int nRow, int nHeight);
  void CreateGrids();
  void DestroyGrids();
  void ShowGrids();
  void HideGrids(int nCount);
  int ApplyGridSettings(int nFlag);
  void ResetColumnPage();
  void RecalcLayout(int cx, int cy, int nFlag);
  void RecalcGridLayout(int cx, int cy);
  void UpdateGridWindow(int nTile);
  void SetScrollRange(int nMin, int nMax, int nPos, int nPage);
  void UpdateColumnPagingButtons();
  void RefillListSelector();
  void ApplySelectorFonts();
  afx_msg void OnSize(UINT nType, int cx, int cy);

  void FillBackground(CDC* pDC);
  int DrawTileSeparators(CDC* pDC);
  void GetListCaption(CString& strCaption);
  void DrawListCaption(CDC* pDC);
  int GrowColumnWidths();
  int MeasureHeaderColumn(int nPage, int nColumn);

  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  int RestoreCursor();
  void ScrollToCursor();
  int ShowCursorPage();
  void SelectRowInTile(int nRow, UINT nTileID);
  void SelectCursorRow();
  void MoveCursorToAdjacentTile(BOOL bForward);
  // Blocks are the tiles, numbered r x Column + c when filled by row, else
  // c x Row + r. The neighbour in reading order (-1 past the ends).
  int FindNeighbourBlock(BOOL bForward, int* pRow, int* pColumn);
  // Filled by column: the next block in reading order whose page holds a symbol row.
  BOOL FindBlockWithRows(BOOL bForward, int* pIndex);
  // Filled by row: the cursor goes to the block below (above), on down the
  // next block column; FALSE when there is none to go to.
  BOOL MoveToAdjacentBlock(BOOL bForward);
  BOOL AtBlockEdge(BOOL bDown);
  BOOL FindBlockPlace(int nBlock, BOOL bFillByRow, int& r, int& c);
  BOOL BlockHasSymbolRows(int nBlock);

  void SortByColumn(int nField, BOOL bCycle);
  void SortRowsLocally(int nField, CQuoteModeData* pData);
  void SortRowRanges(int nState, BOOL bText);
  void CollectSortRanges(std::vector<CQuoteRowRange>& out);
  void RebuildRows(BOOL bKeepOrder);
  void RestoreSortOrder(int nRowCount, int nFlag);
  void CreateSortProgressDlg();
  void DeleteSortProgressDlg();
  void ShowSortProgressDlg();
  void CloseSortProgressDlg();
  void UpdateSortProgressDlg(int nCount, int nValue);
  void AbortBackProcJob();

  void AutoFitColumn(int nColumn);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  static int CountFieldTable(const int* pTable);

  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolListMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSyncValueMsg(WPARAM wParam, LPARAM lParam);
  void ReloadList(BOOL bResetSort, BOOL bSyncLinked, BOOL bApplySortField);
  BOOL FindSymbolRow(LPCSTR lpszSymbolID, int& nRow);
  void StoreActiveSymbol(int nRow);
  int OpenSymbolList(BOOL* pOut, BOOL bOpen);
  void CommitSelection(BOOL bMarkModified, BOOL bSyncLinked);
  int MarkPageModified(int nLevel);

  afx_msg void OnDeleteColumn();
  afx_msg void OnInsertField(UINT nID);
  afx_msg void OnUpdateInsertField(CCmdUI* pCmdUI);
  afx_msg void OnExportToSheet(UINT nID);
  BOOL RemoveFieldAt(CString& strFields, int nColumn);
  BOOL InsertFieldAt(CString& strFields, int nField, int nColumn);
  BOOL BuildFieldMenus(CMenu* pMenu);
  BOOL AppendNameFields(CMenu* pMenu, int nEntry);
  BOOL AppendFieldItems(CMenu* pMenu, const int* pFields, int nCount);
  BOOL FindTileAt(int x, int y);
  BOOL GetMenuTileColumn(int& nColumn);
  BOOL EnableColumnEntries(CMenu* pMenu, CQuoteModeData* pData);
  BOOL EnableFieldEntries(CMenu* pMenu, CQuoteModeData* pData);
  void EnableListEntries(CMenu* pMenu);
  CString GetColumnSetFieldList();
  static void StripExportFields(CString& strFields);
  CString BuildRowSymbolText(int nFirst, int nCount, CStockList* pList);
  CString BuildSpotSymbolText(BOOL bOnScreen);
  void SetMenuSymbol(int nIndex);
  int GetMenuSymbol();

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void DrawSpecialListName(CDC* pDC);
  void DrawCaptionA(CDC* pDC);
  void DrawCaptionB(CDC* pDC);
  CString GetListDisplayName(int nKind, LPCSTR lpszID);
  CString GetDefaultListName();
  BOOL FillGroupItems(int nCategory, LPCSTR lpszGroupName, LPCSTR lpszCurrentKey);
  BOOL FillListItems(int nKind, LPCSTR lpszCurrentID);
  BOOL FillSelectorItems(int n, LPCSTR lpszCurrentKey, const std::function<BOOL(int, CQuoteComboItem&)>& read);
  // The list selector's choice: the chosen list or group goes to the page
  // view as a list change, as the symbol tree sends one.
  afx_msg void OnListComboSelEndOk();
  void OpenSymbolInFrame(LPCSTR lpszSymbol, CListID* pList);
  void ScrollCursorIntoView(BOOL bDown);
  void MoveToNeighbourTile(BOOL bRight);

  void SizeAllColumns(int nFlag);
  void RecomputeShownCells();
  void FillSelectors();
  void ReadGroupNames();
  void RefillGroupSelector();
  void UpdateRowCues(int nSymbolIndex, BOOL bUpdated, CStockKey* pKey = nullptr);
  static int CueColor(int nKind, CStockKey* pKey);
  void AdvanceBkCues();
  void AdvanceSignalCues();
  void ClearBkCues();
  void ClearSignalCues();
  void MarkFieldCells(int nTile, int nRow, int nField);
  void EvaluateAlertMark(int nRow);
  void EvaluateAlertMarks();
  void RenewSpotAndThirdPools();
  void SetupMessageColumn(BOOL bOn);

  CQuoteDataBuf* m_pQuoteBuf = nullptr;
  CStockList* m_pStockList = nullptr;
  CStockList* m_pRefList = nullptr;
  CTitleRef* m_pTitle = nullptr;
  std::vector<CQuoteRowRec> m_vecRows;
  int m_nRowCount = 0;
  CStockTable m_tblWindow;
  std::vector<CStockKey*> m_windowKeys;  // by symbol index, from SubscribeWindow to its InitQuoteBuf
  CStockTable m_tblRefList;
  int m_nClientCx = 0, m_nClientCy = 0;
  int m_nSortField = -1;
  int m_nMenuRow = -1;
  int m_nMenuSymbol = -1;
  int m_nSortState = 0;
  CBackProcProgressDlg* m_pSortProgressDlg = nullptr;
  int m_hBackProcJob = 0;
  CFlatScrollbar m_wndScrollBar;
  std::vector<CQuoteGridWnd*> m_vecGrids;
  BOOL m_bInUpdate = FALSE;     // while a quote notice (1124) repaints cells
  BOOL m_bTilesTicked = FALSE;  // the tiles are on the frame's tick (the page shown)
  CZephTwoStateBtn m_btnCycle;
  CButton m_btnColPrev, m_btnColNext;
  CZephToolTip m_toolTip;
  CFontRef* m_pFontText = nullptr;
  CFontRef* m_pFontDigit = nullptr;
  CFontRef* m_pFontHeader = nullptr;
  CColorScheme* m_pColorScheme = nullptr;
  int m_nCursorRow = 0;
  int m_nPrevCursorRow = 0;
  int m_nCursorTile = 0;
  int m_nColumnPage = 0;
  int m_bGridTracking = 0;
  int m_bKeyScroll = 0;
  int m_bRowMenuOpen = 0;
  int m_bWidthsPending = 1;
  int m_nFixedCols = 2;
  int m_nSortFieldBefore = -1;
  int m_bRowFound = 0;
  int m_nWidthTick = 2;
  CQuoteWidthTracker* m_pWidthTracker = nullptr;
  int m_nPrintRows = 0, m_nPrintRowsPerPage = 0, m_nPrintPageCount = 1, m_nPrintPage = 1;
  int m_nPrintRowPages = 1, m_nPrintColPages = 1, m_nPrintRowHeight = 0, m_nDrawScale = 1;
  std::vector<UINT> m_vecPrintWidths;
  std::vector<CString> m_vecPrintHeaders;
  // One entry per printed row: its list index and its column texts (a caption row: one text).
  std::vector<std::pair<int, std::vector<CString>>> m_vecPrintRows;
  // Beside each row's texts: the colour the board's cell painter gives each
  // cell and the value its marks and bars are drawn from.
  struct PrintCellLook {
    COLORREF color = RGB(0, 0, 0);
    LONG value = static_cast<LONG>(0x80000000u);
    // The name cells' badges (48, 268, 103): state, last, reference, exchange, sub-code, side.
    bool bStatus = false;
    int nState = 0, nLast = 0, nRef = 0, nExch = 0, nSubCode = 0, nSide = 0;
  };
  std::vector<std::vector<PrintCellLook>> m_vecPrintLooks;
  // One printed cell's text, colour, up or down mark and bars.
  void TakeNameBadge(CStockKey* pKey, int nField, PrintCellLook* pLook);
  void PrintCell(CDC* pDC, CRect rc, int nField, const CString& strText, const PrintCellLook& look, int nItem);
  COLORREF m_clrPrint1 = 0, m_clrPrint2 = 0;
  std::vector<int> m_vecPrintColPos, m_vecPrintColIndex, m_vecPrintFields;
  std::vector<int> m_vecPrintColumn[16];
  CStockkeyPoolMgr m_poolMain;
  int m_hQuoteList = 0;
  int m_nMenuColumn = -1;
  int m_nMenuTile = -1;
  BYTE m_bPartialSort = 1;
  BYTE m_bShowSubTitle = 1;
  CZephTwoStateBtn m_btnPartialSort;
  int m_nSubTitleRows = 0;
  std::map<int, CQuoteCueState> m_mapBkCue, m_mapSignalCue;
  std::map<int, int> m_mapAlertMark;
  std::map<CString, CString> m_mapGroupName;
  BYTE m_bEmptyGroup = 0;
  int m_nMessageTimerMs = 15000;
  BYTE m_bShowMessageField = 0;
  std::shared_ptr<CQuotePaneSignalDataMgr> m_spSignalData;
  std::shared_ptr<IQuoteSignalNotify> m_spSignalSink;
  CStockkeyPoolMgr m_poolSpot;
  CString m_strSpotList;
  std::map<CString, double> m_mapSpotValue;
  BYTE m_bHasSpotFields = 0;
  std::vector<int> m_vecSpotFields;
  CStockkeyPoolMgr m_poolThird;
  CString m_strThirdList;
  std::map<CString, CString> m_mapThirdSymbol;
  BYTE m_bHasThirdFields = 0;
  std::vector<int> m_vecThirdFields;
  BYTE m_bQuoteBufStale = 0;
  BYTE m_bAutoColumnWidth = 0;
  CZephCustomizeComboBox m_cboGroup, m_cboList;
  std::vector<CQuoteComboItem> m_vecComboItems;
  CString m_strSelectorGroup;  // the group whose entries the list selector shows
  RECT m_rcCaptionA{};
  BYTE m_bCaptionAHot = 0;
  RECT m_rcCaptionB{};
  BYTE m_bCaptionBHot = 0;
  RECT m_rcListCombo{};
  CReadWriteLock m_lockList;

  int m_nBackSortState = kSortIdle;
  BOOL m_bBackSortFinished = FALSE;
  std::vector<int> m_vecChanged;
  std::vector<int> m_vecChangedFields;

  // --- qview ---
  // The screen's own steps: quantities of the layout, the side controls and
  // the tiles' places, following the cursor, the captions' drawing.
  BOOL IsDisplayMode2();
  int GetGridAreaTop();
  int GetGridAreaHeight();
  // R for a grid area height (0: the first tile's own height).
  int RowsPerTile(int nAreaHeight);
  int GetTileHeaderHeight();
  void PlaceSideControls(BOOL bRowsDontFit, BOOL bColumnsDontFit, const CRect& rcArea, int& nTileWidth);
  void PlaceTiles(const CRect& rcArea);
  void SetCursorTile(int nTile);
  void UpdateAllTiles();
  void SetScrollBarPos(int nPos);
  void FollowCursor(BOOL bDown);
  int GetTileBeside(int nTile, BOOL bRight);
  BOOL GetCursorSymbol(CString& strSymbol);
  // The symbol-id form (code, point, market; no '|', ';', '?', ',', blank or
  // control byte): what the board hands to the main frame and linked panes.
  static BOOL IsHandOverSymbol(LPCSTR lpszSymbol);
  BOOL IsAcceptedSymbol(LPCSTR lpszSymbol);
  static IStockMgr* ScreenStockMgr();
  int MeasureFieldText(int nField, const CString& strText);
  int MeasureFieldText(CDC& dc, int nField, const CString& strText);
  // The message column's text width (4 for other fields).
  int MeasureSignalText(int nField, const CString& strText, BOOL bUseAppFont);
  int MeasureSignalText(CDC& dc, int nField, const CString& strText, BOOL bUseAppFont);
  // A column's width at a level (page) of the column set in a font.
  int MeasureColumn(int nLevel, int nColumn, CFontRef* pFont, BOOL bUseAppFont);
  // Fits every column (forced: sets, else only grows); TRUE when one was measured.
  BOOL FitColumnWidths(CFontRef* pFont, int nRowLimit, BOOL bUseAppFont, BOOL bForced);
  BOOL IsCaptionShown(CQuoteModeData* pData);
  void DrawCaption(CDC* pDC, const RECT& rc, UINT nText, BOOL bHot);
  void FinishSelectorFill(int nSelect);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
  CBitmap m_bmpPaging;  // bitmap 90 of the column paging buttons
  // --- end qview ---
  // --- qsort ---
  enum {
    kCmdDeleteColumn = 8155,
    kCmdFirstField = 1,
    kCmdLastField = 1000,
    kCmdExportAll = 8034,
    kCmdExportCursor = 8035,
    kCmdRowMenuAlert = 6118,
    kCmdEditUserList = 8008,
    kMenuPane = 8101,
    kMenuHeader = 8151,
  };
  // The sort state when the last sort started (a cancelled job restores it).
  int m_nSortStateBefore = 0;
  // The row's numeric and text sort keys for a field; the numeric key.
  double ComputeSortKeys(CQuoteRowRec& row, int nField);
  // Fills the spot pool (with the spot values) and the third pool with the
  // underlying and related symbols of the rows nFirst .. nFirst + nCount - 1,
  // each pool only while the column set shows its fields.
  void RefreshSpotAndThirdPools(int nFirst, int nCount);
  // The related symbol of a row's key that fields 66 and 217 show; empty when none.
  CString GetRelatedSymbol(CStockKey* pKey);
  // The position of the selected group a list belongs to (its kind and group part).
  BOOL FindSelectedGroup(int nKind, LPCSTR lpszGroup, int* pPos);
  // The sort-state reader of 1538: a "sort:" text that fits the rows is applied.
  void ApplySortState(LPCSTR lpszText);
  BOOL IsWarrantPage();
  // Edits the value text of the settings' column set, saves it and tells the
  // data service (KorrCall 5); FALSE, nothing saved, when edit changes nothing.
  BOOL EditColumnSet(std::function<BOOL(CString& strValue)> edit);
  // --- end qsort ---
  // --- qcmd ---: the view commands (QuotePaneCommands.cpp)
  enum {
    kCmdColumns1 = 8002,
    kCmdColumns5 = 8006,
    kCmdFitColumns = 8007,
    kCmdSortAll = 8032,
    kCmdSortInGroups = 8033,
    kCmdShowSubTitle = 8031,
    kCmdTogglePartialSort = 39464,  // what the partial-sort button 105000 sends (its id's low word)
    kCmdFontLarger = 6105,
    kCmdFontSmaller = 6106,
    kCmdFontDefault = 6107,
    kCmdShowTitle = 7502,
    kCmdShowHeader = 7503,
    kCmdShowUpDown = 7505,
    kCmdShowSuttle = 7506,
    kCmdRowUp = 6204,
    kCmdRowDown = 6205,
  };
  BYTE m_bUserFitColumns = 0;  // set by 8007
  afx_msg void OnColumnCount(UINT nID);
  afx_msg void OnUpdateColumnCount(CCmdUI* pCmdUI);
  afx_msg void OnPartialSort(UINT nID);
  afx_msg void OnUpdatePartialSort(CCmdUI* pCmdUI);
  afx_msg void OnTogglePartialSort();
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnShowTitle();
  afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
  afx_msg void OnShowSubTitle();
  afx_msg void OnShowHeader();
  afx_msg void OnShowUpDownSymbol();
  afx_msg void OnShowSuttle();
  afx_msg void OnUpdateViewSwitch(CCmdUI* pCmdUI);
  afx_msg void OnCycleMode();
  afx_msg void OnFitColumns();
  afx_msg void OnColumnsLeft();
  afx_msg void OnColumnsRight();
  afx_msg void OnRowUpDown(UINT nID);
  afx_msg void OnUpdateRowUpDown(CCmdUI* pCmdUI);
  afx_msg LRESULT OnColorSchemeChange(WPARAM wParam, LPARAM lParam);
  void SetPartialSort(BOOL bOn);
  void StepColumns(BOOL bRight);
  void RelayoutForClient(BOOL bRepaint);
  // --- end qcmd ---
  // --- qlist ---: editing the user list in place (QuotePaneListEdit.cpp).
  // The panel's operations: each sets the current-symbol text and the two
  // edge flags (no symbol row above / below the selection) as it leaves them.
  enum {
    kCmdAddTypedSymbol = 6123,
    kIdsAlreadyInList = 35074,
    kIdsStopCycling = 40042,
    kIdsAddToUserList = 40034,
  };
  void SelectPrevSymbol(CString* pSymbol, bool* pFirst, bool* pLast);
  void SelectNextSymbol(CString* pSymbol, bool* pFirst, bool* pLast);
  void DeleteSelectedSymbol(CString* pSymbol, bool* pFirst, bool* pLast);
  void MoveSymbolUp(CString* pSymbol, bool* pFirst, bool* pLast);
  void MoveSymbolDown(CString* pSymbol, bool* pFirst, bool* pLast);
  void InsertSymbolBefore(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast);
  void InsertSymbolAfter(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast);
  void ReplaceSelectedSymbol(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast);
  int GetSymbolRowCount();
  // Whether the list holds the symbol; any thread (the list's read lock).
  BOOL ContainsSymbol(const CString& strSymbol);
  afx_msg void OnEditList();
  afx_msg void OnUpdateEditList(CCmdUI* pCmdUI);
  afx_msg void OnAddSymbolToUserList();
  afx_msg void OnAddTypedSymbol();
  afx_msg void OnUpdateAddSymbol(CCmdUI* pCmdUI);
  void AddSymbol(BOOL bTyped);
  BOOL IsUserListShown();
  BOOL IsEditableRow(int nRow);
  CString CursorRowSymbol();
  void SetEdgeFlags(bool* pFirst, bool* pLast);
  void StepSymbol(BOOL bDown, CString* pSymbol, bool* pFirst, bool* pLast);
  void MoveSymbol(BOOL bDown, CString* pSymbol, bool* pFirst, bool* pLast);
  void InsertSymbol(BOOL bBefore, CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast);
  // Selects the row of a symbol already listed (message 35074); FALSE when none.
  BOOL SelectExistingSymbol(LPCSTR lpszSymbol, CString* pSymbol);
  // The list and the rows take the symbol beside the cursor row (an empty
  // list takes it as its first); FALSE, nothing changed, when refused.
  BOOL InsertIntoList(LPCSTR lpszSymbol, BOOL bBefore);
  // The rows changed: subscription, tiles, cursor and layout follow.
  void AfterListEdit(BOOL bCountChanged);
  // Saves the user's lists and tells the data service they changed.
  void SaveEditedList();
  int m_nMenuField = -1;  // the row menu's column field (208: the underlying)
  // --- end qlist ---
  // --- qgroup ---: the group selector (QuotePaneGroups.cpp)
  BOOL GetSelectedGroup(int nPos, int& nKind, CString& strID);
  // The id text of a group's first list ("group,entry" for groups); empty when none.
  CString FirstListOfGroup(int nKind, LPCSTR lpszID);
  BOOL IsSubGroupOf(int nKind, LPCSTR lpszKey, LPCSTR lpszGroup);
  afx_msg void OnGroupComboSelEndOk();
  std::vector<int> m_vecGroupPos;  // the group position of each selector entry
  // --- end qgroup ---

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();

  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  static const AFX_MSGMAP* PASCAL GetScreenMessageMap();
  static const AFX_MSGMAP* PASCAL GetSortMessageMap();
  static const AFX_MSGMAP* PASCAL GetCommandMessageMap();
  static const AFX_MSGMAP* PASCAL GetListEditMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
};
