/*
 * Passes trade notices on to registered windows and reads the active service's orders and fills
 * into records for the caller. The windows sit in one list for the whole process; a notice first
 * drops those that no longer exist, then posts a message to the rest. A symbol's deal type of 99
 * marks an invalid key, and the data query answers it with no records. Order and fill queries
 * share one template that makes the request, walks the rows and releases the objects.
 */
#include "TradeCenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "QuillProxy2.h"
#include "VeltSim.h"
#include "zephStock.h"

namespace {

// Allocated once and never freed, so the list can still be used while static objects are destroyed
// at exit.
std::vector<HWND>& Windows() {
  static auto* w = new std::vector<HWND>;
  return *w;
}

template <size_t N>
void Put(char (&dst)[N], const char* s) {
  const size_t n = s ? strnlen(s, N - 1) : 0;
  if (n) std::memcpy(dst, s, n);
  dst[n] = 0;
}

// Runs a query of the active service and hands each row of its typed result to each.
template <class Typed, class Row, class MakeReq, class Extract, class Each>
int Query(const QUILLP_QUERY_INFO& q, MakeReq make, Extract extract, Each each) {
  ITSObject* obj = DealMgr()->GetTSObject(NULL);
  if (!obj) return 0;
  ITSRequest* rq = nullptr;
  ITSResult* r = nullptr;
  int n = 0;
  // The chain stops at the first failure, so r is read only after the request succeeded. Whatever
  // was obtained is released below on every path, and a row that cannot be read is left out of the
  // count.
  if (make(obj, &rq, &q) && DealMgr()->HandleRequest(rq, &r, 0) && r->GetResultCode() == 0) {
    Typed* typed = nullptr;
    if (extract(r, &typed)) {
      for (int i = 0; i < typed->GetCount(); ++i) {
        Row row{};
        if (typed->GetRecord(i, &row)) n += each(row);
      }
      typed->Release();
    }
  }
  if (r) r->Release();
  if (rq) rq->Release();
  obj->Release();
  return n;
}

}  // namespace

BOOL CTradeCenter::AddNotifyWnd(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd)) return FALSE;
  if (std::find(Windows().begin(), Windows().end(), hWnd) == Windows().end()) Windows().push_back(hWnd);
  return TRUE;
}

BOOL CTradeCenter::RemoveNotifyWnd(HWND hWnd) {
  auto it = std::find(Windows().begin(), Windows().end(), hWnd);
  if (it == Windows().end()) return FALSE;
  Windows().erase(it);
  return TRUE;
}

void CTradeCenter::OnTradeNotify(int nKind) {
  if (nKind < QUILL_NOTIFY_LISTS || nKind > QUILL_NOTIFY_ORDER) return;
  std::vector<HWND>& w = Windows();
  w.erase(std::remove_if(w.begin(), w.end(), [](HWND h) { return !::IsWindow(h); }), w.end());
  // Posted: a chart reloads its marks after the notice's own handling.
  for (HWND h : w) ::PostMessageA(h, WM_TRADE_DATA_CHANGE, 0, 0);
}

int CTradeCenter::GetDealType(const CStockKey* pKey) {
  if (!pKey || !pKey->IsAttrValid()) return 99;
  return COrderUtil::GetDealKind(pKey->GetSymbolType(), pKey->GetSubType());
}

int CTradeCenter::GetQueryData(int nDealType, int nKind, LPCSTR lpszAccount, LPCSTR lpszSymbol, CPtrArray& out) {
  if (nDealType == 99 || !lpszSymbol || !*lpszSymbol || (nKind != 0 && nKind != 1)) return 0;
  // m must stay in scope while s is used, since s points into that market. With no market or no
  // such symbol, prices get 2 decimals.
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  const sim::Symbol* s = m ? m->GetUniverse().FindSymbol(lpszSymbol) : nullptr;
  const int decimals = s ? s->decimals : 2;
  QUILLP_QUERY_INFO q{};
  Put(q.account, lpszAccount);
  Put(q.product, lpszSymbol);
  // CPtrArray keeps bare pointers and never deletes them, so the caller must free the records. The
  // 1 returned is what Query adds up.
  auto add = [&](long long t, double price, int side, int priceType, int kind, int vol) {
    auto* rec = new CTradeCenterRec;
    rec->tTime = t;
    rec->dPrice = price;
    rec->nDecimals = decimals;
    rec->cBS = side == 2 ? 'S' : 'B';
    rec->nPriceType = priceType;
    rec->nKind = kind;
    rec->nVol = vol;
    out.Add(rec);
    return 1;
  };
  if (nKind == 0)
    return Query<ITSResultQueryOrder, QUILLP_QUERYORDER_RECORD>(
        q, QuillPRequest_QueryAll, QuillPResult_QueryAll, [&](const QUILLP_QUERYORDER_RECORD& r) {
          return add(r.llCreateTime, r.dPrice, r.nSide, r.nPriceType, 0, r.nQuantity);
        });
  return Query<ITSResultQueryMatch, QUILLP_QUERYMATCH_RECORD>(
      q, QuillPRequest_QueryMatch, QuillPResult_QueryMatch,
      [&](const QUILLP_QUERYMATCH_RECORD& r) { return add(r.llTime, r.dPrice, r.nSide, 0, 1, r.nQuantity); });
}
