#pragma once
// Ids 14-21: the order-flow records. 14 and 16 the volumes / counts at the
// ask and the bid with their difference; 15 the bid side's share of both
// (0..100, none without either); 17 and 18 the opening bid / ask with its
// change from the bar before; 19 and 20 bid and ask (and their averages)
// with their difference, from bar 1; 21 the average trade.
#include "RecordIndicator.h"

class CTAIndicator14 : public CTARecordIndicator {
 public:
  CTAIndicator14(int nID, const std::vector<int>& p);

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
