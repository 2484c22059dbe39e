// The indicators computed with running sums, sliding extremes and products
// for divisions give the values of the window-by-window forms they
// replaced. Those forms stand here as the reference, over a seeded series of 100,000 daily bars with flat
// runs, zero-volume bars, undated gaps and missing closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "BarArraySupport.h"
#include "TAIndicator.h"

namespace {

// Marks a bar without a value. The reference forms also test it in their own earlier output, so it
// steers the recursive ones.
constexpr double S = kTANoValue;

// ---- the reference forms: every window summed or scanned afresh

// Weighted average of the price type over the last n bars (weights 1..n).
void RefWMA(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int type) {
  // The sum of the weights 1..n, for example 28920 for n = 240.
  const long long w = static_cast<long long>(n) * (n + 1) / 2;
  for (int i = 0; i < nCount; i++) {
    // A skipped bar keeps the marker the caller filled in beforehand. It is skipped as a result
    // only: its price still enters the windows of later bars.
    if (!IsUsableBar(&b[i])) continue;
    double v = S;
    if (i >= n - 1) {
      double s = 0;
      // At j = 1 the oldest bar of the window gets weight 1; at j = n bar i itself gets weight n.
      for (int j = 1; j <= n; j++) s += j * GetPriceByType(&b[i - n + j], type);
      v = s / static_cast<double>(w);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = v;
    r.v[1] = r.v[2] = S;
  }
}

// Exponential average seeded with the simple one at bar n - 1, weight
// 2 / (n + 1) as a division.
void RefEMA(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int type) {
  // The plain mean of the n bars ending at i, used for the first value and whenever no earlier
  // average exists.
  auto seed = [&](int i) {
    double s = 0;
    for (int j = i - n + 1; j <= i; j++) s += GetPriceByType(&b[j], type);
    return s / n;
  };
  for (int i = 0; i < nCount; i++) {
    if (!IsUsableBar(&b[i])) continue;
    double v = S;
    if (i == n - 1) {
      v = seed(i);
    } else if (i > n - 1) {
      // Unusable bars hold no average, so the search walks back to the nearest one that does. If
      // bar n - 1 was itself unusable, none is found and the first usable bar after it is seeded
      // instead.
      int j = i - 1;
      while (j >= 0 && out[size_t(j)].v[0] == S) j--;
      // For n = 20 this is (19 * previous + 2 * price) / 21; the two weights add up to 1.
      v = j >= 0 ? ((n - 1) * out[size_t(j)].v[0] + 2 * GetPriceByType(&b[i], type)) / (n + 1) : seed(i);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = v;
    r.v[1] = r.v[2] = S;
  }
}

// KD (form 0), fast KD (1), KDJ (2): the window's high and low by
// GetHighestPrice and GetLowestPrice.
void RefStochastic(int nForm, const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int jMode) {
  constexpr double c = 0.3333333333333333;
  for (int a = 0; a < nCount; a++) {
    if (!IsUsableBar(&b[a])) continue;
    // The neutral 50 stands while the window is incomplete, and also when its high equals its low,
    // which would divide by 0.
    double rsv = 50.0;
    if (a >= n - 1) {
      // The end index is exclusive, so a + 1 takes in the current bar.
      const double hh = GetHighestPrice(b, nCount, a - n + 1, a + 1, 1);
      const double ll = GetLowestPrice(b, nCount, a - n + 1, a + 1, 2);
      if (hh != ll && hh != S && ll != S) rsv = (GetPriceByType(&b[a], 0) - ll) / (hh - ll) * 100;
    }
    // K and D start from 50 and are picked up from the nearest earlier bar that has both, stepping
    // over undated bars.
    double pK = 50.0, pD = 50.0;
    if (a >= n - 1) {
      int j = a - 1;
      while (j >= 0 && (out[size_t(j)].v[0] == S || out[size_t(j)].v[1] == S)) j--;
      if (j >= 0) pK = out[size_t(j)].v[0], pD = out[size_t(j)].v[1];
    }
    CTAOutputBar& r = out[size_t(a)];
    // Output begins one bar before the first full window. For n = 9, bars 0..6 are empty, bar 7
    // gets 50 for both lines from the neutral inputs, and bar 8 is the first to use real prices.
    if (a < n - 2) {
      r.v[0] = r.v[1] = r.v[2] = S;
      continue;
    }
    // The fast form shows the raw value as K and smooths just once, for D.
    if (nForm == 1) {
      r.v[0] = rsv;
      r.v[1] = (2 * pD + rsv) * c;
      r.v[2] = S;
      continue;
    }
    // D uses the K just computed, not the previous one. With K and D at 50 and a raw value of 80,
    // K is 180 / 3 = 60 and D is 160 / 3 = 53.33; mode 1 then gives 3 * 60 - 2 * 53.33 = 73.33.
    const double k = (2 * pK + rsv) * c, d = (2 * pD + k) * c;
    r.v[0] = k;
    r.v[1] = d;
    r.v[2] = nForm == 2 && jMode == 1 ? 3 * k - 2 * d : nForm == 2 && jMode == 2 ? 3 * d - 2 * k : S;
  }
}

void RefWR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  for (int i = 0; i < nCount; i++) {
    // The date decides whether a bar gets a result; the scan below does not look at it, so highs
    // and lows of undated bars still count.
    if (b[i].GetDate() == 0) continue;
    for (int k = 0; k < 3; k++) {
      const int n = p[size_t(k)];
      double v = S;
      if (n > 0 && i >= n - 1) {
        double hh = b[i].GetHigh() * 0.01, ll = b[i].GetLow() * 0.01;
        for (int j = i - 1; j >= i - n + 1; j--) {
          hh = std::max(hh, b[j].GetHigh() * 0.01);
          ll = std::min(ll, b[j].GetLow() * 0.01);
        }
        // A close at the window's high gives 0 and one at its low gives -100; a window without
        // range gets the middle, -50.
        v = hh == ll ? -50.0 : (hh - b[i].GetClose() * 0.01) * (-100) / (hh - ll);
      }
      out[size_t(i)].v[k] = v;
    }
  }
}

// Bollinger bands with one line a side (parameters n, up, down in hundredths).
void RefBBand(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int nUp, int nDown) {
  const double up = nUp / 100.0, down = nDown / 100.0;
  for (int i = 0; i < nCount; i++) {
    if (!IsUsableBar(&b[i])) continue;
    // When the bar leaving the window is unusable, this bar gets no result and no running sum
    // either, which forces the next usable bar to sum afresh.
    if (i >= n && !IsUsableBar(&b[i - n])) continue;
    const double c = GetPriceByType(&b[i], 0);
    // The fourth slot carries the running sum of closes from bar to bar. It is working state,
    // outside the three outputs compared.
    const double prev = i > 0 ? out[size_t(i - 1)].v[3] : 0.0;
    double t;
    if (i == 0) {
      t = c;
    } else if (prev != S) {
      // The usual step adds the new close and drops the one leaving the window; until bar n
      // nothing leaves.
      t = prev + c - (i >= n ? GetPriceByType(&b[i - n], 0) : 0.0);
    } else {
      // After a gap the sum is rebuilt from the usable bars of the window. From there the running
      // form continues from this value, so a gap affects later sums too.
      t = 0;
      for (int j = std::max(0, i - n + 1); j <= i; j++)
        if (IsUsableBar(&b[j])) t += GetPriceByType(&b[j], 0);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = r.v[1] = r.v[2] = S;
    if (i >= n - 1) {
      // The divisor stays n even if the window holds unusable bars. The same holds for the squares
      // below, which makes s a population deviation: closes 1, 1, 3, 3 give a mean of 2 and a
      // deviation of 1.
      const double mid = t / n;
      double sq = 0;
      for (int j = i; j > i - n && j >= 0; j--) {
        if (!IsUsableBar(&b[j])) continue;
        const double d = GetPriceByType(&b[j], 0) - mid;
        sq += d * d;
      }
      const double s = std::sqrt(sq / n);
      r.v[0] = up * s + mid;
      r.v[1] = mid;
      r.v[2] = mid - down * s;
    }
    // Stored from the first bar on, before any band is shown, because bar n - 1 needs the sum
    // built up by then.
    r.v[3] = t;
  }
}

// The simple average summed afresh for every window.
void RefAverage(const std::vector<double>& src, std::vector<double>& dst, int nFrom, int nTo, int n) {
  // A length below 1 or a range shorter than n has no full window, so the whole range is marked
  // empty.
  if (n < 1 || nTo - nFrom < n) {
    for (int i = nFrom; i < nTo; i++) dst[size_t(i)] = S;
    return;
  }
  for (int i = nFrom; i < nFrom + n - 1; i++) dst[size_t(i)] = S;
  for (int i = nFrom + n - 1; i < nTo; i++) {
    double sum = 0;
    for (int j = i - n + 1; j <= i; j++) sum += src[size_t(j)];
    dst[size_t(i)] = sum / n;
  }
}

void RefCCI(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  std::vector<double> tp(size_t(nCount), 0.0), avg(size_t(nCount), 0.0);
  // The three prices are added in 64 bits so that large values cannot overflow an int. Undated
  // bars keep 0 and enter the averages as 0.
  for (int i = 0; i < nCount; i++)
    if (b[i].GetDate() != 0)
      tp[size_t(i)] = static_cast<double>(int64_t(b[i].GetClose()) + b[i].GetLow() + b[i].GetHigh()) * 0.3333333333333333;
  for (int k = 0; k < 3; k++) {
    const int n = p[size_t(k)];
    RefAverage(tp, avg, 0, nCount, n);
    for (int j = 0; j < nCount; j++) {
      if (b[j].GetDate() == 0) continue;
      double v = S;
      // Each deviation is taken from the average at its own bar, not from the newest average.
      // Averages start at bar n - 1 and n of them are needed, so the first result is at 2n - 2,
      // bar 26 for n = 14.
      if (j >= 2 * n - 2) {
        double d = 0;
        for (int q = j - n + 1; q <= j; q++) d += std::fabs(avg[size_t(q)] - tp[size_t(q)]);
        d /= n;
        // With no deviation in the window the result is 0, where the division would fail.
        v = d != 0 ? (tp[size_t(j)] - avg[size_t(j)]) / (d * 0.015) : 0.0;
      }
      out[size_t(j)].v[k] = v;
    }
  }
}

void RefTRIX(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  std::vector<double> price(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; i++) price[size_t(i)] = GetPriceByType(&b[i], 0);
  for (int j = 0; j < 2; j++) {
    // The average is applied three times, each pass feeding the next, and the result is the
    // percentage change of the third. Undated bars are not skipped, so each bar from n on gets a
    // value unless the previous average is 0.
    const int n = p[size_t(j)];
    std::vector<double> e1, e2, e3;
    CalcExpAverage(price, e1, n);
    CalcExpAverage(e1, e2, n);
    CalcExpAverage(e2, e3, n);
    for (int k = 0; k < nCount; k++)
      out[size_t(k)].v[j] =
          k < n || e3[size_t(k - 1)] == 0 ? S : (e3[size_t(k)] - e3[size_t(k - 1)]) / e3[size_t(k - 1)] * 100;
  }
  for (int k = 0; k < nCount; k++) out[size_t(k)].v[2] = S;
}

// PSY at two lengths: the share of rising closes in the window.
void RefPSY(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  for (int i = 0; i < nCount; i++) {
    if (b[i].GetDate() == 0) continue;
    for (int k = 0; k < 2; k++) {
      const int n = p[size_t(k)];
      double v = S;
      // n comparisons reach back to the close at i - n, so bar n is the first with a full count.
      if (n >= 1 && i >= n) {
        int rises = 0;
        for (int j = i - n + 1; j <= i; j++)
          if (b[j].GetClose() != 0 && b[j - 1].GetClose() != 0 && b[j].GetClose() > b[j - 1].GetClose()) rises++;
        // Pairs with a close of 0 are never rises but stay in the divisor: 3 rises in 12 bars give
        // 25 whatever the other 9 were.
        v = rises * 100.0 / n;
      }
      out[size_t(i)].v[k] = v;
    }
  }
}

// AR (against the open) and BR (against the close before).
void RefRatio(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, bool bPrevClose) {
  for (int a = 0; a < nCount; a++) {
    if (b[a].GetDate() == 0) continue;
    double v;
    if (a < n - 1) {
      v = S;
    } else if (b[a].GetClose() == 0) {
      v = -1.0;
    } else {
      double up = 0, down = 0;
      // Bar 0 has no previous close, so the BR window is cut to start at bar 1. At bar n - 1 it
      // therefore holds one term fewer: 25 for n = 26.
      const int from = bPrevClose ? std::max(a - n + 1, 1) : a - n + 1;
      for (int j = a; j >= from; j--) {
        const double ref = bPrevClose ? double(b[j - 1].GetClose()) : double(b[j].GetOpen());
        up += b[j].GetHigh() - ref;
        down += ref - b[j].GetLow();
      }
      // The window is empty only for BR with n = 1 at bar 0; it shares the fixed 1000 with a zero
      // denominator.
      v = from > a || down == 0 ? 1000.0 : up * 100 / down;
    }
    out[size_t(a)].v[0] = v;
  }
}

// The volume ratio over n bars.
void RefVR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int len = p[0];
  // The loop starts where the oldest comparison has a bar before it. Dates are not checked, so
  // undated bars also get a ratio.
  for (int i = std::max(len, 1); i < nCount; i++) {
    double up = 0, down = 0, flat = 0;
    for (int j = i; j > i - len && j >= 1; j--) {
      const int c = b[j].GetClose(), before = b[j - 1].GetClose();
      (c > before ? up : c < before ? down : flat) += b[j].GetVolume();
    }
    // Volume on unchanged closes is split evenly between both sides: 300 up, 100 flat and 150 down
    // give 350 * 100 / 200 = 175.
    out[size_t(i)].v[0] = flat + down == 0 ? 1000.0 : (up + flat / 2) * 100 / (down + flat / 2);
  }
}

// The vertical horizontal filter: the range of n closes over the sum of the
// n whole moves reaching back to C(i - n), each window scanned.
void RefVHF(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = p[0];
  for (int i = n; i < nCount; i++) {
    if (b[i].GetDate() == 0) continue;
    double hi = GetPriceByType(&b[i], 0), lo = hi, sum = 0;
    // The range covers n closes but the moves reach one bar further back. Closes 10, 12, 11, 13
    // with n = 3 have a range of 2 over moves of 2 + 1 + 2, or 0.4.
    for (int j = i - n + 1; j <= i; j++) {
      const double c = GetPriceByType(&b[j], 0);
      hi = std::max(hi, c);
      lo = std::min(lo, c);
      sum += std::trunc(std::fabs(c - GetPriceByType(&b[j - 1], 0)));
    }
    out[size_t(i)].v[0] = sum == 0 ? 1.0 : std::fabs(std::trunc(hi - lo)) / sum;
  }
}

// ---- the series

// A seeded walk: runs of identical bars (a halted or limit-locked symbol),
// zero-volume bars, undated gaps, missing closes and jumps.
std::vector<ZephHistData> Series(int n, unsigned seed) {
  // The bars depend on the seed and on the order of the draws; an added or removed draw changes
  // the bars after it.
  std::mt19937 rng(seed);
  std::vector<ZephHistData> v(static_cast<size_t>(n));
  int price = 50000, flat = 0;
  for (int i = 0; i < n; i++) {
    ZephHistData& b = v[size_t(i)];
    b = ZephHistData{};
    b.date = 20000101 + i;
    // A flat run lasts 20 to 79 bars, counting this one. While it lasts no new run is drawn and
    // the bars stay dated.
    if (flat == 0 && rng() % 500 == 0) flat = 20 + int(rng() % 60);
    if (flat > 0) {
      flat--;
      b.open = b.high = b.low = b.close = price;
      b.volume = rng() % 3 == 0 ? 0 : 1000;
      continue;
    }
    price = std::max(100, price + int(rng() % 401) - 200 + (rng() % 1000 == 0 ? 5000 : 0));
    const int spread = int(rng() % 300);
    // A third of the spread keeps the close at or below the high, and the open lies between low
    // and high.
    b.open = price;
    b.high = price + spread;
    b.low = price - spread / 2;
    b.close = price + spread / 3;
    b.volume = rng() % 17 == 0 ? 0 : double(rng() % 100000);
    // The date is cleared after the prices are set, so a gap still carries prices that the window
    // scans can read.
    if (rng() % 97 == 0) b.date = 0;
    if (rng() % 4999 == 0) b.close = INT_MIN;
  }
  return v;
}

// One comparison: the indicator's parameters, the reference form for them and how many of its
// outputs are checked.
struct Case {
  int id;
  std::vector<int> params;
  void (*ref)(const CTABarArray&, int, CTAOutputSeries&, const std::vector<int>&);
  int outputs;
};

// The lambdas capture nothing, as the plain function pointer requires, and so repeat the lengths
// and modes as constants. These must be kept equal to the parameters beside them. Forms that take
// the parameter list itself are named directly.
const Case kCases[] = {
    {3001, {20, 2, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefWMA(b, n, o, 20, 0); }, 1},
    {3001, {240, 2, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefWMA(b, n, o, 240, 0); }, 1},
    {3001, {30, 2, 3}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefWMA(b, n, o, 30, 3); }, 1},
    {3001, {10, 2, 5}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefWMA(b, n, o, 10, 5); }, 1},
    {3001, {10, 2, 7}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefWMA(b, n, o, 10, 7); }, 1},
    {3001, {20, 1, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefEMA(b, n, o, 20, 0); }, 1},
    {3001, {240, 1, 4}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefEMA(b, n, o, 240, 4); }, 1},
    {1002, {9, 0, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefStochastic(0, b, n, o, 9, 0); }, 2},
    {1003, {9, 0, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefStochastic(1, b, n, o, 9, 0); }, 2},
    {1030, {9, 1, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefStochastic(2, b, n, o, 9, 1); }, 3},
    {1030, {30, 2, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefStochastic(2, b, n, o, 30, 2); }, 3},
    {1012, {14, 28, 42}, RefWR, 3},
    {3009, {20, 200, 200, 1}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefBBand(b, n, o, 20, 200, 200); }, 3},
    {1016, {14, 28, 42}, RefCCI, 3},
    {1026, {12, 9, 0}, RefTRIX, 2},
    {1015, {12, 24, 0}, RefPSY, 2},
    {1005, {26, 0, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefRatio(b, n, o, 26, false); }, 1},
    {1006, {26, 0, 0}, [](const CTABarArray& b, int n, CTAOutputSeries& o, const std::vector<int>&) { RefRatio(b, n, o, 26, true); }, 1},
    {2005, {26, 0, 0}, RefVR, 1},
    {1027, {28, 0, 0}, RefVHF, 1},
    {1027, {5, 0, 0}, RefVHF, 1},
};

TEST(IndicatorRunningForms, EqualTheWindowByWindowForms) {
  const auto records = Series(100000, 2027);
  const CTABarArray bars = indtest::Arr(records);
  const int n = bars.GetCount();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.params[0] << "," << c.params[1]);
    auto ind = CreateTAIndicator(c.id, c.params);
    ASSERT_TRUE(ind);
    ASSERT_TRUE(ind->Calc(bars, n));
    CTAOutputSeries ref(static_cast<size_t>(n));
    // The reference forms leave skipped bars untouched and look for the marker in earlier rows, so
    // each slot must hold it before they run.
    for (int i = 0; i < n; i++) {
      ref[size_t(i)].date = bars[i].GetDate();
      std::fill(std::begin(ref[size_t(i)].v), std::end(ref[size_t(i)].v), S);
    }
    c.ref(bars, n, ref, c.params);
    for (int k = 0; k < c.outputs; k++) {
      // Relative to the line's own size: values near 0 of a line in
      // hundreds compare at its scale.
      double scale = 0;
      for (int i = 0; i < n; i++)
        if (ref[size_t(i)].v[k] != S) scale = std::max(scale, std::fabs(ref[size_t(i)].v[k]));
      int values = 0;
      for (int i = 0; i < n; i++) {
        const double want = ref[size_t(i)].v[k], got = ind->GetValue(i, k);
        // Empty bars must match exactly, so a value that starts a bar early or late fails here.
        if (want == S) {
          ASSERT_EQ(got, S) << "bar " << i << " output " << k;
          continue;
        }
        values++;
        // On a line reaching 300, a value of 0.01 is compared as if it were 0.3, which allows an
        // error of 3e-10.
        ASSERT_NEAR(got, want, 1e-9 * std::max(std::fabs(want), 1e-3 * scale)) << "bar " << i << " output " << k;
      }
      // Guards against a pass in which nearly all bars were empty and hardly a number was
      // compared.
      EXPECT_GT(values, n / 2) << "output " << k;
    }
  }
}

// A tick recomputes the newest bars from the sums and extremes the range
// starts with: the same values as a full pass.
TEST(IndicatorRunningForms, ATickEqualsAFullPass) {
  auto records = Series(3000, 7);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    auto tick = CreateTAIndicator(c.id, c.params);
    // The first pass stops one bar short, so the tick below has to add the last bar and not merely
    // refresh it.
    ASSERT_TRUE(tick->Calc(indtest::Arr(records), 2999));
    auto ticked = records;
    // The high rises by more than the close, so the changed bar keeps its close below its high.
    ticked.back().close += 333;
    ticked.back().high += 400;
    ASSERT_TRUE(tick->CalcInstant(indtest::Arr(ticked), 3000, 1));
    auto full = CreateTAIndicator(c.id, c.params);
    ASSERT_TRUE(full->Calc(indtest::Arr(ticked), 3000));
    for (int i = 2900; i < 3000; i++)
      for (int k = 0; k < c.outputs; k++) ASSERT_EQ(tick->GetValue(i, k), full->GetValue(i, k)) << i << " " << k;
  }
}

}  // namespace
