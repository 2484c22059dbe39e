// The positions of an account as the trade queries tell them.
#include <map>
#include <tuple>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Shares of one symbol and kind: at the start, held by open orders, traded today.
struct Sets {
  // The amounts are share counts; buy and sell sides are kept apart so that a row can tell them
  // separately.
  int64_t start = 0, openBuy = 0, openSell = 0, bought = 0, sold = 0;
};

// Any order kind other than Margin and Short counts as Cash. PositionRows uses the result as part
// of its key, for open orders and for fills alike, so both land in the same set.
sim::HoldingKind KindOf(const sim::OrderRequest& r) {
  return r.kind == sim::OrderKind::Margin ? sim::HoldingKind::Margin
         : r.kind == sim::OrderKind::Short ? sim::HoldingKind::Short
                                           : sim::HoldingKind::Cash;
}

// Writes one set as five numbered attributes. The opening quantity comes as its own argument
// because PositionRows derives it from the holding and today's trades. set picks the row of kNames
// and must be 0 to 3.
void Put(Attrs& a, int set, const Sets& s, int64_t start) {
  static const char* const kNames[4][5] = {
      {"Qty0Info1", "Qty0Info2", "Qty0Info3", "Qty0Info4", "Qty0Info5"},
      {"Qty1Info1", "Qty1Info2", "Qty1Info3", "Qty1Info4", "Qty1Info5"},
      {"Qty2Info1", "Qty2Info2", "Qty2Info3", "Qty2Info4", "Qty2Info5"},
      {"Qty3Info1", "Qty3Info2", "Qty3Info3", "Qty3Info4", "Qty3Info5"},
  };
  // The order here must match Info1 to Info5: start, open buys, open sells, bought, sold.
  const int64_t v[5] = {start, s.openBuy, s.openSell, s.bought, s.sold};
  for (int i = 0; i < 5; ++i) a.emplace_back(kNames[set][i], std::to_string(v[i]));
}

}  // namespace

std::string PositionRows(sim::Broker& broker, const std::string& account) {
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  // (symbol, kind, odd lots) -> its sets.
  std::map<std::tuple<std::string, int, bool>, Sets> sets;
  std::map<std::pair<std::string, int>, sim::Position> held;
  // Empty positions are left out. A symbol sold out today still gets its row through its fills,
  // with a present quantity of 0.
  for (const sim::Position& p : broker.Positions(account))
    if (p.holding.quantity) held[{p.holding.symbol, static_cast<int>(p.holding.kind)}] = p;
  std::map<int64_t, sim::BrokerOrder> orders;
  for (const sim::BrokerOrder& o : broker.Orders(account)) {
    // Finished orders are kept too: the fills below need their order's request to know the kind
    // and whether it was an odd lot.
    orders[o.id] = o;
    if (sim::IsFinal(o.state)) continue;
    Sets& s = sets[{o.request.symbol, static_cast<int>(KindOf(o.request)), o.request.tradeType == 1}];
    (o.request.side == 'B' ? s.openBuy : s.openSell) += o.remaining;
  }
  for (const sim::BrokerFill& f : broker.Fills(account)) {
    auto o = orders.find(f.order);
    // Without its order a fill has no kind or lot type to be counted under, so it is passed over.
    if (o == orders.end()) continue;
    Sets& s = sets[{f.symbol, static_cast<int>(KindOf(o->second.request)), o->second.request.tradeType == 1}];
    (f.side == 'B' ? s.bought : s.sold) += f.quantity;
  }
  // The lookup itself makes an empty set, so a holding without orders or fills today still gets a
  // row.
  for (const auto& [key, p] : held) sets[{key.first, key.second, false}];
  std::string xml;
  for (int kind = 0; kind < 3; ++kind) {
    // The map serves as a sorted set: a symbol with both whole and odd lots appears once.
    std::map<std::string, bool> symbols;
    for (const auto& [key, s] : sets)
      if (std::get<1>(key) == kind) symbols[std::get<0>(key)] = true;
    for (const auto& [id, unused] : symbols) {
      const sim::Symbol* sym = u.FindSymbol(id);
      if (!sym) continue;
      // These lookups may add entries to sets, which is harmless because the loop runs over
      // symbols.
      const Sets lots = sets[{id, kind, false}], odd = sets[{id, kind, true}];
      auto h = held.find({id, kind});
      const int64_t now = h == held.end() ? 0 : h->second.holding.quantity;
      // A short position's shares grow with sales and shrink with covers.
      const int64_t traded = lots.bought + odd.bought - lots.sold - odd.sold;
      // Today's trades are undone to find the opening quantity. Cash: 2500 now, 1000 bought and
      // 300 sold give 2500 - 700 = 1800. Short: 2000 now, 200 bought and 500 sold give 2000 - 300
      // = 1700.
      const int64_t start = kind == 2 ? now + traded : now - traded;
      Attrs a = {{"AID", account}, {"Type", std::to_string(kind)}, {"StockID", sym->code}, {"StockName", sym->name}};
      if (kind == 0) {
        // An opening quantity of 1800 with a lot size of 1000 is told as 1000 in set 0 and 800 in
        // set 3.
        Put(a, 0, lots, start - start % sym->lotSize);
        Put(a, 3, odd, start % sym->lotSize);
      } else {
        // Margin and short rows have one set each, so odd lots are added to the whole ones.
        Sets all = lots;
        all.openBuy += odd.openBuy;
        all.openSell += odd.openSell;
        all.bought += odd.bought;
        all.sold += odd.sold;
        Put(a, kind, all, start);
      }
      // Without a holding the reference price stands in; AMT is 0 then anyway, since now is 0.
      const int32_t last = h == held.end() ? broker.GetMarket().QuoteAt(sym->index, broker.Now()).reference
                                           : h->second.last;
      a.insert(a.end(), {{"Cost", Money(h == held.end() ? 0 : h->second.holding.cost)},
                         {"RefPrice", Price(*sym, broker.GetMarket().QuoteAt(sym->index, broker.Now()).reference)},
                         {"AMT", Money(sym->ToUnits(last) * now)}});
      xml += XmlElement("Row", a);
    }
  }
  return xml;
}

WebService::PageAnswer RtPositionPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  return {WebError::None, PositionRows(broker, c.accounts[0])};
}

WebService::PageAnswer QueryTradePage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  broker.Step();
  WebService::PageAnswer a;
  // The xml brings its own Data elements, so the service puts the ResetTime on each of them and
  // adds no Data around the whole.
  a.blocks = true;
  // The arguments false and 0 ask for finished orders as well and for no limit on their number.
  a.xml = "<Data Type=\"0\">" + OrderRows(broker, c.accounts, false, 0) + "</Data><Data Type=\"1\">" +
          TodaysFillRows(broker, c.accounts) + "</Data><Data Type=\"2\">" + PositionRows(broker, c.accounts[0]) +
          "</Data>";
  return a;
}

}  // namespace simweb
