#include "AccumulationLines.h"

#include <algorithm>

BOOL CTAIndicator1028::Calculate(const ZephHistData* pBars, int nCount) {
  const int s = FindYearStartBar(pBars, nCount);
  switch (GetID()) {
    case 1028: return TAFormulaWilliamsAD(pBars, nCount, m_out, s);
    case 2004: return TAFormulaChaikinAD(pBars, nCount, m_out, s);
    case 2015: return TAFormulaOpenCloseAD(pBars, nCount, m_out, s);
    case 2012: return TAFormulaNVI(pBars, nCount, m_out, s);
    case 2013: return TAFormulaPVI(pBars, nCount, m_out, s);
    default: return TAFormulaPVT(pBars, nCount, m_out, s);
  }
}

namespace {
// The year-anchored walk: the first dated bar from s takes fnStart, each
// later dated bar fnNext of the total so far and the bar before it.
template <class Start, class Next>
bool Walk(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s, Start fnStart, Next fnNext) {
  if (!pBars || n <= 0 || int(out.size()) < n) return false;
  bool started = false;
  double v = 0;
  for (int i = std::max(0, s); i < n; i++) {
    const ZephHistData& b = pBars[i];
    if (b.date == 0) continue;
    if (!started || i == 0) v = fnStart(b);
    else v = fnNext(v, b, pBars[i - 1]);
    started = true;
    out[size_t(i)].v[0] = v;
  }
  return true;
}
}  // namespace

bool TAFormulaWilliamsAD(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  return Walk(pBars, n, out, s, [](const ZephHistData&) { return 0.0; },
              [](double v, const ZephHistData& b, const ZephHistData& p) {
                const int64_t c = b.close, pc = p.close;
                const int64_t d = c > pc ? c - std::min<int64_t>(pc, b.low) : c < pc ? c - std::max<int64_t>(pc, b.high) : 0;
                return v + double(d);
              });
}

namespace {
double ChaikinTerm(const ZephHistData& b) {
  const int64_t range = int64_t(b.high) - b.low;
  return range == 0 ? 0.0 : b.volume * double(2 * int64_t(b.close) - b.low - b.high) / double(range);
}
}  // namespace

bool TAFormulaChaikinAD(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  return Walk(pBars, n, out, s, ChaikinTerm,
              [](double v, const ZephHistData& b, const ZephHistData&) { return v + ChaikinTerm(b); });
}

bool TAFormulaOpenCloseAD(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  auto term = [](const ZephHistData& b) {
    const int64_t range = int64_t(b.high) - b.low;
    return range == 0 ? 0.0 : b.volume * double(int64_t(b.close) - b.open) / double(range);
  };
  return Walk(pBars, n, out, s, term, [term](double v, const ZephHistData& b, const ZephHistData&) { return v + term(b); });
}

namespace {
double Move(const ZephHistData& b, const ZephHistData& p) { return double(int64_t(b.close) - p.close) / p.close; }
}  // namespace

bool TAFormulaNVI(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  return Walk(pBars, n, out, s, [](const ZephHistData&) { return 1.0; },
              [](double v, const ZephHistData& b, const ZephHistData& p) {
                return p.close != 0 && p.volume > b.volume ? (1 + Move(b, p)) * v : v;
              });
}

bool TAFormulaPVI(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  return Walk(pBars, n, out, s, [](const ZephHistData&) { return 1.0; },
              [](double v, const ZephHistData& b, const ZephHistData& p) {
                return p.close != 0 && b.volume > p.volume ? (1 + Move(b, p)) * v : v;
              });
}

bool TAFormulaPVT(const ZephHistData* pBars, int n, CTAOutputSeries& out, int s) {
  return Walk(pBars, n, out, s, [](const ZephHistData&) { return 0.0; },
              [](double v, const ZephHistData& b, const ZephHistData& p) {
                return p.close != 0 ? b.volume * Move(b, p) + v : v;
              });
}
