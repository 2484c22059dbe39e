/*
 * Spreads two or three values of a bar's record over the output slots, with the layout chosen by
 * id. Compute fills m_out in a pass from bar 0, and GetRange reads m_out back, so it needs a
 * completed Compute. In every layout a bar whose record has no date gets kTANoValue as its first
 * value.
 */
#include "TwoValueIndicators.h"

#include <algorithm>
#include <cmath>

int CTAIndicator1::GetDrawStyle() const {
  if (GetID() == 47) return GetParam(1) != 0 ? kStyleBoxesLine : kStyleBoxes;
  return CTARecordIndicator::GetDrawStyle();
}

CString CTAIndicator1::GetOutputName(int k) const {
  if (GetID() != 47) return CTARecordIndicator::GetOutputName(k);
  // As plain boxes both values share one label; with the line style slot 1 has its own and later
  // slots stay empty.
  if (k == 0 || (k >= 0 && GetDrawStyle() == kStyleBoxes)) return LoadText(64302);
  return k == 1 ? LoadText(64303) : CString();
}

BOOL CTAIndicator1::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  if (!CTARecordIndicator::GetRange(nFirst, nLast, pMax, pMin)) return FALSE;
  if (GetID() != 45) return TRUE;
  // The second value also counts negated, so the histogram of the
  // difference fits the lines' range.
  for (int i = std::max(0, nFirst); i <= nLast && i < GetOutputBarCount(); i++) {
    const double v = m_out[size_t(i)].v[1];
    // Only the minimum moves: a second value of 30 pulls it down to -30 at least, and the maximum
    // stays as the base class found it.
    if (IsValidValue(v)) *pMin = std::min(*pMin, -v);
  }
  return TRUE;
}

BOOL CTAIndicator1::Compute(const CTABarArray&, int nCount) {
  const double S = kTANoValue;
  const int id = GetID();
  if (id == 1 || id == 2) {
    const int j = id == 1 ? 0 : 1;
    int first = -1;
    for (int i = 0; i < nCount; i++) {
      const CTARecord& r = Rec(i);
      if (!r.date) {
        WriteDirect(i, S, S, 0);
        continue;
      }
      // Kept for the blanking after the loop, which counts bars and not dated records: with
      // parameter 5 and a first dated bar 3, bars 3 to 7 lose their change.
      if (first < 0) first = i;
      double change = 0;
      if (i > 0) {
        const double before = m_out[size_t(i - 1)].v[0];
        // The value before comes from the output already written, so the order from bar 0 matters.
        // A bar after an undated one finds S there and has no change.
        change = before == S ? S : r.e(j) - before;
      }
      WriteDirect(i, r.e(j), change, 0);
    }
    // The first bars from the first dated one have no change to show.
    for (int i = std::max(0, first), n = 0; i < nCount && n < GetParam(0); i++, n++) m_out[size_t(i)].v[1] = S;
    return TRUE;
  }
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    const double e0 = r.e(0), e1 = r.e(1), e2 = r.e(2);
    switch (id) {
      case 9:
        // Fractions of 0.25 and 0.35 give 30, 25 and 35: the first value is their mean in per
        // cent.
        if (r.date) WriteDirect(i, (e0 + e1) * 50, e0 * 100, e1 * 100);
        else WriteDirect(i, S, S, S);
        break;
      case 10:
        if (r.date) WriteDirect(i, e0, e1, e2);
        else WriteDirect(i, S, S, S);
        break;
      case 27:
        if (!r.date) WriteDirect(i, S, S, S);
        else WriteDirect(i, e0, e1, i == 0 ? 0 : e0 - e1);
        break;
      case 45:
        if (r.date) WriteValues(i, e0, e1, e0 - e1);
        else WriteValues(i, S, S, S);
        break;
      case 47:
        if (r.date) WriteDirect(i, e0, e1, 0);
        else WriteDirect(i, S, S, 0);
        break;
      case 101: {
        // A difference beyond 32 bits has no whole value to show.
        const double d = std::trunc(e0 - e1);
        // The limits are symmetric so that the absolute value fits 32 bits as well; -2.7 is cut to
        // -2 and shown as 2.
        const bool fits = d >= -2147483647.0 && d <= 2147483647.0;
        WriteDirect(i, r.date && fits ? std::fabs(d) : S, 0, 0);
        break;
      }
      default:  // 22, 26
        if (r.date) WriteDirect(i, e0, e1, e0 - e1);
        else WriteDirect(i, S, S, S);
        break;
    }
  }
  return TRUE;
}
