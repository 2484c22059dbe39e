// The user's price alerts fire into the symbol-alert store: once, when a
// trade reaches the price from the other side, until the alert is armed
// again; the record carries the trade and the price source's name.
#include <gtest/gtest.h>

#include <time.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LumoSymbolAlertData.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "ZephAlertMgr.h"
#include "sim/Clock.h"
#include "sim/ClockSetting.h"
#include "sim/Market.h"

namespace {

// An alert engine is fed trades, built by hand or taken from a simulated market, and the tests
// check which alerts fire and what reaches the symbol-alert store. An alert is armed with
// AddPriceAlert, a first trade places the price on one side of it, and a later trade that reaches
// or passes it makes OnTrade return 1. The store is flushed before its records are read. The
// counter here is shared by the tests through a plain function, so SetUp zeroes it.
int g_changes = 0;
void CountChange() { ++g_changes; }

// The data sources are null and the order hook is empty, so an alert that fires here sends no
// order.
class TestEngine : public CZephAlertMgr {
 public:
  TestEngine() : CZephAlertMgr(false) {}
  void* GetDataSource1() override { return nullptr; }
  void* GetDataSource2() override { return nullptr; }
  void OrderFromAlert(LPCSTR, char, double, int) override {}
};

class PriceAlertFireTest : public ::testing::Test {
 protected:
  // The notifier and the store are in place before the engine starts, so nothing the engine
  // reports from Init on is missed.
  void SetUp() override {
    g_changes = 0;
    CZephAlertMgr::SetChangeNotifier(&CountChange);
    ASSERT_TRUE(LumoSymbolAlertDataInit());
    ASSERT_TRUE(engine.Init("/tmp/data/", "TEST", nullptr, "/tmp/sound/"));
  }
  // The engine ends before the store it fires into. The notifier is static and would outlive the
  // test, so it is taken out last.
  void TearDown() override {
    engine.Fini();
    LumoSymbolAlertDataFini();
    CZephAlertMgr::SetChangeNotifier(nullptr);
  }
  // Prices are integers scaled by nDecimals: with 2, a price of 10050 means 100.50, the reference
  // is 100.00 and the limits are 110.00 and 90.00.
  static CZephAlertTrade Trade(const char* symbol, int price, int time = 100000) {
    CZephAlertTrade t;
    t.strSymbol = symbol;
    t.nDecimals = 2;
    t.nPrice = price;
    t.nReference = 10000;
    t.nLimitUp = 11000;
    t.nLimitDown = 9000;
    t.nTime = time;
    t.nDayVolume = 1234;
    t.nTradeVolume = 5;
    return t;
  }
  // The kinds of the store's records, oldest first.
  static std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const auto& r : LumoSymbolAlertRecords()) kinds.push_back(r->nKind);
    return kinds;
  }

  zephtest::RegionResourceScope region;
  TestEngine engine;
};

TEST_F(PriceAlertFireTest, ATradeThatReachesThePriceFiresOnceUntilArmedAgain) {
  // Kind 1 is a price reached from below, kind 2 from above. In the first case 10000 places the
  // side, 10040 is still below 100.50 and 10050 fires; the later 10100 and 10000 add nothing
  // because the alert is spent.
  struct Case {
    const char* name;
    std::vector<int> prices;  // the trades in turn (the first only places the price's side)
    std::vector<int> kinds;   // the records that fired
  } cases[] = {
      {"rising to it", {10000, 10040, 10050, 10100, 10000}, {1}},
      {"falling to it", {10100, 10050, 9000}, {2}},
      {"a gap over it", {10000, 10200}, {1}},
      {"a gap under it", {10200, 9900}, {2}},
      {"trades on one side", {10000, 10049, 10010, 10049}, {}},
      {"starting at it, it counts from the side it leaves to", {10050, 10060, 10050}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening the store leaves Kinds() with this case's records alone. The alert is removed too,
    // since a case that never fires leaves it armed and adding the same price again would return
    // false.
    LumoSymbolAlertDataFini();
    ASSERT_TRUE(LumoSymbolAlertDataInit());
    engine.RemovePriceAlert("2330.TW", nullptr);
    ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "100.5"));
    for (int p : c.prices) engine.OnTrade(Trade("2330.TW", p));
    GetILumoSymbolAlertData()->Flush();
    EXPECT_EQ(Kinds(), c.kinds);
  }
  // Fired, it waits: the same price arms it again, and the next crossing fires.
  std::vector<CString> armed;
  // This part relies on the last case of the table having fired; a case without a record in that
  // place would leave an armed alert here.
  engine.CopyPriceAlerts("2330.TW", &armed);
  EXPECT_TRUE(armed.empty()) << "a fired alert's line goes";
  EXPECT_EQ(engine.OnTrade(Trade("2330.TW", 10000)), 0);
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "100.5"));
  EXPECT_FALSE(engine.AddPriceAlert("2330.TW", "100.5")) << "armed already";
  // Arming again also forgets the side: this trade at 100.00 just places it, and the next at
  // 100.60 crosses 100.50 and fires.
  EXPECT_EQ(engine.OnTrade(Trade("2330.TW", 10000)), 0);
  EXPECT_EQ(engine.OnTrade(Trade("2330.TW", 10060)), 1);
}

TEST_F(PriceAlertFireTest, ANewDayClearsTheFiredRecordsOnce) {
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "100.5"));
  engine.OnTrade(Trade("2330.TW", 10000));
  ASSERT_EQ(engine.OnTrade(Trade("2330.TW", 10100)), 1);
  std::vector<std::shared_ptr<StrategyStoreData>> fired;
  // The guard ends with the lambda, so the lock is free again when ClearFiredAlerts runs. The
  // vector is reused between calls, so the count of 0 after clearing also needs CopyFiredAlerts to
  // replace the old contents.
  auto Fired = [&] {
    CAlertLockGuard guard(engine.AlertWLock, false);
    engine.CopyFiredAlerts("2330.TW", &fired);
    return fired.size();
  };
  ASSERT_EQ(Fired(), 1u);
  // Taken after the alert fired, because firing raises the counter as well.
  const int changes = g_changes;
  engine.ClearFiredAlerts();
  EXPECT_EQ(Fired(), 0u);
  EXPECT_EQ(g_changes, changes + 1) << "the marks hear it";
  engine.ClearFiredAlerts();
  EXPECT_EQ(g_changes, changes + 1) << "nothing to clear: no notice";
}

TEST_F(PriceAlertFireTest, OnlyTheSymbolsArmedEnabledAlertsFire) {
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "100"));
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "101"));
  ASSERT_TRUE(engine.AddPriceAlert("2317.TW", "100"));
  {
    // The guard takes true here, where an alert is changed, and false where alerts are just
    // copied. The block releases it before the trades below.
    CAlertLockGuard guard(engine.AlertWLock, true);
    engine.AlertMap["2330.TW"][1].bEnabled = FALSE;
  }
  // These trades place both symbols below their alerts. The 102.00 that follows passes 100 and 101
  // at once, yet returns 1 because 101 is switched off; 2317.TW gets no second trade and stays
  // silent.
  for (const char* id : {"2330.TW", "2317.TW"}) engine.OnTrade(Trade(id, 9900));
  EXPECT_EQ(engine.OnTrade(Trade("2330.TW", 10200)), 1) << "101 is not enabled";
  EXPECT_EQ(engine.OnTrade(Trade("1101.TW", 10200)), 0) << "no alert of the symbol";
  GetILumoSymbolAlertData()->Flush();
  const auto records = LumoSymbolAlertRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->strSymbol, "2330.TW");
}

TEST_F(PriceAlertFireTest, TheRecordCarriesTheTradeAndThePriceSource) {
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", "100.5"));
  engine.OnTrade(Trade("2330.TW", 10000));
  const int changes = g_changes;
  EXPECT_EQ(engine.OnTrade(Trade("2330.TW", 10100, 93015)), 1);
  EXPECT_GT(g_changes, changes) << "the charts hear that the line went";
  GetILumoSymbolAlertData()->Flush();
  const auto records = LumoSymbolAlertRecords();
  ASSERT_EQ(records.size(), 1u);
  const StrategyStoreData& r = *records[0];
  EXPECT_EQ(r.strSource, zephtest::LoadText(64126));
  EXPECT_FALSE(r.strSource.IsEmpty());
  CString condition;
  // The alert was typed as 100.5, but the condition text shows it with two decimals.
  condition.Format(zephtest::LoadText(64137), "100.50");
  EXPECT_EQ(r.strCondition, condition);
  EXPECT_EQ(r.nKind, 1);
  EXPECT_EQ(r.nColorState, 1);
  EXPECT_EQ(r.nTime[0], 93015);
  // The record holds real prices, so the trade's 10100 with two decimals arrives as 101.0; the
  // reference and limits below are scaled the same way.
  EXPECT_DOUBLE_EQ(r.dPrice, 101.0);
  EXPECT_DOUBLE_EQ(r.dPreClose, 100.0);
  EXPECT_DOUBLE_EQ(r.dUpLimit, 110.0);
  EXPECT_DOUBLE_EQ(r.dDownLimit, 90.0);
  EXPECT_DOUBLE_EQ(r.dTotalVol, 1234);
  EXPECT_DOUBLE_EQ(r.dTradeVol, 5);
  EXPECT_EQ(r.nCount, 1);
  EXPECT_FALSE(r.strDisplay.IsEmpty());
}

// Through the quote notices of the simulated market: the alert, set just past
// the last trade, fires at the trade that reaches it. A twin market over the
// same scenario and clock tells where the price goes next.
TEST_F(PriceAlertFireTest, TheMarketsQuoteNoticeFiresTheAlert) {
  auto u = zephtest::InstallUniverse();
  ASSERT_TRUE(u);
  const sim::Symbol* s = u->FindSymbol("2330.TW");
  ASSERT_TRUE(s);
  auto live = std::make_shared<sim::Market>(u);
  sim::Market twin(u);
  sim::ClockSetting setting;
  setting.start = 100000;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // One reading of the real time, cut to whole seconds, goes to both markets, so their clocks
  // start at the same moment and the twin can foretell the live market.
  const int64_t real = static_cast<int64_t>(now.tv_sec) * 1000;
  const int64_t at = sim::ApplyClockSetting(*live, setting, real);
  ASSERT_EQ(sim::ApplyClockSetting(twin, setting, real), at);
  live->GetClock().SetStepped(at);
  twin.GetClock().SetStepped(at);
  live->Step();
  twin.Step();
  const int32_t first = twin.GetQuote(s->index).last;
  ASSERT_GT(first, 0);
  int64_t when = at;
  int32_t next = first;
  // The twin runs ahead in steps of one second, for an hour at most, until its last price changes;
  // when then holds the second of that change.
  for (int i = 0; i < 3600 && next == first; i++) {
    when += 1000;
    twin.GetClock().SetTime(when);
    twin.Step();
    next = twin.GetQuote(s->index).last;
  }
  ASSERT_NE(next, first) << "2330.TW does not trade for an hour";
  VeltAttachMarket(live);
  // The scale turns the integer price into the text AddPriceAlert takes: with two decimals it is
  // 100, and 10050 becomes 100.50.
  double scale = 1;
  for (int i = 0; i < s->decimals; i++) scale *= 10;
  CString price;
  price.Format("%.*f", s->decimals, next / scale);
  ASSERT_TRUE(engine.AddPriceAlert("2330.TW", price));
  // The zeroed buffer keeps the seven copied characters terminated.
  char record[kVeltNotifySize] = {};
  std::memcpy(record, "2330.TW", 7);
  // Sent before the clock moves, this notice places the starting price as the alert's side.
  // Without it the changed price would be the first one seen and could not fire.
  engine.OnVeltSDataNotify(VELTS_QUOTE, reinterpret_cast<LPARAM>(record));
  // The live market repeats the twin's seconds and stops at the change. Quote and tick notices
  // both go out at each step, and still a single record is expected.
  for (int64_t t = at + 1000; t <= when; t += 1000) {
    live->GetClock().SetTime(t);
    live->Step();
    engine.OnVeltSDataNotify(VELTS_QUOTE, reinterpret_cast<LPARAM>(record));
    engine.OnVeltSDataNotify(VELTS_TICK, reinterpret_cast<LPARAM>(record));
  }
  VeltAttachMarket(nullptr);
  GetILumoSymbolAlertData()->Flush();
  EXPECT_EQ(Kinds(), std::vector<int>{next > first ? 1 : 2});
  const auto records = LumoSymbolAlertRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->nTime[0], sim::Clock::LocalTime(twin.GetQuote(s->index).timeMs, 480));
}

}  // namespace
