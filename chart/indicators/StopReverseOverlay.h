#pragma once
// The parabolic stop and reverse (3010) over the candles, drawn as plus
// marks. Parameters: the first acceleration and its step in hundredths, the
// ceiling in tenths (held in thousandths). Output 0 the stop level; 1-4 the
// state the next bar continues from: base, acceleration, extreme, direction.
#include "TAIndicator.h"

// Every bar (a stop depends on all before it); FALSE without bars.
bool TAFormulaSAR(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params);

class CTAIndicator3010 : public CTAIndicator {
 public:
  explicit CTAIndicator3010(const std::vector<int>& p) : CTAIndicator(3010, p) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaSAR(bars, CalcCount(nCount), m_out, m_params);
  }
  // A stop depends on the whole history: a tick recomputes everything.
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetMaxPeriod() const override { return 420; }
  int GetDrawStyle() const override { return 15; }
  int GetShownOutputCount() const override { return 1; }
  int GetLineColor(int) const override { return 250; }
  CString GetOutputName(int k) const override;
  bool IsPriceUnit() const override { return true; }
  bool IsOverlay() const override { return true; }
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
};
