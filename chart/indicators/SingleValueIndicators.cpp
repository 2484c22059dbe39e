#include "SingleValueIndicators.h"

BOOL CTAIndicator3::Compute(const CTABarArray&, int nCount) {
  const double S = kTANoValue;
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    double v = S;
    if (r.date) {
      switch (GetID()) {
        case 3: v = r.e(2); break;
        case 4: v = r.e(3); break;
        case 11: v = r.e(0) == 0 || r.e(1) == 0 ? S : r.e(0) / r.e(1) * 100; break;
        case 28: v = r.e(0) * 100; break;
        case 30: case 35: v = r.e(1); break;
        case 41: case 42: case 43: v = r.e(2) != 0 ? r.e(2) : S; break;
        default: v = r.e(0); break;  // 13, 29, 34, 36, 44
      }
    }
    WriteDirect(i, v, 0, 0);
  }
  return TRUE;
}
