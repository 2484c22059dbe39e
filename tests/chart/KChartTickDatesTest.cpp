// The tick chart's bars take a night-trading tick's own calendar date; the
// trades of a one-segment day take the segment's date.
#include <gtest/gtest.h>

#include "KChartPaneFixture.h"
#include "TAObj.h"

namespace {

// Loads tick bars straight into a CTAObj, with no chart pane opened, from stock keys held in the
// fixture's own pool.
class KChartTickDatesTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    // Emptied before the base fixture's TearDown, while what that sets up still stands.
    pool_.ClearPoolStockKey();
    KChartPaneFixture::TearDown();
  }
  // Gives null when the pool does not take the symbol, so callers assert first; otherwise updates
  // the quote, then the ticks.
  CStockKey* Key(const char* symbol) {
    if (!pool_.AddPoolStockKey(symbol, 0, 1)) return nullptr;
    CStockKey* key = pool_.GetPoolStockKey(symbol);
    if (key) key->UpdateQuote(), key->UpdateTick(1);
    return key;
  }
  CStockkeyPoolMgr pool_;
};

TEST_F(KChartTickDatesTest, NightTradesKeepTheirOwnDate) {
  CStockKey* future = Key("TXF202610.TF");
  ASSERT_NE(future, nullptr);
  CTAObj obj;
  ASSERT_TRUE(obj.LoadData(future, 1, 100));
  const int n = future->GetTickCurrentIndex(1);
  ASSERT_GT(n, 0);
  ASSERT_EQ(obj.GetDataCount(), n);
  int evening = 0;
  for (int i = 0; i < n; i++) {
    const int own = future->GetTickField(1, i, 535);
    ASSERT_GT(own, 0) << i;
    ASSERT_EQ(obj.GetBar(i)->date2, own) << i;
    // Adds 1 for a tick dated, say, 20260915 and 0 for one of 20260916; with no earlier tick the
    // loop would prove little.
    evening += own < 20260916;
  }
  EXPECT_GT(evening, 0) << "the night session's trades before midnight are the evening's";
  EXPECT_EQ(obj.GetBar(n - 1)->date2, 20260916);

  CStockKey* stock = Key("2330.TW");
  ASSERT_NE(stock, nullptr);
  CTAObj day;
  ASSERT_TRUE(day.LoadData(stock, 1, 100));
  ASSERT_GT(day.GetDataCount(), 0);
  // The count asserted above keeps this index from being -1.
  EXPECT_EQ(day.GetBar(day.GetDataCount() - 1)->date2, 20260916) << "the day's one segment";
}

}  // namespace
