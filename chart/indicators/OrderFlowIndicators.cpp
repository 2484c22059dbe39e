/*
 * Turns each bar's record into output values for ids 14 to 21, with the id choosing the formula.
 * Bars are walked in ascending order, because ids 17 and 18 read the output just written for the
 * bar before.
 */
#include "OrderFlowIndicators.h"

CTAIndicator14::CTAIndicator14(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {
  if (nID == 15) SetFixedRange(100, 0);
}

BOOL CTAIndicator14::Compute(const CTABarArray&, int nCount) {
  const double S = kTANoValue;
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    const double e0 = r.e(0), e1 = r.e(1);
    switch (GetID()) {
      case 14:
      case 16:
        if (!r.date) WriteValues(i, S, S, S);
        else WriteValues(i, e0, e1, e1 - e0);
        break;
      // With e0 = 300 and e1 = 100 the share is 25.
      case 15:
        // Without either side the bar keeps no value.
        if (r.date && (e0 != 0 || e1 != 0)) WriteValues(i, e1 / (e0 + e1) * 100, S, S);
        break;
      case 17:
      case 18: {
        const double v = GetID() == 17 ? e0 : e1;
        if (!r.date) {
          WriteValues(i, S, S, S);
        } else if (i == 0) {
          WriteValues(i, v, 0, S);
        } else {
          // A bar without a record stored no value, so the bar after it has no change either.
          const double before = m_out[size_t(i - 1)].v[0];
          WriteValues(i, v, before == S ? S : v - before, S);
        }
        break;
      }
      case 19:
      case 20:
        // Bar 0 with a record is not written at all.
        if (!r.date) WriteValues(i, S, S, S);
        else if (i > 0) WriteValues(i, e0, e1, e0 - e1);
        break;
      default:  // 21
        WriteValues(i, r.date ? e0 : S, S, S);
        break;
    }
  }
  return TRUE;
}
