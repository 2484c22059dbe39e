#pragma once
// 2010 ease of movement, (H - L) x midpoint move / volume (0 without
// volume), with its n-bar average (first over bars 1..n); 2016 the volume's
// rate of change over n bars in per cent (0 against a zero volume); 2017 the
// volume's deviation from its n-bar average including the bar, in per cent.
// Window sums are taken afresh over their bars, so a bar without a date
// (volume 0) only counts as such. Every update recomputes the lines.
#include "TAIndicator.h"

bool TAFormulaEMV(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& p);
bool TAFormulaVROC(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& p);
bool TAFormulaVolumeOsc(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                        const std::vector<int>& p);

class CTAIndicator2010 : public CTAFullPassIndicator {
 public:
  CTAIndicator2010(int nID, const std::vector<int>& p);
  int GetDrawStyle() const override { return GetID() == 2010 ? kStyleTwoLines : kStyleLine; }
  CString GetOutputName(int k) const override;
};
