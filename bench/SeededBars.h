#pragma once
// A seeded random walk of daily bars the indicator benches calculate over:
// the same bars on every run.
#include <algorithm>
#include <random>
#include <vector>

#include "TAIndicator.h"

inline std::vector<ZephHistData> SeededWalk(int n) {
  std::mt19937 rng(42);
  std::vector<ZephHistData> v(static_cast<size_t>(n));
  int price = 50000;
  for (int i = 0; i < n; i++) {
    price = std::max(100, price + int(rng() % 401) - 200);
    ZephHistData& b = v[size_t(i)];
    b.date = 20000101 + i;
    b.open = price;
    b.high = price + int(rng() % 300);
    b.low = price - int(rng() % 300);
    b.close = price + int(rng() % 200) - 100;
    b.volume = double(rng() % 100000);
  }
  return v;
}
