// The web-service carrier's futures and options orders: new orders, changes
// and cancels of a futures account go over tsWend's class 4 pages (efOrder,
// efModifyOrder, efMultiCancelOrder) under the session that sees the
// account; the proxy's record is the broker's order as the direct carrier
// answers it, found by the number the page's typed record names.
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>

#include "TsWendCarrier.h"
#include "sim/Broker.h"
#include "sim/Secret.h"
#include "sim/Universe.h"

namespace quill {
namespace {

// A futures or option code without its market suffix ("TXF202601").
std::string CodeOf(const std::string& symbol) { return symbol.substr(0, symbol.find('.')); }
// Only the third character decides: a code such as "TXO..." gives "2", "TXF202601" gives "1", and
// so does a code of two characters or fewer. A market suffix does no harm, so a full symbol can be
// passed as well.
std::string ProductOf(const std::string& code) { return code.size() > 2 && code[2] == 'O' ? "2" : "1"; }
// Codes 1 and 2 stand for 'F' and 'I'; any other letter goes out as "0". ListedOrder maps the same
// digits back, with 'R' for the rest.
std::string TifCode(char tif) { return tif == 'F' ? "1" : tif == 'I' ? "2" : "0"; }

// The list holds bare pointers, so the first is taken as the base type and then checked by
// dynamic_cast: an empty list or a record of another kind gives null. The result points at the
// record in the list, not at a copy, so it must not be used once the blocks are gone.
CFutureOrderRecord* FirstFutureOrder(CResultBlocks& blocks) {
  return blocks.m_records.GetSize()
             ? dynamic_cast<CFutureOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
             : nullptr;
}

}  // namespace

// Wraps the one account and the one row of values in the pointer lists the DLL call takes. The
// lists point at locals and at the caller's account, so they hold only for the length of this
// call. The pages read the values by position, which is why callers pass empty strings for items
// they don't use. The callers take a result of 1 as success and anything else as a refusal
// described in blocks.
int TsWendCarrier::PostRow(int requestClass, int command, CAccountRec& account, CSignatureRec* signature,
                           const std::vector<std::string>& values, const CPtrArray* helpers, CString& doc,
                           CResultBlocks& blocks) {
  CParamRow row;
  for (const std::string& v : values) row.Add(v.c_str());
  CPtrArray accounts, rows;
  accounts.Add(&account);
  rows.Add(&row);
  // Without helpers of its own a page gets the row itself in their place; only FutureChangeOrder
  // passes a separate list.
  return m_dll->Request(requestClass, command, &accounts, signature, &rows, helpers ? helpers : &rows, &doc, &blocks);
}

// An unset id serves nothing, so an empty service name doesn't match by accident.
bool TsWendCarrier::ServesFutures(const std::string& service) const {
  return !m_futuresServiceId.empty() && service == m_futuresServiceId;
}

// Finds the user whose session sees the order's account and fills the account and signature
// records for PostRow. On false neither record has been filled, and the caller must hand the order
// on instead of posting it.
bool TsWendCarrier::OrderSender(const std::string& s, const QUILLP_ORDER_INFO& i, CAccountRec& rec,
                                CSignatureRec& sig) {
  const std::string account = TsText(i.account, sizeof i.account);
  std::string userId;
  if (!SessionUser(s, account, userId)) return false;
  LoginAccount(account, userId, rec);
  // The caller's signature stays in field 0 until the order has been posted; both order methods
  // empty it right after PostRow.
  sig.fields[0] = TsText(i.signature, sizeof i.signature).c_str();
  return true;
}

bool TsWendCarrier::ServesOverseas(const std::string& service) const {
  return !m_overseasServiceId.empty() && service == m_overseasServiceId;
}

// eHKOrder's row: p0 market, p1 code, p2 price type (0 limit, 1 at market),
// p3 side code (1 buy, 2 sell; tsWend sends it as a letter), p4 price,
// p5 shares, p6 time in force, p7 the client order id.
QuillAnswer TsWendCarrier::OverseasNewOrder(const std::string& s, const QUILLP_ORDER_INFO& i,
                                            QUILLP_QUERYORDER_RECORD& o) {
  const std::string account = TsText(i.account, sizeof i.account), symbol = TsText(i.symbol, sizeof i.symbol);
  CAccountRec rec;
  CSignatureRec sig;
  if (!OrderSender(s, i, rec, sig)) return m_direct->NewOrder(s, i, o);  // it refuses: not this login's
  // Price type 4 is a market order. The page then gets the flag "1" and an empty price, whatever
  // dPrice holds.
  const bool market = i.nPriceType == 4;
  // A market sell of 200 "0005.HK" with 'F' and client id "A1" becomes HK, 0005, 1, 2, an empty
  // price, 200, F, A1. Any side but 'S' counts as a buy, and any time in force but 'F' or 'I' as
  // "R".
  const std::vector<std::string> row = {"HK", CodeOf(symbol), market ? "1" : "0", i.cSide == 'S' ? "2" : "1",
                                        market ? std::string() : PriceText(i.dPrice), std::to_string(i.nQuantity),
                                        i.cTif == 'F' ? "F" : i.cTif == 'I' ? "I" : "R",
                                        TsText(i.clientId, sizeof i.clientId)};
  CString doc;
  CResultBlocks blocks;
  const int rc = PostRow(5, 1, rec, &sig, row, nullptr, doc, blocks);
  // Emptied before the paths split, so the refusal and the success both leave without it.
  sig.fields[0].Empty();
  // The record is cleared first and then given account and symbol, so that a refused order still
  // says which one it was. On success ToRecord fills it from the broker's order.
  o = QUILLP_QUERYORDER_RECORD{};
  snprintf(o.account, sizeof o.account, "%s", account.c_str());
  snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  if (rc != 1) {
    const QuillAnswer a = Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
    o.nCode = a.code;
    return a;
  }
  sim::BrokerOrder order;
  // Field 2 of the reply is the order number. If the broker doesn't find it, the record keeps just
  // the account and symbol set above.
  if (m_direct->GetBroker()->FindOrder(RecordField(doc.GetString(), 2), order)) m_direct->ToRecord(order, o);
  return QuillAnswer{};
}

// The reply's answer: the page's refusal (F5 not "1": F6/F7), or the broker's
// order of the number the typed record names.
QuillAnswer TsWendCarrier::FutureAnswer(int rc, CResultBlocks& blocks, const std::string& doc, int okField,
                                        QUILLP_QUERYORDER_RECORD& o) {
  // The request itself failed, so the reason is in the blocks and the reply text isn't looked at.
  if (rc != 1) return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  CFutureOrderRecord* r = FirstFutureOrder(blocks);
  auto field = [&doc](int n) { return RecordField(doc, n); };
  // okField tells where the page puts its verdict. With 5, field 5 must be "1", and fields 6 and 7
  // hold the error code and text; an empty code is replaced by "8000". A negative okField is for
  // pages judged by their typed record: a missing record or a filled ErrCode is a refusal.
  if (okField < 0 ? (!r || !r->ErrCode.IsEmpty()) : field(okField) != "1") {
    const QuillAnswer a = okField < 0 ? (r ? Refused(r->ErrCode.GetString(), r->ErrMsg.GetString()) : Refused("", ""))
                                      : Refused(field(okField + 1).empty() ? "8000" : field(okField + 1),
                                                  field(okField + 2));
    o.nCode = a.code;
    return a;
  }
  // The broker is asked after the page has answered, so the record shows the order as it stands
  // after the request. Without a typed record or a matching order, o stays as the caller prepared
  // it.
  sim::BrokerOrder order;
  if (r && m_direct->GetBroker()->FindOrder(r->OrderNo.GetString(), order)) m_direct->ToRecord(order, o);
  return QuillAnswer{};
}

// Sends a new futures or options order to one of three class 4 pages: command 32 when a touch
// condition is set, else 10 for the multi-row form, else 1. The touch condition is tested first,
// so it wins over multi. Each page has its own order of values and its own way of answering, so a
// change to a row must go together with the way its reply is read.
QuillAnswer TsWendCarrier::FutureNewOrder(const std::string& s, const QUILLP_ORDER_INFO& i, QUILLP_QUERYORDER_RECORD& o,
                                          bool multi) {
  const std::string account = TsText(i.account, sizeof i.account), symbol = TsText(i.symbol, sizeof i.symbol);
  const std::string symbol2 = TsText(i.symbol2, sizeof i.symbol2);
  CAccountRec rec;
  CSignatureRec sig;
  if (!OrderSender(s, i, rec, sig)) return m_direct->NewOrder(s, i, o);  // it refuses: not this login's
  // An empty code2 marks a single-leg order; it also leaves side2 empty below.
  const std::string code = CodeOf(symbol), code2 = symbol2.empty() ? std::string() : CodeOf(symbol2);
  const bool market = i.nPriceType == 4;
  // The second leg is always the opposite of the first: a sell sends "2" and "1", a buy "1" and
  // "2".
  const std::string side = i.cSide == 'S' ? "2" : "1", side2 = code2.empty() ? "" : i.cSide == 'S' ? "1" : "2";
  const std::string price = market ? std::string() : PriceText(i.dPrice), qty = std::to_string(i.nQuantity);
  // Only the kind FuturesClose sends "1"; every other kind goes out as "0".
  const std::string offset = i.nOrderKind == static_cast<int>(sim::OrderKind::FuturesClose) ? "1" : "0";
  const std::string cid = TsText(i.clientId, sizeof i.clientId);
  CString doc;
  CResultBlocks blocks;
  int rc = 0;
  if (i.cTouchWay) {
    // The conditional order page: from today to the end of the day (dates
    // empty); reach type 1 at or above the touch price, 2 at or below it.
    const std::vector<std::string> values = {"", "", ProductOf(code), code, side, market ? "1" : "0", price, qty, offset,
                                             TifCode(i.cTif), cid, "", i.cTouchWay == '>' ? "1" : "2",
                                             PriceText(i.dTouchPrice), "", "", "", "", code2, side2};
    // The answer to this page isn't read by FutureAnswer but as a held order, further down.
    rc = PostRow(4, 32, rec, &sig, values, nullptr, doc, blocks);
  } else {
    // The multi-row page: the account first, then the same values.
    std::vector<std::string> row;
    // The account shifts every later value by one place, so it may be there only for command 10.
    if (multi) row.push_back(account);
    row.insert(row.end(), {"0", ProductOf(code), code, side, market ? "1" : "0", price, qty, offset, TifCode(i.cTif),
                           code2, side2, "", cid});
    rc = PostRow(4, multi ? 10 : 1, rec, &sig, row, nullptr, doc, blocks);
  }
  sig.fields[0].Empty();
  o = QUILLP_QUERYORDER_RECORD{};
  snprintf(o.account, sizeof o.account, "%s", account.c_str());
  snprintf(o.symbol, sizeof o.symbol, "%s", symbol.c_str());
  // The conditional page answers with a different record type, which names the order by IOID. A
  // missing or foreign record is passed on as a null id, and HeldOrderAnswer builds the result
  // together with rc.
  if (i.cTouchWay) {
    const CFutureIOrderRecord* r =
        blocks.m_records.GetSize()
            ? dynamic_cast<const CFutureIOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
            : nullptr;
    return HeldOrderAnswer(rc, blocks, r ? &r->IOID : nullptr, o);
  }
  // The multi-row page is judged by its typed record, the single one by field 5 of its reply.
  return FutureAnswer(rc, blocks, doc.GetString(), multi ? -1 : 5, o);
}

// Changes quantity and price by separate requests to the same page, quantity first. The first
// refusal ends the loop and is the answer; a quantity change accepted before a refused price
// change isn't taken back here.
QuillAnswer TsWendCarrier::FutureChangeOrder(const std::string& s, const QUILLP_CHANGE_INFO& i,
                                             QUILLP_QUERYORDER_RECORD& o) {
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  // LoginOrder finds both the order by its number and the user to send it under. When it can't,
  // the direct carrier gives the answer.
  if (!LoginOrder(s, number, order, userId))
    return m_direct->ChangeOrder(s, i, o);
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  const sim::Universe& u = m_direct->GetBroker()->GetMarket().GetUniverse();
  const sim::Symbol* sym = u.FindSymbol(order.request.symbol);
  // The symbol table's own code is preferred; cutting the suffix off is the fallback for a symbol
  // it doesn't list.
  const std::string code = sym ? sym->code : CodeOf(order.request.symbol);
  const sim::Symbol* sym2 = order.request.symbol2.empty() ? nullptr : u.FindSymbol(order.request.symbol2);
  // The order's own symbols, which the page keeps in its record.
  CParamRow own;
  // The first entry is the order's code, the second that of the other leg, empty for a single-leg
  // order. The entries go as helpers, apart from the row of values, and serve both rounds of the
  // loop.
  own.Add(code.c_str());
  own.Add(sym2 ? sym2->code.c_str() : "");
  CPtrArray helpers;
  helpers.Add(&own);
  QuillAnswer a;
  bool sent = false;
  for (int kind : {1, 2}) {
    // Zero means "leave as it is": a change with quantity 3 and price 0 sends one request, of kind
    // 1.
    if ((kind == 1 && i.nQuantity == 0) || (kind == 2 && i.dPrice == 0)) continue;
    // The seventh value is the quantity still standing, without the cancelled part: an order of 10
    // with 5 remaining and 3 filled sends 10, then 8 and 3. The new quantity is filled only for
    // kind 1, the new price and its type only for kind 2, and the other's places stay empty.
    const std::string values[] = {std::to_string(kind),
                                  std::to_string(order.date),
                                  std::to_string(order.id),
                                  number,
                                  std::to_string(order.request.quantity),
                                  ProductOf(code),
                                  std::to_string(order.remaining + order.filled),
                                  std::to_string(order.filled),
                                  order.preOrder ? "1" : "0",
                                  kind == 1 ? std::to_string(i.nQuantity) : std::string(),
                                  "",
                                  kind == 2 ? "0" : "",
                                  kind == 2 ? PriceText(i.dPrice) : std::string(),
                                  TifCode(static_cast<char>(order.request.tif))};
    CSignatureRec sig;
    CString doc;
    CResultBlocks blocks;
    const int rc = PostRow(4, 2, rec, &sig, {std::begin(values), std::end(values)}, &helpers, doc, blocks);
    // Cleared in each round, so the record belongs to the last request sent and keeps nothing of
    // the round before.
    o = QUILLP_QUERYORDER_RECORD{};
    a = FutureAnswer(rc, blocks, doc.GetString(), 5, o);
    if (a.code != 0) return a;
    sent = true;
  }
  if (!sent) return m_direct->ChangeOrder(s, i, o);  // nothing to change: the direct carrier's answer
  return a;
}

// Cancels one order through command 11, whose row starts with the account like that of the
// multi-row order page. The result is likewise read from the typed record, and the broker's order
// is then looked up for the caller.
QuillAnswer TsWendCarrier::FutureCancelOrder(const std::string& s, const QUILLP_CANCEL_INFO& i,
                                             QUILLP_QUERYORDER_RECORD& o) {
  sim::BrokerOrder order;
  std::string userId;
  const std::string number = TsText(i.number, sizeof i.number);
  if (!LoginOrder(s, number, order, userId))
    return m_direct->CancelOrder(s, i, o);
  CAccountRec rec;
  LoginAccount(order.request.account, userId, rec);
  const sim::Symbol* sym = m_direct->GetBroker()->GetMarket().GetUniverse().FindSymbol(order.request.symbol);
  // The full symbol will do as a fallback here, because ProductOf looks at the third character
  // only.
  const std::string values[] = {order.request.account, std::to_string(order.date), std::to_string(order.id), number,
                                "", order.preOrder ? "1" : "0", ProductOf(sym ? sym->code : order.request.symbol)};
  CSignatureRec sig;
  CString doc;
  CResultBlocks blocks;
  const int rc = PostRow(4, 11, rec, &sig, {std::begin(values), std::end(values)}, nullptr, doc, blocks);
  o = QUILLP_QUERYORDER_RECORD{};
  return FutureAnswer(rc, blocks, doc.GetString(), -1, o);
}

}  // namespace quill

namespace quill {

// ---- the futures queries over tsWend -----------------------------------------

namespace {
// Account by account as first met, each in the broker's entry order (ids rise).
template <class T, class AccountOf>
void InEntryOrder(std::vector<T>& rows, AccountOf accountOf) {
  std::map<std::string, size_t> rank;
  // emplace leaves an account already ranked alone, and the map's size grows only with a new one.
  // Rows of accounts B, A, B thus give B rank 0 and A rank 1, and B's rows come out first.
  for (const T& r : rows) rank.emplace(accountOf(r), rank.size());
  // Every account was ranked above, so these lookups never add an entry while the sort runs.
  std::stable_sort(rows.begin(), rows.end(), [&](const T& x, const T& y) {
    const size_t a = rank[accountOf(x)], b = rank[accountOf(y)];
    return a != b ? a < b : x.id < y.id;
  });
}
}  // namespace

// Adds the class, 4, to the general per-user query. The result comes through the callback, which
// may run more than once, so callers collect into variables outside it. They read none as "no
// session to ask" and turn to the direct carrier or report nothing found.
QuillAnswer TsWendCarrier::AskFutures(const std::string& service, const QUILLP_QUERY_INFO& q, int command,
                                      const CParamRow* row, bool perAccount, const EachResult& each, bool& none) {
  return AskPerUser(service, TsText(q.account, sizeof q.account), command, row, perAccount, each, none, 4);
}

QuillAnswer TsWendCarrier::FutureOrders(const std::string& s, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out, int command) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  // Field 0 is the caller's, not sent; field 1 "0": every order of the day.
  CParamRow row;
  row.Add("");
  row.Add("0");
  std::vector<sim::BrokerOrder> orders;
  bool none = false;
  const bool all = command == 3;  // efQueryAll asks of every account at once; efQueryTrade of one
  // Command 3 gets the row and one request for all accounts; any other command gets no row and
  // goes account by account.
  QuillAnswer a = AskFutures(
      s, q, command, all ? &row : nullptr, !all,
      [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
        // The page's records serve only to name the orders; what is reported is the broker's own
        // order of that number. Records the broker doesn't know are dropped, and so are those of
        // another symbol when a product is given. The product is compared with the whole symbol,
        // suffix included.
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
          const auto* r = dynamic_cast<const CFutureOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
          sim::BrokerOrder o;
          if (r && broker->FindOrder(r->OrderNo.GetString(), o) && (product.empty() || o.request.symbol == product))
            orders.push_back(o);
        }
      },
      none);
  if (none) {
    // A throwaway list, so that the caller's rows stay untouched and only the direct carrier's
    // answer is used.
    std::vector<QUILLP_TFX_QUERYORDER_RECORD> unused;
    return m_direct->QueryTFXOrders(s, q, unused);  // it refuses: not logged in or not this login's
  }
  // The broker's entry order, as the direct carrier answers (the page's is newest first).
  InEntryOrder(orders, [](const sim::BrokerOrder& o) -> const std::string& { return o.request.account; });
  for (const sim::BrokerOrder& o : orders) {
    QUILLP_TFX_QUERYORDER_RECORD r;
    if (m_direct->ToTFXRecord(o, r)) out.push_back(r);
  }
  return a;
}

namespace {
// The day's order as efQueryAll's typed record and its children give it.
FutureListedOrder ListedOrder(const CFutureOrderRecord& r) {
  FutureListedOrder o;
  auto text = [](const CString& v) { return std::string(v.GetString()); };
  // Odd codes are side 1, even ones side 2: "1" and "3" give 1, "2" gives 2. An empty text reads
  // as 0 and so gives 2.
  auto side = [](const CString& code) { return atoi(code) % 2 == 1 ? 1 : 2; };
  o.account = text(r.Account);
  o.number = text(r.OrderNo);
  o.orderId = text(r.OID);
  o.code = text(r.CommID);
  o.name = text(r.CommName);
  o.code2 = text(r.CommID2);
  o.name2 = text(r.CommName2);
  o.stateMsg = text(r.StateMsg);
  // A code that reads as zero, such as "0", "0000" or an empty one, means no error and leaves
  // errorCode empty.
  if (atoi(r.Code)) o.errorCode = text(r.Code);
  o.errorText = text(r.CodeMsg);
  o.date = atoi(r.TDate);
  o.side = side(r.BS);
  // Without a second leg the side must be 0; the empty code would otherwise read as side 2.
  o.side2 = r.CommID2.IsEmpty() ? 0 : side(r.BS2);
  // 4 is the same market price type that new orders carry in nPriceType.
  o.priceType = r.PriceType == "1" ? 4 : 0;
  o.offset = atoi(r.Offset);
  o.quantity = atoi(r.Qoriginal);
  o.matched = atoi(r.Qmatched);
  o.remaining = atoi(r.Qunmatched);
  // Qcurrent is what is left of the original quantity after cancels: 10 ordered and 7 current
  // means 3 cancelled.
  o.cancelled = o.quantity - atoi(r.Qcurrent);
  o.tif = r.Cond == "1" ? 'F' : r.Cond == "2" ? 'I' : 'R';
  o.price = atof(r.Price);
  o.createDate = atoi(r.CreateDate);
  o.createTime = atoi(r.CreateTime);
  o.updateDate = atoi(r.UpdateDate);
  o.updateTime = atoi(r.UpdateTime);
  const int state = atoi(r.State);
  // Only the two rejected states count as not accepted; a cancelled or filled order was accepted
  // once.
  o.accepted = state != static_cast<int>(sim::OrderState::RejectedBroker) &&
               state != static_cast<int>(sim::OrderState::RejectedExchange);
  // Its history: the fills are action 4.
  for (INT_PTR i = 0; i < r.Children.GetSize(); ++i) {
    const auto* d = static_cast<const CFutureFillDetailRecord*>(r.Children.GetAt(i));
    if (d->Action == "4")
      o.fills.push_back({atof(d->PriceMatch), atoi(d->QtyMatch), atoi(d->CreateDate), atoi(d->CreateTime)});
  }
  return o;
}
}  // namespace

// The page gives codes without the market suffix, so "TXF202601" is tried as "TXF202601.TF" first
// and then as it stands. Null means an empty or unlisted code, and callers then show the code
// itself.
const sim::Symbol* TsWendCarrier::FutureOfCode(const std::string& code) const {
  if (code.empty()) return nullptr;
  const sim::Universe& u = m_direct->GetBroker()->GetMarket().GetUniverse();
  const sim::Symbol* s = u.FindSymbol(code + ".TF");
  return s ? s : u.FindSymbol(code);
}

// Turns one order into its history: a row for the order itself, then one for each fill. An order
// of 5 filled by 2 and 3 gives three rows with volumes 5, 2 and 3. Rows are appended, so what out
// already holds stays.
void TsWendCarrier::FutureDetailRows(const FutureListedOrder& o,
                                     std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out) const {
  const sim::Symbol* sym = FutureOfCode(o.code);
  const sim::Symbol* sym2 = FutureOfCode(o.code2);
  // Only price, volume, time and kind differ from row to row. The totals, state and error are the
  // whole order's and repeat on each row, so they mustn't be summed over the rows.
  auto add = [&](double price, int volume, int date, int time, int kind) {
    QUILLP_TFX_QUERYORDERDETAIL_RECORD d{};
    d.nDate = o.date;
    snprintf(d.symbol, sizeof d.symbol, "%s", sym ? sym->id.c_str() : o.code.c_str());
    snprintf(d.name, sizeof d.name, "%s", o.name.c_str());
    d.nSide = o.side;
    d.dPrice = price;
    d.nVolume = d.nVolume2 = volume;
    d.nOffset = o.offset;
    // The record starts zeroed, so a single-leg order leaves the second symbol, name and side
    // blank.
    if (!o.code2.empty()) {
      snprintf(d.symbol2, sizeof d.symbol2, "%s", sym2 ? sym2->id.c_str() : o.code2.c_str());
      snprintf(d.name2, sizeof d.name2, "%s", o.name2.c_str());
      d.nSide2 = o.side2;
    }
    snprintf(d.orderId, sizeof d.orderId, "%s", o.orderId.c_str());
    snprintf(d.number, sizeof d.number, "%s", o.number.c_str());
    d.nMatched = o.matched;
    d.nCancelled = o.cancelled;
    d.nRemaining = o.remaining;
    d.nRowDate = d.nRowDate2 = date;
    d.nRowTime = d.nRowTime2 = time;
    d.nAccepted = o.accepted ? 1 : 0;
    snprintf(d.message, sizeof d.message, "%s", o.stateMsg.c_str());
    // The order's own row, kind 0, has status 1; a fill's row, kind 1, has status 2.
    d.nStatus = kind == 0 ? 1 : 2;
    snprintf(d.account, sizeof d.account, "%s", o.account.c_str());
    d.nUpdateDate = o.updateDate;
    d.nUpdateTime = o.updateTime;
    snprintf(d.errorCode, sizeof d.errorCode, "%s", o.errorCode.c_str());
    snprintf(d.errorText, sizeof d.errorText, "%s", o.errorText.c_str());
    d.nRowKind = kind;
    d.nPriceType = o.priceType;
    d.nCondition = o.tif;
    out.push_back(d);
  };
  add(o.price, o.quantity, o.createDate, o.createTime, 0);
  for (const FutureListedOrder::Fill& f : o.fills) add(f.price, f.quantity, f.date, f.time, 1);
}

// Asks for the whole day's list, as FutureOrders does with command 3, and picks the one order by
// its number. Unlike FutureOrders it builds the rows from the page's record and its children, not
// from the broker's order.
QuillAnswer TsWendCarrier::FutureOrderDetail(const std::string& s, const std::string& number,
                                             std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD>& out, bool& found) {
  found = false;
  CParamRow row;
  row.Add("");
  row.Add("0");
  QUILLP_QUERY_INFO q{};
  bool none = false;
  // Collected apart from out, so that a request that fails after the match adds nothing to the
  // caller's list.
  std::vector<QUILLP_TFX_QUERYORDERDETAIL_RECORD> rows;
  const QuillAnswer a = AskFutures(
      s, q, 3, &row, false,
      [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
        // found is kept between callbacks, so once the order has turned up, later replies are
        // passed over and its rows can't be added twice.
        for (INT_PTR i = 0; i < blocks.m_records.GetSize() && !found; ++i) {
          const auto* r = dynamic_cast<const CFutureOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
          if (r && r->OrderNo == number.c_str()) {
            FutureDetailRows(ListedOrder(*r), rows);
            found = true;
          }
        }
      },
      none);
  // An error answer also withdraws a match made before it, so found is true only when rows were
  // added to out.
  if (none || a.code != 0 || !found) {
    found = false;
    return none ? QuillAnswer{} : a;  // not logged in or not listed: the wrapped carrier tells why
  }
  out.insert(out.end(), rows.begin(), rows.end());
  return a;
}

// Lists the day's fills by matching the page's records to the broker's fills through their ids. As
// with the orders, the page decides which fills are listed and the broker supplies their content.
QuillAnswer TsWendCarrier::FutureMatches(const std::string& s, const QUILLP_QUERY_INFO& q,
                                         std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  std::vector<sim::BrokerFill> fills;
  bool none = false;
  QuillAnswer a = AskFutures(
      s, q, 4, nullptr, false,
      [&](const CResultBlocks& blocks, const std::string&, const std::string&) {
        // Built anew for each reply. The fill ids are kept as text because the page's OMID is
        // text.
        std::map<std::string, std::map<std::string, sim::BrokerFill>> byAccount;  // account, fill id
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
          const auto* r = dynamic_cast<const CFutureMatchRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
          if (!r) continue;
          const std::string account = r->Account.GetString();
          // The broker's fills are fetched once per account, at its first record, and not once per
          // record.
          if (!byAccount.count(account))
            for (const sim::BrokerFill& f : broker->Fills(account)) byAccount[account][std::to_string(f.id)] = f;
          // For an account without fills the index adds an empty entry, so its next record doesn't
          // ask the broker again.
          auto it = byAccount[account].find(r->OMID.GetString());
          if (it != byAccount[account].end() && (product.empty() || it->second.symbol == product))
            fills.push_back(it->second);
        }
      },
      none);
  if (none) {
    std::vector<QUILLP_TFX_QUERYMATCH_RECORD> unused;
    return m_direct->QueryTFXMatches(s, q, unused);
  }
  InEntryOrder(fills, [](const sim::BrokerFill& f) -> const std::string& { return f.account; });
  for (const sim::BrokerFill& f : fills) {
    QUILLP_TFX_QUERYMATCH_RECORD r;
    if (m_direct->ToTFXRecord(f, r)) out.push_back(r);
  }
  return a;
}

// Takes quantity, prices and unrealised gain from the page and the realised gain from the broker.
// The query goes account by account because the rows take their account from the callback's
// argument, not from the page's record.
QuillAnswer TsWendCarrier::FuturePositions(const std::string& s, const QUILLP_QUERY_INFO& q,
                                           std::vector<QUILLP_TFX_OI_RECORD>& out, int command) {
  const std::string product = TsText(q.product, sizeof q.product);
  std::shared_ptr<sim::Broker> broker = m_direct->GetBroker();
  const sim::Universe& u = broker->GetMarket().GetUniverse();
  bool none = false;
  QuillAnswer a = AskFutures(
      s, q, command, nullptr, true,
      [&](const CResultBlocks& blocks, const std::string& account, const std::string&) {
        std::map<std::string, QUILLP_TFX_OI_RECORD> bySymbol;
        for (INT_PTR i = 0; i < blocks.m_records.GetSize(); ++i) {
          const auto* p = dynamic_cast<const CFuturePositionRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(i)));
          if (!p) continue;
          const sim::Symbol* sym = u.FindSymbol(p->Symb.GetString());
          // A position whose symbol isn't in the table is left out, since its id is the key for
          // matching the broker's positions below.
          if (!sym || (!product.empty() && sym->id != product)) continue;
          QUILLP_TFX_OI_RECORD r{};
          snprintf(r.account, sizeof r.account, "%s", account.c_str());
          snprintf(r.symbol, sizeof r.symbol, "%s", sym->id.c_str());
          r.nSide = p->BS == "2" ? 2 : 1;
          r.nQuantity = atoi(p->Qty);
          r.dAvgPrice = atof(p->AvgPrice);
          r.dLast = atof(p->CurPrice);
          r.dUnrealised = atof(p->Gain);
          // One row per symbol: if a symbol comes twice in a reply, the later record replaces the
          // earlier.
          bySymbol[sym->id] = r;
        }
        // The broker's order of positions, with the day's realised gain beside
        // (the page names no such figure).
        for (const sim::Position& p : broker->Positions(account)) {
          auto it = bySymbol.find(p.holding.symbol);
          if (it == bySymbol.end()) continue;
          // The broker keeps this gain in ten-thousandths: 1250000 becomes 125.0.
          it->second.dRealised = p.holding.realised / 10000.0;
          out.push_back(it->second);
          // Taken out once used, so a second holding of the same symbol can't repeat the row.
          bySymbol.erase(it);
        }
      },
      none);
  // Runs once over the whole list, after the last account's rows are in.
  FoldSpreadRows(*broker, out);
  if (none) {
    std::vector<QUILLP_TFX_OI_RECORD> unused;
    // Both commands share this method, so the refusal must come from the query that belongs to the
    // command: 26 goes with QueryTFXMyOI.
    return command == 26 ? m_direct->QueryTFXMyOI(s, q, unused) : m_direct->QueryTFXOI(s, q, unused);
  }
  return a;
}

}  // namespace quill

namespace quill {

// Asks a page by its name (class 6, command 5) and reduces its reply to a flag, "1" or "0". One
// user of the login is chosen for the request, with the first of that user's accounts.
QuillAnswer TsWendCarrier::GenericPage(const std::string& s, const std::string& name,
                                       const std::vector<std::pair<std::string, std::string>>& params,
                                       std::string& text) {
  std::map<std::string, std::vector<std::string>> byUser;
  if (!SessionAccounts(s, "", byUser)) return m_direct->Queries()->Mix(s, name, params, text);  // it refuses: not logged in
  // The login's own user id when it has a session here, else the first.
  std::string userId = byUser.begin()->first;
  // The loop has no early exit: the secret texts of every session must be wiped, also of those
  // that come after the match.
  for (sim::BrokerSession& o : m_direct->GetLogins().Sessions()) {
    if (o.service == s && o.userId == o.loginId && byUser.count(o.userId)) userId = o.userId;
    for (std::string* secret : {&o.seed, &o.keyMaterial, &o.checkKey, &o.loginText}) sim::Wipe(*secret);
  }
  CAccountRec rec;
  LoginAccount(byUser[userId].front(), userId, rec);
  CPtrArray accounts;
  accounts.Add(&rec);
  // The items in their order, as the page's one row.
  CParamRow row;
  // Only the values are sent, not their names, so the caller's order of the items decides what
  // each one means to the page.
  for (const auto& p : params) row.Add(p.second.c_str());
  CPtrArray rows;
  rows.Add(&row);
  CString doc;
  CResultBlocks blocks;
  // A page without items gets no row list at all, not a list with an empty row.
  if (m_dll->RequestBlocks(6, 5, name.c_str(), &accounts, params.empty() ? nullptr : &rows, nullptr, &doc, &blocks) != 1)
    return Refused(blocks.m_strErrCode.GetString(), blocks.m_strErrMsg.GetString());
  // The answer's flag: "1" or "0".
  const std::string d = doc.GetString();
  // One page names its flag differently; all others are read by "Result=".
  const std::string flag = name == "ePwdChangAlert" ? "Alert=" : "Result=";
  const size_t at = d.find(flag);
  // The value is read one character past the equals sign, which skips an opening quote: in
  // Result="1" the flag's name is 7 long and the digit is at offset 8. The length check keeps a
  // reply cut off there from being read past its end. A missing flag or any other value counts as
  // "0".
  text = at != std::string::npos && at + flag.size() + 1 < d.size() && d[at + flag.size() + 1] == '1' ? "1" : "0";
  return QuillAnswer{};
}

}  // namespace quill
