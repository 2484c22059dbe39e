#pragma once
// The commodity channel index (1016) at three lengths: the typical price's
// distance from its n-bar average over 0.015 of the mean deviation, each
// bar's deviation taken against that bar's own average. A range pass starts
// its arrays 2n - 1 bars early, so a tick gives the full pass's values.
#include "TAIndicator.h"

bool TAFormulaCCI(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1016 : public CTAIndicator {
 public:
  explicit CTAIndicator1016(const std::vector<int>& p) : CTAIndicator(1016, p) {}
  int GetDrawStyle() const override { return kStyleThreeLines; }
  int GetMaxPeriod() const override { return 2 * CTAIndicator::GetMaxPeriod() - 1; }
  int GetAxisDecimals(const CTAObj*) const override { return 1; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaCCI(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
