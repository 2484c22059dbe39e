// The overseas (Hong Kong) trade pages. Quantities are shares, in the
// stock's board lots; prices in the stock's own currency.
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <map>

#include "WebCancelRows.h"
#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Kept as an int because page refusals, broker reply codes and WebError values all travel in the
// same int and end up in the same ErrCode field.
const int kBad = static_cast<int>(sim::Refusal::BadRequest);

// A Hong Kong code as the client sends it ("0700", or "700"), or a whole id.
const sim::Symbol* HkSymbol(const sim::Universe& u, const std::string& code) {
  // Without this, the steps below would look up an id made of nothing but padding and the suffix.
  if (code.empty()) return nullptr;
  // The text is tried unchanged first, so a whole id matches as it stands. The lookup covers the
  // entire universe and may return a stock of another exchange, which is why ReadHkOrder tests the
  // exchange afterwards.
  if (const sim::Symbol* s = u.FindSymbol(code)) return s;
  // Short numeric codes are padded to four digits before the suffix goes on: "700" lacks one digit
  // and becomes "0700.HK", "5" becomes "0005.HK". Codes of four or more characters get the suffix
  // alone.
  if (code.size() < 4 && Digits(code)) return u.FindSymbol(std::string(4 - code.size(), '0') + code + ".HK");
  return u.FindSymbol(code + ".HK");
}

// Turns decimal text into the integer price used by the broker, counted in units of the stock's
// last decimal: with three decimals "12.34" gives 12340. out is written only on success, so a
// caller's value survives a refusal.
bool ReadHkPrice(const sim::Symbol& s, const std::string& text, int32_t& out) {
  char* end = nullptr;
  const double p = strtod(text.c_str(), &end);
  // *end refuses text with anything after the number, such as "12a". strtod also accepts "inf" and
  // "nan", hence isfinite. The upper bound limits the scaled result: with three decimals 1e6
  // becomes 1000000000, which still fits int32_t.
  if (text.empty() || !end || *end || !std::isfinite(p) || !(p > 0) || p > 1e6) return false;
  // Rounding matters because binary products can fall just short of the whole number: 0.29 * 100
  // is 28.999999999999996 as a double, and a bare cast would make it 28. Digits finer than the
  // stock's decimals are rounded, not refused.
  out = static_cast<int32_t>(std::llround(p * std::pow(10.0, s.decimals)));
  return true;
}

// One new order's values, by meaning.
struct HkRow {
  // Both order pages fill this by position, and each field is a string. A change in the order of
  // the fields still compiles but silently swaps values, so change both initialisers with it.
  std::string account, market, code, priceType, side, price, qty, tif, cid, signature;
};

// An order request of the row; false with the refusal (code, text) when a
// value is not one the page takes.
bool ReadHkOrder(const sim::Universe& u, const HkRow& w, sim::OrderRequest& r, int& code, std::string& text) {
  // Checks run in a fixed order and the first failure decides the answer. On false, r may be
  // partly filled, so callers use it only after true.
  const sim::Symbol* sym = HkSymbol(u, w.code);
  // An empty market is taken as Hong Kong. The exchange is tested as well because a whole id can
  // name a stock listed elsewhere; the null test must stay first, since the last test reads
  // through sym.
  if (!sym || (!w.market.empty() && w.market != "HK") || sym->exchange != "HK") {
    code = static_cast<int>(sim::Refusal::UnknownSymbol);
    text = sim::RefusalText(sim::Refusal::UnknownSymbol);
    return false;
  }
  // Set ahead of the checks so that each failure below has only its text to supply; it goes back
  // to 0 once everything has passed.
  code = kBad;
  // Returns false so that a check can store its reason and leave the function in one statement.
  auto bad = [&text](const char* why) {
    text = why;
    return false;
  };
  r.account = w.account;
  r.symbol = sym->id;
  r.kind = sim::OrderKind::Cash;
  r.tradeType = 0;
  if (w.side != "B" && w.side != "S") return bad("side");
  r.side = w.side[0];
  // The length limit keeps the value at 999999999 or less, so atoll cannot overflow.
  if (w.qty.empty() || w.qty.size() > 9 || !Digits(w.qty)) return bad("quantity");
  r.quantity = atoll(w.qty.c_str());
  // An empty price type is accepted and means a limit order; only "1" selects a market order.
  if (w.priceType != "0" && w.priceType != "1" && !w.priceType.empty()) return bad("price type");
  r.priceType = w.priceType == "1" ? sim::PriceType::Market : sim::PriceType::Limit;
  // The price text is read for limit orders alone. A market order passes whatever the client put
  // there, and r.price keeps the value it was constructed with.
  if (r.priceType == sim::PriceType::Limit && !ReadHkPrice(*sym, w.price, r.price)) return bad("price");
  if (!ReadTif(w.tif, r.tif)) return bad("time in force");
  r.clientId = w.cid;
  r.signature = SignatureBase64(w.signature);
  code = 0;
  return true;
}

// The session's overseas order of a number (or, when empty, of an order id
// and trade date), whose side is the one the client names.
int HkOrderOf(const sim::Broker& broker, const std::string& account, const std::string& number,
              const std::string& oid, const std::string& date, const std::string& side, sim::BrokerOrder& o) {
  // The number is tried first. The search by id below also runs when a number was given but not
  // found, not just when it was empty.
  bool found = !number.empty() && broker.FindOrder(number, o);
  // Looks only through this account's orders. The id is compared as text, so "007" does not match
  // order 7, and an empty date matches any day. The loop does not stop at a hit, so the last match
  // is the one kept in o.
  if (!found && Digits(oid) && !oid.empty())
    for (const sim::BrokerOrder& x : broker.Orders(account))
      if (std::to_string(x.id) == oid && (date.empty() || std::to_string(x.date) == date)) {
        o = x;
        found = true;
      }
  // FindOrder is not given the account, so ownership is checked here for both ways of finding the
  // order. An order of another account gets the same answer as one that does not exist.
  if (!found || o.request.account != account) return static_cast<int>(sim::Refusal::UnknownOrder);
  // An empty side skips the comparison; a side that contradicts the order is a bad request, not an
  // unknown order.
  if (!side.empty() && side != std::string(1, o.request.side)) return kBad;
  return 0;
}

// Meant for sim::Refusal codes such as those HkOrderOf returns. AccountRefused belongs to WebError
// and takes its words from WebErrorText instead.
std::string CodeText(int code) {
  return code == kBad ? sim::RefusalText(sim::Refusal::BadRequest)
                      : sim::RefusalText(static_cast<sim::Refusal>(code));
}

// A change's own id: the order's id and its entry sequence, new with each change.
std::string ChangeId(const sim::BrokerOrder& o) { return std::to_string(o.id) + "-" + std::to_string(o.priority); }

// Code 0 means success and leaves both fields empty, whatever text is passed; the attributes are
// present either way, so accepted and refused rows have the same leading fields.
Attrs RowError(int code, const std::string& text) {
  return {{"ErrCode", code ? std::to_string(code) : ""}, {"ErrMsg", code ? text : ""}};
}

}  // namespace

// p0 market ("HK"), p1 stock code, p2 price type (0 limit, 1 at market),
// p3 side, p4 price, p5 shares, p6 time in force, p7 the client order id.
WebService::PageAnswer HkOrderPage(sim::Broker& broker, const WebCall& c) {
  // A single order needs exactly one account, because the page has no field that says which of
  // several is meant.
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  auto p = [&](const char* n) { return Param(c, n); };
  const HkRow w{c.accounts[0], p("p0"), p("p1"), p("p2"), p("p3"), p("p4"), p("p5"), p("p6"), p("p7"), p("ca1")};
  sim::OrderRequest r;
  int code = 0;
  std::string text;
  // The values are read before the broker is stepped, so a request refused here leaves the broker
  // untouched.
  if (!ReadHkOrder(broker.GetMarket().GetUniverse(), w, r, code, text)) return RequestRefused(code, text);
  broker.Step();
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return RequestRefused(a.code, a.text);
  // TDate, OID and OrderNo are what the client hands back as p1, p2 and p3 to change or cancel
  // this order.
  return {WebError::None, XmlElement("Row", {{"TDate", std::to_string(a.order.date)},
                                             {"OID", std::to_string(a.order.id)},
                                             {"OrderNo", a.order.number},
                                             {"Type", a.order.preOrder ? "1" : "0"},
                                             {"Mode", "1"}})};
}

// p0 "2" a price change (p4 the price), else a share change (p5 the shares
// the order keeps open); p1 trade date, p2 order id, p3 its number, p6 side.
WebService::PageAnswer HkModifyOrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  // The step comes before the lookup so that the checks see the order as it stands after it, not
  // as it was at the previous request.
  broker.Step();
  sim::BrokerOrder o;
  // The arguments run number, id, date, side, which is not the order of the page's parameters. A
  // result other than 0 is the refusal code, and o then must not be used.
  const int mine = HkOrderOf(broker, c.accounts[0], Param(c, "p3"), Param(c, "p2"), Param(c, "p1"), Param(c, "p6"), o);
  if (mine) return RequestRefused(mine, CodeText(mine));
  // at() throws for an index outside the list; a negative symbol turns into a huge size_t and is
  // caught the same way.
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  // Just one of the two is filled in below and the other stays 0. Both go to ChangeOrder, so a
  // change of price never carries a share count, nor the reverse.
  int32_t price = 0;
  int64_t open = 0;
  if (Param(c, "p0") == "2") {
    if (!ReadHkPrice(sym, Param(c, "p4"), price)) return RequestRefused(kBad, "price");
  } else {
    const std::string q = Param(c, "p5");
    if (q.empty() || q.size() > 9 || !Digits(q) || q == "0") return RequestRefused(kBad, "quantity");
    open = atoll(q.c_str());
  }
  const sim::BrokerReply a = broker.ChangeOrder(o.number, price, open);
  if (!a.ok) return RequestRefused(a.code, a.text);
  // The answer is built from the reply's order. o is the copy read before the change, and its
  // priority would give the ChangeId from before it.
  return {WebError::None, XmlElement("Row", {{"TDate", std::to_string(a.order.date)},
                                             {"OID", std::to_string(a.order.id)},
                                             {"ODID", ChangeId(a.order)},
                                             {"OrderNo", a.order.number},
                                             {"Mode", "1"}})};
}

// A pre-order's cancel before it enters the market: p1 trade date, p2 order
// id, p3 its number, p6 side. A working order is cancelled by the multi page.
WebService::PageAnswer HkCancelPreDeletePage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  sim::BrokerOrder o;
  const int mine = HkOrderOf(broker, c.accounts[0], Param(c, "p3"), Param(c, "p2"), Param(c, "p1"), Param(c, "p6"), o);
  if (mine) return RequestRefused(mine, CodeText(mine));
  // Both the flag and the state are tested, after the step: an order still marked as a pre-order
  // is refused once its state has moved on.
  if (!o.preOrder || o.state != sim::OrderState::PreOrder) return RequestRefused(kBad, "not a pre-order");
  const sim::BrokerReply a = broker.CancelOrder(o.number);
  if (!a.ok) return RequestRefused(a.code, a.text);
  return {WebError::None, XmlElement("Row", {{"TDate", std::to_string(a.order.date)},
                                             {"OID", std::to_string(a.order.id)},
                                             {"OrderNo", a.order.number},
                                             {"Mode", "1"}})};
}

// Rows r0 account, r1 market, r2 code, r3 price type, r4 side, r5 price,
// r6 shares, r7 time in force, r8 the client order id; each answered in its
// place with ErrCode/ErrMsg.
WebService::PageAnswer HkMultiOrderPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  // The loop reads v[0] to v[8] without looking at the row's size, so it depends on MultiRows
  // delivering rows of at least that width.
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  std::vector<sim::OrderRequest> requests;
  // refused has one entry per row, while requests and sent hold only the rows that passed; sent[k]
  // is the row requests[k] came from. If row 1 of rows 0 to 2 is refused, sent is {0, 2}, and
  // reply 1 belongs to row 2.
  std::vector<std::pair<int, std::string>> refused(rows.size());
  std::vector<size_t> sent;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& v = rows[i];
    sim::OrderRequest r;
    // Each row names its own account, so each is checked against the session's. A row that fails
    // here is not parsed at all, and the rest of the batch goes on.
    if (!OwnAccount(c, v[0]))
      refused[i] = {static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    else if (ReadHkOrder(u, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], Param(c, "ca1")}, r,
                         refused[i].first, refused[i].second)) {
      requests.push_back(r);
      sent.push_back(i);
    }
  }
  // One step serves the whole batch, after the rows are parsed and before the orders are placed
  // together. An empty batch is not passed to the broker.
  broker.Step();
  const std::vector<sim::BrokerReply> replies = requests.empty() ? std::vector<sim::BrokerReply>() : broker.NewOrders(requests);
  // Holds pointers into replies, indexed by row, with null for rows that were never sent. replies
  // must stay alive and unchanged until the rows are written.
  std::vector<const sim::BrokerReply*> of(rows.size(), nullptr);
  for (size_t k = 0; k < sent.size() && k < replies.size(); ++k) of[sent[k]] = &replies[k];
  std::string xml;
  for (size_t i = 0; i < rows.size(); ++i) {
    const sim::BrokerReply* a = of[i];
    if (a && a->ok) {
      Attrs row = RowError(0, "");
      row.insert(row.end(), {{"Type", a->order.preOrder ? "1" : "0"},
                             {"OrderNo", a->order.number},
                             {"OID", std::to_string(a->order.id)},
                             {"TDate", std::to_string(a->order.date)},
                             {"Mode", "1"}});
      xml += XmlElement("Row", row);
      continue;
    }
    // A reply means the broker refused the order, so its reason counts; without one the reason is
    // what this page recorded while parsing. An empty text is replaced by the general bad request
    // wording.
    const std::pair<int, std::string> why = a ? std::make_pair(a->code, a->text) : refused[i];
    Attrs row = RowError(why.first, why.second.empty() ? CodeText(kBad) : why.second);
    row.emplace_back("Mode", "0");
    xml += XmlElement("Row", row);
  }
  return {WebError::None, xml};
}

// Rows r0 account, r1 trade date, r2 order id, r3 order number, r6 side;
// each cancel answered in its place.
WebService::PageAnswer HkMultiCancelPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  broker.Step();
  // Resolves one row to its order: code 0 means o was found and may be cancelled. The account is
  // checked before the lookup, since v[0] then serves as the owner that HkOrderOf compares with.
  // Refusal here is the code and text pair, not the sim::Refusal enum.
  auto find = [&](const std::vector<std::string>& v, sim::BrokerOrder& o) {
    if (!OwnAccount(c, v[0])) return Refusal{static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    const int code = HkOrderOf(broker, v[0], v[3], v[2], v[1], v[6], o);
    return Refusal{code, code ? CodeText(code) : ""};
  };
  auto accepted = [](const sim::BrokerOrder& o) {
    Attrs row = RowError(0, "");
    row.insert(row.end(), {{"OrderNo", o.number},
                           {"OID", std::to_string(o.id)},
                           {"TDate", std::to_string(o.date)},
                           {"ODID", ChangeId(o)},
                           {"Mode", "1"}});
    return row;
  };
  // A refused row names the order as the request did.
  auto refused = [](const std::vector<std::string>& v, const Refusal& why) {
    Attrs row = RowError(why.code, why.text);
    row.insert(row.end(), {{"OrderNo", v[3]}, {"OID", v[2]}, {"TDate", v[1]}, {"Mode", "0"}});
    return row;
  };
  // The callbacks capture by reference and are meant for use during this call only; keeping them
  // longer would leave them pointing at ended locals.
  return {WebError::None, CancelEachRow(broker, rows, find, accepted, refused)};
}

// ---- queries ----------------------------------------------------------------

namespace {

std::string AccountCurrency(const sim::Broker& broker, const std::string& account) {
  // An account without a setup record is reported in HKD, the same fallback HkFillAttrs uses.
  const sim::BrokerAccount* a = broker.Setup().FindAccount(account);
  return a ? a->currency : "HKD";
}

// An order's row of the order queries, in shares and the stock's currency;
// Fee the charges of its fills so far.
Attrs HkOrderAttrs(const sim::Broker& broker, const sim::BrokerOrder& o, const std::vector<const sim::BrokerFill*>& fills) {
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  // This one flag drives CanCancel, CanModify and Closed, so they cannot contradict each other. A
  // pre-order that is open can be cancelled but not modified.
  const bool open = !sim::IsFinal(o.state);
  int64_t charges = 0;
  for (const sim::BrokerFill* f : fills) charges += f->charges.Total();
  // Qcurrent is the size after changes: an order for 1000 with 400 filled and 300 still open shows
  // Qoriginal 1000, Qcurrent 700, Qnext 300 and Qmatched 400. AvgPrice is empty until something is
  // filled, which also keeps the division away from zero; filledValue is divided by the shares and
  // by Scale() before Price formats it.
  return {
      {"TDate", std::to_string(o.date)},
      {"TT", "0"},
      {"StockID", sym.code},
      {"StockName", sym.name},
      {"BS", std::string(1, o.request.side)},
      {"OT", std::string(1, static_cast<char>(o.request.tif))},
      {"PriceType", o.request.priceType == sim::PriceType::Market ? "1" : "0"},
      {"Price", Price(sym, o.limit)},
      {"Qoriginal", std::to_string(o.request.quantity)},
      {"Qcurrent", std::to_string(o.remaining + o.filled)},
      {"Qnext", std::to_string(o.remaining)},
      {"Qmatched", std::to_string(o.filled)},
      {"OrderNo", o.number},
      {"OID", std::to_string(o.id)},
      {"AID", o.request.account},
      {"IsPreOrder", o.preOrder ? "Y" : "N"},
      {"CanCancel", open ? "Y" : "N"},
      {"CanModify", open && !o.preOrder ? "Y" : "N"},
      {"CreateTime", DateTime(o.createMs)},
      {"UpdateTime", DateTime(o.updateMs)},
      {"ConfirmTime", DateTime(o.createMs)},
      {"State", std::to_string(static_cast<int>(o.state))},
      {"StateMsg", sim::OrderStateName(o.state)},
      {"Closed", open ? "N" : "Y"},
      {"Code", std::to_string(o.code)},
      {"CodeMsg", o.text},
      {"Session", "0"},
      {"Source", "W"},
      {"Currency", AccountCurrency(broker, o.request.account)},
      {"AvgPrice", o.filled ? Price(sym, o.filledValue / o.filled / sym.Scale()) : ""},
      {"StopPrice", ""},
      {"Fee", Money(charges)},
      {"CID", o.request.clientId},
  };
}

// A fill's row of the fill queries: its amount, each Hong Kong charge, the
// net the account pays or receives and the day it settles (T+2).
Attrs HkFillAttrs(const sim::Broker& broker, const sim::BrokerFill& f) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const sim::Symbol* sym = u.FindSymbol(f.symbol);
  const sim::BrokerAccount* acc = broker.Setup().FindAccount(f.account);
  sim::BrokerOrder o;
  // The order is looked up for what the fill does not carry: time in force, client id and price
  // type. When it is not found, the row still appears, with "R", an empty id and "0".
  const bool known = broker.FindOrder(f.number, o);
  const std::string code = sym ? sym->code : f.symbol, currency = acc ? acc->currency : "HKD";
  const sim::HkCharges& k = f.charges;
  // Positive for both sides, unlike Net below, which signs a purchase. With an amount of 10000 and
  // charges of 30, a buy gives 10030 and a sale 9970.
  const int64_t net = f.side == 'B' ? f.amount + k.Total() : f.amount - k.Total();
  // Fee is the commission alone here, with the other charges in fields of their own, whereas Fee
  // in an order's row is the total of all charges. If the stock is unknown, the price is written
  // as the raw integer, because its decimals are not known either.
  return {
      {"TDate", std::to_string(f.date)},
      {"TT", "0"},
      {"StockID", code},
      {"StockName", sym ? sym->name : ""},
      {"BS", std::string(1, f.side == 'S' ? 'S' : 'B')},
      {"OT", known ? std::string(1, static_cast<char>(o.request.tif)) : "R"},
      {"Price", sym ? Price(*sym, f.price) : std::to_string(f.price)},
      {"Qmatched", std::to_string(f.quantity)},
      {"OrderNo", f.number},
      {"CID", known ? o.request.clientId : ""},
      {"Fee", Money(k.commission)},
      {"OID", std::to_string(f.order)},
      {"Session", "0"},
      {"Currency", currency},
      {"Source", "W"},
      {"PriceType", known && o.request.priceType == sim::PriceType::Market ? "1" : "0"},
      {"OMID", std::to_string(f.id)},
      {"UBID", acc ? acc->branch : ""},
      {"AID", f.account},
      {"marketid", "HK"},
      {"comid", code},
      {"currency_settle", currency},
      {"amount", Money(f.amount)},
      {"tax_fee", Money(k.tradingFee)},
      {"stamp_fee", Money(k.stamp)},
      {"ccass_fee", Money(k.settlement)},
      {"levy_fee", Money(k.levy)},
      {"mgm_fee", "0"},
      {"service_fee", "0"},
      {"rate_fee", "0"},
      {"net_amt", Money(net)},
      {"ubid_fee", "0"},
      {"paydate", std::to_string(sim::TradingDayFrom(u.GetCalendar(), f.date, 2))},
      {"MatchTime", MatchTime(f.timeMs)},
      {"UpdateTime", DateTime(f.timeMs)},
      {"CreateTime", DateTime(f.timeMs)},
  };
}

std::string OrderRows(const sim::Broker& broker, std::vector<sim::BrokerOrder> orders,
                      const std::vector<sim::BrokerFill>& fills, bool openOnly) {
  // Stores pointers into fills, which must not change while the map is in use. Indexing with an
  // order that has no fills adds an empty list, so its charges come to 0.
  std::map<int64_t, std::vector<const sim::BrokerFill*>> byOrder;
  for (const sim::BrokerFill& f : fills) byOrder[f.order].push_back(&f);
  // Sorts the function's own copy of the orders. Those created in the same millisecond are ordered
  // by id, higher first, so the result does not depend on how the accounts were gathered.
  std::stable_sort(orders.begin(), orders.end(), [](const sim::BrokerOrder& a, const sim::BrokerOrder& b) {
    return a.createMs != b.createMs ? a.createMs > b.createMs : a.id > b.id;
  });
  std::string xml;
  for (const sim::BrokerOrder& o : orders)
    if (!openOnly || !sim::IsFinal(o.state)) xml += XmlElement("Row", HkOrderAttrs(broker, o, byOrder[o.id]));
  return xml;
}

std::string FillRows(const sim::Broker& broker, const std::vector<sim::BrokerFill>& fills) {
  std::string xml;
  // Only walks backwards and does not sort, so the order of the output depends entirely on callers
  // passing fills oldest first.
  for (auto it = fills.rbegin(); it != fills.rend(); ++it) xml += XmlElement("Row", HkFillAttrs(broker, *it));
  return xml;
}

// The overseas accounts of u0 only: a query never lists another market's.
bool OverseasAccounts(const sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return false;
  for (const std::string& a : c.accounts) {
    const sim::BrokerAccount* acc = broker.Setup().FindAccount(a);
    // One account that is not found or is not overseas refuses the whole request; it is not merely
    // dropped from the list.
    if (!acc || acc->kind != 3) return false;
  }
  return true;
}

}  // namespace

// The day's orders of u0's overseas accounts, newest first; p0 "1" only the open ones.
WebService::PageAnswer HkQueryAllPage(sim::Broker& broker, const WebCall& c) {
  if (!OverseasAccounts(broker, c)) return {WebError::BadRequest, ""};
  // Orders and fills are both read after this one step, so the fees and matched shares in a row
  // describe the same moment.
  broker.Step();
  std::vector<sim::BrokerOrder> orders;
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : c.accounts) {
    const std::vector<sim::BrokerOrder> o = broker.Orders(a);
    orders.insert(orders.end(), o.begin(), o.end());
    const std::vector<sim::BrokerFill> f = broker.Fills(a);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  return {WebError::None, OrderRows(broker, std::move(orders), fills, Param(c, "p0") == "1")};
}

// The day's fills, newest first.
WebService::PageAnswer HkMatchPage(sim::Broker& broker, const WebCall& c) {
  if (!OverseasAccounts(broker, c)) return {WebError::BadRequest, ""};
  broker.Step();
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : c.accounts) {
    const std::vector<sim::BrokerFill> f = broker.Fills(a);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  return {WebError::None, FillRows(broker, fills)};
}

// Past trading days' orders between p1 and p2 (yyyymmdd; p0 is "0").
WebService::PageAnswer HkQueryHisOrderPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  // The account count is checked first because the history calls below use accounts[0] alone.
  if (c.accounts.size() != 1 || !OverseasAccounts(broker, c) || !DateParam(c, "p1", from) || !DateParam(c, "p2", to))
    return {WebError::BadRequest, ""};
  broker.Step();
  // The same range is used for orders and fills, so Fee counts the fills inside it. The false
  // lists orders in every state, not just open ones.
  return {WebError::None, OrderRows(broker, broker.HistoryOrders(c.accounts[0], from, to),
                                    broker.HistoryFills(c.accounts[0], from, to), false)};
}

// Past trading days' fills between p1 and p2, newest first.
WebService::PageAnswer HkHisMatchPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  if (c.accounts.size() != 1 || !OverseasAccounts(broker, c) || !DateParam(c, "p1", from) || !DateParam(c, "p2", to))
    return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, FillRows(broker, broker.HistoryFills(c.accounts[0], from, to))};
}

// The account's holdings: QtyInfo1 the shares at the day's start, QtyInfo2
// what may be sold now, QtyInfo3 what open sell orders hold, QtyInfo4 and
// QtyInfo5 the day's bought and sold shares (held now: 1 + 4 - 5).
WebService::PageAnswer HkRtPositionPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1 || !OverseasAccounts(broker, c)) return {WebError::BadRequest, ""};
  broker.Step();
  const std::string& account = c.accounts[0];
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  std::map<std::string, int64_t> bought, sold, selling;
  // The conditional picks one of the two maps, and the quantity is added to it under the fill's
  // symbol; whatever is not 'S' counts as bought.
  for (const sim::BrokerFill& f : broker.Fills(account)) (f.side == 'S' ? sold : bought)[f.symbol] += f.quantity;
  // Only the unfilled part of a sell order still holds shares back, since the filled part already
  // shows in sold.
  for (const sim::BrokerOrder& o : broker.Orders(account))
    if (o.request.side == 'S' && !sim::IsFinal(o.state)) selling[o.request.symbol] += o.remaining;
  const std::string currency = AccountCurrency(broker, account);
  std::string xml;
  for (const sim::Position& p : broker.Positions(account)) {
    const sim::Symbol* sym = u.FindSymbol(p.holding.symbol);
    const int64_t b = bought[p.holding.symbol], s = sold[p.holding.symbol], q = selling[p.holding.symbol];
    // A position sold down to nothing today keeps its row, so the day's trades stay visible; one
    // with neither shares nor trades today is left out.
    if (!sym || (p.holding.quantity == 0 && b == 0 && s == 0)) continue;
    // With 1000 held now, 500 bought and 200 sold today and 400 on open sell orders, the start of
    // day is 1000 - 500 + 200 = 700, and 600 may be sold. The lower limit of 0 applies when open
    // sells exceed the holding.
    xml += XmlElement("Row", {{"StockID", sym->code},
                              {"StockName", sym->name},
                              {"QtyInfo1", std::to_string(p.holding.quantity - b + s)},
                              {"QtyInfo2", std::to_string(std::max<int64_t>(p.holding.quantity - q, 0))},
                              {"QtyInfo3", std::to_string(q)},
                              {"QtyInfo4", std::to_string(b)},
                              {"QtyInfo5", std::to_string(s)},
                              {"Currency", currency},
                              {"TT", "0"},
                              {"StopQty", "0"}});
  }
  return {WebError::None, xml};
}

}  // namespace simweb

// ---- statements ---------------------------------------------------------------

namespace simweb {
namespace {

// The fills of the day range (yyyymmdd, 0 open-ended), past days' and today's, oldest first.
std::vector<sim::BrokerFill> FillsBetween(sim::Broker& broker, const std::string& account, int from, int to) {
  std::vector<sim::BrokerFill> fills = broker.HistoryFills(account, from, to);
  // Fills takes no range, so today's are filtered here, with both ends included and a bound of 0
  // ignored. They are added after the history, which keeps the list oldest first.
  for (const sim::BrokerFill& f : broker.Fills(account))
    if ((!from || f.date >= from) && (!to || f.date <= to)) fills.push_back(f);
  return fills;
}

// Charges count against the account on both sides: with an amount of 10000 and charges of 30, a
// purchase gives -10030 and a sale 9970.
std::string Net(const sim::BrokerFill& f) {
  return Money(f.side == 'B' ? -(f.amount + f.charges.Total()) : f.amount - f.charges.Total());
}

}  // namespace

// p0 "2" the holdings at their cost and the last price; else the trades of
// p1..p2, each with its charges (Fee1 commission, Fee2 stamp duty, Fee3
// trading fee, Fee4 levies, Fee5 settlement fee) and Net what it paid (-) or got.
WebService::PageAnswer HkTransPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1 || !OverseasAccounts(broker, c)) return {WebError::BadRequest, ""};
  broker.Step();
  const std::string& account = c.accounts[0];
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const std::string currency = AccountCurrency(broker, account);
  std::string xml;
  // The holdings branch returns before the dates are read, so p1 and p2 may be missing for it.
  if (Param(c, "p0") == "2") {
    for (const sim::Position& p : broker.Positions(account)) {
      const sim::Symbol* s = u.FindSymbol(p.holding.symbol);
      // Leaving out empty holdings also protects the cost per share below, which divides by the
      // quantity.
      if (!s || p.holding.quantity == 0) continue;
      const double qty = static_cast<double>(p.holding.quantity);
      // Price is the average cost, cut off and not rounded: a cost of 10000 over 3 shares gives
      // 3333. Net is the present value, cost plus unrealised result, so 10000 with a loss of 500
      // gives 9500, and Net2 is -500.
      xml += XmlElement("Row", {{"ComID", s->code},
                                {"ComName", s->name},
                                {"Currency", currency},
                                {"ExchID", "HK"},
                                {"Qty", std::to_string(p.holding.quantity)},
                                {"Price", Money(static_cast<int64_t>(p.holding.cost / qty))},
                                {"MarketPrice", Price(*s, p.last)},
                                {"Cost", Money(p.holding.cost)},
                                {"Net", Money(p.holding.cost + p.unrealised)},
                                {"Net2", Money(p.unrealised)},
                                {"custodian", "CCASS"},
                                {"Rate", "1"},
                                {"marketname", "香港"},
                                {"comtype", "S"},
                                {"Type", "FS"}});
    }
    return {WebError::None, xml};
  }
  int from = 0, to = 0;
  if (!DateParam(c, "p1", from) || !DateParam(c, "p2", to)) return {WebError::BadRequest, ""};
  const sim::BrokerAccount* a = broker.Setup().FindAccount(account);
  for (const sim::BrokerFill& f : FillsBetween(broker, account, from, to)) {
    const sim::Symbol* s = u.FindSymbol(f.symbol);
    const sim::HkCharges& k = f.charges;
    // Fee is the total, and Fee1 to Fee5 are its parts, so adding them to Fee would count the
    // charges twice. This differs from HkTrans2Page, where Fee is the commission only.
    xml += XmlElement("Row", {{"AID", account},
                              {"UBID", a ? a->branch : ""},
                              {"ExchangeID", "HK"},
                              {"TDate", std::to_string(f.date)},
                              {"AccDate", std::to_string(sim::TradingDayFrom(u.GetCalendar(), f.date, 2))},
                              {"StockID", s ? s->code : f.symbol},
                              {"BS", std::string(1, f.side == 'S' ? 'S' : 'B')},
                              {"Qty", std::to_string(f.quantity)},
                              {"Amount", Money(f.amount)},
                              {"Price", s ? Price(*s, f.price) : std::to_string(f.price)},
                              {"Currency", currency},
                              {"Fee1", Money(k.commission)},
                              {"OtherFee", "0"},
                              {"Net", Net(f)},
                              {"Fee2", Money(k.stamp)},
                              {"Fee3", Money(k.tradingFee)},
                              {"Fee4", Money(k.levy)},
                              {"Fee5", Money(k.settlement)},
                              {"Fee6", "0"},
                              {"Fee7", "0"},
                              {"Source", "W"},
                              {"TT", "0"},
                              {"Fee", Money(k.Total())},
                              {"StockName", s ? s->name : ""}});
  }
  return {WebError::None, xml};
}

// The trades of p0..p1 with their settlement: TDate2 and paydate the day
// they pay (T+2), Fee the commission, Fee2 the other charges.
WebService::PageAnswer HkTrans2Page(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  if (c.accounts.size() != 1 || !OverseasAccounts(broker, c) || !DateParam(c, "p0", from) || !DateParam(c, "p1", to))
    return {WebError::BadRequest, ""};
  broker.Step();
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const std::string currency = AccountCurrency(broker, c.accounts[0]);
  std::string xml;
  for (const sim::BrokerFill& f : FillsBetween(broker, c.accounts[0], from, to)) {
    const sim::Symbol* s = u.FindSymbol(f.symbol);
    const std::string pay = std::to_string(sim::TradingDayFrom(u.GetCalendar(), f.date, 2));
    const std::string net = Net(f);
    // Fee and Fee2 add up to the total: with charges of 80 in all and a commission of 50, Fee is
    // 50 and Fee2 is 30. Both net fields carry the same signed amount, in step with the Rate of 1.
    xml += XmlElement("Row", {{"TDate", std::to_string(f.date)},
                              {"TDate2", pay},
                              {"ComID", s ? s->code : f.symbol},
                              {"ComName", s ? s->name : ""},
                              {"Currency", currency},
                              {"TradeType", f.side == 'S' ? "賣出" : "買進"},
                              {"Qty", std::to_string(f.quantity)},
                              {"Price", s ? Price(*s, f.price) : std::to_string(f.price)},
                              {"Amount", Money(f.amount)},
                              {"Fee", Money(f.charges.commission)},
                              {"Fee2", Money(f.charges.Total() - f.charges.commission)},
                              {"net_amt_base", net},
                              {"net_amt_base2", net},
                              {"Rate", "1"},
                              {"marketname", "香港"},
                              {"trade_note", ""},
                              {"paydate", pay},
                              {"orderno", f.number},
                              {"BS", std::string(1, f.side == 'S' ? 'S' : 'B')},
                              {"ProdType", "FS"}});
  }
  return {WebError::None, xml};
}

}  // namespace simweb
