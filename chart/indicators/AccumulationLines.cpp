/*
 * Computes six running lines with one shared walk over the bars. The id picks the formula, and
 * each formula gives the walk two functions: the value of the first dated bar and the step from
 * the total so far. Steps that compare with the bar before read it whether or not it is dated, so
 * those dividing by its close test for 0 first.
 */
#include "AccumulationLines.h"

#include <algorithm>

BOOL CTAIndicator1028::Calculate(CStockKey*, const CTABarArray& bars, int nAll, int, int) {
  const int nCount = CalcCount(nAll);
  const int s = FindYearStartBar(bars, nCount);
  switch (GetID()) {
    case 1028: return TAFormulaWilliamsAD(bars, nCount, m_out, s);
    case 2004: return TAFormulaChaikinAD(bars, nCount, m_out, s);
    case 2015: return TAFormulaOpenCloseAD(bars, nCount, m_out, s);
    case 2012: return TAFormulaNVI(bars, nCount, m_out, s);
    case 2013: return TAFormulaPVI(bars, nCount, m_out, s);
    default: return TAFormulaPVT(bars, nCount, m_out, s);
  }
}

namespace {
// The year-anchored walk: the first dated bar from s takes fnStart, each
// later dated bar fnNext of the total so far and the bar before it.
template <class Start, class Next>
bool Walk(const CTABarArray& bars, int n, CTAOutputSeries& out, int s, Start fnStart, Next fnNext) {
  // The output must already hold n records; otherwise nothing is written.
  if (bars.GetCount() < n || n <= 0 || int(out.size()) < n) return false;
  bool started = false;
  double v = 0;
  for (int i = std::max(0, s); i < n; i++) {
    const CTABar& b = bars[i];
    if (b.GetDate() == 0) continue;
    // The first dated bar takes the start value, so bars[i - 1] is read from bar 1 on at the
    // earliest.
    if (!started || i == 0) v = fnStart(b);
    else v = fnNext(v, b, bars[i - 1]);
    started = true;
    out[size_t(i)].v[0] = v;
  }
  return true;
}
}  // namespace

bool TAFormulaWilliamsAD(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  return Walk(bars, n, out, s, [](const CTABar&) { return 0.0; },
              [](double v, const CTABar& b, const CTABar& p) {
                const int64_t c = b.GetClose(), pc = p.GetClose();
                // A rise counts from the lower of the close before and the low, a fall from the
                // higher of it and the high: after 100, a close of 105 with low 98 adds 7, one of
                // 95 with high 102 takes off 7.
                const int64_t d = c > pc ? c - std::min<int64_t>(pc, b.GetLow()) : c < pc ? c - std::max<int64_t>(pc, b.GetHigh()) : 0;
                return v + double(d);
              });
}

namespace {
double ChaikinTerm(const CTABar& b) {
  const int64_t range = int64_t(b.GetHigh()) - b.GetLow();
  // High 110, low 100, close 108 and volume 1000 give 1000 * (216 - 210) / 10 = 600. A bar without
  // range gives 0 instead of dividing by 0.
  return range == 0 ? 0.0 : b.GetVolume() * double(2 * int64_t(b.GetClose()) - b.GetLow() - b.GetHigh()) / double(range);
}
}  // namespace

bool TAFormulaChaikinAD(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  return Walk(bars, n, out, s, ChaikinTerm,
              [](double v, const CTABar& b, const CTABar&) { return v + ChaikinTerm(b); });
}

bool TAFormulaOpenCloseAD(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  auto term = [](const CTABar& b) {
    const int64_t range = int64_t(b.GetHigh()) - b.GetLow();
    return range == 0 ? 0.0 : b.GetVolume() * double(int64_t(b.GetClose()) - b.GetOpen()) / double(range);
  };
  return Walk(bars, n, out, s, term, [term](double v, const CTABar& b, const CTABar&) { return v + term(b); });
}

namespace {
// The relative change, 0.1 from 100 to 110; the callers check first that p's close is not 0.
double Move(const CTABar& b, const CTABar& p) { return double(int64_t(b.GetClose()) - p.GetClose()) / p.GetClose(); }
}  // namespace

bool TAFormulaNVI(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  return Walk(bars, n, out, s, [](const CTABar&) { return 1.0; },
              [](double v, const CTABar& b, const CTABar& p) {
                return p.GetClose() != 0 && p.GetVolume() > b.GetVolume() ? (1 + Move(b, p)) * v : v;
              });
}

bool TAFormulaPVI(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  return Walk(bars, n, out, s, [](const CTABar&) { return 1.0; },
              [](double v, const CTABar& b, const CTABar& p) {
                return p.GetClose() != 0 && b.GetVolume() > p.GetVolume() ? (1 + Move(b, p)) * v : v;
              });
}

bool TAFormulaPVT(const CTABarArray& bars, int n, CTAOutputSeries& out, int s) {
  return Walk(bars, n, out, s, [](const CTABar&) { return 0.0; },
              [](double v, const CTABar& b, const CTABar& p) {
                // Volume 1000 with a close from 100 to 102 adds 20.
                return p.GetClose() != 0 ? b.GetVolume() * Move(b, p) + v : v;
              });
}
