// The order of a search's symbols: by where the typed text falls in each
// symbol's display text (code, market, name), then alphabetically.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SymbolMatchRanking.h"
#include "TradeUtil.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace {

class Stock : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return nullptr; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CSymbolTableMgr tables;
};

class RankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenarioText(
        R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols>
    <Symbol id="1101.TW" code="1101" name="XB23" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="1102.TW" code="1102" name="A23" exch="TW" type="Stock" tick="PTS" ref="10"/>
  </Symbols>
</Scenario>)",
        "rank.xml", problems);
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
  }
  void TearDown() override {
    CTradeUtil::SetStockMgr(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  static std::vector<std::string> Rank(const std::vector<const char*>& ids, const char* text, BOOL* ok = nullptr) {
    CStringArray src, dst;
    for (const char* id : ids) src.Add(id);
    BOOL r = RankSymbolMatches(&src, &dst, text);
    if (ok) *ok = r;
    EXPECT_EQ(src.GetSize(), INT_PTR(ids.size())) << "the source stays";
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < dst.GetSize(); i++) out.push_back(std::string(dst[i]));
    return out;
  }
  std::shared_ptr<const sim::Universe> m_universe;
  Stock m_stock;
};

TEST_F(RankTest, OrdersByPositionThenByDisplayText) {
  struct Case {
    const char* name;
    bool stock;
    std::vector<const char*> ids;
    const char* text;
    std::vector<std::string> order;
  } cases[] = {
      {"earlier match first", false, {"1230.TW", "2330.TW"}, "23", {"2330.TW", "1230.TW"}},
      {"no match before any match", false, {"2330.TW", "9999.TW"}, "23", {"9999.TW", "2330.TW"}},
      {"a point matches no display text", false, {"2330.TW", "1230.TW"}, "2330.TW", {"1230.TW", "2330.TW"}},
      {"lower case matches nothing: alphabetical", false, {"TXF.TF", "MXF.TF"}, "xf", {"MXF.TF", "TXF.TF"}},
      {"a leading point or none: the whole text", false, {".TW", "ABC", "23.TW"}, "23", {".TW", "ABC", "23.TW"}},
      {"names count with the stock manager", true, {"1101.TW", "1102.TW"}, "23", {"1102.TW", "1101.TW"}},
      {"names rank by where the text falls", true, {"1102.TW", "1101.TW"}, "B", {"1102.TW", "1101.TW"}},
      {"without the stock manager no names", false, {"1102.TW", "1101.TW"}, "23", {"1101.TW", "1102.TW"}},
  };
  for (const Case& k : cases) {
    CTradeUtil::SetStockMgr(k.stock ? &m_stock : nullptr);
    BOOL ok = FALSE;
    EXPECT_EQ(Rank(k.ids, k.text, &ok), k.order) << k.name;
    EXPECT_TRUE(ok) << k.name;
  }
}

TEST_F(RankTest, EmptyAndSingleSources) {
  BOOL ok = TRUE;
  EXPECT_TRUE(Rank({}, "23", &ok).empty());
  EXPECT_FALSE(ok);
  CStringArray dst;
  dst.Add("kept");
  EXPECT_FALSE(RankSymbolMatches(nullptr, &dst, "23"));
  EXPECT_EQ(dst.GetSize(), 1);
  // One id is appended as it is, to what the destination holds.
  CStringArray one;
  one.Add("anything");
  EXPECT_TRUE(RankSymbolMatches(&one, &dst, "23"));
  ASSERT_EQ(dst.GetSize(), 2);
  EXPECT_STREQ(dst[1], "anything");
  // Equal display texts but for case are equal: both are there, in some order.
  std::vector<std::string> r = Rank({"ab.TW", "AB.TW"}, "Z");
  EXPECT_EQ(r.size(), 2u);
}

}  // namespace
