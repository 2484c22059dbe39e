#pragma once
// Id 1031: the lines of an n-line break over the closes, in a sub chart:
// each bar carries the line it added (top, bottom, 1 rising / 2 falling) or
// the end of the current line (3). A line continues the trend when the
// close passes the last line's end; a reversal needs a close beyond the
// extreme of the last n lines and runs from the last line's start. Without
// a line in the shown bars the chart shows "N/A" on a dotted zero line.
#include "BreakoutIndicator.h"

bool TAFormulaTLB(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int n);

class CTAIndicator1031 : public CTAIndicator1020 {
 public:
  explicit CTAIndicator1031(const std::vector<int>& p) : CTAIndicator1020(p, 1031) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return TAFormulaTLB(bars, CalcCount(nCount), m_out, GetParam(0));
  }
  CString GetStateText(int nBar) const override;
  // A bar of first..last added a line (true for an empty range).
  bool HasLineInRange(int nFirst, int nLast) const;
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  // "N/A" at the right of the plot and the dotted zero line across it.
  static void DrawBaseLine(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot);
};
