#pragma once
// What the simulated broker starts a run from: services and accounts, read
// from Sim/Broker.xml (XML, CP950; texts keep their bytes). Money is in price
// units (1/10,000 of the currency); rates are fractions.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Calendar.h"
#include "sim/Problems.h"

namespace sim {

class Calendar;

struct BrokerBranch {
  std::string id, code, name;
  char market = 'S';  // 'S' securities, 'F' futures and options
};

// When orders of a market and trade type are taken (local hhmm of the
// symbol's exchange). Inside [open, close) they work; inside the pre-order
// span (which may run over midnight) they wait for the next open; else they
// are refused. Resting orders expire at the close.
struct OrderWindow {
  char market = 'S';
  int tradeType = 0;  // 0 whole lots, 1 odd lots, 2 fixed price
  int open = 900, close = 1330;
  int preFrom = 0, preTo = 0;  // both 0 = no pre-orders
  bool HasPreOrders() const { return preFrom != preTo; }
  // Whether an order entered at local day and hhmm works now (1), waits as a
  // pre-order (2) or is refused (0); *date is the trading date it takes.
  int Admits(const Calendar& cal, int day, int hhmm, int* date) const;
};

struct BrokerFees {
  double feeRate = 0.001425;    // of the amount, securities
  int64_t minFee = 200000;      // units (20 of the currency)
  double taxRate = 0.003;       // of a sale's amount, securities
  int64_t futuresFee = 500000;  // units per contract
  double futuresTaxRate = 0.00002;
  double marginRate = 0.1;      // futures initial margin, of the contract value
  // A sold option's margin per contract beyond its premium: A less the
  // out-of-the-money amount, never below B (units).
  int64_t optionMarginA = 570000000, optionMarginB = 290000000;
  double optionTaxRate = 0.001;  // of the premium, both sides
  int maxLots = 499;            // per order, securities (lots)
  int maxContracts = 100;       // per order, futures and options
  // Hong Kong charges per fill, beside the commission (feeRate, minFee): the
  // stamp duty (both sides, whole dollars up), the exchange's trading fee, the
  // levies (SFC and AFRC) and the clearing house's settlement fee (with its floor
  // and cap, units).
  double hkStampRate = 0.001, hkTradingFeeRate = 0.0000565, hkLevyRate = 0.0000285, hkSettleRate = 0.00002;
  int64_t hkSettleMin = 20000, hkSettleMax = 1000000;
};

// The Hong Kong charges of one fill's amount (units).
struct HkCharges {
  int64_t commission = 0, stamp = 0, tradingFee = 0, levy = 0, settlement = 0;
  int64_t Total() const { return commission + stamp + tradingFee + levy + settlement; }
};
HkCharges HkChargesOf(const BrokerFees& fees, int64_t amount);

// A message page of a service by number (the login and password dialogs'
// message windows): an address to open, else an HTML text to show.
struct BrokerHtmlMessage {
  int number = 0;
  std::string key;  // the caller's key ("LoginDBMessage"); empty answers any key
  std::string url, html;
  int height = 0, width = 0;
};

// The trade defaults and settings a service gives the trading library.
struct BrokerDefaults {
  char side = 'N';                // the order windows' default side
  bool fixedOffset = false;       // futures orders take the automatic offset
  bool logoutOnPwdRefuse = false; // log off when a forced password change is refused
  int rowColorMode = 0;           // report rows coloured by side (0) or row (1)
  bool showAllItems = false;      // the menus show every item
  int caDays = 30;                // an ending certificate is told within this many days
  std::string msgSpecialId;       // the special message reference: its MsgID
  int msgSpecialWidth = 0;        //   and the width its references are padded to
};

// One entry of a service's report status lists (1 securities, 2 futures and
// options, 3 overseas, 4 emerging): a report code's flags (0x01 order, 0x04
// fill, 0x10 a refused request, 0x20 cancel, 0x40 change, 0x80 a failure),
// its text and the notice key template.
struct BrokerReportStatus {
  int list = 0, code = 0, flags = 0;
  int notice = 1;  // whether the report is told (0 or less: not)
  std::string text, key;
};

// The settings a service gives the trading library's settings holders: its
// markets, currencies and exchanges, view settings, extra configuration,
// input sources, actions and password rules.
struct BrokerMarket {
  std::string id;  // the symbol suffix it stands for ("TW")
  int dealKind = 0, number = 0, value1 = 0, value2 = 0, tradeType = 0;
  std::string name;
};
struct BrokerExchange {
  std::string id, name;
  int number = 0;                          // the exchange number its entries are read by
  std::vector<std::pair<int, int>> info;   // key, value
};
struct BrokerViewSetting {
  int id = 0;
  int value0 = -1, value1 = -1, value3 = -1, value5 = -1;
  std::string text2, text4;
};
struct BrokerSource {
  int kind = 0, index = 0;
  std::string key, text, code, text2;
};
struct BrokerSettings {
  std::vector<BrokerMarket> markets;
  std::vector<std::pair<std::string, std::string>> currencies;  // id, name
  std::vector<BrokerExchange> exchanges;
  std::vector<BrokerViewSetting> views;
  std::vector<std::pair<std::string, std::string>> config;      // name, value
  std::vector<BrokerSource> sources;
  std::vector<std::pair<int, std::string>> actions;
  int pwdMin = 0, pwdMax = 0, pwdConfirm = 1;
};

struct BrokerService {
  std::string id, name;
  unsigned typeBits = 0;
  bool simulated = true;
  unsigned marketMask = 0;  // 1 securities, 2 futures, 4 options, 8 combinations, 16 overseas, 32 emerging stocks
  std::string brokerId;     // at most 4 characters
  // The service whose order-routing server also answers for this one's
  // accounts ("routing"; "" its own): a futures service reached through the
  // securities service's routing login.
  std::string routedBy;
  // The service whose accounts this one trades ("accounts"; "" its own): a
  // second channel of the same broker, with its own login and trade pane.
  std::string accountsOf;
  std::vector<BrokerBranch> branches;
  BrokerFees fees;
  std::vector<OrderWindow> windows;
  std::vector<BrokerHtmlMessage> messages;
  std::vector<BrokerReportStatus> reportStatus;
  BrokerDefaults defaults;
  BrokerSettings settings;
  // The service's logo, a bitmap file beside the broker file ("" none).
  std::string logoPath;
  // The service's web page, which the login dialog's logo opens (an http or https address; "" none).
  std::string webUrl;
  // The trade pane it gets: 0 the order forms, 1 a web trade window ("tradeBar").
  int tradeBarType = 0;

  // The message of a number for a key (one without a key answers any); null for none.
  const BrokerHtmlMessage* Message(int number, const std::string& key) const;
  const OrderWindow* Window(char market, int tradeType) const;
  const BrokerBranch* Branch(const std::string& id) const;
  // The service whose accounts this one's logins list: accountsOf, else itself.
  const std::string& AccountService() const { return accountsOf.empty() ? id : accountsOf; }
};

enum class HoldingKind { Cash = 0, Margin = 1, Short = 2 };
const char* HoldingKindName(HoldingKind k);

// Shares (securities) or contracts; futures positions are signed (short < 0).
struct Holding {
  std::string symbol;  // symbol id
  HoldingKind kind = HoldingKind::Cash;
  int64_t quantity = 0;
  int64_t cost = 0;      // units, of the whole quantity (fees included)
  int64_t realised = 0;  // units, gains taken today
};

// A calendar spread held as one position: leg 1 bought (quantity > 0) or
// sold, leg 2 the other way. Its legs are holdings of their own as well.
struct SpreadHolding {
  std::string symbol, symbol2;
  int64_t quantity = 0;
};

struct AccountMoney {
  int64_t cash = 0;
  int64_t buyingPower = 0;
  int64_t marginLimit = 0, marginUsed = 0;  // margin purchases
  int64_t shortLimit = 0, shortUsed = 0;    // short sales
  int64_t reserved = 0;        // held for open buy orders (cash) or their margin (futures)
  int64_t creditReserved = 0;  // held for open margin buys and short sales
  int64_t futuresMargin = 0;   // initial margin of open futures and sold options, as of the last fill
};

// An order of a trading day before the run's first, as the account's
// history lists it: what it filled went at its price in one fill, the rest
// ended with its day. The account's money and holdings are what those days
// left, so a past order moves neither.
struct PastOrder {
  int day = -1;     // trading days from the run's first day (negative)
  int time = 0;     // hhmmss, the local time of the symbol's exchange
  std::string symbol;
  char side = 'B';
  int kind = 0;     // the order kind's number: 0 cash, 1 margin, 2 short, 10 futures open, 11 close
  int64_t quantity = 0;
  int64_t filled = -1;  // -1: all of it
  // Its price: ticks from that day's reference price, or units.
  bool byReference = true;
  int64_t ticks = 0, price = 0;
  std::string source = "I";
};

struct BrokerAccount {
  int kind = 1;  // 1 securities, 2 futures and options, 3 overseas
  std::string id;      // 7 digits
  std::string branch;  // branch id of the service
  std::string service;
  std::string user;    // owner's user id
  std::string name;    // CP950
  bool test = false;
  int hedge = 0;  // the hedge word its account record carries
  AccountMoney money;
  std::vector<Holding> holdings;
  std::vector<PastOrder> past;  // its history before the run, oldest first
  std::vector<SpreadHolding> spreads;  // the spreads it holds at the start
  // Overseas: the account's currency (money is in it) and the balances of
  // other currencies beside it (units).
  std::string currency = "TWD";
  std::map<std::string, int64_t> otherBalances;

  char Market() const { return kind == 2 ? 'F' : kind == 3 ? 'H' : 'S'; }
};

// A public offer of shares the service takes subscriptions for (one row of
// its underwriting list). Its days are trading days counted from the run's
// first day (0 that day, negative before it), so every run finds it in the
// same phase; Dates() turns them into dates.
struct UnderwritingOffer {
  std::string service;
  std::string symbol;  // symbol id of the offered stock
  std::string name;    // CP950
  int kind = 1;        // 1 fixed price with a public draw, 2 auction (price is the floor)
  int64_t price = 0;   // units per share
  int64_t maxPrice = 0;  // units per share; 0 none (fixed price)
  int64_t unitShares = 1000;  // shares per subscription
  int64_t offeredShares = 0;
  int64_t maxUnits = 1;  // subscriptions one person may make
  int64_t fee = 0;       // units, per subscription
  std::string underwriter;  // CP950
  // Subscriptions open and close, money deducted, the draw, refunds, listing.
  enum Day { kOpen, kClose, kDeduct, kDraw, kRefund, kListing, kDayCount };
  int days[kDayCount] = {0, 0, 0, 0, 0, 0};

  struct DateSet {
    int date[kDayCount] = {0, 0, 0, 0, 0, 0};  // yyyymmdd
  };
  // The dates for a run whose first trading day is firstDay.
  DateSet Dates(const Calendar& calendar, int firstDay) const;
};

struct BrokerSetup {
  std::vector<BrokerService> services;
  std::vector<BrokerAccount> accounts;
  std::vector<UnderwritingOffer> offers;
  // The <Script> element's lines (Broker::LoadScript), "" without one: a
  // scripted day the program's own broker may run.
  std::string script;

  // Keeps what it could read; false when the file could not be read or is
  // not XML. A malformed element is reported with file and line and skipped.
  bool Load(const std::string& path, LoadProblems& problems);
  bool LoadText(const std::string& text, const std::string& name, LoadProblems& problems);

  const BrokerService* FindService(const std::string& id) const;
  const BrokerAccount* FindAccount(const std::string& id) const;
  // The account is one a login of the service lists (its own, or those of
  // the service whose accounts it trades).
  bool ServiceHolds(const std::string& service, const BrokerAccount& account) const;
};

}  // namespace sim
