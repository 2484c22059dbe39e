// The proxy's further queries: requests with their typed results for order
// details, past days and the worker's holdings, queries by name, the
// synchronous look-ups of one order, and the start-up calls.
#include "QuillQueries.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DirectCarrier.h"  // Put, Wipe
#include "QuillProxyParts.h"
#include "QuillQueryCarrier.h"

namespace quill {
namespace {

template <size_t N>
std::string Text(const char (&src)[N]) {
  return std::string(src, strnlen(src, N));
}

enum class QKind {
  OrderDetail, TFXOrderDetail, HisOrderDetail, TFXHisOrderDetail, HisMatch, TFXHisMatch,
  MyHolding, HKMyHolding, TFXMyOI, Mix, Book,
  Order, TFXOrder  // one order's own row, of the request's account
};

bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// One class answers every typed result of these queries; a result holds one kind.
class QueryResult : public Counted<ITSResult>,
                    public ITSResultQueryOrderDetail,
                    public ITSResultTFXQueryOrderDetail,
                    public ITSResultQueryHisOrderDetail,
                    public ITSResultQueryMatch,
                    public ITSResultTFXQueryMatch,
                    public ITSResultHolding,
                    public ITSResultHKHolding,
                    public ITSResultTFXQueryOI,
                    public ITSResultMIX,
                    public ITSResultBook {
 public:
  explicit QueryResult(QKind k) : kind(k) {}
  long AddRef() override { return Counted<ITSResult>::AddRef(); }
  long Release() override { return Counted<ITSResult>::Release(); }
  int GetResultCode() override { return answer.code; }
  const char* GetErrorCode() override { return answer.errorCode.c_str(); }
  const char* GetMessageText() override { return answer.text.c_str(); }
  const char* GetText() override { return text.c_str(); }

  int GetCount() override {
    switch (kind) {
      case QKind::OrderDetail: case QKind::Order: return Size(details);
      case QKind::TFXOrderDetail: case QKind::TFXHisOrderDetail: case QKind::TFXOrder: return Size(tfxDetails);
      case QKind::HisOrderDetail: return Size(hisDetails);
      case QKind::HisMatch: return Size(matches);
      case QKind::TFXHisMatch: return Size(tfxMatches);
      case QKind::MyHolding: return Size(holdings);
      case QKind::HKMyHolding: return Size(hkHoldings);
      case QKind::TFXMyOI: return Size(oi);
      case QKind::Mix: return 0;
      case QKind::Book: return Size(book);
    }
    return 0;
  }
  int GetRecord(int i, QUILLP_QUERYORDERDETAIL_RECORD* out) override { return CopyRecord(details, i, out); }
  int GetRecord(int i, QUILLP_TFX_QUERYORDERDETAIL_RECORD* out) override { return CopyRecord(tfxDetails, i, out); }
  int GetRecord(int i, QUILLP_QUERYHISORDERDETAIL_RECORD* out) override { return CopyRecord(hisDetails, i, out); }
  int GetRecord(int i, QUILLP_QUERYMATCH_RECORD* out) override { return CopyRecord(matches, i, out); }
  int GetRecord(int i, QUILLP_TFX_QUERYMATCH_RECORD* out) override { return CopyRecord(tfxMatches, i, out); }
  int GetRecord(int i, QUILLP_HOLDING_RECORD* out) override { return CopyRecord(holdings, i, out); }
  int GetRecord(int i, QUILLP_HOLDING_RECORD_HK* out) override { return CopyRecord(hkHoldings, i, out); }
  int GetRecord(int i, QUILLP_TFX_OI_RECORD* out) override { return CopyRecord(oi, i, out); }
  // Detail rows are keyed by order, row kind and when the row happened.
  int Merge(const QUILLP_QUERYORDERDETAIL_RECORD* r, int code) override { return MergeRecord(details, r, code, SameRow<QUILLP_QUERYORDERDETAIL_RECORD>); }
  int Merge(const QUILLP_TFX_QUERYORDERDETAIL_RECORD* r, int code) override {
    return MergeRecord(tfxDetails, r, code, SameRow<QUILLP_TFX_QUERYORDERDETAIL_RECORD>);
  }
  int Merge(const QUILLP_QUERYHISORDERDETAIL_RECORD* r, int code) override {
    return MergeRecord(hisDetails, r, code, SameRow<QUILLP_QUERYHISORDERDETAIL_RECORD>);
  }
  int Merge(const QUILLP_QUERYMATCH_RECORD* r, int code) override { return MergeRecord(matches, r, code, SameMatch); }
  int Merge(const QUILLP_TFX_QUERYMATCH_RECORD* r, int code) override {
    return MergeRecord(tfxMatches, r, code, [](const auto& a, const auto& b) { return SameMatch(a.match, b.match); });
  }
  int Merge(const QUILLP_HOLDING_RECORD* r, int code) override { return MergeRecord(holdings, r, code, SameHolding); }
  int Merge(const QUILLP_HOLDING_RECORD_HK* r, int code) override {
    return MergeRecord(hkHoldings, r, code, [](const auto& a, const auto& b) { return SameHolding(a.holding, b.holding); });
  }
  int Merge(const QUILLP_TFX_OI_RECORD* r, int code) override {
    return MergeRecord(oi, r, code, [](const auto& a, const auto& b) {
      return SameText(a.account, b.account) && SameText(a.symbol, b.symbol) && a.nSide == b.nSide;
    });
  }

  int GetPart(int i) override { return InBook(i) ? book[size_t(i)].part : -1; }
  const char* GetAccount(int i) override { return InBook(i) ? book[size_t(i)].account.c_str() : ""; }
  int GetFieldCount(int i) override { return InBook(i) ? Size(book[size_t(i)].fields) : 0; }
  const char* GetFieldName(int i, int f) override { return InField(i, f) ? book[size_t(i)].fields[size_t(f)].first.c_str() : ""; }
  const char* GetFieldValue(int i, int f) override {
    return InField(i, f) ? book[size_t(i)].fields[size_t(f)].second.c_str() : "";
  }

  QKind kind;
  QuillAnswer answer;
  std::string text;
  std::vector<QuillBookRow> book;
  std::vector<QUILLP_QUERYORDERDETAIL_RECORD> details;
  std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD> tfxDetails;
  std::vector<QUILLP_QUERYHISORDERDETAIL_RECORD> hisDetails;
  std::vector<QUILLP_QUERYMATCH_RECORD> matches;
  std::vector<QUILLP_TFX_QUERYMATCH_RECORD> tfxMatches;
  std::vector<QUILLP_HOLDING_RECORD> holdings;
  std::vector<QUILLP_HOLDING_RECORD_HK> hkHoldings;
  std::vector<QUILLP_TFX_OI_RECORD> oi;

 private:
  bool InBook(int i) const { return i >= 0 && i < Size(book); }
  bool InField(int i, int f) const { return InBook(i) && f >= 0 && f < Size(book[size_t(i)].fields); }
  template <class T>
  static int Size(const std::vector<T>& v) {
    return static_cast<int>(v.size());
  }
  template <class R>
  static bool SameRow(const R& a, const R& b) {
    return SameText(a.account, b.account) && SameText(a.number, b.number) && a.nRowKind == b.nRowKind &&
           a.nRowDate == b.nRowDate && a.nRowTime == b.nRowTime && a.nVolume == b.nVolume;
  }
  static bool SameMatch(const QUILLP_QUERYMATCH_RECORD& a, const QUILLP_QUERYMATCH_RECORD& b) {
    return SameText(a.account, b.account) && a.nFillNo == b.nFillNo;
  }
  static bool SameHolding(const QUILLP_HOLDING_RECORD& a, const QUILLP_HOLDING_RECORD& b) {
    return SameText(a.account, b.account) && SameText(a.symbol, b.symbol) && a.nKind == b.nKind;
  }
};

QuillAnswer NotCarried() {
  QuillAnswer a;
  a.code = -3;
  a.text = "the carrier does not answer this query";
  return a;
}

// A request of these queries: the work is a call on the carrier.
class QueryRequest : public ProxyRequest<QueryResult, QKind, ITSObject> {
 public:
  using Work = std::function<QuillAnswer(IQuillCarrier& carrier, const std::string& service, QueryResult& r)>;
  // The work of a request of one account (SetAccountInfo's).
  using AccountWork =
      std::function<QuillAnswer(IQuillQueries& q, const std::string& service, const std::string& account, QueryResult& r)>;
  QueryRequest(QKind k, ITSObject* obj, Work work) : ProxyRequest(k, obj), m_work(std::move(work)) {}
  QueryRequest(QKind k, ITSObject* obj, AccountWork work) : ProxyRequest(k, obj), m_accountWork(std::move(work)) {}

 private:
  void Answer(IQuillCarrier& c, const std::string& service, QueryResult& r) override {
    if (!m_accountWork) {
      r.answer = m_work(c, service, r);
    } else if (!m_hasAccount) {
      r.answer = NoAccountAnswer();
    } else {
      IQuillQueries* q = c.Queries();
      r.answer = q ? m_accountWork(*q, service, Text(m_account.account), r) : NotCarried();
    }
  }

  Work m_work;
  AccountWork m_accountWork;
};

BOOL Make(ITSObject* obj, ITSRequest** out, const void* info, QKind k, QueryRequest::Work work) {
  if (!obj || !IsProxyObject(obj) || !out || !info) {
    ProxyLog(8, "QuillProxy2: a request without its object, record or out pointer");
    return FALSE;
  }
  *out = new QueryRequest(k, obj, std::move(work));
  return TRUE;
}

// The work of a further query: refused when the carrier has none.
template <class F>
QueryRequest::Work Further(F f) {
  return [f](IQuillCarrier& c, const std::string& service, QueryResult& r) {
    IQuillQueries* q = c.Queries();
    return q ? f(*q, service, r) : NotCarried();
  };
}

template <class Typed>
BOOL Typed_(ITSResult* result, Typed** out, std::initializer_list<QKind> kinds) {
  return TypedResult<QueryResult>(result, out, kinds);
}

class Param : public Counted<ITSParam> {
 public:
  int SetParam(const char* name, const char* value) override {
    if (!name) return 0;
    for (auto& p : values)
      if (p.first == name) return p.second = value ? value : "", 1;
    values.emplace_back(name, value ? value : "");
    return 1;
  }
  int GetCount() override { return static_cast<int>(values.size()); }
  const char* GetName(int i) override { return InRange(i) ? values[static_cast<size_t>(i)].first.c_str() : ""; }
  const char* GetValue(int i) override { return InRange(i) ? values[static_cast<size_t>(i)].second.c_str() : ""; }
  ~Param() override {
    for (auto& p : values) Wipe(p.second);  // a value may be a password
  }
  std::vector<std::pair<std::string, std::string>> values;

 private:
  bool InRange(int i) const { return i >= 0 && i < static_cast<int>(values.size()); }
};

// A look-up's answer.
template <class Base, class OrderRec, class MatchRec>
class OrderMatchResult : public Counted<Base> {
 public:
  int GetResultCode() override { return answer.code; }
  const char* GetMessageText() override { return answer.text.c_str(); }
  int GetOrderCount() override { return static_cast<int>(orders.size()); }
  int GetOrder(int i, OrderRec* out) override { return CopyRecord(orders, i, out); }
  int GetMatchCount() override { return static_cast<int>(matches.size()); }
  int GetMatch(int i, MatchRec* out) override { return CopyRecord(matches, i, out); }
  QuillAnswer answer;
  std::vector<OrderRec> orders;
  std::vector<MatchRec> matches;

};
using StockOrderMatch = OrderMatchResult<ITSResultOrderMatch, QUILLP_QUERYORDER_RECORD, QUILLP_QUERYMATCH_RECORD>;
using TFXOrderMatchResult =
    OrderMatchResult<ITSResultTFXOrderMatch, QUILLP_TFX_QUERYORDER_RECORD, QUILLP_TFX_QUERYMATCH_RECORD>;

// Runs a look-up now: TRUE when it found the order; the result (with its
// code) is given either way once the call could run.
template <class R, class F>
BOOL LookUp(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account, const void* info, R** out, const char* what, F f) {
  if (!out) return FALSE;
  *out = nullptr;
  if (!obj || !IsProxyObject(obj) || !account || !info) {
    ProxyLog(8, std::string("QuillProxy2: ") + what + " without its object, account or record");
    return FALSE;
  }
  IQuillCarrier* c = ProxyCarrier();
  IQuillQueries* q = c ? c->Queries() : nullptr;
  auto* r = new R();
  if (!c) {
    r->answer.code = -1;
    r->answer.text = "the proxy is not started";
  } else if (!q) {
    r->answer = NotCarried();
  } else {
    r->answer = f(*q, obj->GetServiceID(), Text(account->account), *r);
  }
  if (r->answer.code) ProxyLog(32, std::string("QuillProxy2: ") + what + ": " + r->answer.text);
  *out = r;
  return r->answer.code == 0;
}

}  // namespace
}  // namespace quill

using namespace quill;

// ---- life -------------------------------------------------------------------

int QuillProcessCmdLine(const char*, int* out1, int* out2) {
  // No option of ours ends the start: the caller's go-on flag is 1.
  if (out1) *out1 = 1;
  if (out2) *out2 = 0;
  return 1;
}

BOOL QuillInitData(const char*, const char*, const char*, const char*, const char*, const char*) {
  // The data servers are the simulated market's; the texts choose nothing here.
  if (!ProxyInited()) {
    ProxyLog(8, "QuillInitData before QuillInit");
    return FALSE;
  }
  return TRUE;
}

BOOL QuillRegisterClassFactory() {
  if (!ProxyInited()) {
    ProxyLog(8, "QuillRegisterClassFactory before QuillInit");
    return FALSE;
  }
  return TRUE;
}

// ---- order details and past days ------------------------------------------------

BOOL QuillPRequest_QueryOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  const std::string number = info ? Text(info->branch) : "";  // the number travels in the second text
  return Make(obj, out, info, QKind::OrderDetail, Further([number](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.OrderDetail(s, number, r.details);
              }));
}
BOOL QuillPRequest_TFXQueryOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  const std::string number = info ? Text(info->branch) : "";
  return Make(obj, out, info, QKind::TFXOrderDetail,
              Further([number](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.TFXOrderDetail(s, number, r.tfxDetails);
              }));
}
// One order's own row: the order found among the account's (by id for
// securities, by number for futures and options), then its first detail row.
template <class Row>
void OwnRowOnly(std::vector<Row>& rows) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& x) { return x.nRowKind != 0; }), rows.end());
}

BOOL QuillPRequest_QueryOrder(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  const int id = info ? std::atoi(Text(info->account).c_str()) : 0;  // the order id travels in the first text
  if (!obj || !IsProxyObject(obj) || !out || !info) {
    ProxyLog(8, "QuillPRequest_QueryOrder: without its object, record or out pointer");
    return FALSE;
  }
  *out = new QueryRequest(QKind::Order, obj, QueryRequest::AccountWork([id](IQuillQueries& q, const std::string& s,
                                                                            const std::string& account, QueryResult& r) {
    std::vector<QUILLP_QUERYORDER_RECORD> orders;
    std::vector<QUILLP_QUERYMATCH_RECORD> matches;
    // The carrier finds the order among the account's (its refusal when it is not there).
    QuillAnswer a = q.OrderMatch(s, account, id, "", orders, matches);
    if (a.code || orders.empty()) return a;
    a = q.OrderDetail(s, Text(orders.front().number), r.details);
    OwnRowOnly(r.details);
    return a;
  }));
  return TRUE;
}
BOOL QuillPRequest_TFXQueryOrder(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  const std::string number = info ? Text(info->account) : "";  // the order number travels in the first text
  if (!obj || !IsProxyObject(obj) || !out || !info) {
    ProxyLog(8, "QuillPRequest_TFXQueryOrder: without its object, record or out pointer");
    return FALSE;
  }
  *out = new QueryRequest(QKind::TFXOrder, obj,
                          QueryRequest::AccountWork([number](IQuillQueries& q, const std::string& s,
                                                             const std::string& account, QueryResult& r) {
                            std::vector<QUILLP_TFX_QUERYORDER_RECORD> orders;
                            std::vector<QUILLP_TFX_QUERYMATCH_RECORD> matches;
                            QuillAnswer a = q.TFXOrderMatch(s, account, 0, number, orders, matches);
                            if (a.code || orders.empty()) return a;
                            a = q.TFXOrderDetail(s, number, r.tfxDetails);
                            OwnRowOnly(r.tfxDetails);
                            return a;
                          }));
  return TRUE;
}
BOOL QuillPResult_QueryOrder(ITSResult* result, ITSResultQueryOrderDetail** out) {
  return Typed_(result, out, {QKind::Order});
}
BOOL QuillPResult_TFXQueryOrder(ITSResult* result, ITSResultTFXQueryOrderDetail** out) {
  return Typed_(result, out, {QKind::TFXOrder});
}

BOOL QuillPRequest_QueryHisOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info) {
  const QUILLP_QUERYHISORDER_INFO h = info ? *info : QUILLP_QUERYHISORDER_INFO{};
  return Make(obj, out, info, QKind::HisOrderDetail, Further([h](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.HisOrderDetail(s, h, r.hisDetails);
              }));
}
BOOL QuillPRequest_TFXQueryHisOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info) {
  const QUILLP_QUERYHISORDER_INFO h = info ? *info : QUILLP_QUERYHISORDER_INFO{};
  return Make(obj, out, info, QKind::TFXHisOrderDetail,
              Further([h](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.TFXHisOrderDetail(s, h, r.tfxDetails);
              }));
}
BOOL QuillPRequest_QueryHisMatch2(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info) {
  const QUILLP_QUERYHISORDER_INFO h = info ? *info : QUILLP_QUERYHISORDER_INFO{};
  return Make(obj, out, info, QKind::HisMatch, Further([h](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.HisMatches(s, h, r.matches);
              }));
}
BOOL QuillPRequest_TFXQueryHisMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info) {
  const QUILLP_QUERYHISORDER_INFO h = info ? *info : QUILLP_QUERYHISORDER_INFO{};
  return Make(obj, out, info, QKind::TFXHisMatch, Further([h](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.TFXHisMatches(s, h, r.tfxMatches);
              }));
}
BOOL QuillPResult_QueryOrderDetail(ITSResult* result, ITSResultQueryOrderDetail** out) {
  return Typed_(result, out, {QKind::OrderDetail});
}
BOOL QuillPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** out) {
  return Typed_(result, out, {QKind::TFXOrderDetail});
}
BOOL QuillPResult_QueryHisOrderDetail(ITSResult* result, ITSResultQueryHisOrderDetail** out) {
  return Typed_(result, out, {QKind::HisOrderDetail});
}
BOOL QuillPResult_TFXQueryHisOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** out) {
  return Typed_(result, out, {QKind::TFXHisOrderDetail});
}
BOOL QuillPResult_QueryHisMatch2(ITSResult* result, ITSResultQueryMatch** out) {
  return Typed_(result, out, {QKind::HisMatch});
}
BOOL QuillPResult_TFXQueryHisMatch(ITSResult* result, ITSResultTFXQueryMatch** out) {
  return Typed_(result, out, {QKind::TFXHisMatch});
}

// ---- the worker's holdings ------------------------------------------------------

BOOL QuillPRequest_QueryMyHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  QUILLP_QUERY_INFO q = info ? *info : QUILLP_QUERY_INFO{};
  q.account[0] = q.product[0] = 0;  // every account of the login, every symbol
  return Make(obj, out, info, QKind::MyHolding, [q](IQuillCarrier& c, const std::string& s, QueryResult& r) {
    return c.QueryMyHoldings(s, q, r.holdings);
  });
}
BOOL QuillPRequest_QueryHKMyHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info) {
  QUILLP_QUERY_INFO q = info ? *info : QUILLP_QUERY_INFO{};
  q.account[0] = q.product[0] = 0;
  return Make(obj, out, info, QKind::HKMyHolding, [q](IQuillCarrier& c, const std::string& s, QueryResult& r) {
    return c.QueryHKMyHoldings(s, q, r.hkHoldings);
  });
}
BOOL QuillPRequest_TFXQueryMyOI(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info) {
  QUILLP_QUERY_INFO q{};
  if (info) {
    q.nDate = info->nDate;
    q.nTradeType = info->nTradeType;
  }
  return Make(obj, out, info, QKind::TFXMyOI, [q](IQuillCarrier& c, const std::string& s, QueryResult& r) {
    return c.QueryTFXMyOI(s, q, r.oi);
  });
}
BOOL QuillPResult_QueryMyHolding(ITSResult* result, ITSResultHolding** out) {
  return Typed_(result, out, {QKind::MyHolding});
}
BOOL QuillPResult_QueryHKMyHolding(ITSResult* result, ITSResultHKHolding** out) {
  return Typed_(result, out, {QKind::HKMyHolding});
}
BOOL QuillPResult_TFXQueryMyOI(ITSResult* result, ITSResultTFXQueryOI** out) {
  return Typed_(result, out, {QKind::TFXMyOI});
}

// ---- queries by name --------------------------------------------------------------

BOOL QuillPCreateTSParam(ITSParam** out) {
  if (!out) return FALSE;
  *out = new Param();
  return TRUE;
}

BOOL QuillPRequest_MIXQueryData(ITSObject* obj, ITSRequest** out, const char* name, ITSParam* params) {
  const std::string n = name ? name : "";
  Param* p = dynamic_cast<Param*>(params);
  if (params && !p) {
    ProxyLog(8, "QuillPRequest_MIXQueryData: the parameters are not the proxy's");
    return FALSE;
  }
  if (p) p->AddRef();  // read when the request runs
  std::shared_ptr<Param> hold(p, [](Param* x) {
    if (x) x->Release();
  });
  return Make(obj, out, name, QKind::Mix, Further([n, hold](IQuillQueries& q, const std::string& s, QueryResult& r) {
                static const std::vector<std::pair<std::string, std::string>> none;
                return q.Mix(s, n, hold ? hold->values : none, r.text);
              }));
}

BOOL QuillPResult_MIXQueryData(ITSResult* result, ITSResultMIX** out) { return Typed_(result, out, {QKind::Mix}); }

// ---- account books ----------------------------------------------------------------

BOOL QuillPRequest_QueryBook(ITSObject* obj, ITSRequest** out, const QUILLP_BOOK_INFO* info) {
  const QUILLP_BOOK_INFO b = info ? *info : QUILLP_BOOK_INFO{};
  return Make(obj, out, info, QKind::Book, Further([b](IQuillQueries& q, const std::string& s, QueryResult& r) {
                return q.Book(s, b, r.book);
              }));
}

BOOL QuillPResult_QueryBook(ITSResult* result, ITSResultBook** out) { return Typed_(result, out, {QKind::Book}); }

// ---- look-ups of one order -----------------------------------------------------------

BOOL QuillPGet_QueryOrderMatch(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account, const QUILLP_QUERYOID_INFO* info,
                               ITSResultOrderMatch** out) {
  StockOrderMatch* r = nullptr;
  const BOOL ok = LookUp(obj, account, info, &r, "QuillPGet_QueryOrderMatch",
                         [&](IQuillQueries& q, const std::string& s, const std::string& a, StockOrderMatch& res) {
                           return q.OrderMatch(s, a, info->nId, Text(info->id), res.orders, res.matches);
                         });
  if (out) *out = r;
  else if (r) r->Release();
  return ok;
}

BOOL QuillPGet_QueryOrderMatch2(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                const QUILLP_QUERYORDERNO_INFO* info, ITSResultOrderMatch** out) {
  StockOrderMatch* r = nullptr;
  const BOOL ok = LookUp(obj, account, info, &r, "QuillPGet_QueryOrderMatch2",
                         [&](IQuillQueries& q, const std::string& s, const std::string& a, StockOrderMatch& res) {
                           return q.OrderMatch(s, a, 0, Text(info->number), res.orders, res.matches);
                         });
  if (out) *out = r;
  else if (r) r->Release();
  return ok;
}

BOOL QuillPGet_TFXQueryOrderMatch(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                  const QUILLP_TFX_QUERYOID_INFO* info, ITSResultTFXOrderMatch** out) {
  TFXOrderMatchResult* r = nullptr;
  const BOOL ok = LookUp(obj, account, info, &r, "QuillPGet_TFXQueryOrderMatch",
                         [&](IQuillQueries& q, const std::string& s, const std::string& a, TFXOrderMatchResult& res) {
                           return q.TFXOrderMatch(s, a, info->nId, Text(info->id), res.orders, res.matches);
                         });
  if (out) *out = r;
  else if (r) r->Release();
  return ok;
}

BOOL QuillPGet_TFXQueryOrderMatch2(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                   const QUILLP_TFX_QUERYORDERNO_INFO* info, ITSResultTFXOrderMatch** out) {
  TFXOrderMatchResult* r = nullptr;
  const BOOL ok = LookUp(obj, account, info, &r, "QuillPGet_TFXQueryOrderMatch2",
                         [&](IQuillQueries& q, const std::string& s, const std::string& a, TFXOrderMatchResult& res) {
                           return q.TFXOrderMatch(s, a, 0, Text(info->number), res.orders, res.matches);
                         });
  if (out) *out = r;
  else if (r) r->Release();
  return ok;
}

BOOL QuillPGet_TFXQueryOI(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account, const QUILLP_TFX_QUERYOI_INFO* info,
                          ITSResultTFXQueryOI** out, const QUILLP_FILTER_INFO* filter) {
  if (!out) return FALSE;
  *out = nullptr;
  if (!obj || !IsProxyObject(obj) || !account || !info) {
    ProxyLog(8, "QuillProxy2: QuillPGet_TFXQueryOI without its object, account or record");
    return FALSE;
  }
  IQuillCarrier* c = ProxyCarrier();
  auto* r = new QueryResult(QKind::TFXMyOI);
  QUILLP_QUERY_INFO q{};
  q.nDate = info->nDate;
  q.nTradeType = info->nTradeType;
  Put(q.account, Text(account->account));
  if (filter) Put(q.product, Text(filter->product));
  if (c) {
    r->answer = c->QueryTFXOI(obj->GetServiceID(), q, r->oi);
  } else {
    r->answer.code = -1;
    r->answer.text = "the proxy is not started";
  }
  if (r->answer.code) ProxyLog(32, "QuillProxy2: QuillPGet_TFXQueryOI: " + r->answer.text);
  *out = r;
  return r->answer.code == 0;
}

