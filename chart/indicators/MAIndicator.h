#pragma once
// Moving-average overlays 3001-3006 over the candles: parameter 0 the
// period, 1 the kind (0 simple, 1 exponential, 2 weighted), 2 the price
// type. Output 0 the average; output 1 the simple kind's window sum (the
// state a tick continues from; exact: sums of the type's integers).
#include "TAIndicator.h"

// Ranges bars nFirst..nEnd-1 of the three kinds; FALSE for no bars, a period
// below 1 or an unknown kind.
bool TAFormulaMA(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& params,
                 int nFirst, int nEnd);

class CTAIndicator3001 : public CTAIndicator {
 public:
  CTAIndicator3001(int nID, const std::vector<int>& params) : CTAIndicator(nID, params) {}
  int GetMaxPeriod() const override { return GetParam(1) == 1 ? 2 * GetParam(0) : GetParam(0); }
  int GetDrawStyle() const override { return kStyleLine; }
  CString GetOutputName(int k) const override;
  int GetLineColor(int) const override { return 216 + (GetID() - 3001); }
  bool IsPriceUnit() const override { return true; }
  bool IsOverlay() const override { return true; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaMA(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
