// The routing server's TDF records, built from what the broker's events told
// an account (its money, holdings, orders and fills) and the trading date's
// reference prices, so that the same script gives the same records however
// the clock steps. Layouts: sim/TdfRecords.h.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "SimText.h"
#include "sim/BrokerBooks.h"
#include "sim/BrokerServers.h"
#include "sim/Calendar.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace sim {

namespace {

template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::memcpy(dst, s.data(), std::min(s.size(), N - 1));
}

template <class T>
void Append(std::string& out, const T& rec) {
  out.append(reinterpret_cast<const char*>(&rec), sizeof rec);
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }
bool IsDerivative(const Symbol* s) { return s && (s->type == SymbolType::Future || s->type == SymbolType::Option); }

// One open lot of a position: what an opening fill (or the position the run
// started with) left open.
struct Lot {
  int64_t fill = 0;     // 0: the run's starting position, or one a script set
  std::string number;   // its order
  int64_t ms = 0;       // 0: no date
  int64_t quantity = 0;  // shares or contracts, > 0
  int64_t price = 0;    // units
  int64_t money = 0;    // units for the quantity: the cost (futures), the collateral (credit)
};

struct Offset {
  const BrokerFill* close = nullptr;
  Lot open;
  int64_t quantity = 0;
  int64_t profit = 0;  // units
};

// A position replayed from its start over the fills that moved it. Securities
// credit positions only grow (a margin buy, a short sale) or shrink; futures
// positions may turn to the other side, a fill then closing what was open and
// opening the rest. side is 'B' long, 'S' short.
struct LotBook {
  const Symbol* symbol = nullptr;
  HoldingKind kind = HoldingKind::Cash;
  char side = 'B';
  std::vector<Lot> lots;
  std::vector<Offset> offsets;

  int64_t Open() const {
    int64_t n = 0;
    for (const Lot& l : lots) n += l.quantity;
    return n;
  }
  // Takes q from the oldest lots; each taken part gives an offset against fill f.
  void Close(int64_t q, const BrokerFill* f, int64_t priceUnits) {
    while (q > 0 && !lots.empty()) {
      Lot& l = lots.front();
      const int64_t t = std::min(q, l.quantity);
      Offset o;
      o.close = f;
      o.open = l;
      o.open.quantity = t;
      o.quantity = t;
      const int64_t mult = symbol ? symbol->multiplier : 1;
      o.profit = (side == 'B' ? priceUnits - l.price : l.price - priceUnits) * t * mult;
      offsets.push_back(o);
      const int64_t part = l.money * t / l.quantity;
      l.money -= part;
      l.quantity -= t;
      q -= t;
      if (l.quantity == 0) lots.erase(lots.begin());
    }
  }
  // Makes the lots agree with the holding as last told: a script or a
  // forced change the fills do not show is a dateless lot of its own (or
  // trims the oldest).
  void Settle(int64_t signedQty, int64_t cost, bool futures) {
    const char want = signedQty < 0 ? 'S' : 'B';
    const int64_t q = Abs(signedQty);
    if (q == 0 || (futures && want != side && !lots.empty())) lots.clear();
    if (q == 0) return;
    if (futures) side = want;
    int64_t have = Open();
    while (have > q) {
      Lot& l = lots.front();
      const int64_t t = std::min(have - q, l.quantity);
      l.money -= l.money * t / l.quantity;
      l.quantity -= t;
      have -= t;
      if (l.quantity == 0) lots.erase(lots.begin());
    }
    if (have < q) {
      Lot l;
      l.quantity = q - have;
      const int64_t mult = symbol ? symbol->multiplier : 1;
      l.money = cost * l.quantity / q;
      l.price = l.money / (l.quantity * mult);
      lots.insert(lots.begin(), l);
    }
  }
};

constexpr uint16_t kStatementRecord = 512;

// A whole amount of units grouped by thousands ("-1,234,567"), two decimals when not whole.
std::string Amount(int64_t units) {
  std::string t = detail::FormatUnits(units, units % 10000 ? 2 : 0);
  const size_t start = t[0] == '-' ? 1 : 0;
  const size_t dot = t.find('.');
  for (size_t at = dot == std::string::npos ? t.size() : dot; at > start + 3; at -= 3) t.insert(at - 3, ",");
  return t;
}

std::string Cell(const char* cls, const std::string& text) {
  return std::string("<td class=\"") + cls + "\">" + text + "</td>";
}

}  // namespace

// The account's statement of a trading date: its fills with their amounts,
// fees, taxes and net, then the day's securities settlement (the figures the
// web service's settlement page gives) and its pay date. A futures or
// options fill pays only its fee and tax on the day; it has no settlement.
std::string BrokerServers::StatementPage(const AccountState& a, uint32_t date) const {
  Settlement day;
  day.date = static_cast<int>(date);
  day.payDate = TradingDayFrom(m_universe.GetCalendar(), day.date, 2);
  bool settles = false;
  std::string rows;
  for (const BrokerFill& f : a.fills) {
    if (f.date != day.date) continue;
    const Symbol* sym = m_universe.FindSymbol(f.symbol);
    const bool buy = f.side == 'B', derivative = IsDerivative(sym);
    if (!derivative) {
      Settle(day, f);
      settles = true;
    }
    const int64_t net = derivative ? -(f.fee + f.tax) : buy ? -(f.amount + f.fee + f.tax) : f.amount - f.fee - f.tax;
    rows += "<tr>" + Cell("Number", f.number) + Cell("Symbol", f.symbol.substr(0, f.symbol.find('.'))) +
            Cell("Side", buy ? "買" : "賣") + Cell("Qty", Amount(f.quantity * 10000)) +
            Cell("Price", detail::FormatUnits(sym ? sym->ToUnits(f.price) : f.price, 2)) +
            Cell("Amount", Amount(f.amount)) + Cell("Fee", Amount(f.fee)) + Cell("Tax", Amount(f.tax)) +
            Cell("Net", Amount(net)) + "</tr>";
  }
  const std::string d = std::to_string(day.date), pay = std::to_string(day.payDate);
  std::string page = "<h3>" + a.desc->id + " " + d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) +
                     "</h3><table class=\"fills\"><tr><th>委託書號</th><th>代號</th><th>買賣</th><th>數量</th>"
                     "<th>成交價</th><th>價金</th><th>手續費</th><th>交易稅</th><th>淨收付</th></tr>" +
                     rows + "</table>";
  if (!settles) return page;
  page += "<table class=\"settlement\"><tr><th>成交日</th>" + Cell("TDate", d) + "<th>交割日</th>" +
          Cell("PayDate", pay) + "</tr><tr><th>買進價金</th>" + Cell("BAcc", Amount(day.buyAmount)) +
          "<th>買進手續費</th>" + Cell("BFee", Amount(day.buyFee)) + "<th>應付金額</th>" +
          Cell("BNet", Amount(day.BuyNet())) + "</tr><tr><th>賣出價金</th>" + Cell("SAcc", Amount(day.sellAmount)) +
          "<th>賣出手續費</th>" + Cell("SFee", Amount(day.sellFee)) + "<th>交易稅</th>" +
          Cell("STax", Amount(day.sellTax)) + "<th>應收金額</th>" + Cell("SNet", Amount(day.SellNet())) +
          "</tr><tr><th>淨收付</th>" + Cell("Net", Amount(day.SellNet() - day.BuyNet())) + "</tr></table>";
  return page;
}

TdfAnswer BrokerServers::BuildTdf(const AccountState& a, const std::vector<std::string>& codes, int64_t atMs) const {
  TdfAnswer out;
  Market& market = m_broker->GetMarket();
  const std::string dateExchange = m_universe.Exchanges().empty() ? "" : m_universe.Exchanges().front().code;
  uint32_t localDate = 0, time = 0;
  Local(a.lastMs ? a.lastMs : atMs, localDate, time);
  const int tradeDate = market.TradingDateAt(dateExchange, atMs);
  const uint32_t date = tradeDate ? static_cast<uint32_t>(tradeDate) : localDate;
  const BrokerService* svc = m_broker->Setup().FindService(a.desc->service);
  const double marginRate = svc ? svc->fees.marginRate : 0.1;
  const int64_t futuresFee = svc ? svc->fees.futuresFee : 0;
  auto reference = [&](const Symbol& s) -> int64_t {
    const int d = market.TradingDateAt(s.exchange, atMs);
    return s.ToUnits(market.GetDay(s.index, d ? d : tradeDate).reference);
  };

  // The positions of the holdings the run started with and the fills since,
  // by symbol and kind, in the order first met.
  std::vector<LotBook> positions;
  std::map<std::pair<std::string, int>, size_t> at;
  auto positionOf = [&](const std::string& id, HoldingKind k) -> LotBook* {
    const auto key = std::make_pair(id, static_cast<int>(k));
    auto it = at.find(key);
    if (it != at.end()) return &positions[it->second];
    const Symbol* s = m_universe.FindSymbol(id);
    if (!s) return nullptr;
    at[key] = positions.size();
    LotBook p;
    p.symbol = s;
    p.kind = k;
    p.side = k == HoldingKind::Short ? 'S' : 'B';
    positions.push_back(p);
    return &positions.back();
  };
  for (const Holding& h : a.start)
    if (LotBook* p = positionOf(h.symbol, h.kind)) p->Settle(h.quantity, h.cost, IsDerivative(p->symbol));
  for (const BrokerFill& f : a.fills) {
    auto o = a.orders.find(f.number);
    const OrderKind kind = o == a.orders.end() ? OrderKind::Cash : o->second.request.kind;
    const HoldingKind hk = kind == OrderKind::Margin ? HoldingKind::Margin
                           : kind == OrderKind::Short ? HoldingKind::Short
                                                      : HoldingKind::Cash;
    const Symbol* s = m_universe.FindSymbol(f.symbol);
    if (!s || (hk == HoldingKind::Cash && !IsDerivative(s))) continue;  // cash shares have no lots to tell
    LotBook* p = positionOf(f.symbol, hk);
    const int64_t price = s->ToUnits(f.price);
    Lot lot;
    lot.fill = f.id;
    lot.number = f.number;
    lot.ms = f.timeMs;
    lot.price = price;
    int64_t q = f.quantity;
    if (IsDerivative(s)) {
      if (p->lots.empty()) p->side = f.side;
      if (f.side != p->side) {
        const int64_t closing = std::min(q, p->Open());
        p->Close(closing, &f, price);
        q -= closing;
        if (q > 0) p->side = f.side;
      }
      lot.money = price * q * s->multiplier;
    } else {
      const bool opens = (hk == HoldingKind::Short) == (f.side == 'S');
      if (!opens) {
        p->Close(q, &f, price);
        continue;
      }
      lot.money = hk == HoldingKind::Short ? f.amount - f.fee - f.tax : f.amount;
    }
    if (q > 0) {
      lot.quantity = q;
      p->lots.push_back(lot);
    }
  }
  for (LotBook& p : positions) {
    auto h = std::find_if(a.holdings.begin(), a.holdings.end(),
                          [&](const Holding& x) { return x.symbol == p.symbol->id && x.kind == p.kind; });
    p.Settle(h == a.holdings.end() ? 0 : h->quantity, h == a.holdings.end() ? 0 : h->cost, IsDerivative(p.symbol));
  }

  auto stamp = [&](int64_t ms, uint32_t& d, uint32_t& t) {
    d = t = 0;
    if (ms) Local(ms, d, t);
  };
  // The maintenance ratio of credit in hundredths of a percent.
  auto ratio = [](HoldingKind k, int64_t value, int64_t collateral, int64_t guarantee) -> int32_t {
    if (k == HoldingKind::Margin) return collateral ? static_cast<int32_t>(value * 10000 / collateral) : 0;
    return value ? static_cast<int32_t>((guarantee + collateral) * 10000 / value) : 0;
  };
  auto credit = [&](const LotBook& p, const Lot* one) {
    TdfCredit r{};
    Put(r.symbol, p.symbol->id);
    r.type = p.kind == HoldingKind::Margin ? kTdfMarginPurchase : kTdfShortSale;
    int64_t cost = 0;
    for (const Lot& l : p.lots)
      if (!one || &l == one) {
        r.quantity += l.quantity;
        r.collateral += l.money;
        cost += l.price * l.quantity;
      }
    const Lot& first = one ? *one : p.lots.front();
    stamp(first.ms, r.date, r.time);
    if (one) {
      Put(r.number, one->number);
      r.fill = one->fill;
    }
    r.price = r.quantity ? cost / r.quantity : 0;
    r.guarantee = 0;  // the broker asks no deposit besides the proceeds
    r.preRatio = ratio(p.kind, reference(*p.symbol) * r.quantity, r.collateral, r.guarantee);
    return r;
  };
  auto interest = [&](const LotBook& p, const Lot* one) {
    TdfOpenInterest r{};
    Put(r.symbol, p.symbol->id);
    r.side = p.side;
    r.dealKind = p.symbol->type == SymbolType::Option ? 2 : 1;
    int64_t cost = 0;
    for (const Lot& l : p.lots)
      if (!one || &l == one) {
        r.quantity += l.quantity;
        cost += l.money;
      }
    const Lot& first = one ? *one : p.lots.front();
    stamp(first.ms, r.date, r.time);
    if (one) {
      Put(r.number, one->number);
      r.fill = one->fill;
    }
    const int64_t mult = p.symbol->multiplier;
    r.price = r.quantity ? cost / (r.quantity * mult) : 0;
    const int64_t ref = reference(*p.symbol);
    const int64_t sign = p.side == 'B' ? 1 : -1;
    r.profit = sign * (ref * r.quantity * mult - cost);
    if (p.symbol->type != SymbolType::Option) {
      r.originalMargin = static_cast<int64_t>(static_cast<double>(cost) * marginRate);
      r.holdingMargin = static_cast<int64_t>(static_cast<double>(ref * r.quantity * mult) * marginRate);
    } else if (p.side == 'S' && svc) {  // a bought option is paid for and holds none
      const Symbol* under = m_universe.FindSymbol(p.symbol->underlying);
      const int64_t spot = under ? reference(*under) : 0;
      r.originalMargin = ShortOptionMargin(svc->fees, *p.symbol, r.quantity, cost, spot);
      r.holdingMargin = ShortOptionMargin(svc->fees, *p.symbol, r.quantity, ref * r.quantity * mult, spot);
    }
    // Both fees of a contract, spread over its points.
    r.breakEven = r.price + sign * (mult ? 2 * futuresFee / mult : 0);
    return r;
  };

  for (const std::string& code : codes) {
    TdfItem item;
    item.code = code;
    item.date = date;
    std::string& recs = item.records;
    if (code == "F011") {
      item.recordLength = sizeof(TdfHolding);
      for (const Holding& h : a.holdings) {
        TdfHolding r{};
        Put(r.symbol, h.symbol);
        r.kind = static_cast<int32_t>(h.kind);
        r.quantity = h.quantity;
        r.cost = h.cost;
        r.realised = h.realised;
        Append(recs, r);
      }
    } else if (code == "F023" || code == "F024") {
      item.recordLength = sizeof(TdfCredit);
      for (const LotBook& p : positions) {
        if (p.kind == HoldingKind::Cash || p.lots.empty()) continue;
        if (code == "F023") Append(recs, credit(p, nullptr));
        else
          for (const Lot& l : p.lots) Append(recs, credit(p, &l));
      }
    } else if (code == "Q030" || code == "Q050") {
      item.recordLength = sizeof(TdfOpenInterest);
      for (const LotBook& p : positions) {
        if (!IsDerivative(p.symbol) || p.lots.empty()) continue;
        if (code == "Q030") Append(recs, interest(p, nullptr));
        else
          for (const Lot& l : p.lots) Append(recs, interest(p, &l));
      }
    } else if (code == "Q020") {
      item.recordLength = sizeof(TdfOffset);
      for (const LotBook& p : positions) {
        if (!IsDerivative(p.symbol)) continue;
        for (const Offset& o : p.offsets) {
          TdfOffset r{};
          Put(r.symbol, p.symbol->id);
          Put(r.closeNumber, o.close->number);
          Put(r.openNumber, o.open.number);
          r.closeSide = o.close->side;
          r.openSide = o.close->side == 'B' ? 'S' : 'B';
          r.dealKind = p.symbol->type == SymbolType::Option ? 2 : 1;
          stamp(o.close->timeMs, r.closeDate, r.closeTime);
          stamp(o.open.ms, r.openDate, r.openTime);
          r.closeFill = o.close->id;
          r.openFill = o.open.fill;
          r.closePrice = p.symbol->ToUnits(o.close->price);
          r.openPrice = o.open.price;
          r.quantity = o.quantity;
          r.profit = o.profit;
          Append(recs, r);
        }
      }
    } else if (code == "Q040") {
      recs = StatementPage(a, date);
      // Fixed-length records, the last padded with NULs, so a long page keeps its length.
      item.recordLength = kStatementRecord;
      recs.resize((recs.size() / kStatementRecord + 1) * kStatementRecord, '\0');
    } else if (code != "F022" && code != "F030" && code != "F031" && code != "F040" && code != "Q011") {
      continue;  // a code the server has no report for: no item
    }
    item.count = item.recordLength ? static_cast<uint32_t>(recs.size() / item.recordLength) : 0;
    TdfHeader h{};
    Put(h.code, code);
    Put(h.branch, a.desc->branch);
    Put(h.account, a.desc->id);
    h.date = date;
    h.time = time;
    h.count = item.count;
    h.cash = a.money.cash;
    h.buyingPower = a.money.buyingPower;
    item.header.assign(reinterpret_cast<const char*>(&h), sizeof h);
    if (code == "Q011") {
      TdfFutFigures f{};
      int64_t profit = 0, holding = 0, original = 0;
      for (const LotBook& p : positions) {
        if (!IsDerivative(p.symbol) || p.lots.empty()) continue;
        const TdfOpenInterest r = interest(p, nullptr);
        profit += r.profit;
        holding += r.holdingMargin;
        original += r.originalMargin;
      }
      const double units = static_cast<double>(kUnitsPerPrice);
      f.unrealised = static_cast<double>(profit) / units;
      f.equity = static_cast<double>(a.money.cash) / units + f.unrealised;
      f.previous = static_cast<double>(a.startCash) / units;
      f.holdingMargin = static_cast<double>(holding) / units;
      f.originalMargin = static_cast<double>(original) / units;
      f.maintenanceRatio = holding > 0 ? f.equity / f.holdingMargin * 100.0 : 0.0;
      f.riskRatio = original > 0 ? f.equity / f.originalMargin * 100.0 : 0.0;
      f.available = static_cast<double>(a.money.buyingPower) / units;
      item.header.append(reinterpret_cast<const char*>(&f), sizeof f);
    }
    if (code == "F031") {
      // The credit positions' value at the reference prices against what they hold.
      int64_t marginValue = 0, marginBase = 0, shortValue = 0, shortHeld = 0;
      for (const LotBook& p : positions) {
        if (p.kind == HoldingKind::Cash || p.lots.empty()) continue;
        for (const Lot& l : p.lots) {
          const TdfCredit r = credit(p, &l);
          const int64_t value = reference(*p.symbol) * r.quantity;
          if (r.type == kTdfMarginPurchase) {
            marginValue += value;
            marginBase += r.collateral;
          } else {
            shortValue += value;
            shortHeld += r.collateral + r.guarantee;
          }
        }
      }
      const double units = static_cast<double>(kUnitsPerPrice);
      TdfCreditFigures c{};
      c.marginLimit = static_cast<double>(a.money.marginLimit) / units;
      c.shortLimit = static_cast<double>(a.money.shortLimit) / units;
      c.marginUsed = static_cast<double>(a.money.marginUsed) / units;
      c.shortUsed = static_cast<double>(a.money.shortUsed) / units;
      const int64_t num = marginValue + shortHeld, den = marginBase + shortValue;
      c.ratio = den > 0 ? static_cast<double>(num) / static_cast<double>(den) * 100.0 : 0.0;
      c.marginLeft = c.marginLimit - c.marginUsed;
      c.shortLeft = c.shortLimit - c.shortUsed;
      c.state = den > 0 && c.ratio < 130.0 ? 1 : 0;
      item.header.append(reinterpret_cast<const char*>(&c), sizeof c);
    }
    out.items.push_back(std::move(item));
  }
  return out;
}

}  // namespace sim
