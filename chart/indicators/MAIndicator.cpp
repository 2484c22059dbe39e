#include "MAIndicator.h"

#include <algorithm>
#include <type_traits>

namespace {

double Price(const CTABar* p, int nType) { return p->Price(nType); }

// The type's integer sum of a bar and its factor (exact window sums).
double RawPrice(const CTABar* p, int nType, double* pFactor) { return static_cast<double>(p->PriceSum(nType, pFactor)); }

bool SMA(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int type, int nFirst, int nEnd) {
  double f = 1;
  RawPrice(b.GetAt(0), type, &f);
  double sum = 0;
  int at = -1;  // the bar whose sum is held
  for (int i = nFirst; i < nEnd && i < int(out.size()); i++) {
    if (!IsUsableBar(&b[i])) continue;
    if (i >= n && !IsUsableBar(&b[i - n])) continue;
    // The sum of the bar before as it was stored.
    const double prev = at == i - 1 ? sum : i > 0 ? out[size_t(i - 1)].v[1] : kTANoValue;
    if (i > 0 && prev != kTANoValue) {
      sum = prev + RawPrice(&b[i], type, &f) - (i >= n ? RawPrice(&b[i - n], type, &f) : 0.0);
    } else {
      // No state before: the window summed afresh.
      sum = 0;
      for (int j = i >= n ? i - n + 1 : 0; j <= i; j++) sum += RawPrice(&b[j], type, &f);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = i < n - 1 ? kTANoValue : sum * f / n;
    r.v[1] = sum;
    r.v[2] = kTANoValue;
    at = i;
  }
  (void)nCount;
  return true;
}

bool EMA(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int type, int nFirst, int nEnd) {
  auto seed = [&](int i) {
    double s = 0;
    for (int j = i - n + 1; j <= i; j++) s += Price(&b[j], type);
    return s / n;
  };
  // Weight 2 / (n + 1) as a product: the division would sit in the chain
  // from bar to bar.
  const double inverse = 1.0 / (n + 1);
  double held = kTANoValue;  // the value of the last bar computed here
  for (int i = nFirst; i < nEnd && i < int(out.size()); i++) {
    if (!IsUsableBar(&b[i])) continue;
    double v = kTANoValue;
    if (i == n - 1) {
      v = seed(i);
    } else if (i > n - 1) {
      // Continues from the nearest bar before with a value; none: seeded afresh.
      double before = held;
      if (before == kTANoValue) {
        int j = i - 1;
        while (j >= 0 && out[size_t(j)].v[0] == kTANoValue) j--;
        if (j >= 0) before = out[size_t(j)].v[0];
      }
      v = before != kTANoValue ? ((n - 1) * before + 2 * Price(&b[i], type)) * inverse : seed(i);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = v;
    r.v[1] = r.v[2] = kTANoValue;
    held = v;
  }
  (void)nCount;
  return true;
}

// The weighted sum moves on by the plain sum: W' = W + n * p(new) - S, S the
// plain sum of the window before. Prices go in as their integer sums (T
// int64: exact). The volume goes in as doubles, summed afresh at bar n - 1
// and every kBlock-th bar: a range starts at the last of those before it,
// so that it sums as the full pass does.
constexpr int kBlock = 1024;

template <class T, class Value>
void WeightedSums(const CTABarArray& b, CTAOutputSeries& out, int n, double f, int nFirst, int nEnd, Value value) {
  const double w = static_cast<double>(static_cast<long long>(n) * (n + 1) / 2);
  constexpr bool kBlocks = std::is_floating_point_v<T>;
  const int from = std::max(nFirst, n - 1);
  const int start = kBlocks ? std::max(n - 1, from - from % kBlock) : from;
  T weighted = 0, plain = 0;
  for (int i = start; i < nEnd; i++) {
    if (i == start || i == n - 1 || (kBlocks && i % kBlock == 0)) {
      weighted = plain = 0;
      for (int j = 1; j <= n; j++) {
        const T v = value(i - n + j);
        weighted += j * v;
        plain += v;
      }
    } else {
      const T v = value(i);
      weighted += n * v - plain;
      plain += v - value(i - n);
    }
    if (i < from || !IsUsableBar(&b[i])) continue;
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = static_cast<double>(weighted) * f / w;
    r.v[1] = r.v[2] = kTANoValue;
  }
}

bool WMA(const CTABarArray& b, int nCount, CTAOutputSeries& out, int n, int type, int nFirst, int nEnd) {
  nEnd = std::min(nEnd, int(out.size()));
  for (int i = nFirst; i < std::min(nEnd, n - 1); i++) {
    if (!IsUsableBar(&b[i])) continue;
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = r.v[1] = r.v[2] = kTANoValue;
  }
  if (type == 7) {
    WeightedSums<double>(b, out, n, 1.0, nFirst, nEnd, [&](int j) { return b[j].Price(7); });
  } else {
    double f = 1;
    GetPriceSumByType(b.GetAt(0), type, &f);
    WeightedSums<int64_t>(b, out, n, f, nFirst, nEnd, [&](int j) {
      double unused = 1;
      return b[j].PriceSum(type, &unused);
    });
  }
  (void)nCount;
  return true;
}

}  // namespace

bool TAFormulaMA(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                 int nFirst, int nEnd) {
  const int n = p.size() > 0 ? p[0] : 0;
  const int kind = p.size() > 1 ? p[1] : 0;
  const int type = p.size() > 2 ? p[2] : 0;
  if (bars.GetCount() < nCount || nCount <= 0 || n < 1) return false;
  if (nFirst < 0) nFirst = 0;
  if (nEnd > nCount) nEnd = nCount;
  switch (kind) {
    case 0: return SMA(bars, nCount, out, n, type, nFirst, nEnd);
    case 1: return EMA(bars, nCount, out, n, type, nFirst, nEnd);
    case 2: return WMA(bars, nCount, out, n, type, nFirst, nEnd);
    default: return false;
  }
}

CString CTAIndicator3001::GetOutputName(int k) const {
  CString type;
  const int kind = GetParam(1);
  if (kind >= 0 && kind <= 2 && !type.LoadString(44090 + kind)) type.Empty();
  CString s;
  s.Format("%s%d", LPCSTR(type), GetParam(k));
  return s;
}
