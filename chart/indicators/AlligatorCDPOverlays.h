#pragma once
// Two fixed-formula overlays. 3007 the Alligator: medians of high and low
// smoothed by 1/13, 1/8 and 1/5 and shown 8, 5 and 3 bars ahead. 3011 the
// CDP: five pivot levels of each bar from the bar before, P = (H+L+2C)/4.
#include "TAIndicator.h"

bool TAFormulaAlligator(const CTABarArray& bars, int nCount, CTAOutputSeries& out);
bool TAFormulaCDP(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nFirst, int nEnd);

class CTAIndicator3007 : public CTAIndicator {
 public:
  // The lines' lengths are fixed: the parameters name them, whatever was given.
  explicit CTAIndicator3007(const std::vector<int>&) : CTAIndicator(3007, {21, 13, 8}) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaAlligator(bars, CalcCount(nCount), m_out);
  }
  // Each smoothing runs from the first bar: a tick recomputes everything.
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetMaxPeriod() const override { return 420; }
  int GetDrawStyle() const override { return kStyleThreeLines; }
  int GetLineColor(int k) const override { return 225 + k; }
  CString GetOutputName(int k) const override;
  bool IsPriceUnit() const override { return true; }
  bool IsOverlay() const override { return true; }
};

class CTAIndicator3011 : public CTAIndicator {
 public:
  explicit CTAIndicator3011(const std::vector<int>& p) : CTAIndicator(3011, p) {}
  int GetMaxPeriod() const override { return 1; }
  int GetDrawStyle() const override { return 4; }
  int GetShownOutputCount() const override { return 5; }
  int GetLineColor(int k) const override { return 251 + k; }
  CString GetOutputName(int k) const override;
  bool IsPriceUnit() const override { return true; }
  bool IsOverlay() const override { return true; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaCDP(bars, nCount, m_out, nFirst, nEnd);
  }
};
