/*
 * Runs public share subscriptions from application through payment, draw, refund and listing. A
 * change is written as a line of words, handed to the broker together with its money or share
 * move, and then applied to the subscription list; lines the broker retells go through the same
 * Apply, so live and replayed state come out alike. Subscribe and Cancel first bring the days up
 * to date, so they judge the state as of today. m_work serialises these calls and Advance, while
 * m_lock is held just for writing the list and for the copy that Of makes.
 */
#include "sim/BrokerUnderwriting.h"

#include <algorithm>
#include <cstdlib>

#include "SimRandom.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace sim {
namespace {

const char* CodeText(int code) {
  switch (code) {
    case Underwriting::kNoOffer: return "無此承銷案";
    case Underwriting::kClosed: return "不在申購期間";
    case Underwriting::kBadUnits: return "申購單位錯誤";
    case Underwriting::kAlready: return "已申購此承銷案";
    case Underwriting::kNotFound: return "查無申購資料";
    case Underwriting::kTooLate: return "已過取消期限";
  }
  return "";
}

SubscriptionReply Refuse(int code) { return {false, code, CodeText(code), {}}; }

}  // namespace

Underwriting::Underwriting(Broker& broker, int firstDay) : m_broker(broker), m_firstDay(firstDay) {
  broker.AddScriptCommand("underwriting", [](const std::vector<std::string>&) { return std::string(); });
}

// Worked out afresh on each call from the universe's calendar and m_firstDay, so no dates are
// stored that could go stale.
UnderwritingOffer::DateSet Underwriting::DatesOf(const UnderwritingOffer& o) const {
  return o.Dates(m_broker.GetMarket().GetUniverse().GetCalendar(), m_firstDay);
}

std::vector<Underwriting::Offer> Underwriting::Offers(const std::string& service) const {
  std::vector<Offer> out;
  for (const UnderwritingOffer& o : m_broker.Setup().offers)
    if (o.service == service) out.push_back({&o, DatesOf(o)});
  return out;
}

const UnderwritingOffer* Underwriting::FindOffer(const std::string& service, const std::string& symbol) const {
  for (const UnderwritingOffer& o : m_broker.Setup().offers)
    if (o.service == service && o.symbol == symbol) return &o;
  return nullptr;
}

// Callers hold m_work but must not hold m_lock, which is taken here and is not recursive.
// Recording comes before applying, so the list never shows a change the broker has not been given.
void Underwriting::Change(std::vector<std::string> words, const Broker::CommandMove& move, bool own) {
  words.insert(words.begin(), "underwriting");
  // Counting the broker's kept copy makes the next TakeUp start after it; otherwise the same
  // record would be applied twice, and a subscription would be listed twice.
  if (m_broker.Record(words, move, own)) ++m_takenUp;  // the broker keeps it too, for its journal's roll
  std::lock_guard<std::mutex> g(m_lock);
  Apply(words);
}

// A record's words: "underwriting WHAT ACCOUNT SYMBOL ID [FIGURE] [DATE]".
void Underwriting::Apply(const std::vector<std::string>& w) {
  if (w.size() < 5 || w[0] != "underwriting") return;
  const std::string& what = w[1];
  const int64_t id = atoll(w[4].c_str());
  const int64_t figure = w.size() > 5 ? atoll(w[5].c_str()) : 0;
  if (what == "subscribed") {
    Subscription s;
    s.id = id;
    s.account = w[2];
    s.symbol = w[3];
    s.units = figure;
    s.date = w.size() > 6 ? atoi(w[6].c_str()) : 0;
    m_subs.push_back(s);
    // Keeps m_next above every id seen, also after a replay: taking up id 7 makes the next one at
    // least 8.
    m_next = std::max(m_next, id + 1);
    return;
  }
  auto it = std::find_if(m_subs.begin(), m_subs.end(), [&](const Subscription& x) { return x.id == id; });
  if (it == m_subs.end()) return;
  Subscription& s = *it;
  if (what == "cancelled") s.cancelled = true;
  if (what == "deducted") {
    s.deducted = true;
    s.charged = figure;
  }
  if (what == "unpaid") s.unpaid = true;
  if (what == "won" || what == "lost") {
    s.drawn = true;
    s.won = what == "won";
  }
  if (what == "refunded") s.refunded = true;
  if (what == "listed") s.listed = true;
}

// Needs m_work held. It asks only for records past the m_takenUp already applied, so calling it
// before each advance is cheap and repeats nothing.
void Underwriting::TakeUp() {
  const std::vector<std::vector<std::string>> records = m_broker.Retold("underwriting", m_takenUp);
  if (records.empty()) return;
  std::lock_guard<std::mutex> g(m_lock);
  for (const std::vector<std::string>& r : records) Apply(r);
  m_takenUp += records.size();
  m_done = 0;  // what a kill left undone of the days is done at the next Advance
}

SubscriptionReply Underwriting::Subscribe(const std::string& account, const std::string& symbol, int64_t units,
                                          int today) {
  std::lock_guard<std::mutex> work(m_work);
  AdvanceDays(today);
  const BrokerAccount* a = m_broker.Setup().FindAccount(account);
  const UnderwritingOffer* o = a ? FindOffer(a->service, symbol) : nullptr;
  if (!o) return Refuse(kNoOffer);
  const UnderwritingOffer::DateSet d = DatesOf(*o);
  // Both the opening and the closing day are inside the period.
  if (today < d.date[UnderwritingOffer::kOpen] || today > d.date[UnderwritingOffer::kClose]) return Refuse(kClosed);
  if (units < 1 || units > o->maxUnits) return Refuse(kBadUnits);
  // One subscription per person: any account of the same user counts.
  for (const Subscription& x : m_subs) {
    const BrokerAccount* xa = m_broker.Setup().FindAccount(x.account);
    if (!x.cancelled && x.symbol == symbol && xa && xa->user == a->user) return Refuse(kAlready);
  }
  const int64_t id = m_next;
  Change({"subscribed", account, symbol, std::to_string(id), std::to_string(units), std::to_string(today)}, {}, true);
  // back() is the new subscription, because Apply appends it and m_work keeps other writers out.
  return {true, 0, "", m_subs.back()};
}

SubscriptionReply Underwriting::Cancel(const std::string& account, int64_t id, int today) {
  std::lock_guard<std::mutex> work(m_work);
  AdvanceDays(today);
  auto it = std::find_if(m_subs.begin(), m_subs.end(),
                         [&](const Subscription& x) { return x.id == id && x.account == account && !x.cancelled; });
  if (it == m_subs.end()) return Refuse(kNotFound);
  const BrokerAccount* a = m_broker.Setup().FindAccount(account);
  const UnderwritingOffer* o = a ? FindOffer(a->service, it->symbol) : nullptr;
  // Cancelling is still allowed on the closing day itself.
  if (!o || today > DatesOf(*o).date[UnderwritingOffer::kClose]) return Refuse(kTooLate);
  const size_t at = static_cast<size_t>(it - m_subs.begin());
  Change({"cancelled", account, it->symbol, std::to_string(id)}, {}, true);
  return {true, 0, "", m_subs[at]};
}

std::vector<Subscription> Underwriting::Of(const std::string& account) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<Subscription> out;
  for (const Subscription& s : m_subs)
    if (s.account == account) out.push_back(s);
  return out;
}

void Underwriting::Advance(int today) {
  std::lock_guard<std::mutex> work(m_work);
  AdvanceDays(today);
}

// Each step is decided on the state the steps before it left, and recorded
// with its money before the next: a kill between two leaves the first done
// and the second to do.
void Underwriting::AdvanceDays(int today) {
  TakeUp();
  // A day already worked through is skipped, as is an earlier one; TakeUp sets m_done to 0 to
  // force another pass.
  if (today <= m_done) return;
  for (const UnderwritingOffer& o : m_broker.Setup().offers) {
    const UnderwritingOffer::DateSet d = DatesOf(o);
    std::vector<size_t> subs;  // indexes: m_subs grows only by Subscribe, never meanwhile
    for (size_t i = 0; i < m_subs.size(); ++i) {
      const Subscription& s = m_subs[i];
      const BrokerAccount* a = s.symbol == o.symbol && !s.cancelled ? m_broker.Setup().FindAccount(s.account) : nullptr;
      if (a && a->service == o.service) subs.push_back(i);
    }
    auto words = [&](const char* what, const Subscription& s, std::vector<std::string> more = {}) {
      // The order must match what Apply reads once Change has put "underwriting" in front: account
      // at 2, symbol at 3, id at 4, figure at 5.
      std::vector<std::string> w = {what, s.account, s.symbol, std::to_string(s.id)};
      w.insert(w.end(), more.begin(), more.end());
      return w;
    };
    if (today >= d.date[UnderwritingOffer::kDeduct]) {
      for (size_t i : subs) {
        // A copy, since Change alters the element in the list.
        const Subscription s = m_subs[i];
        // Either flag settles the payment step, so a repeated pass neither charges twice nor
        // retries an unpaid subscription.
        if (s.deducted || s.unpaid) continue;
        const int64_t amount = Price(o, s) + o.fee;
        AccountMoney m;
        // Cash equal to the amount is enough. The fee is part of the charge but not of the later
        // refund, which returns only Price.
        if (m_broker.Money(s.account, m) && m.cash >= amount)
          Change(words("deducted", s, {std::to_string(amount)}), {s.account, -amount, "", 0, 0});
        else
          Change(words("unpaid", s));
      }
    }
    if (today >= d.date[UnderwritingOffer::kDraw]) {
      // The winners: the paid subscriptions in an order drawn from the seed,
      // while units last (those a draw cut short by a kill gave out count).
      std::vector<size_t> paid;
      // The max avoids dividing by zero, and a remainder too small for a unit is dropped: 10500
      // shares in units of 1000 give 10.
      int64_t left = o.offeredShares / std::max<int64_t>(o.unitShares, 1);
      for (size_t i : subs) {
        if (m_subs[i].deducted && !m_subs[i].drawn) paid.push_back(i);
        if (m_subs[i].won) left -= m_subs[i].units;
      }
      const uint64_t seed = m_broker.GetMarket().GetUniverse().Seed();
      auto key = [&](size_t i) {
        // The key depends only on the seed, symbol and id, so a draw resumed after a break ranks
        // the remaining subscriptions as before.
        return detail::Rng(seed, detail::HashText(o.symbol), static_cast<uint64_t>(m_subs[i].id)).Next();
      };
      std::sort(paid.begin(), paid.end(), [&](size_t x, size_t y) {
        const uint64_t kx = key(x), ky = key(y);
        return kx != ky ? kx < ky : m_subs[x].id < m_subs[y].id;
      });
      for (size_t i : paid) {
        const Subscription s = m_subs[i];
        // A subscription wins whole or not at all, and a loser does not end the draw: with 5 left,
        // requests for 3, 4 and 2 units go won, lost, won.
        const bool won = s.units <= left;
        if (won) left -= s.units;
        Change(words(won ? "won" : "lost", s, {std::to_string(s.units)}));
      }
    }
    for (size_t i : subs) {
      // Read again after the draw, so a result decided in this same pass can be refunded or listed
      // at once when today is late enough.
      const Subscription s = m_subs[i];
      if (today >= d.date[UnderwritingOffer::kRefund] && s.drawn && !s.won && !s.refunded)
        Change(words("refunded", s, {std::to_string(Price(o, s))}), {s.account, Price(o, s), "", 0, 0});
      if (today >= d.date[UnderwritingOffer::kListing] && s.won && !s.listed)
        Change(words("listed", s, {std::to_string(s.units * o.unitShares)}),
               {s.account, 0, s.symbol, s.units * o.unitShares, o.price});
    }
  }
  // Set only after all offers are through, so an interrupted pass is not taken as done.
  m_done = today;
}

}  // namespace sim
