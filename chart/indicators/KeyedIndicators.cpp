/*
 * Copies the first value of each bar's record to the output and builds the caption from the key,
 * either as a symbol or as an entry of an information list.
 */
#include "KeyedIndicators.h"

#include "DrawHelpers.h"

int CTAIndicator37::GetInfoList() const {
  switch (GetID()) {
    case 38: return 8;
    case 39: return 10;
    case 40: return 11;
    case 46: return 24;
    default: return 0;
  }
}

CString CTAIndicator37::GetOutputName(int k) const { return GetOutputName(k, false); }

CString CTAIndicator37::GetOutputName(int, bool bOmitName) const {
  CString out;
  if (GetID() == 37) {
    // A key without a comma names the symbol whole (the default "TSE.TW").
    const int comma = GetKeyText().Find(',');
    const CString key = comma >= 0 ? GetKeyText().Left(comma) : GetKeyText();
    FormatNameWithSymbol(out, key, "", TRUE);
    // An empty result from the symbol formatter falls back to the bare key.
    return out.IsEmpty() ? key : out;
  }
  if (bOmitName) return LoadText(62901);
  FormatIndicatorName(out, GetKeyText(), GetInfoList());
  return out;
}

BOOL CTAIndicator37::Compute(const CTABarArray&, int nCount) {
  for (int i = 0; i < nCount; i++) {
    const CTARecord& r = Rec(i);
    // Undated records count as gaps too.
    WriteDirect(i, r.date && r.e(0) != 0 ? r.e(0) : kTANoValue, 0, 0);
  }
  return TRUE;
}
