#pragma once
// Ids 5-8, 12, 23, 102 and 48: values counted from the year start (the
// first bar of the year of the oldest bar). 5-8 an index's running total of
// the day's figure, else the figure carried by the record, with the day's
// below; 12 two values from the year start; 23 and 102 the running net of
// two values; 48 the bar's volume as a per cent of the record's third value.
// Totals carry across a bar without a record from the nearest earlier total.
#include "RecordIndicator.h"

class CTAIndicator5 : public CTARecordIndicator {
 public:
  static constexpr int kIndexType = 2;  // the symbol type whose figures add up
  CTAIndicator5(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}
  CString GetOutputName(int k) const override;
  int GetMaxPeriod() const override;

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
