#pragma once
// Ids 3, 4, 11, 13, 28-30, 34-36, 41-44: one value of each record (11 the
// first value as a per cent of the second, none when either is 0; 28 a
// fraction as a per cent; 41-43 none where the value is 0). 36's signed
// values let the axis reach below 0.
#include "RecordIndicator.h"

class CTAIndicator3 : public CTARecordIndicator {
 public:
  CTAIndicator3(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}
  bool AllowNegativeRange() const override { return GetID() == 36; }

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
