// The execution list's column fitting and its limit-price fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MatchListWnd.h"

namespace {

TEST(MatchListWndTest, ColumnsDropFromTheRightAndShareTheSpareWidth) {
  const int kNatural[CMatchListWnd::kColumns] = {30, 60, 40, 60, 20, 90, 70, 60, 80};  // 510 in all
  const struct {
    int client, reserved;
    std::vector<int> widths;  // 0: hidden
  } cases[] = {
      {510, 0, {30, 60, 40, 60, 20, 90, 70, 60, 80}},
      {509, 0, {39, 69, 49, 69, 29, 99, 79, 69, 0}},        // quantity first, 79 spare
      {520, 16, {39, 69, 49, 69, 29, 99, 79, 69, 0}},       // the scroll bar's width counts
      {300, 0, {30, 60, 40, 60, 20, 90, 0, 0, 0}},          // then price, side
      {10, 0, {30, 60, 40, 0, 0, 0, 0, 0, 0}},              // link, time and order number stay
      {524, 0, {31, 61, 41, 61, 21, 91, 71, 61, 86}},       // 14 spare: 1 each, the rest to quantity
      {440, 0, {31, 61, 41, 61, 21, 91, 71, 61, 0}},        // without quantity the remainder is left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    int widths[CMatchListWnd::kColumns];
    BOOL shown[CMatchListWnd::kColumns];
    std::copy(std::begin(kNatural), std::end(kNatural), widths);
    CMatchListWnd::FitWidths(widths, shown, c.client, c.reserved);
    std::vector<int> got;
    for (int i = 0; i < CMatchListWnd::kColumns; i++) got.push_back(shown[i] ? widths[i] : 0);
    EXPECT_EQ(got, c.widths);
  }
}

TEST(MatchListWndTest, APriceAtALimitIsFilled) {
  constexpr int kNo = CMatchReportItem::kNoPrice;
  const struct {
    int price, up, down, fill;
  } cases[] = {
      {6400, 6400, 5200, 31}, {5200, 6400, 5200, 33}, {6000, 6400, 5200, 0},
      {5200, kNo, 5200, 0},   // no limit-up price: neither limit
      {kNo, 6400, 5200, 0},   {0, 6400, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CMatchListWnd::LimitFill(c.price, c.up, c.down), c.fill) << c.price;
}

}  // namespace
