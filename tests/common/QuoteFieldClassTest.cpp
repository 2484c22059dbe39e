// The three classes of quote fields, over the whole field range: each
// class's list and nothing else.
#include <gtest/gtest.h>

#include <set>

#include "QuoteFieldClass.h"

TEST(QuoteFieldClass, EachClassHoldsItsFieldsOnly) {
  const std::set<int> numeric = {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 380, 382, 385, 386, 393};
  const std::set<int> name = {1, 2, 155, 156, 157, 164};
  std::set<int> price = {39, 103};
  for (const auto& [from, to] : {std::pair{6, 11}, {17, 21}, {27, 31}, {48, 50}, {77, 79}, {82, 85}, {268, 270}})
    for (int f = from; f <= to; ++f) price.insert(f);
  for (int f = -5; f <= 400; ++f) {
    EXPECT_EQ(IsNumericQuoteField(f), numeric.count(f) ? TRUE : FALSE) << f;
    EXPECT_EQ(IsNameQuoteField(f), name.count(f) ? TRUE : FALSE) << f;
    EXPECT_EQ(IsPriceColorField(f), price.count(f) ? TRUE : FALSE) << f;
  }
}
