#pragma once
// Fixed-scale percentage oscillators: 1015 the psychological line (rises
// among n closes, two lengths, 0..100), 1017 where open and close stand in
// the bar's range (0..100), 1019 the rise to the high over the true range
// (-100..100). Each value reads only its own window: ticks recompute the
// newest bars alone.
#include "TAIndicator.h"

bool TAFormulaPSY(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaADOsc(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                    const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaHighToTR(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                       const std::vector<int>& params, int nFirst, int nEnd);

// The shared shape: a range formula on a fixed scale.
class CTAPercentIndicator : public CTAIndicator {
 public:
  using Formula = bool (*)(const CTABarArray&, int, CTAOutputSeries&, const std::vector<int>&, int, int);
  CTAPercentIndicator(int nID, const std::vector<int>& params, Formula f, int nStyle, double dMax, double dMin)
      : CTAIndicator(nID, params), m_formula(f), m_nStyle(nStyle) {
    SetFixedRange(dMax, dMin);
  }
  int GetDrawStyle() const override { return m_nStyle; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return m_formula(bars, nCount, m_out, m_params, nFirst, nEnd);
  }

 private:
  Formula m_formula;
  int m_nStyle;
};

class CTAIndicator1015 : public CTAPercentIndicator {
 public:
  explicit CTAIndicator1015(const std::vector<int>& p)
      : CTAPercentIndicator(1015, p, TAFormulaPSY, kStyleTwoLines, 100, 0) {}
};

class CTAIndicator1017 : public CTAPercentIndicator {
 public:
  explicit CTAIndicator1017(const std::vector<int>& p) : CTAPercentIndicator(1017, p, TAFormulaADOsc, kStyleLine, 100, 0) {}
  CString GetOutputName(int) const override { return "A/D-Osc"; }
  bool IsValidValue(double v) const override { return v != kTANoValue && v >= 0; }
};

class CTAIndicator1019 : public CTAPercentIndicator {
 public:
  explicit CTAIndicator1019(const std::vector<int>& p)
      : CTAPercentIndicator(1019, p, TAFormulaHighToTR, kStyleLine, 100, -100) {}
  CString GetOutputName(int) const override { return GetName(); }
};
