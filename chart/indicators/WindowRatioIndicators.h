#pragma once
// Ids 24, 25, 103, 105, 107: two values related over a window of n bars
// (parameter 0, 10 by default) or within one record. 24 the ratio and 25 the
// difference of the window sums (blank for the n - 1 bars from the first
// dated one; 24 none for a second sum of 0); 103 (e0/e1)(e3/e2), 1 for a
// zero divisor; 105 the first value's share of both (50 for 0 + 0) with its
// simple average; 107 the share's exponential average.
#include "RecordIndicator.h"

class CTAIndicator24 : public CTARecordIndicator {
 public:
  CTAIndicator24(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}
  CString GetOutputName(int k) const override;
  // 24's ratio on a logarithmic scale, even about 1: M and 1/M, where M is
  // the ceiling of the larger of the highest ratio and the inverse of the
  // lowest; a ratio of 0 or below has no point.
  bool IsLogScale() const override { return GetID() == 24; }
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;

 private:
  void ComputeWindow(int nCount, int n);
  void ComputeShare(int nCount, int n);
  void ComputeShareEMA(int nCount, int n);
};
