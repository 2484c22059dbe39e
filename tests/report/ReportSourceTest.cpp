// The fill rows' source and note cells: the stock manager names a source code
// from the trading services' source lists, by market.
#include <gtest/gtest.h>

#include <StockMgr.h>

#include <memory>

#include "AuthMatchReportRec.h"
#include "BrokerSettingsScope.h"
#include "RegionResources.h"
#include "ReportColorSet.h"
#include "ReportText.h"

namespace {

// Two services: the second names a securities code the first names too, and
// a kind no market reads.
const char* const kServices = R"(
<Service id="STK" type="1" markets="33">
  <Source kind="1" key="I" code="I" text="net" text2="by the net" index="0"/>
  <Source kind="1" key="C" code="C" text="counter" text2="at the counter" index="1"/>
  <Source kind="3" key="H" code="H" text="overseas" index="0"/>
</Service>
<Service id="FUT" type="2" markets="14">
  <Source kind="2" key="C" code="C" text="futures counter" index="0"/>
  <Source kind="1" key="C" code="C" text="second counter" index="0"/>
</Service>)";

class ReportSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_broker.ok());
    g_pStockMgr = &m_stock;
  }
  void TearDown() override { g_pStockMgr = nullptr; }
  zephtest::BrokerSettingsScope m_broker{kServices};
  CStockMgr m_stock;
};

TEST_F(ReportSourceTest, CodesAreNamedByTheirMarketsList) {
  CString name = "kept";
  EXPECT_FALSE(m_stock.GetSourceName(0, "I", name)) << "nothing loaded: no list";
  m_stock.LoadSourceNames();
  const struct {
    int market;
    const char* code;
    BOOL found;
    const char* name;
  } cases[] = {
      {0, "I", TRUE, "net"},
      {0, "C", TRUE, "counter"},  // the first service's name
      {1, "C", TRUE, "futures counter"},
      {1, "I", FALSE, "kept"},
      {0, "H", FALSE, "kept"},    // kind 3 is no market's
      {2, "H", FALSE, "kept"},
      {-1, "I", FALSE, "kept"},
      {0, "", FALSE, "kept"},
  };
  for (const auto& c : cases) {
    name = "kept";
    EXPECT_EQ(m_stock.GetSourceName(c.market, c.code, name), c.found) << c.market << " " << c.code;
    EXPECT_EQ(name, c.name) << c.market << " " << c.code;
  }
  EXPECT_FALSE(m_stock.GetSourceName(0, nullptr, name));
}

// A stock row's source cell names its code ("--" for an unknown one); its
// note cell tells the order's latest change.
TEST_F(ReportSourceTest, StockRowsShowTheSourceNameAndTheNote) {
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(region.Region());
  m_stock.LoadSourceNames();
  auto selector = std::make_shared<CReportColorSelector>(1);
  const struct {
    const char* source;
    int note;
    const char* name;
    UINT noteText;  // 0: empty
  } cases[] = {
      {"C", 1, "counter", 50354},
      {"I", 2, "net", 50353},
      {"Z", 0, "--", 0},
      {"", 3, "--", 0},
  };
  for (const auto& c : cases) {
    COrder o;
    o.m_strSymbolID = "9999.XX";
    o.m_strSource = c.source;
    o.m_nNote = c.note;
    o.m_nPriceFlag = 1;  // a market order's flag is no note
    CMatchSortRec rec(o, nullptr, selector, {});
    ASSERT_EQ(rec.GetItemCount(), 13);
    EXPECT_EQ(rec.GetItem(12)->GetCaption(nullptr), c.name) << c.source;
    EXPECT_EQ(rec.GetItem(4)->GetCaption(nullptr), c.noteText ? reporttext::Load(c.noteText) : CString()) << c.note;
  }
  EXPECT_FALSE(reporttext::Load(50354).IsEmpty());
}

}  // namespace
