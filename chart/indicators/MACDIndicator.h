#pragma once
// Indicator 1004, MACD: the difference of a fast and a slow exponential
// average of the price (H+L+2C)/4, its exponential signal and the
// histogram, about a zero line. Both averages start at bar 0's price and the
// signal at 0; shown from bar max(fast, slow). Values 3-5 hold the averages.
#include "TAIndicator.h"

bool TAFormulaMACD(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                   const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1004 : public CTAIndicator {
 public:
  explicit CTAIndicator1004(const std::vector<int>& params) : CTAIndicator(1004, params) {}
  int GetMaxPeriod() const override { return 420; }
  int GetDrawStyle() const override { return kStyleHistogram; }
  CString GetOutputName(int k) const override;
  int GetLineColor(int k) const override { return k <= 2 ? 222 + k : 260; }
  bool IsPriceUnit() const override { return true; }
  // Symmetric about zero.
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  // An odd count of labels with 0 in the middle: the range widened to the
  // nice step for the larger side's half times the steps of a half.
  double CalcAxisStep(int nPlotHeight, int nTextHeight, double* pMax, double* pMin) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaMACD(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
