#pragma once
// Ids 1, 2, 9, 10, 22, 26, 27, 45, 47, 101: two or three values of a record
// side by side. 1 and 2 a value with its change (blank for the first
// parameter-0 bars from the first dated one); 9 usage fractions as per
// cents; 22, 26, 27, 45 two values and their difference; 47 a pair as
// columns (with parameter 1, the second rescaled over them); 101 the
// whole absolute difference.
#include "RecordIndicator.h"

class CTAIndicator1 : public CTARecordIndicator {
 public:
  CTAIndicator1(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}
  int GetDrawStyle() const override;
  CString GetOutputName(int k) const override;
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
