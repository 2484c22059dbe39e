// The quick-trade window's working orders: the full order query of the
// account's kind, and the trade notifications (1174) merged one order at a
// time into the order index and the ladder's rows.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "OrderUtil.h"
#include "QTLadderWnd4.h"
#include "QTProductListWnd.h"
#include "QTStockListWnd.h"
#include "QuickTradeWnd4.h"
#include "QuillQueries.h"
#include "TradeNotify.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// One minute for the answer to arrive. StartQuery arms the group's timer with it once the request
// has gone out, and OnQueryNotify stops that timer.
constexpr UINT kQueryTimeoutMs = 60000;

// strnlen stops at the array's end, so a field filled to its last byte, without a terminator, is
// still read correctly: eight characters in an eight-byte field give a text of eight.
template <size_t N>
CString FieldText(const char (&field)[N]) {
  return CString(field, static_cast<int>(strnlen(field, N)));
}

// nMax counts characters, not bytes: with 19 at most 20 bytes are written, the terminator
// included, and never more than the field holds. A longer text is cut, and a null one is stored as
// empty.
template <size_t N>
void PutText(char (&field)[N], LPCSTR text, size_t nMax = N - 1) {
  std::snprintf(field, std::min(N, nMax + 1), "%s", text ? text : "");
}

// The account record holds the trade password: wiped however the caller leaves.
struct AccountInfo {
  QUILLP_ACCOUNT_INFO info{};
  ~AccountInfo() {
    // Written through a volatile pointer, since the compiler may drop plain writes to an object
    // that is about to end.
    volatile char* p = reinterpret_cast<volatile char*>(&info);
    for (size_t i = 0; i < sizeof info; ++i) p[i] = 0;
  }
};

// Gives back one reference at the end of the scope. It takes over the reference its maker already
// holds and adds none, so it must not be copied; a null pointer is accepted.
struct Released {
  ITSUnknown* p;
  ~Released() {
    if (p) p->Release();
  }
};

// The local date as one number: tm_year 130, tm_mon 2 and tm_mday 5 give 2030 * 10000 + 3 * 100 +
// 5 = 20300305.
int Today() {
  const time_t now = time(nullptr);
  tm t{};
  localtime_r(&now, &t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

// The service object and the account record of a look-up; FALSE without either.
struct LookUp {
  // Filled in after construction, so an early return with obj still null releases nothing. On
  // leaving, the object is released first and then acc wipes itself.
  ITSObject* obj = nullptr;
  AccountInfo acc;
  ~LookUp() {
    if (obj) obj->Release();
  }
};

// The service's trading date of futures and options, else today.
int TradingDate() {
  KORR_TDATE d{};
  // An answer with a date of zero or less counts as no answer.
  if (KorrGetTDate(CDealMgr::GetActServiceTSID(), CDealMgr::ConvertTT2TDateType(7), &d) && d.nDate > 0) return d.nDate;
  return Today();
}

}  // namespace

// ---- refreshes

int CQuickTradeWnd4::RequestRefresh(int) {
  // m_nSendAction is -1 unless RunSend is inside SendOrder. A refresh asked for in that time only
  // leaves the flag, and RunSend turns it into one request afterwards.
  if (m_nSendAction >= 0) {
    m_bRefreshDeferred = TRUE;
    return 1;
  }
  // Re-armed, not stacked: several refreshes of one turn send one query.
  if (m_hWnd) {
    SetTimer(kTimerQueryOrders, 1, nullptr);
    SetTimer(kTimerQueryPositions, 1, nullptr);
  }
  return 1;
}

// Both flags go out as nSilent, so the next order and holdings queries are sent with 0, like a
// first one. Each query sets its flag to 1 again once its request is built.
int CQuickTradeWnd4::ResetQueries() {
  m_nOrderReload = 0;
  m_nPositionReload = 0;
  return RequestRefresh(0);
}

// Each of the four timers handled here works once: a Windows timer repeats until it is killed, so
// the handler kills it before doing anything else.
void CQuickTradeWnd4::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerQueryOrders:
      KillTimer(kTimerQueryOrders);
      QueryOrders();
      return;
    case kTimerQueryPositions:
      KillTimer(kTimerQueryPositions);
      QueryPositions();
      return;
    case kTimerOrderTimeout:
    case kTimerPositionTimeout: {
      // The answer never came: the request is aborted, what is shown stays,
      // and the list's warning button offers the query again.
      KillTimer(nIDEvent);
      // The request is cancelled but not released. The member keeps its reference until StartQuery
      // replaces it or OnDestroy lets it go.
      ITSRequest* pending = nIDEvent == kTimerOrderTimeout ? m_pOrderRequest : m_pPositionRequest;
      if (pending) pending->Cancel();
      Log()(8).Write("CQuickTradeWnd4::OnTimer()--the %s query timed out", nIDEvent == kTimerOrderTimeout ? "order" : "position");
      if (GetCurrentList()) GetCurrentList()->ShowWarning();
      return;
    }
    default: CWnd::OnTimer(nIDEvent);
  }
}

// ---- the full order query

BOOL CQuickTradeWnd4::BuildAccountInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info) const {
  // FALSE without a current account, in which case info is left as it was. Callers pass the record
  // inside an AccountInfo, so it is wiped on failure too.
  const CTradeAccountZepht* account = CurrentAccount();
  return account && DealMgr()->BuildRequestAccInfo(pObj, info, account->strID, account->strBranch, '5');
}

// Runs after the import, so the account and service set here replace whatever the imported row put
// in those fields. Without an account only the service is set, and the flag below stays off.
void CQuickTradeWnd4::PrepareOrder(COrder& order) const {
  order.m_strTSID = CDealMgr::GetActServiceTSID();
  const CTradeAccountZepht* account = CurrentAccount();
  if (!account) return;
  order.m_strAccount = account->strID;
  order.m_strAccountName = account->strName;
  order.m_strBranch = account->strBranch;
  // Every order the window shows is its own to sum and to cancel.
  order.m_nFlag |= 1;
}

// Starts the query and returns without its answer, which comes through OnQueryNotify and then
// OnQueryResult. FALSE means nothing was started: no account of kind 1 or 2, no product, no
// service object or a failed request.
BOOL CQuickTradeWnd4::QueryOrders() {
  const CTradeAccountZepht* account = CurrentAccount();
  if (!account || (account->nKind != 1 && account->nKind != 2) || m_pLadder->GetSymbol().IsEmpty()) return FALSE;
  // The account's kind picks the request, and the constant travels with it: it comes back as
  // lParam and tells OnQueryResult which row type to read.
  const int kind = account->nKind == 1 ? kQueryStockOrders : kQueryFutOptOrders;
  ITSObject* obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!obj) return FALSE;
  Released objHold{obj};
  ITSRequest* rq = nullptr;
  BOOL built = FALSE;
  if (kind == kQueryStockOrders) {
    QUILLP_QUERY_INFO q{};
    q.nDate = Today();
    q.nTradeType = static_cast<int>(COrderUtil::Transform(4));
    // 0 for the first query after ResetQueries, 1 for the ones that follow.
    q.nSilent = m_nOrderReload;
    PutText(q.account, account->strID);
    built = QuillPRequest_QueryAll(obj, &rq, &q);
  } else {
    QUILLP_TFX_QUERY_INFO q{};
    q.nDate = 1;
    q.nTradeType = static_cast<int>(COrderUtil::Transform(7));
    q.nSilent = m_nOrderReload;
    PutText(q.account, account->strID);
    built = QuillPRequest_TFXQueryAll(obj, &rq, &q);
  }
  if (!built || !rq) return FALSE;
  m_nOrderReload = 1;
  return StartQuery(obj, rq, kind, m_pOrderRequest, kTimerOrderTimeout);
}

// Takes over pRequest in every case: a failure releases it, a success stores it in pPending. The
// caller must not touch it afterwards. pPending is a reference to the order or the position
// member, so both groups share this code.
BOOL CQuickTradeWnd4::StartQuery(ITSObject* pObj, ITSRequest* pRequest, int nKind, ITSRequest*& pPending,
                                UINT nTimeoutTimer) {
  AccountInfo acc;
  if (!BuildAccountInfo(pObj, acc.info) || pRequest->SetAccountInfo(&acc.info) < 0) {
    pRequest->Release();
    return FALSE;
  }
  // The third value is the query's kind, which OnQueryNotify receives as lParam. It must be set
  // before the call, or the answer would have no window to go to.
  const QUILLP_NOTIFY_INFO notify{m_hWnd, WM_QT_QUERY_NOTIFY, nKind};
  pRequest->SetNotify(&notify);
  // The earlier request is given up only after this has succeeded, so a failed start leaves it and
  // its timer as they were.
  if (pRequest->CallNoWait() < 0) {
    pRequest->Release();
    return FALSE;
  }
  // A new request of the group replaces the pending one.
  if (pPending) pPending->Release();
  pPending = pRequest;
  // Setting a running timer again restarts it, so the new request gets the full minute and not the
  // rest of the earlier one's.
  SetTimer(nTimeoutTimer, kQueryTimeoutMs, nullptr);
  return TRUE;
}

// Holdings for an account of kind 1, open interest for kind 2. Both use the one position request
// and its timer, so starting either replaces the other.
BOOL CQuickTradeWnd4::QueryPositions() {
  const CTradeAccountZepht* account = CurrentAccount();
  if (!account || (account->nKind != 1 && account->nKind != 2) || m_pLadder->GetSymbol().IsEmpty()) return FALSE;
  ITSObject* obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!obj) return FALSE;
  Released objHold{obj};
  if (account->nKind == 1) {
    QUILLP_QUERY_INFO q{};
    // The same date as the open-interest query below, while the stock order query asks with
    // Today().
    q.nDate = TradingDate();
    q.nSilent = m_nPositionReload;
    PutText(q.account, account->strID);
    ITSRequest* rq = nullptr;
    if (!QuillPRequest_QueryHolding(obj, &rq, &q) || !rq) return FALSE;
    m_nPositionReload = 1;
    return StartQuery(obj, rq, kQueryHoldings, m_pPositionRequest, kTimerPositionTimeout);
  }
  QUILLP_TFX_QUERY_INFO q{};
  q.nDate = TradingDate();
  q.nTradeType = static_cast<int>(COrderUtil::Transform(7));
  q.nSilent = 1;
  PutText(q.account, account->strID);
  ITSRequest* rq = nullptr;
  if (!QuillPRequest_TFXQueryOI(obj, &rq, &q) || !rq) return FALSE;
  return StartQuery(obj, rq, kQueryOpenInterest, m_pPositionRequest, kTimerPositionTimeout);
}

// The side lists have been given the address of m_positions, so they are told to clear while its
// orders still exist. The array owns the orders as untyped pointers, and the cast is what makes
// their destructor run.
void CQuickTradeWnd4::ClearPositionList() {
  if (m_pProductList->GetSafeHwnd()) m_pProductList->ClearPositions();
  if (m_pStockList->GetSafeHwnd()) m_pStockList->ClearPositions();
  for (INT_PTR i = 0; i < m_positions.GetSize(); ++i) delete static_cast<COrder*>(m_positions[i]);
  m_positions.RemoveAll();
}

// Replaces the whole set of positions by the rows of the product on the ladder. Rows of other
// products, and rows that cannot be read or imported, are passed over.
template <class Rows>
void CQuickTradeWnd4::TakePositions(Rows& rows) {
  ClearPositionList();
  const CString product = m_pLadder->GetSymbol();
  for (int i = 0; i < rows.GetCount(); ++i) {
    QUILLP_TFX_OI_RECORD r{};
    if (!rows.GetRecord(i, &r) || FieldText(r.symbol).CompareNoCase(product) != 0) continue;
    auto o = std::make_unique<COrder>();
    if (!o->ImportFutOptQueryOIData(r)) continue;
    PrepareOrder(*o);
    // The library's row carries the closing side: the list sums the side held,
    // at the average price, as a position (0x10).
    o->m_cBS = o->m_cBS == 'B' ? 'S' : 'B';
    o->m_dPrice = o->m_dAvgPrice;
    o->m_nFlag |= 0x10;
    // From here the array owns the order, and ClearPositionList deletes it.
    m_positions.Add(o.release());
  }
  // Called with no matching row as well, so that the list then shows an empty set.
  if (CQTSideListWnd* list = GetCurrentList()) list->SetPositions(&m_positions);
}

// Reads the open interest at once, without the request, notice and timer of QueryPositions; used
// after a fill or a failed merge. On FALSE the earlier positions are untouched, and the callers
// show the list's warning.
BOOL CQuickTradeWnd4::RefreshOpenInterest() {
  LookUp l;
  l.obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!l.obj || !BuildAccountInfo(l.obj, l.acc.info)) return FALSE;
  QUILLP_TFX_QUERYOI_INFO q{};
  q.nDate = TradingDate();
  q.nTradeType = static_cast<int>(COrderUtil::Transform(7));
  q.nSilent = 1;
  QUILLP_FILTER_INFO filter{};
  // The filter asks for the ladder's product only; TakePositions still compares each row's symbol.
  PutText(filter.product, m_pLadder->GetSymbol(), sizeof filter.product - 1);
  ITSResultTFXQueryOI* rows = nullptr;
  if (!QuillPGet_TFXQueryOI(l.obj, &l.acc.info, &q, &rows, &filter) || !rows) return FALSE;
  Released hold{rows};
  TakePositions(*rows);
  return TRUE;
}

// Stops the group's timer and posts the kind on, so that the result is read in a message of its
// own after this handler has returned. Without a pending request nothing is posted.
LRESULT CQuickTradeWnd4::OnQueryNotify(WPARAM, LPARAM lParam) {
  if (lParam == kQueryOpenInterest || lParam == kQueryHoldings) {
    KillTimer(kTimerPositionTimeout);
    if (m_pPositionRequest) PostMessage(WM_QT_QUERY_RESULT, 0, lParam);
    return 1;
  }
  if (lParam != kQueryStockOrders && lParam != kQueryFutOptOrders) return 1;
  KillTimer(kTimerOrderTimeout);
  if (m_pOrderRequest) PostMessage(WM_QT_QUERY_RESULT, 0, lParam);
  return 1;
}

// Reads the pending request's result by its kind. A result not yet ready ends the call quietly,
// while a failed one leaves what is shown and raises the warning.
LRESULT CQuickTradeWnd4::OnQueryResult(WPARAM, LPARAM lParam) {
  if (lParam == kQueryHoldings) {
    ITSResult* result = nullptr;
    if (!m_pPositionRequest || m_pPositionRequest->GetResult(&result) != 1 || !result) return 1;
    Released resultHold{result};
    ITSResultHolding* rows = nullptr;
    if (result->GetResultCode() != 0 || !QuillPResult_QueryHolding(result, &rows) || !rows) {
      Log()(8).Write("CQuickTradeWnd4::OnQueryResult()--the holdings query answered %d", result->GetResultCode());
      if (GetCurrentList()) GetCurrentList()->ShowWarning();
      return 1;
    }
    Released rowsHold{rows};
    // The product's holdings are kept; the stock side list shows none.
    ClearPositionList();
    // The query was by account, so the rows are matched with the product shown now, which may have
    // changed since the query was sent.
    const CString product = m_pLadder->GetSymbol();
    for (int i = 0; i < rows->GetCount(); ++i) {
      QUILLP_HOLDING_RECORD r{};
      if (!rows->GetRecord(i, &r) || FieldText(r.symbol).CompareNoCase(product) != 0) continue;
      auto o = std::make_unique<COrder>();
      if (!o->ImportStockHoldingRec(r)) continue;
      PrepareOrder(*o);
      m_positions.Add(o.release());
    }
    return 1;
  }
  if (lParam == kQueryOpenInterest) {
    ITSResult* result = nullptr;
    if (!m_pPositionRequest || m_pPositionRequest->GetResult(&result) != 1 || !result) return 1;
    Released resultHold{result};
    ITSResultTFXQueryOI* rows = nullptr;
    if (result->GetResultCode() != 0 || !QuillPResult_TFXQueryOI(result, &rows) || !rows) {
      Log()(8).Write("CQuickTradeWnd4::OnQueryResult()--the open-interest query answered %d", result->GetResultCode());
      if (GetCurrentList()) GetCurrentList()->ShowWarning();
      return 1;
    }
    Released rowsHold{rows};
    TakePositions(*rows);
    return 1;
  }
  if (lParam != kQueryStockOrders && lParam != kQueryFutOptOrders) return 1;
  // The result is not fetched yet. RunSend posts this same message again with the kind noted here,
  // and the pending request still holds the answer.
  if (m_nSendAction >= 0) {
    // The index's orders are in SendOrder's hands: taken up after it.
    m_nResultDeferred = static_cast<int>(lParam);
    return 1;
  }
  ITSResult* result = nullptr;
  if (!m_pOrderRequest || m_pOrderRequest->GetResult(&result) != 1 || !result) return 1;
  Released resultHold{result};
  // A failed answer changes nothing: the orders shown stay until the next query.
  if (result->GetResultCode() != 0) {
    Log()(8).Write("CQuickTradeWnd4::OnQueryResult()--the order query answered %d", result->GetResultCode());
    if (GetCurrentList()) GetCurrentList()->ShowWarning();
    return 1;
  }
  const CString product = m_pLadder->GetSymbol();
  // own frees the imported orders on return, so the pointers in list are good for the
  // ProcessOrderList call and no longer.
  std::vector<std::unique_ptr<COrder>> own;
  CPtrArray list;
  auto take = [&](std::unique_ptr<COrder> o) {
    PrepareOrder(*o);
    list.Add(o.get());
    own.push_back(std::move(o));
  };
  if (lParam == kQueryStockOrders) {
    ITSResultQueryOrder* rows = nullptr;
    if (!QuillPResult_QueryAll(result, &rows) || !rows) return 1;
    Released rowsHold{rows};
    for (int i = 0; i < rows->GetCount() && !product.IsEmpty(); ++i) {
      QUILLP_QUERYORDER_RECORD r{};
      if (!rows->GetRecord(i, &r) || FieldText(r.symbol).CompareNoCase(product) != 0) continue;
      auto o = std::make_unique<COrder>();
      // Closed stock orders are dropped here; futures and options rows go to the index without
      // this test.
      if (o->ImportQueryResData(r) && !CQTOrderIndex::IsClosed(*o)) take(std::move(o));
    }
  } else {
    ITSResultTFXQueryOrder* rows = nullptr;
    if (!QuillPResult_TFXQueryAll(result, &rows) || !rows) return 1;
    Released rowsHold{rows};
    for (int i = 0; i < rows->GetCount(); ++i) {
      QUILLP_TFX_QUERYORDER_RECORD r{};
      if (!rows->GetRecord(i, &r) || FieldText(r.order.symbol).CompareNoCase(product) != 0) continue;
      auto o = std::make_unique<COrder>();
      if (o->ImportQueryFutOptData(r)) take(std::move(o));
    }
  }
  ProcessOrderList(list);
  return 1;
}

// The index is rebuilt from the full list, then the ladder and the side list are given its orders,
// so that none of them keeps showing an earlier set.
void CQuickTradeWnd4::ProcessOrderList(const CPtrArray& orders) {
  m_index.Rebuild(orders);
  ShowOrders();
}

// ---- trade notifications

LRESULT CQuickTradeWnd4::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  const CTradeAccountZepht* account = CurrentAccount();
  if (!account || !m_pLadder->GetSafeHwnd() || m_pLadder->GetSymbol().IsEmpty()) return 0;
  const auto* rec = reinterpret_cast<const QUILL_NOTIFY_RECORD*>(lParam);
  const CString service = CDealMgr::GetActServiceTSID();
  // The answer picks the way on: 0 is ignored, 1 asks for the whole list, 2 looks up several
  // orders and 3 looks up one.
  const int what = ClassifyTradeNotify(static_cast<int>(wParam), rec, 7, &service, &account->strID, account->nKind);
  if (what == 0) return 0;
  // While an order is being sent the index's orders are in its hands: the
  // whole list is asked again after it.
  if (what == 1 || m_nSendAction >= 0 || !rec) {
    RequestRefresh(0);
    return 0;
  }
  const bool stock = account->nKind == 1;
  if (what == 2) {
    if (stock) QueryMultiStock(*rec);
    else if (account->nKind == 2) QueryMultiFutopt(*rec);
  } else if (what == 3) {
    if (stock) QueryOneStock(*rec);
    else if (account->nKind == 2) QueryOneFutopt(*rec);
  }
  return 0;
}

namespace {

// Looks up and merges the notice's orders one by one. A failure sets bFailed and goes on with the
// next entry, and the flag is never cleared here, so the caller starts it at false.
template <class Result, class Ask, class Merge>
BOOL MergeEntries(const QUILL_NOTIFY_RECORD& rec, Ask ask, Merge merge, LPCSTR lpszQueryFail, LPCSTR lpszIdLine,
                  bool& bFailed) {
  // A notice that counts 9 orders has its first 6 looked up; a count of zero or less runs no turn.
  const int count = std::min(rec.orders.nCount, 6);
  for (int i = 0; i < count; ++i) {
    QUILLP_QUERYOID_INFO q{};
    q.nId = rec.orders.keys[i];
    PutText(q.id, FieldText(rec.orders.ids[i]), 31);
    q.nWhat = 1;
    Result* result = nullptr;
    if (!ask(q, &result) || !result) {
      Log()(8).Write("%s", lpszQueryFail);
      // The first entry's id, whichever failed.
      if (lpszIdLine) Log()(8).Write(lpszIdLine, (LPCSTR)FieldText(rec.orders.ids[0]));
      bFailed = true;
      continue;
    }
    Released hold{result};
    if (!merge(*result)) bFailed = true;
  }
  return TRUE;
}

}  // namespace

BOOL CQuickTradeWnd4::QueryMultiStock(const QUILL_NOTIFY_RECORD& rec) {
  LookUp l;
  l.obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!l.obj || !BuildAccountInfo(l.obj, l.acc.info)) return FALSE;
  bool failed = false;
  MergeEntries<ITSResultOrderMatch>(
      rec, [&](const QUILLP_QUERYOID_INFO& q, ITSResultOrderMatch** out) {
        return QuillPGet_QueryOrderMatch(l.obj, &l.acc.info, &q, out);
      },
      [&](ITSResultOrderMatch& r) {
        // Only the first order of the answer is merged, and only when the answer reports success
        // and holds one.
        QUILLP_QUERYORDER_RECORD o{};
        return r.GetResultCode() == 0 && r.GetOrderCount() > 0 && r.GetOrder(0, &o) &&
               UpdateOneStock(o, rec.orders.nNotifyCode);
      },
      "CQuickTradeWnd4::QueryMultiStock() QuillPGet_QueryOrderMatch fail\n", "QuillPGet_QueryOrderMatch: OID:%s \n",
      failed);
  // Asked once after the loop, however many entries failed.
  if (failed) RequestRefresh(0);
  return TRUE;
}

// As for stocks, and it also notes fills, because a fill changes the open interest as well as the
// order.
BOOL CQuickTradeWnd4::QueryMultiFutopt(const QUILL_NOTIFY_RECORD& rec) {
  LookUp l;
  l.obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!l.obj || !BuildAccountInfo(l.obj, l.acc.info)) return FALSE;
  bool failed = false, filled = false;
  MergeEntries<ITSResultTFXOrderMatch>(
      rec, [&](const QUILLP_QUERYOID_INFO& q, ITSResultTFXOrderMatch** out) {
        return QuillPGet_TFXQueryOrderMatch(l.obj, &l.acc.info, &q, out);
      },
      [&](ITSResultTFXOrderMatch& r) {
        QUILLP_TFX_QUERYORDER_RECORD o{};
        BOOL fill = FALSE;
        if (r.GetResultCode() == 0 && r.GetOrderCount() > 0 && r.GetOrder(0, &o) &&
            UpdateOneFutopt(o, fill, rec.orders.nNotifyCode)) {
          // Added to what earlier entries found: an order without a fill must not hide the fill of
          // the one before it.
          filled = filled || fill;
          return TRUE;
        }
        Log()(8).Write("CQuickTradeWnd4::QueryMultiFutopt UpdateOneFutopt fail");
        return FALSE;
      },
      "CQuickTradeWnd4::QueryMultiFutopt() QuillPGet_TFXQueryOrderMatch fail\n", nullptr, failed);
  // A failed entry may have hidden a fill, so it has the positions read again too.
  if ((failed || filled) && !RefreshOpenInterest() && GetCurrentList()) GetCurrentList()->ShowWarning();
  if (failed) RequestRefresh(0);
  return TRUE;
}

namespace {

// One order of a notice looked up and merged; false asks for the whole list again.
template <class Result, class Record, class Ask, class Merge>
bool LookUpOne(const QUILL_NOTIFY_RECORD& rec, Ask ask, Merge merge, LPCSTR lpszFail, LPCSTR lpszCall) {
  Result* result = nullptr;
  // A failed call and a null result are treated alike: both are logged with the order's ids, and
  // false is returned.
  if (!ask(&result) || !result) {
    Log()(8).Write("%s", lpszFail);
    Log()(8).Write("%s: ID1:%s ID2:%s OrderNo:%s \n", lpszCall, (LPCSTR)FieldText(rec.order.id1),
                   (LPCSTR)FieldText(rec.order.id2), (LPCSTR)FieldText(rec.order.number));
    return false;
  }
  Released hold{result};
  Record o{};
  // Evaluated from left to right, so merge runs only on a record that was really read.
  return result->GetResultCode() == 0 && result->GetOrderCount() > 0 && result->GetOrder(0, &o) && merge(o);
}

}  // namespace

// The order is looked up by its key, first id and number, then merged. Anything short of a merge,
// a closed order included, asks for the whole list.
BOOL CQuickTradeWnd4::QueryOneStock(const QUILL_NOTIFY_RECORD& rec) {
  LookUp l;
  l.obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!l.obj || !BuildAccountInfo(l.obj, l.acc.info)) return FALSE;
  QUILLP_QUERYORDERNO_INFO q{};
  q.nKey = rec.order.nKey;
  PutText(q.id1, FieldText(rec.order.id1), 19);
  PutText(q.number, FieldText(rec.order.number), 31);
  q.nWhat = 1;
  const bool merged = LookUpOne<ITSResultOrderMatch, QUILLP_QUERYORDER_RECORD>(
      rec, [&](ITSResultOrderMatch** out) { return QuillPGet_QueryOrderMatch2(l.obj, &l.acc.info, &q, out); },
      [&](const QUILLP_QUERYORDER_RECORD& o) { return UpdateOneStock(o, rec.order.nNotifyCode) != FALSE; },
      "CQuickTradeWnd4::QueryOneStock() QuillPGet_QueryOrderMatch2 fail\n", "QuillPGet_QueryOrderMatch2");
  if (!merged) RequestRefresh(0);
  return TRUE;
}

// Like the stock look-up, with the second id added and the open interest read again after a fill
// or a failure.
BOOL CQuickTradeWnd4::QueryOneFutopt(const QUILL_NOTIFY_RECORD& rec) {
  LookUp l;
  l.obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!l.obj || !BuildAccountInfo(l.obj, l.acc.info)) return FALSE;
  QUILLP_TFX_QUERYORDERNO_INFO q{};
  q.nKey = rec.order.nKey;
  PutText(q.id1, FieldText(rec.order.id1), 19);
  PutText(q.id2, FieldText(rec.order.id2), 19);
  PutText(q.number, FieldText(rec.order.number), 31);
  q.nWhat = 1;
  BOOL fill = FALSE;
  const bool merged = LookUpOne<ITSResultTFXOrderMatch, QUILLP_TFX_QUERYORDER_RECORD>(
      rec, [&](ITSResultTFXOrderMatch** out) { return QuillPGet_TFXQueryOrderMatch2(l.obj, &l.acc.info, &q, out); },
      [&](const QUILLP_TFX_QUERYORDER_RECORD& o) {
        if (UpdateOneFutopt(o, fill, rec.order.nNotifyCode)) return true;
        Log()(8).Write("CQuickTradeWnd4::QueryOneFutopt() UpdateOneFutopt fail\n");
        return false;
      },
      "CQuickTradeWnd4::QueryOneFutopt() QuillPGet_TFXQueryOrderMatch2 fail\n", "QuillPGet_TFXQueryOrderMatch2");
  // This only arms timers, so the open interest below is read before the list query goes out.
  if (!merged) RequestRefresh(0);
  if ((!merged || fill) && !RefreshOpenInterest() && GetCurrentList()) GetCurrentList()->ShowWarning();
  return TRUE;
}

// ---- merging one order

void CQuickTradeWnd4::ShowPriceOrders(double dPrice, int nSide, CMapStringToPtr* pBucket) {
  if (m_pLadder->GetSafeHwnd()) m_pLadder->UpdatePriceOrders(dPrice, nSide, pBucket);
}

// order is the newly read copy. The index finds the one filed earlier, reports its price in old
// and returns the bucket it left, so that its row can be redrawn without it. Nothing happens if
// none was filed.
void CQuickTradeWnd4::ForgetEarlierCopy(const COrder& order) {
  double old = -1.0;
  CMapStringToPtr* was = m_index.RemoveIndexedOrder(order, old);
  if (!was) return;
  // A market order's row outside simulated trading is the market row.
  ShowPriceOrders(order.m_nPriceType == 4 ? CQTOrderIndex::KeyPrice(order) : old, order.m_cBS, was);
}

void CQuickTradeWnd4::MergeOrder(COrder* pOrder, BOOL bZeroBucket) {
  // Price and side are read first, because the index takes the order over in IndexOrder and pOrder
  // must not be used after that.
  const double key = CQTOrderIndex::KeyPrice(*pOrder);
  const int side = pOrder->m_cBS;
  CMapStringToPtr* zero = nullptr;
  CMapStringToPtr* bucket = m_index.IndexOrder(pOrder, &zero);
  ShowPriceOrders(key, side, bucket);
  if (bZeroBucket && zero) ShowPriceOrders(0, side, zero);
}

// FALSE asks the caller for the whole list; TRUE means there is nothing more to do, which includes
// an order of another product.
BOOL CQuickTradeWnd4::UpdateOneStock(const QUILLP_QUERYORDER_RECORD& rec, int nCode) {
  auto o = std::make_unique<COrder>();
  if (!o->ImportQueryResData(rec)) return FALSE;
  // Changed by the broker (a new price): its earlier copy leaves its row.
  if (nCode == 6) ForgetEarlierCopy(*o);
  // An order that is over asks for the whole list again.
  if (CQTOrderIndex::IsClosed(*o)) return FALSE;
  if (o->m_strSymbolID.CompareNoCase(m_pLadder->GetSymbol()) != 0) return TRUE;
  PrepareOrder(*o);
  MergeOrder(o.release(), TRUE);
  return TRUE;
}

BOOL CQuickTradeWnd4::UpdateOneFutopt(const QUILLP_TFX_QUERYORDER_RECORD& rec, BOOL& bHasFill, int nCode) {
  auto o = std::make_unique<COrder>();
  if (!o->ImportQueryFutOptData(rec)) return FALSE;
  if (o->m_strSymbolID.CompareNoCase(m_pLadder->GetSymbol()) != 0) return TRUE;
  PrepareOrder(*o);
  // Set before the test for a closed order. On the earlier returns it keeps the caller's value, so
  // callers start it at FALSE.
  bHasFill = o->m_nMatchVol != 0;
  if (nCode == 6) ForgetEarlierCopy(*o);
  // Over (cancelled elsewhere): its state is part of its key, so filing it
  // would leave the working copy on its row; the whole list is asked again.
  if (CQTOrderIndex::IsClosed(*o)) return FALSE;
  MergeOrder(o.release(), FALSE);
  return TRUE;
}
