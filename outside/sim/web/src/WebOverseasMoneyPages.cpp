// The overseas account's settlement bank balance: a row per currency (the
// account's own, with the day's trades and what settles on each of the
// next ten trading days, then each other currency it holds), and the
// broker's and the investor's settlement banks.
#include <map>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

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
    due[s.payDate] += s.SellNet() - s.BuyNet();
    if (s.date == today) {
      bought += s.buyAmount;
      sold += s.sellAmount;
    }
  }
  auto dueOn = [&](int days) {
    auto it = due.find(sim::TradingDayFrom(cal, today, days));
    return Money(it == due.end() ? 0 : it->second);
  };
  int64_t unsettledSales = 0;
  for (const auto& [day, amount] : due)
    if (day > today && amount > 0) unsettledSales += amount;
  const sim::BankBook* bank = b.books.Bank(a.id);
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
  for (int d = 0; d < 10; ++d) row.emplace_back(kDays[d], dueOn(d + 1));
  row.insert(row.end(), {{"SellAmount", Money(sold)},
                         {"BuyAmount", Money(bought)},
                         {"ConfirmDate", now.substr(0, 8)},
                         {"ConfirmTime", now.substr(9, 6)}});
  std::string xml = XmlElement("Row", row);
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
    for (size_t at = rows.find("<Row"); at != std::string::npos;) {
      const size_t end = rows.find("/>", at) + 2;
      const std::string one = rows.substr(at, end - at);
      if (one.find("Currency=\"" + currency + "\"") != std::string::npos) kept += one;
      at = rows.find("<Row", end);
    }
    rows = kept;
  }
  const sim::BankBook* mine = b.books.Bank(a.id);
  const sim::BankBook* broker = b.books.Bank(a.branch);
  const std::string account = XmlElement("Row", {{"BrokerBankID", broker ? broker->bank : ""},
                                                 {"BrokerBankName", ""},
                                                 {"BrokerBankAcc", broker ? broker->number : ""},
                                                 {"InvestBankID", mine ? mine->bank : ""},
                                                 {"InvestBankName", ""},
                                                 {"InvestBankAcc", mine ? mine->number : ""},
                                                 {"BankUrl", ""}});
  WebService::PageAnswer out{WebError::None, "<Data Kind=\"HK\">" + rows + "</Data><Account>" + account + "</Account>"};
  out.blocks = true;
  return out;
}

const sim::BrokerAccount* OverseasAccount(const AccountBooks& b, const std::string& id) {
  const sim::BrokerAccount* a = b.broker.Setup().FindAccount(id);
  return a && a->kind == 3 ? a : nullptr;
}

}  // namespace

WebService::PageAnswer HkBankBalancePage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const sim::BrokerAccount* a = OverseasAccount(b, c.accounts[0]);
  if (!a) return {WebError::BadRequest, ""};
  return BalanceAnswer(b, *a, "");
}

WebService::PageAnswer HkBankBalance2Page(const AccountBooks& b, const WebCall& c) {
  // The service has checked the session's key (M2): the account must be one it sees.
  const std::string id = Param(c, "p0");
  if (c.method != "M2" || c.session.empty()) return {WebError::NoSession, ""};
  if (!OwnAccount(c, id)) return {WebError::AccountRefused, ""};
  const sim::BrokerAccount* a = OverseasAccount(b, id);
  if (!a) return {WebError::BadRequest, ""};
  return BalanceAnswer(b, *a, Param(c, "p1"));
}

}  // namespace simweb
