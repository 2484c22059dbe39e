#pragma once
// Parts of the Hong Kong intraday chart: the trading periods and the time
// axis over them, the price scale and its labels, the minute volumes, the
// layout, the benchmark keys and the chart font. Each part is bound to the
// chart's settings and symbol key; unbound it answers nothing.
#include <afxwin.h>

#include <memory>
#include <vector>

class CStockKey;
class CTickModeData;
class CFont;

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

// The symbol's price grid: the tick size at a price and the grid prices
// around one. The key's, or a flat grid.
struct HKPriceGrid {
  virtual ~HKPriceGrid() = default;
  virtual int Spread(int nPrice) const = 0;
  virtual int CheckUpper(int nPrice) const = 0;  // smallest grid price >= p
  virtual int CheckLower(int nPrice) const = 0;  // largest grid price <= p
  virtual int FindUpper(int nPrice) const = 0;   // next grid price above
};
struct HKKeyGrid : HKPriceGrid {
  explicit HKKeyGrid(const CStockKey* pKey) : m_pKey(pKey) {}
  int Spread(int nPrice) const override;
  int CheckUpper(int nPrice) const override;
  int CheckLower(int nPrice) const override;
  int FindUpper(int nPrice) const override;
  const CStockKey* m_pKey;
};

// What the range is figured from: the reference, the day's highest and
// lowest (benchmarks scaled in), the symbol's class and settings.
struct HKRangeInput {
  int ref = 0, high = 0, low = 0;
  int nClass = 3, nSymbolType = 0, nYScale = 0;
  int limitUp = 0, limitDown = 0;  // not above 0: none
};

class CHKChartPriceScale : public CHKChartPart {
 public:
  static constexpr int kLabels = 10;
  // 1 stocks with limits, 2 indexes (percent steps), 3 other listed kinds, 4 the rest.
  static int GetSymbolClass(int nSymbolType, BOOL bLimits, int nYScale);
  static BOOL IsIndexLike(int nSymbolType) {
    return nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 15;
  }
  // The scale around the reference; FALSE (out untouched) without a day's range.
  static BOOL ComputeRange(const HKRangeInput& in, const HKPriceGrid& grid, HKPriceRange* pOut);
  // 1 symmetric, 2 the reference inside, 3 one linear map (always for class 4).
  static int GetScaleKind(const HKPriceRange& r, int nClass);
  // The row where the price area splits at the reference price: the upper
  // part runs to it inclusive, the lower part from it.
  static int GetAreaSplit(int nTop, int nBottom, const HKPriceRange& r, int nSymbolType);
  // The label prices over the area [top, bottom) (0 unused); none for kind 3.
  static void ComputeLabels(const HKPriceRange& r, int nKind, int nSymbolType, int nAreaTop, int nAreaBottom,
                            int nLabelHeight, const HKPriceGrid& grid, int* pValues);
  // The price label's text as the axis shows it (a change ratio with YLabel 2).
  static CString FormatLabel(const CStockKey* pKey, int nValue, int nRef, int nTop, int nYLabel);
  // An index-like price with as many decimals as its size leaves room for
  // (one more in the long form).
  static CString FormatIndexPrice(const CStockKey* pKey, int nValue, int nRef, int nTop, BOOL bLong = FALSE);

  // ---- bound: the key's quote and list 50, the benchmarks widening the range
  int GetReferencePrice() const;
  // TRUE when top or bottom changed; FALSE also when it could not be figured.
  BOOL CalcRange(const std::vector<std::unique_ptr<CStockKey>>* pBenchmarks, BOOL* pFailed = nullptr);
  int GetClass() const;
  int GetScaleKind() const { return GetScaleKind(m_range, GetClass()); }
  void CalcLabels(int nAreaTop, int nAreaBottom, int nLabelHeight);
  int CalcLabelWidth(CDC* pDC, CFont* pFont) const;
  void Reset() {
    m_range = {};
    for (int& v : m_anLabels) v = 0;
  }
  const HKPriceRange& GetRange() const { return m_range; }
  void SetRange(const HKPriceRange& r) { m_range = r; }
  const int* GetLabels() const { return m_anLabels; }

 private:
  HKPriceRange m_range;
  int m_anLabels[kLabels] = {};
};

// Minute volumes of list 1 and the volume axis.
class CHKChartVolume : public CHKChartPart {
 public:
  static constexpr int kLabels = 4;
  // Sums (time, volume) pairs into minutes; a trade of a new minute starts one.
  static void SumMinutes(int nCount, int (*fnTime)(const void*, int), int (*fnVolume)(const void*, int),
                         const void* pSource, std::vector<unsigned>* pTimes, std::vector<unsigned>* pVolumes);
  // The labels of a largest volume over an area height: up to four, 0 never.
  static void ComputeLabels(unsigned nMax, int nAreaTop, int nAreaBottom, int nLabelHeight, unsigned* pValues);
  static int VolumeToY(int nTop, int nBottom, double dVolume, unsigned nMax);

  BOOL BuildMinutes();
  // TRUE when the largest minute changed.
  BOOL CalcMax();
  void CalcLabels(int nAreaTop, int nAreaBottom, int nLabelHeight) {
    ComputeLabels(m_nMax, nAreaTop, nAreaBottom, nLabelHeight, m_anLabels);
  }
  int CalcLabelWidth(CDC* pDC, CFont* pFont) const;
  // The summed volume of the minute starting at t; -1 when it is not listed.
  long long FindMinute(int t) const;
  void Reset() {
    m_times.clear();
    m_volumes.clear();
    m_nMax = 0;
    for (unsigned& v : m_anLabels) v = 0;
  }
  const std::vector<unsigned>& GetTimes() const { return m_times; }
  const std::vector<unsigned>& GetVolumes() const { return m_volumes; }
  unsigned GetMax() const { return m_nMax; }
  const unsigned* GetLabels() const { return m_anLabels; }

 private:
  std::vector<unsigned> m_times, m_volumes;
  unsigned m_nMax = 0;
  unsigned m_anLabels[kLabels] = {};
};

// The chart's rectangles.
struct HKChartRects {
  CRect timeAxis, frame, price, volume, priceLabels, volumeLabels;
};

class CHKChartLayout : public CHKChartPart {
 public:
  // The text sizes the layout is cut by, in the chart font.
  struct Metrics {
    int nZeroDotWidth = 0;  // "0."
    int nTimeWidth = 0;     // "00:00"
    int nTimeHeight = 0;    // "00:00"
  };
  // FALSE (only an empty time axis) when the frame is narrower than three
  // text heights or lower than one.
  static BOOL Compute(const CRect& rcClient, const Metrics& m, int nPriceLabelWidth, int nVolumeLabelWidth,
                      HKChartRects* pOut);
  void SetLabelWidths(int nPrice, int nVolume) {
    m_nPriceLabelWidth = nPrice;
    m_nVolumeLabelWidth = nVolume;
  }
  BOOL CalcRects(CDC* pDC, CFont* pFont, const CRect& rcClient, HKChartRects* pOut) const;
  static Metrics Measure(CDC* pDC, CFont* pFont);

 private:
  int m_nPriceLabelWidth = 0, m_nVolumeLabelWidth = 0;
};

class CHKChartFontSource : public CHKChartPart {
 public:
  CFont* GetFont() const;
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

  // ---- tick searches over list 1 (a tick counts with a time and a price)
  // Probes the ticks lo, lo + step, ... towards the target time.
  void NarrowTickRange(int nTarget, int* pLo, int* pHi) const;
  // The tick nearest to x (a tie goes right); -1 without ticks or right of the last.
  int FindTickAtX(int nLeft, int nRight, int x) const;
  // The tick of time t, else the last before it; -1 before the first.
  int FindTickAtOrBefore(int nLeft, int nRight, int x, int t) const;
  // The first tick at or right of x; the last when all lie left of it.
  int FindFirstTickAtOrAfterX(int nLeft, int nRight, int x) const;
  BOOL IsCounted(int i) const;
  int TickTime(int i) const;

 private:
  HKChartPeriods m_periods{-1, -1, -1, -1};
};

// The benchmark keys of the pane's chosen list and the strip their new
// trades repaint.
class CHKChartBenchmarkSet : public CHKChartPart {
 public:
  using Keys = std::vector<std::unique_ptr<CStockKey>>;
  // Keys of the ticked items of the selected list, list 1 asked for each.
  BOOL LoadBenchmarks(Keys* pKeys);
  static void ReleaseBenchmarks(Keys* pKeys) { pKeys->clear(); }
  BOOL IsShown() const;
  // Over the price area: from the newest earlier tick of another column to the newest tick.
  CRect NewTicksRect(CStockKey* pBenchmark, const HKChartPeriods& periods, const CRect& rcPrice) const;
};
