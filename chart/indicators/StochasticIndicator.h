#pragma once
// Stochastics: on a fixed 0-100 scale 1002 KD (K and D smoothed by thirds
// from an RSV of n bars), 1003 the fast form (the RSV and its D), 1030 KDJ
// (parameter 1: J = 3K-2D for 1, 3D-2K for 2, none otherwise) on the range
// of its lines, and 1012
// Williams %R at three lengths (-100..0).
#include "TAIndicator.h"

enum { kKD = 0, kFastKD = 1, kKDJ = 2 };
bool TAFormulaStochastic(int nForm, const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaWR(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                 const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1002 : public CTAIndicator {
 public:
  CTAIndicator1002(int nID, const std::vector<int>& params) : CTAIndicator(nID, params) { SetFixedRange(100, 0); }
  int GetMaxPeriod() const override { return 420; }
  int GetDrawStyle() const override { return kStyleTwoLines; }
  CString GetOutputName(int k) const override;
  // The 0-100 labels: 21 a step of 5, 11 of 10, 6 of 20, 5 of 25, 3 of 50
  // or 2 of 100, the most the plot's rows hold.
  double CalcAxisStep(int nPlotHeight, int nTextHeight, double* pMax, double* pMin) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaStochastic(GetID() == 1003 ? kFastKD : kKD, bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator1030 : public CTAIndicator1002 {
 public:
  // J leaves 0-100: the range is scanned from the shown lines.
  explicit CTAIndicator1030(const std::vector<int>& params) : CTAIndicator1002(1030, params) { ClearFixedRange(); }
  int GetDrawStyle() const override { return kStyleThreeLines; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaStochastic(kKDJ, bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator1012 : public CTAIndicator {
 public:
  explicit CTAIndicator1012(const std::vector<int>& params) : CTAIndicator(1012, params) { SetFixedRange(0, -100); }
  int GetDrawStyle() const override { return kStyleThreeLines; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaWR(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
