#pragma once
// Withdrawals of a futures account's excess margin (or of an overseas
// account's settled cash) to its bank account. A
// request takes the amount from the account's cash at once (so no order
// can use it) and is paid at the cut-off of its trading day: one made after
// the cut-off, or on a day without trading, is paid at the next trading
// day's. Until it is paid the owner may cancel it, and the amount returns.
//
// The withdrawable amount is the equity (cash and the open positions'
// floating gain) less the initial margin held and the money held for open
// orders, never below zero; a floating loss lowers it, a floating gain does
// not raise it above the cash left after margins.
//
// Each change is a journaled command of the broker ("withdrawal WHAT ACCOUNT
// ID ..."; Broker::Record) with the money it moves, so a broker started
// again on its journal keeps the requests and their states.
//
// Threads: one request at a time changes them; a lock guards what Of reads.
// Never from a broker listener.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sim/Broker.h"

namespace sim {

struct BrokerBooks;

struct Withdrawal {
  enum class State { Pending, Paid, Cancelled };
  int64_t id = 0;
  std::string account;
  int64_t amount = 0;  // units
  int date = 0;        // the trading date it is paid on
  int64_t createMs = 0, payMs = 0, endMs = 0;  // endMs: when it was paid or cancelled
  State state = State::Pending;
};

struct WithdrawalReply {
  bool ok = false;
  int code = 0;
  std::string text;  // CP950
  Withdrawal withdrawal;
};

class Withdrawals {
 public:
  enum Code {
    kNotFutures = 1401,  // not a futures or overseas account, or none of its owner's
    kBadAmount = 1402,   // none, or not whole currency
    kOverLimit = 1403,   // more than the withdrawable amount
    kNoBank = 1404,      // the account has no bank account to pay
    kNotFound = 1405,    // no such pending request of the account
  };
  // cutOff: the local hhmm of the daily payment.
  Withdrawals(Broker& broker, const BrokerBooks& books, int utcOffsetMinutes = 480, int cutOff = 1430);

  int64_t Withdrawable(const std::string& account);
  WithdrawalReply Apply(const std::string& account, int64_t amount, int64_t nowMs);
  WithdrawalReply Cancel(const std::string& account, int64_t id, int64_t nowMs);
  // The account's requests, those due by nowMs paid first.
  std::vector<Withdrawal> Of(const std::string& account, int64_t nowMs);
  static const char* StateText(Withdrawal::State s);

 private:
  void Change(std::vector<std::string> words, const Broker::CommandMove& move = {}, bool own = false);
  void Apply(const std::vector<std::string>& words);  // under m_lock
  void Catch(int64_t nowMs);                          // under m_work: journal records, then due payments
  int64_t PayMs(int64_t createMs) const;
  int64_t Withdrawable(const BrokerAccount& a);       // under m_work

  Broker& m_broker;
  const BrokerBooks& m_books;
  int m_utcOffset, m_cutOff;
  std::mutex m_work;
  mutable std::mutex m_lock;
  std::vector<Withdrawal> m_list;
  int64_t m_next = 1;
  size_t m_takenUp = 0;
};

}  // namespace sim
