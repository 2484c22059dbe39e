// The trade pages: new orders (eOrder, eMultiOrder), changes (eModifyOrder)
// and cancels (eMultiCancelOrder), each row answered as the broker took it.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "WebCancelRows.h"
#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

const int kBad = static_cast<int>(sim::Refusal::BadRequest);

// The values of one new order, by their meaning (eOrder's p1..p12).
struct OrderRow {
  std::string account, tt, ot, side, code, qty, priceType, price, cid, tif, signature;
};

bool ReadPrice(const sim::Symbol& s, const std::string& price, int32_t& out) {
  char* end = nullptr;
  const double p = strtod(price.c_str(), &end);
  if (price.empty() || !end || *end || !(p > 0) || p > 1e7) return false;
  out = static_cast<int32_t>(std::llround(p * std::pow(10.0, s.decimals)));
  return true;
}

// The broker's request of a row; false (why set) when a value is out of range.
bool ReadOrder(const sim::Universe& u, const OrderRow& w, sim::OrderRequest& r, Refusal& why) {
  const sim::Symbol* sym = FindSymbol(u, w.code);
  if (!sym) {
    why = {static_cast<int>(sim::Refusal::UnknownSymbol), sim::RefusalText(sim::Refusal::UnknownSymbol)};
    return false;
  }
  why = {kBad, ""};
  r.account = w.account;
  r.symbol = sym->id;
  // Side codes: B/S cash, MB/MS margin purchase and its sale, OB/OS short cover and short sale.
  if (w.side == "B" || w.side == "S") {
    r.kind = sim::OrderKind::Cash;
  } else if (w.side == "MB" || w.side == "MS") {
    r.kind = sim::OrderKind::Margin;
  } else if (w.side == "OB" || w.side == "OS") {
    r.kind = sim::OrderKind::Short;
  } else {
    why.text = "side";
    return false;
  }
  r.side = w.side.back();
  if (w.tt != "0" && w.tt != "1" && w.tt != "2") {
    why.text = "trade type";
    return false;
  }
  r.tradeType = w.tt[0] - '0';
  if (!Digits(w.qty) || w.qty.size() > 9) {
    why.text = "quantity";
    return false;
  }
  r.quantity = atoll(w.qty.c_str()) * (r.tradeType == 1 ? 1 : sym->lotSize);
  r.priceType = w.priceType == "4" ? sim::PriceType::Market : sim::PriceType::Limit;
  if (w.priceType != "0" && w.priceType != "4" && !w.priceType.empty()) {
    why.text = "price type";
    return false;
  }
  if (r.priceType == sim::PriceType::Limit && !ReadPrice(*sym, w.price, r.price)) {
    why.text = "price";
    return false;
  }
  if (!ReadTif(w.tif, r.tif)) {
    why.text = "time in force";
    return false;
  }
  r.signature = SignatureBase64(w.signature);
  r.clientId = w.cid;
  return true;
}

// An accepted row: the order as the broker holds it, then what the row adds.
Attrs Accepted(const sim::Broker& broker, const sim::BrokerOrder& o, Attrs front, const Attrs& asked) {
  front.insert(front.end(), {{"Mode", "1"}, {"Code", "0"}, {"CodeMsg", ""}});
  for (auto& [k, v] : OrderAttrs(broker, o)) {
    for (const auto& [ak, av] : asked)
      if (std::string(ak) == k) v = av;
    front.emplace_back(k, std::move(v));
  }
  return front;
}

Attrs RefusedRow(Attrs front, int code, const std::string& text) {
  front.insert(front.end(), {{"Mode", "0"}, {"Code", std::to_string(code)}, {"CodeMsg", text}});
  return front;
}

Refusal OrderOf(const sim::Broker& broker, const std::string& account, const std::string& number,
                sim::BrokerOrder& o) {
  if (!broker.FindOrder(number, o) || o.request.account != account)
    return {static_cast<int>(sim::Refusal::UnknownOrder), sim::RefusalText(sim::Refusal::UnknownOrder)};
  return {};
}

// One Row per cancel row, in order: the order as cancelled (rowOf) or, with
// ErrCode/ErrMsg, why not (find says which order a row names).
template <class Find, class RowOf>
std::string CancelRows(sim::Broker& broker, const std::vector<std::vector<std::string>>& rows, Find find, RowOf rowOf) {
  return CancelEachRow(
      broker, rows, find,
      [&](const sim::BrokerOrder& o) {
        Attrs row = rowOf(o);
        row.insert(row.begin(), {{"ErrCode", ""}, {"ErrMsg", ""}});
        return row;
      },
      [](const std::vector<std::string>&, const Refusal& why) {
        return RefusedRow({{"ErrCode", std::to_string(why.code)}, {"ErrMsg", why.text}}, why.code, why.text);
      });
}

}  // namespace

WebService::PageAnswer OrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const OrderRow w{c.accounts[0],     Param(c, "p1"), Param(c, "p2"), Param(c, "p3"),
                   Param(c, "p4"),    Param(c, "p5"), Param(c, "p6"), Param(c, "p7"),
                   Param(c, "p9"),    Param(c, "p12"), Param(c, "ca1")};
  sim::OrderRequest r;
  Refusal why;
  if (!ReadOrder(broker.GetMarket().GetUniverse(), w, r, why)) return Refused(why.code, why.text);
  broker.Step();
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return Refused(a.code, a.text);
  // TT, OT, BS and StockID as asked.
  Attrs row = Accepted(broker, a.order, {}, {{"TT", w.tt}, {"OT", w.ot}, {"BS", w.side}, {"StockID", w.code}});
  row.emplace_back("CID", w.cid);
  return {WebError::None, XmlElement("Row", row)};
}

// Rows r0 account, r2 TT, r3 OT, r4 side, r5 symbol, r6 quantity, r7 price
// type, r8 price, r10 CID, r13 time in force (eOrder's values one further on).
WebService::PageAnswer MultiOrderPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  const std::string signature = Param(c, "ca1");
  std::vector<sim::OrderRequest> requests;
  std::vector<Refusal> refused(rows.size());
  std::vector<size_t> sent;  // rows that reach the broker
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& v = rows[i];
    sim::OrderRequest r;
    if (!OwnAccount(c, v[0])) {
      refused[i] = {static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    } else if (ReadOrder(broker.GetMarket().GetUniverse(), {v[0], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[10], v[13], signature},
                         r, refused[i])) {
      requests.push_back(r);
      sent.push_back(i);
    }
  }
  broker.Step();
  std::vector<sim::BrokerReply> replies = requests.empty() ? std::vector<sim::BrokerReply>() : broker.NewOrders(requests);
  std::vector<const sim::BrokerReply*> of(rows.size(), nullptr);
  for (size_t k = 0; k < sent.size() && k < replies.size(); ++k) of[sent[k]] = &replies[k];
  std::string xml;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& v = rows[i];
    const sim::BrokerReply* a = of[i];
    if (a && a->ok) {
      Attrs row = Accepted(broker, a->order, {{"ErrCode", ""}, {"ErrMsg", ""}},
                           {{"TT", v[2]}, {"OT", v[3]}, {"BS", v[4]}, {"StockID", v[5]}});
      row.emplace_back("CID", v[10]);
      xml += XmlElement("Row", row);
      continue;
    }
    const Refusal why = a ? Refusal{a->code, a->text} : refused[i];
    const std::string text = why.text.empty() ? sim::RefusalText(sim::Refusal::BadRequest) : why.text;
    xml += XmlElement("Row", RefusedRow({{"ErrCode", std::to_string(why.code)}, {"ErrMsg", text}}, why.code, text));
  }
  return {WebError::None, xml};
}

// Rows r0 account, r1 trade date, r2 TT, r3 OT, r4 OID, r5 order number,
// r6 symbol, r7 side, r8 pre-order.
WebService::PageAnswer MultiCancelPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  broker.Step();
  auto find = [&](const std::vector<std::string>& v, sim::BrokerOrder& o) {
    if (!OwnAccount(c, v[0])) return Refusal{static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    return OrderOf(broker, v[0], v[5], o);
  };
  return {WebError::None,
          CancelRows(broker, rows, find, [&](const sim::BrokerOrder& o) { return Accepted(broker, o, {}, {}); })};
}

// p0 "2" a price change (p13 the price), else a quantity change (p9 the
// order's quantity after it, in the row's units); p5 the order number.
WebService::PageAnswer ModifyOrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  sim::BrokerOrder o;
  const Refusal mine = OrderOf(broker, c.accounts[0], Param(c, "p5"), o);
  if (mine.code) return Refused(mine.code, mine.text);
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  int32_t price = 0;
  int64_t open = 0;
  if (Param(c, "p0") == "2") {
    if (!ReadPrice(sym, Param(c, "p13"), price)) return Refused(kBad, "price");
  } else {
    const std::string q = Param(c, "p9");
    if (!Digits(q) || q.size() > 9) return Refused(kBad, "quantity");
    const int64_t after = atoll(q.c_str()) * RowUnit(o.request, sym);
    // A change only lowers what is still open; all of it is a cancel.
    if (after <= o.filled || after >= o.filled + o.remaining) return Refused(kBad, "quantity");
    open = after - o.filled;
  }
  const sim::BrokerReply a = broker.ChangeOrder(o.number, price, open);
  if (!a.ok) return Refused(a.code, a.text);
  return {WebError::None, XmlElement("Row", Accepted(broker, a.order, {}, {}))};
}

// ---- conditional orders ----------------------------------------------------
// A conditional order is the broker's touch order: it waits for a trade at
// or above (ReachType 1) or at or below (2) its ComparePrice, then enters at
// its price. IOID is its order number. It works on the broker's trading
// day: FromDate must not be later, and it ends at the day's close.

namespace {

// The state of a conditional order as its query tells it: 0 waiting, 50
// sent to the market, 91 done, 92 cancelled, 93 expired, 94 refused.
int CondState(const sim::BrokerOrder& o) {
  switch (o.state) {
    case sim::OrderState::Waiting: return 0;
    case sim::OrderState::Filled: return 91;
    case sim::OrderState::Cancelled: return 92;
    case sim::OrderState::Expired: return 93;
    case sim::OrderState::RejectedBroker:
    case sim::OrderState::RejectedExchange: return 94;
    default: return 50;
  }
}

Attrs CondAttrs(const sim::Broker& broker, const sim::BrokerOrder& o) { return WithCondAttrs(broker, o, OrderAttrs(broker, o)); }

bool MarketLetter(const std::string& m) { return m.empty() || m == "S" || m == "F"; }

// The conditional order of an IOID, when it is one of the accounts' and of
// the market the letter names (none: either).
Refusal CondOf(const sim::Broker& broker, const WebCall& c, const std::string& ioid, const std::string& market,
               sim::BrokerOrder& o) {
  const sim::BrokerAccount* a = broker.FindOrder(ioid, o) ? broker.Setup().FindAccount(o.request.account) : nullptr;
  if (!a || !o.request.touchWay || !OwnAccount(c, o.request.account) || (!market.empty() && market[0] != a->Market()))
    return {static_cast<int>(sim::Refusal::UnknownOrder), sim::RefusalText(sim::Refusal::UnknownOrder)};
  return {};
}

}  // namespace

Attrs WithCondAttrs(const sim::Broker& broker, const sim::BrokerOrder& o, Attrs a) {
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  const bool waiting = o.state == sim::OrderState::Waiting;
  a.insert(a.end(), {{"IOID", o.number},
                     {"Date", std::to_string(o.date)},
                     {"FromDate", std::to_string(o.date)},
                     {"EndDate", std::to_string(o.date)},
                     {"ReachType", o.request.touchWay == '>' ? "1" : "2"},
                     {"ComparePrice", Price(sym, o.request.touchPrice)},
                     {"CanExecute", waiting ? "Y" : "N"},
                     {"CanSuspend", "N"}});
  for (auto& [k, v] : a)
    if (std::string(k) == "State") v = std::to_string(CondState(o));
  return a;
}

// p0 from, p1 end (yyyymmdd, empty today), p2 TT, p3 OT, p4 side, p5 symbol,
// p6 quantity, p7 price type, p8 price, p9 CID, p13 ReachType, p14 ComparePrice.
WebService::PageAnswer IOrderSetPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const OrderRow w{c.accounts[0], Param(c, "p2"), Param(c, "p3"), Param(c, "p4"), Param(c, "p5"), Param(c, "p6"),
                   Param(c, "p7"), Param(c, "p8"), Param(c, "p9"), "", Param(c, "ca1")};
  sim::OrderRequest r;
  Refusal why;
  if (!ReadOrder(broker.GetMarket().GetUniverse(), w, r, why)) return Refused(why.code, why.text);
  broker.Step();
  const int today = broker.TradeDate();
  const std::string from = Param(c, "p0"), end = Param(c, "p1"), reach = Param(c, "p13");
  const int bad = static_cast<int>(sim::Refusal::BadCondition);
  if ((!from.empty() && (!Digits(from) || atoi(from.c_str()) > today)) ||
      (!end.empty() && (!Digits(end) || atoi(end.c_str()) < today)))
    return Refused(bad, "date");
  if (reach != "1" && reach != "2") return Refused(bad, "reach type");
  const sim::Symbol& sym = *FindSymbol(broker.GetMarket().GetUniverse(), w.code);
  if (!ReadPrice(sym, Param(c, "p14"), r.touchPrice)) return Refused(bad, "compare price");
  r.touchWay = reach == "1" ? '>' : '<';
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return Refused(a.code, a.text);
  return {WebError::None,
          XmlElement("Row", Accepted(broker, a.order, {{"IOID", a.order.number}, {"Date", std::to_string(a.order.date)}}, {}))};
}

WebService::PageAnswer IQueryPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  broker.Step();
  std::string xml;
  for (const std::string& account : c.accounts) {
    std::vector<sim::BrokerOrder> orders = broker.Orders(account);
    for (auto it = orders.rbegin(); it != orders.rend(); ++it)
      if (it->request.touchWay) xml += XmlElement("Row", CondAttrs(broker, *it));
  }
  return {WebError::None, xml};
}

// p1 the date, p2 the market letter, p3 the IOID: the waiting order entered now.
WebService::PageAnswer IExecutePage(sim::Broker& broker, const WebCall& c) {
  if (!MarketLetter(Param(c, "p2"))) return {WebError::BadRequest, ""};
  broker.Step();
  sim::BrokerOrder o;
  Refusal why = CondOf(broker, c, Param(c, "p3"), Param(c, "p2"), o);
  if (!why.code && o.state != sim::OrderState::Waiting)
    why = {static_cast<int>(sim::Refusal::OrderFinal), sim::RefusalText(sim::Refusal::OrderFinal)};
  if (why.code) return Refused(why.code, why.text);
  // The order itself runs now: nothing is cancelled or signed again, so a
  // refusal leaves it waiting as it was.
  const sim::BrokerReply a = broker.ExecuteNow(o.number);
  if (!a.ok) return Refused(a.code, a.text);
  Attrs row = Accepted(broker, a.order, {{"IOID", o.number}, {"Date", std::to_string(o.date)}}, {});
  return {WebError::None, XmlElement("Row", row)};
}

// p0 the date, p1 the market letter, p2 the IOID.
WebService::PageAnswer IOrderCancelPage(sim::Broker& broker, const WebCall& c) {
  if (!MarketLetter(Param(c, "p1"))) return {WebError::BadRequest, ""};
  broker.Step();
  sim::BrokerOrder o;
  const Refusal why = CondOf(broker, c, Param(c, "p2"), Param(c, "p1"), o);
  if (why.code) return Refused(why.code, why.text);
  const sim::BrokerReply a = broker.CancelOrder(o.number);
  if (!a.ok) return Refused(a.code, a.text);
  Attrs row = CondAttrs(broker, a.order);
  row.insert(row.begin(), {"Mode", "1"});
  return {WebError::None, XmlElement("Row", row)};
}

// Rows r0 date, r1 market letter, r2 IOID: one Row each with ErrCode/ErrMsg.
WebService::PageAnswer IOrderMultiCancelPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  broker.Step();
  auto find = [&](const std::vector<std::string>& v, sim::BrokerOrder& o) {
    return MarketLetter(v[1]) ? CondOf(broker, c, v[2], v[1], o) : Refusal{kBad, "market"};
  };
  return {WebError::None, CancelRows(broker, rows, find, [&](const sim::BrokerOrder& o) {
            Attrs row = CondAttrs(broker, o);
            row.insert(row.begin(), {"Mode", "1"});
            return row;
          })};
}

}  // namespace simweb
