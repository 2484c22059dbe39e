// A buffer row's tags: the items of its symbol's extended attribute 12 field
// "V1", each once, read when the row is loaded and kept with a kept row.
#include <gtest/gtest.h>

#include <StockList.h>
#include <ZephTitle.h>
#include <zephStock.h>

#include <memory>
#include <vector>

#include "DrawHelpers.h"
#include "QuoteDataBuf.h"
#include "TitleRef.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace {

std::vector<CString> Items(const CStringArray& a) {
  std::vector<CString> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

TEST(QuoteDataBufTags, RowsCarryTheirSymbolsTagsEachOnce) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols>
    <Symbol id="1000.TW" code="1000" name="S1" exch="TW" type="Stock" tick="PTS" ref="10" ext12="V1=AB,A,,AB,C;V2=X"/>
    <Symbol id="1001.TW" code="1001" name="S2" exch="TW" type="Stock" tick="PTS" ref="10"/>
  </Symbols>
</Scenario>)",
      "tags.xml", problems);
  ASSERT_TRUE(u);
  VeltAttachMarket(std::make_shared<sim::Market>(u));
  {
    CStockKey tagged, plain;
    ASSERT_TRUE(tagged.Setup("1000.TW"));
    ASSERT_TRUE(plain.Setup("1001.TW"));

    // Whole items only: "A" after "AB" stays; the empty item and the repeat go.
    CStringArray out;
    out.Add("AB");  // an earlier call's item does not count
    BuildTagText(&tagged, out);
    EXPECT_EQ(Items(out), (std::vector<CString>{"AB", "AB", "A", "C"}));
    out.RemoveAll();
    BuildTagText(&plain, out);
    BuildTagText(nullptr, out);
    EXPECT_EQ(out.GetSize(), 0);

    CStockList list;
    list.Add("1000.TW");
    list.Add("1001.TW");
    CTitleRef title;
    title.Attach(CZephTitle("T1", "test", 5, "1,48", FALSE));
    CUIntArray indexes;
    indexes.Add(0);
    indexes.Add(1);
    CQuoteDataBuf buf;
    buf.SetLoadKeys({&tagged, &plain});
    ASSERT_TRUE(buf.Rebuild(nullptr, nullptr, nullptr, &list, &title, indexes, {}, {}, {}, FALSE, FALSE));
    buf.GetRowTags(0, out);
    EXPECT_EQ(Items(out), (std::vector<CString>{"AB", "A", "C"}));
    buf.GetRowTags(1, out);
    EXPECT_EQ(out.GetSize(), 0);
    buf.GetRowTags(2, out);
    EXPECT_EQ(out.GetSize(), 0) << "no such row";

    // Reloaded with the rows the other way round: each row keeps its own symbol's tags.
    indexes.RemoveAll();
    indexes.Add(1);
    indexes.Add(0);
    buf.SetLoadKeys({&tagged, &plain});
    ASSERT_TRUE(buf.Rebuild(nullptr, nullptr, nullptr, &list, &title, indexes, {}, {}, {}, FALSE, FALSE));
    buf.GetRowTags(1, out);
    EXPECT_EQ(Items(out), (std::vector<CString>{"AB", "A", "C"}));
    buf.GetRowTags(0, out);
    EXPECT_EQ(out.GetSize(), 0);
  }
  zephStockFini();
  VeltAttachMarket(nullptr);
}

}  // namespace
