#pragma once
// The account books the broker's web pages read beside its orders: each
// securities and futures account's bank account (its opening balance and movements),
// the notices on warning stocks, and the settlements of the fills, paid at
// T+2. Read from Sim/Broker.xml (<Bank>, <Notice>); a securities account
// without a <Bank> gets one holding its starting cash.
//
// Movement and notice days are trading days counted from the run's first
// day (0 that day, negative before it), as the underwriting offers' are.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Problems.h"

namespace sim {

class Broker;
class Calendar;
class Universe;
struct BrokerFill;
struct BrokerSetup;

struct BankMove {
  int day = 0;        // trading days from the first day
  int time = 0;       // hhmmss
  int64_t deposit = 0, withdraw = 0;  // units
  std::string note;   // CP950
};

struct BankBook {
  std::string account;  // the securities account
  std::string bank;     // bank code
  std::string number;   // the bank account number
  // Where the account pays the broker (an overseas account's settlement
  // bank of the broker); empty when the broker names none.
  std::string brokerBank, brokerNumber;
  int64_t opening = 0;  // units, before the first movement
  std::vector<BankMove> moves;
};

// A warning on a stock (full-delivery, attention, disposal, ...).
struct StockNotice {
  std::string symbol;  // symbol id
  std::string kind;    // CP950, the warning's kind
  std::string text;    // CP950
  int from = 0, to = 0;  // trading days from the first day
};

// One trading date's fills of an account, as they settle.
struct Settlement {
  int date = 0, payDate = 0;  // the trade and T+2
  int64_t buyAmount = 0, buyFee = 0, sellAmount = 0, sellFee = 0, sellTax = 0;
  int64_t BuyNet() const { return buyAmount + buyFee; }               // paid
  int64_t SellNet() const { return sellAmount - sellFee - sellTax; }  // received
};

struct BrokerBooks {
  std::vector<BankBook> banks;
  std::vector<StockNotice> notices;

  // Keeps what it could read of the file's <Bank> and <Notice> elements
  // (anything else is the broker's); false when it is not XML.
  bool LoadText(const std::string& text, const std::string& name, LoadProblems& problems);
  bool Load(const std::string& path, LoadProblems& problems);
  // Adds a bank to every securities account without one (holding its
  // starting cash) and to every futures and overseas account without one (empty).
  void AddDefaults(const BrokerSetup& setup);
  const BankBook* Bank(const std::string& account) const;
};

// A stock's margin and short-sale quotas of a date, in lots: drawn from the
// scenario's seed, the same on every run.
struct StockQuota {
  int64_t margin = 0, shortSale = 0;
};
StockQuota QuotaOf(const Universe& universe, const std::string& symbol, int date);

// The trading date of a day counted from firstDay (a trading date).
int TradingDayFrom(const Calendar& calendar, int firstDay, int days);
// The account's settlements, today's and past days', by date.
std::vector<Settlement> Settlements(const Broker& broker, const std::string& account);
// Adds a fill's amount, fee and tax to the settlement of its trading date.
void Settle(Settlement& s, const BrokerFill& fill);

}  // namespace sim
