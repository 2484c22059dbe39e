// The board's market-alert data: which items become marks (age against the
// service's clock, order, excluded lists, the lot condition with the
// symbol's multiplier), the names and colours of the marks, expiry on the
// fourth run, the adapter's counted subscriptions and block reading, and the
// three threads meeting (adapter, worker, board) under the sanitizers.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "../workspace/FakeStockMgr.h"
#include "MsgVeltSim.h"
#include "PaneModeData.h"
#include "QuotePaneSignalDataMgr.h"
#include "RegionLibrary.h"
#include "ScenarioUniverse.h"
#include "SignalVelt.h"
#include "TempDir.h"
#include "../VeltProxy/VeltTestSupport.h"
#include "zephSymbolSim.h"

namespace {

// The market is taken from the list's ID by the manager's own static function, so an item can't
// carry a market that disagrees with its list. With the default date 0 the age test judges an item
// by its seconds alone.
std::shared_ptr<CSignalItem> Item(const char* symbol, const char* list, int seconds, int value = 1, int date = 0) {
  auto i = std::make_shared<CSignalItem>();
  i->m_strSymbolID = symbol;
  i->m_strListID = list;
  i->m_nSeconds = seconds;
  i->m_nValue = value;
  i->m_nDate = date;
  i->m_nMarket = static_cast<short>(CQuotePaneSignalDataMgr::MarketOfListID(list));
  return i;
}

// Counts the notices; a waiter is woken by each.
class CountingTarget : public IQuoteSignalNotify {
 public:
  // A text beginning with '0' counts as news, any other as an expiry. The counter changes under
  // the lock and before the wake-up, so a waiter can't check its condition, miss the change and
  // sleep on.
  void OnSignalNotify(LPCSTR lpszText) override {
    std::lock_guard<std::mutex> g(m);
    (lpszText[0] == '0' ? news : expiries)++;
    cv.notify_all();
  }
  void OnSignalResetNotify() override {
    std::lock_guard<std::mutex> g(m);
    resets++;
    cv.notify_all();
  }
  // The condition runs with m held, so it may read the counters directly but must not lock m
  // again. After ten seconds the condition's last value is returned, so a notice that never comes
  // fails the test instead of hanging it.
  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock<std::mutex> l(m);
    return cv.wait_for(l, std::chrono::seconds(10), pred);
  }
  // Public because the tests lock it themselves to read the counters between waits.
  std::mutex m;
  std::condition_variable cv;
  int news = 0, expiries = 0, resets = 0;
};

class SignalDataTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(m_stock.lists.Init(m_dir.path().c_str()));
    m_saved = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    m_data.SetShowMessageField(1);
    // AL000003.TW is left out on purpose: the age test sends an item of it to show that an
    // unwatched list is ignored.
    for (const char* id : {"AL000001.TW", "AL000002.TW", "AL000005.TW", "AL000134.TW", "AL000057.HK", "AL000150.TW"})
      m_data.GetCheckedAlertIDArray().Add(id);
  }
  void TearDown() override {
    // The manager goes first, while the hook still leads to m_stock. Its look-up also reads
    // m_mult, which is declared after m_mgr and would otherwise be destroyed before it.
    m_mgr.reset();
    GetModeDataHooks() = m_saved;
    AfxSetResourceHandle(m_oldRes);
    MarketFixture::TearDown();
  }
  // A manager on the service clock date/seconds, multipliers from the map.
  CQuotePaneSignalDataMgr& Mgr(int date = 20260105, int seconds = 36000) {
    // Each call replaces the manager, so a reference from an earlier call is dangling afterwards.
    m_mgr = std::make_unique<CQuotePaneSignalDataMgr>();
    // The clock reads the fixture's fields at each call, not copies of them, so they must hold the
    // wanted time before the manager is used.
    m_mgr->SetClock([this](int& d, int& t) {
      d = m_date;
      t = m_seconds;
    });
    m_date = date;
    m_seconds = seconds;
    m_mgr->SetMultiplierLookUp([this](LPCSTR id, long& out) -> BOOL {
      auto it = m_mult.find(id);
      if (it == m_mult.end()) return FALSE;
      out = it->second;
      return TRUE;
    });
    // Last, because this is what subscribes the watched lists: the clock and the multipliers must
    // be in place by then.
    m_mgr->SetModeData(&m_data);
    return *m_mgr;
  }
  // Leaves exactly one condition in the settings, whatever was there before.
  void Condition(int market, int on, std::vector<int> values) {
    CSignalCondition c(market, 0, on);
    c.SetValues(values);
    m_data.GetAlertConditions().clear();
    m_data.GetAlertConditions().push_back(c);
  }

  HINSTANCE m_oldRes = nullptr;
  zephtest::TempDir m_dir;
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_saved;
  CQuoteModeData m_data;
  std::unique_ptr<CQuotePaneSignalDataMgr> m_mgr;
  std::map<std::string, long> m_mult{{"2330.TW", 1}, {"0700.HK", 1}};
  int m_date = 0, m_seconds = 0;
};

TEST_F(SignalDataTest, AnItemIsTakenOnlyWithinAMinuteOfTheServiceClockAndNotOlderThanTheRecord) {
  // With the clock at 36000 (10:00:00), 35941 is 59 seconds old and taken, while 35940 is 60
  // seconds old and refused. 36059 lies 59 seconds ahead and is taken too.
  struct Case {
    int clock, item, date;
    bool taken;
  } cases[] = {
      {36000, 36000, 20260105, true},  {36000, 35941, 20260105, true},  {36000, 35940, 20260105, false},
      {36000, 36059, 20260105, true},  {36000, 0, 20260105, false},     {36000, 36000, 20260102, false},
      {36000, 36000, 0, true},
      // The service two minutes ahead of or behind the machine: its clock rules.
      {36120, 36120, 20260105, true},  {35880, 35880, 20260105, true},  {36120, 36000, 20260105, false},
      {35880, 36000, 20260105, false},
  };
  for (const Case& c : cases) {
    // A new manager for each case, or a mark from an earlier case would answer for this one.
    CQuotePaneSignalDataMgr& m = Mgr(20260105, c.clock);
    m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", c.item, 1, c.date)});
    EXPECT_EQ(m.HasSignal("2330.TW") != FALSE, c.taken) << c.clock << " " << c.item << " " << c.date;
  }
  CQuotePaneSignalDataMgr& m = Mgr();
  m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", 36000), Item("2330.TW", "AL000002.TW", 35999)});
  CString text;
  ASSERT_TRUE(m.GetSignalText("2330.TW", text));
  EXPECT_EQ(text, "10:00:00 漲停警示(台股)") << "the earlier item of the same date is not taken";
  // Ten seconds newer and well within the minute, so only the list can be the reason for refusing
  // it.
  m.ProcessSignals("AL000003.TW", {Item("2330.TW", "AL000003.TW", 36010)});
  ASSERT_TRUE(m.GetSignalText("2330.TW", text));
  EXPECT_EQ(text.Left(8), "10:00:00") << "a list not watched is ignored";
}

TEST_F(SignalDataTest, TheLotConditionFiltersTheBaseListsWithTheSymbolsMultiplier) {
  m_mult["2330.TW"] = 100;
  // The value times the multiplier is held against 500: 3 x 100 = 300 is dropped, 6 x 100 = 600 is
  // kept. Without a condition a value of 1 is enough, but 0 is still dropped.
  struct Case {
    bool condition;
    int value;
    bool kept;
  } cases[] = {{true, 3, false}, {true, 6, true}, {false, 1, true}, {false, 0, false}};
  for (const Case& c : cases) {
    if (c.condition)
      Condition(1, 1, {500});
    else
      m_data.GetAlertConditions().clear();
    CQuotePaneSignalDataMgr& m = Mgr();
    m.ProcessSignals("AL000134.TW", {Item("2330.TW", "AL000134.TW", 36000, c.value)});
    EXPECT_EQ(m.HasSignal("2330.TW") != FALSE, c.kept) << c.condition << " " << c.value;
  }
  m_mult.erase("2330.TW");  // no multiplier: dropped, whatever the value
  CQuotePaneSignalDataMgr& m = Mgr();
  m.ProcessSignals("AL000134.TW", {Item("2330.TW", "AL000134.TW", 36000, 1000)});
  EXPECT_FALSE(m.HasSignal("2330.TW"));
  m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", 36000, 0)});
  EXPECT_TRUE(m.HasSignal("2330.TW")) << "other lists are not filtered";
}

TEST_F(SignalDataTest, NamesCarryTheMarketAndTheConditionColoursTheClass) {
  // The limit is 5 x 10,000 = 50,000, between the two values asked below. The refused value comes
  // first, to show that its empty name isn't cached; once the name is cached, even a value of 1
  // gets it.
  Condition(7, 1, {5});
  CQuotePaneSignalDataMgr& m = Mgr();
  EXPECT_EQ(m.GetAlertName("AL000057.HK", 40000), "") << "40,000 is not above 5 x 10,000";
  EXPECT_EQ(m.GetAlertName("AL000057.HK", 60000), "大單買進(港股)") << "an empty name was not kept";
  EXPECT_EQ(m.GetAlertName("AL000057.HK", 1), "大單買進(港股)") << "cached";
  EXPECT_EQ(m.GetAlertName("NOSUCH.TW", 1), "");
  m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", 36000)});
  m.ProcessSignals("AL000002.TW", {Item("2303.TW", "AL000002.TW", 36000)});
  m.ProcessSignals("AL000005.TW", {Item("2317.TW", "AL000005.TW", 36000)});
  for (auto [symbol, color] : {std::pair{"2330.TW", 28}, {"2303.TW", 29}, {"2317.TW", 27}}) {
    CString text;
    int c = 0;
    ASSERT_TRUE(m.GetSignal(symbol, text, c)) << symbol;
    EXPECT_EQ(c, color) << symbol;
  }
}

TEST_F(SignalDataTest, AMarkGoesAtTheFourthExpiryRunAfterTheLatestSignal) {
  CQuotePaneSignalDataMgr& m = Mgr();
  m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", 36000)});
  m.ExpireSignals();
  // The renewal starts the count again. Without it the run before would count, and the mark would
  // go at run 3 of the loop.
  m.ProcessSignals("AL000001.TW", {Item("2330.TW", "AL000001.TW", 36010)});  // renewed after one run
  for (int run = 1; run <= 4; run++) {
    m.ExpireSignals();
    std::set<CString> gone;
    m.TakeExpiredSymbols(gone);
    EXPECT_EQ(m.HasSignal("2330.TW") == FALSE, run == 4) << run;
    EXPECT_EQ(gone.count("2330.TW") > 0, run == 4) << run;
  }
}

TEST_F(SignalDataTest, TheAdapterCountsEachBoardsSubscriptions) {
  CSignalCallBackDataAdapter* a = CSignalCallBackDataAdapter::GetInstance();
  EXPECT_FALSE(a->AddListener(nullptr));
  // The adapter is one shared instance, so the counts are compared with what it held before, not
  // with zero.
  const int before = a->GetSubscribeCount("AL000001.TW");
  {
    CQuotePaneSignalDataMgr& m1 = Mgr();
    // Built by hand, since a second Mgr() would destroy the first manager.
    auto m2 = std::make_unique<CQuotePaneSignalDataMgr>();
    m2->SetModeData(&m_data);
    EXPECT_EQ(a->GetSubscribeCount("AL000001.TW"), before + 2);
    m1.Detach();
    EXPECT_EQ(a->GetSubscribeCount("AL000001.TW"), before + 1);
  }
  // m2 gave up its subscription when it was destroyed, without a Detach. Destroying the detached
  // first manager must not lower the count a second time.
  m_mgr.reset();
  EXPECT_EQ(a->GetSubscribeCount("AL000001.TW"), before);
}

// The adapter's thread delivers, the worker processes and expires, the
// board's thread reads: ordered by the target's notices, not by timing.
TEST_F(SignalDataTest, TheThreeThreadsMeetThroughTheQueueAndTheNotices) {
  auto target = std::make_shared<CountingTarget>();
  CQuotePaneSignalDataMgr& m = Mgr();
  ASSERT_TRUE(m.SetNotifyTarget(target));
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    CString text;
    int color;
    while (!stop) m.GetSignal("2330.TW", text, color);
  });
  std::thread adapter([&] {
    for (int i = 0; i < 50; i++) {
      // At most 29 seconds ahead of the fixed clock, so the age rule refuses none of them.
      auto items = std::make_shared<const CSignalItemVec>(CSignalItemVec{Item("2330.TW", "AL000001.TW", 36000 + i % 30)});
      m.OnSignalData("AL000150.TW", items);  // excluded: dropped
      m.OnSignalData("AL000001.TW", items);
      // Posts at i = 0, 10, 20, 30 and 40; with the one after the join that makes the six expiries
      // expected below.
      if (i % 10 == 0) m.PostExpire();
    }
  });
  // Joined before the last posts, so that these are queued behind everything the adapter thread
  // sent.
  adapter.join();
  m.PostExpire();
  // One more batch after the expiry: once it is marked, everything before it ran.
  m.OnSignalData("AL000001.TW", std::make_shared<const CSignalItemVec>(CSignalItemVec{Item("2317.TW", "AL000001.TW", 36000)}));
  EXPECT_TRUE(target->WaitFor([&] { return m.HasSignal("2317.TW") != FALSE; }));
  // The checks while the reader runs are EXPECTs: an ASSERT would return with the thread still
  // joinable, which ends the program.
  stop = true;
  reader.join();
  EXPECT_GE(target->news, 1);
  EXPECT_GE(target->expiries, 6);
  EXPECT_FALSE(m.HasSignal("NOSUCH.TW"));
  m.Detach();
}

// The simulated market's alert lists through the proxy and the adapter: the
// pushed items pass the age rule on the service's own clock, so marks come.
TEST_F(SignalDataTest, TheSimulatedMarketsAlertsBecomeMarks) {
  velttest::NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  m_data.GetCheckedAlertIDArray().RemoveAll();
  for (const char* id : {"AL000003.TW", "AL000004.TW", "AL000005.TW"}) m_data.GetCheckedAlertIDArray().Add(id);
  auto target = std::make_shared<CountingTarget>();
  auto m = std::make_unique<CQuotePaneSignalDataMgr>();  // the service's clock
  // Set before the settings subscribe the lists, so that no mark can come before there is a target
  // to count it.
  ASSERT_TRUE(m->SetNotifyTarget(target));
  ASSERT_TRUE(m->SetModeData(&m_data));
  ASSERT_TRUE(m->IsSubscribed());
  bool marked = false;
  for (int minute = 0; minute < 240 && !marked; minute++) {
    Run(60, 10);
    ASSERT_TRUE(VeltMsgFlush(5000));
    // An expiry posted behind the minute's batches: once it ran, they ran.
    int runs;
    {
      // Read before the expiry is posted, or its notice could already be in the number and the
      // wait would run out. The lock ends with this block because WaitFor takes the same mutex.
      std::lock_guard<std::mutex> g(target->m);
      runs = target->expiries;
    }
    m->PostExpire();
    ASSERT_TRUE(target->WaitFor([&] { return target->expiries > runs; }));
    std::lock_guard<std::mutex> g(target->m);
    marked = target->news > 0;
  }
  EXPECT_TRUE(marked) << "no alert of the morning became a mark";
  m->Detach();
}

}  // namespace
