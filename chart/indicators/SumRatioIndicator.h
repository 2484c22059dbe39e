#pragma once
// Id 106: (A/B)/(C/D) of the four values of each record summed over the
// last 10 bars (the constructor fixes the length). The first full window
// gives 0 for a zero sum, later ones 1 for a zero divisor.
#include "RecordIndicator.h"

bool TAFormulaSumRatio(const std::vector<CTARecord>& recs, CTAOutputSeries& out, int n);

class CTAIndicator106 : public CTARecordIndicator {
 public:
  explicit CTAIndicator106(const std::vector<int>& p);

 protected:
  BOOL Compute(const CTABarArray&, int nCount) override {
    std::vector<CTARecord> recs;
    for (int i = 0; i < nCount; i++) recs.push_back(Rec(i));
    return TAFormulaSumRatio(recs, m_out, GetParam(0));
  }
};
