#pragma once
// The close against earlier closes, in price units: 1010 momentum
// C - C(n) with its n-bar average, 1011 acceleration C - 2C(n) + C(2n),
// 1022 the detrended price C less the n-bar average of n/2 + 1 bars back.
#include "TAIndicator.h"

bool TAFormulaMTM(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaAccel(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                    const std::vector<int>& params, int nFirst, int nEnd);
// All bars: the averages run from the first bar.
bool TAFormulaDPO(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                  const std::vector<int>& params);

class CTACloseChangeIndicator : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool IsPriceUnit() const override { return true; }
  CString GetOutputName(int k) const override;
  int GetAxisDecimals(const CTAObj*) const override { return 1; }
};

class CTAIndicator1010 : public CTACloseChangeIndicator {
 public:
  explicit CTAIndicator1010(const std::vector<int>& p) : CTACloseChangeIndicator(1010, p) {}
  int GetDrawStyle() const override { return kStyleTwoLines; }
  int GetMaxPeriod() const override { return 2 * GetParam(0); }
  CString GetOutputName(int k) const override;

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaMTM(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator1011 : public CTACloseChangeIndicator {
 public:
  explicit CTAIndicator1011(const std::vector<int>& p) : CTACloseChangeIndicator(1011, p) {}
  int GetDrawStyle() const override { return kStyleLine; }
  int GetMaxPeriod() const override { return 2 * GetParam(0) + 1; }

 protected:
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaAccel(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator1022 : public CTACloseChangeIndicator {
 public:
  explicit CTAIndicator1022(const std::vector<int>& p) : CTACloseChangeIndicator(1022, p) {}
  int GetDrawStyle() const override { return kStyleLine; }
  int GetMaxPeriod() const override { return GetParam(0) / 2 + GetParam(0) + 1; }
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaDPO(bars, CalcCount(nCount), m_out, m_params);
  }
  // The averages run from the first bar: a tick recomputes everything.
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
};
