#pragma once
// Indicator 2001: volume columns coloured by the close's move from the bar
// before (rising 257, falling or unchanged 277).
#include "TAIndicator.h"

class CVolumeIndicator : public CTAIndicator {
 public:
  CVolumeIndicator() : CTAIndicator(2001) {}
  BOOL Calc(const ZephHistData* pBars, int nCount) override;
  BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const override;
  void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
            int nBodyWidth) override;
  CString GetTitle(const CTAObj* pObj) const override;
  double GetAxisUnit(double dMax) const override;

  double GetVolume(int i) const { return i >= 0 && i < int(m_volume.size()) ? m_volume[size_t(i)] : -2147483648.0; }
  // +1 the close rose from the bar before, -1 fell, 0 unchanged (the first bar: against its open).
  int GetMove(int i) const { return i >= 0 && i < int(m_move.size()) ? m_move[size_t(i)] : 0; }

 private:
  std::vector<double> m_volume;
  std::vector<int> m_move;
};
