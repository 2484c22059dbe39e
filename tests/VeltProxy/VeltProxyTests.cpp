// The proxy's directory, attributes, snapshots, time and notifications.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "TempDir.h"
#include "MsgVeltSim.h"
#include "VeltTestSupport.h"
#include "VeltTrade.h"
#include "sim/Stats.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// Drives the proxy's calls against a simulated market and checks the answers. In the notification
// tests the clock moves by hand: Run or StepTo advances it and steps the market, VeltSimFlush
// waits for the proxy to post, and Pump dispatches the posted messages to a NotifyWindow, whose
// handler runs on the test's thread. Subscriptions come after VeltSInit, which is given the
// window. Tick alerts bypass the window and arrive on the proxy's thread, so a mutex guards what
// they record. The clock file and data start tests let VeltInitData build the market from a
// temporary directory.
std::vector<std::string> Ids(const SymbolInfo* r, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.emplace_back(r[i].id);
  return out;
}

class VeltProxyTest : public MarketFixture {
 protected:
  // The market at the Taiwan time of the first test day, what it revealed posted and taken.
  void StepTo(int hhmmss) {
    // Jumps to an absolute time, so a single Step covers the whole gap; Run, in contrast, advances
    // by a duration in small steps.
    market_->GetClock().SetTime(velttest::Tw(20260105, hhmmss));
    market_->Step();
    // The flush has to come before Pump: until the proxy has posted what the step revealed, the
    // queue may still be empty. A failed ASSERT here leaves only this helper, and the calling test
    // carries on.
    ASSERT_TRUE(VeltSimFlush(5000));
    Pump();
  }
};

TEST_F(VeltProxyTest, FindSymbolByCodeNameExchangeAndLimit) {
  SymbolInfo* r = nullptr;
  int n = 0;
  // On success the array belongs to the caller, hence the delete[] after each search that found
  // something.
  ASSERT_TRUE(VeltFindSymbol("2330", &r, &n, 0, 0, -1));
  ASSERT_GT(n, 0);
  EXPECT_STREQ(r[0].id, "2330.TW");
  EXPECT_STREQ(r[0].code, "2330");
  int exch = r[0].exchange;
  EXPECT_EQ(exch, 1);
  delete[] r;

  ASSERT_TRUE(VeltFindSymbol("台積", &r, &n, 0, 0, -1));  // a name part, CP950
  std::vector<std::string> ids = Ids(r, n);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "2330.TW"), ids.end());
  delete[] r;

  ASSERT_TRUE(VeltFindSymbol("TXO", &r, &n, 0, 0, 3));
  EXPECT_EQ(n, 3);
  delete[] r;

  ASSERT_TRUE(VeltFindSymbol("T", &r, &n, 2, 0, -1));  // only exchange 2 (TF)
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) EXPECT_EQ(int(r[i].exchange), 2) << r[i].id;
  delete[] r;

  // No match is still a success, with a count of 0 and a null array. r holds the address freed
  // above, so the null check also shows that the call resets its output. An empty search text, by
  // contrast, is a failure.
  EXPECT_TRUE(VeltFindSymbol("NOSUCHZZ", &r, &n, 0, 0, -1));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(r, nullptr);
  EXPECT_FALSE(VeltFindSymbol("", &r, &n, 0, 0, -1));
}

TEST_F(VeltProxyTest, EverySymbolOfTheUniverseIsFoundByItsId) {
  const auto& all = market_->GetUniverse().Symbols();
  ASSERT_GE(all.size(), 1500u);
  for (const sim::Symbol& s : all) {
    SymbolInfo* r = nullptr;
    int n = 0;
    ASSERT_TRUE(VeltFindSymbol(s.id.c_str(), &r, &n, 0, 0, -1));
    std::vector<std::string> ids = Ids(r, n);
    // Looks for the id anywhere in the result, because a search text may match several symbols and
    // the order is not what is tested here.
    EXPECT_NE(std::find(ids.begin(), ids.end(), s.id), ids.end()) << s.id;
    delete[] r;
  }
}

TEST_F(VeltProxyTest, BaseAttrsAreWalkedByOffsetAndMarkUnknownIds) {
  BaseAttr* r = nullptr;
  int n = 0;
  // The answer follows the order of the request: 0 is the option, 1 the unknown id, 2 the stock
  // and 3 the warrant.
  ASSERT_TRUE(VeltGetBaseAttrs("TXO202601C22000.TF,NOPE.TW,2330.TW,30000.TW", &r, &n, 1));
  ASSERT_EQ(n, 4);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(r);
  int16_t cls;
  // Reads the field through its byte offset, as a caller without the struct would; memcpy makes no
  // demand on alignment.
  std::memcpy(&cls, b + 94, 2);
  EXPECT_EQ(cls, sim::code::kOption);  // the maker's type codes, not the model's kinds
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 139), "TSE.TW");
  EXPECT_EQ(r[1].info.id[0], 0);  // unknown: a zeroed record keeps the order
  EXPECT_STREQ(r[2].info.id, "2330.TW");
  // EXPECT_EQ takes its arguments by reference, and a reference cannot bind to a packed field, so
  // the values go through locals.
  int lot = r[2].lotSize, decimals = r[2].decimals;  // packed: copy out first
  EXPECT_EQ(lot, 1000);
  EXPECT_EQ(decimals, 2);
  const int stockType = r[2].symbolClass, warrantType = r[3].symbolClass, warrantSub = r[3].subType;
  EXPECT_EQ(stockType, sim::code::kStock);
  EXPECT_EQ(warrantType, sim::code::kStock);  // a warrant is a stock of sub-type 2
  EXPECT_EQ(warrantSub, sim::code::kSubWarrant);
  EXPECT_EQ(r[3].info.attr, sim::code::kStock);
  delete[] r;
  // One unknown id among known ones leaves a zeroed record, but a list with no known id at all
  // fails the call.
  EXPECT_FALSE(VeltGetBaseAttrs("NOPE.TW", &r, &n, 1));
}

TEST_F(VeltProxyTest, ExtendedAttributesOfAnOptionSeries) {
  ExtAttr* r = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetExtendAttr(3, "TXO202601C22000.TF,2330.TW", &r, &n));
  ASSERT_EQ(n, 2);
  std::string t(r[0].text);
  EXPECT_NE(t.find("V1=2026"), std::string::npos) << t;
  // The semicolon closes the value: without it, V2=1 would also match V2=10, V2=11 or V2=12. The
  // id TXO202601C22000.TF thus splits into 2026, 1, 22000 and C.
  EXPECT_NE(t.find("V2=1;"), std::string::npos) << t;
  EXPECT_NE(t.find("V3=22000"), std::string::npos) << t;
  EXPECT_NE(t.find("V4=C"), std::string::npos) << t;
  EXPECT_EQ(r[1].text[0], 0);  // a stock has no series
  delete[] r;
}

TEST_F(VeltProxyTest, ExchangesComeInDefaultOrderWithTheirNameAtFive) {
  ExchInfo* r = nullptr;
  int n = 0;
  ASSERT_TRUE(VeltGetExch(&r, &n, 1));
  const auto& ex = market_->GetUniverse().Exchanges();
  ASSERT_EQ(n, int(ex.size()));
  const unsigned char* b = reinterpret_cast<const unsigned char*>(r);
  // Records are 184 bytes apart, so the name of the second one starts at 184 + 5 = 189. The loop
  // mixes these raw offsets with r[i], and both agree past the first record only if ExchInfo is
  // itself 184 bytes long.
  for (int i = 0; i < n; ++i) {
    int16_t num;
    std::memcpy(&num, b + 184 * i, 2);
    EXPECT_EQ(num, ex[i].number);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 184 * i + 5)), ex[i].name);
    EXPECT_STREQ(r[i].code, ex[i].code.c_str());
  }
  EXPECT_STREQ(r[0].code, "TW");
  delete[] r;
}

TEST_F(VeltProxyTest, ServerTimeFollowsTheMarketClock) {
  market_->GetClock().SetTime(velttest::Tw(20260105, 101502));
  market_->Step();
  // Time and date are plain decimal numbers: 10:15:02 reads as 101502, and a time before ten has
  // five digits, such as 90000 for nine o'clock.
  EXPECT_EQ(VeltGetServerTime(), 101502);
  EXPECT_EQ(VeltGetServerDate(), 20260105);
  // The text has 8 + 1 + 6 = 15 characters, so with its terminator it fills the buffer exactly.
  char t[16];
  ASSERT_TRUE(VeltGetServerTimeText(t, sizeof t));
  EXPECT_STREQ(t, "20260105-101502");
}

TEST_F(VeltProxyTest, QuoteSnapshotIsWalkedRecordByRecord) {
  // Thirty steps of a minute, from 09:00 to 09:30, so that both stocks have traded and their high
  // and low differ.
  Run(1800, 60);
  // A record is the id, then the attribute block, then the fields as pairs of two 32-bit numbers,
  // which makes 8 bytes a field.
  const int L = kVeltQuoteFieldCount * 8, rec = kVeltQuoteIdLen + int(sizeof(VeltQuoteAttr)) + L;
  std::vector<unsigned char> buf(2 * rec, 0);
  const char* ids[] = {"2330.TW", "2317.TW"};
  for (int i = 0; i < 2; ++i) {
    std::strcpy(reinterpret_cast<char*>(&buf[i * rec]), ids[i]);
    // The caller fills in two things before the call: the id, and how many field pairs the record
    // has room for.
    int32_t room = kVeltQuoteFieldCount;
    std::memcpy(&buf[i * rec + kVeltQuoteIdLen + offsetof(VeltQuoteAttr, fieldCount)], &room, 4);
  }
  ASSERT_TRUE(VeltGetQuote(buf.data(), int(buf.size()), 2, "app"));
  for (int i = 0; i < 2; ++i) {
    sim::Quote q = market_->GetQuote(Index(ids[i]));
    ASSERT_GT(q.last, 0);
    std::vector<int32_t> d(2 * kVeltQuoteFieldCount);
    std::memcpy(d.data(), &buf[i * rec + kVeltQuoteIdLen + sizeof(VeltQuoteAttr)], d.size() * 4);
    std::map<int, int32_t> f;
    // Each pair is a field number followed by its value, so the order of the fields does not
    // matter. Looking up a number that is not in the map yields 0, which is why last is first
    // asserted to be above 0: a missing field 48 cannot pass.
    for (int k = 0; k < kVeltQuoteFieldCount; ++k) f[d[2 * k]] = d[2 * k + 1];
    EXPECT_EQ(f[48], q.last) << ids[i];
    EXPECT_EQ(f[52], q.volume) << ids[i];
    EXPECT_EQ(f[6], q.reference) << ids[i];
    // The day's open, high and low, and the volume unit the windows scale by.
    ASSERT_GT(q.high, q.low) << ids[i];
    EXPECT_EQ(f[7], q.open) << ids[i];
    EXPECT_EQ(f[8], q.high) << ids[i];
    EXPECT_EQ(f[9], q.low) << ids[i];
    EXPECT_EQ(f[128], 1) << ids[i];
  }
  EXPECT_FALSE(VeltGetQuote(buf.data(), rec - 1, 2, "app"));  // too short for its records
}

TEST_F(VeltProxyTest, NotificationsGoOnlyToSubscribedSymbolsAndStopOnRemove) {
  std::set<std::string> seen;
  std::vector<uint64_t> serials;
  // Runs inside Pump on the test's own thread, so the two containers need no lock.
  NotifyWindow w([&](int, const unsigned char* rec) {
    seen.insert(reinterpret_cast<const char*>(rec));
    uint64_t s;
    std::memcpy(&s, rec + kVeltSerialOffset, 8);
    serials.push_back(s);
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  int h = VeltAddQuote("2330.TW,2317.TW", 1, 1);
  ASSERT_NE(h, 0);
  Run(600);
  Pump();
  EXPECT_EQ(seen, (std::set<std::string>{"2330.TW", "2317.TW"}));
  EXPECT_TRUE(std::is_sorted(serials.begin(), serials.end()));

  ASSERT_TRUE(VeltUpdateQuote(h, "2317.TW", 1, 1));
  // Drains what was still under way for the old list before seen is cleared; a late notice of
  // 2330.TW would otherwise count against the new list.
  Run(60);
  Pump();
  seen.clear();
  Run(600);
  Pump();
  EXPECT_EQ(seen, (std::set<std::string>{"2317.TW"}));

  ASSERT_TRUE(VeltRemoveQuote(h, 1, 1));
  // The first removal ends the handle, so the same call fails the second time.
  EXPECT_FALSE(VeltRemoveQuote(h, 1, 1));
  Run(60);
  Pump();
  int before = w.calls;
  Run(600);
  Pump();
  EXPECT_EQ(w.calls, before);
}

// Asked to stop (the close asks every component before joining any), the
// proxy's thread posts nothing more; the stop then joins it, and a new start
// posts again.
TEST_F(VeltProxyTest, AStopAskedPostsNoMoreNoticesAndANewStartPostsAgain) {
  NotifyWindow w([&](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_NE(VeltAddQuote("2330.TW,2317.TW", 1, 1), 0);
  Run(600);
  ASSERT_TRUE(VeltMsgFlush(5000));  // both threads are idle when asked
  Pump();
  ASSERT_GT(w.calls, 0);
  const int before = w.calls;
  VeltSAskStop();
  // The same ten minutes that brought notices before, in 60 steps of 10 seconds, but without the
  // wait for the proxy that Run ends with.
  for (int i = 0; i < 60; ++i) {
    market_->GetClock().Advance(10000);
    market_->Step();
  }
  // Joined before the pump: from here on the thread can post nothing, so Pump sees whatever it did
  // post and the count is final.
  VeltSFini();
  Pump();
  EXPECT_EQ(w.calls, before);

  // No new VeltAddQuote follows, yet notices come again: the subscription outlives the stop.
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  Run(600);
  Pump();
  EXPECT_GT(w.calls, before);
}

TEST_F(VeltProxyTest, ADayPhaseChangeIsAQuoteNoticeOfTheExchangesSubscribedSymbols) {
  // The statistics symbol never trades: its quote notices come only from the phase.
  std::vector<std::string> seen;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind == VELTS_QUOTE) seen.emplace_back(reinterpret_cast<const char*>(rec));
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const int h = VeltAddQuote("TSEADV.TW,TXF202602.TF", 1, 1);
  ASSERT_NE(h, 0);
  StepTo(142000);
  // The jump from 09:00 to 14:20 may bring notices of its own; they are dropped so that the counts
  // below belong to one step each.
  seen.clear();
  StepTo(142900);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "TSEADV.TW"), 0) << "odd-lot matching goes on";
  StepTo(143100);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "TSEADV.TW"), 1) << "the day is over";

  const int rec = kVeltQuoteIdLen + int(sizeof(VeltQuoteAttr)) + kVeltQuoteFieldCount * 8;
  std::vector<unsigned char> buf(rec, 0);
  std::strcpy(reinterpret_cast<char*>(buf.data()), "TSEADV.TW");
  int32_t room = kVeltQuoteFieldCount;
  std::memcpy(&buf[kVeltQuoteIdLen + offsetof(VeltQuoteAttr, fieldCount)], &room, 4);
  ASSERT_TRUE(VeltGetQuote(buf.data(), rec, 1, "app"));
  std::vector<int32_t> d(2 * kVeltQuoteFieldCount);
  std::memcpy(d.data(), &buf[kVeltQuoteIdLen + sizeof(VeltQuoteAttr)], d.size() * 4);
  std::map<int, int32_t> f;
  for (int k = 0; k < kVeltQuoteFieldCount; ++k) f[d[2 * k]] = d[2 * k + 1];
  EXPECT_EQ(f[714], static_cast<int>(sim::DayPhase::DayOver));
  // The field holds the character code of '0', which is 48, so a missing field, read from the map
  // as 0, would fail.
  EXPECT_EQ(f[5], '0');
  ASSERT_TRUE(VeltRemoveQuote(h, 1, 1));
}

// The statistics symbol's snapshot lists move with its exchange's trades:
// its subscribers hear of them as new ticks, once a market second at most.
TEST_F(VeltProxyTest, TheStatisticsSymbolsListsAreToldAsTheStocksTrade) {
  std::vector<std::vector<uint16_t>> told;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_TICK || std::strcmp(reinterpret_cast<const char*>(rec), "TSEADV.TW") != 0) return;
    int32_t n;
    std::memcpy(&n, rec + 20, 4);
    // The record carries a count at 20 and that many 16-bit list numbers from 24 on; a count of 3
    // takes the bytes 24 to 29. A negative count becomes 0, since as a size_t it would be
    // enormous.
    std::vector<uint16_t> lists(static_cast<size_t>(std::max(n, 0)));
    std::memcpy(lists.data(), rec + 24, lists.size() * 2);
    told.push_back(lists);
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const int h = VeltAddQuote("TSEADV.TW", 1, 1);
  ASSERT_NE(h, 0);
  StepTo(100000);
  told.clear();
  StepTo(100010);
  ASSERT_FALSE(told.empty()) << "the stocks traded for ten seconds";
  // One step covers ten market seconds, so at one notice a second at most there can be no more
  // than ten.
  EXPECT_LE(told.size(), 10u);
  for (const auto& lists : told) EXPECT_NE(std::find(lists.begin(), lists.end(), 11), lists.end());
  ASSERT_TRUE(VeltRemoveQuote(h, 1, 1));
  told.clear();
  StepTo(100020);
  EXPECT_TRUE(told.empty()) << "no subscriber";
}

TEST_F(VeltProxyTest, FrameSummaryCountsStoredFetchedAndRefusedRecords) {
  int a0 = 0, b0 = 0, c0 = 0, t0 = 0;
  // The counters may already have moved in earlier tests, so the checks below compare differences
  // from this reading.
  ASSERT_TRUE(VeltGetFrameSummary(&a0, &b0, &c0, &t0));
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const time_t start = std::time(nullptr);
  ASSERT_NE(VeltAddQuote("2330.TW", 1, 1), 0);
  Run(600);
  Pump();
  // Without a single notice the comparisons below would hold for 0 and prove nothing.
  ASSERT_GT(w.calls, 0);
  unsigned char rec[kVeltNotifySize];
  int kind = 0;
  EXPECT_FALSE(VeltGetNotify(0, rec, &kind));
  int a = 0, b = 0, c = 0, t = 0;
  ASSERT_TRUE(VeltGetFrameSummary(&a, &b, &c, &t));
  // Every record the window took was stored and fetched; the bad handle is refused.
  EXPECT_GE(a - a0, w.calls);
  // The window counts a call only when its fetch succeeded, so fetched records match it exactly.
  // Stored ones are checked with at least, as a stored record need not have been fetched.
  EXPECT_EQ(b - b0, w.calls);
  EXPECT_EQ(c - c0, 1);
  // The time is that of the real clock, not of the stepped market, hence the comparison with
  // std::time.
  EXPECT_GE(t, static_cast<int>(start));
  EXPECT_FALSE(VeltGetFrameSummary(&a, nullptr, &c, &t));
}

TEST_F(VeltProxyTest, StaleOrUnknownNotifyHandlesAreRefused) {
  unsigned char rec[kVeltNotifySize];
  int kind = 0;
  EXPECT_FALSE(VeltGetNotify(0, rec, &kind));
  // Even a refused fetch writes the kind, replacing the 0 set above.
  EXPECT_EQ(kind, 47);
  EXPECT_FALSE(VeltGetNotify(123456789, rec, &kind));
  EXPECT_FALSE(VeltGetNotify(1, nullptr, &kind));
  EXPECT_EQ(VeltAddQuote("NOPE.TW", 1, 1), 0);
  EXPECT_FALSE(VeltSInit(nullptr, 1, "app", "", 3));
}

}  // namespace

namespace {

// Guards the three containers below, which OnAlert fills on the proxy's thread while the test
// reads them on its own. Nothing clears them, so another test using them would start with the
// codes already recorded.
std::mutex g_alertLock;
std::vector<std::string> g_alertCodes;
std::vector<int32_t> g_alertPrices;
std::set<std::thread::id> g_alertThreads;

void OnAlert(const void* rec, int len) {
  ASSERT_EQ(len, kVeltAlertTSSize);
  const char* r = static_cast<const char*>(rec);
  // The code fills 25 characters from offset 2 and is padded with blanks. If it is all blanks,
  // find_last_not_of gives npos, npos + 1 wraps to 0, and erase empties the string.
  std::string code(r + 2, 25);
  code.erase(code.find_last_not_of(' ') + 1);
  int32_t price;
  std::memcpy(&price, r + 31, 4);
  std::lock_guard<std::mutex> g(g_alertLock);
  g_alertCodes.push_back(code);
  g_alertPrices.push_back(price);
  g_alertThreads.insert(std::this_thread::get_id());
}

// Its address is what counts: a second callback for the registration to refuse while OnAlert is in
// place.
void OtherAlert(const void*, int) {}

class VeltPushTest : public velttest::MarketFixture {};

TEST_F(VeltPushTest, TickAlertsComeOnTheProxysThreadUntilTheIdenticalTextIsRemoved) {
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddAlertTSEvent(OnAlert));
  EXPECT_FALSE(VeltAddAlertTSEvent(OtherAlert));  // one callback per process
  ASSERT_TRUE(VeltAddAlertTS("2330.TW,2317.TW"));
  // Trades the market made before the alert was added bring none, so the comparison starts at this
  // position in the trade list.
  size_t before = market_->GetTrades(Index("2330.TW")).size();
  Run(600);
  {
    std::lock_guard<std::mutex> g(g_alertLock);
    std::vector<sim::Trade> t = market_->GetTrades(Index("2330.TW"), before);
    // Exact equality: one alert for each trade, none lost and none doubled. Run has already waited
    // for the proxy, so the count is complete.
    EXPECT_EQ(size_t(std::count(g_alertCodes.begin(), g_alertCodes.end(), "2330")), t.size());
    EXPECT_GT(std::count(g_alertCodes.begin(), g_alertCodes.end(), "2317"), 0);
    EXPECT_EQ(g_alertThreads.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(g_alertThreads.size(), 1u);
  }
  // The lists are matched as text, so the same two symbols in another order do not count as the
  // list that was added.
  EXPECT_FALSE(VeltRemoveAlertTS("2317.TW,2330.TW"));  // not the text that was added
  ASSERT_TRUE(VeltRemoveAlertTS("2330.TW,2317.TW"));
  size_t seen;
  {
    std::lock_guard<std::mutex> g(g_alertLock);
    seen = g_alertCodes.size();
  }
  Run(600);
  {
    std::lock_guard<std::mutex> g(g_alertLock);
    EXPECT_EQ(g_alertCodes.size(), seen);
  }
  EXPECT_TRUE(VeltRemoveAlertTSEvent(OnAlert));
  EXPECT_FALSE(VeltRemoveAlertTSEvent(OnAlert));
}

TEST_F(VeltPushTest, BackHistoryJobRunsStepsAndStopsWhenAbortedFromAnotherThread) {
  void* job = nullptr;
  int steps = 0;
  ASSERT_TRUE(VeltNewBackHistObj(1, 0, 0, 8, "", &job, steps, 0));
  // Leaves the worker enough steps that the abort can reach it before it runs out of them.
  ASSERT_GT(steps, 10);
  EXPECT_TRUE(VeltBackHistExec(job, 0));
  EXPECT_FALSE(VeltBackHistExec(job, steps));  // no such step

  std::atomic<int> done{0};
  std::atomic<bool> stopped{false};
  std::thread worker([&] {
    // Step 0 has been run above and the last valid one is steps - 1, so the worker has steps - 1
    // to do: with 20 steps, 19. A final count below that shows that the abort cut it short.
    for (int s = 1; s < steps; ++s) {
      if (!VeltBackHistExec(job, s)) {
        stopped = true;
        return;
      }
      ++done;
    }
  });
  while (done.load() < 1) usleep(1000);
  ASSERT_TRUE(VeltBackHistAbort(job));
  worker.join();
  EXPECT_TRUE(stopped);
  EXPECT_LT(done.load(), steps - 1);
  EXPECT_FALSE(VeltBackHistExec(job, 0));  // aborted stays aborted
  // Released only after the join, since the worker uses the job until it returns.
  VeltReleaseBackHistObj(job);

  // The refused call also sets job to null, so the released pointer does not linger in it.
  EXPECT_FALSE(VeltNewBackHistObj(99, 0, 0, 8, "", &job, steps, 0));
  EXPECT_EQ(job, nullptr);
}

}  // namespace

namespace {

// The market the data start makes runs on the clock the image's clock file
// asks for; without the file, on the real clock.
TEST(VeltProxyClock, TheMarketDataStartOnTheClockOfTheClockFile) {
  zephtest::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("Sim").c_str(), 0700), 0);
  ASSERT_EQ(symlink(zephtest::ScenarioPath().c_str(), dir.file("Sim/Scenario.xml").c_str()), 0);
  struct Case {
    const char* file;  // null: none
    sim::Clock::Mode mode;
  };
  for (const Case& c : {Case{R"(<Clock mode="session" start="10:00:00" speed="1"/>)", sim::Clock::Mode::Accelerated},
                        Case{R"(<Clock mode="real"/>)", sim::Clock::Mode::Real}, Case{nullptr, sim::Clock::Mode::Real}}) {
    // Removes the file of the case before; in the first round there is none, and the failure is
    // ignored.
    unlink(dir.file("Sim/Clock.xml").c_str());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before VeltInitData runs.
    if (c.file) std::ofstream(dir.file("Sim/Clock.xml")) << c.file;
    ASSERT_TRUE(VeltInit(nullptr, dir.path().c_str(), "", ""));
    ASSERT_TRUE(VeltInitData("SIM", "app", "TW"));
    std::shared_ptr<sim::Market> m = VeltAttachedMarket();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetClock().GetMode(), c.mode) << (c.file ? c.file : "no file");
    if (c.mode == sim::Clock::Mode::Accelerated) {
      m->Step();
      EXPECT_EQ(m->PhaseAt("TW", m->Now()), sim::DayPhase::Trading) << "a session moves at any hour";
    }
    // Detaches the market from the proxy, though m still keeps the object alive until the end of
    // the round.
    VeltFiniData();
    EXPECT_FALSE(VeltAttachedMarket());
  }
}

}  // namespace

namespace {

// The data start builds the market on a thread of its own and returns at
// once; the proxy's first use waits for it. A missing scenario still fails
// the start at once.
TEST(VeltProxyDataStart, TheMarketIsBuiltBesideTheStartAndWaitedForAtItsFirstUse) {
  zephtest::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("Sim").c_str(), 0700), 0);
  ASSERT_EQ(symlink(zephtest::ScenarioPath().c_str(), dir.file("Sim/Scenario.xml").c_str()), 0);
  ASSERT_TRUE(VeltInit(nullptr, dir.path().c_str(), "", ""));
  // entered tells the test that the build has begun; release lets the build go on.
  std::promise<void> entered, release;
  std::shared_future<void> go = release.get_future().share();
  // The gate runs on the building thread. It takes the shared future by copy, and it may run just
  // once, because a second set_value on the same promise would throw.
  VeltSimSetBuildGate([&entered, go] {
    entered.set_value();
    go.wait();
  });
  ASSERT_TRUE(VeltInitData("SIM", "app", "TW"));  // back while the build is held
  entered.get_future().wait();
  // Cleared once the build is known to be inside the gate, so that a later start does not run it
  // again.
  VeltSimSetBuildGate(nullptr);
  // Released from another thread, so that the call below can begin while the build is still held
  // and has to wait for it.
  std::thread releaser([&release] { release.set_value(); });
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  releaser.join();
  ASSERT_TRUE(m) << "the first use waits for the market";
  EXPECT_GE(m->GetUniverse().IndexOf("2330.TW"), 0);
  VeltFiniData();
  EXPECT_FALSE(VeltAttachedMarket());

  // The scenario is checked in the start itself, not on the building thread, so its absence shows
  // in the return value.
  ASSERT_EQ(unlink(dir.file("Sim/Scenario.xml").c_str()), 0);
  EXPECT_FALSE(VeltInitData("SIM", "app", "TW")) << "no scenario";
  EXPECT_FALSE(VeltAttachedMarket());
}

}  // namespace

namespace {

// Codes and ids both ways, and the trading code of what trades.
TEST_F(VeltProxyTest, LumoIdsAndTradeIdsOfCodesAndSymbols) {
  // Direction -1 turns a code into an id and 1 an id into a code. In the short option form the
  // letter gives both month and side: A is a January call and M a January put, and the 6 after it
  // is the year 2026.
  struct Case {
    int direction;
    const char* text;
    BOOL ok;
    const char* out;
  } ids[] = {
      {-1, "2330", TRUE, "2330.TW"},     // an exchange's code
      {-1, "2330.TW", TRUE, "2330.TW"},  // an id stays
      {1, "2330.TW", TRUE, "2330"},
      {-1, "TXO23000A6", TRUE, "TXO202601C23000.TF"},  // an option's short form, as fill lines carry it
      {-1, "TXO23000M6", TRUE, "TXO202601P23000.TF"},
      {-1, "NOSUCHZZ", FALSE, ""},
      {1, "NOSUCHZZ.TW", FALSE, ""},
      {0, "2330", FALSE, ""},  // no such direction
      {-1, "", FALSE, ""},
  };
  for (const Case& c : ids) {
    char out[20];
    // Filled with x so that an empty result proves that a failing call wrote the terminator
    // itself. The longest id here has 18 characters and fits with it.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(VeltGetLumoID(c.direction, c.text, out), c.ok) << c.direction << " " << c.text;
    EXPECT_STREQ(out, c.out) << c.direction << " " << c.text;
  }
  struct Trade {
    const char* id;
    BOOL ok;
    const char* out;
  } trades[] = {
      {"2330.TW", TRUE, "2330"},
      {"TSE.TW", FALSE, ""},  // an index trades nowhere
      {"NOSUCHZZ.TW", FALSE, ""},
      {nullptr, FALSE, ""},
  };
  for (const Trade& t : trades) {
    char out[20];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(VeltGetTradeID(t.id, out), t.ok) << (t.id ? t.id : "null");
    EXPECT_STREQ(out, t.out) << (t.id ? t.id : "null");
    // The order side's record of the same symbols.
    SymbolInfo info{};
    EXPECT_EQ(VeltGetTradeSymbolInfo2(t.id, &info), t.ok) << (t.id ? t.id : "null");
    EXPECT_STREQ(info.id, t.ok ? t.id : "") << (t.id ? t.id : "null");
  }
  SymbolInfo two{};
  EXPECT_FALSE(VeltGetTradeSymbolInfo2("2330.TW,2317.TW", &two)) << "one symbol, not a list";
  char fut[20];
  // The code of the future is not pinned down, just that there is one.
  EXPECT_TRUE(VeltGetTradeID("TXF202601.TF", fut));
  EXPECT_GT(std::strlen(fut), 0u);
  EXPECT_EQ(VeltGetTradeID("2330.TW", nullptr), FALSE);
}

}  // namespace

// A live ranking is re-ranked once a minute: its subscribers hear of its new
// member list (kind 6, list 10) at the first event of each minute, and only they.
TEST_F(VeltProxyTest, ALiveRankingTellsItsNewListOnceAMinute) {
  std::vector<std::string> told;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_TICKLIST) return;
    int16_t list;
    // The number of the list that changed is a 16-bit value at offset 20, behind the symbol's id.
    std::memcpy(&list, rec + 20, sizeof list);
    EXPECT_EQ(list, 10);
    told.emplace_back(reinterpret_cast<const char*>(rec));
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const int h = VeltAddQuote("RKVOL.TW,2330.TW", 1, 1);
  ASSERT_NE(h, 0);
  StepTo(100010);
  EXPECT_FALSE(told.empty());
  told.clear();
  StepTo(100050);
  EXPECT_TRUE(told.empty()) << "the same minute";
  StepTo(100120);
  // 10:01:20 lies in the next minute and brings a single notice. The stock subscribed beside the
  // ranking brings none of this kind.
  EXPECT_EQ(told, std::vector<std::string>{"RKVOL.TW"});
  ASSERT_TRUE(VeltRemoveQuote(h, 1, 1));
  StepTo(100230);
  EXPECT_EQ(told.size(), 1u) << "no subscriber";
}

// A mainland stock's trades leave single orders (list 32): its subscribers
// hear of each batch once (kind 6, list 32, start and count), the batches
// following on one another; a Taiwan stock's trades tell of none.
TEST_F(VeltProxyTest, AMainlandStocksNewSingleOrdersAreToldInBatchesThatFollowOn) {
  std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> told;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_TICKLIST) return;
    int16_t list;
    std::memcpy(&list, rec + 20, sizeof list);
    if (list != 32) return;
    int32_t start, count;
    // For list 32 the record goes on with the position of the first new order at 24 and their
    // number at 28.
    std::memcpy(&start, rec + 24, sizeof start);
    std::memcpy(&count, rec + 28, sizeof count);
    told[reinterpret_cast<const char*>(rec)].emplace_back(start, count);
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const int h = VeltAddQuote("600519.SH,2330.TW", 1, 1);
  ASSERT_NE(h, 0);
  for (int t : {94000, 100000, 102000}) StepTo(t);
  EXPECT_EQ(told.count("2330.TW"), 0u);
  const auto& batches = told["600519.SH"];
  ASSERT_FALSE(batches.empty());
  // Each batch must begin where the one before ended: after a batch of 5 from 0, the next starts
  // at 5. At the end next is the total, which must equal the count worked out from the stock's
  // trades.
  int32_t next = 0;
  for (const auto& [start, count] : batches) {
    EXPECT_EQ(start, next);
    EXPECT_GT(count, 0);
    next = start + count;
  }
  const sim::Symbol* s = market_->GetUniverse().FindSymbol("600519.SH");
  ASSERT_TRUE(s);
  EXPECT_EQ(static_cast<size_t>(next), sim::SingleOrderCount(market_->GetTrades(s->index).size()));
  ASSERT_TRUE(VeltRemoveQuote(h, 1, 1));
}
