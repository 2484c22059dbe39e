#pragma once
// Indicators of the bar's range against the close before: 1014 the spread
// of the smoothed directional indicators (+DI - -DI, then each), 1021 the
// simple average of the true range at three lengths, 1023 the mass index
// (m bars of single over double smoothed ranges). Each runs from the first
// bar: a tick recomputes everything.
#include "TAIndicator.h"

// The smoothed directional movements and true range, kept in single
// precision as the averages always were, seeded from the first close.
struct TADirectionalState {
  float P, M, T;  // +DM, -DM and the true range, smoothed by 1/n
  static TADirectionalState Seed(const CTABar& first);
  // Bar i's movements against bar i - 1 into the averages.
  void Step(const CTABarArray& bars, int i, int n);
  // +DI and -DI in per cent; FALSE without a range to divide by.
  bool Indicators(double* pPlus, double* pMinus) const;
};

bool TAFormulaDIOsc(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                    const std::vector<int>& params);
// The true range of each bar with a dated bar lag bars before (the first lag
// bars: high - low), as (bar, range) in bar order. FALSE without bars.
bool TAFormulaTrueRange(const CTABarArray& bars, int nCount, std::vector<std::pair<int, double>>& ranges, int nLag);
bool TAFormulaATR(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params);
bool TAFormulaMassIndex(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                        const std::vector<int>& params);

class CTAIndicator1014 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1014(const std::vector<int>& p);
};

class CTAIndicator1021 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1021(const std::vector<int>& p) : CTAFullPassIndicator(1021, p, TAFormulaATR) {}
  bool IsValidValue(double v) const override { return v != kTANoValue && v >= 0; }
  bool IsPriceUnit() const override { return true; }
  int GetAxisDecimals(const CTAObj*) const override { return 1; }
};

class CTAIndicator1023 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1023(const std::vector<int>& p) : CTAFullPassIndicator(1023, p, TAFormulaMassIndex) {}
  int GetMaxPeriod() const override { return GetParam(1); }
  CString GetOutputName(int k) const override;
};
