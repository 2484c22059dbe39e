/*
 * Keeps customers' requests to draw money out of a broker account, from application through
 * payment or cancellation. A request goes through checks, then Change hands it to the broker as a
 * "withdrawal" command and applies the same words to m_list, so live changes and records told back
 * by the broker share one parser. Nothing pays on a timer: Catch settles due requests whenever a
 * public call comes in. m_work serialises the public calls, while m_lock guards the list for short
 * spans and is taken inside m_work.
 */
#include "sim/BrokerWithdrawals.h"

#include <algorithm>
#include <cstdlib>

#include "sim/BrokerBooks.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace sim {
namespace {

const char* CodeText(int code) {
  switch (code) {
    case Withdrawals::kNotFutures: return "非期貨帳號";
    case Withdrawals::kBadAmount: return "出金金額錯誤";
    case Withdrawals::kOverLimit: return "超過可出金額";
    case Withdrawals::kNoBank: return "查無出金銀行帳號";
    case Withdrawals::kNotFound: return "查無可取消的出金申請";
  }
  return "";
}

WithdrawalReply Refuse(int code) { return {false, code, CodeText(code), {}}; }

}  // namespace

Withdrawals::Withdrawals(Broker& broker, const BrokerBooks& books, int utcOffsetMinutes, int cutOff)
    : m_broker(broker), m_books(books), m_utcOffset(utcOffsetMinutes), m_cutOff(cutOff) {
  // The handler does no work, because the list is built from the recorded words in Apply.
  broker.AddScriptCommand("withdrawal", [](const std::vector<std::string>&) { return std::string(); });
}

const char* Withdrawals::StateText(Withdrawal::State s) {
  switch (s) {
    case Withdrawal::State::Pending: return "申請中";
    case Withdrawal::State::Paid: return "已出金";
    case Withdrawal::State::Cancelled: return "已取消";
  }
  return "";
}

// The first cut-off of a trading day after the request.
int64_t Withdrawals::PayMs(int64_t createMs) const {
  // m_cutOff is hhmm, so 1530 becomes 153000 for LocalToMs. A request made exactly at the cut-off
  // has missed it: on a Friday at 15:30 it is paid on the next trading day.
  const Calendar& cal = m_broker.GetMarket().GetUniverse().GetCalendar();
  int day = cal.TradingDayOnOrAfter(Clock::LocalDate(createMs, m_utcOffset));
  int64_t at = Clock::LocalToMs(day, m_cutOff * 100, m_utcOffset);
  if (at <= createMs) {
    day = cal.NextTradingDay(day);
    at = Clock::LocalToMs(day, m_cutOff * 100, m_utcOffset);
  }
  return at;
}

void Withdrawals::Change(std::vector<std::string> words, const Broker::CommandMove& move, bool own) {
  words.insert(words.begin(), "withdrawal");
  // Counting the record here makes Catch start after it; otherwise the same words would be told
  // back and applied twice. m_lock is not yet held while the broker records.
  if (m_broker.Record(words, move, own)) ++m_takenUp;
  std::lock_guard<std::mutex> g(m_lock);
  Apply(words);
}

// "withdrawal applied ACCOUNT ID AMOUNT CREATEMS PAYMS" | "withdrawal paid|cancelled ACCOUNT ID MS".
void Withdrawals::Apply(const std::vector<std::string>& w) {
  if (w.size() < 5 || w[0] != "withdrawal") return;
  const int64_t id = atoll(w[3].c_str());
  if (w[1] == "applied" && w.size() >= 7) {
    Withdrawal x;
    x.id = id;
    x.account = w[2];
    x.amount = atoll(w[4].c_str());
    x.createMs = atoll(w[5].c_str());
    x.payMs = atoll(w[6].c_str());
    x.date = Clock::LocalDate(x.payMs, m_utcOffset);
    m_list.push_back(x);
    // Ids read back from records push the counter past them, so a new request cannot reuse one:
    // after id 7 the next is at least 8.
    m_next = std::max(m_next, id + 1);
    return;
  }
  auto it = std::find_if(m_list.begin(), m_list.end(), [&](const Withdrawal& x) { return x.id == id; });
  // Paid and Cancelled are final, so a later closing record for the same id changes nothing.
  if (it == m_list.end() || it->state != Withdrawal::State::Pending) return;
  it->state = w[1] == "paid" ? Withdrawal::State::Paid : Withdrawal::State::Cancelled;
  it->endMs = atoll(w[4].c_str());
}

// Takes up records not yet counted in m_takenUp first, then pays the requests that are due, so one
// already closed in those records is not paid again. The callers hold m_work.
void Withdrawals::Catch(int64_t nowMs) {
  const std::vector<std::vector<std::string>> records = m_broker.Retold("withdrawal", m_takenUp);
  if (!records.empty()) {
    std::lock_guard<std::mutex> g(m_lock);
    for (const std::vector<std::string>& r : records) Apply(r);
    m_takenUp += records.size();
  }
  // The due requests are copied out because Change takes m_lock itself and also writes to m_list;
  // calling it inside the loop would deadlock.
  std::vector<Withdrawal> due;
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (const Withdrawal& x : m_list)
      if (x.state == Withdrawal::State::Pending && x.payMs <= nowMs) due.push_back(x);
  }
  // The payment is stamped with its planned time, not nowMs, so a late call still records the
  // right moment. No move is passed, as the amount already went with the application.
  for (const Withdrawal& x : due) Change({"paid", x.account, std::to_string(x.id), std::to_string(x.payMs)});
}

// Takes no lock and does no catching up: callers hold m_work and have run Step and Catch, so that
// the figures include the latest changes.
int64_t Withdrawals::Withdrawable(const BrokerAccount& a) {
  if (a.kind == 3) {
    // Overseas: the cash not held for orders, less sales' proceeds not yet settled (T+2).
    AccountMoney money;
    if (!m_broker.Money(a.id, money)) return 0;
    const int today = m_broker.TradeDate();
    int64_t unsettled = 0;
    for (const Settlement& s : Settlements(m_broker, a.id))
      if (s.payDate > today) unsettled += s.SellNet();
    return std::max<int64_t>(0, money.cash - money.reserved - unsettled);
  }
  FuturesFigures f;
  if (!m_broker.Figures(a.id, f)) return 0;
  // A floating gain is not paid out before it is realised; a loss holds back.
  const int64_t base = std::min(f.money.cash, f.equity - std::max<int64_t>(0, f.floating));
  // With cash 100000, a floating loss of 30000 and equity 70000, base is 70000; a margin of 40000
  // leaves 30000. With a gain of 20000 and equity 120000, base stays at 100000.
  return std::max<int64_t>(0, base - f.margin - f.money.reserved);
}

int64_t Withdrawals::Withdrawable(const std::string& account) {
  std::lock_guard<std::mutex> work(m_work);
  const BrokerAccount* a = m_broker.Setup().FindAccount(account);
  if (!a || (a->kind != 2 && a->kind != 3)) return 0;
  m_broker.Step();
  Catch(m_broker.Now());
  return Withdrawable(*a);
}

WithdrawalReply Withdrawals::Apply(const std::string& account, int64_t amount, int64_t nowMs) {
  std::lock_guard<std::mutex> work(m_work);
  const BrokerAccount* a = m_broker.Setup().FindAccount(account);
  if (!a || (a->kind != 2 && a->kind != 3)) return Refuse(kNotFutures);
  // Amounts go in whole steps of 10000: 20000 passes, 25000 is refused.
  if (amount <= 0 || amount % 10000 != 0) return Refuse(kBadAmount);
  if (!m_books.Bank(account)) return Refuse(kNoBank);
  m_broker.Step();
  // Must come before the limit check and before m_next is read, since both depend on records taken
  // up here.
  Catch(nowMs);
  if (amount > Withdrawable(*a)) return Refuse(kOverLimit);
  const int64_t id = m_next;
  Broker::CommandMove move;
  move.account = account;
  // The money leaves with the application, not with the payment; Cancel sends the same amount back
  // with a positive sign.
  move.money = -amount;
  Change({"applied", account, std::to_string(id), std::to_string(amount), std::to_string(nowMs),
          std::to_string(PayMs(nowMs))},
         move, true);
  std::lock_guard<std::mutex> g(m_lock);
  // The last entry is the one Change just appended, because m_work keeps other requests out until
  // the return.
  return {true, 0, "", m_list.back()};
}

WithdrawalReply Withdrawals::Cancel(const std::string& account, int64_t id, int64_t nowMs) {
  std::lock_guard<std::mutex> work(m_work);
  m_broker.Step();
  // Catching up first pays a request whose time has come, so it is no longer Pending and the
  // search below refuses to cancel it.
  Catch(nowMs);
  Withdrawal x;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = std::find_if(m_list.begin(), m_list.end(), [&](const Withdrawal& w) {
      return w.id == id && w.account == account && w.state == Withdrawal::State::Pending;
    });
    if (it == m_list.end()) return Refuse(kNotFound);
    x = *it;
  }
  Broker::CommandMove move;
  move.account = account;
  move.money = x.amount;
  Change({"cancelled", account, std::to_string(id), std::to_string(nowMs)}, move, true);
  // Read again from the list, since x was copied before the change and still shows the request as
  // pending.
  std::lock_guard<std::mutex> g(m_lock);
  for (const Withdrawal& w : m_list)
    if (w.id == id) return {true, 0, "", w};
  return Refuse(kNotFound);
}

std::vector<Withdrawal> Withdrawals::Of(const std::string& account, int64_t nowMs) {
  std::lock_guard<std::mutex> work(m_work);
  Catch(nowMs);
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<Withdrawal> out;
  for (const Withdrawal& x : m_list)
    if (x.account == account) out.push_back(x);
  return out;
}

}  // namespace sim
