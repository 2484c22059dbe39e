#pragma once
// From the year start (FindYearStartBar), one running line each:
//   1028 Williams accumulation / distribution (moves from the true low or
//        high, in price units), 2004 the accumulation / distribution line
//        (close location times volume), 2015 volume times (C - O) / (H - L);
//   2012 / 2013 the negative / positive volume index (from 1, moving with the
//        close on bars whose volume fell / rose), 2014 the price-volume trend.
// A bar without a date is stepped over: the next one continues from the
// total before it. Every update recomputes the line.
#include "TAIndicator.h"

bool TAFormulaWilliamsAD(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);
bool TAFormulaChaikinAD(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);
bool TAFormulaOpenCloseAD(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);
bool TAFormulaNVI(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);
bool TAFormulaPVI(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);
bool TAFormulaPVT(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int nStart);

class CTAIndicator1028 : public CTAIndicator {
 public:
  CTAIndicator1028(int nID, const std::vector<int>& p) : CTAIndicator(nID, p) {}
  BOOL Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) override;
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetDrawStyle() const override { return kStyleLine; }
  CString GetOutputName(int) const override { return GetName(); }
  bool IsPriceUnit() const override { return GetID() == 1028; }
  int GetMaxPeriod() const override { return 420; }
};
