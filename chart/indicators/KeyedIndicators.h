#pragma once
// Ids 37-40 and 46: a series of a key rather than the chart's symbol: 37 a
// symbol (by default the market index), 38-40 and 46 an entry of an
// information list (8, 10, 11, 24). A value of 0 leaves a gap; the output
// is named after the key.
#include "RecordIndicator.h"

class CTAIndicator37 : public CTARecordIndicator {
 public:
  CTAIndicator37(int nID, const std::vector<int>& p) : CTARecordIndicator(nID, p) {}
  // The information list of the key; 0 for 37.
  int GetInfoList() const;
  CString GetOutputName(int k) const override;
  // With bOmitName the list ids give the shared list caption.
  CString GetOutputName(int k, bool bOmitName) const;

 protected:
  BOOL Compute(const CTABarArray& bars, int nCount) override;
};
