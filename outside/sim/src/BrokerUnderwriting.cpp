#include "sim/BrokerUnderwriting.h"

#include <algorithm>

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

void Underwriting::Tell(const std::vector<std::string>& words) {
  std::vector<std::string> w = {"underwriting"};
  w.insert(w.end(), words.begin(), words.end());
  m_broker.TellCommand(w);
}

SubscriptionReply Underwriting::Subscribe(const std::string& account, const std::string& symbol, int64_t units,
                                          int today) {
  Advance(today);
  const BrokerAccount* a = m_broker.Setup().FindAccount(account);
  const UnderwritingOffer* o = a ? FindOffer(a->service, symbol) : nullptr;
  if (!o) return Refuse(kNoOffer);
  const UnderwritingOffer::DateSet d = DatesOf(*o);
  if (today < d.date[UnderwritingOffer::kOpen] || today > d.date[UnderwritingOffer::kClose]) return Refuse(kClosed);
  if (units < 1 || units > o->maxUnits) return Refuse(kBadUnits);
  Subscription s;
  {
    std::lock_guard<std::mutex> g(m_lock);
    // One subscription per person: any account of the same user counts.
    for (const Subscription& x : m_subs) {
      const BrokerAccount* xa = m_broker.Setup().FindAccount(x.account);
      if (!x.cancelled && x.symbol == symbol && xa && xa->user == a->user) return Refuse(kAlready);
    }
    s.id = m_next++;
    s.account = account;
    s.symbol = symbol;
    s.units = units;
    s.date = today;
    m_subs.push_back(s);
  }
  Tell({"subscribed", account, symbol, std::to_string(s.id), std::to_string(units)});
  return {true, 0, "", s};
}

SubscriptionReply Underwriting::Cancel(const std::string& account, int64_t id, int today) {
  Advance(today);
  Subscription s;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = std::find_if(m_subs.begin(), m_subs.end(),
                           [&](const Subscription& x) { return x.id == id && x.account == account && !x.cancelled; });
    if (it == m_subs.end()) return Refuse(kNotFound);
    const BrokerAccount* a = m_broker.Setup().FindAccount(account);
    const UnderwritingOffer* o = a ? FindOffer(a->service, it->symbol) : nullptr;
    if (!o || today > DatesOf(*o).date[UnderwritingOffer::kClose]) return Refuse(kTooLate);
    it->cancelled = true;
    s = *it;
  }
  Tell({"cancelled", account, s.symbol, std::to_string(s.id)});
  return {true, 0, "", s};
}

std::vector<Subscription> Underwriting::Of(const std::string& account) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<Subscription> out;
  for (const Subscription& s : m_subs)
    if (s.account == account) out.push_back(s);
  return out;
}

void Underwriting::Advance(int today) {
  // What to do, worked out under the lock; the broker's requests after it.
  struct Step {
    enum What { Deduct, Refund, List, Tell } what;
    std::string account, symbol;
    int64_t amount = 0, shares = 0, price = 0;
    std::vector<std::string> words;
  };
  std::vector<Step> steps;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (today <= m_done) return;
    m_done = today;
    for (const UnderwritingOffer& o : m_broker.Setup().offers) {
      const UnderwritingOffer::DateSet d = DatesOf(o);
      std::vector<Subscription*> subs;
      for (Subscription& s : m_subs)
        if (s.symbol == o.symbol && !s.cancelled) {
          const BrokerAccount* a = m_broker.Setup().FindAccount(s.account);
          if (a && a->service == o.service) subs.push_back(&s);
        }
      auto tell = [&](const char* what, const Subscription& s, std::vector<std::string> more = {}) {
        Step t{Step::Tell, "", "", 0, 0, 0, {what, s.account, s.symbol, std::to_string(s.id)}};
        t.words.insert(t.words.end(), more.begin(), more.end());
        steps.push_back(t);
      };
      if (today >= d.date[UnderwritingOffer::kDeduct]) {
        for (Subscription* s : subs) {
          if (s->deducted || s->unpaid) continue;
          const int64_t amount = Price(o, *s) + o.fee;
          AccountMoney m;
          if (m_broker.Money(s->account, m) && m.cash >= amount) {
            s->deducted = true;
            s->charged = amount;
            steps.push_back({Step::Deduct, s->account, s->symbol, amount, 0, 0, {}});
            tell("deducted", *s, {std::to_string(amount)});
          } else {
            s->unpaid = true;
            tell("unpaid", *s);
          }
        }
      }
      if (today >= d.date[UnderwritingOffer::kDraw]) {
        // The winners: the paid subscriptions in an order drawn from the seed, while units last.
        std::vector<Subscription*> paid;
        for (Subscription* s : subs)
          if (s->deducted && !s->drawn) paid.push_back(s);
        const uint64_t seed = m_broker.GetMarket().GetUniverse().Seed();
        std::sort(paid.begin(), paid.end(), [&](const Subscription* x, const Subscription* y) {
          const uint64_t kx = detail::Rng(seed, detail::HashText(o.symbol), static_cast<uint64_t>(x->id)).Next();
          const uint64_t ky = detail::Rng(seed, detail::HashText(o.symbol), static_cast<uint64_t>(y->id)).Next();
          return kx != ky ? kx < ky : x->id < y->id;
        });
        int64_t left = o.offeredShares / std::max<int64_t>(o.unitShares, 1);
        for (Subscription* s : paid) {
          s->drawn = true;
          s->won = s->units <= left;
          if (s->won) left -= s->units;
          tell(s->won ? "won" : "lost", *s, {std::to_string(s->units)});
        }
      }
      for (Subscription* s : subs) {
        if (today >= d.date[UnderwritingOffer::kRefund] && s->drawn && !s->won && !s->refunded) {
          s->refunded = true;
          steps.push_back({Step::Refund, s->account, s->symbol, Price(o, *s), 0, 0, {}});
          tell("refunded", *s, {std::to_string(Price(o, *s))});
        }
        if (today >= d.date[UnderwritingOffer::kListing] && s->won && !s->listed) {
          s->listed = true;
          steps.push_back({Step::List, s->account, s->symbol, 0, s->units * o.unitShares, o.price, {}});
          tell("listed", *s, {std::to_string(s->units * o.unitShares)});
        }
      }
    }
  }
  for (const Step& s : steps) {
    switch (s.what) {
      case Step::Deduct: m_broker.AddMoney(s.account, -s.amount); break;
      case Step::Refund: m_broker.AddMoney(s.account, s.amount); break;
      case Step::List: {
        int64_t qty = 0, cost = 0;
        for (const Position& p : m_broker.Positions(s.account))
          if (p.holding.symbol == s.symbol && p.holding.kind == HoldingKind::Cash) {
            qty = p.holding.quantity;
            cost = p.holding.cost;
          }
        const int64_t total = qty + s.shares;
        m_broker.SetHolding(s.account, s.symbol, HoldingKind::Cash, total, (cost + s.price * s.shares) / total);
        break;
      }
      case Step::Tell: Tell(s.words); break;
    }
  }
}

}  // namespace sim
