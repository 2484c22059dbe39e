// The futures account's money pages: the margin table, the risk figures,
// the closed positions, the withdrawable amount and the bank account it is
// paid to, and the withdrawals (apply, cancel, today's and past lists).
// Amounts are whole currency (TWD).
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerWithdrawals.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {

std::string BankName(const std::string& bank) {
  static const std::map<std::string, std::string> kNames = {
      {"004", "臺灣銀行"}, {"005", "土地銀行"}, {"008", "華南銀行"}, {"012", "台北富邦銀行"},
      {"013", "國泰世華銀行"}, {"812", "台新銀行"}, {"822", "中國信託商業銀行"}};
  auto it = kNames.find(bank.substr(0, 3));
  return it == kNames.end() ? bank : it->second;
}

namespace {

constexpr int kUtcOffset = 480;
// The maintenance margin as a share of the initial, as the exchange sets them.
constexpr double kKeepShare = 0.77;

const sim::BrokerAccount* FuturesAccountOf(const FutureMoney& m, const WebCall& c) {
  if (c.accounts.size() != 1) return nullptr;
  const sim::BrokerAccount* a = m.broker.Setup().FindAccount(c.accounts[0]);
  return a && a->kind == 2 ? a : nullptr;
}

// A product's code and name without the contract month ("TXF202701", "臺股期貨2701").
std::string Product(const std::string& code) {
  size_t n = code.size();
  while (n > 0 && code[n - 1] >= '0' && code[n - 1] <= '9') --n;
  return code.substr(0, n);
}

WebService::PageAnswer Answer(const sim::WithdrawalReply& r, const char* done) {
  if (!r.ok) return {WebError::None, XmlElement("Row", {{"Code", std::to_string(r.code)}, {"Msg", r.text}})};
  return {WebError::None,
          XmlElement("Row", {{"Code", "0"}, {"Msg", done}, {"OID", std::to_string(r.withdrawal.id)}})};
}

Attrs WithdrawalAttrs(const sim::BankBook* bank, const sim::Withdrawal& w, int64_t nowMs) {
  const bool pending = w.state == sim::Withdrawal::State::Pending;
  const int64_t shown = pending ? w.payMs : w.endMs;
  char ttime[8];
  snprintf(ttime, sizeof ttime, "%06d", sim::Clock::LocalTime(shown, kUtcOffset));
  return {{"AID", w.account},
          {"TDate", std::to_string(w.date)},
          {"OID", std::to_string(w.id)},
          {"WD", "W"},
          {"Amount", Money(w.amount)},
          {"Currency", "TWD"},
          {"BankNo", bank ? bank->bank : ""},
          {"BankAccount", bank ? bank->number : ""},
          {"Status", sim::Withdrawals::StateText(w.state)},
          {"Type", "1"},
          {"TTime", ttime},
          {"CreateTime", DateTime(w.createMs)},
          {"CanModify", pending && w.payMs > nowMs ? "Y" : "N"},
          {"CID", ""},
          {"Source", "W"},
          {"Action", w.state == sim::Withdrawal::State::Cancelled ? "1" : "0"}};
}

// A lot still open of a symbol, as a fill opened it.
struct OpenLot {
  const sim::BrokerFill* fill;
  int64_t left;
};

std::string ProductType(const sim::Symbol& s) { return s.type == sim::SymbolType::Option ? "2" : "1"; }

// A share of a fill's fee or tax for part of its quantity.
int64_t Part(int64_t whole, int64_t of, int64_t qty) { return of ? whole * qty / of : 0; }

}  // namespace

// The account's closing fills of p0..p1 (today when both are empty), each
// closing the oldest open lots of its contract first; a Detail row per lot.
WebService::PageAnswer FutureClosedPositionPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  int from = 0, to = 0;
  if (!a || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  m.broker.Step();
  if (!from && !to) from = to = m.broker.TradeDate();
  std::vector<sim::BrokerFill> fills = m.broker.HistoryFills(a->id, 0, 0);
  for (sim::BrokerFill& f : m.broker.Fills(a->id)) fills.push_back(std::move(f));
  std::stable_sort(fills.begin(), fills.end(), [](const sim::BrokerFill& x, const sim::BrokerFill& y) {
    return x.timeMs != y.timeMs ? x.timeMs < y.timeMs : x.id < y.id;
  });
  const sim::Universe& u = m.broker.GetMarket().GetUniverse();
  std::map<std::string, std::deque<OpenLot>> open;  // by symbol, oldest first, all of one side
  std::vector<std::string> rows;
  for (const sim::BrokerFill& f : fills) {
    const sim::Symbol* sym = u.FindSymbol(f.symbol);
    if (!sym || (sym->type != sim::SymbolType::Future && sym->type != sim::SymbolType::Option)) continue;
    std::deque<OpenLot>& lots = open[f.symbol];
    int64_t qty = f.quantity;
    std::string detail;
    int64_t closed = 0, gain = 0, fee = 0, tax = 0;
    while (qty > 0 && !lots.empty() && lots.front().fill->side != f.side) {
      OpenLot& lot = lots.front();
      const int64_t n = std::min(qty, lot.left);
      const sim::BrokerFill& o = *lot.fill;
      const int64_t diff = sym->ToUnits(f.price) - sym->ToUnits(o.price);
      gain += (o.side == 'B' ? diff : -diff) * n * sym->multiplier;
      const int64_t oFee = Part(o.fee, o.quantity, n), oTax = Part(o.tax, o.quantity, n);
      fee += oFee;
      tax += oTax;
      detail += XmlElement("Subrow", {{"OrgTDate", std::to_string(o.date)},
                                      {"OrgTransNo", std::to_string(o.id)},
                                      {"OrgOrderNo", o.number},
                                      {"OrgQty", std::to_string(n)},
                                      {"OrgPrice", Price(*sym, o.price)},
                                      {"OrgCID", ""},
                                      {"OrgSource", "W"},
                                      {"OrgCurrency", "TWD"},
                                      {"OrgFee", Money(oFee)},
                                      {"OrgTax", Money(oTax)},
                                      {"OrgBS", std::string(1, o.side)}});
      closed += n;
      qty -= n;
      lot.left -= n;
      if (!lot.left) lots.pop_front();
    }
    if (qty > 0) lots.push_back({&f, qty});
    if (!closed || f.date < from || (to && f.date > to)) continue;
    const int64_t ownFee = Part(f.fee, f.quantity, closed), ownTax = Part(f.tax, f.quantity, closed);
    Attrs row = {{"ProductType", ProductType(*sym)},
                 {"CommID", sym->code},
                 {"CommName", sym->name},
                 {"BS", std::string(1, f.side)},
                 {"Qty", std::to_string(closed)},
                 {"AvgPrice", Price(*sym, f.price)},
                 {"RefPrice", Price(*sym, f.price)},
                 {"Currency", "TWD"},
                 {"Fee", Money(ownFee)},
                 {"Tax", Money(ownTax)},
                 {"Gain", Money(gain)},
                 {"OffsetGain", Money(gain - ownFee - ownTax - fee - tax)},
                 {"OffsetType", "1"},
                 {"OrderNo", f.number},
                 {"OID", std::to_string(f.order)},
                 {"TransNo", std::to_string(f.id)},
                 {"TDate", std::to_string(f.date)},
                 {"MatchTime", DateTime(f.timeMs)},
                 {"Source", "W"},
                 {"Offset", "1"}};
    rows.push_back(XmlElement("Row", row, "<Detail>" + detail + "</Detail>"));
  }
  std::string xml;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) xml += *it;  // newest first
  return {WebError::None, xml};
}

// The account's risk now: F1 equity, F2 initial margin, F3 maintenance
// margin, F4 the risk ratio (equity to maintenance margin, percent), F5 the
// floating gain, F6 cash, F7 "1" when equity is below the maintenance margin,
// Amount what brings it back to the initial margin then.
namespace {
// The account's risk now: its maintenance margin and, when its equity is
// below it, the call (back up to the initial margin). False for no account.
struct MarginCall {
  sim::FuturesFigures fig;
  int64_t keep = 0;
  bool call = false;
  int64_t Due() const { return call ? fig.margin - fig.equity : 0; }
};
// The maintenance margin of an initial one.
int64_t KeepOf(int64_t margin) { return static_cast<int64_t>(static_cast<double>(margin) * kKeepShare); }
// Equity to maintenance margin in percent, empty without margin.
std::string RiskRatio(int64_t equity, int64_t keep) {
  char ratio[32] = "";
  if (keep > 0) snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(equity) * 100.0 / static_cast<double>(keep));
  return ratio;
}

bool CallOf(const FutureMoney& m, const sim::BrokerAccount& a, MarginCall& out) {
  m.broker.Step();
  if (!m.broker.Figures(a.id, out.fig)) return false;
  out.keep = KeepOf(out.fig.margin);
  out.call = out.keep > 0 && out.fig.equity < out.keep;
  return true;
}
}  // namespace

WebService::PageAnswer FutureMarginPressPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  MarginCall mc;
  if (!a || !CallOf(m, *a, mc)) return {WebError::BadRequest, ""};
  const sim::FuturesFigures& fig = mc.fig;
  const int64_t equity = fig.equity, initial = fig.margin, keep = mc.keep;
  const bool call = mc.call;
  const std::string ratio = RiskRatio(equity, keep);
  return {WebError::None, XmlElement("Row", {{"AID", a->id},
                                             {"TDate", std::to_string(m.broker.TradeDate())},
                                             {"F1", Money(equity)},
                                             {"F2", Money(initial)},
                                             {"F3", Money(keep)},
                                             {"F4", ratio},
                                             {"F5", Money(fig.floating)},
                                             {"F6", Money(fig.money.cash)},
                                             {"F7", call ? "1" : "0"},
                                             {"Amount", Money(mc.Due())},
                                             {"Currency", "TWD"}})};
}

// The bank account the margin is paid in from, with the amount the account
// owes now (its margin call, else 0).
WebService::PageAnswer PayBankAccountPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  MarginCall mc;
  if (!a || !CallOf(m, *a, mc)) return {WebError::BadRequest, ""};
  const sim::BankBook* bank = m.books.Bank(a->id);
  if (!bank) return {WebError::None, ""};
  return {WebError::None, XmlElement("Row", {{"BankNo", bank->bank},
                                             {"BankAccount", bank->number},
                                             {"Currency", "TWD"},
                                             {"BankName", BankName(bank->bank)},
                                             {"Amount", Money(mc.Due())}})};
}

// The account's sold stock-option calls with the shares of their underlying
// its user holds in the securities accounts: a row per call and holding
// account, Qty the shares held, SellCall the contracts sold, Cost the
// shares' average price.
WebService::PageAnswer FutureCoverCallPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  m.broker.Step();
  const sim::Universe& u = m.broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::Position& p : m.broker.Positions(a->id)) {
    const sim::Symbol* opt = u.FindSymbol(p.holding.symbol);
    const sim::Symbol* stock = opt && opt->type == sim::SymbolType::Option && opt->callPut == 'C' && p.holding.quantity < 0
                                   ? u.FindSymbol(opt->underlying)
                                   : nullptr;
    if (!stock || stock->type != sim::SymbolType::Stock) continue;
    for (const sim::BrokerAccount& s : m.broker.Setup().accounts) {
      if (s.kind != 1 || s.user != a->user) continue;
      int64_t shares = 0, cost = 0;
      for (const sim::Position& h : m.broker.Positions(s.id))
        if (h.holding.symbol == stock->id && h.holding.kind == sim::HoldingKind::Cash && h.holding.quantity > 0) {
          shares += h.holding.quantity;
          cost += h.holding.cost;
        }
      if (shares <= 0) continue;
      rows += XmlElement("Row", {{"StockID", stock->code},
                                 {"StockName", stock->name},
                                 {"Qty", std::to_string(shares)},
                                 {"CommID", opt->code},
                                 {"SellCall", std::to_string(-p.holding.quantity)},
                                 {"Cost", Money(cost / shares)}});
    }
  }
  return {WebError::None, rows};
}

// Each futures product's initial and maintenance margin per contract, at its
// nearest contract's last price.
WebService::PageAnswer FutureMarginPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  m.broker.Step();
  const sim::BrokerService* svc = m.broker.Setup().FindService(a->service);
  const double rate = svc ? svc->fees.marginRate : 0.1;
  const sim::Universe& u = m.broker.GetMarket().GetUniverse();
  std::map<std::string, const sim::Symbol*> nearest;  // product -> its nearest month
  std::vector<std::string> order;
  for (const sim::Symbol& s : u.Symbols()) {
    if (s.type != sim::SymbolType::Future) continue;
    const std::string p = Product(s.code);
    auto it = nearest.find(p);
    if (it == nearest.end()) order.push_back(p);
    if (it == nearest.end() || s.contractMonth < it->second->contractMonth) nearest[p] = &s;
  }
  const int64_t now = m.broker.Now();
  std::string xml;
  for (const std::string& p : order) {
    const sim::Symbol& s = *nearest[p];
    const sim::Quote q = m.broker.GetMarket().QuoteAt(s.index, now);
    const int32_t last = q.last ? q.last : q.reference;
    const int64_t value = s.ToUnits(last) * s.multiplier;
    const int64_t initial = static_cast<int64_t>(static_cast<double>(value) * rate) / 10000 * 10000;
    const int64_t keep = static_cast<int64_t>(static_cast<double>(initial) * kKeepShare) / 10000 * 10000;
    std::string name = s.name;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
    xml += XmlElement("Row", {{"CommID", p}, {"CommName", name}, {"Deposit", Money(initial)}, {"KeepDeposit", Money(keep)}});
  }
  return {WebError::None, xml};
}

WebService::PageAnswer WithdrawAmountPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  const int64_t free = m.withdrawals.Withdrawable(a->id) / 10000 * 10000;
  return {WebError::None, XmlElement("Row", {{"AID", a->id}, {"Amount", Money(free)}, {"Currency", "TWD"}})};
}

WebService::PageAnswer WithdrawBankAccountPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  const sim::BankBook* bank = m.books.Bank(a->id);
  if (!bank) return {WebError::None, ""};
  const int64_t free = m.withdrawals.Withdrawable(a->id) / 10000 * 10000;
  return {WebError::None, XmlElement("Row", {{"BankNo", bank->bank},
                                             {"BankAccount", bank->number},
                                             {"Currency", "TWD"},
                                             {"BankName", BankName(bank->bank)},
                                             {"AID", a->id},
                                             {"Amount", Money(free)}})};
}

WebService::PageAnswer WithdrawApplyPage(const FutureMoney& m, int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  const std::string amount = Param(c, "p0"), currency = Param(c, "p1");
  if (!a || !Digits(amount) || amount.empty() || amount.size() > 10 || (!currency.empty() && currency != "TWD"))
    return {WebError::BadRequest, ""};
  const int64_t whole = atoll(amount.c_str());
  WebService::PageAnswer refused;
  if (!SignedOk(m.certs, nowMs, *a, sim::WithdrawalSignText(a->id, whole), c, refused)) return refused;
  return Answer(m.withdrawals.Apply(a->id, whole * 10000, nowMs), "出金申請成功");
}

WebService::PageAnswer WithdrawCancelPage(const FutureMoney& m, int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  const std::string id = Param(c, "p0");
  if (!a || !Digits(id) || id.empty() || id.size() > 12) return {WebError::BadRequest, ""};
  WebService::PageAnswer refused;
  if (!SignedOk(m.certs, nowMs, *a, sim::WithdrawalCancelSignText(a->id, atoll(id.c_str())), c, refused))
    return refused;
  return Answer(m.withdrawals.Cancel(a->id, atoll(id.c_str()), nowMs), "出金申請已取消");
}

WebService::PageAnswer QueryWithdrawPage(const FutureMoney& m, int64_t nowMs, bool past, const WebCall& c) {
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  int from = 0, to = 0;
  if (!a || (past && (!DateParam(c, "p0", from) || !DateParam(c, "p1", to)))) return {WebError::BadRequest, ""};
  const sim::BankBook* bank = m.books.Bank(a->id);
  std::string xml;
  for (const sim::Withdrawal& w : ShownWithdrawals(m, a->id, nowMs, past, from, to)) {
    Attrs row = WithdrawalAttrs(bank, w, nowMs);
    if (past) row.emplace_back("BankName", bank ? BankName(bank->bank) : "");
    xml += XmlElement("Row", row);
  }
  return {WebError::None, xml};
}

std::vector<sim::Withdrawal> ShownWithdrawals(const FutureMoney& m, const std::string& account, int64_t nowMs,
                                              bool past, int from, int to) {
  const int today = sim::Clock::LocalDate(nowMs, kUtcOffset);
  const std::vector<sim::Withdrawal> list = m.withdrawals.Of(account, nowMs);
  std::vector<sim::Withdrawal> out;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const int made = sim::Clock::LocalDate(it->createMs, kUtcOffset);
    // Today's list: what was asked today and what still waits; the past list by the days asked.
    const bool shown = past ? (!from || made >= from) && (!to || made <= to)
                            : made == today || it->state == sim::Withdrawal::State::Pending;
    if (shown) out.push_back(*it);
  }
  return out;
}

}  // namespace simweb

namespace simweb {
namespace {

// A contract as the account held it: signed contracts and their cost
// (units), kept by the broker's own rule.
struct HeldLot {
  int64_t quantity = 0, cost = 0;
};

int64_t ApplyFill(HeldLot& h, const sim::BrokerFill& f) {
  return sim::FuturesFillGain(h.quantity, h.cost, f.side, f.quantity, f.amount);
}

// One past day of the account at that day's closing prices.
struct PastDay {
  int64_t opening = 0, moved = 0, premiums = 0, fees = 0, tax = 0, realised = 0;
  int64_t floating = 0, longValue = 0, shortValue = 0, equity = 0, margin = 0;
};

int32_t CloseOf(sim::Market& market, const sim::Symbol& s, int date) {
  const sim::DayRecord d = market.GetDay(s.index, date);
  return d.close ? d.close : d.reference;
}

bool IsOption(const sim::Symbol* s) { return s && s->type == sim::SymbolType::Option; }

// The account worked back from now: its cash at a day's close is today's
// less the cash each later fill and withdrawal moved; its contracts are its
// fills replayed in order from what it held before the first of them.
class EquityBook {
 public:
  EquityBook(const FutureMoney& m, const sim::BrokerAccount& a) : m_m(m), m_u(m.broker.GetMarket().GetUniverse()) {
    m_fills = m.broker.HistoryFills(a.id, 0, 0);
    for (sim::BrokerFill& f : m.broker.Fills(a.id)) m_fills.push_back(std::move(f));
    std::stable_sort(m_fills.begin(), m_fills.end(), [](const sim::BrokerFill& x, const sim::BrokerFill& y) {
      return x.timeMs != y.timeMs ? x.timeMs < y.timeMs : x.id < y.id;
    });
    if (const sim::BrokerService* svc = m.broker.Setup().FindService(a.service)) m_fees = svc->fees;
    sim::AccountMoney money;
    if (m.broker.Money(a.id, money)) m_cashNow = money.cash;
    // Held before the first fill: what is held now less the fills. A
    // holding no fill touched keeps its cost; one the fills changed is
    // valued at the first fill's day's reference (no record tells more).
    for (const sim::Position& p : m.broker.Positions(a.id)) m_start[p.holding.symbol] = {p.holding.quantity, p.holding.cost};
    std::map<std::string, int64_t> moved;
    for (const sim::BrokerFill& f : m_fills) moved[f.symbol] += f.side == 'B' ? f.quantity : -f.quantity;
    for (const auto& [id, n] : moved) {
      HeldLot& lot = m_start[id];
      lot.quantity -= n;
      const sim::Symbol* s = m_u.FindSymbol(id);
      const int64_t qty = lot.quantity < 0 ? -lot.quantity : lot.quantity;
      lot.cost = s ? s->ToUnits(m.broker.GetMarket().GetDay(s->index, m_fills.front().date).reference) * qty * s->multiplier : 0;
    }
    // The cash each fill moved: an option's premium, a future's gain; less fee and tax.
    std::map<std::string, HeldLot> held = m_start;
    for (const sim::BrokerFill& f : m_fills) {
      const int64_t gain = ApplyFill(held[f.symbol], f);
      const bool option = IsOption(m_u.FindSymbol(f.symbol));
      m_gain.push_back(option ? 0 : gain);
      m_cash.push_back((option ? (f.side == 'S' ? f.amount : -f.amount) : gain) - f.fee - f.tax);
    }
    // A withdrawal takes its cash when asked and gives it back when cancelled.
    for (const sim::Withdrawal& w : m.withdrawals.Of(a.id, 0))
      if (w.state != sim::Withdrawal::State::Cancelled) m_withdrawn[w.date] += w.amount;
  }

  PastDay Day(int date) const {
    sim::Market& market = m_m.broker.GetMarket();
    PastDay d;
    std::map<std::string, HeldLot> held = m_start;
    int64_t cash = m_cashNow;
    for (size_t i = 0; i < m_fills.size(); ++i) {
      const sim::BrokerFill& f = m_fills[i];
      if (f.date > date) {
        cash -= m_cash[i];
        continue;
      }
      ApplyFill(held[f.symbol], f);
      if (f.date != date) continue;
      if (IsOption(m_u.FindSymbol(f.symbol))) d.premiums += f.side == 'S' ? f.amount : -f.amount;
      d.fees += f.fee;
      d.tax += f.tax;
      d.realised += m_gain[i];
    }
    for (const auto& [day, amount] : m_withdrawn) {
      if (day > date) cash += amount;
      if (day == date) d.moved -= amount;
    }
    d.opening = cash - d.moved - d.premiums + d.fees + d.tax - d.realised;
    for (const auto& [id, h] : held) {
      const sim::Symbol* s = m_u.FindSymbol(id);
      if (!s || !h.quantity) continue;
      const int64_t qty = h.quantity < 0 ? -h.quantity : h.quantity;
      const int64_t value = s->ToUnits(CloseOf(market, *s, date)) * qty * s->multiplier;
      if (s->type == sim::SymbolType::Future) {
        d.floating += h.quantity > 0 ? value - h.cost : h.cost - value;
        d.margin += sim::FutureMargin(m_fees, h.cost);
      } else if (s->type == sim::SymbolType::Option) {
        (h.quantity > 0 ? d.longValue : d.shortValue) += value;
        const sim::Symbol* under = m_u.FindSymbol(s->underlying);
        if (h.quantity < 0)
          d.margin += sim::ShortOptionMargin(m_fees, *s, qty, h.cost,
                                             under ? under->ToUnits(CloseOf(market, *under, date)) : 0);
      }
    }
    d.equity = cash + d.floating + d.longValue - d.shortValue;
    return d;
  }

 private:
  const FutureMoney& m_m;
  const sim::Universe& m_u;
  sim::BrokerFees m_fees;
  std::vector<sim::BrokerFill> m_fills;
  std::vector<int64_t> m_gain, m_cash;  // by fill
  int64_t m_cashNow = 0;
  std::map<std::string, HeldLot> m_start;
  std::map<int, int64_t> m_withdrawn;  // by the date paid
};

}  // namespace

// The account's equity at the close of each past trading day of p0..p1
// (the last ten when both are empty), newest first: F1 the cash the day
// opened with, F2 withdrawals (negative), F3 the options' premiums (sold
// less bought), F4 fees, F5 tax, F6 the futures' gain closed, F7 their
// floating gain, F8 equity, F9 the initial margin, F10 what stays free, F11
// equity to maintenance margin in percent (empty without margin).
WebService::PageAnswer FutureHisEquityPage(const FutureMoney& m, const WebCall& c) {
  constexpr size_t kMostDays = 260;  // a year: each day replays the account
  const sim::BrokerAccount* a = FuturesAccountOf(m, c);
  int from = 0, to = 0;
  if (!a || !DateParam(c, "p0", from) || !DateParam(c, "p1", to)) return {WebError::BadRequest, ""};
  m.broker.Step();
  const sim::Calendar& cal = m.broker.GetMarket().GetUniverse().GetCalendar();
  const int last = cal.PrevTradingDay(m.broker.TradeDate());
  if (!to || to > last) to = last;
  std::vector<int> days;
  for (int d = cal.IsTradingDay(to) ? to : cal.PrevTradingDay(to); d >= from && days.size() < (from ? kMostDays : 10);
       d = cal.PrevTradingDay(d))
    days.push_back(d);
  const EquityBook book(m, *a);
  std::string xml;
  for (int date : days) {
    const PastDay d = book.Day(date);
    const std::string ratio = RiskRatio(d.equity, KeepOf(d.margin));
    xml += XmlElement("Row", {{"Date", std::to_string(date)},
                              {"Currency", "TWD"},
                              {"F1", Money(d.opening)},
                              {"F2", Money(d.moved)},
                              {"F3", Money(d.premiums)},
                              {"F4", Money(d.fees)},
                              {"F5", Money(d.tax)},
                              {"F6", Money(d.realised)},
                              {"F7", Money(d.floating)},
                              {"F8", Money(d.equity)},
                              {"F9", Money(d.margin)},
                              {"F10", Money(d.equity - d.margin)},
                              {"F11", ratio}});
  }
  return {WebError::None, xml};
}

}  // namespace simweb
