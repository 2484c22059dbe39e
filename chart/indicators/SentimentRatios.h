#pragma once
// Buying against selling pressure in the bars of an n-bar window, per cent:
// 1005 AR, the sum of high - open over that of open - low; 1006 BR, the same
// against the close before. -1 for a close of 0, 1000 without a denominator.
// Each bar reads only its window: ticks recompute the newest bars alone.
#include "TAIndicator.h"

bool TAFormulaAR(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& params,
                 int nFirst, int nEnd);
bool TAFormulaBR(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& params,
                 int nFirst, int nEnd);

class CTASentimentRatio : public CTAIndicator {
 public:
  CTASentimentRatio(int nID, const std::vector<int>& p) : CTAIndicator(nID, p) {}
  int GetDrawStyle() const override { return kStyleLine; }
  int GetMaxPeriod() const override { return 420; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return (GetID() == 1005 ? TAFormulaAR : TAFormulaBR)(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator1005 : public CTASentimentRatio {
 public:
  explicit CTAIndicator1005(const std::vector<int>& p) : CTASentimentRatio(1005, p) {}
};

class CTAIndicator1006 : public CTASentimentRatio {
 public:
  explicit CTAIndicator1006(const std::vector<int>& p) : CTASentimentRatio(1006, p) {}
};
