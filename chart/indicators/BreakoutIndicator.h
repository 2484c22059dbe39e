#pragma once
// Id 1020: one box a bar from the close before to the close, on a price
// scale, coloured by a breakout state: a close at or above the highest high
// of the n bars before turns it up (1, colour 28), at or below their lowest
// low down (2, colour 29), any other keeps the bar before's; the first n
// bars have none (3, colour 259). The title and the inspector give the
// state of the shown bar (continuing or newly turned).
#include "TAIndicator.h"

bool TAFormulaBreakout(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int n);

class CTAIndicator1020 : public CTAIndicator {
 public:
  explicit CTAIndicator1020(const std::vector<int>& p, int nID = 1020) : CTAIndicator(nID, p) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaBreakout(bars, CalcCount(nCount), m_out, GetParam(0));
  }
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetDrawStyle() const override { return kStyleTwoLines; }
  int GetMaxPeriod() const override { return 420; }
  bool IsPriceUnit() const override { return true; }
  CString GetOutputName(int k) const override;
  int GetLineColor(int) const override { return 28; }
  // The state colour of a bar (21 outside the records).
  int GetBarColor(int nBar) const;
  // The state text of a bar; empty outside the records.
  virtual CString GetStateText(int nBar) const;
  CString GetTitle(const CTAObj* pObj) const override;
  int DrawTitle(CDC* pDC, const CTAObj* pObj, int x, int y, int nBar, BOOL bFit) const override;
  std::vector<CTAInspectLine> GetInspectLines(const CTAObj*, int nBar) const override {
    return {{GetName(), CString(), 21}, {GetOutputName(0), GetStateText(nBar), GetBarColor(nBar)}};
  }
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;

 protected:
  static CString Text(int nID);
};
