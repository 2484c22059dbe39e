/*
 * Computes five measures of how the close moves, each in one pass from bar 0. Every formula
 * returns false before writing when there are too few bars or a length it checks is out of range.
 * Count limits the pass to the output slots that exist, and Write stores a bar's values while
 * blanking the outputs a formula does not use. TRIX writes its outputs directly, because its two
 * lengths are handled separately.
 */
#include "RateOfChange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Param(const std::vector<int>& p, int k) { return k < int(p.size()) ? p[size_t(k)] : 0; }

int Count(int nCount, const CTAOutputSeries& out) { return std::min(nCount, int(out.size())); }

void Write(CTAOutputSeries& out, int i, double v0, double v1 = kTANoValue) {
  double* v = out[size_t(i)].v;
  v[0] = v0;
  v[1] = v1;
  v[2] = kTANoValue;
}

}  // namespace

bool TAFormulaPriceRatio(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0);
  if (b.GetCount() < nCount || nCount <= 0 || n < 1) return false;
  for (int i = 0; i < Count(nCount, out); i++) {
    if (b[i].GetDate() == 0) continue;
    const double c0 = i >= n ? double(b[i - n].GetClose()) : 0;
    // A close of 110 against 100 gives 110. An earlier close of 0 gives 1.0 instead of a division
    // by 0.
    Write(out, i, i < n ? kTANoValue : c0 == 0 ? 1.0 : b[i].GetClose() / c0 * 100);
  }
  return true;
}

bool TAFormulaROC(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0), m = Param(p, 1);
  if (b.GetCount() < nCount || nCount <= 0 || n < 1 || m < 1) return false;
  const int N = Count(nCount, out);
  std::vector<double> r(size_t(N), kTANoValue), s(size_t(N), kTANoValue);
  for (int i = n; i < N; i++) {
    const double c0 = b[i - n].GetClose();
    r[size_t(i)] = c0 == 0 ? 0.0 : (b[i].GetClose() - c0) / c0;
    // The newest rate weighs 2 / (m + 1). With m = 9, a signal of 0.01 and a rate of 0.02 give
    // (0.08 + 0.04) / 10 = 0.012.
    s[size_t(i)] = i == n ? r[size_t(i)] : ((m - 1) * s[size_t(i - 1)] + 2 * r[size_t(i)]) / (m + 1);
  }
  // The signal is seeded at bar n and shown from bar n + m.
  for (int i = 0; i < N; i++) Write(out, i, r[size_t(i)], i < n + m ? kTANoValue : s[size_t(i)]);
  return true;
}

bool TAFormulaTRIX(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  const int N = Count(nCount, out);
  // The three exponential averages of each length step on together, bar by
  // bar, in CalcExpAverage's arithmetic (seeded with the first value).
  int n[2];
  double e1[2] = {0, 0}, e2[2] = {0, 0}, e3[2] = {0, 0};
  for (int j = 0; j < 2; j++) n[j] = Param(p, j);
  for (int k = 0; k < N; k++) {
    const double price = GetPriceByType(&b[k], 0);
    for (int j = 0; j < 2; j++) {
      // A length below 1 leaves its output as it was, and the other length is still computed.
      if (n[j] < 1) continue;
      // The old third average is saved before the update, as the rate compares the two.
      const double before = e3[j];
      if (k == 0) {
        e1[j] = e2[j] = e3[j] = price;
      } else {
        // The order matters: each average takes in the one above it as already updated for this
        // bar. With n = 2, an average of 100 and a price of 106 give (212 + 100) / 3 = 104.
        e1[j] = (2 * price + (n[j] - 1) * e1[j]) / (n[j] + 1);
        e2[j] = (2 * e1[j] + (n[j] - 1) * e2[j]) / (n[j] + 1);
        e3[j] = (2 * e2[j] + (n[j] - 1) * e3[j]) / (n[j] + 1);
      }
      // No rate from a smoothed close of 0.
      out[size_t(k)].v[j] = k < n[j] || before == 0 ? kTANoValue : (e3[j] - before) / before * 100;
    }
    out[size_t(k)].v[2] = kTANoValue;
  }
  return true;
}

bool TAFormulaMAChange(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0), m = Param(p, 1);
  if (b.GetCount() < nCount || nCount <= 0 || n < 1 || m < 0) return false;
  const int N = Count(nCount, out);
  // The window sums of the closes, undated bars adding nothing (integers: exact).
  std::vector<double> sum(static_cast<size_t>(N));
  auto close = [&](int j) { return b[j].GetDate() != 0 ? double(b[j].GetClose()) : 0.0; };
  for (int i = 0; i < N; i++) sum[size_t(i)] = (i > 0 ? sum[size_t(i - 1)] : 0.0) + close(i) - (i >= n ? close(i - n) : 0.0);
  for (int i = 0; i < N; i++) {
    if (b[i].GetDate() == 0) continue;
    // The older window must be full as well. With n = 10 and m = 5 the first value is at bar 14,
    // against the sum of bars 0 to 9. A lag of 0 gives 0.
    Write(out, i, i >= n + m - 1 && i >= m ? sum[size_t(i)] / n - sum[size_t(i - m)] / n : kTANoValue);
  }
  return true;
}

bool TAFormulaVHF(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0);
  if (b.GetCount() < nCount || nCount <= 0 || n < 1) return false;
  const int N = Count(nCount, out);
  std::vector<double> price(static_cast<size_t>(N)), moves(size_t(N), 0.0), hi, lo, scratch;
  for (int i = 0; i < N; i++) price[size_t(i)] = GetPriceByType(&b[i], 0);
  // Moves are cut to whole numbers, which the exactness test below relies on. Bar 0 has no bar
  // before it and keeps a move of 0.
  for (int i = 1; i < N; i++) moves[size_t(i)] = std::trunc(std::fabs(price[size_t(i)] - price[size_t(i - 1)]));
  CalcSlidingExtreme<true>(price, n, hi, scratch);
  CalcSlidingExtreme<false>(price, n, lo, scratch);
  // The moves are whole numbers: while n + 1 of the largest stay below 2^53,
  // a running sum of them is exact, equal to the window's own sum. Past that
  // each window is summed afresh.
  const double largest = moves.empty() ? 0 : *std::max_element(moves.begin(), moves.end());
  // The + 1 covers the moment when bar i's move has been added and that of bar i - n has not yet
  // been taken off.
  const bool running = largest * (double(n) + 1) < 9007199254740992.0;
  double sum = 0;
  for (int i = 0; i < N; i++) {
    if (running) {
      // The sum advances before the undated bar is skipped; otherwise later windows would miss
      // that bar's move.
      sum += moves[size_t(i)];
      if (i >= n) sum -= moves[size_t(i - n)];
    }
    if (b[i].GetDate() == 0) continue;
    double v = kTANoValue;
    if (i >= n) {
      double s = sum;
      if (!running) {
        s = 0;
        for (int j = i - n + 1; j <= i; j++) s += moves[size_t(j)];
      }
      // Extremes of 110 and 100 over moves that sum to 25 give 0.4. A window without moves gives
      // 1.0 rather than a division by 0.
      v = s == 0 ? 1.0 : std::fabs(std::trunc(hi[size_t(i)] - lo[size_t(i)])) / s;
    }
    Write(out, i, v);
  }
  return true;
}

CString CTAIndicator1025::GetOutputName(int k) const {
  CString s;
  if (k == 0) {
    s.Format("%s%d", LPCSTR(GetName()), GetParam(0));
  } else if (k == 1) {
    // If the signal's name fails to load, the label is just the two parameters in brackets.
    CString signal;
    if (!signal.LoadString(44200)) signal.Empty();
    s.Format("%s(%d, %d)", LPCSTR(signal), GetParam(0), GetParam(1));
  }
  return s;
}

CString CTAIndicator1029::GetOutputName(int) const {
  CString s;
  s.Format("%d-%d%s", GetParam(0), GetParam(1), LPCSTR(GetName()));
  return s;
}
