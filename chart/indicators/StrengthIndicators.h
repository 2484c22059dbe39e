#pragma once
// 1001, the relative strength index at two periods: gains and losses seeded
// at 0.25 % of close(p-1), smoothed by 1/p from bar 1 (state in values 3-6,
// so a tick continues from the bar before); 2011, the money flow index over
// n bars of typical-price flows (an unchanged price counts as outflow).
#include "TAIndicator.h"

bool TAFormulaRSI(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params);
bool TAFormulaRSIInstant(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaMFI(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1001 : public CTAIndicator {
 public:
  explicit CTAIndicator1001(const std::vector<int>& params) : CTAIndicator(1001, params) { SetFixedRange(100, 0); }
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaRSI(bars, CalcCount(nCount), m_out, m_params);
  }
  // The smoothing reaches back over the whole history: a long look-back
  // keeps the first shown values from depending on where the load starts.
  int GetMaxPeriod() const override { return 420; }
  int GetDrawStyle() const override { return kStyleTwoLines; }
  CString GetOutputName(int k) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaRSIInstant(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator2011 : public CTAIndicator {
 public:
  explicit CTAIndicator2011(const std::vector<int>& params) : CTAIndicator(2011, params) {}
  int GetDrawStyle() const override { return kStyleLine; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaMFI(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
