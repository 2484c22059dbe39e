// The overseas account's settlement bank balance: a row per currency (the
// account's own, with the day's trades and what settles on each of the
// next ten trading days, then each other currency it holds), and the
// broker's and the investor's settlement banks.
#include <cstdio>
#include <cstdlib>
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
namespace {

// The broker's settlement bank and the investor's, of the account's <Bank>.
Attrs BankAttrs(const sim::BankBook* mine) {
  // An account without a bank book still gets all six names, with empty values. The broker's bank
  // name is looked up only when there is an ID to look up.
  const std::string broker = mine ? mine->brokerBank : "";
  return {{"BrokerBankID", broker},
          {"BrokerBankName", broker.empty() ? "" : BankName(broker)},
          {"BrokerBankAcc", mine ? mine->brokerNumber : ""},
          {"InvestBankID", mine ? mine->bank : ""},
          {"InvestBankName", mine ? BankName(mine->bank) : ""},
          {"InvestBankAcc", mine ? mine->number : ""}};
}

// Returns the account's own currency row first, then one per other balance, as plain concatenated
// Row elements. BalanceAnswer cuts this text apart again, so the rows must stay self-closing and
// must not be nested.
std::string BalanceRows(const AccountBooks& b, const sim::BrokerAccount& a) {
  const int today = TradingToday(b);
  const sim::Calendar& cal = b.broker.GetMarket().GetUniverse().GetCalendar();
  sim::AccountMoney money;
  b.broker.Money(a.id, money);
  // What settles on each trading day from two days back to ten ahead (the
  // trades moved the cash at their fill; these are their payments).
  std::map<int, int64_t> due;
  int64_t bought = 0, sold = 0;
  for (const sim::Settlement& s : sim::Settlements(b.broker, a.id)) {
    // Sales add and purchases subtract, so trades paid on the same day are netted: 500 to receive
    // and 800 to pay leave -300. This takes in settlements of any trade date, while the two totals
    // below count only those traded today.
    due[s.payDate] += s.SellNet() - s.BuyNet();
    if (s.date == today) {
      bought += s.buyAmount;
      sold += s.sellAmount;
    }
  }
  // Steps by trading days, not calendar days, and negative counts go back. It uses find rather
  // than the index operator, so asking for a day without payments shows zero and adds no entry to
  // the map.
  auto dueOn = [&](int days) {
    auto it = due.find(sim::TradingDayFrom(cal, today, days));
    return Money(it == due.end() ? 0 : it->second);
  };
  // Cash already includes sales that are not yet paid, so they are held back from WithdrawAmount.
  // Only later days with a positive net count: +300 tomorrow and -500 the day after hold back 300.
  // With cash 1000 and 100 reserved, 600 can be withdrawn; a negative result is shown as 0.
  int64_t unsettledSales = 0;
  for (const auto& [day, amount] : due)
    if (day > today && amount > 0) unsettledSales += amount;
  const sim::BankBook* bank = b.books.Bank(a.id);
  // The cuts below expect eight date characters, one separator and six time characters from
  // DateTime. A string shorter than nine characters would make substr(9, 6) throw.
  const std::string date = std::to_string(today), now = DateTime(b.broker.Now());
  Attrs row = {{"AID", a.id},
               {"Currency", a.currency},
               {"Balance", Money(money.cash)},
               {"BuyingPower", Money(money.buyingPower)},
               {"TDate", date},
               {"Type", "1"},
               {"Market", "HK"},
               {"BankAccount", bank ? bank->number : ""},
               {"BankID", bank ? bank->bank : ""},
               {"BrokerID", a.branch},
               {"WithdrawAmount", Money(std::max<int64_t>(money.cash - money.reserved - unsettledSales, 0))},
               {"T-2", dueOn(-2)},
               {"T-1", dueOn(-1)}};
  static const char* const kDays[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10"};
  // The index runs one behind the day: d 0 fills T1 with the next trading day and d 9 fills T10.
  // The loop bound must match the length of kDays.
  for (int d = 0; d < 10; ++d) row.emplace_back(kDays[d], dueOn(d + 1));
  row.insert(row.end(), {{"SellAmount", Money(sold)},
                         {"BuyAmount", Money(bought)},
                         {"ConfirmDate", now.substr(0, 8)},
                         {"ConfirmTime", now.substr(9, 6)}});
  std::string xml = XmlElement("Row", row);
  // These rows show the stored amount as balance, buying power and withdrawable alike. They have
  // no T columns, since the settlements are all counted in the account's own row.
  for (const auto& [currency, amount] : a.otherBalances) {
    Attrs other = {{"AID", a.id}, {"Currency", currency}, {"Balance", Money(amount)}, {"BuyingPower", Money(amount)},
                   {"TDate", date}, {"Type", "1"}, {"Market", "HK"}, {"BrokerID", a.branch},
                   {"WithdrawAmount", Money(amount)}, {"ConfirmDate", now.substr(0, 8)},
                   {"ConfirmTime", now.substr(9, 6)}};
    xml += XmlElement("Row", other);
  }
  return xml;
}

WebService::PageAnswer BalanceAnswer(const AccountBooks& b, const sim::BrokerAccount& a, const std::string& currency) {
  std::string rows = BalanceRows(b, a);
  if (!currency.empty()) {
    // Only the currency asked for.
    std::string kept;
    // Walks the text row by row: each piece runs from "<Row" through its "/>", and the next search
    // starts after it.
    for (size_t at = rows.find("<Row"); at != std::string::npos;) {
      const size_t end = rows.find("/>", at) + 2;
      const std::string one = rows.substr(at, end - at);
      // The closing quote is part of the match, so "HK" does not select a row of "HKD". If no row
      // matches, Data is empty but the Account block is still sent.
      if (one.find("Currency=\"" + currency + "\"") != std::string::npos) kept += one;
      at = rows.find("<Row", end);
    }
    rows = kept;
  }
  Attrs banks = BankAttrs(b.books.Bank(a.id));
  banks.emplace_back("BankUrl", "");
  const std::string account = XmlElement("Row", banks);
  WebService::PageAnswer out{WebError::None, "<Data Kind=\"HK\">" + rows + "</Data><Account>" + account + "</Account>"};
  // Set because the body brings its own Data and Account blocks instead of bare rows.
  out.blocks = true;
  return out;
}

// Null for an unknown id as well as for an account of another kind; both callers answer BadRequest
// to either.
const sim::BrokerAccount* OverseasAccount(const AccountBooks& b, const std::string& id) {
  const sim::BrokerAccount* a = b.broker.Setup().FindAccount(id);
  return a && a->kind == 3 ? a : nullptr;
}

}  // namespace

WebService::PageAnswer HkBankBalancePage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const sim::BrokerAccount* a = OverseasAccount(b, c.accounts[0]);
  if (!a) return {WebError::BadRequest, ""};
  // The empty currency turns the filter off, so all rows are returned.
  return BalanceAnswer(b, *a, "");
}

WebService::PageAnswer HkBankBalance2Page(const AccountBooks& b, const WebCall& c) {
  // The service has checked the session's key (M2): the account must be one it sees.
  const std::string id = Param(c, "p0");
  if (c.method != "M2" || c.session.empty()) return {WebError::NoSession, ""};
  // Checked before the lookup, so an account outside the session gets AccountRefused whether or
  // not it exists or is an overseas one.
  if (!OwnAccount(c, id)) return {WebError::AccountRefused, ""};
  const sim::BrokerAccount* a = OverseasAccount(b, id);
  if (!a) return {WebError::BadRequest, ""};
  return BalanceAnswer(b, *a, Param(c, "p1"));
}

// ---- the money pages ------------------------------------------------------------

namespace {

constexpr int kUtcOffset = 480;

// Unlike OverseasAccount, this takes the id from the call itself and also gives null unless the
// call names exactly one account.
const sim::BrokerAccount* OverseasAccountOf(const FutureMoney& m, const WebCall& c) {
  if (c.accounts.size() != 1) return nullptr;
  const sim::BrokerAccount* a = m.broker.Setup().FindAccount(c.accounts[0]);
  return a && a->kind == 3 ? a : nullptr;
}

// Status 0 waiting to be paid, 1 paid, 2 cancelled.
std::string StatusCode(sim::Withdrawal::State s) {
  return s == sim::Withdrawal::State::Pending ? "0" : s == sim::Withdrawal::State::Paid ? "1" : "2";
}

// The past flag only picks the closing columns: a past row ends with ApplyDate, a current one with
// confirmation, action and bank columns. Both take the date from the creation time. The bank may
// be null, which leaves its columns empty.
Attrs WithdrawalRow(const sim::BrokerAccount& a, const sim::BankBook* bank, const sim::Withdrawal& w, bool past) {
  const bool pending = w.state == sim::Withdrawal::State::Pending;
  char ttime[8];
  // A pending request shows when it is to be paid, a finished one when it ended. The padding keeps
  // six digits, so 93005 becomes 093005, and the buffer has room for them and the terminator.
  snprintf(ttime, sizeof ttime, "%06d", sim::Clock::LocalTime(pending ? w.payMs : w.endMs, kUtcOffset));
  const std::string made = DateTime(w.createMs);
  Attrs row = {{"AID", a.id},
               {"OID", std::to_string(w.id)},
               {"FuncID", "W"},
               {"TDate", std::to_string(w.date)},
               {"TTime", ttime},
               {"Currency", a.currency},
               {"Amount", Money(w.amount)},
               {"Status", StatusCode(w.state)},
               {"CodeMsg", ""},
               {"Source", "W"},
               {"StateMsg", sim::Withdrawals::StateText(w.state)}};
  if (past) {
    row.emplace_back("ApplyDate", made.substr(0, 8));
  } else {
    row.insert(row.end(), {{"ConfirmDate", made.substr(0, 8)},
                           {"ConfirmTime", made.substr(9, 6)},
                           {"Action", w.state == sim::Withdrawal::State::Cancelled ? "1" : "0"},
                           {"WebID", ""},
                           {"BankAccount", bank ? bank->number : ""},
                           {"BankID", bank ? bank->bank : ""},
                           {"BrokerID", a.branch}});
  }
  return row;
}

WebService::PageAnswer WithdrawalAnswer(const sim::WithdrawalReply& r) {
  // A refused request is still a successful page: the reason travels in the Row's Code and Msg,
  // not as a WebError.
  if (!r.ok) return {WebError::None, XmlElement("Row", {{"Code", std::to_string(r.code)}, {"Msg", r.text}})};
  return {WebError::None, XmlElement("Row", {{"OID", std::to_string(r.withdrawal.id)},
                                             {"Amount", Money(r.withdrawal.amount)},
                                             {"Code", "0"}})};
}

}  // namespace

WebService::PageAnswer HkBankIdPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = OverseasAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  return {WebError::None, XmlElement("Row", BankAttrs(m.books.Bank(a->id)))};
}

// What the account pays (negative) or receives on each day a trade still settles.
WebService::PageAnswer HkPayMoneyPage(const FutureMoney& m, const WebCall& c) {
  const sim::BrokerAccount* a = OverseasAccountOf(m, c);
  if (!a) return {WebError::BadRequest, ""};
  // Stepped before the trade date and the settlements are read, so both come from the same state
  // of the broker.
  m.broker.Step();
  const int today = m.broker.TradeDate();
  std::map<int, int64_t> due;
  // Today's payments are included and earlier ones dropped. The map gives one row per day in
  // ascending order, even where the day nets to zero.
  for (const sim::Settlement& s : sim::Settlements(m.broker, a->id))
    if (s.payDate >= today) due[s.payDate] += s.SellNet() - s.BuyNet();
  std::string xml;
  for (const auto& [day, amount] : due)
    xml += XmlElement("Row", {{"TDate", std::to_string(day)}, {"NetPay", Money(amount)}, {"Currency", a->currency}});
  return {WebError::None, xml};
}

// p0 the whole amount, p1 the account's currency (or empty); signed as the futures withdrawal is.
WebService::PageAnswer HkWithdrawPage(const FutureMoney& m, int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = OverseasAccountOf(m, c);
  const std::string amount = Param(c, "p0"), currency = Param(c, "p1");
  // The null test comes first because the currency test reads the account. Ten digits at most keep
  // the scaled amount below 10^14, well within 64 bits.
  if (!a || !Digits(amount) || amount.empty() || amount.size() > 10 || (!currency.empty() && currency != a->currency))
    return {WebError::BadRequest, ""};
  const int64_t whole = atoll(amount.c_str());
  WebService::PageAnswer refused;
  // The signature covers the whole amount as entered, while Apply takes it times 10000: "250" is
  // signed as 250 and applied as 2500000. The check must stay ahead of Apply, and on failure the
  // answer it filled in is returned.
  if (!SignedOk(m.certs, nowMs, *a, sim::WithdrawalSignText(a->id, whole), c, refused)) return refused;
  return WithdrawalAnswer(m.withdrawals.Apply(a->id, whole * 10000, nowMs));
}

// p0 the request's OID.
WebService::PageAnswer HkWithdrawCancelPage(const FutureMoney& m, int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = OverseasAccountOf(m, c);
  const std::string id = Param(c, "p0");
  // The limit of 12 digits keeps atoll within range in both calls below.
  if (!a || !Digits(id) || id.empty() || id.size() > 12) return {WebError::BadRequest, ""};
  WebService::PageAnswer refused;
  // The signed text is built from the account and the request number, so it must use the same
  // number that Cancel receives.
  if (!SignedOk(m.certs, nowMs, *a, sim::WithdrawalCancelSignText(a->id, atoll(id.c_str())), c, refused))
    return refused;
  return WithdrawalAnswer(m.withdrawals.Cancel(a->id, atoll(id.c_str()), nowMs));
}

// Today's requests and those still waiting; past: those asked p0..p1.
WebService::PageAnswer HkQueryWithdrawPage(const FutureMoney& m, int64_t nowMs, bool past, const WebCall& c) {
  const sim::BrokerAccount* a = OverseasAccountOf(m, c);
  int from = 0, to = 0;
  // The dates are read only for a past query; otherwise p0 and p1 are ignored and both bounds stay
  // 0.
  if (!a || (past && (!DateParam(c, "p0", from) || !DateParam(c, "p1", to)))) return {WebError::BadRequest, ""};
  const sim::BankBook* bank = m.books.Bank(a->id);
  std::string xml;
  for (const sim::Withdrawal& w : ShownWithdrawals(m, a->id, nowMs, past, from, to))
    xml += XmlElement("Row", WithdrawalRow(*a, bank, w, past));
  return {WebError::None, xml};
}

}  // namespace simweb
