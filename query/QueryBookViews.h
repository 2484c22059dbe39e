#pragma once
// The account-book views of the trade layouts: bank balance, realised and
// unrealised gains, credit, quotas, settlements, statements, margin calls,
// warning stocks, the futures equity. Each asks one page of the broker's web
// service through the trading proxy (QuillPRequest_QueryBook) per account and shows
// the page's rows in its grid, one column per field; the answer is kept in
// the tabbed view's result cache and shown again when the view comes back.
#include <string>
#include <utility>
#include <vector>

#include "ViewTitleReport.h"

struct QUILLP_BOOK_INFO;

class CViewWendBookBase : public CViewTitleReport {
  DECLARE_DYNAMIC(CViewWendBookBase)

 public:
  // How a field is shown.
  enum Format { kText, kAmount, kDate, kSide, kTime, kRowAccount, kHolding };
  struct Column {
    UINT nCaption;  // its string id
    const char* pszField;  // the row's field name ("F3", or the page's own)
    int nWidth;
    int nAlign;
    Format format;
  };
  // The page a view asks: the trading client's request class and command,
  // its values p0, p1, ..., the part of the answer that makes the rows
  // (0 records, 1 summary, 2 info rows) and the columns.
  struct Page {
    UINT nTitle;  // its string id
    int nClass;
    int nCommand;
    std::vector<const char*> params;
    int nPart;
    std::vector<Column> columns;
  };
  // One row as the page gave it: its account and its named fields.
  struct Row {
    std::string account;
    std::vector<std::pair<std::string, std::string>> fields;
    const std::string* Find(const char* name) const;
  };

  explicit CViewWendBookBase(const Page& page) : m_page(page) {}

  const Page& GetPage() const { return m_page; }
  BOOL IsFutOpt() const { return m_page.nClass == 4; }
  const std::vector<Row>& GetRows() const { return m_rows; }
  int GetQueryCount() const { return m_nQueries; }
  // A cell's text as the column shows it.
  static CString CellText(const Column& c, const Row& r);
  // The rows shown of an answer's rows (the futures statement's text is one
  // row per line of its table).
  virtual std::vector<Row> RowsOf(const std::vector<Row>& answer) const;
  // The values the page is asked with (the page's own by default).
  virtual std::vector<std::string> QueryParams() const;
  // The request record for an account (the page's command and values).
  void BuildInfo(QUILLP_BOOK_INFO& info, const CString& account) const;
  void QueryNow();

  BOOL IsAccountSupported(const AccInfo* pInfo) override;
  BOOL MakeRequest() override;
  BOOL ParseResult(ITSResult* pResult) override;
  BOOL RecalcLayout() override;
  BOOL SaveResultCache(ITSResult* pResult) override;
  BOOL RestoreResultCache() override;
  void Requery() override { QueryNow(); }
  void OnInitialUpdate() override;
  void SetViewID(int nID) override;
  BOOL IsTextColumn(int nItemIndex) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnQueryButton();
  afx_msg LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void ShowRows();

  Page m_page;
  std::vector<Row> m_rows;     // the answer's rows of the running query, all accounts
  int m_nAnswers = 0;
  int m_nQueries = 0;
  BOOL m_bRestored = FALSE;
};

// The futures equity statement: the page's HTML table as item and amount rows.
class CViewWendFutOptQueryEquity : public CViewWendBookBase {
  DECLARE_DYNCREATE(CViewWendFutOptQueryEquity)
 public:
  CViewWendFutOptQueryEquity();
  std::vector<Row> RowsOf(const std::vector<Row>& answer) const override;
};

// Today's realised gains: the gains page asked for the market's date only.
class CViewWendRealizedGainLossTDate : public CViewWendBookBase {
  DECLARE_DYNCREATE(CViewWendRealizedGainLossTDate)
 public:
  CViewWendRealizedGainLossTDate();
  std::vector<std::string> QueryParams() const override;
};

#define ZEPH_BOOK_VIEW(name)          \
  class name : public CViewWendBookBase { \
    DECLARE_DYNCREATE(name)           \
   public:                            \
    name();                           \
  };
ZEPH_BOOK_VIEW(CViewWendStockBankAccount)
ZEPH_BOOK_VIEW(CViewWendStockUnGain)
ZEPH_BOOK_VIEW(CViewWendRealizedGainLoss)
ZEPH_BOOK_VIEW(CViewWendStockQueryCredit)
ZEPH_BOOK_VIEW(CViewWendQueryQuota)
ZEPH_BOOK_VIEW(CViewWendStockBusinessTrans)
ZEPH_BOOK_VIEW(CViewWendStockUnGainsOld)
ZEPH_BOOK_VIEW(CViewWendStockQueryTrans)
ZEPH_BOOK_VIEW(CViewWendStockTransPress)
ZEPH_BOOK_VIEW(CViewWendWarnStock)
#undef ZEPH_BOOK_VIEW

// The run-time classes of the book views (so that the program links them); the count.
int RegisterBookViews();
