#pragma once
// The account-query views the trade layouts name for the orders, fills and
// positions of securities, of futures and options, and of the overseas
// (Hong Kong) orders and holdings: each asks the trading
// proxy for the selected account (one request per account for the
// all-accounts entry), turns the answer into order rows, keeps the answer
// in its tabbed view's result cache, queries again on the trading events
// that concern it (1174, 1379), and exports its grid to CSV. Order rows
// carry the cancel (6901), change-price (6902) and take-off-volume (6903)
// buttons their order allows.
#include <memory>
#include <string>
#include <vector>

#include "ViewTitleReport.h"

#define IDC_QUERY_EXPORT 745

class CViewWendQueryBase : public CViewTitleReport {
  DECLARE_DYNAMIC(CViewWendQueryBase)

 public:
  // What the view asks for.
  enum Kind {
    kStockOrder,
    kStockMatch,
    kStockHolding,
    kFutOptOrder,
    kFutOptMatch,
    kFutOptOI,
    kHKOrder,
    kHKHolding,
    // Past days' orders and fills, for a date range of the pickers.
    kStockHisOrder,
    kStockHisMatch,
    kFutOptHisOrder,
    kFutOptHisMatch
  };
  struct Column {
    int nItem;
    UINT nCaption;  // its string id; 0 for the buttons column
    int nWidth;
    int nAlign;  // DT_LEFT, DT_CENTER or DT_RIGHT
  };

  explicit CViewWendQueryBase(Kind kind);

  Kind GetKind() const { return m_kind; }
  BOOL IsFutOpt() const {
    return m_kind == kFutOptOrder || m_kind == kFutOptMatch || m_kind == kFutOptOI || m_kind == kFutOptHisOrder ||
           m_kind == kFutOptHisMatch;
  }
  BOOL IsHistory() const { return m_kind >= kStockHisOrder; }
  BOOL IsOverseas() const { return m_kind == kHKOrder || m_kind == kHKHolding; }
  BOOL IsOrderView() const {
    return m_kind == kStockOrder || m_kind == kFutOptOrder || m_kind == kHKOrder || m_kind == kStockHisOrder ||
           m_kind == kFutOptHisOrder;
  }
  // The report flags of 1174 that concern the view: orders, cancels, changes
  // and failures for the order views, fills for the others; none for past
  // days, which today's reports do not change.
  int GetEventMask() const { return IsHistory() ? 0 : IsOrderView() ? 0x01 | 0x20 | 0x40 | 0x80 : 0x04; }
  // The rows' orders, in row order.
  std::vector<const COrder*> GetRowOrders() const;
  // Runs the query asked for by the user (the query button).
  void QueryNow();
  // The CSV of the grid, all columns (the export's text).
  CString FormatCsv();
  int GetQueryCount() const { return m_nQueries; }

  BOOL IsAccountSupported(const AccInfo* pInfo) override;
  BOOL MakeRequest() override;
  // The trading date (yyyymmdd) a stock query asks for; 0 leaves it to the service.
  virtual int GetStockQueryDate() { return 0; }
  BOOL ParseResult(ITSResult* pResult) override;
  BOOL RecalcLayout() override;
  BOOL SaveResultCache(ITSResult* pResult) override;
  BOOL RestoreResultCache() override;
  void Requery() override { QueryNow(); }
  void EnableQueryControls(BOOL bEnable) override;
  void OnInitialUpdate() override;
  void SetViewID(int nID) override;
  BOOL IsTextColumn(int nItemIndex) override;

  int CheckTradeCommand(int nCommand, QueryOrderList& list) override;
  TradeCommandState GetCommandState(const XTP_NM_REPORTRECORDITEM* pItem) override;
  void BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) override;
  int MapTradeCommand(int nCommand) override;
  int OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) override;

  // The modify dialog of a change, run on the order (IDOK or IDCANCEL); the
  // tests replace it.
  using ModifyRunner = INT_PTR (*)(COrder& order, BOOL bFutOpt, int nModifyType, CWnd* pParent);
  static void SetModifyRunnerForTest(ModifyRunner pRunner);
  static INT_PTR RunModifyDialog(COrder& order, BOOL bFutOpt, int nModifyType, CWnd* pParent);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnQueryButton();
  afx_msg void OnExportButton();
  afx_msg LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  // Holdings and positions: the last price, and the unrealised result from it.
  BOOL RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) override;
  BOOL HasLastPrice() const { return m_kind == kStockHolding || m_kind == kFutOptOI || m_kind == kHKHolding; }
  void ArrangeTitleControls(int nWidth) override;
  DECLARE_MESSAGE_MAP()

  const std::vector<Column>& Columns() const;
  void AddRow(COrder* pOrder, std::string bytes);
  // The row's items made for the order (taken over by the row).
  void FillRow(CStockTradeRec* pRow, COrder* pOrder);
  // The order a record reads as, or nullptr.
  std::unique_ptr<COrder> ImportRecord(const std::string& bytes) const;
  void AddRecords(const std::vector<std::string>& records);
  // The answer updates the rows in place when it lists as many records as
  // rows shown: FALSE (nothing changed) otherwise.
  BOOL RefreshRows(const std::vector<std::string>& records);
  // The records of an answer as raw bytes, one text per record.
  std::vector<std::string> RecordsOf(ITSResult* pResult) const;
  // Whether the account is one the query is for (past days come for the whole login).
  BOOL IsQueriedAccount(const CString& strAccount) const;

  Kind m_kind;
  CXTButton m_btnExport;
  int m_nAnswers = 0;   // answers taken in for the running query
  int m_nQueries = 0;   // queries sent
  int m_nLastMapped = 0;  // the action of the last change asked
  BOOL m_bRestored = FALSE;
};

class CViewWendStockQueryOrder : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendStockQueryOrder)
 public:
  CViewWendStockQueryOrder() : CViewWendQueryBase(kStockOrder) {}
};
class CViewWendStockQueryMatch : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendStockQueryMatch)
 public:
  CViewWendStockQueryMatch() : CViewWendQueryBase(kStockMatch) {}
};
class CViewWendStockHolding : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendStockHolding)
 public:
  CViewWendStockHolding() : CViewWendQueryBase(kStockHolding) {}
};
class CViewWendFutOptQueryOrder : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendFutOptQueryOrder)
 public:
  CViewWendFutOptQueryOrder() : CViewWendQueryBase(kFutOptOrder) {}
};
class CViewWendFutOptQueryMatch : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendFutOptQueryMatch)
 public:
  CViewWendFutOptQueryMatch() : CViewWendQueryBase(kFutOptMatch) {}
};
class CViewWendFutOptQueryOI : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendFutOptQueryOI)
 public:
  CViewWendFutOptQueryOI() : CViewWendQueryBase(kFutOptOI) {}
};
// The overseas layouts' orders (in shares, an order changed by 6918) and holdings.
class CViewWendHKQueryOrder : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendHKQueryOrder)
 public:
  CViewWendHKQueryOrder() : CViewWendQueryBase(kHKOrder) {}
};
class CViewWendHKHolding : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendHKHolding)
 public:
  CViewWendHKHolding() : CViewWendQueryBase(kHKHolding) {}
};
// Past days' orders (a row's detail opens the past-day detail) and fills of
// securities, and of futures and options.
class CViewWendStockHisOrder : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendStockHisOrder)
 public:
  CViewWendStockHisOrder() : CViewWendQueryBase(kStockHisOrder) {}
};
class CViewWendStockHisMatch : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendStockHisMatch)
 public:
  CViewWendStockHisMatch() : CViewWendQueryBase(kStockHisMatch) {}
};
class CViewWendFutOptHisOrder : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendFutOptHisOrder)
 public:
  CViewWendFutOptHisOrder() : CViewWendQueryBase(kFutOptHisOrder) {}
};
class CViewWendFutOptHisMatch : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewWendFutOptHisMatch)
 public:
  CViewWendFutOptHisMatch() : CViewWendQueryBase(kFutOptHisMatch) {}
};

// What the order rows open: an order's detail (mode 0 stock, 2 a past
// day's stock order, 4 futures and options) from the detail button 6914, and a refused order's error box
// from its error button 6915. The trade layer installs them at start-up.
using OrderDetailOpener = void (*)(int nMode, const COrder& order, CWnd* pParent);
using OrderErrorOpener = void (*)(const COrder& order, CWnd* pParent);
void SetOrderDetailOpeners(OrderDetailOpener pDetail, OrderErrorOpener pError);

// The run-time classes of the query views, so that the program links them
// and the trade layouts can name them; the count.
int RegisterQueryViews();
// What the program installs for the query views at start-up: their classes
// and how a view finds its main frame.
void WireQueryViews(MainFrameFinder pFinder);
