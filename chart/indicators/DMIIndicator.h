#pragma once
// The directional movement index (1013): +DI, -DI and the ADX from 20 over
// a smoothing length n, shown from bar n - 1. Outputs 3-6 keep the ADX and
// the smoothed movements and range, so a tick continues from the bar before.
#include "TAIndicator.h"

bool TAFormulaDMI(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params);
// Bars nFirst..nEnd-1 from the state of bar nFirst - 1; FALSE from bar 0 or
// with fewer than n bars.
bool TAFormulaDMIInstant(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1013 : public CTAIndicator {
 public:
  explicit CTAIndicator1013(const std::vector<int>& p) : CTAIndicator(1013, p) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaDMI(bars, CalcCount(nCount), m_out, m_params);
  }
  int GetDrawStyle() const override { return kStyleThreeLines; }
  int GetMaxPeriod() const override { return 420; }
  CString GetOutputName(int k) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaDMIInstant(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
