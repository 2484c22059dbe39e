#pragma once
// The simulated broker: accounts, orders, fills, holdings and money on the
// market's clock, matched against the simulated market without moving it.
//
// Matching. A marketable order fills against the opposite book as it shows
// at entry (Market::QuoteAt), less what earlier simulated orders took from a
// level since that level last changed; the rest rests at its limit and fills
// from later market trades at or through it, in entry order, at its limit.
// A market order is a limit order at the day's limit (or the deepest level
// shown when the symbol has none). IOC fills what it can and cancels the
// rest; FOK fills whole or not at all. Odd-lot orders fill only from the
// market's odd-lot trades. Outside its window an order waits for the next
// open as a pre-order when the service takes them, else it is refused;
// resting orders expire at the window's close.
//
// Time. Step() processes everything due up to the market clock's time (or
// AdvanceTo(ms)) in one fixed order: by instant, then market trades, then
// timers (pre-orders entering, expiries), then script lines. Nothing depends
// on the market having been stepped, so the same seed, scenario and script
// give the same events however the clock is stepped. Requests made by C++
// calls take effect at the broker's time (that of the last step).
//
// Threads: one lock guards the state; events are handed to listeners on the
// calling thread after it is released, in sequence order (listeners may call
// the queries, not requests or Step()). After Unsubscribe() returns on
// another thread the listener is not running and will not be called again.
#include <atomic>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <tuple>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sim/Accounts.h"
#include "sim/BrokerCodes.h"
#include "sim/BrokerModel.h"
#include "sim/Market.h"

namespace sim {

enum class PriceType { Limit = 0, Market = 4 };
enum class TimeInForce : char { Rod = 'R', Ioc = 'I', Fok = 'F' };
// What an order does to the account: cash trade, margin purchase (or its
// sale), short sale (or its cover); futures open or close a position.
enum class OrderKind { Cash = 0, Margin = 1, Short = 2, FuturesOpen = 10, FuturesClose = 11 };

struct OrderRequest {
  std::string account;
  std::string symbol;  // symbol id
  char side = 'B';     // 'B' / 'S'
  int tradeType = 0;   // 0 whole lots, 1 odd lots, 2 fixed price (at the close)
  OrderKind kind = OrderKind::Cash;
  PriceType priceType = PriceType::Limit;
  TimeInForce tif = TimeInForce::Rod;
  int32_t price = 0;     // the symbol's scaled price (limit orders)
  int64_t quantity = 0;  // shares (securities) or contracts
  std::string signature;  // detached signature of the order's sign text, when the account signs
  // The client's id of the order (its CID): an account's order is entered
  // once for an id; a signed order must have one (it is in the sign text).
  std::string clientId;

  // Order kinds beyond the plain order (BrokerOrderKinds.cpp). Trade type 2
  // is a fixed-price order: whole lots at the day's close, in its own window
  // after the close (its price is not read).
  // A conditional order: accepted (money held) but waiting until the first
  // later market trade at or above ('>') or at or below ('<') touchPrice,
  // then entered at its price as a new order would be.
  int32_t touchPrice = 0;
  char touchWay = 0;  // 0 none, '>' or '<'
  // A two-leg futures spread: the second leg's symbol, traded on the other
  // side for the same quantity; price is the spread's limit (leg 1 less
  // leg 2, may be zero or negative): both legs fill together or neither.
  std::string symbol2;
  // The channel the order came by, as the services' source lists code it:
  // "I" electronic (the terminal, its web pages), "C" the branch's counter,
  // "V" by telephone; the fill lines carry it.
  std::string source = "I";
};

// A check the broker runs last, after the money checks (signatures); it
// runs under the broker's lock and must not call back into it.
class OrderCheckHook {
 public:
  virtual ~OrderCheckHook() = default;
  virtual Refusal CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) = 0;
};

struct BrokerOrder {
  int64_t id = 0;        // 1, 2, ... in entry order
  std::string number;    // 5 characters, from the seed and the sequence
  OrderRequest request;
  int symbol = -1;       // universe index
  int32_t limit = 0;     // the price it works at (a market order's cap)
  int64_t remaining = 0, filled = 0, cancelled = 0;
  int64_t filledValue = 0;  // units: sum of price x quantity x multiplier
  OrderState state = OrderState::Received;
  int code = 0;          // the refusal or cancel reason (Refusal, or a scripted code)
  std::string text;
  bool preOrder = false;
  int date = 0;          // trading date it works on
  int64_t createMs = 0, updateMs = 0;
  int64_t priority = 0;  // entry sequence; a change takes a new one
  int64_t reserved = 0;  // units of money (or credit) held for its rest
  // A spread's legs: the first leg (the order asked for) names the second
  // (its own order, told as any order is), the second names the first.
  int64_t leg2 = 0, leg1 = 0;
  // The fill lines' note of its latest change: 1 price changed, 2 volume reduced.
  int note = 0;
};

struct BrokerFill {
  int64_t id = 0;
  int64_t order = 0;
  std::string number;
  std::string account;
  std::string symbol;
  char side = 'B';
  int32_t price = 0;
  int64_t quantity = 0;
  int64_t timeMs = 0;
  int64_t amount = 0, fee = 0, tax = 0;  // units
  int date = 0;  // the trading date of its order
  HkCharges charges;  // an overseas fill's charges (fee + tax = their total)
};

struct BrokerEvent {
  enum class Kind {
    Accepted,   // order: taken (working or pre-order)
    Refused,    // order: refused (code, text)
    Entered,    // order: a pre-order entered at the open
    Changed,    // order
    Cancelled,  // order (by request, or an IOC/FOK rest)
    Filled,     // order and fill
    Expired,    // order
    Money,      // account: money changed
    Holding,    // account: a holding changed
    RequestRefused,  // a change or cancel refused (order when known, code)
    Script,     // a command the broker leaves to its listeners (AddScriptCommand); text its words
    DayRolled,  // every account: the trading date rolled (date the new one, code the one before)
  };
  int64_t seq = 0;
  int64_t timeMs = 0;
  Kind kind = Kind::Accepted;
  std::string account;
  BrokerOrder order;
  BrokerFill fill;
  AccountMoney money;
  Holding holding;
  int code = 0;
  std::string text;
  int date = 0;  // DayRolled: the new trading date
};
const char* BrokerEventName(BrokerEvent::Kind k);
// One line per event with every field that matters (tests compare them).
std::string FormatEvent(const BrokerEvent& e);

struct Position {
  Holding holding;
  int32_t last = 0;         // the symbol's last price at the broker's time
  int64_t unrealised = 0;   // units
  bool option = false;      // its premium moved the cash: its value counts in equity, not its gain
  int64_t value = 0;        // units: the contracts at the last price
  int64_t margin = 0;       // units: the initial margin it holds now (futures, sold options)
};

// A sold option's margin: its premium (units) plus, per contract, the
// service's A value less the out-of-the-money amount at the underlying's
// spot (units), at least its B value.
int64_t ShortOptionMargin(const BrokerFees& fees, const Symbol& option, int64_t contracts, int64_t premium,
                          int64_t spot);

// A futures position's initial margin: a share of its cost (units), whole currency.
int64_t FutureMargin(const BrokerFees& fees, int64_t cost);

// A futures or options fill on the account's holding of its contract
// (signed contracts, cost in units): it adds to the side held, else closes
// at the average cost and turns over to the other side with what is left.
// Gives the gain it closed (units, fees aside).
int64_t FuturesFillGain(int64_t& quantity, int64_t& cost, char side, int64_t qty, int64_t value);

// A futures and options account now: equity is cash, the futures' floating
// gain, the bought options' value less the sold options' value; margin the
// positions' initial margin at the underlyings' last prices.
struct FuturesFigures {
  AccountMoney money;
  int64_t floating = 0;                 // futures positions' gain at the last price
  int64_t longValue = 0, shortValue = 0;  // options bought and sold, at the last price
  int64_t equity = 0, margin = 0;
  int64_t Available() const { return equity - margin - money.reserved; }
};

// The answer of a request: the order (its id is 0 when it never existed).
struct BrokerReply {
  bool ok = false;
  int code = 0;
  std::string text;
  BrokerOrder order;
};

// What a told command moves (Broker::Record).
struct BrokerCommandMove {
  std::string account;  // "" none
  int64_t money = 0;    // units added to its cash (negative: taken)
  std::string symbol;   // shares added to its cash holding at price (units a share)
  int64_t shares = 0, price = 0;
};

class Broker {
 public:
  using Listener = std::function<void(const BrokerEvent&)>;

  // users (optional) decides entitlement by exchange.
  Broker(Market& market, BrokerSetup setup, const Accounts* users = nullptr);
  ~Broker();
  Broker(const Broker&) = delete;
  Broker& operator=(const Broker&) = delete;

  const BrokerSetup& Setup() const { return m_setup; }
  Market& GetMarket() const { return m_market; }
  // Set before the first request; null for none. Not owned.
  void SetOrderCheck(OrderCheckHook* hook) { m_orderCheck = hook; }

  void Step();                // up to the market clock
  void AdvanceTo(int64_t ms);  // never goes back
  int64_t Now() const;

  BrokerReply NewOrder(const OrderRequest& r);
  // Several rows in one request: each is checked and answered on its own, in
  // order, and their events are told together. Rows may name accounts of
  // different markets (a cross-market block): each row meets its own
  // market's window and checks.
  std::vector<BrokerReply> NewOrders(const std::vector<OrderRequest>& rows);
  // A change sets a new price (0 = keep) and a new open quantity (0 = keep);
  // it loses time priority.
  BrokerReply ChangeOrder(const std::string& number, int32_t price, int64_t quantity);
  BrokerReply CancelOrder(const std::string& number);
  // The broker's journal: from now on every request above and every test
  // control below is written to path (mode 0600) with the broker's time
  // before it is answered, and with sync made durable (fdatasync, off the
  // broker's lock). The requests the file holds already run again first, at
  // their times, so a broker started on the journal of one killed answers
  // the same orders and fills. false (why in error) when the file cannot be
  // opened or read, or a line is later than the market's clock. Open it
  // before the first request, with the order check set and no listener
  // that must not hear the requests again.
  bool OpenJournal(const std::string& path, bool sync = true, std::string* error = nullptr);
  void CloseJournal();
  bool JournalFailed() const;  // a line could not be written or synced
  // When the journal's run began (a new journal's first line; 0 without one):
  // the run's first day, which a broker started again keeps.
  int64_t Began() const { return m_began.load(); }
  // The daily roll: when the trading date rolls, the journal of the day
  // before is kept beside it as PATH.yyyymmdd (the newest ten of those stay)
  // and PATH begins again with
  // what carries into the new day (money and holdings, the orders and fills
  // of past days, the new day's open orders, the client ids, the requests
  // answered that still hold, the recorded commands), written whole and
  // synced before it takes the old one's place: a kill at any point leaves
  // one journal or the other, each whole. A journal read back that runs
  // past a roll rolls once it is read.
  // A waiting conditional order entered now, as its touch would enter it:
  // the same order (its signature was checked when it came), working from
  // now; refused outside its day's window or when it no longer waits.
  BrokerReply ExecuteNow(const std::string& number);

  // Test controls (also script commands).
  void AddMoney(const std::string& account, int64_t units);
  void SetHolding(const std::string& account, const std::string& symbol, HoldingKind kind, int64_t quantity,
                  int64_t averageCost);
  bool ForceFill(const std::string& number, int64_t quantity, int32_t price);
  void RefuseNext(int code, const std::string& text);

  // Script lines "hh:mm:ss command args" (local time of the first exchange)
  // on a date, run as the broker's time passes them; '#' comments. Commands:
  //   money ACCOUNT AMOUNT
  //   hold ACCOUNT SYMBOL QTY [cash|margin|short] [AVGCOST]
  //   buy|sell ACCOUNT SYMBOL QTY PRICE|M [R|I|F] [odd|fixed] [margin|short|open|close]
  //            [touch>PRICE|touch<PRICE] [spread=SYMBOL]   (a spread's PRICE may be 0 or -N)
  //   change NUMBER PRICE QTY     cancel NUMBER
  //   fill NUMBER|- QTY PRICE     refuse CODE [TEXT]
  // where an order's or a fill's PRICE may be "ref", "ref+N" or "ref-N" (N
  // ticks from the day's reference price when the line runs) and "-" is the
  // order the script entered last
  // and the commands added with AddScriptCommand. A bad line is reported and skipped.
  bool LoadScript(const std::string& text, const std::string& name, int date, LoadProblems& problems);

  // Commands the broker does not run itself but tells, in its place among
  // the other events, as a Script event (its words joined by spaces) to the
  // listeners that act on them (the message and routing servers). check
  // gives why the words are bad, "" when good. Add them before LoadScript.
  using CommandCheck = std::function<std::string(const std::vector<std::string>& words)>;
  void AddScriptCommand(const std::string& name, CommandCheck check);
  // Tells such a command now, as a script line would (the C++ form); false
  // (why in error) when it is not added or its words are bad. Not from a listener.
  bool TellCommand(const std::vector<std::string>& words, std::string* error = nullptr);

  // A told command with the money or shares it moves, journaled as one line:
  // the work of a part kept beside the broker (the underwriting's
  // subscriptions and allotments), which a restart must find whole or not at
  // all. The broker keeps these commands' words in order (Retold), those a
  // journal read back among them, for that part to take up again.
  using CommandMove = BrokerCommandMove;
  // own: the line is the request's own work, so it carries the request's key (below).
  bool Record(const std::vector<std::string>& words, const CommandMove& move = {}, bool own = false);
  // The commands recorded (read back or made since), from the from'th on.
  std::vector<std::vector<std::string>> Retold(const std::string& command, size_t from = 0) const;

  // The requests answered, by a key their sender gives (the web service's
  // digest of a request): while a RequestKey is in scope on a thread, the
  // first journal line of that thread's request carries the key and the time
  // it holds until, so a broker started again still knows it answered that
  // request and a resent one is not taken twice. Keys are journal fields
  // (no spaces).
  class RequestKey {
   public:
    RequestKey(std::string key, int64_t untilMs);
    ~RequestKey();
    RequestKey(const RequestKey&) = delete;
    RequestKey& operator=(const RequestKey&) = delete;
    std::string key;
    int64_t until;
    bool taken = false;
    RequestKey* outer;
  };
  bool Answered(const std::string& key, int64_t nowMs) const;

  // Queries, from the same state the events tell.
  // Orders and Fills are the trading date's; FindOrder finds an order of any day.
  std::vector<BrokerOrder> Orders(const std::string& account = "") const;
  bool FindOrder(const std::string& number, BrokerOrder& out) const;
  std::vector<BrokerFill> Fills(const std::string& account = "") const;
  std::vector<Position> Positions(const std::string& account);
  // The spreads the account holds: those it started with and its spread
  // orders' fills, one entry a pair of legs (legs of both orders netted).
  std::vector<SpreadHolding> Spreads(const std::string& account) const;
  bool Money(const std::string& account, AccountMoney& out) const;
  bool Figures(const std::string& account, FuturesFigures& out);

  int Subscribe(Listener listener);
  void Unsubscribe(int id);

  // ---- past days (BrokerHistory.cpp) ----
  // The broker's trading date is the market's (that of the first exchange)
  // at the broker's time; 0 before the first step. When the market's clock
  // passes into a new trading date, the day rolls: orders of earlier dates
  // still open expire, positions and money carry, and the orders and fills
  // of the earlier dates leave Orders() and Fills() for the history.
  int TradeDate() const;
  // The orders and fills of past trading dates from..to (inclusive, yyyymmdd;
  // 0 = open-ended) of an account ("" all), in entry order. The days before
  // the run that the set-up gives (<Past>) are entered at the first step,
  // before anything of the run, so they take the first ids and numbers.
  std::vector<BrokerOrder> HistoryOrders(const std::string& account, int from, int to) const;
  std::vector<BrokerFill> HistoryFills(const std::string& account, int from, int to) const;

 private:
  // Something due at an instant: a market trade of a followed board (rank
  // 0), a timer (1: a = 0 enter, 1 expire, 2 a conditional's or spread's
  // chance, b = order id; a = kRollDue the day's roll), a script line (2).
  static constexpr int64_t kRollDue = 3;
  struct Due {
    int64_t ms;
    int rank;
    int64_t a, b;
    bool operator>(const Due& o) const {
      if (ms != o.ms) return ms > o.ms;
      if (rank != o.rank) return rank > o.rank;
      if (a != o.a) return a > o.a;
      return b > o.b;
    }
  };
  struct ScriptLine {
    int64_t ms = 0;
    int line = 0;
    std::vector<std::string> words;
  };
  struct Work {  // what one request or step produced, told after the lock
    std::vector<BrokerEvent> events;
  };
  // Boards (symbol, odd lots) whose trades are followed while orders rest.
  struct Follow {
    int date = 0;
    std::vector<Trade> trades;
    size_t next = 0;
    bool queued = false;
  };

  BrokerAccount* Account(const std::string& id);
  BrokerOrder* FindByNumber(const std::string& number);
  int64_t NumberBase() const;
  int64_t IndexOf(const std::string& number) const;  // into m_orders, -1 when unknown
  int64_t LocalMs(const Symbol& s, int date, int hhmm) const;
  Refusal Check(const OrderRequest& r, BrokerOrder& o);
  bool Reserve(BrokerAccount& a, BrokerOrder& o, int64_t forQuantity, Refusal& why);
  void Release(BrokerAccount& a, BrokerOrder& o, int64_t quantity);
  void MatchAtEntry(BrokerOrder& o, Work& w);
  void Rest(BrokerOrder& o);
  void Unrest(const BrokerOrder& o);
  void Fill(BrokerOrder& o, int32_t price, int64_t quantity, Work& w);
  // A fill's fee and tax, from its amount (set) and the account's service.
  static void ChargeFill(const BrokerFees& fees, const Symbol& s, int accountKind, BrokerFill& f);
  void Finish(BrokerOrder& o, OrderState state, BrokerEvent::Kind kind, int code, const std::string& text, Work& w);
  void OnTrade(int symbol, const Trade& t, Work& w);
  void RunLine(const ScriptLine& l, Work& w);
  int32_t RefPrice(const Symbol& s, int64_t ticks);
  int32_t TicksFrom(const Symbol& s, int32_t reference, int64_t ticks) const;  // on the symbol's grid
  BrokerReply DoNew(const OrderRequest& r, Work& w);
  BrokerReply DoChange(const std::string& number, int32_t price, int64_t quantity, Work& w);
  BrokerReply DoCancel(const std::string& number, Work& w);
  void DoAddMoney(const std::string& account, int64_t units, Work& w);
  void DoSetHolding(const std::string& account, const std::string& symbol, HoldingKind kind, int64_t quantity,
                    int64_t averageCost, Work& w);
  bool DoForceFill(const std::string& number, int64_t quantity, int32_t price, Work& w);
  // The holding of a symbol (by universe index, -1 when not in it) and kind;
  // Find gives null when there is none, Of makes it.
  Holding* FindHolding(BrokerAccount& a, int symbol, const std::string& id, HoldingKind kind);
  Holding& HoldingOf(BrokerAccount& a, int symbol, const std::string& id, HoldingKind kind);
  // Under m_lock: a symbol's last price (the reference before any trade), and
  // the initial margin a futures or options position holds now.
  int32_t LastOf(const Symbol& s) const;
  int64_t MarginOf(const BrokerFees& fees, const Symbol& s, const Holding& h) const;
  std::vector<Position> PositionsOf(const BrokerAccount& a) const;
  BrokerEvent& Emit(BrokerEvent::Kind kind, const std::string& account, Work& w);
  BrokerReply RefuseRequest(const BrokerOrder* o, const std::string& number, Refusal why, Work& w);
  void TellOrder(BrokerEvent::Kind kind, const BrokerOrder& o, Work& w);
  void TellMoney(const BrokerAccount& a, Work& w);
  void TellHolding(const BrokerAccount& a, const Holding& h, Work& w);
  void ProcessTo(int64_t ms, Work& w);
  void Watch(const BrokerOrder& o);
  void Dispatch(Work& w);
  // Past days (BrokerHistory.cpp): the first trading date and its roll time,
  // the roll itself, and whether a record belongs to a past date. Under m_lock.
  void StartDays(int64_t at);
  // The set-up's past orders of the days before firstDay, with their fills.
  void SeedPast(int firstDay);
  void RollDay(Work& w);
  int64_t NextRollMs(int64_t after) const;
  bool IsPast(int date) const { return m_today && date && date < m_today; }
  // Order kinds (BrokerOrderKinds.cpp). CheckKind prices fixed-price and
  // spread orders (priced true) and checks what only they have.
  Refusal CheckKind(const OrderRequest& r, BrokerOrder& o, const Symbol& s, const DayRecord& day,
                    const TickRule& rule, bool& priced);
  // Holds what both legs of a spread need (the second leg waits in
  // m_leg2 until AddLeg2 gives it its place, or DropLeg2 frees it); false
  // (why set, nothing held) when the account lacks it.
  bool TakeLegs(BrokerAccount& a, BrokerOrder& o, Refusal& why);
  BrokerOrder* AddLeg2(BrokerOrder& o);  // null when o is not a spread
  void DropLeg2(BrokerAccount& a);
  // After the Accepted event: a conditional order waits (true), else false.
  bool Wait(BrokerOrder& o);
  void Trigger(BrokerOrder& o, Work& w);  // a conditional's touch, a spread's chance
  bool MatchKind(BrokerOrder& o, Work& w);  // fixed-price and spread matching (true when it was one)
  void FinishLeg(const BrokerOrder& o, OrderState state, BrokerEvent::Kind kind, int code, const std::string& text,
                 Work& w);
  Refusal ChangeKind(const BrokerOrder& o) const;  // what a change or cancel may not touch
  // A spread's books at every trade instant of either leg on a date, with
  // what finds the first instant at which they meet a limit (made once per
  // pair and date; the market's books change only with its trades).
  struct PairBook;
  PairBook& PairBookOf(int symbol1, int symbol2, int date);
  // The trades of a board on a date, kept while the broker runs that date.
  const std::vector<Trade>& DayTrades(int symbol, int date);

  Market& m_market;
  const Universe& m_universe;
  BrokerSetup m_setup;
  const Accounts* m_users;
  OrderCheckHook* m_orderCheck = nullptr;

  mutable std::mutex m_lock;
  int64_t m_now = 0;
  int64_t m_seq = 0;        // events
  int64_t m_nextOrder = 1, m_nextFill = 1, m_nextPriority = 1;
  // The journal (BrokerJournal.cpp): Journal writes a request's line under
  // m_lock; SyncJournal makes it durable after the lock is released.
  // own: the line is a request's own work (it takes the thread's RequestKey).
  void Journal(const std::string& line, bool own = true);
  void SyncJournal();
  // A request that the journal keeps, run as every such request runs (Broker.cpp).
  template <class Do>
  auto Journaled(const std::string& line, Do fn);
  static std::string JournalOrder(const OrderRequest& r);
  static std::string JournalField(const std::string& s);
  std::atomic<int> m_journal{-1};
  // The journal's line of a told command with its move, under m_lock.
  void DoRecord(const std::vector<std::string>& words, const CommandMove& move, Work& w);
  std::map<std::string, std::vector<std::vector<std::string>>> m_retold;  // by command, read back
  std::map<std::string, int64_t> m_answered;  // request keys and the time each holds until
  std::atomic<int64_t> m_began{0};
  std::string m_journalPath;
  int m_retired = -1;  // the journal before the last roll, open for a sync on its way
  int m_rollJournal = 0;  // the date that rolled while the journal was read (0 none)
  // Under m_lock: the new day's journal in place of the old; an open order carried into it set going again.
  void RollJournal(int before);  // before: the date that ended
  void Reopen(BrokerOrder& o);
  bool m_reading = false;  // OpenJournal runs the journal's requests again (under m_lock)
  std::atomic<bool> m_syncJournal{true}, m_journalFailed{false};

  std::deque<BrokerOrder> m_orders;  // by id - 1; a deque keeps them in place
  std::set<std::string> m_clientIds;  // account '\n' client id, of every order entered
  std::vector<BrokerFill> m_fills;
  // Resting orders by symbol and board (odd lots apart): by limit, then
  // in priority order.
  struct Board {
    std::map<int32_t, std::map<int64_t, BrokerOrder*>> bids, asks;
    bool Empty() const { return bids.empty() && asks.empty(); }
  };
  std::map<std::pair<int, bool>, Board> m_resting;
  // What simulated orders took from a shown level: (symbol, side, price).
  std::map<std::tuple<int, char, int32_t>, std::pair<int64_t, int64_t>> m_taken;  // shown lots, taken shares
  using HoldingKey = std::tuple<const BrokerAccount*, int, int>;  // account, symbol, kind
  std::map<HoldingKey, int64_t> m_heldForSale;  // shares held by open sell (or closing) orders
  std::map<HoldingKey, size_t> m_holdingAt;     // index into the account's holdings
  std::map<std::string, BrokerAccount*> m_accounts;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_due;
  std::map<std::pair<int, bool>, Follow> m_follow;
  std::vector<ScriptLine> m_script;
  std::string m_scriptLast;  // the number of the order the script entered last
  std::map<std::tuple<int, int, int>, std::shared_ptr<PairBook>> m_pairBooks;  // (leg 1, leg 2, date)
  std::map<std::pair<int, int>, std::vector<Trade>> m_dayTrades;                 // (symbol, date)
  BrokerOrder m_leg2;  // a spread's second leg between its check and its place (id 0 when none)
  std::map<std::string, CommandCheck> m_commands;  // under m_lock
  int m_today = 0;           // the broker's trading date (past days)
  size_t m_ordersFrom = 0;   // m_orders before this index are all of past dates
  size_t m_fillsFrom = 0;    // likewise m_fills
  bool m_pastSeeded = false;  // the set-up's days before the run entered (SeedPast)
  bool m_refuseNext = false;
  int m_refuseCode = 0;
  std::string m_refuseText;

  std::mutex m_listenLock;
  std::mutex m_dispatchLock;  // one request or step at a time tells its events
  Work m_work;                // what it tells (kept, to reuse its room); under m_dispatchLock
  std::atomic<std::thread::id> m_dispatchThread{};
  struct Sub {
    int id;
    std::shared_ptr<Listener> fn;
  };
  // Replaced whole on every change, so a dispatch takes it with one copy.
  std::shared_ptr<const std::vector<Sub>> m_subs = std::make_shared<std::vector<Sub>>();
  int m_nextSub = 1;
};

}  // namespace sim
