// The account pages: the bank account and its movements, the settlements,
// credit, unrealised gains and the warning notices.
#include <algorithm>
#include <cstdio>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/Calendar.h"
#include "sim/Universe.h"

namespace simweb {

// Builds the answers of the account pages as runs of Row elements, read from the broker and the
// bank books as of the current trading date. A page that works on an account first insists on
// exactly one, and each page steps the broker before it reads money, fills or positions, so the
// rows show the state after that step. This function joins the step with the date, falling back to
// the first day while the broker's trade date is still 0. Settlements feed three pages: as bank
// movements, as daily totals and as net payments.
int TradingToday(const AccountBooks& b) {
  b.broker.Step();
  const int d = b.broker.TradeDate();
  return d ? d : b.firstDay;
}

namespace {

// Zero padding keeps the width fixed, so the 90000 of a settlement prints as 090000.
std::string Time(int date, int hhmmss) {
  char t[24];
  snprintf(t, sizeof t, "%08d %06d", date, hhmmss);
  return t;
}

// Both amounts are magnitudes: the running balance adds deposit and subtracts withdraw, so an
// outflow is stored as a positive withdraw.
struct Move {
  int date = 0, time = 0;
  int64_t deposit = 0, withdraw = 0;
  std::string note, remark;
};

// The bank's movements up to today in date order: the book's own and the
// settlement of each trading date on its pay date (09:00).
std::vector<Move> Moves(const AccountBooks& b, const sim::BankBook& bank, int today) {
  const sim::Calendar& cal = b.broker.GetMarket().GetUniverse().GetCalendar();
  std::vector<Move> out;
  for (const sim::BankMove& m : bank.moves) {
    // The book gives m.day relative to the first day, and the calendar turns it into a trading
    // date; moves that fall after today are left out.
    const int date = sim::TradingDayFrom(cal, b.firstDay, m.day);
    if (date <= today) out.push_back({date, m.time, m.deposit, m.withdraw, m.note, ""});
  }
  for (const sim::Settlement& s : sim::Settlements(b.broker, bank.account)) {
    // A settlement touches the bank only once its pay date has come, so trades still unpaid do not
    // change the balance.
    if (s.payDate > today) continue;
    // Purchases and sales of one trading date are netted into a single movement. With SellNet
    // 50000 and BuyNet 80000 the net is -30000, giving withdraw 30000 and deposit 0; a net of 0
    // adds no row.
    const int64_t net = s.SellNet() - s.BuyNet();
    if (!net) continue;
    out.push_back({s.payDate, 90000, net > 0 ? net : 0, net < 0 ? -net : 0, "交割款", "成交日 " + std::to_string(s.date)});
  }
  // The balance column is summed in this order, so the sort must come before the rows are built.
  // Being stable, it keeps book moves ahead of a settlement with the same date and time.
  std::stable_sort(out.begin(), out.end(), [](const Move& x, const Move& y) {
    return x.date != y.date ? x.date < y.date : x.time < y.time;
  });
  return out;
}

bool OneAccount(const WebCall& c) { return c.accounts.size() == 1; }

}  // namespace

// An account without a bank book gets an empty answer rather than an error. Otherwise the balance
// starts at the opening amount and each row shows it after its own movement: opening 100000,
// deposit 5000, then withdraw 2000 gives 105000 and 103000.
WebService::PageAnswer BankBalancePage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  const sim::BankBook* bank = b.books.Bank(c.accounts[0]);
  if (!bank) return {WebError::None, ""};
  const int today = TradingToday(b);
  const std::string number = bank->bank + "-" + bank->number;
  int64_t balance = bank->opening;
  std::string rows;
  for (const Move& m : Moves(b, *bank, today)) {
    balance += m.deposit - m.withdraw;
    rows += XmlElement("Row", {{"AID", c.accounts[0]},
                               {"TDate", std::to_string(m.date)},
                               {"CreateTime", Time(m.date, m.time)},
                               {"Withdraw", Money(m.withdraw)},
                               {"Deposit", Money(m.deposit)},
                               {"Note", m.note},
                               {"Amount", Money(balance)},
                               {"Remark", m.remark},
                               {"BankAccount", number}});
  }
  // The summary form needs only the closing balance, but the loop above still has to run to reach
  // it; its rows are then dropped.
  if (Param(c, "p0") == "1")
    return {WebError::None,
            XmlElement("Row", {{"AID", c.accounts[0]}, {"Note", "存款餘額"}, {"Amount", Money(balance)}, {"BankAccount", number}})};
  return {WebError::None, rows};
}

// Parameter p0 picks the view: "3" lists single fills, anything else lists one row per settlement.
WebService::PageAnswer TransMoneyPage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  const int today = TradingToday(b);
  std::string rows;
  if (Param(c, "p0") == "3") {
    std::vector<sim::BrokerFill> fills = b.broker.HistoryFills(c.accounts[0], 0, 0);
    // The fills from Fills go behind those from HistoryFills, so the backward walk below puts them
    // first in the answer.
    for (const sim::BrokerFill& f : b.broker.Fills(c.accounts[0])) fills.push_back(f);
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
      const sim::BrokerFill& f = *it;
      Attrs a = FillAttrs(b.broker, f);
      // Any side other than 'B' is treated as a sale. Net is signed from the account's view: a
      // purchase of 50000 with fee 71 gives -50071, a sale of 50000 with fee 71 and tax 150 gives
      // 49779.
      const bool buy = f.side == 'B';
      a.insert(a.end(), {{"Qty", std::to_string(f.quantity)},
                         {"BuyAMT", buy ? Money(f.amount) : "0"},
                         {"SellAMT", buy ? "0" : Money(f.amount)},
                         {"Net", Money(buy ? -(f.amount + f.fee) : f.amount - f.fee - f.tax)}});
      rows += XmlElement("Row", a);
    }
    return {WebError::None, rows};
  }
  const sim::Calendar& cal = b.broker.GetMarket().GetUniverse().GetCalendar();
  std::vector<sim::Settlement> all = sim::Settlements(b.broker, c.accounts[0]);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const sim::Settlement& s = *it;
    // Which day it is to the account: T today, T-1 and T-2 still unpaid ones.
    int back = 0;
    // Counts trading days, not calendar days, from the trade date up to today: a trade made today
    // gives 0 and prints T, one made two trading days ago prints T-2. The cap ends the walk at 9,
    // so T-9 also covers everything older.
    for (int d = s.date; d < today && back < 9; d = cal.NextTradingDay(d)) ++back;
    rows += XmlElement("Row", {{"T", back ? "T-" + std::to_string(back) : "T"},
                               {"TDate", std::to_string(s.date)},
                               {"PayDate", std::to_string(s.payDate)},
                               {"TakeDate", std::to_string(s.payDate)},
                               {"BAcc", Money(s.buyAmount)},
                               {"BFee", Money(s.buyFee)},
                               {"BNet", Money(s.BuyNet())},
                               {"SAcc", Money(s.sellAmount)},
                               {"SFee", Money(s.sellFee)},
                               {"STax", Money(s.sellTax)},
                               {"SNet", Money(s.SellNet())},
                               {"Net", Money(s.SellNet() - s.BuyNet())},
                               {"Paid", s.payDate <= today ? "Y" : "N"}});
  }
  return {WebError::None, rows};
}

// No date is needed here, so the broker is stepped directly. Info1 and Info3 are what is left of
// the margin and short limits after use; when the broker has no money record for the account, the
// answer is empty without an error.
WebService::PageAnswer CreditPage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  b.broker.Step();
  sim::AccountMoney m;
  if (!b.broker.Money(c.accounts[0], m)) return {WebError::None, ""};
  return {WebError::None, XmlElement("Row", {{"Info0", Money(m.marginLimit)},
                                             {"Info1", Money(m.marginLimit - m.marginUsed)},
                                             {"Info2", Money(m.shortLimit)},
                                             {"Info3", Money(m.shortLimit - m.shortUsed)},
                                             {"Info4", Money(m.creditReserved)}})};
}

WebService::PageAnswer UnGainsPage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  const int today = TradingToday(b);
  const sim::Universe& u = b.broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::Position& p : b.broker.Positions(c.accounts[0])) {
    const sim::Holding& h = p.holding;
    const sim::Symbol* s = u.FindSymbol(h.symbol);
    // The quantity test also protects the average cost below, which divides by h.quantity.
    if (!s || !h.quantity) continue;
    // The price is converted to units before multiplying, which puts the value on the same scale
    // as h.cost. Benefit is the broker's own unrealised figure, not Amt less Bcost worked out
    // here.
    const int64_t value = s->ToUnits(p.last) * h.quantity;
    rows += XmlElement("Row", {{"TDate", std::to_string(today)},
                               {"StockID", s->code},
                               {"StockName", s->name},
                               {"TT", "0"},
                               {"OT", std::to_string(static_cast<int>(h.kind))},
                               {"BS", h.kind == sim::HoldingKind::Short ? "OS" : h.kind == sim::HoldingKind::Margin ? "MB" : "B"},
                               {"Qty", std::to_string(h.quantity)},
                               {"avgCost", Price(*s, s->FromUnits(h.cost / h.quantity))},
                               {"Price", Price(*s, p.last)},
                               {"Amt", Money(value)},
                               {"Bcost", Money(h.cost)},
                               {"Benefit", Money(p.unrealised)}});
  }
  return {WebError::None, rows};
}

// Notices belong to symbols, not to accounts, so this page makes no account check and gives every
// caller the same rows.
WebService::PageAnswer CaveatorPage(const AccountBooks& b, const WebCall& c) {
  const int today = TradingToday(b);
  const sim::Calendar& cal = b.broker.GetMarket().GetUniverse().GetCalendar();
  const sim::Universe& u = b.broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::StockNotice& n : b.books.notices) {
    const int from = sim::TradingDayFrom(cal, b.firstDay, n.from), to = sim::TradingDayFrom(cal, b.firstDay, n.to);
    // Both ends count: a notice shows on its from date and still on its to date.
    if (today < from || today > to) continue;
    // An unknown symbol keeps its row, with the notice's own symbol as the code and an empty name,
    // so the warning is not lost.
    const sim::Symbol* s = u.FindSymbol(n.symbol);
    rows += XmlElement("Row", {{"StockID", s ? s->code : n.symbol},
                               {"StockName", s ? s->name : ""},
                               {"Kind", n.kind},
                               {"Msg", n.text},
                               {"FromDate", std::to_string(from)},
                               {"ToDate", std::to_string(to)}});
  }
  return {WebError::None, rows};
}

WebService::PageAnswer PayMoneyPage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  // Called only for its broker step; the date is not used, so settlements are listed whether or
  // not their pay date has come.
  TradingToday(b);
  std::string rows;
  for (const sim::Settlement& s : sim::Settlements(b.broker, c.accounts[0]))
    rows += XmlElement("Row", {{"TDate", std::to_string(s.date)},
                               {"PayDate", std::to_string(s.payDate)},
                               {"NetPay", Money(s.SellNet() - s.BuyNet())}});
  return {WebError::None, rows};
}

namespace {
// The credit terms of the simulated service: a margin purchase borrows 60%
// of its cost at 6.25% a year; a short sale deposits 90% of its value and
// pays a 0.08% lending fee; both fall due six months after the first day.
constexpr double kMarginLoan = 0.6, kMarginRate = 0.0625, kShortDeposit = 0.9, kShortFee = 0.0008;
}  // namespace

// Lists credit positions only. The books' first day serves as the opening date of each position,
// so interest and due date are the same in age for all rows.
WebService::PageAnswer PositionListPage(const AccountBooks& b, const WebCall& c) {
  if (!OneAccount(c)) return {WebError::BadRequest, ""};
  const int today = TradingToday(b);
  const sim::Universe& u = b.broker.GetMarket().GetUniverse();
  // Calendar days, since interest also runs over days without trading; on the first day this is 0
  // and so is the interest.
  const int64_t days = sim::DaysFromDate(today) - sim::DaysFromDate(b.firstDay);
  const int due = sim::AddDays(b.firstDay, 182);
  std::string rows;
  for (const sim::Position& p : b.broker.Positions(c.accounts[0])) {
    const sim::Holding& h = p.holding;
    const sim::Symbol* s = u.FindSymbol(h.symbol);
    // Once cash holdings are skipped, whatever is not Margin is handled as a short sale.
    if (!s || !h.quantity || h.kind == sim::HoldingKind::Cash) continue;
    const bool margin = h.kind == sim::HoldingKind::Margin;
    const int64_t value = s->ToUnits(p.last) * h.quantity;
    // A margin cost of 100000 gives a loan of 60000 and a deposit of 40000. Taking the deposit as
    // the remainder makes the two add up to the cost even when the loan was cut to a whole number.
    const int64_t loan = margin ? static_cast<int64_t>(h.cost * kMarginLoan) : 0;
    const int64_t deposit = margin ? h.cost - loan : static_cast<int64_t>(h.cost * kShortDeposit);
    // A loan of 60000 held for 73 days owes 60000 * 0.0625 * 73 / 365 = 750.
    const int64_t interest = margin ? static_cast<int64_t>(loan * kMarginRate * days / 365) : 0;
    const int64_t fee = margin ? 0 : static_cast<int64_t>(h.cost * kShortFee);
    // Maintenance ratio: what secures the position over what it owes, in percent.
    const double ratio = margin ? (loan ? 100.0 * value / loan : 0) : (value ? 100.0 * (h.cost + deposit) / value : 0);
    char r[16];
    snprintf(r, sizeof r, "%.2f", ratio);
    rows += XmlElement("Row", {{"AID", c.accounts[0]},
                               {"Type", margin ? "1" : "2"},
                               {"TDate", std::to_string(b.firstDay)},
                               {"StockID", s->code},
                               {"StockName", s->name},
                               {"Price", Price(*s, s->FromUnits(h.cost / h.quantity))},
                               {"Qty", std::to_string(h.quantity)},
                               {"UnQty", std::to_string(h.quantity)},
                               {"MatchQty", std::to_string(h.quantity)},
                               {"Rent", Money(fee)},
                               {"UnRent", Money(fee)},
                               {"fee1", "0"},
                               {"fee2", "0"},
                               {"unfee1", "0"},
                               {"unfee2", "0"},
                               {"Retio", r},
                               {"Ratio", r},
                               {"TotalRatio", r},
                               {"refPrice", Price(*s, p.last)},
                               {"ExpectTax", margin ? "0" : Money(static_cast<int64_t>(h.cost * 0.003))},
                               {"PayDate", std::to_string(b.firstDay)},
                               {"ExpireDate", std::to_string(due)},
                               {"MaturityDate", std::to_string(due)},
                               {"MarginInt", Money(interest)},
                               {"ExpectInt", Money(interest)},
                               {"DepositValue", Money(deposit)},
                               {"CRAmount", Money(loan)},
                               {"DBAmount", margin ? "0" : Money(h.cost)},
                               {"DBGuarantee", margin ? "0" : Money(deposit)},
                               {"CRQty", margin ? std::to_string(h.quantity) : "0"},
                               {"DBQty", margin ? "0" : std::to_string(h.quantity)}});
  }
  return {WebError::None, rows};
}

}  // namespace simweb
