/*
 * Computes the directional movement lines bar by bar, each from the smoothed state and the ADX
 * that the bar before left in its output record. The full pass seeds bar 0 and walks forward,
 * while the range pass picks up the record just before its first bar. Both go through Step, so
 * bars must be taken in rising order.
 */
#include "DMIIndicator.h"

#include <algorithm>
#include <cmath>

#include "RangeIndicators.h"

namespace {

int Length(const std::vector<int>& p) { return p.empty() ? 0 : p[0]; }

// Bar i from the averages and the ADX of the bar before.
void Step(const CTABarArray& b, CTAOutputSeries& out, int i, int n, TADirectionalState& st) {
  st.Step(b, i, n);
  double plus = kTANoValue, minus = kTANoValue, dx = 0;
  // Without a range: no +DI or -DI, a DX of 0, and the ADX goes on.
  if (st.Indicators(&plus, &minus) && plus + minus != 0) dx = float(std::fabs(plus - minus) * 100 / (plus + minus));
  const double a = out[size_t(i - 1)].v[3];
  // Moves the ADX 1/n of the way to the new DX: with n = 14, an ADX of 20 and a DX of 48 give 20 +
  // 28 / 14 = 22.
  const double adx = a + (dx - a) / n;
  double* v = out[size_t(i)].v;
  v[0] = plus;
  v[1] = minus;
  v[2] = adx;
  v[3] = adx;
  v[4] = st.P;
  v[5] = st.M;
  v[6] = st.T;
}

}  // namespace

bool TAFormulaDMI(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p) {
  const int n = Length(p);
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0) return false;
  const int count = std::min(nCount, int(out.size()));
  TADirectionalState st = TADirectionalState::Seed(b[0]);
  double* v0 = out[0].v;
  v0[3] = 20.0;
  v0[4] = st.P;
  v0[5] = st.M;
  v0[6] = st.T;
  for (int i = 1; i < count; i++) Step(b, out, i, n, st);
  // Blanks the shown outputs only; the running state in slots 3 to 6 stays, since a later range
  // pass may start from these bars.
  for (int i = 0; i < std::min(n - 1, count); i++) out[size_t(i)].v[0] = out[size_t(i)].v[1] = out[size_t(i)].v[2] = kTANoValue;
  return true;
}

bool TAFormulaDMIInstant(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                         int nFirst, int nEnd) {
  const int n = Length(p);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  if (b.GetCount() < nCount || nCount <= 0 || nCount < n || n <= 0 || nFirst <= 0) return false;
  const double* prev = out[size_t(nFirst - 1)].v;
  // Without an ADX on the bar before there is no state to go on from.
  if (prev[3] == kTANoValue) return false;
  TADirectionalState st{float(prev[4]), float(prev[5]), float(prev[6])};
  for (int i = nFirst; i < nEnd; i++) Step(b, out, i, n, st);
  // Bars before n - 1 show nothing, as in the full pass.
  for (int i = nFirst; i < std::min(n - 1, nEnd); i++) out[size_t(i)].v[0] = out[size_t(i)].v[1] = out[size_t(i)].v[2] = kTANoValue;
  return true;
}

CString CTAIndicator1013::GetOutputName(int k) const {
  CString name, s;
  if (k < 0 || k > 2 || !name.LoadString(UINT(41141 + k))) name.Empty();
  s.Format("%s%d", LPCSTR(name), GetParam(0));
  return s;
}
