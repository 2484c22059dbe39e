#pragma once
// 1009 the difference of two simple averages of the close (both seeded at
// bar L2 - 1); 2005 the volume ratio over N bars (rising plus half the
// unchanged per falling plus half the unchanged, times 100; 1000 without a
// denominator); 2003 the volume weighted by the close's place in the range;
// 2006 the volume per scaled close from bar S - 1. A full pass each update.
#include "TAIndicator.h"

bool TAFormulaMADiff(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& p);
bool TAFormulaVR(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& p);
bool TAFormulaMoneyFlowVolume(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                              const std::vector<int>& p);
bool TAFormulaVolumePerPrice(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                             const std::vector<int>& p);

class CTAIndicator1009 : public CTAFullPassIndicator {
 public:
  CTAIndicator1009(int nID, const std::vector<int>& p);
  // 1009's difference is turned into prices.
  BOOL Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) override;
  CString GetOutputName(int k) const override;
  bool IsPriceValue() const override { return GetID() == 1009; }
  int GetMaxPeriod() const override { return GetID() == 2005 ? 420 : CTAIndicator::GetMaxPeriod(); }
};
