#pragma once
// How far the close stands from its history: 1007 the bias ratio (per cent
// of the n-bar mean) at three lengths, 1008 the bias at one length less that
// at another. A window whose closes sum to 0 has no ratio. Each value reads
// only its own window: ticks recompute the newest bars alone.
#include "TAIndicator.h"

// (C - S/n) * n * 100 / S over bars a-n+1..a; the sentinel without a full
// window or for a zero sum.
double TABiasRatio(const CTABarArray& bars, int a, int n);
bool TAFormulaBIAS(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                   const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaBIASDiff(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                       const std::vector<int>& params, int nFirst, int nEnd);

class CTAIndicator1007 : public CTAIndicator {
 public:
  CTAIndicator1007(int nID, const std::vector<int>& p) : CTAIndicator(nID, p) {}
  int GetDrawStyle() const override { return GetID() == 1007 ? kStyleThreeLines : kStyleLine; }
  CString GetOutputName(int k) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    if (GetID() == 1007) return TAFormulaBIAS(bars, nCount, m_out, m_params, nFirst, nEnd);
    if (GetID() == 1008) return TAFormulaBIASDiff(bars, nCount, m_out, m_params, nFirst, nEnd);
    return FALSE;
  }
};

// Each ASCII digit of text as the region's digit text (57001 + digit).
CString ReplaceDigitTexts(const CString& text);
