// The price-volume ranges: ticks folded by price, history ranges, shrinking
// within the bounds without losing volume, and the volume order.
#include <gtest/gtest.h>

#include "ZephPVHssion.h"

namespace {

// Feeds CSessionArray single ticks and whole ranges and reads them back through fnGetSession,
// whose last argument picks the order: 1 by rising price, 0 by volume. Add calls return 1 when the
// input is taken and 0 when it is refused; fnGetSession turns false past the last range, which
// ends the loops.
TEST(PVHssionTest, TicksFoldIntoTheirPricesRange) {
  CSessionArray a;
  EXPECT_EQ(a.fnReplaceTickVerT(1000, 5, 0, 0), 1);
  EXPECT_EQ(a.fnReplaceTickVerT(990, 2, 0, 0), 1);
  EXPECT_EQ(a.fnReplaceTickVerT(1000, 3, 0, 0), 1);
  EXPECT_EQ(a.fnReplaceTick(0, 3, 0, 0), 0) << "no price";
  EXPECT_EQ(a.fnAddRange(CSession(1010, 1005, 1020, 1, 0, 0)), 0) << "bounds that do not hold the price";
  // A history range that holds a tick's price takes its volume.
  EXPECT_EQ(a.fnAddRange(CSession(1015, 1020, 1010, 4, 0, 0)), 1);
  // The bounds are passed upper first, so the range before is 1010 to 1020. It holds 1012 and
  // grows from 4 to 10 instead of a fourth range appearing.
  EXPECT_EQ(a.fnAddRange(CSession(1012, 1012, 1012, 6, 0, 0)), 1);
  ASSERT_EQ(a.fnGetSize(), 3);
  CSession s;
  ASSERT_TRUE(a.fnGetSession(0, s, 1));
  EXPECT_EQ(s.m_nPrice, 990);
  ASSERT_TRUE(a.fnGetSession(1, s, 1));
  EXPECT_EQ(s.m_dVolume, 8);
  ASSERT_TRUE(a.fnGetSession(2, s, 1));
  EXPECT_EQ(s.m_dVolume, 10);
  EXPECT_EQ(s.m_nLower, 1010);
  EXPECT_FALSE(a.fnGetSession(3, s, 1));
  EXPECT_EQ(a.fnGetMaxVolume(), 10);
}

TEST(PVHssionTest, ShrinkingKeepsEveryLotWithinAtMostTheBinsAsked) {
  // The loop below adds 200 prices, so 320 bins are more than needed and 1 forces everything into
  // a single range.
  for (int bins : {1, 3, 10, 40, 320}) {
    CSessionArray a;
    double total = 0;
    for (int p = 500; p < 1500; p += 5) {
      a.fnReplaceTickVerT(p, p % 7 + 1, 0, 0);
      total += p % 7 + 1;
    }
    ASSERT_TRUE(a.fnShrink(bins));
    EXPECT_LE(a.fnGetSize(), bins);
    EXPECT_DOUBLE_EQ(a.GetTotalVolume(), total) << bins;
    CSession prev, s;
    for (int i = 0; a.fnGetSession(i, s, 1); i++) {
      EXPECT_TRUE(s.m_nLower <= s.m_nPrice && s.m_nPrice <= s.m_nUpper) << bins;
      if (i) {
        EXPECT_LT(prev.m_nUpper, s.m_nLower) << "bins do not overlap";
      }
      prev = s;
    }
  }
  CSessionArray a;
  EXPECT_FALSE(a.fnShrink(0));
}

TEST(PVHssionTest, TheVolumeOrderIsLargestFirstUntilTheRangesChange) {
  CSessionArray a;
  for (auto [p, v] : {std::pair{100, 3.0}, {101, 9.0}, {102, 3.0}, {103, 1.0}}) a.fnReplaceTick(p, v, 0, 0);
  a.fnSortByVolumeEx();
  CSession s;
  const int expected[] = {101, 102, 100, 103};  // equal volumes: the higher price first
  for (int i = 0; i < 4; i++) {
    ASSERT_TRUE(a.fnGetSession(i, s, 0));
    EXPECT_EQ(s.m_nPrice, expected[i]) << i;
  }
  // A change drops the volume order, so index 0 gives the lowest price and not the new 50 lots at
  // 104.
  a.fnReplaceTick(104, 50, 0, 0);
  ASSERT_TRUE(a.fnGetSession(0, s, 0));
  EXPECT_EQ(s.m_nPrice, 100) << "unsorted again: price order";
}

}  // namespace
