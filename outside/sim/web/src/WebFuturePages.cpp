// The futures and options trade pages: new orders (efOrder, efMultiOrder),
// changes (efModifyOrder) and cancels (efMultiCancelOrder), each row
// answered as the broker took it. Quantities are contracts; a spread's
// price is leg 1 less leg 2 and may be zero or negative.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "WebCancelRows.h"
#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

const int kBad = static_cast<int>(sim::Refusal::BadRequest);

// A futures code as the client sends it ("TXF202701"), or a whole id.
const sim::Symbol* FutureSymbol(const sim::Universe& u, const std::string& code) {
  if (code.empty()) return nullptr;
  if (const sim::Symbol* s = u.FindSymbol(code)) return s;
  return u.FindSymbol(code + ".TF");
}

bool ReadFuturePrice(const sim::Symbol& s, const std::string& text, bool spread, int32_t& out) {
  char* end = nullptr;
  const double p = strtod(text.c_str(), &end);
  if (text.empty() || !end || *end || !std::isfinite(p) || std::fabs(p) > 1e7 || (!spread && !(p > 0))) return false;
  out = static_cast<int32_t>(std::llround(p * std::pow(10.0, s.decimals)));
  return true;
}

// One new order's values, by meaning (efOrder's p1..p12).
struct FutureRow {
  std::string account, product, code, side, priceType, price, qty, offset, tif, code2, side2, cid, signature;
};

FutureRow RowOf(const std::string& account, const std::vector<std::string>& v, size_t at, const std::string& sig) {
  auto f = [&](size_t i) { return at + i < v.size() ? v[at + i] : std::string(); };
  return {account, f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(12), sig};
}

bool ReadFutureOrder(const sim::Universe& u, const FutureRow& w, sim::OrderRequest& r, Refusal& why) {
  const sim::Symbol* sym = FutureSymbol(u, w.code);
  const sim::Symbol* sym2 = w.code2.empty() ? nullptr : FutureSymbol(u, w.code2);
  if (!sym || (!w.code2.empty() && !sym2)) {
    why = {static_cast<int>(sim::Refusal::UnknownSymbol), sim::RefusalText(sim::Refusal::UnknownSymbol)};
    return false;
  }
  why = {kBad, ""};
  r.account = w.account;
  r.symbol = sym->id;
  if (sym2) r.symbol2 = sym2->id;
  if (w.side != "B" && w.side != "S") {
    why.text = "side";
    return false;
  }
  r.side = w.side[0];
  // Open/close codes: 1 closes, any other opens (the broker nets positions either way).
  r.kind = w.offset == "1" ? sim::OrderKind::FuturesClose : sim::OrderKind::FuturesOpen;
  r.tradeType = 0;
  if (!Digits(w.qty) || w.qty.empty() || w.qty.size() > 6) {
    why.text = "quantity";
    return false;
  }
  r.quantity = atoll(w.qty.c_str());
  // Price types: 0 limit, 1 market (the broker's market order).
  if (w.priceType != "0" && w.priceType != "1" && !w.priceType.empty()) {
    why.text = "price type";
    return false;
  }
  r.priceType = w.priceType == "1" ? sim::PriceType::Market : sim::PriceType::Limit;
  if (r.priceType == sim::PriceType::Limit && !ReadFuturePrice(*sym, w.price, sym2 != nullptr, r.price)) {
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

Attrs AcceptedRow(const sim::Broker& broker, const sim::BrokerOrder& o, Attrs front) {
  front.insert(front.end(), {{"Mode", "1"}, {"Code", "0"}, {"CodeMsg", ""}, {"Type", "0"}});
  for (auto& a : FutureOrderAttrs(broker, o)) front.push_back(std::move(a));
  return front;
}

Attrs RefusedRow(Attrs front, int code, const std::string& text) {
  front.insert(front.end(), {{"Mode", "0"}, {"Code", std::to_string(code)}, {"CodeMsg", text}});
  return front;
}

// The account's futures order of a number (or, when empty, of an order id).
Refusal FutureOrderOf(const sim::Broker& broker, const std::string& account, const std::string& number,
                      const std::string& oid, sim::BrokerOrder& o) {
  bool found = !number.empty() && broker.FindOrder(number, o);
  if (!found && !oid.empty() && Digits(oid))
    for (const sim::BrokerOrder& x : broker.Orders(account))
      if (std::to_string(x.id) == oid) {
        o = x;
        found = true;
      }
  if (!found || o.request.account != account)
    return {static_cast<int>(sim::Refusal::UnknownOrder), sim::RefusalText(sim::Refusal::UnknownOrder)};
  return {};
}

}  // namespace

Attrs FutureOrderAttrs(const sim::Broker& broker, const sim::BrokerOrder& o) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const sim::Symbol& sym = u.Symbols().at(static_cast<size_t>(o.symbol));
  const sim::Symbol* sym2 = o.request.symbol2.empty() ? nullptr : u.FindSymbol(o.request.symbol2);
  const bool open = !sim::IsFinal(o.state);
  const std::string side(1, o.request.side);
  return {
      {"OrderNo", o.number},
      {"TDate", std::to_string(o.date)},
      {"OID", std::to_string(o.id)},
      {"AID", o.request.account},
      {"IsPreOrder", o.preOrder ? "Y" : "N"},
      {"CreateTime", DateTime(o.createMs)},
      {"UpdateTime", DateTime(o.updateMs)},
      {"ProductType", sym.code.size() > 2 && sym.code[2] == 'O' ? "2" : "1"},
      {"CommID", sym.code},
      {"CommName", sym.name},
      {"BS", side},
      {"CommID2", sym2 ? sym2->code : ""},
      {"CommName2", sym2 ? sym2->name : ""},
      {"BS2", sym2 ? std::string(1, o.request.side == 'B' ? 'S' : 'B') : ""},
      {"PriceType", o.request.priceType == sim::PriceType::Market ? "1" : "0"},
      {"Price", Price(sym, o.limit)},
      {"Cond", std::string(1, static_cast<char>(o.request.tif))},
      {"Offset", o.request.kind == sim::OrderKind::FuturesClose ? "1" : "0"},
      {"Qoriginal", std::to_string(o.request.quantity)},
      {"Qcurrent", std::to_string(o.remaining + o.filled)},
      {"Qmatched", std::to_string(o.filled)},
      {"Qcancel", std::to_string(o.cancelled)},
      {"AvgPrice", o.filled ? Price(sym, o.filledValue / o.filled / sym.Scale() / std::max(sym.multiplier, 1)) : ""},
      {"State", std::to_string(static_cast<int>(o.state))},
      {"StateMsg", sim::OrderStateName(o.state)},
      {"CanCancel", open ? "Y" : "N"},
      {"CanModify", open ? "Y" : "N"},
      {"Source", "W"},
      {"CID", o.request.clientId},
  };
}

// ---- queries ----------------------------------------------------------------

namespace {

std::string SideOf(char side) { return std::string(1, side == 'S' ? 'S' : 'B'); }

// A fill's row of the futures fill query.
Attrs FutureFillAttrs(const sim::Broker& broker, const sim::BrokerFill& f) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const sim::Symbol* sym = u.FindSymbol(f.symbol);
  sim::BrokerOrder o;
  const bool known = broker.FindOrder(f.number, o);
  const std::string code = sym ? sym->code : f.symbol;
  return {
      {"TDate", std::to_string(f.date)},
      {"AID", f.account},
      {"ProductType", code.size() > 2 && code[2] == 'O' ? "2" : "1"},
      {"CommID", code},
      {"CommName", sym ? sym->name : ""},
      {"BS", SideOf(f.side)},
      {"PriceMatch", sym ? Price(*sym, f.price) : std::to_string(f.price)},
      {"QtyMatch", std::to_string(f.quantity)},
      {"Offset", known && o.request.kind == sim::OrderKind::FuturesClose ? "1" : "0"},
      {"Cond", known ? std::string(1, static_cast<char>(o.request.tif)) : "R"},
      {"OrderNo", f.number},
      {"MatchTime", MatchTime(f.timeMs).substr(0, 6)},
      {"OMID", std::to_string(f.id)},
      {"Fee", Money(f.fee)},
      {"Tax", Money(f.tax)},
      {"Currency", "TWD"},
      {"OID", std::to_string(f.order)},
      {"Source", "W"},
      {"CID", known ? o.request.clientId : ""},
  };
}

// An order's changes as Detail/Subrow: its entry (Action 0), each fill (4)
// and what was cancelled (1), in time order.
std::string FutureHistory(const sim::Broker& broker, const sim::BrokerOrder& o,
                          const std::vector<const sim::BrokerFill*>& fills) {
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  std::string xml = "<Detail>";
  auto sub = [&](Attrs a) {
    a.insert(a.end(), {{"TDate", std::to_string(o.date)}, {"OrderNo", o.number}, {"OID", std::to_string(o.id)},
                       {"CommID", sym.code}, {"BS", SideOf(o.request.side)}});
    xml += XmlElement("Subrow", a);
  };
  sub({{"Action", "0"}, {"CreateTime", DateTime(o.createMs)}, {"ODID", std::to_string(o.id) + "-0"},
       {"Qcancel", "0"}, {"Qcurrent", std::to_string(o.request.quantity)}, {"ConfirmTime", DateTime(o.createMs)},
       {"Cond", std::string(1, static_cast<char>(o.request.tif))}});
  for (const sim::BrokerFill* f : fills)
    sub({{"Action", "4"}, {"CreateTime", DateTime(f->timeMs)}, {"ODID", std::to_string(o.id) + "-F" + std::to_string(f->id)},
         {"PriceMatch", Price(sym, f->price)}, {"QtyMatch", std::to_string(f->quantity)},
         {"MatchTime", MatchTime(f->timeMs).substr(0, 6)}, {"Fee", Money(f->fee)}, {"Tax", Money(f->tax)},
         {"OMID", std::to_string(f->id)}, {"ConfirmTime", DateTime(f->timeMs)}});
  if (o.cancelled > 0)
    sub({{"Action", "1"}, {"CreateTime", DateTime(o.updateMs)}, {"ODID", std::to_string(o.id) + "-C"},
         {"Qcancel", std::to_string(o.cancelled)}, {"Qcurrent", std::to_string(o.remaining + o.filled)},
         {"ConfirmTime", DateTime(o.updateMs)}});
  return xml + "</Detail>";
}

}  // namespace

namespace {

// The day's orders of the accounts, newest first, with their changes;
// openOnly: those not final.
std::string FutureOrderRows(const sim::Broker& broker, const std::vector<std::string>& accounts, bool openOnly) {
  std::vector<sim::BrokerOrder> orders;
  std::map<int64_t, std::vector<const sim::BrokerFill*>> byOrder;
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : accounts) {
    std::vector<sim::BrokerOrder> part = broker.Orders(a);
    orders.insert(orders.end(), part.begin(), part.end());
    std::vector<sim::BrokerFill> f = broker.Fills(a);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  for (const sim::BrokerFill& f : fills) byOrder[f.order].push_back(&f);
  std::stable_sort(orders.begin(), orders.end(), [](const sim::BrokerOrder& a, const sim::BrokerOrder& b) {
    return a.createMs != b.createMs ? a.createMs > b.createMs : a.id > b.id;
  });
  std::string xml;
  for (const sim::BrokerOrder& o : orders) {
    if (openOnly && sim::IsFinal(o.state)) continue;
    Attrs row = FutureOrderAttrs(broker, o);
    row.emplace_back("ConfirmTime", DateTime(o.createMs));
    row.emplace_back("Code", "0");
    xml += "<Row";
    AppendAttrs(xml, row);
    xml += ">" + FutureHistory(broker, o, byOrder[o.id]) + "</Row>";
  }
  return xml;
}

// The day's fills of the accounts, newest first.
std::string FutureFillRows(const sim::Broker& broker, const std::vector<std::string>& accounts) {
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : accounts) {
    std::vector<sim::BrokerFill> f = broker.Fills(a);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  std::string xml;
  for (auto it = fills.rbegin(); it != fills.rend(); ++it) xml += XmlElement("Row", FutureFillAttrs(broker, *it));
  return xml;
}

// The account's open positions at the last price (one a contract held),
// with the sort key and the long names of the positions list.
std::string FuturePositionRows(sim::Broker& broker, const std::string& account, bool asList);

}  // namespace

// The day's orders of u0's accounts, newest first, with their changes;
// p0 "1" only the open ones.
WebService::PageAnswer FutureQueryAllPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, FutureOrderRows(broker, c.accounts, Param(c, "p0") == "1")};
}

WebService::PageAnswer FutureMatchPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, FutureFillRows(broker, c.accounts)};
}

// The conditional orders of u0's accounts, newest first, each with the
// changes of the order it became.
WebService::PageAnswer FutureIQueryPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  broker.Step();
  std::string xml;
  for (const std::string& account : c.accounts) {
    const std::vector<sim::BrokerOrder> orders = broker.Orders(account);
    const std::vector<sim::BrokerFill> fills = broker.Fills(account);
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      if (!it->request.touchWay) continue;
      std::vector<const sim::BrokerFill*> own;
      for (const sim::BrokerFill& f : fills)
        if (f.order == it->id) own.push_back(&f);
      xml += "<Row";
      AppendAttrs(xml, WithCondAttrs(broker, *it, FutureOrderAttrs(broker, *it)));
      xml += ">" + FutureHistory(broker, *it, own) + "</Row>";
    }
  }
  return {WebError::None, xml};
}

// The one account's day in one reply: its orders with their changes (Data
// Type 0), its fills (1), its positions by contract (2) and as the
// positions list (3).
WebService::PageAnswer FutureQueryTradePage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  WebService::PageAnswer a;
  a.blocks = true;
  a.xml = "<Data Type=\"0\">" + FutureOrderRows(broker, c.accounts, false) + "</Data><Data Type=\"1\">" +
          FutureFillRows(broker, c.accounts) + "</Data><Data Type=\"2\">" +
          FuturePositionRows(broker, c.accounts[0], false) + "</Data><Data Type=\"3\">" +
          FuturePositionRows(broker, c.accounts[0], true) + "</Data>";
  return a;
}

// Past trading days' fills of u0's accounts between p0 and p1, newest first.
WebService::PageAnswer FutureHisMatchPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  if (c.accounts.empty() || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : c.accounts) {
    std::vector<sim::BrokerFill> f = broker.HistoryFills(a, from, to);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  std::string xml;
  for (auto it = fills.rbegin(); it != fills.rend(); ++it) xml += XmlElement("Row", FutureFillAttrs(broker, *it));
  return {WebError::None, xml};
}

// Past trading days' orders of u0's accounts between p0 and p1, newest first,
// with their average fill price and their changes.
WebService::PageAnswer FutureQueryHisOrderPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  if (c.accounts.empty() || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  std::vector<sim::BrokerOrder> orders;
  std::vector<sim::BrokerFill> fills;
  for (const std::string& a : c.accounts) {
    std::vector<sim::BrokerOrder> part = broker.HistoryOrders(a, from, to);
    orders.insert(orders.end(), part.begin(), part.end());
    std::vector<sim::BrokerFill> f = broker.HistoryFills(a, from, to);
    fills.insert(fills.end(), f.begin(), f.end());
  }
  std::map<int64_t, std::vector<const sim::BrokerFill*>> byOrder;
  for (const sim::BrokerFill& f : fills) byOrder[f.order].push_back(&f);
  std::stable_sort(orders.begin(), orders.end(), [](const sim::BrokerOrder& a, const sim::BrokerOrder& b) {
    return a.createMs != b.createMs ? a.createMs > b.createMs : a.id > b.id;
  });
  std::string xml;
  for (const sim::BrokerOrder& o : orders) {
    Attrs row = FutureOrderAttrs(broker, o);
    for (auto& a : row)
      if (std::string(a.first) == "AvgPrice") a.first = "MatchPrice";
    xml += "<Row";
    AppendAttrs(xml, row);
    xml += ">" + FutureHistory(broker, o, byOrder[o.id]) + "</Row>";
  }
  return {WebError::None, xml};
}

// The one account's equity statement, as the broker's own text: cash, the
// futures' floating gain, the options' value bought and sold, the equity
// they make, the initial margin held and what stays free for new orders.
WebService::PageAnswer FutureEquityPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  const sim::BrokerAccount* a = broker.Setup().FindAccount(c.accounts[0]);
  sim::FuturesFigures f;
  if (!a || a->kind != 2 || !broker.Figures(a->id, f)) return {WebError::BadRequest, ""};
  const std::string html = "<table><tr><th>帳號</th><td>" + a->branch + "-" + a->id + "</td></tr><tr><th>戶名</th><td>" +
                           a->name + "</td></tr><tr><th>幣別</th><td>TWD</td></tr><tr><th>前日餘額</th><td>" +
                           Money(f.money.cash) + "</td></tr><tr><th>未平倉損益</th><td>" + Money(f.floating) +
                           "</td></tr><tr><th>買方市值</th><td>" + Money(f.longValue) +
                           "</td></tr><tr><th>賣方市值</th><td>" + Money(f.shortValue) +
                           "</td></tr><tr><th>權益數</th><td>" + Money(f.equity) + "</td></tr><tr><th>原始保證金</th><td>" +
                           Money(f.margin) + "</td></tr><tr><th>委託保證金</th><td>" + Money(f.money.reserved) +
                           "</td></tr><tr><th>可用保證金</th><td>" + Money(f.Available()) + "</td></tr></table>";
  return {WebError::None, XmlEscape(html)};
}

// The account's open positions at the last price: Qty the contracts, BS the
// side, AvgPrice the opening price, Gain the floating gain, Deposit the
// initial margin they hold now (both forms' names; none for a bought option).
WebService::PageAnswer FuturePositionPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, FuturePositionRows(broker, c.accounts[0], false)};
}

namespace {
std::string FuturePositionRows(sim::Broker& broker, const std::string& account, bool asList) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  std::string xml;
  for (const sim::Position& p : broker.Positions(account)) {
    if (p.holding.quantity == 0) continue;
    const sim::Symbol* sym = u.FindSymbol(p.holding.symbol);
    if (!sym) continue;
    const int64_t qty = p.holding.quantity < 0 ? -p.holding.quantity : p.holding.quantity;
    char avg[32], gain[32];
    snprintf(avg, sizeof avg, "%.10g", p.holding.cost / 10000.0 / static_cast<double>(qty) / sym->multiplier);
    snprintf(gain, sizeof gain, "%.10g", p.unrealised / 10000.0);
    const std::string deposit = Money(p.margin);
    Attrs row{{"ProductType", sym->code.size() > 2 && sym->code[2] == 'O' ? "2" : "1"},
              {"CommID", sym->code},
              {"CommName", sym->name},
              {"BS", p.holding.quantity < 0 ? "S" : "B"},
              {"Qty", std::to_string(qty)},
              {"AvgPrice", avg},
              {"Gain", gain},
              {"RefPrice", Price(*sym, p.last)},
              {"CurPrice", Price(*sym, p.last)},
              {"Deposit", deposit},
              {"Deposit1", deposit},
              {"Currency", "TWD"},
              {"Symb", sym->id},
              {"TDate", std::to_string(broker.TradeDate())},
              {"Offset", "0"}};
    if (asList) row.insert(row.end(), {{"CommLongName", sym->name}, {"SortKey", sym->id}});
    xml += XmlElement("Row", row);
  }
  return xml;
}
}  // namespace

// p0 the account's row kind, p1 product, p2 symbol, p3 side, p4 price type,
// p5 price, p6 contracts, p7 open/close, p8 time in force, p9/p10 leg 2 and
// its side, p12 the client order id.
WebService::PageAnswer FutureOrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  std::vector<std::string> v;
  for (int i = 0; i <= 12; ++i) v.push_back(Param(c, ("p" + std::to_string(i)).c_str()));
  const FutureRow w = RowOf(c.accounts[0], v, 0, Param(c, "ca1"));
  sim::OrderRequest r;
  Refusal why;
  if (!ReadFutureOrder(broker.GetMarket().GetUniverse(), w, r, why)) return Refused(why.code, why.text);
  broker.Step();
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return Refused(a.code, a.text);
  return {WebError::None, XmlElement("Row", AcceptedRow(broker, a.order, {}))};
}

// A conditional futures order: p0 from, p1 end (yyyymmdd, empty today),
// p2 product, p3 code, p4 side, p5 price type, p6 price, p7 quantity,
// p8 offset, p9 time in force, p10 CID, p12 ReachType (1 at or above,
// 2 at or below), p13 ComparePrice, p18 and p19 a spread's second leg.
WebService::PageAnswer FutureIOrderSetPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  auto p = [&](int i) { return Param(c, ("p" + std::to_string(i)).c_str()); };
  const FutureRow w{c.accounts[0], p(2), p(3), p(4), p(5), p(6), p(7), p(8), p(9), p(18), p(19), p(10), Param(c, "ca1")};
  sim::OrderRequest r;
  Refusal why;
  if (!ReadFutureOrder(broker.GetMarket().GetUniverse(), w, r, why)) return Refused(why.code, why.text);
  broker.Step();
  const int today = broker.TradeDate();
  const std::string from = p(0), end = p(1), reach = p(12);
  const int bad = static_cast<int>(sim::Refusal::BadCondition);
  if ((!from.empty() && (!Digits(from) || atoi(from.c_str()) > today)) ||
      (!end.empty() && (!Digits(end) || atoi(end.c_str()) < today)))
    return Refused(bad, "date");
  if (reach != "1" && reach != "2") return Refused(bad, "reach type");
  const sim::Symbol* sym = broker.GetMarket().GetUniverse().FindSymbol(r.symbol);
  if (!sym || !ReadFuturePrice(*sym, p(13), !r.symbol2.empty(), r.touchPrice)) return Refused(bad, "compare price");
  r.touchWay = reach == "1" ? '>' : '<';
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return Refused(a.code, a.text);
  return {WebError::None, XmlElement("Row", AcceptedRow(broker, a.order,
                                                        {{"IOID", a.order.number}, {"Date", std::to_string(a.order.date)}}))};
}

// Rows r0 account, then efOrder's values one further on.
WebService::PageAnswer FutureMultiOrderPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  const std::string signature = Param(c, "ca1");
  std::vector<sim::OrderRequest> requests;
  std::vector<Refusal> refused(rows.size());
  std::vector<size_t> sent;
  for (size_t i = 0; i < rows.size(); ++i) {
    sim::OrderRequest r;
    if (!OwnAccount(c, rows[i][0]))
      refused[i] = {static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    else if (ReadFutureOrder(broker.GetMarket().GetUniverse(), RowOf(rows[i][0], rows[i], 1, signature), r, refused[i])) {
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
    const sim::BrokerReply* a = of[i];
    if (a && a->ok) {
      xml += XmlElement("Row", AcceptedRow(broker, a->order, {{"ErrCode", ""}, {"ErrMsg", ""}}));
      continue;
    }
    const Refusal why = a ? Refusal{a->code, a->text} : refused[i];
    const std::string text = why.text.empty() ? sim::RefusalText(sim::Refusal::BadRequest) : why.text;
    xml += XmlElement("Row", RefusedRow({{"ErrCode", std::to_string(why.code)}, {"ErrMsg", text}}, why.code, text));
  }
  return {WebError::None, xml};
}

// Rows r0 account, r1 trade date, r2 order id, r3 order number.
WebService::PageAnswer FutureMultiCancelPage(sim::Broker& broker, const WebCall& c) {
  std::vector<std::vector<std::string>> rows;
  if (c.accounts.empty() || !MultiRows(c, rows)) return {WebError::BadRequest, ""};
  broker.Step();
  auto find = [&](const std::vector<std::string>& v, sim::BrokerOrder& o) {
    if (!OwnAccount(c, v[0])) return Refusal{static_cast<int>(WebError::AccountRefused), WebErrorText(WebError::AccountRefused)};
    return FutureOrderOf(broker, v[0], v[3], v[2], o);
  };
  return {WebError::None,
          CancelEachRow(
              broker, rows, find,
              [&](const sim::BrokerOrder& o) { return AcceptedRow(broker, o, {{"ErrCode", ""}, {"ErrMsg", ""}}); },
              [](const std::vector<std::string>&, const Refusal& why) {
                return RefusedRow({{"ErrCode", std::to_string(why.code)}, {"ErrMsg", why.text}}, why.code, why.text);
              })};
}

// p0 "2" a price change (p11 price type, p12 the price, p13 time in force),
// else a quantity change (p9 the contracts the order keeps open after it);
// p2 the order id, p3 its number.
WebService::PageAnswer FutureModifyOrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  sim::BrokerOrder o;
  const Refusal mine = FutureOrderOf(broker, c.accounts[0], Param(c, "p3"), Param(c, "p2"), o);
  if (mine.code) return Refused(mine.code, mine.text);
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  int32_t price = 0;
  int64_t open = 0;
  if (Param(c, "p0") == "2") {
    if (!ReadFuturePrice(sym, Param(c, "p12"), !o.request.symbol2.empty(), price) || price == 0)
      return Refused(kBad, "price");
  } else {
    const std::string q = Param(c, "p9");
    if (!Digits(q) || q.empty() || q.size() > 6) return Refused(kBad, "quantity");
    // What the order keeps open; the broker decides whether it may.
    open = atoll(q.c_str());
  }
  const sim::BrokerReply a = broker.ChangeOrder(o.number, price, open);
  if (!a.ok) return Refused(a.code, a.text);
  return {WebError::None, XmlElement("Row", AcceptedRow(broker, a.order, {}))};
}

}  // namespace simweb
