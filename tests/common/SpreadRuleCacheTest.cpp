// The spread-rule cache over the service's 200-byte rules: bands, an open
// upper bound, a fixed tick, an unknown number, and a replaced market.
#include <gtest/gtest.h>

#include <VeltProxy.h>
#include <zephSymbolSim.h>

#include <memory>

#include "SpreadRuleCache.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace {

// Puts the given rules into a minimal scenario. Its one symbol refers to rule A, so each set of
// rules passed in has to define A.
std::shared_ptr<const sim::Universe> Scenario(const char* rules) {
  sim::LoadProblems problems;
  std::string text = std::string(R"(<Scenario seed="1" baseDate="20260102"><TickRules>)") + rules +
                     R"(</TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols><Symbol id="1000.TW" code="1000" name="S1" exch="TW" type="Stock" tick="A" ref="10"/></Symbols>
</Scenario>)";
  return sim::Universe::LoadScenarioText(text, "rules.xml", problems);
}

// Switches the market and the symbol service together, so both work from the same universe. Null
// detaches both.
void Attach(const std::shared_ptr<const sim::Universe>& u) {
  VeltAttachMarket(u ? std::make_shared<sim::Market>(u) : nullptr);
  ZephSymbolSetUniverse(u);
}

TEST(SpreadRuleCache, RulesComeFromTheServiceByNumber) {
  auto u = Scenario(R"(<TickRule id="A"><Band upTo="10" tick="0.01"/><Band upTo="50" tick="0.05"/>
    <Band tick="0.1"/></TickRule><TickRule id="B"><Band tick="5"/></TickRule>)");
  ASSERT_TRUE(u);
  Attach(u);
  VeltSpreadRule* recs = nullptr;
  int count = 0;
  ASSERT_TRUE(VeltGetSpreadRule(&recs, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(recs[0].bands[2].upper, -1) << "the service's open bound";
  // The service hands the array over, and the caller frees it with delete[].
  delete[] recs;

  const SpreadRule* a = GetSpreadRuleCache().Find(1);
  ASSERT_NE(a, nullptr);
  // A rule with several bands has no fixed tick. Rule B below is the opposite: a single open band
  // becomes a fixed tick and leaves no bands.
  EXPECT_EQ(a->nFixedTick, 0);
  ASSERT_EQ(a->nBandCount, 3);
  // Gives 0.01 as a whole number: 1 with two decimals, 10 with three, otherwise 100. The second
  // band starts at 10, which is 1000 of these units.
  const int unit = a->nDecimals == 2 ? 1 : a->nDecimals == 3 ? 10 : 100;  // 0.01 in the rule's decimals
  EXPECT_EQ(a->bands[0].nTick, unit);
  EXPECT_EQ(a->bands[1].nLower, 1000 * unit);
  EXPECT_EQ(a->bands[2].nUpper, SpreadRule::kNoUpperBound) << "-1 reads as the largest value";
  const SpreadRule* b = GetSpreadRuleCache().Find(2);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->nFixedTick, 0);
  EXPECT_EQ(b->nBandCount, 0);
  // Two rules are loaded and numbering starts at 1, so 3 and 0 lie just outside the range.
  EXPECT_EQ(GetSpreadRuleCache().Find(3), nullptr);
  EXPECT_EQ(GetSpreadRuleCache().Find(0), nullptr);

  // A replaced market is read again; rules handed out before stay readable.
  auto v = Scenario(R"(<TickRule id="A"><Band tick="0.5"/></TickRule>)");
  ASSERT_TRUE(v);
  Attach(v);
  const SpreadRule* c = GetSpreadRuleCache().Find(1);
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->nFixedTick, 0);
  EXPECT_EQ(GetSpreadRuleCache().Find(2), nullptr);
  // The pointer came from the market that was replaced. It must still be readable and hold the old
  // three bands.
  EXPECT_EQ(a->nBandCount, 3);
  // Detaches the market, which is global, so that later tests don't see this one.
  Attach(nullptr);
}

}  // namespace
