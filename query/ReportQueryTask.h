#pragma once
// The query tasks of the report panes: one task per list (orders or fills of
// stocks, futures and options or overseas products) asks the trading proxy
// for the selected account, keeps the proxy's answer and serves it to a grid
// in virtual mode: before a row is drawn the task imports that row's record
// into the grid's one template row. Trade events fold single orders into the
// kept answer. Main thread only.
#include <afxwin.h>

#include <cstring>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "AccountCtrl.h"
#include "Order.h"
#include "QuillProxy2.h"
#include "QuillQueries.h"
#include "QuillServiceFacts.h"
#include "ReportViewKeep.h"

class CXTPReportControl;
class CXTPReportColumn;
class CXTPReportRow;
class CStockTradeRec;
struct XTP_NM_REPORTRECORDITEM;
struct ZephtRecButton;

// The order behind a display row: the leg (1 for the second line of a
// two-leg futures order, else 0) and a copy of the order; empty when none.
struct CReportRowOrder {
  int nLeg = 0;
  std::shared_ptr<COrder> pOrder;
  explicit operator bool() const { return pOrder != nullptr; }
};

// What a task needs of the pane controller that made it.
class CReportTaskOwner {
 public:
  virtual ~CReportTaskOwner() = default;
  // The pane window: it hears the proxy's report-back and owns the messages.
  virtual CWnd* GetPane() const = 0;
  // 1 in the trade report pane, 0 in the quick report pane.
  virtual int GetPaneFlag() const = 0;
  // A copy of the selected account; FALSE when none is selected.
  virtual BOOL GetSelectedAccount(AccInfo& out) const = 0;
  // The request slot of a list (0 orders, 1 fills); the slot owns its reference.
  virtual ITSRequest*& RequestSlot(int nList) = 0;
  // Runs the request, its report-back posted to the pane with lParam nValue;
  // the caller's reference is taken over. TRUE when it started.
  virtual BOOL SubmitRequest(ITSRequest* pRequest, int nValue) = 0;
  // The good result of a finished request (counted, for the caller); shows
  // the error and answers FALSE otherwise.
  virtual BOOL CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult) = 0;
  // The account record of a request for an account (its id and branch).
  virtual BOOL BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount,
                                      LPCSTR lpszBranch) = 0;
  // Fills what the proxy's record lacks: the service id, settings, account name.
  virtual void CompleteOrder(COrder& order) = 0;
  // Whether the query running was started by the pane itself (silent).
  virtual BOOL IsLastQuerySilent() const = 0;
  // Empties a grid: out of virtual mode, rows and sort state gone.
  virtual void ClearReport(CXTPReportControl* pGrid) = 0;
  // Posts the refresh notice (1379) for the other panes of a list code.
  virtual BOOL PostRequery(WPARAM wParam, LPARAM lParam) = 0;
};

// A sort key: tags in the order of the variant (no value first).
struct CReportNoValue {
  bool operator<(const CReportNoValue&) const { return false; }
  bool operator==(const CReportNoValue&) const { return true; }
};
using CReportSortKey = std::variant<CReportNoValue, CString, int, long long, double>;
// Keys compare by tag first, then by value (texts byte by byte).
bool ReportKeyLess(const CReportSortKey& a, const CReportSortKey& b);

struct QueryRowState {
  int nChecked = 0;
  int nRecord = -1;  // index of the record in the kept answer; -1 none
};

struct QuerySortEntry {
  int nRow = 0;
  CReportSortKey key;
  CReportSortKey key2;
};

// A display row of a list: the leg and the row state it shows.
struct QueryLegRow {
  int nLeg = 0;
  int nState = 0;
};

class CReportQueryTask {
 public:
  CReportQueryTask(CXTPReportControl* pReport, CReportTaskOwner* pOwner, int nList)
      : m_pReport(pReport), m_pOwner(pOwner), m_nList(nList) {}
  virtual ~CReportQueryTask() = default;
  CReportQueryTask(const CReportQueryTask&) = delete;
  CReportQueryTask& operator=(const CReportQueryTask&) = delete;

  // A full query of the selected account; FALSE when nothing was sent.
  virtual bool Query(bool bSilent);
  // One order of a trade event (1174 kind 5) folded into the answer.
  virtual bool QueryOne(const QUILL_NOTIFY_RECORD* pEvent) = 0;
  // The orders an event lists by id (kind 4) folded into the answer.
  virtual bool QueryByIds(const QUILL_NOTIFY_RECORD* pEvent) = 0;
  // Takes the finished query's answer and shows it.
  virtual bool OnQueryResult();
  virtual int GetCheckColumn() const = 0;
  // The column rows sort by (header click); the sort column or -1.
  virtual int SetSortColumn(CXTPReportColumn* pColumn, int);
  virtual void OnRepopulate() {}
  virtual void OnHyperlink(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  virtual CReportRowOrder GetRowOrder(int nDisplayRow);
  virtual void OnHeaderClick(int, int) {}
  virtual void PrepareItem(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  // The clicked enabled action of a row's button strip, else null.
  virtual ZephtRecButton* OnItemClick(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  // (TRUE, TRUE) all, (FALSE, TRUE) none, (TRUE, FALSE) the buys, (FALSE, FALSE) the sells.
  virtual void SetCheckAll(bool bCheck, bool bAll);
  virtual void Sort(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  // Writes the command and icon of an action of a strip; 1 when written.
  virtual int GetItemAction(int nItemIndex, int nAction, ZephtRecButton* pAction, int nFlags);
  virtual int GetRowIndex(CXTPReportRow* pRow);
  virtual bool CanOpenDetail(int nItemIndex, int nDisplayRow);
  virtual bool IsRowChecked(int nDisplayRow);

  int HitTestRow(int nItemIndex, const POINT* pt);
  ZephtRecButton* HitTestAction(XTP_NM_REPORTRECORDITEM* pItem, int nFlags, bool bSymbolValid);
  struct CheckedOrder {
    CReportRowOrder order;
    int nRow = 0;
  };
  bool CollectCheckedOrders(std::vector<CheckedOrder>& out);
  bool IsVirtualMode() const;

  // ---- what the pane and the tests read
  int GetList() const { return m_nList; }
  int GetDisplayRowCount() const { return (int)m_display.size(); }
  int GetRowStateCount() const { return (int)m_states.size(); }
  const std::vector<QuerySortEntry>& GetSortOrder() const { return m_sort; }
  int GetSortColumn() const { return m_nSortColumn; }
  // The data server's row of a display row's state (-1 none).
  int GetRecordOfRow(int nDisplayRow) const;
  // The newness key of a display row's order (larger is newer); -1 without one.
  int GetRowSequence(int nDisplayRow);
  // 1 stock, 2 futures and options, 3 overseas.
  virtual int GetNoticeKind() const = 0;
  // Whether an account suits the list.
  virtual bool IsAccountKind(int nKind) const = 0;
  // Takes a typed answer of the member's kind (a reference added) as a
  // query's answer and shows it; FALSE for another kind.
  bool TakeAnswer(ITSUnknown* pTyped);
  // The grid's template row; null once the grid was emptied (a layout's
  // set-up clears it, and the row with it).
  CStockTradeRec* GetTemplateRow() const;
  // The records trade events added since the last call (and forgets them).
  std::vector<int> TakeAddedRecords() { return std::exchange(m_added, {}); }

 protected:
  // ---- what each member gives
  // The request of a full query, built with the proxy's call.
  virtual BOOL BuildRequest(ITSObject* pObj, bool bSilent, ITSRequest** ppRequest) = 0;
  // The answer of the member's kind out of a result (counted), or FALSE.
  virtual BOOL ExtractAnswer(ITSResult* pResult) = 0;
  virtual void ReleaseAnswer() = 0;
  virtual bool AdoptAnswer(ITSUnknown* pTyped) = 0;
  virtual bool HasAnswer() const = 0;
  virtual int GetRecordCount() = 0;
  // Whether the answer holds a record at an index (FALSE: a null record).
  virtual bool HasRecord(int nIndex) = 0;
  // The record imported into an order.
  virtual bool ImportRecord(int nIndex, COrder& order) = 0;
  // The record's flags word and side (1 buy, 2 sell).
  virtual int RecordFlags(int nIndex) = 0;
  virtual int RecordSide(int nIndex) = 0;
  // Two display rows for a record (two-leg futures orders).
  virtual bool IsTwoLegRecord(int) { return false; }
  // The proxy's records carry no sequence keys: their orders' stay 0.
  virtual int RecordSequence(int) { return 0; }
  // What tells a record from the others of its answer (account and order
  // number, or account and fill number); empty when the index holds none.
  virtual CString RecordKey(int) { return CString(); }
  virtual CStockTradeRec* MakeTemplateRow() = 0;
  // Fill: the row states of the answer (members order them their way).
  virtual void FillRowStates();
  virtual CReportSortKey MakeKey(int nColumn, const COrder& order, bool bSecond);
  // The item index of the status link column (-1 none).
  virtual int GetStatusColumn() const { return -1; }

  // Display rows from the row states (in order, or in the sort order).
  void RebuildDisplayRows();
  // A new template row, the grid in virtual mode with the display rows; with
  // a keep, the rows the user had are found again.
  void ShowRows(const CReportViewKeep* pKeep = nullptr);
  // The grid's top, focused and selected rows by their records (before the
  // display rows change).
  CReportViewKeep KeepView(bool bTopRecord);
  void RestoreView(const CReportViewKeep& keep);
  CReportViewKeep::Key KeyOfRow(int nDisplayRow);
  // Merge of an order record into the kept answer: a new one comes first.
  void OnMerged(int nIndex, int nCountBefore);
  bool SendFullQuery(bool bSilent);
  // The selected account's id and branch in a query record (the proxy's
  // carriers read them there as well as in the request's account record).
  template <class Q>
  void PutAccount(Q& q) const {
    AccInfo acc{};
    if (!m_pOwner->GetSelectedAccount(acc)) return;
    CopyField(q.account, sizeof q.account, acc.id);
    CopyField(q.branch, sizeof q.branch, acc.branch);
  }
  // A text into a fixed field, cut to fit and ended.
  static void CopyField(char* pTo, size_t nSize, const char* pFrom) {
    const size_t n = strnlen(pFrom, nSize - 1);
    std::memcpy(pTo, pFrom, n);
    pTo[n] = '\0';
  }
  // The by-number and by-id events' service and account record.
  ITSObject* EventObject(const QUILL_NOTIFY_RECORD* pEvent, QUILLP_ACCOUNT_INFO& acc);
  const QueryRowState* StateOfRow(int nDisplayRow) const;
  QueryRowState* StateOfRow(int nDisplayRow);

  CXTPReportControl* m_pReport;
  CReportTaskOwner* m_pOwner;
  int m_nList;  // 0 orders, 1 fills
  int m_nSortColumn = -1;
  int m_nSortColumn2 = -1;
  std::vector<QueryRowState> m_states;
  std::vector<QueryLegRow> m_display;
  std::vector<QuerySortEntry> m_sort;
  CStockTradeRec* m_pTemplate = nullptr;  // the grid's, while in virtual mode
  std::vector<int> m_added;
};

// The six members: orders and fills of each list kind.
std::unique_ptr<CReportQueryTask> MakeOrdersTask(int nListKind, CXTPReportControl* pReport, CReportTaskOwner* pOwner);
std::unique_ptr<CReportQueryTask> MakeMatchesTask(int nListKind, CXTPReportControl* pReport, CReportTaskOwner* pOwner);

// The stock orders' composite key of column 5 (trade type, side, order type), -1 outside them.
int StockOrderSideKey(const COrder& order);
