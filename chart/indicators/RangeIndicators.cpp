/*
 * Computes the directional spread, the average true range and the mass index in full passes from
 * the first bar. The directional formula seeds a state from bar 0 and steps it once per bar in
 * ascending order, since each step builds on the averages left by the last. The average true range
 * first collects its ranges as (bar, range) pairs and then averages over that list. The mass index
 * smooths the ranges twice and sums the quotients.
 */
#include "RangeIndicators.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Param(const std::vector<int>& p, int k) { return k < int(p.size()) ? p[size_t(k)] : 0; }

// Forces the third parameter to 270 whatever the settings held, growing a shorter list to three
// entries first.
std::vector<int> WithLookBack(std::vector<int> p) {
  p.resize(std::max<size_t>(p.size(), 3));
  p[2] = 270;
  return p;
}

}  // namespace

// T starts at five times P and M, so both indicators start at 20 per cent, the value
// TAFormulaDIOsc writes for bar 0. A first close of 0 leaves T at 0.
TADirectionalState TADirectionalState::Seed(const CTABar& first) {
  const double x = first.GetClose() * 0.0001;
  return {float(x), float(x), float(x * 5)};
}

// Needs i >= 1, as it reads the bar before. Each average moves 1/n of the way to the new value:
// with n = 14, an average of 1 and a movement of 15 give 2.
void TADirectionalState::Step(const CTABarArray& b, int i, int n) {
  float up = float(int64_t(b[i].GetHigh()) - b[i - 1].GetHigh()), down = float(int64_t(b[i - 1].GetLow()) - b[i].GetLow());
  up = std::max(up, 0.0f);
  down = std::max(down, 0.0f);
  // Only the larger movement counts: up 3 and down 2 give plus 3 and minus 0. Equal movements give
  // 0 for both.
  const float plus = up > down ? up : 0.0f, minus = down > up ? down : 0.0f;
  const int64_t pc = b[i - 1].GetClose(), h = b[i].GetHigh(), l = b[i].GetLow();
  const double tr = double(pc > h ? pc - l : pc < l ? h - pc : h - l);
  const double nf = float(n);
  P = float(P + (plus - double(P)) / nf);
  M = float(M + (minus - double(M)) / nf);
  T = float(T + (tr - double(T)) / nf);
}

// On false the two targets are left unset, so the caller must test the result before reading them.
bool TADirectionalState::Indicators(double* pPlus, double* pMinus) const {
  if (T == 0) return false;
  *pPlus = double(P) * 100 / double(T);
  *pMinus = double(M) * 100 / double(T);
  return true;
}

bool TAFormulaDIOsc(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0);
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0) return false;
  const int count = std::min(nCount, int(out.size()));
  TADirectionalState st = TADirectionalState::Seed(b[0]);
  out[0].v[0] = out[0].v[1] = out[0].v[2] = 20.0;
  for (int i = 1; i < count; i++) {
    st.Step(b, i, n);
    double plus, minus;
    // Without a range there is no indicator.
    const bool ok = st.Indicators(&plus, &minus);
    out[size_t(i)].v[0] = ok ? plus : kTANoValue;
    out[size_t(i)].v[1] = ok ? minus : kTANoValue;
  }
  // The first n - 1 bars are blanked only now, because the averages had to be stepped through
  // them.
  for (int i = 0; i < std::min(n - 1, count); i++) out[size_t(i)].v[0] = out[size_t(i)].v[1] = out[size_t(i)].v[2] = kTANoValue;
  for (int i = std::max(0, n - 1); i < count; i++) {
    double* v = out[size_t(i)].v;
    // Both indicators are copied out first, since writing the spread into v[0] would overwrite the
    // first of them.
    const double a = v[0], c = v[1];
    v[0] = a != kTANoValue ? a - c : kTANoValue;
    v[1] = a;
    v[2] = c;
  }
  return true;
}

// Appends to the list without clearing it. A bar whose partner nLag bars back is undated gets no
// entry.
bool TAFormulaTrueRange(const CTABarArray& b, int nCount, std::vector<std::pair<int, double>>& ranges, int nLag) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  for (int i = 0; i < nCount; i++) {
    if (b[i].GetDate() == 0) continue;
    const int64_t h = b[i].GetHigh(), l = b[i].GetLow();
    if (i < nLag) {
      ranges.emplace_back(i, double(h - l));
      continue;
    }
    if (b[i - nLag].GetDate() == 0) continue;
    const int64_t pc = b[i - nLag].GetClose();
    ranges.emplace_back(i, double(std::max<int64_t>({std::llabs(pc - h), h - l, std::llabs(pc - l)})));
  }
  return true;
}

bool TAFormulaATR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  std::vector<std::pair<int, double>> tr;
  if (!TAFormulaTrueRange(b, std::min(nCount, int(out.size())), tr, 1)) return false;
  for (int k = 0; k < 3; k++) {
    const int n = Param(p, k);
    if (n <= 0) continue;
    double sum = 0;  // sums of integers: exact
    // The window runs over list entries, not bars, so a bar without a range does not shorten an
    // average. Ranges 4, 6 and 5 with n = 3 give 5 on the third one's bar.
    for (size_t e = 0; e < tr.size(); e++) {
      sum += tr[e].second - (e >= size_t(n) ? tr[e - size_t(n)].second : 0.0);
      // Each average stays on the bar of its newest range.
      if (e + 1 >= size_t(n)) out[size_t(tr[e].first)].v[k] = sum / n;
    }
  }
  return true;
}

bool TAFormulaMassIndex(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Param(p, 0), m = Param(p, 1);
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0 || m <= 0) return false;
  const int count = std::min(nCount, int(out.size()));
  std::vector<double> r(static_cast<size_t>(count)), e1, e2;
  for (int i = 0; i < count; i++) r[size_t(i)] = GetPriceByType(&b[i], 1) - GetPriceByType(&b[i], 2);
  if (!CalcExpAverage(r, e1, n) || !CalcExpAverage(e1, e2, n)) return false;
  double sum = 0;
  for (int i = 0; i < count; i++) {
    const double q = e2[size_t(i)] != 0 ? e1[size_t(i)] / e2[size_t(i)] : 0.0;
    // This is the quotient added m bars ago, rebuilt from the stored averages to take it off the
    // sum.
    const double old = i >= m ? (e2[size_t(i - m)] != 0 ? e1[size_t(i - m)] / e2[size_t(i - m)] : 0.0) : 0.0;
    sum += q - old;
    CTAOutputBar& rec = out[size_t(i)];
    // With n = 9 and m = 25 the first value shown is at bar 33.
    rec.v[0] = i < m + n - 1 ? kTANoValue : sum;
    rec.v[1] = rec.v[2] = kTANoValue;
  }
  return true;
}

CTAIndicator1014::CTAIndicator1014(const std::vector<int>& p) : CTAFullPassIndicator(1014, WithLookBack(p), TAFormulaDIOsc) {}

CString CTAIndicator1023::GetOutputName(int) const {
  CString s;
  s.Format("%d-%d%s", GetParam(0), GetParam(1), LPCSTR(GetName()));
  return s;
}
