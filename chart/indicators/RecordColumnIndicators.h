#pragma once
// Id 2007: the one value of each record (0 or none: no column) as columns
// coloured by the close's move on the same bar; id 2008: the running total
// of the difference of the two values from the first bar, stepping over
// bars without a record.
#include "RecordIndicator.h"

class CTAIndicator2007 : public CTARecordIndicator {
 public:
  explicit CTAIndicator2007(const std::vector<int>& p) : CTARecordIndicator(2007, p) {}
  bool IsValidValue(double v) const override { return v != kTANoValue && v >= 0; }
  int GetLineColor(int) const override { return 21; }
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  // The colour number of bar i's column: 21 for bar 0 and an unchanged close.
  static int GetColumnColor(const CTAObj* pObj, int i);

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};

class CTAIndicator2008 : public CTARecordIndicator {
 public:
  explicit CTAIndicator2008(const std::vector<int>& p) : CTARecordIndicator(2008, p) {}
  int GetMaxPeriod() const override { return 420; }

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
