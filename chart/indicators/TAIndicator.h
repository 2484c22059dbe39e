#pragma once
// The indicator contract the chart model calls: compute over the bars, give
// the value range of the shown bars, draw into a sub chart's plot and title
// it. Indicators made by CreateTAIndicator; an id without a class (or an
// unknown one) gives an empty pointer.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "zephStock.h"

class CTAObj;

class CTAIndicator {
 public:
  // Bar fields by number: 0 date, 1 time, 2 open, 3 high, 4 low, 5 close, 6 volume.
  enum { kDate, kTime, kOpen, kHigh, kLow, kClose, kVolume };

  explicit CTAIndicator(int nID) : m_nID(nID) {}
  virtual ~CTAIndicator() = default;
  CTAIndicator(const CTAIndicator&) = delete;
  CTAIndicator& operator=(const CTAIndicator&) = delete;

  int GetID() const { return m_nID; }
  // Computes over all bars (oldest first); FALSE keeps the last values.
  virtual BOOL Calc(const ZephHistData* pBars, int nCount) = 0;
  // Range of bars nFirst..nLast; FALSE when none has a value.
  virtual BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const = 0;
  virtual void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
                    int nBodyWidth) = 0;
  // The title row (name and the newest value).
  virtual CString GetTitle(const CTAObj* pObj) const = 0;
  // What the value axis divides its labels by (1: as they are).
  virtual double GetAxisUnit(double /*dMax*/) const { return 1.0; }

  static double GetBarFieldDouble(const ZephHistData& bar, int nField);
  static int GetBarFieldInt(const ZephHistData& bar, int nField);

 private:
  int m_nID;
};

std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID);
