// The stock manager's symbol lists on the scenario market, and the check-item
// list's defaults through the manager it registers when made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <StockList.h>
#include <zephStock.h>

#include "../VeltProxy/VeltTestSupport.h"
#include "CheckItemList.h"
#include "StockMgr.h"
#include "TradeUtil.h"

namespace {

std::vector<std::pair<std::string, int>> Entries(const CStockList& list) {
  std::vector<std::pair<std::string, int>> out;
  for (int i = 0; i < list.GetCount(); i++) {
    CString id;
    EXPECT_TRUE(list.GetSymbolID(i, id));
    out.push_back({std::string(id), list.GetEntryTag(i)});
  }
  return out;
}

class StockMgrListsTest : public velttest::MarketFixture {
 protected:
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  static std::unique_ptr<CStockKey> Key(const char* id) {
    auto k = std::make_unique<CStockKey>();
    EXPECT_TRUE(k->Setup(id));
    return k;
  }
  CStockMgr mgr;
};

TEST_F(StockMgrListsTest, BenchmarkAndRelatedListsComeFromTheMarketData) {
  auto key = Key("2330.TW");
  CStockList* raw = nullptr;
  ASSERT_TRUE(mgr.GetBenchmarkList(key.get(), &raw));
  std::unique_ptr<CStockList> bench(raw);
  EXPECT_EQ(Entries(*bench), (std::vector<std::pair<std::string, int>>{{"TSE.TW", 1}}));

  ASSERT_TRUE(mgr.GetRelatedSymbolList(key.get(), 7, &raw));
  std::unique_ptr<CStockList> related(raw);
  ASSERT_EQ(related->GetCount(), 5);
  CString id;
  EXPECT_TRUE(related->GetSymbolID(0, id));
  EXPECT_EQ(id, "30000.TW");
  EXPECT_FALSE(related->GetSymbolID(5, id));
  EXPECT_TRUE(id.IsEmpty());

  // Relation 6: the industry's index, then the market's; a stock of an
  // industry without an index has the market's only, an index neither.
  for (const auto& [symbol, want] : std::vector<std::pair<const char*, std::vector<std::pair<std::string, int>>>>{
           {"2330.TW", {{"TSE24.TW", 1}, {"TSE.TW", 1}}},
           {"2882.TW", {{"TSE17.TW", 1}, {"TSE.TW", 1}}},
           {"1301.TW", {{"TSE.TW", 1}}},
           {"TSE.TW", {}}}) {
    ASSERT_TRUE(mgr.GetRelatedSymbolList(Key(symbol).get(), 6, &raw)) << symbol;
    EXPECT_EQ(Entries(*std::unique_ptr<CStockList>(raw)), want) << symbol;
  }

  // An index has no benchmark of its own: an empty list, not a failure.
  ASSERT_TRUE(mgr.GetBenchmarkList(Key("TSE.TW").get(), &raw));
  EXPECT_EQ(std::unique_ptr<CStockList>(raw)->GetCount(), 0);
}

TEST_F(StockMgrListsTest, RelationsOutsideTheDataAndUnknownSymbolsFail) {
  auto key = Key("2330.TW");
  for (int relation : {0, 1, 8, -1}) {
    CStockList* raw = reinterpret_cast<CStockList*>(1);
    EXPECT_FALSE(mgr.GetRelatedSymbolList(key.get(), relation, &raw)) << relation;
    EXPECT_EQ(raw, nullptr);
  }
  CStockKey unset;
  CStockList* raw = nullptr;
  EXPECT_FALSE(mgr.GetBenchmarkList(&unset, &raw));
  EXPECT_FALSE(mgr.GetRelatedSymbolList(&unset, 7, &raw));
  EXPECT_FALSE(mgr.GetBenchmarkList(nullptr, &raw));
  EXPECT_EQ(raw, nullptr);
}

TEST_F(StockMgrListsTest, TheCheckItemListAsksTheManagerOnceItIsMade) {
  ASSERT_TRUE(mgr.CreateWnd(nullptr, 1001));
  EXPECT_EQ(CCheckItemList::GetStockMgr(), static_cast<ICheckItemListStockMgr*>(&mgr));
  auto key = Key("2330.TW");
  CCheckItemList bench(0), related(1);
  ASSERT_TRUE(bench.FillFromStockMgr(key.get()));
  ASSERT_EQ(bench.GetCount(), 1);
  EXPECT_EQ(bench.GetItemText(0), "TSE.TW");
  EXPECT_TRUE(bench.IsItemChecked(0));
  ASSERT_TRUE(related.FillFromStockMgr(key.get()));
  EXPECT_EQ(related.GetCount(), 5);
  EXPECT_EQ(related.GetCheckedCount(), 5);
  {
    CStockMgr second;  // another manager going away leaves the registration alone
  }
  EXPECT_EQ(CCheckItemList::GetStockMgr(), static_cast<ICheckItemListStockMgr*>(&mgr));
  mgr.DestroyWindow();
}

TEST(StockMgrLists, AManagerGoneIsNoLongerAsked) {
  {
    CStockMgr mgr;
    ASSERT_TRUE(mgr.CreateWnd(nullptr, 1001));
  }
  EXPECT_EQ(CCheckItemList::GetStockMgr(), nullptr);
  // Nor by the trade utilities (a manager left there would be read after it went).
  CString display;
  EXPECT_FALSE(CTradeUtil::GetSymbolDisplayText("2330.TW", display));
}

}  // namespace
