// The market-data proxy over the simulated market. The market's listener
// (the thread that steps the market) only marks symbols; the proxy's own
// thread turns the marks into records and posts them, so a slow or
// destroyed window never holds up the market.
#include "VeltProxy.h"
#include "VeltTrade.h"

#include <pthread.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BackProc.h"
#include "MsgPump.h"
#include "ServerMsgPlanVelt.h"
#include "sim/Info.h"
#include "sim/Rankings.h"
#include "sim/Stats.h"
#include "VeltInfoSim.h"
#include "VeltSim.h"
#include "ZephLog.h"
#include "sim/ClockSetting.h"
#include "zwin/Utf8.h"

namespace {

// Remembers each text for the life of the process and prints it once. The key is the whole text,
// so messages that contain an id appear once per id.
void LogOnce(const std::string& what) {
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> g(m);
  if (seen.insert(what).second) std::fprintf(stderr, "VeltProxy: %s\n", what.c_str());
}

// seq tells whose record the slot holds now. VeltGetNotify compares it with the handle, which is
// how an overwritten record is noticed; 0 marks a slot not yet written.
struct Slot {
  uint64_t seq = 0;
  int kind = 0;
  unsigned char rec[kVeltNotifySize];
};

// Bits, so several events of one symbol between two rounds of the worker merge into a single mark:
// a quote and a tick together are 3.
enum : char { kMarkQuote = 1, kMarkTick = 2, kMarkRankList = 4, kMarkStats = 8 };

// count is the number of watchers; last is the content that changes are measured against and moves
// on when a change is announced.
struct PageWatch {
  int count = 0;
  std::string last;  // the page as last announced
};

void RaiseAlerts(sim::Market& m, int symbol);

// lock guards the subscriptions, marks and market; ringLock guards the record ring and its
// counters, so a window fetching records does not contend with the marking. A symbol is in marked
// exactly while its entry in marks is not zero, and code that sets a mark must keep this, or the
// symbol is posted twice or not at all. The vectors indexed by symbol all have the length of the
// attached market's symbol list.
struct Proxy {
  std::mutex lock;
  std::shared_ptr<sim::Market> market;
  bool ownMarket = false;
  int listener = 0;
  HWND wnd = nullptr;
  std::string appId, folder;
  std::vector<int> subs;                    // subscriptions per symbol index
  std::vector<int> alerts;                  // tick-alert adds per symbol index
  std::vector<size_t> alertCursor;          // trades already alerted
  std::map<std::string, int> alertTexts;    // added texts, counted
  VeltAlertTSCallback alertCb = nullptr;
  int alertListeners = 0;
  std::map<int, std::vector<int>> handles;  // handle -> symbol indexes
  std::map<int, std::map<int, PageWatch>> pages;  // symbol -> page -> watch
  // The ranking list symbols of each exchange's stocks (their rankings move with its trades).
  std::map<std::string, std::vector<int>> rankLists;
  // The live ranking symbols (re-ranked once a minute) and the minute last told.
  std::vector<int> liveRanks;
  int64_t liveRankMinute = -1;
  // The statistics symbols of each exchange (they never trade; their figures
  // move with its stocks' trades) and the market second they were last told.
  std::map<std::string, std::vector<int>> statSymbols;
  std::map<std::string, int64_t> statSecond;
  // The worker's own: per mainland stock the trades seen and the single
  // orders (list 32) they left on the trading date, for the kind-6 record of new entries.
  struct SingleOrdersSeen {
    int date = 0;
    size_t trades = 0, orders = 0;
  };
  std::map<int, SingleOrdersSeen> singleOrders;
  uint64_t singleOrdersMarket = 0;  // the market generation they count
  uint64_t marketGeneration = 0;    // one more with each market attached (under lock)
  int nextHandle = 1;
  std::vector<char> marks;                  // per symbol index
  std::vector<int> marked;                  // symbols with marks, in order
  std::vector<int> resets;                  // exchanges that began a new trading date
  bool busy = false;                        // the thread is posting a batch
  std::condition_variable cv, idle;
  std::thread worker;
  bool stop = false;
  unsigned run = 0;  // the running worker's; a worker let go at a stop ends when it sees another

  std::mutex ringLock;
  // Four megabytes that start empty: calloc's pages are zero until first
  // written, where a vector would write them all while the data thread starts.
  struct FreeRing {
    void operator()(Slot* s) const { std::free(s); }
  };
  std::unique_ptr<Slot[], FreeRing> ring{static_cast<Slot*>(std::calloc(kVeltNotifyRing, sizeof(Slot)))};
  uint64_t nextSeq = 1;
  uint64_t fetched = 0;     // records handed out by VeltGetNotify
  uint64_t refused = 0;     // handles unknown or already overwritten
  time_t lastFrame = 0;     // when the last record was stored
};

// Reaching the state waits for a market still being built, so callers find either the finished
// market or none. The building thread itself passes through, since it would otherwise wait for its
// own end.
Proxy& P() {
  static Proxy* p = new Proxy;  // lives to the end: the worker may still look at it
  VeltAwaitMarket();
  return *p;
}

// The market VeltInitData builds on a thread of its own: reading the scenario
// and setting the market up take longer than the application's steps before
// the quote link starts, none of which needs quotes.
struct MarketBuild {
  std::mutex lock;
  std::thread thread;
  // Read without the lock on each call of P(), so that the usual case, nothing being built, costs
  // one atomic load.
  std::atomic<bool> pending{false};
  std::function<void()> gate;  // tests: runs on the building thread first
};

MarketBuild& Build() {
  static auto* b = new MarketBuild;  // a late caller may still ask
  return *b;
}

// Set on the building thread alone; VeltAwaitMarket reads it to let that thread use P().
thread_local bool t_buildingMarket = false;

void MarkRankings(const sim::MarketEvent& e);
void MarkStatistics(const sim::MarketEvent& e);

void OnMarket(const sim::MarketEvent& e) {
  Proxy& p = P();
  // Both take the proxy's lock themselves, and the mutex is not recursive, so they must run before
  // this function locks it.
  MarkRankings(e);
  MarkStatistics(e);
  if (e.kind == sim::MarketEvent::Kind::NewDay) {
    std::lock_guard<std::mutex> g(p.lock);
    if (!p.market) return;
    if (const sim::Exchange* x = p.market->GetUniverse().FindExchange(e.exchange)) {
      p.resets.push_back(x->number);
      p.cv.notify_one();
    }
    return;
  }
  if (e.kind == sim::MarketEvent::Kind::Phase) {
    // The quotes carry the day phase (field 714): the exchange's subscribed
    // symbols hear of it as a quote change.
    std::lock_guard<std::mutex> g(p.lock);
    if (!p.market) return;
    const std::vector<sim::Symbol>& symbols = p.market->GetUniverse().Symbols();
    // An exchange's phase touches many symbols at once, so the worker is woken once after the
    // loop.
    for (size_t i = 0; i < symbols.size() && i < p.subs.size(); ++i) {
      if (p.subs[i] <= 0 || symbols[i].exchange != e.exchange) continue;
      if (!p.marks[i]) p.marked.push_back(static_cast<int>(i));
      p.marks[i] |= kMarkQuote;
    }
    p.cv.notify_one();
    return;
  }
  if (e.kind != sim::MarketEvent::Kind::Trade && e.kind != sim::MarketEvent::Kind::Indicative) return;
  std::lock_guard<std::mutex> g(p.lock);
  if (e.symbol < 0 || e.symbol >= static_cast<int>(p.subs.size())) return;
  // A symbol without a quote subscription, tick alert or watched page is not marked, so trades
  // nobody follows do not wake the worker.
  if (p.subs[e.symbol] <= 0 && p.alerts[e.symbol] <= 0 && !p.pages.count(e.symbol)) return;
  // A trade marks quote and tick, 1 | 2 = 3; an indicative match marks the quote alone.
  char m = kMarkQuote | (e.kind == sim::MarketEvent::Kind::Trade ? kMarkTick : 0);
  if (!p.marks[e.symbol]) p.marked.push_back(e.symbol);
  p.marks[e.symbol] |= m;
  p.cv.notify_one();
}

// A trade of a stock moves the subscribed rankings of its exchange: they hear of it as new ticks.
// The first event of a new minute re-ranks the live rankings: their members are told as a new list.
void MarkRankings(const sim::MarketEvent& e) {
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  // Runs for events of whatever kind, not just trades. The minute starts at -1 when a market is
  // attached and is stored before the loop, so later events of the same minute skip this part.
  if (p.market && !p.liveRanks.empty() && sim::LiveRankMinute(e.timeMs) != p.liveRankMinute) {
    p.liveRankMinute = sim::LiveRankMinute(e.timeMs);
    for (int r : p.liveRanks) {
      if (r < 0 || r >= static_cast<int>(p.subs.size()) || p.subs[r] <= 0) continue;
      if (!p.marks[r]) p.marked.push_back(r);
      p.marks[r] |= kMarkRankList;
      p.cv.notify_one();
    }
  }
  if (e.kind != sim::MarketEvent::Kind::Trade) return;
  if (!p.market || p.rankLists.empty() || e.symbol < 0) return;
  const std::vector<sim::Symbol>& symbols = p.market->GetUniverse().Symbols();
  if (static_cast<size_t>(e.symbol) >= symbols.size() || symbols[e.symbol].type != sim::SymbolType::Stock) return;
  auto it = p.rankLists.find(symbols[e.symbol].exchange);
  if (it == p.rankLists.end()) return;
  for (int r : it->second) {
    if (r < 0 || r >= static_cast<int>(p.subs.size()) || p.subs[r] <= 0) continue;
    if (!p.marks[r]) p.marked.push_back(r);
    // With both bits the worker posts a quote record and a tick record for the ranking, as for a
    // traded symbol.
    p.marks[r] |= kMarkQuote | kMarkTick;
    p.cv.notify_one();
  }
}

// A stock's trade moves its exchange's statistics: their subscribers hear of
// new snapshot lists at most once a market second (a snapshot is a second's).
void MarkStatistics(const sim::MarketEvent& e) {
  if (e.kind != sim::MarketEvent::Kind::Trade || e.symbol < 0) return;
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  if (!p.market || p.statSymbols.empty()) return;
  const std::vector<sim::Symbol>& symbols = p.market->GetUniverse().Symbols();
  if (static_cast<size_t>(e.symbol) >= symbols.size() || symbols[e.symbol].type != sim::SymbolType::Stock) return;
  const std::string& exchange = symbols[e.symbol].exchange;
  auto it = p.statSymbols.find(exchange);
  if (it == p.statSymbols.end()) return;
  // A new exchange starts at second 0. Trades at 61200 ms and 61900 ms both fall in second 61, so
  // the second one returns here; one at 62000 ms is told again.
  int64_t& told = p.statSecond[exchange];
  if (e.timeMs / 1000 == told) return;
  told = e.timeMs / 1000;
  for (int s : it->second) {
    if (s < 0 || s >= static_cast<int>(p.subs.size()) || p.subs[s] <= 0) continue;
    if (!p.marks[s]) p.marked.push_back(s);
    p.marks[s] |= kMarkStats;
    p.cv.notify_one();
  }
}

// Stores the record and returns its serial number as the handle to post. Serials count up from 1
// and pick the slot by remainder, so after kVeltNotifyRing further records the slot is reused and
// the old handle is refused.
LPARAM Store(int kind, const unsigned char* rec) {
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.ringLock);
  uint64_t seq = p.nextSeq++;
  Slot& s = p.ring[seq % kVeltNotifyRing];
  s.seq = seq;
  s.kind = kind;
  std::memcpy(s.rec, rec, kVeltNotifySize);
  // Written after the copy, so the serial replaces whatever the caller's record had at that
  // offset.
  std::memcpy(s.rec + kVeltSerialOffset, &seq, sizeof seq);
  p.lastFrame = std::time(nullptr);
  return static_cast<LPARAM>(seq);
}

}  // namespace

LPARAM VeltMsgStore(int kind, const unsigned char* rec) { return Store(kind, rec); }

namespace {

// Cuts to n - 1 bytes and fills the rest with zeros, so the field is terminated. n must be at
// least 1.
void CopyId(char* dst, size_t n, const std::string& id) {
  std::memset(dst, 0, n);
  std::memcpy(dst, id.data(), std::min(id.size(), n - 1));
}

// Kind 24 for each watched page of the symbol that changed since it was
// last announced (called on the proxy's thread without the lock).
void PostPageChanges(sim::Market& market, HWND wnd, int symbol) {
  Proxy& p = P();
  // The page numbers are copied out first because the pages are then built without the lock,
  // during which watches may come and go.
  std::vector<int> watched;
  {
    std::lock_guard<std::mutex> g(p.lock);
    auto it = p.pages.find(symbol);
    if (it == p.pages.end()) return;
    for (const auto& [page, w] : it->second) watched.push_back(page);
  }
  const std::string& id = market.GetUniverse().Symbols()[static_cast<size_t>(symbol)].id;
  for (int page : watched) {
    sim::FixPageAttr attr;
    std::string data, text;
    if (!sim::FixPage(market, symbol, page, attr, &data)) continue;
    {
      std::lock_guard<std::mutex> g(p.lock);
      auto it = p.pages.find(symbol);
      if (it == p.pages.end() || !it->second.count(page)) continue;  // unwatched meanwhile
      PageWatch& w = it->second[page];
      // The comparison uses the last announced content, read under the lock. An unchanged page
      // keeps it and posts nothing.
      if (!sim::FixPageChanges(attr, w.last, data, text)) continue;
      w.last = data;
    }
    unsigned char rec[kVeltNotifySize] = {};
    VeltFixPageRecord r{};
    CopyId(r.id, sizeof r.id, id);
    r.page = static_cast<int16_t>(page);
    CopyId(r.param, sizeof r.param, text);
    std::memcpy(rec, &r, sizeof r);
    PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_FIXPAGE, Store(VELTS_FIXPAGE, rec));
  }
}

// Kind 6 naming list 32 with the new entries (i32 start @24, i32 count @28)
// when a mainland stock's trades left new single orders (the worker's thread).
void PostSingleOrders(sim::Market& market, uint64_t generation, HWND wnd, int symbol) {
  const sim::Symbol& sym = market.GetUniverse().Symbols()[static_cast<size_t>(symbol)];
  const sim::Exchange* e = market.GetUniverse().FindExchange(sym.exchange);
  // Other exchanges keep no such list here and get no record.
  if (!e || (e->number != 8 && e->number != 9)) return;
  Proxy& p = P();
  if (p.singleOrdersMarket != generation) {  // another market attached: its days start over
    p.singleOrders.clear();
    p.singleOrdersMarket = generation;
  }
  // Kept by the worker thread alone and used without the lock; the market's generation, compared
  // above, tells when the entries belong to another market.
  Proxy::SingleOrdersSeen& seen = p.singleOrders[symbol];
  if (const int date = market.GetQuote(symbol).date; date != seen.date) seen = {date, 0, 0};  // a new day
  // Asks for just the trades after those already counted and adds their number, so seen.trades is
  // the day's total.
  seen.trades += market.GetTrades(symbol, seen.trades).size();
  const size_t count = sim::SingleOrderCount(seen.trades);
  // With 4 orders told and 6 now, the record says start 4, count 2. Several new trades may leave
  // no new order, and then nothing is posted.
  if (count <= seen.orders) return;
  unsigned char rec[kVeltNotifySize] = {};
  CopyId(reinterpret_cast<char*>(rec), 20, sym.id);
  const int16_t list = 32;
  const int32_t start = static_cast<int32_t>(seen.orders), added = static_cast<int32_t>(count - seen.orders);
  std::memcpy(rec + 20, &list, sizeof list);
  std::memcpy(rec + 24, &start, sizeof start);
  std::memcpy(rec + 28, &added, sizeof added);
  seen.orders = count;
  PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_TICKLIST, Store(VELTS_TICKLIST, rec));
}

// One round waits for work, takes the marks under the lock, posts without it and locks again. run
// is the number this worker was started with; a different number in the state means that a later
// worker has taken over.
void Worker(unsigned run) {
  Proxy& p = P();
  std::unique_lock<std::mutex> g(p.lock);
  for (;;) {
    // The condition is checked with the lock held, so whoever changes it must notify under or
    // after that lock, as VeltWakeWorker does for the background jobs.
    p.cv.wait(g, [&] {
      return p.stop || p.run != run || !p.marked.empty() || !p.resets.empty() || VeltBackProcReady();
    });
    // Left with marks possibly still waiting: a stop drops them.
    if (p.stop || p.run != run) break;
    std::vector<int> resets;
    resets.swap(p.resets);
    std::vector<std::pair<int, char>> batch;
    // The marks are cleared as they are taken, so an event that arrives while this batch is posted
    // marks its symbol anew and is seen in the next round.
    for (int s : p.marked) {
      batch.emplace_back(s, p.marks[s]);
      p.marks[s] = 0;
    }
    p.marked.clear();
    // VeltSFini reads this to decide between joining and detaching the worker, and VeltSimFlush to
    // learn that a taken batch is not finished yet.
    p.busy = true;
    // The shared pointer keeps the market and its symbols alive for the batch even if another is
    // attached meanwhile.
    std::shared_ptr<sim::Market> market = p.market;
    const uint64_t generation = p.marketGeneration;
    HWND wnd = p.wnd;
    g.unlock();
    for (int x : resets) {
      unsigned char rec[kVeltNotifySize] = {};
      int16_t ex = static_cast<int16_t>(x);
      std::memcpy(rec, &ex, 2);
      if (wnd) PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_RESET, Store(VELTS_RESET, rec));
    }
    for (auto [s, m] : batch) {
      bool post;
      {
        std::lock_guard<std::mutex> lg(p.lock);
        if (p.stop) break;  // the rest would reach no window
        // Another market with fewer symbols may have been attached since the batch was taken.
        if (s >= static_cast<int>(p.subs.size())) continue;
        post = p.subs[s] > 0;  // not when unsubscribed meanwhile
      }
      // Tick alerts and watched pages have their own subscribers, so they are served before the
      // test for a quote subscription. Alerts go through a callback and need no window.
      if (market && (m & kMarkTick)) RaiseAlerts(*market, s);
      if (market && wnd) PostPageChanges(*market, wnd, s);
      if (!post || !market || !wnd) continue;
      const std::string& id = market->GetUniverse().Symbols()[s].id;
      unsigned char rec[kVeltNotifySize] = {};
      CopyId(reinterpret_cast<char*>(rec), 20, id);
      // Store copies the record, so the same buffer can be extended below for the tick notice. The
      // quote notice carries just the id in the first 20 bytes.
      if (m & kMarkQuote) PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_QUOTE, Store(VELTS_QUOTE, rec));
      if (m & kMarkTick) {
        // A trade changes the trades and the queues at the best prices it met.
        static const uint16_t kLists[] = {1, 30, 31};
        int32_t n = static_cast<int32_t>(std::size(kLists));
        // The tick record has the number of lists as an i32 at offset 20, here 3, then the list
        // numbers as 16-bit values from offset 24.
        std::memcpy(rec + 20, &n, 4);
        std::memcpy(rec + 24, kLists, sizeof kLists);
        PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_TICK, Store(VELTS_TICK, rec));
        PostSingleOrders(*market, generation, wnd, s);
      }
      if (m & kMarkStats) {
        static const uint16_t kLists[] = {11, 12, 13, 14, 15, 16, 17, 18, 23};
        // A buffer of its own: rec may already hold the tick lists of the same symbol.
        unsigned char stats[kVeltNotifySize] = {};
        CopyId(reinterpret_cast<char*>(stats), 20, id);
        const int32_t n = static_cast<int32_t>(std::size(kLists));
        std::memcpy(stats + 20, &n, 4);
        std::memcpy(stats + 24, kLists, sizeof kLists);
        PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_TICK, Store(VELTS_TICK, stats));
      }
      if (m & kMarkRankList) {
        unsigned char list[kVeltNotifySize] = {};
        CopyId(reinterpret_cast<char*>(list), 20, id);
        const int16_t n = 10;
        // The list number is an i16 at offset 20. The bytes for start and count, used for single
        // orders, stay 0 here.
        std::memcpy(list + 20, &n, sizeof n);
        PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_TICKLIST, Store(VELTS_TICKLIST, list));
      }
    }
    if (wnd) VeltBackProcRound(wnd);  // one chunk of each background job per round
    g.lock();
    p.busy = false;
    // busy falls under the lock, so a waiting VeltSimFlush sees the batch finished and the new
    // marks in one view.
    p.idle.notify_all();
  }
}

// Splits "a,b,c," into symbol indexes; unknown ids are logged and skipped.
std::vector<int> Resolve(const sim::Universe& u, const char* ids) {
  std::vector<int> out;
  std::string t = ids ? ids : "";
  size_t i = 0;
  // The end position counts too, so an empty text makes one pass with an empty id, which is
  // skipped. Repeated ids are kept: "a,a" gives two entries, which the callers count twice and
  // later take back twice.
  while (i <= t.size()) {
    size_t j = t.find(',', i);
    if (j == std::string::npos) j = t.size();
    std::string id = t.substr(i, j - i);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    while (!id.empty() && id.front() == ' ') id.erase(0, 1);
    if (!id.empty()) {
      int x = u.IndexOf(id);
      if (x >= 0)
        out.push_back(x);
      else
        LogOnce("unknown symbol " + id);
    }
    i = j + 1;
  }
  return out;
}

const sim::Exchange* ExchangeOf(const sim::Universe& u, const sim::Symbol& s) { return u.FindExchange(s.exchange); }

}  // namespace

std::vector<int> VeltResolveIds(const sim::Universe& u, const char* ids) { return Resolve(u, ids); }

// Gives null while no worker runs, even if a window is still stored.
HWND VeltNotifyWindow() {
  std::lock_guard<std::mutex> g(P().lock);
  return P().worker.joinable() ? P().wnd : nullptr;
}

void VeltWakeWorker() {
  // Taking the lock matters: the worker is then either still before its check or already waiting,
  // so the wake-up cannot fall in between and be lost.
  std::lock_guard<std::mutex> g(P().lock);
  P().cv.notify_one();
}

namespace {

// The copy keeps the market alive for the caller, who goes on without the lock. Code that later
// changes state by symbol index compares it with the attached market again, as VeltAddQuote does.
std::shared_ptr<sim::Market> Market() {
  std::lock_guard<std::mutex> g(P().lock);
  return P().market;
}

}  // namespace

// Replaces the market, or with null removes it, and drops the subscriptions, marks and watches,
// whose indexes mean nothing in another symbol list. The steps run in order: state under the lock,
// background jobs, the old listener off, the new one on, and last the message side.
void VeltAttachMarket(std::shared_ptr<sim::Market> market) {
  Proxy& p = P();
  std::shared_ptr<sim::Market> old;
  int oldListener = 0;
  {
    std::lock_guard<std::mutex> g(p.lock);
    old = p.market;
    oldListener = p.listener;
    p.market = market;
    ++p.marketGeneration;
    p.listener = 0;
    // nextHandle is not set back, so a handle from the market before finds no entry and cannot hit
    // a newer subscription.
    p.subs.assign(market ? market->GetUniverse().Symbols().size() : 0, 0);
    p.alerts.assign(p.subs.size(), 0);
    p.alertCursor.assign(p.subs.size(), 0);
    p.alertTexts.clear();
    p.marks.assign(p.subs.size(), 0);
    p.marked.clear();
    p.resets.clear();
    p.handles.clear();
    p.pages.clear();
    p.rankLists.clear();
    p.liveRanks.clear();
    p.liveRankMinute = -1;
    p.statSymbols.clear();
    p.statSecond.clear();
    if (market)
      for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
        std::string exchange;
        bool buySide = false;
        sim::RankKind kind = sim::RankKind::Cancelled;
        sim::LiveRankKind live = sim::LiveRankKind::Volume;
        // Sorts out the symbols that never trade themselves: exchange rankings, live rankings, and
        // statistics, known by type Other, liquidity 0 and a benchmark. MarkRankings and
        // MarkStatistics mark them from the trades of others.
        if (sim::ParseRankListId(s.id, exchange, buySide, kind)) p.rankLists[exchange].push_back(s.index);
        if (sim::ParseLiveRankId(s.id, exchange, live)) p.liveRanks.push_back(s.index);
        else if (s.type == sim::SymbolType::Other && s.liquidity == 0 && !s.benchmark.empty())
          p.statSymbols[s.exchange].push_back(s.index);
      }
  }
  VeltBackProcAttach(market);
  // The market is called without the proxy's lock, since its events enter OnMarket, which takes
  // that lock.
  if (old && oldListener) old->Unsubscribe(oldListener);
  if (market) {
    int id = market->Subscribe(OnMarket);
    std::lock_guard<std::mutex> g(p.lock);
    p.listener = id;
  }
  VeltMsgAttach(market);
}

std::shared_ptr<sim::Market> VeltAttachedMarket() { return Market(); }

// from is the index of the first trade wanted, so a caller can ask for what came after those it
// has. out is replaced, and left untouched on failure.
bool VeltSimTrades(const char* id, size_t from, bool oddLot, std::vector<sim::Trade>& out) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !id) return false;
  int x = m->GetUniverse().IndexOf(id);
  if (x < 0) return false;
  out = m->GetTrades(x, from, oddLot);
  return true;
}

bool VeltSimTrials(const char* id, std::vector<sim::TrialMatch>& out) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !id) return false;
  int x = m->GetUniverse().IndexOf(id);
  if (x < 0) return false;
  out = m->GetTrials(x);
  return true;
}

// Waits until marks, resets, the current batch and the background jobs are done, looking every 2
// ms. Without a worker it does not wait and just tells whether marks are left.
bool VeltSimFlush(int timeoutMs) {
  Proxy& p = P();
  std::unique_lock<std::mutex> g(p.lock);
  if (!p.worker.joinable()) return p.marked.empty();
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The deadline is in monotonic milliseconds, so a change of the system time does not shift it.
  // It is tested after a pause, so even a timeout of 0 gives the worker one chance.
  int64_t end = ts.tv_sec * 1000 + ts.tv_nsec / 1000000 + timeoutMs;
  while (!p.marked.empty() || !p.resets.empty() || p.busy || VeltBackProcReady()) {
    g.unlock();
    usleep(2000);
    g.lock();
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (ts.tv_sec * 1000 + ts.tv_nsec / 1000000 > end) return false;
  }
  return true;
}

BOOL VeltInit(HINSTANCE, const char* folder, const char*, const char*) {
  std::lock_guard<std::mutex> g(P().lock);
  // VeltInitData and VeltSInit build their paths from this folder, so it has to be set before
  // them.
  P().folder = folder ? folder : "";
  return TRUE;
}

namespace {
// The market's own clock, as the image's clock file asks; without the file
// the market keeps the real clock. The text says which, for the log.
std::string StartClock(sim::Market& m, const std::string& path) {
  sim::ClockSetting setting;
  sim::LoadProblems problems;
  if (!sim::LoadClockSetting(path, setting, problems)) {
    for (const sim::LoadProblem& pr : problems) LogOnce(sim::FormatProblem(pr));
    return "real (no clock file " + path + ")";
  }
  for (const sim::LoadProblem& pr : problems) LogOnce(sim::FormatProblem(pr));
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // The result is the start time in milliseconds; 0 means that the market stays on the real clock.
  const int64_t from = sim::ApplyClockSetting(m, setting, static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
  if (!from) return "real";
  const auto& ex = m.GetUniverse().Exchanges();
  // Without an exchange the text uses 480 minutes, eight hours ahead of UTC.
  const int off = ex.empty() ? 480 : ex.front().utcOffsetMinutes;
  char text[96];
  std::snprintf(text, sizeof text, "session from %08d %06d at speed %g", sim::Clock::LocalDate(from, off),
                sim::Clock::LocalTime(from, off), setting.speed);
  return text;
}
}  // namespace

namespace {

// The scenario read, the market made and attached; false (logged) without a
// readable scenario.
bool BuildMarket(const std::string& folder, const std::string& appId) {
  const std::string path = folder + "/Sim/Scenario.xml";
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadShared(path, problems);
  for (const sim::LoadProblem& pr : problems) LogOnce(sim::FormatProblem(pr));
  if (!u) {
    LogOnce("no scenario at " + path);
    return false;
  }
  auto m = std::make_shared<sim::Market>(u);
  {
    static CZephLog log;
    log(64).Write("VeltProxy: market clock %s", StartClock(*m, folder + "/Sim/Clock.xml").c_str());
  }
  VeltAttachMarket(m);
  std::lock_guard<std::mutex> g(P().lock);
  // Set after the attach. It marks the market as the proxy's own: VeltSInit starts the feed of
  // such a market, the stop functions end it and VeltFiniData releases it.
  P().ownMarket = true;
  P().appId = appId;
  return true;
}

}  // namespace

// Ends the build begun by VeltInitData by joining its thread. Of several callers the first joins
// while the others wait at the lock and then find nothing to join.
void VeltAwaitMarket() {
  MarketBuild& b = Build();
  if (!b.pending.load(std::memory_order_acquire) || t_buildingMarket) return;
  std::lock_guard<std::mutex> g(b.lock);
  if (b.thread.joinable()) b.thread.join();
  // Cleared after the join, so whoever reads false with acquire order also sees the finished
  // market.
  b.pending.store(false, std::memory_order_release);
}

// TRUE with a build under way says just that the scenario file can be read. If its content turns
// out unusable, later calls find no market and fail there. A second call waits for the build and
// returns TRUE when a market is attached.
BOOL VeltInitData(const char*, const char* appId, const char*) {
  if (Market()) return TRUE;
  std::string folder;
  {
    std::lock_guard<std::mutex> g(P().lock);
    folder = P().folder;
  }
  const std::string app = appId ? appId : "";
  // A missing scenario still fails the start here; what the read finds
  // wrong is logged by the building thread, as before.
  const std::string path = folder + "/Sim/Scenario.xml";
  if (access(path.c_str(), R_OK) != 0) {
    LogOnce("no scenario at " + path);
    return FALSE;
  }
  MarketBuild& b = Build();
  // Held until the thread object is stored: a caller that already sees pending waits here and then
  // has a thread to join.
  std::lock_guard<std::mutex> g(b.lock);
  try {
    b.pending.store(true, std::memory_order_release);
    // The gate is copied into the thread, so a later change of it does not affect this build.
    b.thread = std::thread([folder, app, gate = b.gate] {
      t_buildingMarket = true;
      if (gate) gate();
      BuildMarket(folder, app);
    });
    pthread_setname_np(b.thread.native_handle(), "zeph market");
  } catch (const std::system_error&) {
    // When no thread can be started the market is built on this one. pending must be false first:
    // BuildMarket uses P(), which would otherwise wait for the lock this thread holds.
    b.pending.store(false, std::memory_order_release);
    return BuildMarket(folder, app) ? TRUE : FALSE;
  }
  return TRUE;
}

BOOL VeltRegisterClassFactory() { return TRUE; }

// Starts the delivery to a window: worker, feed and message plan. It needs a valid window and an
// attached market, so VeltInitData or VeltAttachMarket comes before it.
BOOL VeltSInit(HWND notifyWnd, int, const char* appId, const char*, int) {
  Proxy& p = P();
  if (!notifyWnd || !IsWindow(notifyWnd)) {
    LogOnce("VeltSInit without a window");
    return FALSE;
  }
  bool own;
  {
    std::lock_guard<std::mutex> g(p.lock);
    if (!p.market) {
      LogOnce("VeltSInit without market data");
      return FALSE;
    }
    p.wnd = notifyWnd;
    if (appId) p.appId = appId;
    own = p.ownMarket;
    VeltMsgStart(notifyWnd);
    // With a worker running, the call changes just the window and the application id; feed and
    // plan go on as they are.
    if (p.worker.joinable()) return TRUE;
    p.stop = false;
    // The new number also ends a worker that VeltSFini detached, should it wake after stop is
    // false again.
    p.worker = std::thread(Worker, ++p.run);
  }
  // A market attached from outside is not fed here; whoever attached it moves it.
  if (own) Market()->StartFeed(200);
  std::string folder, app;
  {
    std::lock_guard<std::mutex> g(p.lock);
    folder = p.folder;
    app = p.appId;
  }
  VeltServerMsgPlanArm(folder + "/Sim/ServerMessages.xml", app);
  return TRUE;
}

// Tells the threads to stop without waiting for them, so that they can end side by side; VeltSFini
// does the waiting.
void VeltSAskStop() {
  Proxy& p = P();
  bool own;
  {
    std::lock_guard<std::mutex> g(p.lock);
    p.stop = true;
    own = p.ownMarket;
    p.cv.notify_all();
  }
  VeltServerMsgPlanAskStop();
  VeltMsgAskStop();
  std::shared_ptr<sim::Market> m = Market();
  if (m && own) m->AskStopFeed();
}

void VeltSFini() {
  Proxy& p = P();
  std::thread t;
  {
    std::lock_guard<std::mutex> g(p.lock);
    p.stop = true;
    p.wnd = nullptr;
    // Moved out under the lock, so VeltNotifyWindow gives null from here on.
    t = std::move(p.worker);
    p.cv.notify_all();
    // Waiting for work, the worker posts nothing more: told to stop, it ends
    // on its own, and the stop need not wait for it to be given a processor.
    if (t.joinable() && !p.busy) t.detach();
  }
  // Joined without the lock, because a worker in the middle of a batch needs it to finish.
  if (t.joinable()) t.join();
  VeltServerMsgPlanStop();
  VeltMsgStop();
  std::shared_ptr<sim::Market> m = Market();
  if (m && P().ownMarket) m->StopFeed();
}

namespace {

// The proxy's own market once released: kept to the process end (a later
// release frees the one kept before). Freeing a simulated day's paths costs
// milliseconds at every exit; the process's end takes the memory at once.
std::shared_ptr<sim::Market>& Retired() {
  static auto* retired = new std::shared_ptr<sim::Market>;  // never destroyed
  return *retired;
}

}  // namespace

// Releases just a market the proxy built itself. The flag is cleared under the lock, so a second
// call does nothing.
void VeltFiniData() {
  bool own;
  {
    std::lock_guard<std::mutex> g(P().lock);
    own = P().ownMarket;
    P().ownMarket = false;
  }
  if (!own) return;
  std::shared_ptr<sim::Market> released = Market();
  // Attaching null first takes the listener off and empties the subscriptions, so the retired
  // market no longer reports here.
  VeltAttachMarket(nullptr);
  Retired().swap(released);  // the one kept before goes here
}

void VeltFini() {}

// Copies the record out and leaves it in the ring, so the same handle can be fetched again until
// its slot is reused.
BOOL VeltGetNotify(LPARAM handle, void* record, int* kind) {
  Proxy& p = P();
  if (!record) return FALSE;
  uint64_t seq = static_cast<uint64_t>(handle);
  std::lock_guard<std::mutex> g(p.ringLock);
  const Slot& s = p.ring[seq % kVeltNotifyRing];
  // The test for 0 is needed because an unwritten slot also has seq 0 and would match handle 0.
  if (seq == 0 || s.seq != seq) {
    if (kind) *kind = 47;  // invalid
    ++p.refused;
    return FALSE;
  }
  std::memcpy(record, s.rec, kVeltNotifySize);
  if (kind) *kind = s.kind;
  ++p.fetched;
  return TRUE;
}

// Reports records stored, records fetched, refused handles and the time of the last store. Serials
// start at 1, so the number stored is nextSeq - 1. The counters are 64 bits wide and stop at
// INT32_MAX in the answer.
BOOL VeltGetFrameSummary(int* a, int* b, int* c, int* t) {
  if (!a || !b || !c || !t) return FALSE;
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.ringLock);
  auto clamp = [](uint64_t n) { return static_cast<int>(std::min<uint64_t>(n, INT32_MAX)); };
  *a = clamp(p.nextSeq - 1);
  *b = clamp(p.fetched);
  *c = clamp(p.refused);
  *t = static_cast<int>(p.lastFrame);
  return TRUE;
}

namespace {
bool NowLocal(int* date, int* time) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) {
    LogOnce("server time without market data");
    return false;
  }
  const auto& ex = m->GetUniverse().Exchanges();
  // The proxy's time is that of the scenario's first exchange, or eight hours ahead of UTC when
  // there is none.
  int off = ex.empty() ? 480 : ex.front().utcOffsetMinutes;
  int64_t now = m->Now();
  *date = sim::Clock::LocalDate(now, off);
  *time = sim::Clock::LocalTime(now, off);
  return true;
}
}  // namespace

// Without a market the answer is 0, and the reason is logged once.
int VeltGetServerTime() {
  int d, t;
  return NowLocal(&d, &t) ? t : 0;
}

int VeltGetServerDate() {
  int d, t;
  return NowLocal(&d, &t) ? d : 0;
}

BOOL VeltGetServerTimeText(char* out, int size) {
  int d, t;
  // Eight digits, a dash, six digits and the terminator make the 16 bytes required.
  if (!out || size < 16 || !NowLocal(&d, &t)) return FALSE;
  std::snprintf(out, size, "%08d-%06d", d, t);
  return TRUE;
}

namespace {
// An exchange that cannot be found is written as number 0. The record is cleared first, so its
// remaining bytes are zero.
void FillInfo(const sim::Universe& u, const sim::Symbol& s, SymbolInfo& r) {
  std::memset(&r, 0, sizeof r);
  const sim::Exchange* e = ExchangeOf(u, s);
  r.exchange = static_cast<int16_t>(e ? e->number : 0);
  CopyId(r.id, sizeof r.id, s.id);
  CopyId(r.code, sizeof r.code, s.code);
  veltmsg::CopyText(r.name, sizeof r.name, s.name);
  r.attr = static_cast<uint16_t>(s.typeCode);
}
}  // namespace

namespace {
// Hands the records out as one buffer the caller frees; none found is an
// empty answer, not a failure.
BOOL HandOut(const std::vector<SymbolInfo>& recs, SymbolInfo** out, int* count) {
  // The callers have already set the pointer to null and the count to 0, which is the empty
  // answer.
  if (recs.empty()) return TRUE;
  *out = new SymbolInfo[recs.size()];
  std::memcpy(*out, recs.data(), recs.size() * sizeof(SymbolInfo));
  *count = static_cast<int>(recs.size());
  return TRUE;
}

// The search of VeltFindSymbol, within one exchange when exchange > 0.
BOOL FindSymbols(const char* text, SymbolInfo** out, int* count, int exchange, int limit) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !text || !*text) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  const sim::Exchange* e = exchange > 0 ? u.FindExchange(exchange) : nullptr;
  if (exchange > 0 && !e) return TRUE;  // an exchange without symbols
  // A negative limit means no limit, expressed as the number of symbols there are.
  const size_t max = limit >= 0 ? static_cast<size_t>(limit) : u.Symbols().size();
  std::vector<SymbolInfo> recs;
  // The text is the program's: names are matched as the program reads them.
  const auto programName = [](const std::string& name) { return zwin::ServerTextToAnsi(name, 950); };
  for (const sim::Symbol* s : u.Find(text, max, e ? e->code : std::string(), programName)) {
    recs.emplace_back();
    FillInfo(u, *s, recs.back());
  }
  return HandOut(recs, out, count);
}
}  // namespace

BOOL VeltFindSymbol(const char* text, SymbolInfo** out, int* count, int exchange, int, int limit) {
  return FindSymbols(text, out, count, exchange, limit);
}

BOOL VeltFindSymbol2(const char* text, const char* exchange, SymbolInfo** out, int* count, int, int, int limit) {
  if (out) *out = nullptr;
  if (count) *count = 0;
  char* end = nullptr;
  const long number = exchange ? std::strtol(exchange, &end, 10) : 0;
  // The whole text must be a positive number: "8" passes, while "", "8x" and "0" are refused. The
  // outputs are cleared before this test, so a refused caller holds no stale pointer.
  if (!exchange || end == exchange || *end || number <= 0) {
    LogOnce("VeltFindSymbol2 - the exchange is not a number");
    return FALSE;
  }
  return FindSymbols(text, out, count, static_cast<int>(number), limit);
}

namespace {
std::string UpperCode(const char* code) {
  std::string k = code;
  // The cast to unsigned char is required, since toupper is undefined for negative char values.
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

// The market's symbols by their exchange code (upper-cased), made once per
// market: order reports look their codes up one by one, many a second.
class CodeIndex {
 public:
  std::vector<const sim::Symbol*> Find(const std::shared_ptr<sim::Market>& m, const char* code) {
    std::lock_guard<std::mutex> g(m_lock);
    // Built on the first question for a market and again when another is asked about. The weak
    // pointer does not keep a released market alive; the pointers handed out are good as long as
    // the caller holds m.
    if (m_of.lock() != m) {
      m_of = m;
      m_byCode.clear();
      for (const sim::Symbol& s : m->GetUniverse().Symbols()) {
        // One code may stand for several symbols, for example on different exchanges, and they
        // keep the order of the symbol list.
        m_byCode[UpperCode(s.code.c_str())].push_back(&s);
        // Execution lines name long derivative codes by the exchange's short form.
        const std::string line = sim::LineCode(s);
        if (!line.empty() && line != s.code) m_byCode[UpperCode(line.c_str())].push_back(&s);
      }
    }
    auto it = m_byCode.find(UpperCode(code));
    return it == m_byCode.end() ? std::vector<const sim::Symbol*>() : it->second;
  }

 private:
  std::mutex m_lock;
  std::weak_ptr<sim::Market> m_of;
  std::unordered_map<std::string, std::vector<const sim::Symbol*>> m_byCode;
};
CodeIndex& Codes() {
  static CodeIndex* index = new CodeIndex;  // asked until the process ends
  return *index;
}
}  // namespace

BOOL VeltEX2LumoID2(int exchange, const char* code, SymbolInfo** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !code || !*code) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  std::vector<SymbolInfo> recs;
  for (const sim::Symbol* sp : Codes().Find(m, code)) {
    const sim::Symbol& s = *sp;
    const sim::Exchange* e = ExchangeOf(u, s);
    // A negative exchange accepts all of them; otherwise the number must match, and a symbol
    // without a known exchange is left out.
    if (exchange >= 0 && (!e || e->number != exchange)) continue;
    recs.emplace_back();
    FillInfo(u, s, recs.back());
  }
  return HandOut(recs, out, count);
}

namespace {
// A text into a 20-byte field, cut to fit.
BOOL PutId(const std::string& text, char* out) {
  if (!out) return FALSE;
  const size_t n = std::min<size_t>(text.size(), 19);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  // An empty text counts as not found.
  return n > 0;
}
}  // namespace

// Direction 1 turns an id into its exchange code. Direction -1 turns a code into an id: a text
// that is an id already comes back unchanged, and of several symbols with the code the first in
// the symbol list is taken.
BOOL VeltGetLumoID(int direction, const char* text, char* out) {
  if (out) out[0] = '\0';
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !out || !text || !*text || (direction != -1 && direction != 1)) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  if (direction == 1) {
    const sim::Symbol* s = u.FindSymbol(text);
    return s ? PutId(s->code, out) : FALSE;
  }
  if (u.FindSymbol(text)) return PutId(text, out);
  const std::vector<const sim::Symbol*> found = Codes().Find(m, text);
  return found.empty() ? FALSE : PutId(found.front()->id, out);
}

BOOL VeltGetTradeID(const char* id, char* out) {
  if (out) out[0] = '\0';
  std::shared_ptr<sim::Market> m = Market();
  const sim::Symbol* s = m && id && *id ? m->GetUniverse().FindSymbol(id) : nullptr;
  // Indexes and symbols of type Other cannot be traded, so they have no trade id.
  if (!s || !out || s->type == sim::SymbolType::Index || s->type == sim::SymbolType::Other) return FALSE;
  return PutId(s->code, out);
}

namespace {
// Each comma-separated id (a group code stands for its members), unknown
// ones as null.
std::vector<const sim::Symbol*> Lookup(const sim::Universe& u, const char* ids) {
  std::vector<const sim::Symbol*> out;
  std::string t = ids ? ids : "";
  size_t i = 0;
  // Keeps a null for an unknown id so that callers can answer in the order asked. Blanks are not
  // trimmed here, and empty parts are skipped. A group adds as many entries as it has members, so
  // the answer can be longer than the list of ids.
  while (i < t.size()) {
    size_t j = t.find(',', i);
    if (j == std::string::npos) j = t.size();
    std::string id = t.substr(i, j - i);
    if (!id.empty()) {
      const sim::Symbol* sym = u.FindSymbol(id);
      const sim::SymbolGroup* g = sym ? nullptr : u.FindGroup(id);
      if (g) {
        // A group code stands for its members (comparison groups of block 35).
        for (const std::string& member : g->members) out.push_back(u.FindSymbol(member));
      } else {
        out.push_back(sym);
      }
    }
    i = j + 1;
  }
  return out;
}
}  // namespace

BOOL VeltGetSymbolInfos(const char* ids, SymbolInfo** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  std::vector<SymbolInfo> recs;
  for (const sim::Symbol* s : Lookup(u, ids)) {
    if (!s) continue;  // unknown ids are left out
    recs.emplace_back();
    FillInfo(u, *s, recs.back());
  }
  return HandOut(recs, out, count);
}

namespace {
// Takes the letters at the start of the code, and two futures products get other names: "MXF12" of
// a future gives "FIMTX", while the same letters on an option stay "MXF".
std::string ProductCode(const sim::Symbol& s) {
  size_t n = 0;
  while (n < s.code.size() && std::isalpha(static_cast<unsigned char>(s.code[n]))) ++n;
  const std::string letters = s.code.substr(0, n);
  if (s.type == sim::SymbolType::Future && letters == "TXF") return "FITX";
  if (s.type == sim::SymbolType::Future && letters == "MXF") return "FIMTX";
  return letters;
}
}  // namespace

BOOL VeltGetBaseAttrs(const char* ids, BaseAttr** out, int* count, int) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  std::vector<const sim::Symbol*> syms = Lookup(u, ids);
  bool any = false;
  // The request fails when no id is known. If at least one is, the unknown ones keep a zeroed
  // record in their place, so record i answers entry i of the lookup.
  for (const sim::Symbol* s : syms) any = any || s;
  if (!any) return FALSE;
  BaseAttr* recs = new BaseAttr[syms.size()];
  std::memset(static_cast<void*>(recs), 0, syms.size() * sizeof(BaseAttr));
  for (size_t i = 0; i < syms.size(); ++i) {
    const sim::Symbol* s = syms[i];
    if (!s) continue;
    BaseAttr& r = recs[i];
    FillInfo(u, *s, r.info);
    r.symbolClass = static_cast<int16_t>(s->typeCode);
    r.subType = static_cast<int16_t>(s->subType);
    r.decimals = static_cast<int16_t>(s->decimals);
    r.subExchange = s->subExchange;
    CopyId(r.currency, sizeof r.currency, s->currency);
    r.lotSize = s->lotSize;
    r.multiplier = s->multiplier;
    r.reference = s->refPrice;
    r.contractMonth = s->contractMonth;
    r.expiry = s->expiry;
    r.callPut = s->callPut;
    CopyId(r.underlying, sizeof r.underlying, s->underlying);
    r.strike = s->strike;
    CopyId(r.industry, sizeof r.industry, s->industry);
    CopyId(r.benchmark, sizeof r.benchmark, s->benchmark);
    CopyId(r.product, sizeof r.product, ProductCode(*s));
  }
  *out = recs;
  *count = static_cast<int>(syms.size());
  return TRUE;
}

// A series' week code as record 3 gives it: "W" and its week (6 the monthly contract).
namespace {
// A week entry "W2" becomes ";V5=W;V6=2"; a missing or one-character entry counts as the monthly
// contract.
std::string WeekFields(const sim::Symbol& s) {
  auto it = s.extra.find("week");
  if (it == s.extra.end() || it->second.size() < 2) return ";V5=W;V6=6";
  return ";V5=" + it->second.substr(0, 1) + ";V6=" + it->second.substr(1);
}
}  // namespace

// An option underlying's series (relation 4) and its linked futures, months
// ascending (relation 3 lists the futures, then the series).
namespace {
std::vector<std::string> OptionRelation(sim::Market& m, const std::string& under, int relation) {
  const sim::Universe& u = m.GetUniverse();
  // The series and contracts still trading: what expired is listed no more.
  const int today = sim::Clock::LocalDate(m.GetClock().NowMs(), 480);
  std::vector<std::string> series, futures;
  for (const sim::Symbol& s : u.Symbols()) {
    // An expiry of 0 counts as no expiry, and a contract that expires today is still listed.
    if (s.underlying != under || (s.expiry && s.expiry < today)) continue;
    if (s.type == sim::SymbolType::Option) series.push_back(s.id);
    else if (relation == 3 && s.type == sim::SymbolType::Future) futures.push_back(s.id);
  }
  // Without option series the answer is empty, even if futures on the same underlying exist.
  if (series.empty()) return {};
  if (relation == 4) return series;
  futures.insert(futures.end(), series.begin(), series.end());
  return futures;
}
// The futures product an option underlying links to, as record 17 gives it:
// the code before the month and a '*' ("TXF*"); empty when none.
std::string LinkedFuturesPattern(const sim::Universe& u, const sim::Symbol& under) {
  bool options = false;
  std::string pattern;
  for (const sim::Symbol& s : u.Symbols()) {
    // One pass looks for two things: whether options exist, and the first future whose code
    // contains its month. The text before the month is kept, so a code "TXF" followed by the month
    // gives "TXF*".
    if (s.underlying != under.id) continue;
    if (s.type == sim::SymbolType::Option) options = true;
    if (pattern.empty() && s.type == sim::SymbolType::Future && s.contractMonth) {
      const std::string mm = std::to_string(s.contractMonth);
      const size_t at = s.code.find(mm);
      if (at != std::string::npos && at > 0) pattern = s.code.substr(0, at) + "*";
    }
  }
  return options ? pattern : std::string();
}
}  // namespace

BOOL VeltGetExtendAttr(int number, const char* ids, ExtAttr** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  std::vector<const sim::Symbol*> syms = Lookup(u, ids);
  // Fails just when no id was given. An unknown id gets a record with its number and an empty
  // text, unlike VeltGetBaseAttrs, which fails when all are unknown.
  if (syms.empty()) return FALSE;
  ExtAttr* recs = new ExtAttr[syms.size()];
  std::memset(static_cast<void*>(recs), 0, syms.size() * sizeof(ExtAttr));
  for (size_t i = 0; i < syms.size(); ++i) {
    recs[i].number = static_cast<int16_t>(number);
    const sim::Symbol* s = syms[i];
    if (!s) continue;
    std::string t;
    switch (number) {
      case 3:  // derivative series
        if (s->contractMonth)
          t = "V1=" + std::to_string(s->contractMonth / 100) + ";V2=" + std::to_string(s->contractMonth % 100) +
              ";V3=" + std::to_string(s->strike / sim::kUnitsPerPrice) + ";V4=" + std::string(1, s->callPut) +
              WeekFields(*s);
        break;
      case 10:
      case 101:  // related symbol / base stock; record 10 of an index: its component group
        // An index asked for record 10 ends in this branch: without a component group its text
        // stays empty and the underlying is not tried.
        if (number == 10 && s->type == sim::SymbolType::Index) {
          auto it = s->extra.find("components");
          if (it != s->extra.end() && !it->second.empty()) t = "V1=" + it->second;
        } else if (!s->underlying.empty()) {
          t = "V1=" + s->underlying;
          // An option's record 101 also says call or put, as record 3 does.
          if (number == 101 && s->type == sim::SymbolType::Option && (s->callPut == 'C' || s->callPut == 'P'))
            t += ";V4=" + std::string(1, s->callPut);
        }
        else if (!s->related.empty())
          t = "V1=" + s->related.front();
        break;
      case 17:
        // The sources are tried in order: the symbol's benchmark, the futures pattern of an option
        // underlying, then the symbol a continuous option is quoted at.
        if (!s->benchmark.empty()) {
          t = "V1=" + s->benchmark;
        } else if (std::string linked = LinkedFuturesPattern(u, *s); !linked.empty()) {
          t = "V1=" + linked;
        } else if (auto q = s->extra.find("quoted"); q != s->extra.end()) {
          // A continuous option id: the nearest futures contract of the symbol it is quoted at.
          const std::vector<std::string> near = OptionRelation(*m, q->second, 3);
          const sim::Symbol* f = near.empty() ? nullptr : u.FindSymbol(near.front());
          // The list starts with the futures, but holds just option series when there are none, so
          // the type of its first entry must be checked.
          if (f && f->type == sim::SymbolType::Future) t = "V1=" + f->id;
        }
        break;
      case 12: {  // the related ids a board's tags read; else the symbol it relates to
        auto it = s->extra.find("ext12");
        if (it != s->extra.end())
          t = it->second;
        else if (!s->underlying.empty())
          t = "V1=" + s->underlying;
        break;
      }
      case 9:
      case 11: {  // plain figures of the symbol, steady per id
        // Three groups of digits of one hash: 123456789 would give V1=789, V2=456 and V3=23. Id
        // and number go in together, so records 9 and 11 of a symbol are hashed separately.
        const size_t h = std::hash<std::string>()(s->id + std::to_string(number));
        t = "V1=" + std::to_string(h % 1000) + ";V2=" + std::to_string(h / 1000 % 1000) + ";V3=" +
            std::to_string(h / 1000000 % 100);
        break;
      }
      case 8: {  // the book levels the quote windows show
        auto it = s->extra.find("ext8");
        t = it != s->extra.end() ? it->second : std::string("V1=5");
        break;
      }
      default: {
        // Other numbers are answered from the scenario: record 20 reads the entry "ext20". Without
        // an entry the text stays empty.
        auto it = s->extra.find("ext" + std::to_string(number));
        if (it != s->extra.end()) t = it->second;
        break;
      }
    }
    // Cuts a text that is longer than the field.
    CopyId(recs[i].text, sizeof recs[i].text, t);
  }
  *out = recs;
  *count = static_cast<int>(syms.size());
  return TRUE;
}

BOOL VeltGetSpreadRule(VeltSpreadRule** out, int* count) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const auto& rules = m->GetUniverse().TickRules();
  // At least one element is allocated, so the pointer is not null even when the count is 0.
  auto* recs = new VeltSpreadRule[rules.empty() ? 1 : rules.size()];
  std::memset(static_cast<void*>(recs), 0, (rules.empty() ? 1 : rules.size()) * sizeof(VeltSpreadRule));
  for (size_t i = 0; i < rules.size(); ++i) {
    const sim::TickRule& r = rules[i];
    VeltSpreadRule& o = recs[i];
    // Rule numbers start at 1.
    o.number = static_cast<uint16_t>(i + 1);
    // The most decimals (of the model's four) whose ticks fit 16 bits and
    // whose bounds are whole in them.
    int decimals = 4;
    for (; decimals > 0; --decimals) {
      // The model's prices have four decimals, so 4 decimals give scale 1 and 2 give scale 100. A
      // single open band with tick 100000 is too large for 16 bits at scale 1 but fits at scale
      // 10, which gives 3 decimals and the tick 10000.
      const int64_t scale = static_cast<int64_t>(std::pow(10, 4 - decimals));
      bool fits = true;
      for (const sim::TickBand& b : r.bands)
        fits = fits && b.tick % scale == 0 && b.tick / scale <= 65535 && b.upTo % scale == 0 &&
               b.upTo / scale <= INT32_MAX;
      if (fits) break;
    }
    const int64_t scale = static_cast<int64_t>(std::pow(10, 4 - decimals));
    o.decimals = static_cast<uint16_t>(decimals);
    // A single band without an upper bound is one tick for all prices: it goes into fixedTick and
    // the bands stay zero.
    if (r.bands.size() == 1 && r.bands[0].upTo == 0) {
      o.fixedTick = static_cast<uint16_t>(r.bands[0].tick / scale);
      continue;
    }
    int64_t lower = 0;
    // The record has room for 16 bands. Each begins where the one before ended, and an upper bound
    // of 0 in the model, meaning open, is written as -1.
    for (size_t k = 0; k < r.bands.size() && k < 16; ++k) {
      const sim::TickBand& b = r.bands[k];
      o.bands[k].lower = static_cast<int32_t>(lower / scale);
      o.bands[k].upper = b.upTo == 0 ? -1 : static_cast<int32_t>(b.upTo / scale);
      o.bands[k].tick = static_cast<uint16_t>(b.tick / scale);
      lower = b.upTo;
    }
  }
  *out = recs;
  *count = static_cast<int>(rules.size());
  return TRUE;
}

BOOL VeltClearBuffer(const char*, int, const char*) {
  // The simulated service keeps no per-caller buffers: nothing to drop.
  return Market() ? TRUE : FALSE;
}

BOOL VeltGetExch(ExchInfo** out, int* count, int) {
  if (!out || !count) return FALSE;
  *out = nullptr;
  *count = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const auto& ex = m->GetUniverse().Exchanges();
  // A universe without exchanges is a failure here, not an empty answer.
  if (ex.empty()) return FALSE;
  ExchInfo* r = new ExchInfo[ex.size()];
  std::memset(static_cast<void*>(r), 0, ex.size() * sizeof(ExchInfo));
  for (size_t i = 0; i < ex.size(); ++i) {
    r[i].number = static_cast<int16_t>(ex[i].number);
    veltmsg::CopyText(r[i].name, sizeof r[i].name, ex[i].name);
    CopyId(r[i].code, sizeof r[i].code, ex[i].code);
    r[i].order = static_cast<int16_t>(ex[i].order);
    r[i].utcOffsetMinutes = static_cast<int16_t>(ex[i].utcOffsetMinutes);
  }
  *out = r;
  *count = static_cast<int>(ex.size());
  return TRUE;
}

void VeltFreeBuffer(void* p) { delete[] static_cast<char*>(p); }

int VeltAddQuote(const char* ids, int, int) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) {
    LogOnce("VeltAddQuote without market data");
    return 0;
  }
  std::vector<int> syms = Resolve(m->GetUniverse(), ids);
  if (syms.empty()) return 0;
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  // The indexes were resolved without the lock; if another market was attached since, they would
  // point to other symbols.
  if (p.market != m) return 0;
  for (int s : syms) ++p.subs[s];
  // Handles start at 1, so 0 can stand for failure. The handle keeps exactly the list that was
  // counted, repeats included, so that removing it takes back the same amounts.
  int h = p.nextHandle++;
  p.handles[h] = std::move(syms);
  return h;
}

BOOL VeltUpdateQuote(int handle, const char* ids, int, int) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  std::vector<int> syms = Resolve(m->GetUniverse(), ids);
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  auto it = p.handles.find(handle);
  if (it == p.handles.end()) return FALSE;
  for (int s : syms) ++p.subs[s];  // add first: a symbol in both lists never drops to 0
  for (int s : it->second) --p.subs[s];
  // A list without a known id is accepted: the handle stays valid and holds no symbols.
  it->second = std::move(syms);
  return TRUE;
}

BOOL VeltRemoveQuote(int handle, int, int) {
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  auto it = p.handles.find(handle);
  if (it == p.handles.end()) return FALSE;
  for (int s : it->second) --p.subs[s];
  p.handles.erase(it);
  return TRUE;
}

// Fills the caller's buffer in place. An entry is the id, a VeltQuoteAttr whose fieldCount the
// caller has set, then fieldCount pairs of 8 bytes. Unknown ids are stepped over and left as they
// were, and the result is TRUE when at least one was filled.
BOOL VeltGetQuote(void* buffer, int length, int count, const char*) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !buffer || count <= 0) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  unsigned char* b = static_cast<unsigned char*>(buffer);
  int pos = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    // Checked before fieldCount is read, and again below with the fields included, so the walk
    // stays inside length. Entries filled before a refusal keep their values.
    if (pos + kVeltQuoteIdLen + static_cast<int>(sizeof(VeltQuoteAttr)) > length) return FALSE;
    char id[kVeltQuoteIdLen + 1] = {};
    std::memcpy(id, b + pos, kVeltQuoteIdLen);
    // Ids may be padded with blanks or zeros; both are cut from the end.
    for (int k = kVeltQuoteIdLen - 1; k >= 0 && (id[k] == ' ' || id[k] == 0); --k) id[k] = 0;
    VeltQuoteAttr* a = reinterpret_cast<VeltQuoteAttr*>(b + pos + kVeltQuoteIdLen);
    int room = a->fieldCount;
    if (room < 0 || pos + kVeltQuoteIdLen + static_cast<int>(sizeof(VeltQuoteAttr)) + room * 8 > length) return FALSE;
    unsigned char* data = reinterpret_cast<unsigned char*>(a + 1);  // not aligned
    const sim::Symbol* s = id[0] ? u.FindSymbol(id) : nullptr;
    if (s) {
      sim::Quote q = m->GetQuote(s->index);
      const sim::Exchange* e = ExchangeOf(u, *s);
      int off = e ? e->utcOffsetMinutes : 480;
      CopyId(a->id, sizeof a->id, s->id);
      a->exchange = static_cast<int16_t>(e ? e->number : 0);
      a->symbolClass = static_cast<int16_t>(s->typeCode);
      a->decimals = s->decimals;
      a->date = q.date;
      a->tradeCount = q.tradeCount;
      for (int k = 0; k < room; ++k) {
        // Room beyond the known fields is filled with field number 0 and no value.
        int f = k < kVeltQuoteFieldCount ? kVeltQuoteFields[k] : 0;
        int64_t v = sim::kNoValue;
        // Fields 51 and 52 are taken from the volumes directly. A last volume of 0 means that no
        // trade has happened and is given as no value.
        if (f == 51)
          v = q.lastVolume ? q.lastVolume : sim::kNoValue;
        else if (f == 52)
          v = q.volume;
        else if (f)
          v = q.Field(f, off);
        if (v > INT32_MAX || v < INT32_MIN) v = sim::kNoValue;
        int32_t pair[2] = {f, static_cast<int32_t>(v)};
        // The pair is the field number and its value. It is copied bytewise because the data may
        // lie at an unaligned address.
        std::memcpy(data + 8 * k, pair, 8);
      }
      VeltBackProcHeld(s->index);
      any = true;
    }
    pos += kVeltQuoteIdLen + static_cast<int>(sizeof(VeltQuoteAttr)) + room * 8;
  }
  return any ? TRUE : FALSE;
}

namespace {
void RaiseAlerts(sim::Market& m, int symbol) {
  Proxy& p = P();
  VeltAlertTSCallback cb;
  size_t from;
  {
    std::lock_guard<std::mutex> g(p.lock);
    if (p.alerts[symbol] <= 0 || !p.alertCb) return;
    cb = p.alertCb;
    // The cursor is the number of trades already told: at 10 with three new trades, those with
    // index 10 to 12 are raised and it moves to 13.
    from = p.alertCursor[symbol];
  }
  std::vector<sim::Trade> trades = m.GetTrades(symbol, from);
  {
    std::lock_guard<std::mutex> g(p.lock);
    // Moved on before the callbacks, which run without the lock, so a callback may add or remove
    // alerts itself.
    p.alertCursor[symbol] = from + trades.size();
  }
  const sim::Universe& u = m.GetUniverse();
  const sim::Symbol& s = u.Symbols()[symbol];
  const sim::Exchange* e = ExchangeOf(u, s);
  for (const sim::Trade& t : trades) {
    unsigned char rec[kVeltAlertTSSize] = {};
    int16_t ex = static_cast<int16_t>(e ? e->number : 0);
    std::memcpy(rec, &ex, 2);
    // The layout is packed: exchange as i16 at 0, the code padded with blanks in 25 bytes from 2,
    // then time, price and volume as i32 from 27, which puts the side at 27 + 12 = 39.
    std::memset(rec + 2, ' ', 25);
    std::memcpy(rec + 2, s.code.data(), std::min<size_t>(s.code.size(), 25));
    int32_t v[3] = {sim::Clock::LocalTime(t.timeMs, e ? e->utcOffsetMinutes : 480), t.price,
                    static_cast<int32_t>(t.volume)};
    std::memcpy(rec + 27, v, sizeof v);
    rec[39] = static_cast<unsigned char>(t.side);
    cb(rec, kVeltAlertTSSize);
  }
}
}  // namespace

BOOL VeltAddAlertTSEvent(VeltAlertTSCallback cb) {
  if (!cb) return FALSE;
  std::lock_guard<std::mutex> g(P().lock);
  if (P().alertCb && P().alertCb != cb) return FALSE;  // one callback per process
  P().alertCb = cb;
  // The same callback may register several times and stays until it was removed as often.
  ++P().alertListeners;
  return TRUE;
}

BOOL VeltRemoveAlertTSEvent(VeltAlertTSCallback cb) {
  std::lock_guard<std::mutex> g(P().lock);
  if (!cb || P().alertCb != cb) return FALSE;
  if (--P().alertListeners == 0) P().alertCb = nullptr;
  return TRUE;
}

BOOL VeltAddAlertTS(const char* ids) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !ids) return FALSE;
  std::vector<int> syms = Resolve(m->GetUniverse(), ids);
  if (syms.empty()) return FALSE;
  std::vector<size_t> counts;
  // Counted before the lock is taken, so the market is not called with it held.
  for (int s : syms) counts.push_back(m->GetTrades(s).size());  // alert from now on
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  if (p.market != m) return FALSE;
  for (size_t i = 0; i < syms.size(); ++i) {
    // Just the first add sets the cursor. A further one leaves it, since moving it would skip
    // trades that the worker has not raised yet.
    if (p.alerts[syms[i]]++ == 0) p.alertCursor[syms[i]] = counts[i];
  }
  ++p.alertTexts[ids];
  return TRUE;
}

BOOL VeltRemoveAlertTS(const char* ids) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !ids) return FALSE;
  Proxy& p = P();
  std::vector<int> syms = Resolve(m->GetUniverse(), ids);
  std::lock_guard<std::mutex> g(p.lock);
  auto it = p.alertTexts.find(ids);
  if (it == p.alertTexts.end()) return FALSE;  // only the identical text undoes an add
  if (--it->second == 0) p.alertTexts.erase(it);
  for (int s : syms) --p.alerts[s];
  return TRUE;
}

namespace {
// The job holds its market, so it can finish on it after another was attached. aborted is atomic
// because the abort may come from another thread while a step runs.
struct BackHistJob {
  std::shared_ptr<sim::Market> market;
  std::vector<int> symbols;
  sim::BarPeriod period = sim::BarPeriod::Daily;
  std::atomic<bool> aborted{false};
  int steps = 0;
  static constexpr int kChunk = 20;
};
}  // namespace

BOOL VeltNewBackHistObj(int exchange, int type, int, int freq, const char*, void** obj, int& steps, int) {
  steps = 0;
  if (!obj) return FALSE;
  *obj = nullptr;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  const sim::Exchange* e = u.FindExchange(exchange);
  if (!e) {
    LogOnce("back history: no exchange " + std::to_string(exchange));
    return FALSE;
  }
  auto job = std::make_unique<BackHistJob>();
  job->market = m;
  // Frequency 9 is weekly and 10 monthly; other values give daily bars.
  job->period = freq == 9 ? sim::BarPeriod::Weekly : freq == 10 ? sim::BarPeriod::Monthly : sim::BarPeriod::Daily;
  for (const sim::Symbol* s : u.OfExchange(e->code))
    if (type == 0 || s->typeCode == type) job->symbols.push_back(s->index);
  if (job->symbols.empty()) return FALSE;
  // Rounded up: 41 symbols give (41 + 19) / 20 = 3 steps, the last with a single symbol.
  job->steps = static_cast<int>((job->symbols.size() + BackHistJob::kChunk - 1) / BackHistJob::kChunk);
  steps = job->steps;
  *obj = job.release();
  return TRUE;
}

// Step k covers the symbols from 20 * k up to the end of its chunk; of 41 symbols, step 2 covers
// index 40 alone. The bars are requested from the market but not handed to the caller.
BOOL VeltBackHistExec(void* obj, int step) {
  auto* job = static_cast<BackHistJob*>(obj);
  if (!job || step < 0 || step >= job->steps || job->aborted) return FALSE;
  const sim::Universe& u = job->market->GetUniverse();
  size_t end = std::min(job->symbols.size(), static_cast<size_t>(step + 1) * BackHistJob::kChunk);
  for (size_t i = static_cast<size_t>(step) * BackHistJob::kChunk; i < end; ++i) {
    // Looked at before each symbol, so an abort takes effect inside a step too.
    if (job->aborted) return FALSE;
    int s = job->symbols[i];
    int today = job->market->TradingDate(u.Symbols()[s].exchange);
    job->market->GetBars(s, job->period, u.BaseDate(), today, false);
  }
  return job->aborted ? FALSE : TRUE;
}

BOOL VeltBackHistAbort(void* obj) {
  auto* job = static_cast<BackHistJob*>(obj);
  if (!job) return FALSE;
  // There is no way back: later steps of this object fail, and it still has to be released.
  job->aborted = true;
  return TRUE;
}

void VeltReleaseBackHistObj(void* obj) { delete static_cast<BackHistJob*>(obj); }

std::vector<int> VeltSimSubscribed() {
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  std::vector<int> out;
  // Gives each subscribed symbol once, in the order of the symbol list, however many handles hold
  // it.
  for (size_t i = 0; i < p.subs.size(); ++i)
    if (p.subs[i] > 0) out.push_back(static_cast<int>(i));
  return out;
}

BOOL VeltSimWatchFixPage(const char* id, int page, bool watch) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !id) return FALSE;
  const int symbol = m->GetUniverse().IndexOf(id);
  sim::FixPageAttr attr;
  std::string data;
  // The page is built here to learn whether the symbol has it, and its content is the starting
  // point for a first watch. Building it before the lock keeps the market call outside.
  if (symbol < 0 || !sim::FixPage(*m, symbol, page, attr, &data)) return FALSE;
  Proxy& p = P();
  std::lock_guard<std::mutex> g(p.lock);
  if (watch) {
    PageWatch& w = p.pages[symbol][page];
    if (w.count++ == 0) w.last = data;  // changes are told from here on
    return TRUE;
  }
  auto it = p.pages.find(symbol);
  if (it == p.pages.end()) return FALSE;
  auto pw = it->second.find(page);
  if (pw == it->second.end()) return FALSE;
  if (--pw->second.count == 0) it->second.erase(pw);
  // An empty entry must go: OnMarket marks a symbol as long as it has an entry in pages.
  if (it->second.empty()) p.pages.erase(it);
  return TRUE;
}

// ---- symbol handles

namespace {
// The symbol pointer points into the market's universe, so the handle stays usable after the
// market is detached, until VeltReleaseSymbol.
struct SymbolHandle {
  std::shared_ptr<sim::Market> market;  // keeps the universe alive
  const sim::Symbol* symbol;
};

BOOL Entries(const sim::Universe& u, const std::vector<std::string>& ids, VeltSymbolEntry** entries, int* count) {
  std::vector<VeltSymbolEntry> out;
  for (const std::string& id : ids) {
    const sim::Symbol* s = u.FindSymbol(id);
    // Unknown ids are left out, so the count can be smaller than the list. With none left the
    // answer is TRUE with a null pointer and count 0.
    if (!s) continue;
    VeltSymbolEntry e{};
    const sim::Exchange* x = ExchangeOf(u, *s);
    e.exchange = static_cast<int16_t>(x ? x->number : 0);
    CopyId(e.id, sizeof e.id, s->id);
    out.push_back(e);
  }
  *count = static_cast<int>(out.size());
  *entries = out.empty() ? nullptr : new VeltSymbolEntry[out.size()];
  if (!out.empty()) std::memcpy(static_cast<void*>(*entries), out.data(), out.size() * sizeof(VeltSymbolEntry));
  return TRUE;
}
}  // namespace

void* VeltGetSymbol(const char* id) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !id) return nullptr;
  // Reads 20 bytes at most, so a full field without a terminator is accepted.
  std::string text(id, strnlen(id, 20));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const sim::Symbol* s = m->GetUniverse().FindSymbol(text);
  return s ? new SymbolHandle{m, s} : nullptr;
}

void VeltReleaseSymbol(void* symbol) { delete static_cast<SymbolHandle*>(symbol); }

BOOL VeltGetSymbolBenchmark(void* symbol, VeltSymbolEntry** entries, int* count) {
  if (!symbol || !entries || !count) return FALSE;
  const auto* h = static_cast<const SymbolHandle*>(symbol);
  std::vector<std::string> ids;
  if (!h->symbol->benchmark.empty()) ids.push_back(h->symbol->benchmark);
  return Entries(h->market->GetUniverse(), ids, entries, count);
}


namespace {
// Relation 6: the index over the stock's industry group (its "components"),
// then its market's index; a symbol with neither has none.
std::vector<std::string> IndexRelation(const sim::Universe& u, const sim::Symbol& s) {
  std::vector<std::string> ids;
  // Symbols other than stocks, and stocks without an industry, have no index here, not even the
  // market's.
  if (s.type != sim::SymbolType::Stock || s.industry.empty()) return ids;
  // Industry "24" gives the group "G03240"; the first index whose components name that group is
  // taken.
  const std::string group = "G03" + s.industry + "0";
  for (const sim::Symbol& x : u.Symbols()) {
    auto it = x.extra.find("components");
    if (x.type == sim::SymbolType::Index && it != x.extra.end() && it->second == group) {
      ids.push_back(x.id);
      break;
    }
  }
  const std::string market = s.subExchange == 'O' ? "OTC.TW" : "TSE.TW";
  if (s.exchange == "TW" && u.FindSymbol(market)) ids.push_back(market);
  return ids;
}
}  // namespace

BOOL VeltGetSymbolRelation(void* symbol, int relation, VeltSymbolEntry** entries, int* count) {
  if (!symbol || !entries || !count || relation < 1 || relation > 7) return FALSE;
  const auto* h = static_cast<const SymbolHandle*>(symbol);
  // Relations 3 and 4 with nothing to list go on to the refusal below and return FALSE, whereas
  // relations 6 and 7 may answer TRUE with no entries. Relations 1, 2 and 5 end in the refusal.
  if (relation == 3 || relation == 4) {
    std::vector<std::string> ids = OptionRelation(*h->market, h->symbol->id, relation);
    if (!ids.empty()) return Entries(h->market->GetUniverse(), ids, entries, count);
  }
  if (relation == 6) return Entries(h->market->GetUniverse(), IndexRelation(h->market->GetUniverse(), *h->symbol), entries, count);
  if (relation != 7) {
    LogOnce("the market has no symbols of relation " + std::to_string(relation));
    *entries = nullptr;
    *count = 0;
    return FALSE;
  }
  return Entries(h->market->GetUniverse(), h->symbol->related, entries, count);
}

namespace {
constexpr int kRefreshSettingFlags = 0x10000 | 0x20000 | 0x80000;
constexpr int kRefreshGroupFlags = 0x800000;
// There is one session per process. aborted is atomic, so a running step can read it without the
// lock.
struct RefreshSession {
  std::mutex lock;
  bool open = false;
  std::atomic<bool> aborted{false};
  std::function<void()> gate;
};
RefreshSession& Refresh() {
  static RefreshSession s;
  return s;
}
// FALSE when no session is open or it was aborted; runs the test gate first.
bool RefreshStep() {
  RefreshSession& r = Refresh();
  std::function<void()> gate;
  {
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.open) return false;
    gate = r.gate;
  }
  // Called without the lock, so that VeltRefreshAbort can get in while the gate holds a step back.
  if (gate) gate();
  return !r.aborted;
}
}  // namespace

void VeltSimSetBuildGate(std::function<void()> gate) {
  std::lock_guard<std::mutex> g(Build().lock);
  Build().gate = std::move(gate);
}

void VeltSimSetRefreshGate(std::function<void()> gate) {
  std::lock_guard<std::mutex> g(Refresh().lock);
  Refresh().gate = std::move(gate);
}

BOOL VeltRefreshBegin(const char*, const char*) {
  RefreshSession& r = Refresh();
  std::lock_guard<std::mutex> g(r.lock);
  if (r.open) {
    LogOnce("refresh: a session is open already");
    return FALSE;
  }
  if (!Market()) return FALSE;
  r.open = true;
  // An abort ends with its session and does not reach into the next one.
  r.aborted = false;
  return TRUE;
}

// The settings and groups are what the market's universe holds: reading them
// again is a pass over its exchanges and symbols.
static BOOL RefreshFlags(int flags, int known, int* done) {
  if (done) *done = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m) return FALSE;
  int got = 0;
  // An unsigned bit is needed: shifting it past the top gives 0 and ends the loop. Flags 0x30000
  // for the settings are both known and give TRUE; with 0x40000 added, done still reports 0x30000
  // but the result is FALSE.
  for (unsigned b = 1; b; b <<= 1) {
    const int bit = static_cast<int>(b);
    if (!(flags & bit)) continue;
    // An abort leaves done at 0, even when earlier flags were already passed.
    if (!RefreshStep()) return FALSE;
    if (known & bit) got |= bit;
  }
  if (done) *done = got;
  return got == flags ? TRUE : FALSE;
}

BOOL VeltRefreshSetting(int flags, int* done, int) { return RefreshFlags(flags, kRefreshSettingFlags, done); }

BOOL VeltRefreshGroup(int flags, int* done, int, const char*) { return RefreshFlags(flags, kRefreshGroupFlags, done); }

BOOL VeltRefreshSymbol(int exchange, int* done, int, int) {
  if (done) *done = 0;
  std::shared_ptr<sim::Market> m = Market();
  if (!m || !RefreshStep()) return FALSE;
  const sim::Universe& u = m->GetUniverse();
  const sim::Exchange* e = u.FindExchange(exchange);
  if (!e) {
    LogOnce("refresh: no exchange " + std::to_string(exchange));
    return FALSE;
  }
  size_t n = 0;
  for (const sim::Symbol* s : u.OfExchange(e->code)) {
    (void)s;
    // The session is looked at once per hundred symbols: 250 symbols give four looks, at the
    // start, after 100, after 200 and at the end.
    if (++n % 100 == 0 && !RefreshStep()) return FALSE;
  }
  if (!RefreshStep()) return FALSE;
  if (done) *done = exchange;
  return TRUE;
}

BOOL VeltRefreshAbort() {
  RefreshSession& r = Refresh();
  std::lock_guard<std::mutex> g(r.lock);
  if (!r.open) return FALSE;
  // The session stays open, so VeltRefreshEnd is still needed before another can begin.
  r.aborted = true;
  return TRUE;
}

BOOL VeltRefreshEnd() {
  RefreshSession& r = Refresh();
  std::lock_guard<std::mutex> g(r.lock);
  if (!r.open) return FALSE;
  r.open = false;
  r.aborted = false;
  return TRUE;
}

BOOL VeltSymbolInfoToLog(int) {
  std::shared_ptr<sim::Market> m = Market();
  if (!m) {
    LogOnce("symbol information without market data");
    return FALSE;
  }
  const sim::Universe& u = m->GetUniverse();
  std::map<std::string, int> perExchange;
  for (const sim::Symbol& s : u.Symbols()) {
    const sim::Exchange* e = ExchangeOf(u, s);
    // Symbols whose exchange is not found are counted under "?".
    perExchange[e ? e->code : std::string("?")]++;
  }
  std::string text = "symbol information:";
  for (const auto& [code, n] : perExchange) text += " " + code + "=" + std::to_string(n);
  std::fprintf(stderr, "VeltProxy: %s\n", text.c_str());
  return TRUE;
}

BOOL VeltGetTradeSymbolInfo2(const char* id, SymbolInfo* out) {
  // One id is expected, so a list is refused here.
  if (!id || !*id || !out || std::strchr(id, ',')) return FALSE;
  char trade[20] = {};
  // The code itself is not used. The call refuses unknown ids, group codes, indexes and symbols of
  // type Other, so the lookup below gives one record.
  if (!VeltGetTradeID(id, trade)) return FALSE;
  SymbolInfo* recs = nullptr;
  int count = 0;
  const BOOL found = VeltGetSymbolInfos(id, &recs, &count) && count > 0;
  if (found) *out = recs[0];
  // Reached on failure too; deleting a null pointer does nothing.
  delete[] recs;
  return found;
}
