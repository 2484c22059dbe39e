// The futures account's statements of a date range (p0..p1, yyyymmdd, empty
// open-ended): efTrans each fill as the broker's statement text (p2 "2":
// as rows instead), efmergeTrans the fills merged per contract, side and day.
#include <map>
#include <tuple>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Answers two statement pages of a futures account by laying out the broker's fills of a date
// range. Each page first resolves the call to one account of kind 2 and reads both dates,
// answering BadRequest if that fails, then steps the broker and gathers history and current fills
// into one list. The first page writes a line per fill, as an escaped HTML table or as Row
// elements; the second sums the fills in a sorted map before writing its table.
const sim::BrokerAccount* FuturesAccount(const sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return nullptr;
  const sim::BrokerAccount* a = broker.Setup().FindAccount(c.accounts[0]);
  return a && a->kind == 2 ? a : nullptr;
}

// History comes first and the current fills follow, with no sorting by date. Only the current
// fills are filtered here, as HistoryFills takes the range itself. Both ends are inclusive and 0
// leaves an end open: from 20240105 with to 0 keeps a current fill of 20240105 or later.
std::vector<sim::BrokerFill> FillsOf(sim::Broker& broker, const std::string& account, int from, int to) {
  std::vector<sim::BrokerFill> fills = broker.HistoryFills(account, from, to);
  for (const sim::BrokerFill& f : broker.Fills(account))
    if ((!from || f.date >= from) && (!to || f.date <= to)) fills.push_back(f);
  return fills;
}

std::string Cell(const std::string& t) { return "<td>" + t + "</td>"; }

// A side other than 'S' reads as a buy, the same rule the Row form and the merge key use.
const char* SideText(char side) { return side == 'S' ? "賣" : "買"; }

}  // namespace

WebService::PageAnswer FutureTransPage(sim::Broker& broker, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccount(broker, c);
  int from = 0, to = 0;
  if (!a || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const bool rows = Param(c, "p2") == "2";
  std::string out = "<table><tr><th>日期</th><th>商品</th><th>買賣</th><th>口數</th><th>成交價</th><th>手續費</th>"
                    "<th>期交稅</th><th>委託書號</th></tr>";
  std::string xml;
  for (const sim::BrokerFill& f : FillsOf(broker, a->id, from, to)) {
    const sim::Symbol* s = u.FindSymbol(f.symbol);
    // Price needs the symbol to format the integer, so a fill whose symbol is not found shows the
    // raw number.
    const std::string price = s ? Price(*s, f.price) : std::to_string(f.price);
    if (rows) {
      xml += XmlElement("Row", {{"TDate", std::to_string(f.date)},
                                {"F1", s ? s->code : f.symbol},
                                {"F2", s ? s->name : ""},
                                {"F3", std::string(1, f.side == 'S' ? 'S' : 'B')},
                                {"F4", std::to_string(f.quantity)},
                                {"F5", price},
                                {"F6", Money(f.fee)},
                                {"F7", Money(f.tax)},
                                {"F8", Money(f.amount)},
                                {"Currency", "TWD"},
                                {"BillPrice", price},
                                {"OrderNo", f.number}});
      continue;
    }
    out += "<tr>" + Cell(std::to_string(f.date)) + Cell(s ? s->name : f.symbol) + Cell(SideText(f.side)) +
           Cell(std::to_string(f.quantity)) + Cell(price) + Cell(Money(f.fee)) + Cell(Money(f.tax)) +
           Cell(f.number) + "</tr>";
  }
  if (rows) return {WebError::None, xml};
  // Escaped once as a whole, so the table travels as text, while the Row form above goes out as
  // markup.
  return {WebError::None, XmlEscape(out + "</table>")};
}

WebService::PageAnswer FutureMergeTransPage(sim::Broker& broker, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccount(broker, c);
  int from = 0, to = 0;
  if (!a || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  broker.Step();
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  struct Sum {
    int64_t qty = 0, value = 0, fee = 0, tax = 0;
  };
  std::map<std::tuple<int, std::string, char>, Sum> merged;  // day, symbol, side
  for (const sim::BrokerFill& f : FillsOf(broker, a->id, from, to)) {
    // A new key starts with its sums at zero. The key order is also the output order: day, then
    // symbol, then B before S.
    Sum& m = merged[{f.date, f.symbol, f.side == 'S' ? 'S' : 'B'}];
    m.qty += f.quantity;
    m.value += static_cast<int64_t>(f.price) * f.quantity;
    m.fee += f.fee;
    m.tax += f.tax;
  }
  std::string out = "<table><tr><th>日期</th><th>商品</th><th>買賣</th><th>口數</th><th>均價</th><th>手續費</th>"
                    "<th>期交稅</th></tr>";
  for (const auto& [key, m] : merged) {
    const sim::Symbol* s = u.FindSymbol(std::get<1>(key));
    // Quantity-weighted average in the integer price unit, fraction dropped: 2 at 100 and 1 at 101
    // give 301 / 3 = 100. The check keeps a zero quantity from dividing.
    const int32_t avg = m.qty ? static_cast<int32_t>(m.value / m.qty) : 0;
    out += "<tr>" + Cell(std::to_string(std::get<0>(key))) + Cell(s ? s->name : std::get<1>(key)) +
           Cell(SideText(std::get<2>(key))) + Cell(std::to_string(m.qty)) +
           Cell(s ? Price(*s, avg) : std::to_string(avg)) + Cell(Money(m.fee)) + Cell(Money(m.tax)) + "</tr>";
  }
  return {WebError::None, XmlEscape(out + "</table>")};
}

}  // namespace simweb
