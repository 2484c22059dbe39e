#pragma once
// Shared by the indicator tests: a bar, an indicator calculated over bars,
// the first bars without a value, and a tick against a full pass.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BarArraySupport.h"
#include "TAIndicator.h"

namespace indtest {

inline ZephHistData Bar(int date, int open, int high, int low, int close, double volume = 100) {
  ZephHistData b{};
  b.date = date;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = volume;
  return b;
}

inline std::vector<ZephHistData> Closes(const std::vector<int>& closes) {
  std::vector<ZephHistData> v;
  for (size_t i = 0; i < closes.size(); i++)
    v.push_back(Bar(20260101 + int(i), closes[i], closes[i], closes[i], closes[i]));
  return v;
}

inline std::shared_ptr<CTAIndicator> Calced(int id, const std::vector<int>& p, const std::vector<ZephHistData>& bars) {
  auto ind = CreateTAIndicator(id, p);
  EXPECT_TRUE(ind) << id;
  if (ind) {
    EXPECT_TRUE(ind->Calc(indtest::Arr(bars), int(bars.size()))) << id;
  }
  return ind;
}

// The last bar from bar 0 on where output k is the sentinel; -1 when none.
inline int LastSentinel(const CTAIndicator& ind, int k) {
  int last = -1;
  for (int i = 0; i < ind.GetOutputBarCount() && ind.GetValue(i, k) == kTANoValue; i++) last = i;
  return last;
}

// After k = 0, 1, 2 new bars and a change of the newest one, the instant
// pass's last nCheck records equal a full pass's bit for bit.
inline void ExpectTickEqualsFull(int id, const std::vector<int>& params, const std::vector<ZephHistData>& bars,
                                 int nCheck) {
  const int n = int(bars.size());
  for (int k = 0; k <= 2; k++) {
    SCOPED_TRACE(testing::Message() << id << " k=" << k);
    auto inc = Calced(id, params, std::vector<ZephHistData>(bars.begin(), bars.end() - k));
    auto ticked = bars;
    ticked[size_t(n - 1)].close += 37;
    ticked[size_t(n - 1)].high += 50;
    ticked[size_t(n - 1)].low -= 10;
    ASSERT_TRUE(inc->CalcInstant(indtest::Arr(ticked), n, k));
    auto full = Calced(id, params, ticked);
    ASSERT_EQ(inc->GetOutputBarCount(), full->GetOutputBarCount());
    for (int i = n - nCheck; i < n; i++)
      for (int j = 0; j < CTAOutputBar::kValues; j++) {
        const double a = inc->GetValue(i, j), b = full->GetValue(i, j);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "bar " << i << " value " << j;
      }
  }
}

}  // namespace indtest
