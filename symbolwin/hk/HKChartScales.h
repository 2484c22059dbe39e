#pragma once
// Parts of the Hong Kong intraday chart: the trading periods and the time
// axis over them. Each part is bound to the chart's settings and symbol key;
// unbound it answers nothing.
#include <afxwin.h>

class CStockKey;
class CTickModeData;

class CHKChartPart {
 public:
  void Bind(CTickModeData* pData, CStockKey* pKey) {
    m_pData = pData;
    m_pKey = pKey;
  }
  BOOL IsBound() const { return m_pData && m_pKey; }

 protected:
  CTickModeData* m_pData = nullptr;
  CStockKey* m_pKey = nullptr;
};

// Seconds of the day; a period not read stays 0.
struct HKChartPeriods {
  int start1 = 0, end1 = 0, start2 = 0, end2 = 0;
};

class CHKChartPeriods : public CHKChartPart {
 public:
  // Minutes the last period runs on after its close: longer while benchmarks
  // show, and for the symbol types whose late trades come later.
  static int AllowanceMinutes(int nShowBenchmark, int nSymbolType);
  // Packed HHMMhhmm periods; reading stops at the first without a value.
  static HKChartPeriods FromPacked(int nPacked1, int nPacked2, int nAllowance);
  BOOL ReadPeriods(HKChartPeriods* pOut);
};

// The price scale's bounds around the reference price.
struct HKPriceRange {
  double top = 0, ref = 0, bottom = 0;
};

class CHKChartPriceScale : public CHKChartPart {
 public:
  // 1 symmetric, 2 the reference inside, 3 one linear map (always for class 4).
  static int GetScaleKind(const HKPriceRange& r, int nClass);
  // The row where the price area splits at the reference price: the upper
  // part runs to it inclusive, the lower part from it.
  static int GetAreaSplit(int nTop, int nBottom, const HKPriceRange& r, int nSymbolType);
};

class CHKChartTimeAxis : public CHKChartPart {
 public:
  void SetPeriods(const HKChartPeriods& p) { m_periods = p; }
  const HKChartPeriods& GetPeriods() const { return m_periods; }
  // x over [left, right) of a time of day; the break between the periods has no width.
  int TimeToX(int nLeft, int nRight, int t) const;
  // The inverse, a first guess for the tick searches.
  int XToTime(int nLeft, int nRight, int x) const;
  // y over the area [top, bottom): prices at or above the reference into the
  // upper part, lower ones into the lower part; kind 3 maps the whole area.
  static int PriceToY(int nTop, int nBottom, double dPrice, const HKPriceRange& r, int nKind, int nSymbolType);
  static double YToPrice(int nTop, int nBottom, int y, const HKPriceRange& r, int nKind, int nSymbolType);

 private:
  HKChartPeriods m_periods{-1, -1, -1, -1};
};
