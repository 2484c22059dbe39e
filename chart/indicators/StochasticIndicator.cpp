#include "StochasticIndicator.h"

#include <algorithm>
#include <cfloat>

namespace {
constexpr double kThird = 0.3333333333333333;

// The highest high and the lowest low of the dated bars of an n-bar window
// as the window slides on bar by bar (what GetHighestPrice and
// GetLowestPrice give over it).
class HighLowWindow {
 public:
  HighLowWindow(const CTABarArray& b, int n) : m_b(b), m_n(n), m_hi(n + 1), m_lo(n + 1) {}
  // The window ending at bar a; a never goes back.
  void MoveTo(int a) {
    for (m_next = std::max(m_next, a - m_n + 1); m_next <= a; m_next++) {
      const int j = m_next;
      m_hi.DropBefore(j - m_n + 1);
      m_lo.DropBefore(j - m_n + 1);
      if (!IsUsableBar(&m_b[j])) continue;
      m_hi.Push(j, GetPriceByType(&m_b[j], 1));
      m_lo.Push(j, GetPriceByType(&m_b[j], 2));
    }
    m_hi.DropBefore(a - m_n + 1);
    m_lo.DropBefore(a - m_n + 1);
  }
  double Highest() const { return m_hi.Empty() ? DBL_MIN : std::max(DBL_MIN, m_hi.Get()); }
  double Lowest() const { return m_lo.Empty() ? DBL_MAX : m_lo.Get(); }

 private:
  const CTABarArray& m_b;
  int m_n;
  int m_next = 0;
  CTAWindowExtreme<true> m_hi;
  CTAWindowExtreme<false> m_lo;
};
}  // namespace

bool TAFormulaStochastic(int nForm, const CTABarArray& b, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& p, int nFirst, int nEnd) {
  const int n = p.size() > 0 ? p[0] : 0;
  const int jMode = p.size() > 1 ? p[1] : 0;
  if (b.GetCount() < nCount || nCount <= 0 || n < 2) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  HighLowWindow window(b, n);
  for (int a = nFirst; a < nEnd; a++) {
    if (!IsUsableBar(&b[a])) continue;
    double rsv = 50.0;
    if (a >= n - 1) {
      window.MoveTo(a);
      const double hh = window.Highest(), ll = window.Lowest();
      if (hh != ll) rsv = (GetPriceByType(&b[a], 0) - ll) / (hh - ll) * 100;
    }
    double pK = 50.0, pD = 50.0;
    if (a >= n - 1) {
      // The nearest earlier bar with K and D; none: the start of 50.
      int j = a - 1;
      while (j >= 0 && (out[size_t(j)].v[0] == kTANoValue || out[size_t(j)].v[1] == kTANoValue)) j--;
      if (j >= 0) {
        pK = out[size_t(j)].v[0];
        pD = out[size_t(j)].v[1];
      }
    }
    CTAOutputBar& r = out[size_t(a)];
    if (a < n - 2) {
      r.v[0] = r.v[1] = r.v[2] = kTANoValue;
      continue;
    }
    if (nForm == kFastKD) {
      r.v[0] = rsv;
      r.v[1] = (2 * pD + rsv) * kThird;
      r.v[2] = kTANoValue;
      continue;
    }
    const double k = (2 * pK + rsv) * kThird;
    const double d = (2 * pD + k) * kThird;
    r.v[0] = k;
    r.v[1] = d;
    r.v[2] = nForm == kKDJ && jMode == 1 ? 3 * k - 2 * d : nForm == kKDJ && jMode == 2 ? 3 * d - 2 * k : kTANoValue;
  }
  return true;
}

bool TAFormulaWR(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                 int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int k = 0; k < 3; k++) {
    const int n = k < int(p.size()) ? p[size_t(k)] : 0;
    // Every bar of the window counts, dated or not; the extremes of the
    // scaled prices are those of the prices.
    CTAWindowExtreme<true> hi(n + 1);
    CTAWindowExtreme<false> lo(n + 1);
    int next = std::max(0, nFirst - n + 1);
    for (int i = nFirst; i < nEnd; i++) {
      if (b[i].GetDate() == 0) continue;
      double v = kTANoValue;
      if (n > 0 && i >= n - 1) {
        for (; next <= i; next++) {
          hi.DropBefore(next - n + 1);
          lo.DropBefore(next - n + 1);
          hi.Push(next, b[next].GetHigh());
          lo.Push(next, b[next].GetLow());
        }
        const double hh = hi.Get() * 0.01, ll = lo.Get() * 0.01;
        v = hh == ll ? -50.0 : (hh - b[i].GetClose() * 0.01) * (-100) / (hh - ll);
      }
      out[size_t(i)].v[k] = v;
    }
  }
  return true;
}

double CTAIndicator1002::CalcAxisStep(int nPlotHeight, int nTextHeight, double*, double*) const {
  const int rows = nPlotHeight / (nTextHeight + 2) + 2;
  static constexpr struct {
    int count;
    double step;
  } kLabels[] = {{21, 5}, {11, 10}, {6, 20}, {5, 25}, {3, 50}, {2, 100}};
  for (const auto& l : kLabels)
    if (l.count <= rows) return l.step;
  return 100;
}

CString CTAIndicator1002::GetOutputName(int k) const {
  CString name, s;
  const int base = GetID() == 1003 ? 41136 : 41133;
  const int last = GetID() == 1030 ? 2 : 1;
  if (k < 0 || k > last || !name.LoadString(UINT(base + k))) return s;
  s.Format("%s%d", LPCSTR(name), GetParam(0));
  return s;
}
