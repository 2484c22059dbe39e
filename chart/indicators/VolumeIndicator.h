#pragma once
// Indicator 2001: volume columns coloured by the close's move from the bar
// before (rising 28, falling 29, unchanged or no bar before 21) under two
// simple averages of the volume (lines 222, 223). Parameters after
// construction: 1, L1, L2 (a length of 0 leaves its average out). Values
// 0-2 the volume and the averages, 3-5 their window sums.
#include "TAIndicator.h"

bool TAFormulaVolumeMA(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                       const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator2001 : public CTAIndicator {
 public:
  // params: the settings' L1, L2 (a third is dropped).
  explicit CTAIndicator2001(const std::vector<int>& params);
  int GetDrawStyle() const override { return kStyleVolume; }
  CString GetOutputName(int k) const override;
  int GetLineColor(int k) const override { return k == 0 ? 21 : 221 + k; }
  bool IsValidValue(double v) const override { return v != kTANoValue && v >= 0; }
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  CString FormatValue(const CTAObj* pObj, double v) const override;
  double GetAxisUnit(const CTAObj* pObj, double dMax) const override;

  double GetVolume(int i) const { return GetValue(i, 0); }
  // The colour number of bar i's column.
  int GetColumnColor(const ZephHistData* pBars, int nCount, int i) const;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaVolumeMA(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
