#pragma once
// How fast or how directly the close moves: 1024 the close in per cent of
// the close n bars back, 1025 the n-bar rate as a fraction with its
// exponential signal, 1026 TRIX at two periods, 1029 the change of the n-bar
// average over m bars, 1027 the vertical horizontal filter (the range of n
// closes over the n moves reaching back to C(i-n)).
#include "TAIndicator.h"

bool TAFormulaPriceRatio(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                         const std::vector<int>& params);
bool TAFormulaROC(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& params);
bool TAFormulaTRIX(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                   const std::vector<int>& params);
bool TAFormulaMAChange(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                       const std::vector<int>& params);
bool TAFormulaVHF(const CTABarArray& bars, int nCount, CTAOutputSeries& out, const std::vector<int>& params);

class CTAIndicator1024 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1024(const std::vector<int>& p) : CTAFullPassIndicator(1024, p, TAFormulaPriceRatio) {}
  int GetMaxPeriod() const override { return GetParam(0); }
};

class CTAIndicator1025 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1025(const std::vector<int>& p) : CTAFullPassIndicator(1025, p, TAFormulaROC) {}
  int GetDrawStyle() const override { return kStyleTwoLines; }
  int GetMaxPeriod() const override { return std::max(GetParam(0), 2 * GetParam(1)); }
  CString GetOutputName(int k) const override;
};

class CTAIndicator1026 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1026(const std::vector<int>& p) : CTAFullPassIndicator(1026, p, TAFormulaTRIX) {}
  int GetDrawStyle() const override { return kStyleTwoLines; }
  int GetMaxPeriod() const override { return 420; }
  CString GetOutputName(int k) const override { return k < 2 ? CTAIndicator::GetOutputName(k) : CString(); }
};

class CTAIndicator1029 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1029(const std::vector<int>& p) : CTAFullPassIndicator(1029, p, TAFormulaMAChange) {}
  int GetMaxPeriod() const override { return GetParam(0) + GetParam(1); }
  bool IsPriceUnit() const override { return true; }
  CString GetOutputName(int k) const override;
};

class CTAIndicator1027 : public CTAFullPassIndicator {
 public:
  explicit CTAIndicator1027(const std::vector<int>& p) : CTAFullPassIndicator(1027, p, TAFormulaVHF) {}
  int GetMaxPeriod() const override { return 420; }
  bool IsValidValue(double v) const override { return v != kTANoValue && v > 0; }
  CString GetOutputName(int) const override { return CTAIndicator::GetOutputName(0); }
};
