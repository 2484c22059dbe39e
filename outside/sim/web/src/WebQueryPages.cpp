// The order and fill queries: today's (eQueryAll, eMatch) and past days'
// (eQueryHisOrder, eHisMatch), of the accounts of u0, newest first.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace simweb {
namespace {


// The fills are taken by value because they are sorted here; the caller's own list keeps its
// order.
std::string FillRows(const sim::Broker& broker, std::vector<sim::BrokerFill> fills) {
  NewestFirst(fills);
  std::string xml;
  for (const sim::BrokerFill& f : fills) xml += XmlElement("Row", FillAttrs(broker, f));
  return xml;
}

// The fills of each order id, in entry order.
using FillsByOrder = std::map<int64_t, std::vector<const sim::BrokerFill*>>;
// The map holds pointers into fills, so that vector must outlive the map and must not grow or be
// sorted while the map is in use.
FillsByOrder ByOrder(const std::vector<sim::BrokerFill>& fills) {
  FillsByOrder out;
  for (const sim::BrokerFill& f : fills) out[f.order].push_back(&f);
  return out;
}

// An order's history as Detail/Subrow appended to xml: its entry (Action 0),
// each fill (9) and what was cancelled (1), in time order. Each Subrow
// repeats the order's keys (base: the order row's attributes).
void AppendHistory(std::string& xml, const sim::Broker& broker, const sim::BrokerOrder& o, const Attrs& order,
                   const FillsByOrder& byOrder) {
  const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
  // Every quantity of the history is divided by this unit in whole numbers, so a remainder is
  // dropped.
  const int64_t unit = RowUnit(o.request, sym);
  // Values are escaped but names are written as they stand, so k must be a plain attribute name.
  auto put = [](std::string& out, const char* k, const std::string& v) {
    out.append(" ").append(k).append("=\"");
    AppendEscaped(out, v);
    out += '"';
  };
  // The keys are picked out of the order row once and the finished text is repeated in each
  // Subrow.
  std::string keys;
  for (const auto& [k, v] : order) {
    // A quick test by first letter spares most attributes the comparisons below. A new entry in
    // kKeys with another first letter has to be added here as well, or it is never found.
    if (k[0] != 'T' && k[0] != 'S' && k[0] != 'B' && k[0] != 'O') continue;  // none of the keys
    static const char* const kKeys[] = {"TDate", "TT", "StockID", "BS", "OT", "OrderNo", "OID"};
    for (const char* key : kKeys)
      if (std::strcmp(k, key) == 0) {
        put(keys, k, v);
        break;
      }
  }
  // Each Subrow: its own attributes (written by own), then the order's keys.
  auto sub = [&](auto own) {
    xml.append("<Subrow");
    own();
    xml.append(keys).append("/>");
  };
  xml += "<Detail>";
  sub([&] {
    put(xml, "Action", "0");
    put(xml, "CreateTime", DateTime(o.createMs));
    // The suffix keeps the ids of one order's steps apart: order 57 has 57-0 for its entry, 57-F12
    // for its fill 12 and 57-C for its cancel.
    put(xml, "ODID", std::to_string(o.id) + "-0");
    put(xml, "Qcancel", "0");
    put(xml, "Qcurrent", std::to_string(o.request.quantity / unit));
    put(xml, "Price", Price(sym, o.limit));
    put(xml, "Qmatched", "0");
    put(xml, "ConfirmTime", DateTime(o.createMs));
  });
  // Adds up the listed fills, for the Qmatched of the cancel step.
  int64_t filled = 0;
  // An order without fills has no entry in byOrder; this empty list lets the loop run zero times
  // without a special case or a copy.
  static const std::vector<const sim::BrokerFill*> kNone;
  auto of = byOrder.find(o.id);
  for (const sim::BrokerFill* p : of == byOrder.end() ? kNone : of->second) {
    const sim::BrokerFill& f = *p;
    filled += f.quantity;
    sub([&] {
      put(xml, "Action", "9");
      put(xml, "CreateTime", DateTime(f.timeMs));
      put(xml, "ODID", std::to_string(o.id) + "-F" + std::to_string(f.id));
      put(xml, "Qcancel", "0");
      put(xml, "Qcurrent", std::to_string(o.request.quantity / unit));
      put(xml, "Price", Price(sym, f.price));
      put(xml, "Qmatched", std::to_string(f.quantity / unit));
      put(xml, "MatchTime", MatchTime(f.timeMs));
      put(xml, "Fee", Money(f.fee));
      put(xml, "Tax", Money(f.tax));
      put(xml, "OMID", std::to_string(f.id));
      put(xml, "ConfirmTime", DateTime(f.timeMs));
    });
  }
  // One step tells the whole cancelled quantity, at the time of the order's last update, and comes
  // last.
  if (o.cancelled > 0)
    sub([&] {
      put(xml, "Action", "1");
      put(xml, "CreateTime", DateTime(o.updateMs));
      put(xml, "ODID", std::to_string(o.id) + "-C");
      put(xml, "Qcancel", std::to_string(o.cancelled / unit));
      // What the order stands at after the cancel. With a unit of 1000, an order of 5000 with 2000
      // filled and 3000 cancelled gives Qcancel 3, Qcurrent 2 and Qmatched 2.
      put(xml, "Qcurrent", std::to_string((o.remaining + o.filled) / unit));
      put(xml, "Price", Price(sym, o.limit));
      put(xml, "Qmatched", std::to_string(filled / unit));
      put(xml, "ConfirmTime", DateTime(o.updateMs));
    });
  xml += "</Detail>";
}

// An order row with its history appended to xml.
void AppendOrderRow(std::string& xml, const sim::Broker& broker, const sim::BrokerOrder& o, const Attrs& row,
                    const FillsByOrder& byOrder) {
  xml += "<Row";
  AppendAttrs(xml, row);
  xml += ">";
  // The row serves twice, as the attributes of Row and as the source of the keys in its Subrows,
  // so it must be complete before this function is called.
  AppendHistory(xml, broker, o, row, byOrder);
  xml += "</Row>";
}

}  // namespace

WebService::PageAnswer MatchPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, TodaysFillRows(broker, c.accounts)};
}

WebService::PageAnswer HisMatchPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  // Both dates must be readable before the broker is asked; they bound the fills of every account
  // named.
  if (c.accounts.empty() || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, FillRows(broker, OfAccounts<sim::BrokerFill>(c.accounts, [&](const std::string& a) {
                                     return broker.HistoryFills(a, from, to);
                                   }))};
}

// Builds the order rows for both QueryAllPage and QueryTradePage. openOnly leaves out finished
// orders, and a most of 0 means no limit.
std::string OrderRows(sim::Broker& broker, const std::vector<std::string>& accounts, bool openOnly, size_t most) {
  std::vector<sim::BrokerOrder> orders =
      OfAccounts<sim::BrokerOrder>(accounts, [&](const std::string& a) { return broker.Orders(a); });
  // Kept in a named vector until the end because byOrder points into it.
  const std::vector<sim::BrokerFill> fills =
      OfAccounts<sim::BrokerFill>(accounts, [&](const std::string& a) { return broker.Fills(a); });
  NewestFirst(orders);
  const FillsByOrder byOrder = ByOrder(fills);
  std::string xml;
  xml.reserve(orders.size() * 1024);  // a row with its history runs to about that
  size_t n = 0;
  for (const sim::BrokerOrder& o : orders) {
    // n counts rows written, not orders looked at: with openOnly and a limit of 5, finished orders
    // are skipped without using up the limit.
    if (most && n == most) break;
    if (openOnly && sim::IsFinal(o.state)) continue;
    Attrs row = OrderAttrs(broker, o);
    row.emplace_back("ConfirmTime", DateTime(o.createMs));
    AppendOrderRow(xml, broker, o, row, byOrder);
    ++n;
  }
  return xml;
}

std::string TodaysFillRows(sim::Broker& broker, const std::vector<std::string>& accounts) {
  // Each account's fills are joined into one list first, so the sorting runs across accounts.
  return FillRows(broker, OfAccounts<sim::BrokerFill>(accounts, [&](const std::string& a) { return broker.Fills(a); }));
}

// p0 "1": only the orders still open; p4: at most that many, newest first.
WebService::PageAnswer QueryAllPage(sim::Broker& broker, const WebCall& c) {
  const std::string limit = Param(c, "p4");
  // An empty p4 is allowed. At most six digits keep the number within 999999, which atoi can hold.
  if (c.accounts.empty() || (!limit.empty() && (!Digits(limit) || limit.size() > 6))) return {WebError::BadRequest, ""};
  broker.Step();
  // An empty p4 becomes 0 here, which OrderRows takes as no limit; a p4 of "0" means the same.
  return {WebError::None, OrderRows(broker, c.accounts, Param(c, "p0") == "1", static_cast<size_t>(atoi(limit.c_str())))};
}

// p0..p1: the dates from and to (yyyymmdd or ROC; empty open-ended).
WebService::PageAnswer QueryHisOrderPage(sim::Broker& broker, const WebCall& c) {
  int from = 0, to = 0;
  if (c.accounts.empty() || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  std::vector<sim::BrokerOrder> orders = OfAccounts<sim::BrokerOrder>(
      c.accounts, [&](const std::string& a) { return broker.HistoryOrders(a, from, to); });
  // The fills are asked for over the same dates as the orders, so a history lists only fills the
  // broker returns for that range.
  const std::vector<sim::BrokerFill> fills = OfAccounts<sim::BrokerFill>(
      c.accounts, [&](const std::string& a) { return broker.HistoryFills(a, from, to); });
  NewestFirst(orders);
  const FillsByOrder byOrder = ByOrder(fills);
  std::string xml;
  for (const sim::BrokerOrder& o : orders) {
    Attrs row = OrderAttrs(broker, o);
    const sim::Symbol& sym = broker.GetMarket().GetUniverse().Symbols().at(static_cast<size_t>(o.symbol));
    // The average fill price: the filled value over the filled quantity, then divided by the
    // symbol's scale. An order without fills gets an empty text, which also keeps the division
    // from meeting a zero.
    row.emplace_back("MatchPrice", o.filled ? Price(sym, o.filledValue / o.filled / sym.Scale()) : "");
    row.emplace_back("ConfirmTime", DateTime(o.createMs));
    AppendOrderRow(xml, broker, o, row, byOrder);
  }
  return {WebError::None, xml};
}

}  // namespace simweb
