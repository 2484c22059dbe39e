/*
 * Turns each bar's dated record into output values by indicator id, leaving an undated record
 * without a value.
 */
#include "DerivativeIndicators.h"

BOOL CTAIndicator31::Compute(const CTABarArray&, int nCount) {
  const double S = kTANoValue;
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    const int date = r.date;
    const double e0 = r.e(0);
    switch (GetID()) {
      case 31: {
        if (!date) {
          WriteDirect(i, S, S, 0);
          break;
        }
        double change = e0;
        if (i > 0) {
          // Reads back the value written for the bar before, so bars must run upward: 120 after
          // 100 gives a change of 20.
          const double before = m_out[size_t(i - 1)].v[0];
          change = before == S ? 0 : e0 - before;
        }
        WriteDirect(i, e0, change, 0);
        break;
      }
      case 32:
      case 33: WriteValues(i, date ? e0 : S, S, S); break;
      case 214: WriteValues(i, date && date != int(0x80000000u) ? -e0 : S, S, S); break;
      default: WriteDirect(i, date ? e0 : S, 0, 0); break;
    }
  }
  return TRUE;
}
