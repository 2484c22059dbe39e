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

 protected:
  BOOL Compute(const ZephHistData* pBars, int nCount) override;

 private:
  void ComputeWindow(int nCount, int n);
  void ComputeShare(int nCount, int n);
  void ComputeShareEMA(int nCount, int n);
};
