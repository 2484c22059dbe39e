/*
 * Runs the position lists of a trading program: it asks the trade service for an account's
 * holdings or open positions, turns the answer into orders and shows them as rows of a report. A
 * dialog owns the window, the report, the accounts and the one pending request; its handler,
 * chosen by account or view, builds the request, reads the answer, adds the rows and subscribes to
 * their quotes. Requery sends the request, WM_TS_REQUEST_DONE leads to OnRequestDone, and a timer
 * ends the wait for an answer that stays out. The handler's account points into the dialog's
 * account vector, so the two are synchronised after each reload. A click on a row's link copies
 * the row's order, adjusts the copy and hands it to the trade pane.
 */
#include "PositionListDlg.h"

#include <XTPReportColumn.h>
#include <XTPReportRecordItemVariant.h>
#include <XTPReportRow.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ColorScheme.h"
#include "DealMgr.h"
#include "ForwardInput.h"
#include "KorrProxy.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuickHoldingRows.h"
#include "ReportPaneHooks.h"
#include "ReportViewKeep.h"
#include "StockMgr2.h"
#include "StockTradeRec.h"
#include "StrUtil.h"
#include "TradeFormatUtil.h"
#include "TradePaneMgr.h"
#include "TradeSvcSettings.h"
#include "TreeReportHeader.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"

IMPLEMENT_DYNAMIC(CPositionListDlg, CXTResizeDialog)
IMPLEMENT_DYNAMIC(CStockHoldingListDlg, CPositionListDlg)
IMPLEMENT_DYNAMIC(CFutOptOIListDlg, CPositionListDlg)

#ifndef WM_DATA_NOTIFY
#define WM_DATA_NOTIFY 0x464
#endif
#ifndef WM_SERVICE_NOTIFY
#define WM_SERVICE_NOTIFY 0x46E
#endif
#ifndef WM_PANE_COLOR_CHANGE
#define WM_PANE_COLOR_CHANGE 0x604
#endif

namespace {

constexpr char kPoolOwner[] = "PositionListPoolOwner";
// A query not answered in a minute is given up.
constexpr UINT kTimerQueryTimeout = CPositionListDlg::kTimerTimeout;
constexpr UINT kQueryTimeoutMs = 60000;
const ZephtAutoFitCol kFit{-1, 10};

// strnlen stops at n, so a fixed array filled to its last byte without a terminator is still read
// within its bounds.
CString Field(const char* p, size_t n) { return CString(p, (int)strnlen(p, n)); }

// Cuts the text to n - 1 bytes; the zeros written first leave a terminator and no stale bytes
// after the text. n must be at least 1, because n - 1 would wrap for 0.
void Put(char* dst, size_t n, const CString& s) {
  std::memset(dst, 0, n);
  std::strncpy(dst, s, n - 1);
}

// The other side of a leg: buy and sell swap, anything else is none.
char OtherSide(char c) { return c == 'B' ? 'S' : c == 'S' ? 'B' : 'N'; }

// The trading date of the positions asked for: the service's, else today.
int QueryDateNumber(const CString& strTSID, int nTradeType) {
  KORR_TDATE d{};
  if (KorrGetTDate(strTSID, CDealMgr::ConvertTT2TDateType(nTradeType), &d) && d.nDate > 0)
    return d.nDate;
  const std::time_t now = std::time(nullptr);
  std::tm lt{};
  localtime_r(&now, &lt);
  // One number in the form yyyymmdd. tm_year counts from 1900 and tm_mon from 0, so 130, 2 and 5
  // give 20300000 + 300 + 5 = 20300305.
  return (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
}

// Plain number columns of width 60: item 0 centred, the others right.
ZephtReportColDef Col(int nItem, int nCaption, BYTE bFlag, int nAlign) {
  return {RUNTIME_CLASS(CZephtReportCol), nItem, nCaption, 60, -1, bFlag, nAlign, 0, 1, 1};
}

// Column i shows record item i. Flag 1 goes to column 0, or to all columns with bAllFlagged;
// alignment 5 centres column 0, and column 1 too with bCentreSecond, while 6 puts the others
// right. Three captions with bAllFlagged alone give flags 1, 1, 1 and alignments 5, 6, 6.
std::vector<ZephtReportColDef> Columns(const std::vector<int>& captions, bool bAllFlagged, bool bCentreSecond) {
  std::vector<ZephtReportColDef> cols;
  for (int i = 0; i < (int)captions.size(); ++i)
    cols.push_back(Col(i, captions[i], (bAllFlagged || i == 0) ? 1 : 0, (i == 0 || (bCentreSecond && i == 1)) ? 5 : 6));
  return cols;
}

}  // namespace

// ---- the handler

CPositionListHandler::CPositionListHandler() : m_pPool(std::make_unique<CStockkeyPoolMgr>()) {}

// The quote list is taken off the pool before the pool is emptied. A derived handler's destructor
// has run by then and released its answers.
CPositionListHandler::~CPositionListHandler() {
  Unsubscribe();
  m_pPool->ClearPoolStockKey();
}

void CPositionListHandler::InitKeyPool() { m_pPool->Init(kPoolOwner); }

// 0 in m_nQuoteList stands for no subscription, so a second call does nothing.
void CPositionListHandler::Unsubscribe() {
  if (m_nQuoteList) m_pPool->RemoveQuoteListWithData(m_nQuoteList);
  m_nQuoteList = 0;
}

// A handler holds one quote list at a time: the old one goes before the new one is added, and an
// empty text just ends the old subscription.
void CPositionListHandler::Subscribe(const CString& strSymbols) {
  Unsubscribe();
  if (!strSymbols.IsEmpty()) m_nQuoteList = m_pPool->AddQuoteListWithData(strSymbols, 1, 0, 1);
}

// Sends the query without waiting. TRUE means the request is running and belongs to the dialog;
// after FALSE nothing is pending and the quotes are off, so the caller has to make the query
// button usable again.
BOOL CPositionListHandler::DoQuery() {
  Unsubscribe();
  if (!m_pOwner) return FALSE;
  // Dropped before the checks below, so after a failed query no older answer is left that
  // ChangeKind could show again.
  m_pOwner->DropPendingRequest();
  if (!m_pAccount || !DealMgr()) return FALSE;
  const CString tsid = m_pOwner->ServiceTSID();
  ITSObject* obj = DealMgr()->GetTSObject(tsid);
  if (!obj) return FALSE;
  ITSRequest* rq = BuildRequest(obj, QueryDateNumber(tsid, DateTradeType()));
  QUILLP_ACCOUNT_INFO info{};
  // rq is tested first: a request that could not be built leaves ok FALSE, and none of the calls
  // on rq below is reached.
  BOOL ok = rq && DealMgr()->BuildRequestAccInfo(obj, info, Field(m_pAccount->id, sizeof m_pAccount->id),
                                                 Field(m_pAccount->branch, sizeof m_pAccount->branch), '5');
  if (ok) ok = rq->SetAccountInfo(&info) >= 0;
  std::memset(&info, 0, sizeof info);  // it carries the trade password
  obj->Release();
  if (ok) {
    QUILLP_NOTIFY_INFO notify{};
    notify.hWnd = m_pOwner->GetSafeHwnd();
    notify.nMessage = WM_TS_REQUEST_DONE;
    notify.lParam = reinterpret_cast<LPARAM>(m_pOwner);
    rq->SetNotify(&notify);
    ok = rq->CallNoWait() >= 0;
  }
  if (!ok) {
    // Until SetPendingRequest the request belongs to this function, so a failed one is released
    // here.
    if (rq) rq->Release();
    return FALSE;
  }
  // From here the dialog owns the request. WindowProc ignores WM_TS_REQUEST_DONE without a pending
  // request, and TakeResult finds the answer through it, so a request that was started has to be
  // stored.
  m_pOwner->SetPendingRequest(rq);
  return TRUE;
}

// Hands the caller a result it must release. Null means no owner, no request, no answer, or an
// answer with a non-zero result code, which is released here. The request stays with the dialog,
// so the same answer can be taken again for another view.
ITSResult* CPositionListHandler::TakeResult() {
  ITSRequest* rq = m_pOwner ? m_pOwner->GetPendingRequest() : nullptr;
  ITSResult* result = nullptr;
  if (!rq || !rq->GetResult(&result) || !result) return nullptr;
  if (result->GetResultCode() != 0) {
    result->Release();
    return nullptr;
  }
  return result;
}

// Tells the other lists that fresh data is there, but only after a query with flag 0, as UserQuery
// sets it. A list that follows the message calls AutoQuery, which sets flag 1, so its own answer
// posts nothing and the lists do not keep waking each other. IgnoreRequery reads the window and
// list code sent here.
void CPositionListHandler::PostRequery() {
  CStockMgr2* mgr = StockMgr();
  if (m_nQueryFlag != 0 || !mgr || !mgr->GetSafeHwnd() || !m_pOwner) return;
  mgr->PostMessage(WM_TRADE_REQUERY, reinterpret_cast<WPARAM>(m_pOwner->GetSafeHwnd()), GetListCode());
}

void CPositionListHandler::PopulateAndFit() {
  if (!m_pReport || !m_pReport->GetSafeHwnd()) return;
  m_pReport->Populate();
  m_pReport->AutoFitColumns(TRUE, kFit);
}

// bAll shows all columns, otherwise those in CompactColumns stay. The columns must be installed
// before; without a report window nothing happens.
void CPositionListHandler::ShowColumns(BOOL bAll) {
  if (!m_pReport || !m_pReport->GetSafeHwnd()) return;
  const std::vector<int> compact = CompactColumns();
  // An empty set means the view has no short form: its columns stay as they are, and the report is
  // not populated here either.
  if (compact.empty()) return;
  CXTPReportColumns* cols = m_pReport->GetColumns();
  for (int i = 0; i < cols->GetCount(); ++i) {
    CXTPReportColumn* c = cols->GetAt(i);
    // Matched by item index and not by position i, so the choice holds when the columns stand in
    // another order.
    c->SetVisible(bAll || std::find(compact.begin(), compact.end(), c->GetItemIndex()) != compact.end());
  }
  PopulateAndFit();
}

// Works on a copy, so the order behind the row keeps the side, quantity and price the list shows.
// AdjustOrder cannot stop the transfer: where it returns early, the copy goes to the trade pane as
// it is.
void CPositionListHandler::OnHyperlink(int nItem, const COrder* pOrder) {
  if (!m_pOwner || !pOrder) return;
  COrder copy(*pOrder);
  CWnd* frame = m_pOwner->GetMainFrame();
  auto fnMgr = GetReportPaneHooks().fnTradePaneMgr;
  CTradePaneMgr* mgr = frame && fnMgr ? fnMgr(frame) : nullptr;
  if (!mgr) return;
  AdjustOrder(nItem, copy);
  mgr->SendOrderToTradePane(7125, &copy, -1);
}

// ---- the holdings views

namespace {

// The holdings answers the stock handlers share: stock or Hong Kong by the
// account's kind.
class CStockHoldingHandler : public CPositionListHandler {
 public:
  ~CStockHoldingHandler() override { ReleaseAnswers(); }
  // The old answers go first, so a query that fails leaves none of them behind for BuildRows. An
  // answer without records counts as a failure here: no rows are built and no requery is posted.
  BOOL OnResult() override {
    ReleaseAnswers();
    ITSResult* result = TakeResult();
    if (!result) return FALSE;
    BOOL ok = FALSE;
    if (IsOverseas()) {
      ITSResultHKHolding* t = nullptr;
      ok = QuillPResult_HKQueryHolding(result, &t) && t && t->GetCount() > 0;
      // Stored before ok is looked at, so that an answer with no records is still released by
      // ReleaseAnswers.
      m_pHK = t;
    } else {
      ITSResultHolding* t = nullptr;
      ok = QuillPResult_QueryHolding(result, &t) && t && t->GetCount() > 0;
      m_pHolding = t;
    }
    result->Release();
    if (!ok) return FALSE;
    PostRequery();
    return BuildRows();
  }

 protected:
  // Decides the request, the way the answer is read and the branch in BuildRows. The three must
  // agree for one query, or BuildRows finds its answer pointer null and returns FALSE.
  virtual bool IsOverseas() const { return m_pAccount && m_pAccount->nKind == 3; }
  // DoQuery has checked the account before it calls this. The account texts are copied into the
  // fixed fields of the query, cut to fit, and null goes back when the library makes no request.
  ITSRequest* BuildRequest(ITSObject* pObj, int nDate) override {
    QUILLP_QUERY_INFO q{};
    q.nDate = nDate;
    q.nSilent = m_nQueryFlag;
    Put(q.account, sizeof q.account, Field(m_pAccount->id, sizeof m_pAccount->id));
    Put(q.branch, sizeof q.branch, Field(m_pAccount->branch, sizeof m_pAccount->branch));
    ITSRequest* rq = nullptr;
    const BOOL made = IsOverseas() ? QuillPRequest_HKQueryHolding(pObj, &rq, &q) : QuillPRequest_QueryHolding(pObj, &rq, &q);
    return made ? rq : nullptr;
  }
  int GetListCode() const override { return 1; }

  std::shared_ptr<COrder> NewOrder() const {
    auto o = std::make_shared<COrder>();
    o->m_strAccount = Field(m_pAccount->id, sizeof m_pAccount->id);
    o->m_strBranch = Field(m_pAccount->branch, sizeof m_pAccount->branch);
    if (o->m_strTSID.IsEmpty()) o->m_strTSID = m_pOwner ? m_pOwner->ServiceTSID() : CDealMgr::GetActServiceTSID();
    return o;
  }

  BOOL BuildRows() {
    if (!m_pAccount) return FALSE;
    CString symbols;
    // Symbols are gathered before AddRow runs, so a holding that the view then leaves out is
    // subscribed as well. The text is a comma list without a leading comma; a symbol held twice
    // stands in it twice.
    auto add = [&](const std::shared_ptr<COrder>& o) {
      if (!symbols.IsEmpty()) symbols += ",";
      symbols += o->m_strSymbolID;
      // The symbol's name beside its code, as the market names it.
      if (m_pPool->AddPoolStockKey(o->m_strSymbolID, 0, 0)) {
        if (CStockKey* key = m_pPool->GetPoolStockKey(o->m_strSymbolID); key && o->m_strSymbolName.IsEmpty())
          key->GetName(o->m_strSymbolName);
        // The key was added for the name alone and is given back at once. The lookups made later
        // for prices depend on the subscription at the end of BuildRows.
        m_pPool->DelPoolStockKey(o->m_strSymbolID);
      }
      AddRow(o);
    };
    if (!IsOverseas() && m_pHolding) {
      for (int i = 0; i < m_pHolding->GetCount(); ++i) {
        QUILLP_HOLDING_RECORD r{};
        if (!m_pHolding->GetRecord(i, &r)) continue;
        std::shared_ptr<COrder> o = NewOrder();
        // Carried along because AdjustOrder of the three-group view has just the order at hand and
        // rebuilds the hedge check from this word.
        o->m_nAccountWord = m_pAccount->nHedge;
        if (!o->ImportStockHoldingRec(r)) continue;
        // The emerging-market view lists trade type 9 alone, the others never.
        if ((m_nKind == 3) != (o->m_nTradeType == 9)) continue;
        add(o);
      }
    } else if (IsOverseas() && m_pHK) {
      for (int i = 0; i < m_pHK->GetCount(); ++i) {
        QUILLP_HOLDING_RECORD_HK r{};
        if (!m_pHK->GetRecord(i, &r)) continue;
        std::shared_ptr<COrder> o = NewOrder();
        if (!o->ImportHKHoldingRec(r)) continue;
        o->m_nDealKind = 4;
        if (CTradeSvcSettings* s = GetTradeSvcSettings(o->m_strTSID)) s->FillCurrencyName(o.get());
        add(o);
      }
    } else {
      return FALSE;
    }
    // Called once after the loop with the whole list: Subscribe replaces the list before it, so a
    // call for each row would keep only the last symbol.
    Subscribe(symbols);
    if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
    PopulateAndFit();
    return TRUE;
  }

  // For the views with a plain one-line header. The header is set before the columns are built,
  // and FALSE tells that there is no report window or that the columns failed.
  BOOL InstallTable(const std::vector<ZephtReportColDef>& cols) {
    if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
    m_pReport->SetReportHeader(new CCustomReportHeader(m_pReport, m_pReport->GetColumns(), 19));
    return BuildZephtReportColumns(m_pReport, cols.data(), (int)cols.size());
  }

  template <class Row>
  void AddKept(const std::shared_ptr<COrder>& pOrder) {
    if (m_pReport) m_pReport->AddRecord(new Row(pOrder));
  }

  // The fitting price for the order's side when the symbol is in the pool, else the price the
  // order already has. The side is an input, so m_cBS must be final before this is called.
  double FitPrice(const COrder& o) const {
    CStockKey* key = m_pPool->GetPoolStockKey(o.m_strSymbolID);
    return key ? COrderUtil::GetFitPrice(key, o.m_cBS) : o.m_dPrice;
  }
  bool HasKey(const COrder& o) const { return m_pPool->GetPoolStockKey(o.m_strSymbolID) != nullptr; }
  // The odd-lot and emerging views: the view's trade type, and a click on
  // the quantity (item 1) sells that many.
  void SellOfType(int nItem, COrder& o, int nTradeType, int nQuantity) {
    // Without a key the order stays as it is, trade type included.
    if (!HasKey(o)) return;
    o.m_nTradeType = nTradeType;
    if (nItem == 1) {
      o.m_nVol = nQuantity;
      o.m_cBS = 'S';
    }
    // Last, because the price depends on the side set above. A click on another item than 1 keeps
    // side and quantity and still gets the trade type and a price.
    o.m_dPrice = FitPrice(o);
  }

  // Each typed answer is held by one reference. Setting the pointers to null makes a repeated call
  // harmless and lets BuildRows tell which kind of answer it has.
  void ReleaseAnswers() {
    if (m_pHolding) m_pHolding->Release();
    if (m_pHK) m_pHK->Release();
    m_pHolding = nullptr;
    m_pHK = nullptr;
  }

  ITSResultHolding* m_pHolding = nullptr;
  ITSResultHKHolding* m_pHK = nullptr;
};

// Kind 1: cash, margin and short in three groups under a two-level header.
class CStockHoldingTT3Handler : public CStockHoldingHandler {
 public:
  // Makes 19 columns: the product as item 0, then three groups of six, so group g starts at item 1
  // + 6g, that is 1, 7 and 13. CompactColumns and AdjustOrder use these item numbers and must
  // change together with this layout.
  BOOL InstallColumns() override {
    if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
    static const int kGroup[] = {59510, 59511, 59512, 59513, 59514};
    std::vector<int> captions{59500};
    for (int g = 0; g < 3; ++g) {
      captions.insert(captions.end(), std::begin(kGroup), std::end(kGroup));
      // The sixth column of a group: 59506 for the first two groups, 59507 for the third. The tree
      // cells below repeat this choice for their captions.
      captions.push_back(g < 2 ? 59506 : 59507);
    }
    const std::vector<ZephtReportColDef> cols = Columns(captions, false, false);
    if (!BuildZephtReportColumns(m_pReport, cols.data(), (int)cols.size())) return FALSE;
    // Cells: the root, the product over its column, three groups of six.
    static const ZephtReportTreeColDef root = {{nullptr, 900, 0, 60, -1, 0, 1, 0, 0, 1}, nullptr};
    // Static, because cells refer to their parent by address. The links lead to these descriptors
    // and not into the vector below, whose elements move as it grows.
    static const ZephtReportTreeColDef groups[] = {
        {{nullptr, 901, 59501, 60, -1, 0, 5, 0, 1, 1}, &root},
        {{nullptr, 902, 59502, 60, -1, 0, 5, 0, 1, 1}, &root},
        {{nullptr, 903, 59503, 60, -1, 0, 5, 0, 1, 1}, &root},
    };
    // The leaves follow in the order of the columns: the product, then six under each group, 1 + 3
    // x 6 = 19 for the 19 columns. A column added to one table needs its cell in the other.
    std::vector<ZephtReportTreeColDef> cells{root, {{nullptr, 904, 59500, 60, -1, 1, 5, 0, 1, 1}, &root}};
    // Running numbers for the 18 group leaves, 910 to 927, clear of 900 to 904 used by the root,
    // the groups and the product.
    int key = 910;
    for (const ZephtReportTreeColDef& g : groups) {
      cells.push_back(g);
      for (int i = 0; i < 6; ++i) {
        const int caption = i < 5 ? kGroup[i] : (&g == &groups[2] ? 59507 : 59506);
        cells.push_back({{nullptr, key++, caption, 60, -1, 0, 6, 0, 1, 1}, &g});
      }
    }
    return SetupTreeReportHeader(m_pReport, cells.data(), (int)cells.size(), cols.data(), (int)cols.size());
  }
  // Adds a row when at least one of six quantities, two from each group, is non-zero after GetTT3.
  // A holding that has nothing but other fields filled gets no row.
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    auto copy = std::make_shared<COrder>(*pOrder);
    // 2 when a hedge sale is allowed, otherwise 1 when a hedge is. The stronger answer is asked
    // first, and with neither the value stays as it was.
    if (CDealMgr::CanHedgeSell(copy->m_strSymbolID, m_pAccount)) copy->m_nExtValue[4] = 2;
    else if (CDealMgr::CanHedge(copy->m_strSymbolID, m_pAccount, 0)) copy->m_nExtValue[4] = 1;
    const COrder& o = *copy;
    const int* Q = o.m_nHoldQ;
    const int* H = o.m_nHoldH;
    bool any = false;
    for (int q : {Q[0], Q[1], H[0], H[1], H[6], H[7]}) any = any || CTradeFormatUtil::GetTT3(o, q) != 0;
    if (any) AddKept<CModeViewStockHoldingTT3Rec>(copy);
  }

 protected:
  // The product and the first and last column of each group: 1 and 6, 7 and 12, 13 and 18.
  std::vector<int> CompactColumns() const override { return {0, 1, 6, 7, 12, 13, 18}; }
  // Turns a click on one of five items into the order that closes that quantity. Items 1, 7 and 9
  // sell; 13 and 17 belong to the short group and buy back. Other items, or a symbol without a
  // key, leave the copy unchanged.
  void AdjustOrder(int nItem, COrder& o) override {
    if (!HasKey(o)) return;
    const int* Q = o.m_nHoldQ;
    const int* H = o.m_nHoldH;
    int qty = -1, type = -1;
    char side = 'S';
    switch (nItem) {
      case 1: {
        // The check reads only the hedge word, which the order carries.
        QUILLP_ACCINFO word{};
        word.nKind = -1;
        word.nHedge = o.m_nAccountWord;
        // With Q[0] = 5, Q[3] = 2 and Q[4] = 3, an order that may hedge gets min(5, 5 + 2 - 3) =
        // 4, the others get 5 - 3 = 2. The min keeps the hedge quantity from exceeding Q[0].
        qty = CDealMgr::CanHedge(o.m_strSymbolID, &word, 0) ? std::min(Q[0], Q[0] + Q[3] - Q[4]) : Q[0] - Q[4];
        break;
      }
      case 7: qty = H[0] - H[4]; type = 5; break;
      case 9: qty = H[3]; type = 6; break;
      case 13: qty = H[6] - H[8]; type = 6; side = 'B'; break;
      case 17: qty = H[11]; type = 5; side = 'B'; break;
      default: return;
    }
    o.m_nVol = qty;
    // Item 1 leaves type at -1, so the order keeps the order type it was imported with.
    if (type >= 0) o.m_nOrderType = type;
    o.m_cBS = side;
    // After the side is set, since the fitting price of a purchase and of a sale are asked for by
    // side.
    o.m_dPrice = FitPrice(o);
  }
};

// Kind 2: odd lots.
class CStockHoldingTT1Handler : public CStockHoldingHandler {
 public:
  BOOL InstallColumns() override { return InstallTable(Columns({59500, 59510, 59506}, true, false)); }
  // The three columns are always shown, so the switch between short and full has no effect here.
  // The base version also populates the report; with this view that is left to the callers, and
  // FinishInit and ChangeKind do it.
  void ShowColumns(BOOL) override {}
  // A row needs a positive m_nHoldR[0] or m_nHoldR[1]. A holding made of whole lots alone is left
  // out of this view.
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    auto copy = std::make_shared<COrder>(*pOrder);
    if (copy->m_nHoldR[0] > 0 || copy->m_nHoldR[1] > 0) AddKept<CModeViewStockHoldingTT1Rec>(copy);
  }

 protected:
  void AdjustOrder(int nItem, COrder& o) override { SellOfType(nItem, o, 1, o.m_nHoldR[1]); }
};

// Kind 3: the emerging market (trade type 9).
class CStockHoldingTT9Handler : public CStockHoldingHandler {
 public:
  BOOL InstallColumns() override {
    return InstallTable(Columns({59500, 59510, 59511, 59512, 59513, 59514, 59506}, false, false));
  }
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    AddKept<CModeViewStockHoldingTT9Rec>(std::make_shared<COrder>(*pOrder));
  }

 protected:
  std::vector<int> CompactColumns() const override { return {0, 1, 6}; }
  void AdjustOrder(int nItem, COrder& o) override { SellOfType(nItem, o, 9, o.m_nHoldQ[0]); }
};

// Kind 4: an overseas account's Hong Kong holdings.
class CHKStockHoldingHandler : public CStockHoldingHandler {
 public:
  BOOL InstallColumns() override {
    return InstallTable(Columns({59520, 59521, 59522, 59523, 59524, 59525, 59526, 59527}, true, true));
  }
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    AddKept<CModeViewHKStockHoldingRec>(std::make_shared<COrder>(*pOrder));
  }

 protected:
  std::vector<int> CompactColumns() const override { return {1, 2, 7}; }
  void AdjustOrder(int nItem, COrder& o) override {
    if (nItem != 7) return;
    // What the link shows is what may be sold.
    const int* Q = o.m_nHoldQ;
    o.m_nVol = Q[3] + Q[0] - Q[5];
    o.m_cBS = 'S';
    // Quantity and side are set even without a key; then the price the order came with stays.
    if (HasKey(o)) o.m_dPrice = FitPrice(o);
  }
};

}  // namespace

// ---- the frame

CPositionListDlg::CPositionListDlg(UINT nIDTemplate, CWnd* pParent)
    : CXTResizeDialog(nIDTemplate, pParent), m_pReport(std::make_unique<CZephtReportCtrl>()) {}

// The order matters. The handler is shared and may live on, so it loses the report first. The
// window is destroyed while the report still exists, because the WM_DESTROY branch of WindowProc
// uses it; the report and the pending request go after that.
CPositionListDlg::~CPositionListDlg() {
  if (m_pHandler) m_pHandler->SetReport(nullptr);
  if (GetSafeHwnd()) DestroyWindow();
  m_accounts.clear();
  ClearRows();
  m_pReport.reset();
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
}

// The flag is stored before the window is made, as OnInitDialog runs inside Create and leads to
// ApplyScheme, which reads it.
BOOL CPositionListDlg::Create(CWnd* pParent, BOOL bFollowScheme) {
  m_bFollowScheme = bFollowScheme;
  return CXTResizeDialog::Create(m_lpszTemplateName, pParent);
}

// Takes over the caller's reference and releases the request held before. Passing the request
// already held changes nothing.
void CPositionListDlg::SetPendingRequest(ITSRequest* pRequest) {
  if (m_pPending && m_pPending != pRequest) m_pPending->Release();
  m_pPending = pRequest;
}

void CPositionListDlg::DropPendingRequest() {
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
}

// Stops a running request but keeps it in m_pPending. Use DropPendingRequest as well where its
// answer must not be read any more, as OnQueryTimeout does.
void CPositionListDlg::CancelPending() {
  if (m_pPending && m_pPending->IsRunning()) m_pPending->Cancel();
}

CString CPositionListDlg::ServiceTSID() const { return CDealMgr::GetActServiceTSID(); }

CWnd* CPositionListDlg::GetMainFrame() const {
  auto fn = GetReportPaneHooks().fnMainFrame;
  return fn ? fn(const_cast<CPositionListDlg*>(this)) : nullptr;
}

CString CPositionListDlg::AccountText(const AccInfo& a) const { return AccInfoGetName(a); }

// Puts a new view in place; pHandler must not be null. The old handler loses the report, and with
// its last reference its quote list and answers go too. The new one gets report, key pool, owner,
// kind and the selected account, but no columns: the caller installs those. The pending request is
// left alone, which ChangeKind relies on.
void CPositionListDlg::TakeHandler(std::shared_ptr<CPositionListHandler> pHandler, int nKind) {
  if (m_pHandler) m_pHandler->SetReport(nullptr);
  m_pHandler = std::move(pHandler);
  m_pHandler->SetReport(m_pReport.get());
  m_pHandler->InitKeyPool();
  m_pHandler->SetOwner(this);
  m_pHandler->SetKind(nKind);
  SyncHandlerAccount();
}

// Sets up what all lists share; the derived lists then install their columns and call FinishInit.
// The controls are attached before the accounts are loaded and the menu is built, since both fill
// them. m_pHandler must exist already, so the constructors make one.
BOOL CPositionListDlg::OnInitDialog() {
  ShowWindow(SW_HIDE);
  if (StockMgr()) StockMgr()->AddNotifyWnd(GetSafeHwnd());
  CXTResizeDialog::OnInitDialog();
  for (auto [w, id] : {std::pair<CWnd*, UINT>{&m_account, IDC_POS_ACCOUNT}, {&m_btnQuery, IDC_POS_QUERY},
                       {&m_btnKind, IDC_POS_KIND}, {&m_btnColumns, IDC_POS_COLUMNS}})
    if (!w->GetSafeHwnd() && GetDlgItem(id)) w->SubclassDlgItem(id, this);
  m_pHandler->InitKeyPool();
  LoadAccounts();
  BuildKindMenu();
  if (!m_pReport->CreateCtrl(this, IDC_POS_REPORT, CRect(0, 0, 0, 0), 32, 16, 74, 0x50810115)) return FALSE;
  m_pHandler->SetReport(m_pReport.get());
  m_pHandler->SetOwner(this);
  ClearRows();
  m_pReport->ResetContent();
  return TRUE;
}

// The common steps after the list installed its header and columns.
void CPositionListDlg::FinishInit() {
  m_pReport->SetOwnBackground(m_bFollowScheme);
  ApplyScheme();
  m_pHandler->ShowColumns(m_bAllColumns);
  BuildLayout();
  m_pReport->Populate();
  m_pReport->AutoFitColumns(TRUE, kFit);
}

void CPositionListDlg::BuildLayout() {
  m_layout.RemoveAll();
  CCtrlLayoutRow row;
  // The row's controls and their order come from the derived list; the report is not among them,
  // as Relayout gives it the space below.
  for (UINT id : FirstRowIDs()) {
    CCtrlLayoutItem it(this, (int)id, TRUE, TRUE, 0);
    if (id == IDC_POS_ACCOUNT) it.SetMinWidth(10);
    row.items.push_back(it);
  }
  m_layout.rows.push_back(row);
}

// Does nothing until the report and the layout exist, because WM_SIZE can arrive while the dialog
// is still being created. The control row takes its height h from the top and the report gets the
// rest, never less than 0.
void CPositionListDlg::Relayout(int cx, int cy) {
  if (cx <= 0 || cy <= 0 || !m_pReport->GetSafeHwnd() || m_layout.rows.empty()) return;
  CRect rc(0, 0, cx, cy);
  const int h = m_layout.rows[0].Layout(&rc, this);
  m_pReport->MoveWindow(0, h, cx, std::max(0, cy - h));
  m_pReport->AutoFitColumns(TRUE, kFit);
}

void CPositionListDlg::ApplyScheme() {
  if (!m_pReport->GetSafeHwnd() || !m_bFollowScheme) return;
  if (auto* scheme = dynamic_cast<CColorScheme*>(GetColorScheme(GetMainFrame() ? GetMainFrame() : this)))
    m_pReport->SetBackColorFromScheme(scheme);
  m_pReport->Populate();
}

// Reads the service's accounts into m_accounts and the combo box. Without a service object both
// end up empty and the handler's account is cleared, so it does not keep a pointer into the
// emptied vector.
void CPositionListDlg::LoadAccounts() {
  if (m_account.GetSafeHwnd()) m_account.ResetContent();
  m_accounts.clear();
  ITSObject* obj = DealMgr() ? DealMgr()->GetTSObject(ServiceTSID()) : nullptr;
  if (!obj) {
    SyncHandlerAccount();
    return;
  }
  const int count = obj->GetAccountCount();
  // The combo items and the handler keep pointers to elements of m_accounts. Room for all accounts
  // up front keeps push_back from moving the elements and leaving those pointers dangling.
  m_accounts.reserve((size_t)std::max(0, count));
  for (int i = 0; i < count; ++i) {
    AccInfo a{};
    a.nKind = -1;
    if (!obj->GetAccount(i, &a) || !AcceptsAccount(a)) continue;
    m_accounts.push_back(a);
    // Called right after the account was added, so an override can tell the first one of a loading
    // by a size of 1.
    OnAccountLoaded(m_accounts.back());
    if (m_account.GetSafeHwnd()) {
      const int item = m_account.AddString(AccountText(a));
      m_account.SetItemDataPtr(item, &m_accounts.back());
    }
  }
  obj->Release();
  // Selection comes first, then SyncHandlerAccount passes the selected account on to the handler.
  if (!m_accounts.empty()) SelectAfterLoad();
  SyncHandlerAccount();
}

void CPositionListDlg::SelectAfterLoad() {
  if (m_account.GetSafeHwnd()) m_account.SetCurSel(0);
}

// Sets the handler's account from the combo's selection: null without a combo or a selection. An
// item whose data is null or the combo's error value -1 leaves the handler's account as it was.
void CPositionListDlg::SyncHandlerAccount() {
  if (!m_pHandler) return;
  const int sel = m_account.GetSafeHwnd() ? m_account.GetCurSel() : CB_ERR;
  if (sel == CB_ERR) {
    m_pHandler->SetAccount(nullptr);
    return;
  }
  if (auto* a = static_cast<const AccInfo*>(m_account.GetItemDataPtr(sel)); a && a != (void*)-1)
    m_pHandler->SetAccount(a);
}

// Replaces the account list by a copy of the one given and queries it. The combo item points at
// that copy, so the caller's structure need not outlive the call.
BOOL CPositionListDlg::SetAccount(const AccInfo* pAccount) {
  if (!pAccount) return FALSE;
  if (m_account.GetSafeHwnd()) m_account.ResetContent();
  m_accounts.assign(1, *pAccount);
  if (m_account.GetSafeHwnd()) {
    const int item = m_account.AddString(AccInfoGetName(*pAccount));
    m_account.SetItemDataPtr(item, &m_accounts[0]);
    m_account.SetCurSel(item);
  }
  SyncHandlerAccount();
  AutoQuery();
  return TRUE;
}

// States 2 and 3 are the ones in which the accounts are loaded again and queried. In any other
// state requests and timer are stopped, the query button is enabled again, and accounts and rows
// are emptied.
void CPositionListDlg::CheckConnection() {
  const int state = DealMgr() ? DealMgr()->TradeConnState(ServiceTSID()) : 0;
  if (state == 2 || state == 3) {
    LoadAccounts();
    // Before AutoQuery, because the stock list may change its handler here to suit the account,
    // and the query has to go out through the new one.
    OnAccountSelected();
    AutoQuery();
    return;
  }
  if (DealMgr()) DealMgr()->CancelRequest();
  CancelPending();
  KillTimer(kTimerQueryTimeout);
  m_btnQuery.EnableWindow(TRUE);
  if (m_account.GetSafeHwnd()) m_account.ResetContent();
  if (m_pHandler) m_pHandler->SetAccount(nullptr);
  ClearRows();
  if (m_pReport->GetSafeHwnd()) m_pReport->Populate();
}

void CPositionListDlg::OnAccountSelected() {}

// Removes the records only; the report shows it after the next Populate, which is up to the
// caller. Callable before the report window exists and after it is gone.
void CPositionListDlg::ClearRows() {
  if (!m_pReport || !m_pReport->GetSafeHwnd()) return;
  CXTPReportRecords* recs = m_pReport->GetRecords();
  if (!recs) return;
  recs->RemoveAll();
}

// The query the user asks for: flag 0, so a good answer is passed on to the other lists. Without
// an account a message gives the reason: 37449 when there is no connection, 37450 when the account
// box is empty, 37451 when there are accounts but none is selected.
void CPositionListDlg::UserQuery() {
  if (!GetSafeHwnd() || !IsWindowVisible() || !m_btnQuery.GetSafeHwnd()) return;
  if (m_pHandler && m_pHandler->GetAccount()) {
    m_pHandler->SetQueryFlag(0);
    Requery();
    return;
  }
  const int state = DealMgr() ? DealMgr()->TradeConnState(ServiceTSID()) : 0;
  UINT id = 37451;
  if (state != 2 && state != 3)
    id = 37449;
  else if (!m_account.GetSafeHwnd() || m_account.GetCount() == 0)
    id = 37450;
  ShowMessageStr(this, CStrUtil::LoadResourceString(id), MB_ICONINFORMATION);
}

// The query started by an event: flag 1, so its answer posts no requery, and no message when it
// cannot run. A hidden list sends nothing.
void CPositionListDlg::AutoQuery() {
  if (!GetSafeHwnd() || !IsWindowVisible() || !m_btnQuery.GetSafeHwnd()) return;
  if (!m_pHandler || !m_pHandler->GetAccount()) return;
  m_pHandler->SetQueryFlag(1);
  Requery();
}

void CPositionListDlg::Requery() {
  CancelPending();
  // The rows stay until the answer replaces them, unless they are another
  // account's.
  if (RowsAccountKey() != m_strRowsAccount) {
    ClearRows();
    if (m_pReport->GetSafeHwnd()) m_pReport->Populate();
  }
  // Off while a query runs. OnRequestDone, OnQueryTimeout or CheckConnection switches it on again,
  // and so does the failed start below.
  m_btnQuery.EnableWindow(FALSE);
  if (!m_pHandler->DoQuery()) {
    m_btnQuery.EnableWindow(TRUE);
    return;
  }
  SetTimer(kTimerQueryTimeout, kQueryTimeoutMs, nullptr);
}

void CPositionListDlg::OnQueryTimeout() {
  KillTimer(kTimerQueryTimeout);
  // Given up: the request cancelled and dropped, so its late answer is not taken.
  CancelPending();
  DropPendingRequest();
  m_btnQuery.EnableWindow(TRUE);
  CZephLog()(16).Write("CPositionListDlg - the query of list %d timed out", GetListCode());
}

// Names the account whose rows are shown; empty without one. The separator keeps branch 12 with id
// 3 apart from branch 1 with id 23.
CString CPositionListDlg::RowsAccountKey() const {
  const AccInfo* a = m_pHandler ? m_pHandler->GetAccount() : nullptr;
  return a ? Field(a->branch, sizeof a->branch) + '\x01' + Field(a->id, sizeof a->id) : CString();
}

// The identity by which a row is found again after a reload, since row numbers change with the
// data. A side of 0 is written as a blank so that no NUL lands in the text, and a row without an
// order gives an empty key.
CReportViewKeep::Key CPositionListDlg::RowKey(int nRow) const {
  CXTPReportRows* rows = m_pReport->GetRows();
  CXTPReportRow* row = rows && nRow >= 0 && nRow < rows->GetCount() ? rows->GetAt(nRow) : nullptr;
  auto* rec = row ? dynamic_cast<CStockTradeRec*>(row->GetRecord()) : nullptr;
  const COrder* o = rec ? rec->GetOrder() : nullptr;
  if (!o) return {};
  // A position: its symbols, sides and trade type (a spread's second leg is its child row).
  CString key;
  key.Format("%s\x01%s\x01%c\x01%s\x01%c\x01%d", (LPCSTR)o->m_strAccount, (LPCSTR)o->m_strSymbolID, o->m_cBS ? o->m_cBS : ' ',
             (LPCSTR)o->m_strSymbolID2, o->m_cBS2 ? o->m_cBS2 : ' ', o->m_nTradeType);
  return {key, row->GetTreeDepth()};
}

void CPositionListDlg::OnRequestDone() {
  KillTimer(kTimerQueryTimeout);
  // Where the user was, read from the rows still shown.
  const ReportRowKeyFn keyOf = [this](int r) { return RowKey(r); };
  const CReportViewKeep keep = KeepReportView(m_pReport.get(), keyOf, true);
  // After the view was read and before OnResult adds rows: the other way round the place would be
  // lost, or old and new rows would stand together. When the answer is an error the list stays
  // empty.
  ClearRows();
  if (m_pHandler) m_pHandler->OnResult();
  // Set after a failed answer too: the empty list then counts as this account's, and the next
  // Requery does not clear it again.
  m_strRowsAccount = RowsAccountKey();
  if (m_pReport->GetSafeHwnd()) {
    m_pReport->Populate();
    RestoreReportView(m_pReport.get(), m_pReport->GetRows()->GetCount(), keyOf, keep);
  }
  // The request is not released here; it stays in m_pPending so that ChangeKind can read its
  // answer again.
  m_btnQuery.EnableWindow(TRUE);
}

LRESULT CPositionListDlg::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const int kind = (int)wParam;
  if (kind == 3) {
    // The data service's state as "%d %s".
    const char* text = reinterpret_cast<const char*>(lParam);
    // atoi turns a text without digits into 0, and 0 below means a lost service, so anything that
    // does not start with a digit is turned away first.
    if (!text || *text < '0' || *text > '9') return 0;
    const int state = std::atoi(text);
    if (state == 0) {
      CancelPending();
      CheckConnection();
      return 1;
    }
    if (state == 2) {
      CheckConnection();
      return 1;
    }
    return 0;
  }
  // Here the trade connection itself is asked for its state. A running request is cancelled unless
  // the state is 2 or 3, then CheckConnection reloads or empties the list.
  if (kind == 8) {
    const int state = DealMgr() ? DealMgr()->TradeConnState(ServiceTSID()) : 0;
    if (state != 2 && state != 3) CancelPending();
    CheckConnection();
    return 1;
  }
  return 0;
}

// TRUE when a requery posted by another list is not for this one: this list is hidden, sent it
// itself, has another list code, or the frame's active tab id is above 1. A message with either
// parameter zero has no sender to compare and is followed.
BOOL CPositionListDlg::IgnoreRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) return FALSE;
  if (!IsWindowVisible() || (HWND)wParam == GetSafeHwnd() || (int)lParam != GetListCode()) return TRUE;
  CWnd* frame = GetMainFrame();
  auto tab = GetReportPaneHooks().fnActiveTabId;
  return frame && tab && tab(frame) > 1;
}

// -1 from ForwardInputToParent leaves the message to the normal handling; any other value is the
// final result.
BOOL CPositionListDlg::PreTranslateMessage(MSG* pMsg) {
  const int r = ForwardInputToParent(GetParent(), pMsg);
  return r == -1 ? CXTResizeDialog::PreTranslateMessage(pMsg) : r;
}

BOOL CPositionListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_POS_ACCOUNT:
      if (code == CBN_SELCHANGE) {
        // The order counts: OnAccountSelected chooses the view from the handler's account, so that
        // must be current, and AutoQuery and ShowColumns must then act on the handler that may
        // have just been put in.
        SyncHandlerAccount();
        OnAccountSelected();
        AutoQuery();
        m_pHandler->ShowColumns(m_bAllColumns);
      }
      return TRUE;
    case IDC_POS_KIND: {
      CRect rc;
      m_btnKind.GetWindowRect(&rc);
      // The menu returns its choice instead of sending a command. BuildKindMenu uses the kinds as
      // item ids, so the value is the kind itself, and 0 means the menu was closed without a
      // choice.
      const UINT chosen =
          m_btnKind.TrackMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, rc.left, rc.bottom, KindMenuOwner() ? KindMenuOwner() : this);
      if (chosen) OnKindCommand(chosen);
      return TRUE;
    }
    case IDC_POS_QUERY: UserQuery(); return TRUE;
    case IDC_POS_COLUMNS:
      if (m_pReport->GetSafeHwnd()) {
        // The choice is kept in the dialog and not in the handler, so it lasts when the handler is
        // replaced.
        m_bAllColumns = !m_bAllColumns;
        m_pHandler->ShowColumns(m_bAllColumns);
      }
      return TRUE;
    default: return CXTResizeDialog::OnCommand(wParam, lParam);
  }
}

// Takes just the report's hyperlink clicks. nHyperlink is negative where no link was hit; such a
// click, or one on a row without an order, is swallowed without effect.
BOOL CPositionListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_POS_REPORT || hdr->code != XTP_NM_REPORT_HYPERLINK)
    return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  if (item->pRow && item->pColumn && item->nHyperlink >= 0)
    if (auto* rec = dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord()); rec && rec->GetOrder())
      m_pHandler->OnHyperlink(item->pColumn->GetItemIndex(), rec->GetOrder());
  return TRUE;
}

LRESULT CPositionListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      if (wParam != SIZE_MINIMIZED) Relayout(LOWORD(lParam), HIWORD(lParam));
      return r;
    }
    case WM_TIMER:
      if (wParam != kTimerQueryTimeout) break;
      OnQueryTimeout();
      return 0;
    case WM_DESTROY:
      KillTimer(kTimerQueryTimeout);
      if (StockMgr()) StockMgr()->RemoveNotifyWnd(GetSafeHwnd());
      // The report is emptied and destroyed while the dialog's window still exists, and the
      // handler then loses its pointer to it.
      if (m_pReport->GetSafeHwnd()) {
        ClearRows();
        m_pReport->ResetContent();
        m_pReport->DestroyWindow();
      }
      if (m_pHandler) m_pHandler->SetReport(nullptr);
      break;
    case WM_TRADE_NOTIFY: AutoQuery(); return 1;
    case WM_DATA_NOTIFY:
      // Quote messages with wParam 3 to 6 carry the symbol as text; a null or empty text is
      // ignored.
      if (wParam >= 3 && wParam <= 6 && lParam && *reinterpret_cast<LPCSTR>(lParam)) OnQuote(reinterpret_cast<LPCSTR>(lParam));
      return 1;
    case WM_SERVICE_NOTIFY: return OnServiceNotify(wParam, lParam);
    // An answer can already be queued when Requery starts the next request. The new one is running
    // then, so the old message is turned away here and the new rows wait for their own.
    case WM_TS_REQUEST_DONE:
      // Only the pending request's own answer, once it has finished.
      if (!m_pPending || m_pPending->IsRunning()) return 1;
      OnRequestDone();
      return 1;
    case WM_PANE_RELOAD: AutoQuery(); return 0;
    case WM_TRADE_REQUERY:
      if (!IgnoreRequery(wParam, lParam)) AutoQuery();
      return 1;
    case WM_PANE_COLOR_CHANGE: ApplyScheme(); return 0;
    default: break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

// ---- the stock holdings list

CStockHoldingListDlg::CStockHoldingListDlg(int nMode, CWnd* pParent)
    : CPositionListDlg(IDD_STOCK_HOLDING_LIST, pParent), m_nMode(nMode) {
  // OnInitDialog uses the handler without a test, so one has to exist from construction. For an
  // account of kind 3 it is replaced there.
  m_pHandler = std::make_shared<CStockHoldingTT3Handler>();
  m_pHandler->SetKind(nMode == 1 ? 4 : 1);
}

std::shared_ptr<CPositionListHandler> CStockHoldingListDlg::MakeHandler(int nKind) {
  switch (nKind) {
    case 1: return std::make_shared<CStockHoldingTT3Handler>();
    case 2: return std::make_shared<CStockHoldingTT1Handler>();
    case 3: return std::make_shared<CStockHoldingTT9Handler>();
    case 4: return std::make_shared<CHKStockHoldingHandler>();
    default: return nullptr;
  }
}

BOOL CStockHoldingListDlg::AcceptsAccount(const AccInfo& a) const {
  return a.nKind == 0 || a.nKind == 1 || a.nKind == 3 || a.nKind == 4;
}

// The mode follows the first account: kind 3 gives 1, kind 1 gives 0, the others give 2.
// SelectAccountForMode uses it afterwards to choose the account.
void CStockHoldingListDlg::OnAccountLoaded(const AccInfo& a) {
  // The first account of each loading decides the mode: after another
  // service's trade login the list follows that service's accounts.
  if (m_accounts.size() == 1) m_nMode = a.nKind == 3 ? 1 : a.nKind == 1 ? 0 : 2;
  if (CWnd* caption = GetDlgItem(IDC_POS_CAPTION))
    caption->SetWindowText(CStrUtil::GetSubstringAfter(Field(a.keyText, sizeof a.keyText), '-'));
}

void CStockHoldingListDlg::SelectAfterLoad() { SelectAccountForMode(); }

CString CStockHoldingListDlg::AccountText(const AccInfo& a) const { return Field(a.id, sizeof a.id); }

void CStockHoldingListDlg::SelectAccountForMode() {
  if (!m_account.GetSafeHwnd() || m_account.GetCount() == 0) return;
  // Mode 0 looks for the first account of kind 1, mode 1 for the first of kind 3. Mode 2 does not
  // search, so pick stays -1: nothing is selected, the handler gets no account, and the user has
  // to choose one.
  int pick = -1;
  for (int i = 0; i < m_account.GetCount() && pick < 0 && m_nMode != 2; ++i)
    if (auto* a = static_cast<const AccInfo*>(m_account.GetItemDataPtr(i));
        a && a->nKind == (m_nMode == 0 ? 1 : 3))
      pick = i;
  m_account.SetCurSel(pick);
  ShowKindButton(m_nMode != 1);
  SyncHandlerAccount();
}

void CStockHoldingListDlg::ShowKindButton(BOOL bShow) {
  // Compares the button's own WS_VISIBLE bit. IsWindowVisible would be false for as long as the
  // dialog itself is hidden, as it is during OnInitDialog, and could not tell the two cases apart.
  if (!m_btnKind.GetSafeHwnd() || ((m_btnKind.GetStyle() & WS_VISIBLE) != 0) == (bShow != FALSE)) return;
  m_btnKind.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  // The row behind a hidden button is painted again.
  if (GetSafeHwnd()) RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CStockHoldingListDlg::BuildKindMenu() {
  if (m_btnKind.m_menu.GetSafeHmenu()) m_btnKind.m_menu.DestroyMenu();
  m_btnKind.m_menu.CreatePopupMenu();
  for (auto [text, kind] : {std::pair{37148u, 1u}, {37146u, 2u}, {37199u, 3u}})
    m_btnKind.m_menu.AppendMenu(MF_STRING, kind, CStrUtil::LoadResourceString(text));
  m_pHandler->SetKind(1);
}

std::vector<UINT> CStockHoldingListDlg::FirstRowIDs() const {
  return {IDC_POS_ACCOUNT, IDC_POS_CAPTION, IDC_POS_QUERY, IDC_POS_KIND, IDC_POS_COLUMNS};
}

// The account is selected before the columns are installed, because an account of kind 3 needs the
// handler with the Hong Kong columns.
BOOL CStockHoldingListDlg::OnInitDialog() {
  if (!CPositionListDlg::OnInitDialog()) return FALSE;
  SelectAccountForMode();
  const AccInfo* a = m_pHandler->GetAccount();
  if (a && a->nKind == 3) {
    TakeHandler(MakeHandler(4), 4);
  }
  m_pHandler->InstallColumns();
  FinishInit();
  return TRUE;
}

// Each change of account starts with kind 4 for an account of kind 3 and with kind 1 for the
// others, so an odd-lot or emerging-market view chosen before does not last. Rows and columns go
// first, as the new handler installs its own.
void CStockHoldingListDlg::SwitchHandlerByAccount() {
  const AccInfo* a = m_pHandler->GetAccount();
  const bool overseas = a && a->nKind == 3;
  ClearRows();
  m_pReport->ResetContent();
  TakeHandler(MakeHandler(overseas ? 4 : 1), overseas ? 4 : 1);
  m_pHandler->InstallColumns();
  m_pHandler->ShowColumns(m_bAllColumns);
  ShowKindButton(!overseas);
}

void CStockHoldingListDlg::OnAccountSelected() {
  if (m_pHandler->GetAccount() && m_pReport->GetSafeHwnd()) SwitchHandlerByAccount();
}

BOOL CStockHoldingListDlg::ChangeKind(int nKind) {
  if (!m_pReport->GetSafeHwnd() || nKind < 1 || nKind > 4) return FALSE;
  // The last answer again in the new view, without a query.
  ITSRequest* pending = m_pPending;
  ClearRows();
  m_pReport->ResetContent();
  TakeHandler(MakeHandler(nKind), nKind);
  m_pHandler->InstallColumns();
  // Flag 1 before OnResult: the answer is an old one, and with flag 0 PostRequery would send the
  // other lists to query again.
  m_pHandler->SetQueryFlag(1);
  if (pending) m_pHandler->OnResult();
  m_pHandler->ShowColumns(m_bAllColumns);
  m_pReport->Populate();
  return TRUE;
}

// ---- the open-interest list

namespace {

// The kinds asked for with the single-leg query. BuildRequest and OnResult both decide by this, so
// that an answer is read as the type it was requested as.
BOOL SingleLegKind(int nKind) { return nKind == 5 || nKind == 6 || nKind == 7; }

class CFutOptOIHandler : public CPositionListHandler {
 public:
  ~CFutOptOIHandler() override { ReleaseResult(); }
  BOOL OnResult() override {
    ReleaseResult();
    ITSResult* result = TakeResult();
    if (!result) return FALSE;
    BOOL ok = FALSE;
    if (SingleLegKind(m_nKind)) {
      // Unlike the holdings, an answer without positions is a good one here: BuildRows runs,
      // builds no rows and ends the old subscription.
      ITSResultTFXQueryOI* t = nullptr;
      ok = QuillPResult_TFXQueryOI(result, &t) && t;
      m_pResult = t;
    } else {
      ITSResultTFXQueryOI2* t = nullptr;
      ok = QuillPResult_TFXQueryOI2(result, &t) && t;
      m_pResult = t;
    }
    result->Release();
    if (!ok) return FALSE;
    PostRequery();
    return BuildRows();
  }
  BOOL InstallColumns() override {
    if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
    static const int kCaptions[] = {59550, 59551, 59553, 59554, 59555, 59556};
    std::vector<ZephtReportColDef> cols;
    for (int i = 0; i < 6; ++i) cols.push_back(Col(i, kCaptions[i], 1, i == 0 ? 4 : i == 1 ? 5 : 6));
    m_pReport->SetReportHeader(new CCustomReportHeader(m_pReport, m_pReport->GetColumns(), 19));
    return BuildZephtReportColumns(m_pReport, cols.data(), (int)cols.size());
  }
  // Gets positions already merged, so a group whose volumes add up to less than 1 has no row.
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    if (pOrder->m_nVol < 1 || !m_pReport) return;
    m_pReport->AddRecord(new CModeViewFutOptOIRec(pOrder));
  }
  // The positions as answered, before merging. The profit cells are computed from these, and
  // OnQuote keeps their last prices current.
  const std::vector<COrder>& GetCollected() const { return m_collected; }
  std::vector<COrder>& Collected() { return m_collected; }

 protected:
  std::vector<int> CompactColumns() const override { return {0, 1, 2, 3}; }
  ITSRequest* BuildRequest(ITSObject* pObj, int nDate) override {
    QUILLP_TFX_QUERY_INFO q{};
    q.nDate = nDate;
    q.nTradeType = (int)COrderUtil::Transform(m_nKind);
    q.nSilent = m_nQueryFlag;
    Put(q.account, sizeof q.account, Field(m_pAccount->id, sizeof m_pAccount->id));
    Put(q.branch, sizeof q.branch, Field(m_pAccount->branch, sizeof m_pAccount->branch));
    ITSRequest* rq = nullptr;
    // The two-leg kinds and the whole list ask for the two-leg positions.
    const BOOL made = SingleLegKind(m_nKind) ? QuillPRequest_TFXQueryOI(pObj, &rq, &q)
                                             : QuillPRequest_TFXQueryOI2(pObj, &rq, &q);
    return made ? rq : nullptr;
  }
  int GetListCode() const override { return 2; }
  void AdjustOrder(int nItem, COrder& o) override {
    // The quantity is the one item that leads to a closing order; a click on another item passes
    // the copy on unchanged.
    if (nItem != 2) return;
    // The row holds the side held; the closing order takes the other side of each leg.
    if (o.m_nTradeType == 5 || o.m_nTradeType == 6 || o.m_nTradeType == 7) {
      o.m_cBS = OtherSide(o.m_cBS);
      if (CStockKey* key = m_pPool->GetPoolStockKey(o.m_strSymbolID)) o.m_dPrice = COrderUtil::GetFitPrice(key, o.m_cBS);
      o.m_nOffset = 1;
    } else if (o.m_nTradeType == 8 || o.m_nTradeType == 10) {
      CStockKey* k1 = m_pPool->GetPoolStockKey(o.m_strSymbolID);
      if (!k1) return;
      o.m_cBS = OtherSide(o.m_cBS);
      o.m_cBS2 = OtherSide(o.m_cBS2);
      // Stored with the second leg's side after the swap, so the two must stay in this order.
      o.m_nHoldQ[5] = o.m_cBS2;
      CStockKey* k2 = o.m_strSymbolID2.IsEmpty() ? nullptr : m_pPool->GetPoolStockKey(o.m_strSymbolID2);
      // Deal kind 3 is priced from whole numbers with decimals, which adds the legs when both have
      // the same side. The other kinds take the second leg's price minus the first's.
      o.m_dPrice = o.m_nDealKind == 3 ? CFutOptOIListDlg::CalcSpreadFitPriceLong(k1, k2, o.m_cBS, o.m_cBS2)
                                      : CFutOptOIListDlg::CalcSpreadFitPrice(k1, k2, o.m_cBS, o.m_cBS2);
      o.m_nOffset = 1;
    }
  }

 private:
  void ReleaseResult() {
    if (m_pResult) m_pResult->Release();
    m_pResult = nullptr;
  }
  BOOL BuildRows() {
    if (!m_pResult || !m_pAccount) return FALSE;
    m_collected.clear();
    CString symbols;
    auto addSymbol = [&](const CString& id) {
      if (id.IsEmpty()) return;
      if (!symbols.IsEmpty()) symbols += ",";
      symbols += id;
    };
    for (int i = 0; i < m_pResult->GetCount(); ++i) {
      QUILLP_TFX_OI_RECORD r{};
      if (!m_pResult->GetRecord(i, &r)) continue;
      // Account, branch and service come from the selected account and the dialog, and are set
      // before the import reads the record.
      COrder o;
      o.m_strAccount = Field(m_pAccount->id, sizeof m_pAccount->id);
      o.m_strAccountName = AccInfoGetName(*m_pAccount);
      o.m_strBranch = Field(m_pAccount->branch, sizeof m_pAccount->branch);
      o.m_strTSID = m_pOwner->ServiceTSID();
      if (!o.ImportFutOptQueryOIData(r)) continue;
      // The library's record is the closing order: the row shows the side held.
      o.m_cBS = OtherSide(o.m_cBS);
      if (!o.m_strSymbolID2.IsEmpty()) {
        o.m_cBS2 = OtherSide(o.m_cBS2);
        o.m_nHoldQ[0] = o.m_cBS2;
      }
      if (CTradeSvcSettings* s = GetTradeSvcSettings(o.m_strTSID)) s->FillCurrencyName(&o);
      addSymbol(o.m_strSymbolID);
      if (o.m_nTradeType == 8 || o.m_nTradeType == 10) addSymbol(o.m_strSymbolID2);
      // The symbols above are subscribed for all records, those of other kinds too; this test
      // decides just which positions are kept and shown.
      if (CFutOptOIListDlg::MatchKind(o.m_nTradeType, m_nKind)) m_collected.push_back(o);
    }
    for (const COrder& merged : CFutOptOIListDlg::MergePositions(m_collected))
      AddRow(std::make_shared<COrder>(merged));
    // Ahead of UpdateProfitCells, because CalcProfit looks the contracts up in the pool and
    // returns 0 for one it does not find.
    Subscribe(symbols);
    if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
    // The floating profit at the prices known now; quotes move it on.
    if (auto* list = dynamic_cast<CFutOptOIListDlg*>(m_pOwner)) list->UpdateProfitCells(CString());
    m_pReport->Populate();
    // The second leg of a spread is a child row, which would stay folded otherwise.
    m_pReport->ExpandAll();
    m_pReport->AutoFitColumns(TRUE, kFit);
    return TRUE;
  }

  // Holds either type of answer, as the two-leg answer converts to this type; released by
  // ReleaseResult.
  ITSResultTFXQueryOI* m_pResult = nullptr;
  std::vector<COrder> m_collected;
};

}  // namespace

CFutOptOIListDlg::CFutOptOIListDlg(CWnd* pParent) : CPositionListDlg(IDD_FUTOPT_OI_LIST, pParent) {
  m_pHandler = std::make_shared<CFutOptOIHandler>();
  m_bAllColumns = TRUE;
}

// Whether a position of trade type t belongs in the view of kind k. Kinds 7 and 300 take all; 6
// takes types 6 and 8, 5 takes 5 and 10; 8 and 10 take just their own type.
BOOL CFutOptOIListDlg::MatchKind(int t, int k) {
  const int group = (k == 5 || k == 6 || k == 7) ? 1 : (k == 8 || k == 10) ? 2 : k == 300 ? 3 : 0;
  return t == k || k == 7 || (t == 8 && k == 6) || (t == 10 && k == 5) || group == 3;
}

// Whether two positions share a row: trade type, side, symbol, currency and offset must be equal,
// and for types 8 and 10 the second leg's side and symbol too. For any type outside the five
// named, even a position compared with itself gives FALSE, so such positions are never merged.
BOOL CFutOptOIListDlg::IsSamePosition(const COrder& a, const COrder& b) {
  const int t = a.m_nTradeType;
  if (t != b.m_nTradeType || (t != 5 && t != 6 && t != 7 && t != 8 && t != 10)) return FALSE;
  if (a.m_cBS != b.m_cBS || a.m_strSymbolID != b.m_strSymbolID) return FALSE;
  if ((t == 8 || t == 10) && (a.m_cBS2 != b.m_cBS2 || a.m_strSymbolID2 != b.m_strSymbolID2)) return FALSE;
  return a.m_strCurrency == b.m_strCurrency && a.m_nOffset == b.m_nOffset;
}

// Joins equal positions into the first of them, which keeps the rows in the order of the answer.
std::vector<COrder> CFutOptOIListDlg::MergePositions(const std::vector<COrder>& collected) {
  std::vector<COrder> merged;
  for (const COrder& o : collected) {
    auto it = std::find_if(merged.begin(), merged.end(), [&](const COrder& m) { return IsSamePosition(m, o); });
    if (it == merged.end()) {
      merged.push_back(o);
      continue;
    }
    COrder& m = *it;
    m.m_tUpdate = m.m_tCreate = std::max(m.m_tUpdate, o.m_tUpdate);
    const int q = m.m_nVol + o.m_nVol;
    // Weighted by volume: 2 at 100 and 1 at 103 give (200 + 103) / 3 = 101. It has to be worked
    // out before m_nVol takes the sum, and a sum of 0 keeps the old average instead of dividing by
    // it.
    if (q != 0) m.m_dAvgPrice = (m.m_dAvgPrice * m.m_nVol + o.m_dAvgPrice * o.m_nVol) / q;
    if (q != 0 && (m.m_nDealKind == 3 || m.m_nDealKind == 6))
      m.m_dAvgPrice2 = (m.m_dAvgPrice2 * m.m_nVol + o.m_dAvgPrice2 * o.m_nVol) / q;
    m.m_nVol = m.m_nHoldVol = q;
    m.m_dRealised += o.m_dRealised;
    m.m_dUnrealised += o.m_dUnrealised;
    m.m_nOffset = o.m_nOffset;
  }
  return merged;
}

CFutOptOIListDlg::~CFutOptOIListDlg() {
  // Gives the table back only if this dialog got it, so that adding and removing stay paired.
  if (m_bInfoTable) CStockKey::RemoveInfoData(12);
}

BOOL CFutOptOIListDlg::OnInitDialog() {
  if (!CPositionListDlg::OnInitDialog()) return FALSE;
  // The contracts' multipliers for the profit cells.
  if (!m_bInfoTable) m_bInfoTable = CStockKey::AddInfoData(12);
  m_pHandler->InstallColumns();
  FinishInit();
  return TRUE;
}

void CFutOptOIListDlg::BuildKindMenu() {
  if (m_btnKind.m_menu.GetSafeHmenu()) m_btnKind.m_menu.DestroyMenu();
  m_btnKind.m_menu.CreatePopupMenu();
  // Futures alone and options alone have texts of their own: 37290 and 37291
  // name the trade book and the report window.
  for (auto [text, kind] : {std::pair{37293u, 7u}, {59597u, 5u}, {37370u, 10u}, {59598u, 6u}, {37292u, 8u}, {59599u, 300u}})
    m_btnKind.m_menu.AppendMenu(MF_STRING, kind, CStrUtil::LoadResourceString(text));
  m_pHandler->SetKind(7);
}

// Shows at once what the pending answer holds for the new kind, then asks the service again if the
// list is visible and has an account. The first pass runs with flag 1 and posts no requery; the
// new query keeps 1 for the single-leg kinds and takes 0 for the others, whose answer is then
// passed on.
BOOL CFutOptOIListDlg::ChangeKind(int nKind) {
  if (nKind == 0) return FALSE;
  ClearRows();
  m_pHandler->SetOwner(this);
  m_pHandler->SetReport(m_pReport.get());
  m_pHandler->SetKind(nKind);
  m_pHandler->SetQueryFlag(1);
  if (m_pPending) m_pHandler->OnResult();
  m_pHandler->SetQueryFlag(SingleLegKind(nKind) ? 1 : 0);
  if (GetSafeHwnd() && IsWindowVisible() && m_pHandler->GetAccount()) Requery();
  return TRUE;
}

// Carries a new price into the shown rows and the collected positions, then into the profit cells.
// The control is redrawn once at the end, and not at all when neither a price nor a profit moved.
void CFutOptOIListDlg::OnQuote(LPCSTR lpszSymbol) {
  if (!m_pReport->GetSafeHwnd() || !m_pReport->GetRecords()) return;
  CStockKey* key = m_pHandler->GetKeyPool()->GetPoolStockKey(lpszSymbol);
  if (!key || !StockMgr()) return;
  key->UpdateQuote();
  CString text;
  const double now = StockMgr()->GetPriceNow(key, text, "");
  BOOL changed = FALSE;
  auto take = [&](double& price) {
    if (price == now) return;
    price = now;
    changed = TRUE;
  };
  CXTPReportRecords* recs = m_pReport->GetRecords();
  for (int i = 0; i < recs->GetCount(); ++i) {
    auto* rec = dynamic_cast<CStockTradeRec*>(recs->GetAt(i));
    COrder* o = rec ? rec->GetOrder() : nullptr;
    if (!o) continue;
    if (key->IsMyID(o->m_strSymbolID)) take(o->m_dLast);
    // A two-leg position's second leg is its child row's.
    if ((o->m_nDealKind == 3 || o->m_nDealKind == 6) && !o->m_strSymbolID2.IsEmpty() &&
        key->IsMyID(o->m_strSymbolID2) && rec->HasChildren())
      take(o->m_dLast2);
  }
  // The cast holds because the constructor makes this handler and ChangeKind keeps it.
  auto* h = static_cast<CFutOptOIHandler*>(m_pHandler.get());
  CString id;
  key->GetID(id);
  // Before UpdateProfitCells, as these last prices are what GetLastPrice falls back on when the
  // quote has none.
  for (COrder& c : h->Collected()) {
    if (c.m_strSymbolID == id) c.m_dLast = now;
    if ((c.m_nTradeType == 8 || c.m_nTradeType == 10) && c.m_strSymbolID2 == id) c.m_dLast2 = now;
  }
  if (UpdateProfitCells(id)) changed = TRUE;
  if (changed) m_pReport->RedrawControl();
}

// Brings two whole-number prices to the finer scale before joining them. 1234 with 1 decimal and
// 12350 with 2 become 12340 and 12350: on opposite sides that is 10 / 100 = 0.1, the second minus
// the first, and on the same side 24690 / 100 = 246.9.
double CFutOptOIListDlg::CombineSpreadPrice(long p1, int d1, long p2, int d2, BOOL bSameSide) {
  double a = static_cast<double>(p1), b = static_cast<double>(p2);
  if (d1 < d2) a = std::trunc(a * std::pow(10.0, d2 - d1));
  if (d2 < d1) b = std::trunc(b * std::pow(10.0, d1 - d2));
  const int d = std::max(d1, d2);
  return (bSameSide ? a + b : b - a) / std::pow(10.0, d);
}

double CFutOptOIListDlg::CalcSpreadFitPriceLong(CStockKey* pKey1, CStockKey* pKey2, char cBS1, char cBS2) {
  if (!pKey1 || !pKey2) return 0;
  int d1 = 0, d2 = 0;
  const long p1 = COrderUtil::GetFitPriceLong(pKey1, cBS1, d1), p2 = COrderUtil::GetFitPriceLong(pKey2, cBS2, d2);
  return CombineSpreadPrice(p1, d1, p2, d2, cBS1 == cBS2);
}

// The second leg minus the first, so 20 and 35 give 15. 0 stands for no price: a missing key or a
// leg without a positive price.
double CFutOptOIListDlg::CalcSpreadFitPrice(CStockKey* pKey1, CStockKey* pKey2, char cBS1, char cBS2) {
  if (!pKey1 || !pKey2) return 0;
  const double f1 = COrderUtil::GetFitPrice(pKey1, cBS1), f2 = COrderUtil::GetFitPrice(pKey2, cBS2);
  return f1 > 0 && f2 > 0 ? f2 - f1 : 0;
}

// Tries field 48 of the quote, then the caller's fallback if positive, then the reference in field
// 6, and ends with 0. Without a key the fallback comes back as it is, even when it is 0.
double CFutOptOIListDlg::GetLastPrice(CStockKey* pKey, double dFallback) {
  if (!pKey) return dFallback;
  pKey->UpdateQuote();
  // Fields hold whole numbers scaled by this base, so 17050 with base 100 is 170.5. The lower
  // limit of 1 prevents a division by 0.
  const int base = std::max(1, pKey->GetDecimalBase());
  CString text;
  const int last = pKey->GetFieldString(48, text);
  if (last > 0 && last != kStockNoValue) return static_cast<double>(last) / base;
  if (dFallback > 0) return dFallback;
  const int ref = pKey->GetFieldString(6, text);
  return ref != kStockNoValue ? static_cast<double>(ref) / base : 0;
}

// Finds the first row whose first text equals the code and reads the number in its third. Shorter
// rows are skipped; a missing table, an empty code or an unknown one gives 1.
double CFutOptOIListDlg::MultiplierOf(const CPtrArray* pTable, LPCSTR lpszCode) {
  if (!pTable || !lpszCode || !*lpszCode) return 1;
  for (INT_PTR i = 0; i < pTable->GetSize(); ++i) {
    const auto* row = static_cast<const CStringArray*>(pTable->GetAt(i));
    if (row && row->GetSize() >= 3 && row->GetAt(0) == lpszCode) return std::atof(row->GetAt(2));
  }
  return 1;
}

// Multiplier x (last - average) x volume x sign, with B as 1 and S as -1. Two bought at 100 with
// multiplier 200 and a last price of 103 give 200 x 3 x 2 = 1200; sold, they give -1200. Types 8
// and 10 add their second leg the same way, and any other side counts 0.
double CFutOptOIListDlg::PositionProfit(const COrder& position, double dMultiplier, double dLast, double dLast2) {
  const int t = position.m_nTradeType;
  auto sign = [](char side) { return side == 'B' ? 1 : side == 'S' ? -1 : 0; };
  if (t != 5 && t != 6 && t != 7 && t != 8 && t != 10) return 0;
  double profit = dMultiplier * (dLast - position.m_dAvgPrice) * position.m_nVol * sign(position.m_cBS);
  if (t == 8 || t == 10)
    profit += dMultiplier * (dLast2 - position.m_dAvgPrice2) * position.m_nVol * sign(position.m_cBS2);
  return profit;
}

CString CFutOptOIListDlg::CommodityOf(CStockKey* pKey, const CString& strID) {
  // The quote's commodity code, else the contract's product (its code's letters).
  CString code;
  if (pKey) {
    pKey->UpdateQuote();
    pKey->GetFieldString(184, code);
  }
  // Everything before the first digit or dot: ABC12 gives ABC. A code that begins with a digit
  // gives an empty text, and GetMultiplier then answers 1.
  if (code.IsEmpty()) code = strID.SpanExcluding("0123456789.");
  return code;
}

double CFutOptOIListDlg::GetMultiplier(const COrder& position, CStockKey* pKey, CStockKey* pKey2, BOOL bTwoLegs) {
  // A position without a code counts one to one.
  const CString code = CommodityOf(pKey, position.m_strSymbolID);
  if (code.IsEmpty() || (bTwoLegs && CommodityOf(pKey2, position.m_strSymbolID2).IsEmpty())) return 1;
  // The first leg's commodity supplies the multiplier for both legs.
  return MultiplierOf(CStockKey::GetInfoArray(12), code);
}

// The profit of one collected position at the best price known. It is 0 when the first leg's
// symbol is not in the pool; a second leg without a key uses its stored last price.
double CFutOptOIListDlg::CalcProfit(const COrder& position) {
  CStockkeyPoolMgr* pool = m_pHandler->GetKeyPool();
  CStockKey* key = pool->GetPoolStockKey(position.m_strSymbolID);
  if (!key) return 0;
  const BOOL twoLegs = position.m_nTradeType == 8 || position.m_nTradeType == 10;
  CStockKey* key2 = twoLegs && !position.m_strSymbolID2.IsEmpty() ? pool->GetPoolStockKey(position.m_strSymbolID2) : nullptr;
  return PositionProfit(position, GetMultiplier(position, key, key2, twoLegs), GetLastPrice(key, position.m_dLast),
                        twoLegs ? GetLastPrice(key2, position.m_dLast2) : 0);
}

// Recomputes item 4 of the rows concerned and returns whether a cell changed; drawing is left to
// the caller.
BOOL CFutOptOIListDlg::UpdateProfitCells(const CString& strID) {
  auto* h = static_cast<CFutOptOIHandler*>(m_pHandler.get());
  CXTPReportRecords* recs = m_pReport->GetRecords();
  BOOL changed = FALSE;
  for (int i = 0; i < recs->GetCount(); ++i) {
    auto* rec = dynamic_cast<CStockTradeRec*>(recs->GetAt(i));
    COrder* o = rec ? rec->GetOrder() : nullptr;
    // A two-leg position moves with either leg; an empty id: every row.
    const BOOL mine = strID.IsEmpty() || (o && (o->m_strSymbolID == strID || o->m_strSymbolID2 == strID));
    if (!o || !mine || rec->GetItemCount() < 5) continue;
    auto* cell = dynamic_cast<CXTPReportRecordItemVariant*>(rec->GetItem(4));
    if (!cell) continue;
    double profit = 0;
    // A row stands for several merged positions, so its profit is the sum over the collected ones
    // that match it, each against its own average price.
    for (const COrder& c : h->Collected())
      if (IsSamePosition(c, *o)) profit += CalcProfit(c);
    CString text;
    text.Format("%.0f", profit);
    const CString caption = COrderUtil::ConvertNumber(text, -1);
    // An unchanged cell is passed over, so a quote that does not move the profit causes no redraw.
    if (cell->GetValue() == profit && cell->GetCaption(nullptr) == caption) continue;
    cell->SetValue(profit);
    cell->SetCaption(caption);
    changed = TRUE;
  }
  return changed;
}

// ---- the Hong Kong holdings list

namespace {

// The Hong Kong list's rows: what may be sold beside the holding.
class CHKHoldingListHandler : public CHKStockHoldingHandler {
 public:
  void AddRow(const std::shared_ptr<COrder>& pOrder) override {
    // Writes into the order itself, without the copy the other views make: BuildRows created it
    // for this row. Q[0] = 1000, Q[3] = 200 and Q[4] = 300 give Q[1] = 200 and Q[2] = 900, which
    // AdjustOrder later sells. The row is dropped when none of the first three is positive.
    int* Q = pOrder->m_nHoldQ;
    Q[1] = Q[3];
    Q[2] = Q[0] + Q[3] - Q[4];
    if (Q[0] <= 0 && Q[1] <= 0 && Q[2] <= 0) return;
    AddKept<CModeViewHKStockHoldingRec>(pOrder);
  }

 protected:
  // Here any account is queried for Hong Kong holdings, whatever its kind.
  bool IsOverseas() const override { return m_pAccount != nullptr; }
  int GetListCode() const override { return 3; }
  // Empty, so ShowColumns returns early and all columns stay visible.
  std::vector<int> CompactColumns() const override { return {}; }
  void AdjustOrder(int nItem, COrder& o) override {
    if (nItem != 7) return;
    // The link sells what item 3 shows.
    o.m_nVol = o.m_nHoldQ[2];
    o.m_cBS = 'S';
    o.m_nOrderType = 0;
    if (HasKey(o)) o.m_dPrice = FitPrice(o);
  }
};

}  // namespace

CHKHoldingListDlg::CHKHoldingListDlg(CWnd* pParent) : CPositionListDlg(IDD_HK_HOLDING_LIST, pParent) {
  m_pHandler = std::make_shared<CHKHoldingListHandler>();
}

// Accounts, connection state and requests of this list follow the service of the active trade pane
// instead of the base's service.
CString CHKHoldingListDlg::ServiceTSID() const {
  CWnd* frame = GetMainFrame();
  auto fnMgr = GetReportPaneHooks().fnTradePaneMgr;
  CTradePaneMgr* mgr = frame && fnMgr ? fnMgr(frame) : nullptr;
  return CTradePaneMgr::GetActivePaneTSID(mgr);
}

BOOL CHKHoldingListDlg::OnInitDialog() {
  m_bFollowScheme = FALSE;  // the list keeps its own colours
  if (!CPositionListDlg::OnInitDialog()) return FALSE;
  m_pHandler->InstallColumns();
  FinishInit();
  return TRUE;
}
