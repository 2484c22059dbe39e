#pragma once
// The account-query view whose body is one report grid (control 6947): it
// creates and places the grid under the title bar, owns the orders its rows
// carry, refreshes rows from live quotes and runs the order commands a user
// starts from a row (cancel, change price, take off volume) through the
// trading library. It also writes what a grid shows to a CSV file.
#include <afxtempl.h>

#include <memory>
#include <vector>

#include "Order.h"
#include "ReportViewKeep.h"
#include "StockTradeRec.h"
#include "ViewTitleBase.h"
#include "ZephtReportCtrl.h"

class CStockKey;
class CZephtReportCol;

// An order taken from a grid row for a command, with where it came from.
struct QueryOrderItem {
  COrder order;
  CXTPReportRecord* pRow = nullptr;  // the row (record grids)
  int nRowIndex = -1;                // the row index (virtual grids)
};
struct QueryOrderList {
  std::vector<QueryOrderItem> items;
  int nStatus = 0;
};
struct TradeCommandState {
  int nCommand = 0;
  BOOL bEnabled = FALSE;
};
struct TradeCommandResult {
  int nResult = 0;
  int nExtra = 0;
};

class CViewTitleReport : public CViewTitleBase {
  DECLARE_DYNCREATE(CViewTitleReport)

 public:
  CViewTitleReport() : CViewTitleReport(IDD_VIEWBASE) {}
  explicit CViewTitleReport(UINT nIDTemplate);
  ~CViewTitleReport() override;

  // A view without a document in pParent (grids of other windows and tests).
  BOOL CreateView(CWnd* pParent, const RECT& rect, UINT nID);

  // ---- virtual operations, in the library's order
  virtual int GetCellCommand(int nItemIndex, int nControl, void* pControl, int) { return -1; }
  virtual BOOL CanRowAct(int nRequest, int nRow) { return FALSE; }
  virtual BOOL GetRowOrder(std::unique_ptr<COrder>& holder, int nRow) {
    holder.reset();
    return FALSE;
  }
  virtual void QueryOption(int* pOption) {
    if (pOption) *pOption = 0;
  }
  virtual BOOL GetRowCheck(int nRow) { return FALSE; }
  virtual int GetVirtualRowIndex(CXTPReportRow* pRow) { return -1; }
  virtual CString GetCellText(int nRow, int nItemIndex) { return " "; }
  virtual BOOL IsTextColumn(int nItemIndex) { return FALSE; }
  virtual BOOL UpdateRowsQuote(LPCSTR lpszSymbol, int nItemIndex);
  virtual BOOL UpdateVirtualRowQuote(CStockKey* pKey, int nRow) { return TRUE; }
  virtual void SetupColumn(CXTPReportColumn* pColumn, int nIndex) {}
  virtual void ClearReport(CZephtReportCtrl* pGrid);
  virtual void OnReportHook(int) {}
  virtual BOOL UpdateComboRowQuote(CStockKey* pKey, CXTPReportRecord* pRow) { return FALSE; }
  virtual int GetVirtualRowCount() { return 0; }
  virtual BOOL RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) { return TRUE; }
  virtual BOOL CollectCheckedOrders(CZephtReportCtrl* pGrid, QueryOrderList& list, int nItemIndex);
  virtual BOOL CollectOrders(CZephtReportCtrl* pGrid, QueryOrderList& list);
  virtual int MapTradeCommand(int nCommand);
  virtual TradeCommandState GetDefaultCommand() { return {}; }
  virtual TradeCommandState GetCommandState(const XTP_NM_REPORTRECORDITEM* pItem);
  virtual int CheckTradeCommand(int nCommand, QueryOrderList& list) { return 0; }
  virtual void BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) {
    out.items.clear();
    out.nStatus = 9;
  }
  virtual TradeCommandResult DoTradeCommand(int nCommand, QueryOrderList& list);
  virtual int OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) { return 2; }

  void ResetContent() override;
  LRESULT OnPaintView() override;
  void OnInitialUpdate() override;
  BOOL OnResetView(int nValue) override;

  // ---- for the views
  CZephtReportCtrl* GetGrid() const { return m_pGrid.get(); }
  void SetupColumns(CZephtReportCtrl* pGrid);
  void SetColumnsVisible(const std::vector<std::pair<int, BOOL>>& columns);
  void ShowColumnIfManyAccounts(int nItemIndex);
  void AddQuoteSymbols(LPCSTR lpszSymbols, int nPoolFlag, int nItemIndex);
  void AddPoolKey(LPCSTR lpszSymbol, int nFlag);
  BOOL UpdateGridQuote(LPCSTR lpszSymbol, int nItemIndex, CZephtReportCtrl* pGrid, BOOL* pChanged);
  BOOL MarkSymbol(LPCSTR lpszText);
  BOOL IsSymbolMarked(LPCSTR lpszText) const;
  BOOL ClearMarks() {
    m_marks.RemoveAll();
    return TRUE;
  }
  COrder GetClickedRowOrder(const XTP_NM_REPORTRECORDITEM* pItem);
  BOOL CollectCheckedOrderPtrs(CZephtReportCtrl* pGrid, CArray<COrder*, COrder*>& arr, int nItemIndex);
  BOOL CopyOrders(const CArray<COrder*, COrder*>& from, CArray<COrder*, COrder*>& to);
  BOOL DeleteOrders(CArray<COrder*, COrder*>& arr);
  BOOL WriteBackOrders(CZephtReportCtrl* pGrid, CArray<COrder*, COrder*>& arr, BOOL bDelete);
  int RunRowCommand(const XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  int RunDefaultCommand(int nItemIndex);
  // The user's place in the grid, read when a query's first answer comes and
  // given back after each answer's rows (a re-query after a report).
  void KeepGridPlace();
  void RestoreGridPlace();
  // What a grid row shows: its order (account, number, symbol, side, trade
  // type, holding kind), else its first two cells; and its level.
  CReportViewKeep::Key GridRowKey(int nRow) const;

  // ---- CSV
  // The save prompt of the exports: the path chosen (".csv" added to another
  // extension), empty when cancelled. The folder chosen is remembered.
  static CString PromptCsvPath(CWnd* pParent, BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszTitle, LPCSTR lpszFile,
                               LPCSTR lpszFilter, DWORD dwFlags);
  static BOOL ExportGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns,
                            int nProdColumn);
  static BOOL ExportGridCsvWithSummary(CViewTitleReport* pView, CZephtReportCtrl* pGrid,
                                       const std::vector<int>& columns, int nProdColumn, CListCtrl* pSummary);
  static BOOL ExportVirtualGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns,
                                   int nProdColumn);
  static BOOL ExportVirtualGridCsvWithSummary(CViewTitleReport* pView, CZephtReportCtrl* pGrid,
                                              const std::vector<int>& columns, int nProdColumn, CListCtrl* pSummary);
  static CString FormatListCsv(CListCtrl* pList);
  // The CSV texts, without the prompt and the file: FALSE when a row lacks
  // an item of a listed column.
  static BOOL FormatGridCsv(CViewTitleReport* pView, CZephtReportCtrl* pGrid, const std::vector<int>& columns,
                            int nProdColumn, BOOL bVirtual, CString& strOut);
  static void AppendCsvCell(CString& strLine, CString strCell, BOOL bTextColumn);
  // Writes the text as the file (code page 950, CR LF line ends); FALSE with
  // the message shown when it cannot be written.
  static BOOL WriteCsvFile(LPCSTR lpszPath, const CString& strText);
  // Where the prompt starts (the folder last used); the tests set the prompt.
  using CsvPrompt = CString (*)(CWnd* pParent, LPCSTR lpszFolder);
  static void SetCsvPromptForTest(CsvPrompt pPrompt);

  BYTE m_bHoldsPoolKeys = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnIsOnLink(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  void PlaceGrid();
  // The row's order freed (its pool keys given back, its child rows unlinked).
  void ReleaseRowOrder(CStockTradeRec* pRow);
  std::unique_ptr<CZephtReportCtrl> m_pGrid;
  CMapStringToPtr m_marks;
  CReportViewKeep m_gridPlace;
};
