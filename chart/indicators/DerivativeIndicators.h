#pragma once
// Ids 31-33, 201-214: the figures of futures, options and warrants, one a
// date. 31 open interest with its change (bar 0: the interest itself; after
// a bar without a record: 0); 32 the basis and 214 its negation; 33 the
// intrinsic value; 201-213 time value, volatilities, the greeks, the
// theoretical price and the put / call ratios.
#include "RecordIndicator.h"

class CTAIndicator31 : public CTARecordIndicator {
 public:
  CTAIndicator31(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
