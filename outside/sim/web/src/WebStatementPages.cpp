// The statements of the account's trades: realised gains, the transaction
// statements, the quotas, the notices by kind and the average-price check.
#include <algorithm>
#include <cstdio>
#include <map>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Every fill of the account, past days' and today's, in entry order.
std::vector<sim::BrokerFill> AllFills(const sim::Broker& broker, const std::string& account) {
  std::vector<sim::BrokerFill> fills = broker.HistoryFills(account, 0, 0);
  for (const sim::BrokerFill& f : broker.Fills(account)) fills.push_back(f);
  return fills;
}

// A fill as a statement row: amounts paid (negative) or received.
Attrs Statement(const AccountBooks& b, const sim::BrokerFill& f) {
  const sim::Calendar& cal = b.broker.GetMarket().GetUniverse().GetCalendar();
  const bool buy = f.side == 'B';
  Attrs a = FillAttrs(b.broker, f);
  a.insert(a.end(), {{"Qty", std::to_string(f.quantity)},
                     {"Net", Money(buy ? -(f.amount + f.fee) : f.amount - f.fee - f.tax)},
                     {"F1", Money(f.amount)},
                     {"F2", Money(f.fee)},
                     {"F3", Money(f.tax)},
                     {"PayDate", std::to_string(sim::TradingDayFrom(cal, f.date, 2))},
                     {"TTime", MatchTime(f.timeMs).substr(0, 6)},
                     {"Action", buy ? "B" : "S"}});
  return a;
}

// p0..p1, the trade dates asked (yyyymmdd, empty open-ended); false when one is not a date.
bool TradeDates(const WebCall& c, int& from, int& to) {
  const std::string p0 = Param(c, "p0"), p1 = Param(c, "p1");
  if ((!p0.empty() && (!Digits(p0) || p0.size() != 8)) || (!p1.empty() && (!Digits(p1) || p1.size() != 8)))
    return false;
  from = atoi(p0.c_str());
  to = p1.empty() ? 99999999 : atoi(p1.c_str());
  return true;
}

}  // namespace

// Average cost: the account's starting holdings, then every buy adds its
// amount and fee; a sale takes its share of the cost (cash and margin
// holdings; short sales are not a gain until covered). The sales of
// p0..p1's trade dates are listed (empty: every day's).
WebService::PageAnswer GainsPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  int from = 0, to = 0;
  if (!TradeDates(c, from, to)) return {WebError::BadRequest, ""};
  TradingToday(b);
  const sim::BrokerAccount* a = b.broker.Setup().FindAccount(c.accounts[0]);
  if (!a) return {WebError::None, ""};
  struct Basis {
    int64_t qty = 0, cost = 0;
  };
  std::map<std::pair<std::string, bool>, Basis> basis;  // (symbol, margin)
  for (const sim::Holding& h : a->holdings)
    if (h.kind != sim::HoldingKind::Short) basis[{h.symbol, h.kind == sim::HoldingKind::Margin}] = {h.quantity, h.cost};
  std::string rows;
  for (const sim::BrokerFill& f : AllFills(b.broker, a->id)) {
    sim::BrokerOrder o;
    if (!b.broker.FindOrder(f.number, o) || o.request.kind == sim::OrderKind::Short) continue;
    Basis& k = basis[{f.symbol, o.request.kind == sim::OrderKind::Margin}];
    if (f.side == 'B') {
      k.qty += f.quantity;
      k.cost += f.amount + f.fee;
      continue;
    }
    const int64_t proceeds = f.amount - f.fee - f.tax;
    // Shares sold beyond the known basis cost what they fetched.
    const int64_t held = std::min(k.qty, f.quantity);
    const int64_t bought = (k.qty ? k.cost * held / k.qty : 0) + (f.quantity - held) * proceeds / f.quantity;
    k.cost -= k.qty ? k.cost * held / k.qty : 0;
    k.qty -= held;
    if (f.date < from || f.date > to) continue;
    Attrs row = FillAttrs(b.broker, f);
    row.insert(row.end(), {{"Qty", std::to_string(f.quantity)},
                           {"Bcost", Money(bought)},
                           {"Scost", Money(proceeds)},
                           {"Benefit", Money(proceeds - bought)},
                           {"Custname", a->name}});
    rows += XmlElement("Row", row);
  }
  return {WebError::None, rows};
}

// eTrans: the statement of every fill, p0..p1 the trade dates (empty open-ended).
WebService::PageAnswer TransPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  int from = 0, to = 0;
  if (!TradeDates(c, from, to)) return {WebError::BadRequest, ""};
  TradingToday(b);
  std::string rows;
  for (const sim::BrokerFill& f : AllFills(b.broker, c.accounts[0]))
    if (f.date >= from && f.date <= to) rows += XmlElement("Row", Statement(b, f));
  return {WebError::None, rows};
}

// eRtTrans: today's fills as they settle, newest first.
WebService::PageAnswer RtTransPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  TradingToday(b);
  std::vector<sim::BrokerFill> fills = b.broker.Fills(c.accounts[0]);
  std::string rows;
  int64_t net = 0;
  for (const sim::BrokerFill& f : fills) net += f.side == 'B' ? -(f.amount + f.fee) : f.amount - f.fee - f.tax;
  for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
    Attrs a = Statement(b, *it);
    a.emplace_back("DateTradeNet", Money(net));
    rows += XmlElement("Row", a);
  }
  return {WebError::None, rows};
}

// eQuota: the margin and short quotas of p0's stock (empty: of every stock
// the account holds), drawn for the day from the scenario's seed.
WebService::PageAnswer QuotaPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const int today = TradingToday(b);
  const sim::Universe& u = b.broker.GetMarket().GetUniverse();
  std::vector<const sim::Symbol*> symbols;
  if (!Param(c, "p0").empty()) {
    const sim::Symbol* s = FindSymbol(u, Param(c, "p0"));
    if (!s) return {WebError::None, ""};
    symbols.push_back(s);
  } else {
    for (const sim::Position& p : b.broker.Positions(c.accounts[0]))
      if (const sim::Symbol* s = u.FindSymbol(p.holding.symbol))
        if (std::find(symbols.begin(), symbols.end(), s) == symbols.end()) symbols.push_back(s);
  }
  std::string rows;
  for (const sim::Symbol* s : symbols) {
    const sim::StockQuota q = sim::QuotaOf(u, s->id, today);
    const int64_t margin = q.margin, shortQuota = q.shortSale;
    rows += XmlElement("Row", {{"StockID", s->code},
                               {"StockName", s->name},
                               {"MarginQuota", std::to_string(margin)},
                               {"ShortQuota", std::to_string(shortQuota)},
                               {"MarginRate", "60"},
                               {"ShortRate", "90"},
                               {"CanMargin", margin ? "Y" : "N"},
                               {"CanShort", shortQuota ? "Y" : "N"}});
  }
  return {WebError::None, rows};
}

// eCaveatorGroup: today's notices, one Group per kind.
WebService::PageAnswer CaveatorGroupPage(const AccountBooks& b, const WebCall& c) {
  const WebService::PageAnswer all = CaveatorPage(b, c);
  std::map<std::string, std::string> byKind;
  std::vector<std::string> order;
  for (size_t at = all.xml.find("<Row "); at != std::string::npos; at = all.xml.find("<Row ", at + 1)) {
    const std::string row = all.xml.substr(at, all.xml.find("/>", at) + 2 - at);
    const size_t k = row.find(" Kind=\"") + 7;
    const std::string kind = row.substr(k, row.find('"', k) - k);
    if (!byKind.count(kind)) order.push_back(kind);
    byKind[kind] += row;
  }
  std::string xml;
  for (const std::string& kind : order) xml += "<Group Kind=\"" + kind + "\">" + byKind[kind] + "</Group>";
  return {WebError::None, xml};
}

// eIavg: the average cost of p0's holding (all kinds), or why there is none.
WebService::PageAnswer IavgPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  TradingToday(b);
  const sim::Symbol* s = FindSymbol(b.broker.GetMarket().GetUniverse(), Param(c, "p0"));
  int64_t qty = 0, cost = 0;
  for (const sim::Position& p : b.broker.Positions(c.accounts[0]))
    if (s && p.holding.symbol == s->id && p.holding.kind != sim::HoldingKind::Short) {
      qty += p.holding.quantity;
      cost += p.holding.cost;
    }
  if (!s || !qty)
    return {WebError::None, XmlElement("Row", {{"StockID", Param(c, "p0")},
                                               {"ErrCode", std::to_string(static_cast<int>(sim::Refusal::NoHoldings))},
                                               {"ErrMsg", sim::RefusalText(sim::Refusal::NoHoldings)}})};
  return {WebError::None, XmlElement("Row", {{"StockID", s->code},
                                             {"Qty", std::to_string(qty)},
                                             {"AvgCost", Price(*s, s->FromUnits(cost / qty))},
                                             {"ErrCode", ""},
                                             {"ErrMsg", ""}})};
}

}  // namespace simweb
