// Symbol tables worked out from the rules and from the day's market.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "InstallImage.h"

namespace {

// Checks numeric symbol-table lookups by working out the same values directly from the loaded
// scenario. SetUp hands one universe to the symbol library, and the table manager then answers by
// table number and symbol id. Tables that depend on a trading day also need Attach, which builds a
// market on that universe at a fixed time.
constexpr int64_t kTuesdayMorning = 1767664800000;  // 2026-01-06 10:00 Taipei

class DerivedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
  }
  // Universe and market are set through free functions and outlast the fixture; a market left
  // attached would break the test that expects none.
  void TearDown() override {
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  std::shared_ptr<sim::Market> Attach() {
    auto m = std::make_shared<sim::Market>(m_universe);
    m->GetClock().SetStepped(kTuesdayMorning);
    m->Step();
    VeltAttachMarket(m);
    return m;
  }
  long Value(int table, const char* id) {
    long v = -1;
    return m_tables.LookUpSymbolGetValue(table, id, "", v) ? v : -1;
  }

  std::shared_ptr<const sim::Universe> m_universe;
  CSymbolTableMgr m_tables;
};

TEST_F(DerivedTables, RulesOfTheSymbol) {
  const sim::Symbol* s = m_universe->FindSymbol("2330.TW");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Value(1005, "2330.TW"), s->decimals);
  EXPECT_EQ(Value(176, "2330.TW"), 1000);
  const long rule = Value(1006, "2330.TW");
  ASSERT_GE(rule, 1);
  // The table numbers rules from 1, so value 1 means TickRules()[0]. The assertion above keeps
  // rule - 1 from wrapping to a huge index.
  EXPECT_EQ(m_universe->TickRules()[static_cast<size_t>(rule - 1)].id, s->tickRule);
  EXPECT_NE(Value(1006, "TXF202601.TF"), rule) << "futures tick on another rule";
}

TEST_F(DerivedTables, MarketTablesNeedAMarket) {
  long v = 0;
  EXPECT_FALSE(m_tables.LookUpSymbolGetValue(170, "2330.TW", "", v));
  EXPECT_FALSE(m_tables.LookUpSymbolGetExAttr(178, "2330.TW", "", v));
  // v started at 0, so this shows that a failed lookup wrote it. The int32_t cast gives
  // -2147483648 even where long has 64 bits.
  EXPECT_EQ(v, static_cast<long>(static_cast<int32_t>(0x80000000u)));
}

TEST_F(DerivedTables, LimitsAndAverageVolumeOfTheTradingDate) {
  auto market = Attach();
  const int index = m_universe->IndexOf("2330.TW");
  const sim::DayRecord day = market->GetDay(index, 20260106);
  EXPECT_EQ(Value(169, "2330.TW"), 20260106);
  EXPECT_EQ(Value(170, "2330.TW"), day.limitUp);
  EXPECT_EQ(Value(171, "2330.TW"), day.limitDown);
  EXPECT_GT(day.limitUp, day.limitDown);
  EXPECT_EQ(Value(170, "TSE.TW"), -1) << "an index has no limits";

  long avg = 0;
  ASSERT_TRUE(m_tables.LookUpSymbolGetExAttr(178, "2330.TW", "", avg));
  int64_t total = 0;
  int days = 0;
  // Starts on the trading day before 20260106, so that day's own volume is left out, and stops
  // after 20 days or at the base date.
  for (int d = m_universe->GetCalendar().PrevTradingDay(20260106); d >= m_universe->BaseDate() && days < 20;
       d = m_universe->GetCalendar().PrevTradingDay(d), ++days)
    total += market->GetDay(index, d).volume;
  ASSERT_GT(days, 0);
  EXPECT_EQ(avg, total / days);
  EXPECT_GT(avg, 0);
}

}  // namespace
