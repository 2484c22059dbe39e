#include "VolumeOscillators.h"

#include <algorithm>

namespace {
CTAFullPassIndicator::Formula FormulaOf(int nID) {
  return nID == 2010 ? TAFormulaEMV : nID == 2016 ? TAFormulaVROC : TAFormulaVolumeOsc;
}
void Put(CTAOutputBar& r, double a, double b = kTANoValue) {
  r.v[0] = a;
  r.v[1] = b;
  r.v[2] = kTANoValue;
}
}  // namespace

CTAIndicator2010::CTAIndicator2010(int nID, const std::vector<int>& p) : CTAFullPassIndicator(nID, p, FormulaOf(nID)) {}

CString CTAIndicator2010::GetOutputName(int k) const {
  CString s, avg;
  if (GetID() != 2010) {
    s.Format("%s%d", LPCSTR(GetName()), GetParam(0));
    return s;
  }
  if (k == 0) return GetName();
  if (k != 1 || !avg.LoadString(44208)) return CString();
  s.Format("%s%d", LPCSTR(avg), GetParam(0));
  return s;
}

bool TAFormulaEMV(const ZephHistData* pBars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (!pBars || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  std::vector<double> e(size_t(n), 0.0);
  double a = kTANoValue;
  for (int i = 0; i < n; i++) {
    const ZephHistData& b = pBars[i];
    if (b.date == 0) continue;
    double avg = kTANoValue;
    if (i >= 1) {
      const ZephHistData& q = pBars[i - 1];
      const double move = (double(b.low) + b.high) * 0.5 - (double(q.low) + q.high) * 0.5;
      a = b.volume == 0 ? 0 : (double(b.high) - b.low) * move / b.volume;
      e[size_t(i)] = a;
    }
    // The average of bars i-n+1..i (from bar 1), summed afresh.
    if (len >= 1 && i >= len) {
      double sum = 0;
      for (int j = i - len + 1; j <= i; j++) sum += e[size_t(j)];
      avg = sum / len;
    }
    Put(out[size_t(i)], a, avg);
  }
  return true;
}

bool TAFormulaVROC(const ZephHistData* pBars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (!pBars || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  if (len < 1) return true;
  double v = kTANoValue;
  for (int i = 0; i < n; i++) {
    if (i >= len) {
      if (pBars[i].date == 0) continue;
      const double before = pBars[i - len].volume;
      v = before == 0 ? 0 : (pBars[i].volume - before) / before * 100;
    }
    Put(out[size_t(i)], v);
  }
  return true;
}

bool TAFormulaVolumeOsc(const ZephHistData* pBars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (!pBars || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  if (len < 1) return true;
  for (int i = len - 1; i < n; i++) {
    if (pBars[i].date == 0) continue;
    double sum = 0;
    for (int j = i - len + 1; j <= i; j++) sum += pBars[j].volume;
    const double avg = sum / len;
    Put(out[size_t(i)], avg == 0 ? 0 : (pBars[i].volume - avg) / avg * 100);
  }
  return true;
}
