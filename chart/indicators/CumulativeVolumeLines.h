#pragma once
// 2002 on-balance volume and 1018 Williams accumulation / distribution:
// running totals shifted to read 0 at the anchor (the last bar at or before
// the chart's last shown bar whose index is a multiple of 300 / 420), so the
// line moves as the chart scrolls;
// 2009 close change times volume from the year start, its first term the
// close times the volume. Every update recomputes the line.
#include "TAIndicator.h"

// The anchor bar of nCount bars whose last one sits at position nStart, for the modulus m.
int FindAnchorBar(int nCount, int nStart, int m);
bool TAFormulaOBV(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int m, int nStart, int nOrigin = 0);
bool TAFormulaWAD(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int m, int nStart, int nOrigin = 0);
bool TAFormulaPriceVolumeSum(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStartBar);

class CTAIndicator2002 : public CTAIndicator {
 public:
  // 2002 or 1018; the modulus replaces the first parameter.
  CTAIndicator2002(int nID, const std::vector<int>& p);
  BOOL Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) override;
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetDrawStyle() const override { return kStyleLine; }
  CString GetOutputName(int) const override { return GetName(); }
  bool IsPriceValue() const override { return GetID() == 1018; }
  bool DependsOnStartIndex() const override { return GetID() != 2009; }
  int GetMaxPeriod() const override { return GetID() == 2009 ? 420 : CTAIndicator::GetMaxPeriod(); }
};
