/*
 * Computes three lines from volume, the first of them also from highs and lows, with the formula
 * picked by id at construction. Each formula starts again from the first bars and writes through
 * Put, which also clears the slots it does not fill. Where a loop skips an undated bar, its output
 * stays as it was on entry.
 */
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

bool TAFormulaEMV(const CTABarArray& bars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  std::vector<double> e(size_t(n), 0.0);
  // Bar 0 has no bar before it, so it is written with this kTANoValue.
  double a = kTANoValue;
  for (int i = 0; i < n; i++) {
    const CTABar& b = bars[i];
    if (b.GetDate() == 0) continue;
    double avg = kTANoValue;
    if (i >= 1) {
      const CTABar& q = bars[i - 1];
      const double move = (double(b.GetLow()) + b.GetHigh()) * 0.5 - (double(q.GetLow()) + q.GetHigh()) * 0.5;
      // A bar of 11 to 15 after one of 10 to 12 moves the midpoint by 2; with a volume of 8 the
      // result is 4 * 2 / 8 = 1.
      a = b.GetVolume() == 0 ? 0 : (double(b.GetHigh()) - b.GetLow()) * move / b.GetVolume();
      e[size_t(i)] = a;
    }
    // The average of bars i-n+1..i (from bar 1), summed afresh.
    if (len >= 1 && i >= len) {
      // Bar 0 has no movement, so the window is complete one bar later than usual. An undated bar
      // adds its initial 0 but still counts in the divisor.
      double sum = 0;
      for (int j = i - len + 1; j <= i; j++) sum += e[size_t(j)];
      avg = sum / len;
    }
    Put(out[size_t(i)], a, avg);
  }
  return true;
}

bool TAFormulaVROC(const CTABarArray& bars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  if (len < 1) return true;
  double v = kTANoValue;
  for (int i = 0; i < n; i++) {
    // The first len bars have nothing to compare with and get kTANoValue, dated or not.
    if (i >= len) {
      if (bars[i].GetDate() == 0) continue;
      const double before = bars[i - len].GetVolume();
      v = before == 0 ? 0 : (bars[i].GetVolume() - before) / before * 100;
    }
    Put(out[size_t(i)], v);
  }
  return true;
}

bool TAFormulaVolumeOsc(const CTABarArray& bars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  if (len < 1) return true;
  for (int i = len - 1; i < n; i++) {
    if (bars[i].GetDate() == 0) continue;
    double sum = 0;
    for (int j = i - len + 1; j <= i; j++) sum += bars[j].GetVolume();
    const double avg = sum / len;
    // Volumes of 10, 20 and 60 average 30, so the last bar stands at 100. A window without volume
    // gives 0 instead of dividing by zero.
    Put(out[size_t(i)], avg == 0 ? 0 : (bars[i].GetVolume() - avg) / avg * 100);
  }
  return true;
}
