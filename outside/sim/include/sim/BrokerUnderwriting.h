#pragma once
// Public subscriptions to the service's underwriting offers. A person (the
// user owning the account) subscribes once per offer, at most maxUnits
// units, between its open and close dates, and may cancel until the close.
// On its days the offer deducts price x shares + fee from the account, draws
// the winners from the scenario's seed, refunds the losers' price (the fee
// is kept) and lists the winners' shares into their holdings.
//
// Every change is told through the broker's event stream as a Script event
// "underwriting WHAT ACCOUNT SYMBOL ID [FIGURE] [DATE]" (WHAT: subscribed
// with its units and date, cancelled, deducted with the amount, unpaid, won
// and lost with the units, refunded with the amount, listed with the
// shares), so whoever listens to the broker hears it whichever page asked.
// Each is also the change's record in the broker's journal, in one line
// with the money or shares it moves (Broker::Record): a broker started
// again on its journal takes the subscriptions and their progress up again
// (at the first request after the journal is read), and the days' work
// left undone by a kill is done then, none twice.
//
// Days pass when Advance runs (the pages run it before every call); it
// catches up on every day since the last call, in date order.
//
// Threads: one request at a time (Advance, Subscribe, Cancel) changes the
// subscriptions, calling the broker's requests; a lock guards what Of reads.
// Never from a broker listener.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sim/Broker.h"
#include "sim/BrokerModel.h"

namespace sim {

struct Subscription {
  int64_t id = 0;
  std::string account, symbol;
  int64_t units = 0;
  int date = 0;  // the trading date it was taken
  bool cancelled = false;
  bool deducted = false, unpaid = false;  // unpaid: the money was not there on the deduction day
  bool drawn = false, won = false;
  bool refunded = false, listed = false;
  int64_t charged = 0;  // units taken on the deduction day
};

struct SubscriptionReply {
  bool ok = false;
  int code = 0;  // 0, or one of the codes below
  std::string text;  // CP950
  Subscription subscription;
};

class Underwriting {
 public:
  enum Code {
    kNoOffer = 1301,      // no such offer for the account's service
    kClosed = 1302,       // outside the offer's subscription days
    kBadUnits = 1303,     // none, or more than maxUnits
    kAlready = 1304,      // the person has subscribed to the offer already
    kNotFound = 1305,     // no such subscription of the account
    kTooLate = 1306,      // cancelled after the close
  };
  // firstDay: the run's first trading date (the offers' day 0).
  Underwriting(Broker& broker, int firstDay);

  // The offers of the service with their dates.
  struct Offer {
    const UnderwritingOffer* offer;
    UnderwritingOffer::DateSet dates;
  };
  std::vector<Offer> Offers(const std::string& service) const;
  const UnderwritingOffer* FindOffer(const std::string& service, const std::string& symbol) const;
  UnderwritingOffer::DateSet DatesOf(const UnderwritingOffer& o) const;

  void Advance(int today);
  SubscriptionReply Subscribe(const std::string& account, const std::string& symbol, int64_t units, int today);
  SubscriptionReply Cancel(const std::string& account, int64_t id, int today);
  std::vector<Subscription> Of(const std::string& account) const;

 private:
  // A change recorded in the broker's journal with what it moves, then made here.
  void Change(std::vector<std::string> words, const Broker::CommandMove& move = {}, bool own = false);
  void Apply(const std::vector<std::string>& words);  // under m_lock
  void TakeUp();                                      // the journal's records not taken yet
  void AdvanceDays(int today);                        // under m_work
  int64_t Price(const UnderwritingOffer& o, const Subscription& s) const {
    return o.price * o.unitShares * s.units;
  }

  Broker& m_broker;
  int m_firstDay;
  std::mutex m_work;         // one request at a time
  mutable std::mutex m_lock;  // m_subs for Of
  std::vector<Subscription> m_subs;
  int64_t m_next = 1;
  int m_done = 0;  // the last date Advance processed
  size_t m_takenUp = 0;  // the journal's records taken up
};

}  // namespace sim
