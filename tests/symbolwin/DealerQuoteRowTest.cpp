// A dealer's quote row: reset and set, its texts, and the colours of its
// price against the limits and the reference of the symbol.
#include "DealerQuoteRow.h"
#include "TickPaneFixture.h"

namespace {

using ticktest::TickPaneFixture;

// The quantity's text depends on its value: 12.5 prints as 12.50 with two decimals, 3 as plain 3.
// Reset puts the price back to kNoPrice, whose text is "--" even with a null key, and name lookup
// then reports failure.
TEST(DealerQuoteRowBasics, ResetAndSet) {
  DealerQuoteRow row;
  row.SetInfoKind(5);
  row.Set("9A95", 12.5, 1330);
  EXPECT_EQ(row.GetCode(), "9A95");
  EXPECT_EQ(row.GetQuantityText(), "12.50");
  row.Set("9A95", 3, 1330);
  EXPECT_EQ(row.GetQuantityText(), "3");
  row.Reset();
  EXPECT_TRUE(row.GetCode().IsEmpty());
  EXPECT_EQ(row.GetPrice(), DealerQuoteRow::kNoPrice);
  EXPECT_EQ(row.GetQuantity(), 0);
  EXPECT_EQ(row.GetPriceText(nullptr), "--");
  EXPECT_FALSE(row.ResolveNames(nullptr));
}

struct DealerQuoteRowTest : TickPaneFixture {};

TEST_F(DealerQuoteRowTest, ColoursFollowTheLimitsAndTheReference) {
  OpenLive("2330.TW", 4, 3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_NE(key, nullptr);
  const int ref = key->GetField(6), up = key->GetField(10), down = key->GetField(11);
  // The limits win over the comparison with the reference: the upper limit lies above the
  // reference too, yet expects 347 on 31, not 28 on 20. One step up gives 28, one step down 29; no
  // price is coloured like the reference itself.
  struct Case {
    int price, text, back;
  } cases[] = {{up, 347, 31}, {down, 348, 33}, {ref, 27, 20}, {key->FindUpperPrice1(ref), 28, 20},
               {key->FindLowerPrice1(ref), 29, 20}, {DealerQuoteRow::kNoPrice, 27, 20}};
  for (const Case& c : cases) {
    DealerQuoteRow row;
    row.Set("D1", 1, c.price);
    int text = 0, back = 0;
    row.GetColors(key, &text, &back);
    EXPECT_EQ(text, c.text) << c.price;
    EXPECT_EQ(back, c.back) << c.price;
  }
  DealerQuoteRow row;
  row.Set("D1", 1, ref);
  CString price;
  key->GetPriceString(ref, price);
  EXPECT_EQ(row.GetPriceText(key), price);
}

}  // namespace
