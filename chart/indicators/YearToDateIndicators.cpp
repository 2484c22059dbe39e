/*
 * Builds figures counted from the bar that FindYearStartBar returns. Compute collects them in two
 * local vectors and writes every bar at the end, except for id 48, which writes straight to the
 * output and leaves its skipped bars untouched.
 */
#include "YearToDateIndicators.h"

CString CTAIndicator5::GetOutputName(int k) const {
  const int id = GetID();
  if (id == 23 || id == 102 || id == 48) return k == 0 ? GetName() : CString();
  if (k == 0) return GetName() + LoadText(GetSymbolType() == kIndexType ? 41155 : 41153);
  return k == 1 ? LoadText(41154) : CString();
}

int CTAIndicator5::GetMaxPeriod() const {
  const int id = GetID();
  if (id == 23 || id == 102) return 500;
  if (id == 48) return CTARecordIndicator::GetMaxPeriod();
  return 365;
}


BOOL CTAIndicator5::Compute(const CTABarArray& bars, int nCount) {
  const double S = kTANoValue;
  const int id = GetID();
  const int start = FindYearStartBar(bars, nCount);
  if (id == 48) {
    for (int i = start; i < nCount; i++) {
      const CTARecord& r = Rec(i);
      // A zero third value would be the divisor, so that bar is passed over; a volume of 500
      // against 2000 gives 25.
      if (r.date && r.e(2) != 0) WriteDirect(i, bars[i].GetVolume() * 100 / r.e(2), 0, 0);
    }
    return TRUE;
  }
  std::vector<double> a(size_t(nCount), S), b(size_t(nCount), S);
  // The running total continues from the nearest earlier bar that has one.
  double total = 0;
  bool started = false;
  // Must be called in bar order. Figures of 3, a gap and 4 give totals of 3, none and 7.
  auto run = [&](int i, double add) {
    total = started ? total + add : add;
    started = true;
    a[size_t(i)] = total;
  };
  const bool index = GetSymbolType() == kIndexType;
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    if (!r.date) continue;
    if (id >= 5 && id <= 8) {
      if (!index) {
        // The record already carries its total here, so the year start plays no part.
        a[size_t(i)] = r.e(1), b[size_t(i)] = r.e(0);
      } else if (i >= start) {
        run(i, r.e(0));
        b[size_t(i)] = r.e(0);
      }
    } else if (i >= start) {
      if (id == 12) a[size_t(i)] = r.e(3), b[size_t(i)] = r.e(0);
      else run(i, r.e(0) - r.e(1));  // 23, 102
    }
  }
  const bool net = id == 23 || id == 102;
  for (int i = 0; i < nCount; i++) WriteDirect(i, a[size_t(i)], net ? S : b[size_t(i)], net ? S : 0);
  return TRUE;
}
