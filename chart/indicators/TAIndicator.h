#pragma once
// The indicator base: an indicator computes output records over the model's
// bars (one record a bar, stamped with its date and time, up to eight values,
// the first outputs shown, the later ones the state a recursion continues
// from), gives the value range of the shown bars, draws its outputs into a
// chart and titles them. Made by CreateTAIndicator from an id and its
// parameters; an id without a class gives an empty pointer.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "TABarSeries.h"
#include "TAFormula.h"
#include "zephStock.h"

class CTAObj;


// One line of the data inspector: a name, the value text and a colour number.
struct CTAInspectLine {
  CString name;
  CString value;
  int color = 21;
  CString mark;  // "U", "D", "N" against the bar before, else empty
};

class CTAIndicator {
 public:
  // Bar fields by number: 0 date, 1 time, 2 open, 3 high, 4 low, 5 close, 6 volume.
  enum { kDate, kTime, kOpen, kHigh, kLow, kClose, kVolume };
  // Draw styles: how many outputs show and how.
  enum { kStyleLine = 1, kStyleTwoLines = 2, kStyleThreeLines = 3, kStyleVolume = 7, kStyleHistogram = 12 };

  CTAIndicator(int nID, std::vector<int> params);
  virtual ~CTAIndicator() = default;
  CTAIndicator(const CTAIndicator&) = delete;
  CTAIndicator& operator=(const CTAIndicator&) = delete;

  int GetID() const { return m_nID; }
  // Parameter i; 0 outside the vector.
  int GetParam(int i) const { return i >= 0 && i < int(m_params.size()) ? m_params[size_t(i)] : 0; }
  const std::vector<int>& GetParams() const { return m_params; }

  // ---- calculation
  // The bars that hold records: the formulas compute bars 0..count-1, the
  // slots after them (the series' future bars) stay without values.
  void SetDataCount(int n) { m_nDataCount = n < 0 ? 0 : n; }
  // The bar number, from the oldest bar that exists, of record 0 (a fixed block starts past it).
  void SetBarOrigin(int n) { m_nBarOrigin = std::max(0, n); }
  int GetBarOrigin() const { return m_nBarOrigin; }
  // The values move with the last shown bar (the bar array's start index,
  // where a line is anchored), so a scroll recomputes them.
  virtual bool DependsOnStartIndex() const { return false; }
  int GetDataCount() const { return m_nDataCount; }
  void ClearSeries() { m_out.clear(); }
  // Records nFirst..nEnd-1 stamped with their bars' date and time, every
  // value the sentinel. FALSE for a range outside the bars, or one that
  // starts past the records held (the older records would be missing).
  BOOL PrepareSeries(const CTABarArray& bars, int nFirst, int nEnd);
  // The bars are the model's bar array (bars 0..nCount-1, their start index
  // the last bar the chart shows); pKey the chart's symbol (may be null);
  // nKind the record kind of the data series the bars carry in their extra
  // values (2-5; 0 for bars alone). Computes the bars of the data count.
  // FALSE when the bars or the parameters cannot be used.
  virtual BOOL Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind);
  // nNew bars new since the last pass (0: the last bar changed), their
  // records prepared: the range formula over the last old bar and the new
  // ones, else everything again.
  virtual BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nNew,
                                int nKind);
  // Every step of a pass over bars 0..nCount-1 as the model runs them (all
  // records; for nNew new bars the newest ones where the indicator can).
  BOOL Calc(const CTABarArray& bars, int nCount);
  BOOL CalcInstant(const CTABarArray& bars, int nCount, int nNew);
  int GetOutputBarCount() const { return int(m_out.size()); }
  const CTAOutputBar* GetOutputBar(int i) const { return i >= 0 && i < GetOutputBarCount() ? &m_out[size_t(i)] : nullptr; }
  // Output k of bar i; the sentinel outside.
  double GetValue(int i, int k) const;
  // Bars of look-back the indicator needs: its largest parameter.
  virtual int GetMaxPeriod() const;

  // ---- presentation
  virtual int GetDrawStyle() const = 0;
  virtual int GetShownOutputCount() const;
  // The indicator's name (its catalogue name unless a class says otherwise).
  virtual CString GetName() const;
  virtual CString GetOutputName(int k) const;
  // Colour number of output k's line.
  virtual int GetLineColor(int k) const { return 222 + k; }
  virtual bool IsValidValue(double v) const { return v != kTANoValue; }
  // A fixed scale (RSI, KD ...): TRUE with its bounds.
  virtual BOOL GetFixedValueRange(double* pMax, double* pMin) const;
  // Values in the symbol's scaled price units (shown divided by 10^decimals).
  virtual bool IsPriceUnit() const { return false; }
  // Output 0 already in prices (divided by 10^decimals when calculated):
  // shown with the symbol's decimals as it stands.
  virtual bool IsPriceValue() const { return false; }
  // Drawn over the candles of the main chart.
  virtual bool IsOverlay() const { return false; }
  // Range of the shown outputs over bars nFirst..nLast; FALSE when none has a value.
  virtual BOOL GetRange(int nFirst, int nLast, double* pMax, double* pMin) const;
  // Lines of the shown outputs in rcPlot for bars nFirst..nLast (slots of the window).
  virtual void Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
                    int nBodyWidth);
  // The title text: the name, then each shown output's name and value at the last shown bar.
  virtual CString GetTitle(const CTAObj* pObj) const;
  // The bar a title reads: the last shown bar, or the newest one held when the
  // window's right margin is shown (the empty slots have no value).
  int GetTitleBar(const CTAObj* pObj) const;
  // The title begins with the name unless the first output's name says it.
  bool TitleShowsName() const;
  // The title in its colours from (x, y); the x after it. A title whose row
  // does not fit in its chart (bFit FALSE) keeps its place but is not written.
  virtual int DrawTitle(CDC* pDC, const CTAObj* pObj, int x, int y, int nBar, BOOL bFit) const;
  // The inspector's lines for bar i: the name, then each shown output's
  // name and value in its line's colour.
  virtual std::vector<CTAInspectLine> GetInspectLines(const CTAObj* pObj, int nBar) const;
  // Output k at the bar against the bar before: "U" higher, "D" lower, "N"
  // the same; empty where either has no value.
  CString GetTrendMark(int nBar, int k) const;
  // A value as the title and the inspector show it ("--" for none).
  virtual CString FormatValue(const CTAObj* pObj, double v) const;
  // Output k's value as the title and the inspector show it: FormatValue
  // unless a class reads its outputs in forms of their own.
  virtual CString FormatOutputValue(const CTAObj* pObj, double v, int /*k*/) const { return FormatValue(pObj, v); }
  // What the value axis divides its labels by, and its decimals.
  virtual double GetAxisUnit(const CTAObj* pObj, double dMax) const;
  virtual int GetAxisDecimals(const CTAObj* pObj) const;
  // How the sub chart's axis labels read (the model compares it across passes).
  enum { kLabelSteps = 0, kLabelOwnText = 1, kLabelLogOne = 2 };
  // The sub chart's display range over bars nFirst..nLast (pKey the chart's
  // symbol, nDecimals its decimals, nFreq the frequency drawn) and the axis
  // step: the round step the axis draws in rcChart under its title line in
  // pFont; *pKind one of kLabel*. FALSE, the outs untouched, without a value.
  virtual BOOL SetupValueRange(CStockKey* pKey, int nFirst, int nLast, const CRect& rcChart, CFont* pFont,
                               int nDecimals, int nFreq, double* pMax, double* pMin, double* pStep,
                               int* pKind) const;
  // The step of the sub chart's value axis in a plot nPlotHeight pixels
  // high whose labels are nTextHeight high ("9"), for the range *pMax..*pMin
  // (which an indicator may round to its axis); the round step unless a
  // class has its own. 0 for none.
  virtual double CalcAxisStep(int nPlotHeight, int nTextHeight, double* pMax, double* pMin) const;
  // The first step of the nice-step table above (max - min) / (n - 1), grown
  // while n labels from the last multiple below min still reach past max;
  // 1 for n = 1 or a range past the table.
  static double CalcNiceStep(int n, double dMax, double dMin);
  // The sub chart's values on a logarithmic scale (its axis labels the 1).
  virtual bool IsLogScale() const { return false; }
  // A value-axis label in the indicator's own form into *pOut; false keeps
  // the axis's round-step number.
  virtual bool FormatAxisLabel(const CTAObj*, double, double, double, double, CString*) const { return false; }
  double GetAxisUnit(double dMax) const { return GetAxisUnit(nullptr, dMax); }

  static double GetBarFieldDouble(const CTABar& bar, int nField);
  static int GetBarFieldInt(const CTABar& bar, int nField);
  // A polyline through (bar, value) points; a log scale takes logarithms and drops values <= 0.
  static void DrawPolyline(CDC* pDC, const CRect& rcPlot, const std::vector<int>& bars,
                           const std::vector<double>& values, int nFirst, int nLast, double dMax, double dMin,
                           COLORREF color, int nWidth, bool bLog);

 protected:
  // Output k of the nearest bar before i that holds state in it; -1 when none.
  int FindStateBar(int i, int k) const;
  CTAOutputBar* Out(int i) { return i >= 0 && i < GetOutputBarCount() ? &m_out[size_t(i)] : nullptr; }
  // Bars nFirst..nEnd-1 of the class's range formula; FALSE leaves the full pass to the caller.
  virtual BOOL CalcRange(const CTABarArray& /*bars*/, int /*nCount*/, int /*nFirst*/, int /*nEnd*/) { return FALSE; }
  // Output 0 of every record that holds one divided by 10^decimals (the
  // symbol's, else those the bars carry).
  void ScaleOutputToPrices(CStockKey* pKey, const CTABarArray& bars);
  // Every record prepared and calculated again.
  BOOL Recalculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind);
  // The bars of nCount the formulas compute: those of the data count.
  int CalcCount(int nCount) const { return std::min(nCount, m_nDataCount); }
  void SetFixedRange(double dMax, double dMin) {
    m_bFixed = true;
    m_dFixedMax = dMax;
    m_dFixedMin = dMin;
  }
  void ClearFixedRange() { m_bFixed = false; }

  std::vector<int> m_params;
  CTAOutputSeries m_out;

 private:
  int m_nID;
  int m_nDataCount = 0;
  int m_nBarOrigin = 0;
  bool m_bFixed = false;
  double m_dFixedMax = 0, m_dFixedMin = 0;
};

// The shape of an indicator whose values each depend on all bars before:
// one formula over every bar, and a tick recomputes everything.
class CTAFullPassIndicator : public CTAIndicator {
 public:
  using Formula = bool (*)(const CTABarArray&, int, CTAOutputSeries&, const std::vector<int>&);
  CTAFullPassIndicator(int nID, const std::vector<int>& p, Formula f) : CTAIndicator(nID, p), m_formula(f) {}
  BOOL Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) override {
    return m_formula(bars, CalcCount(nCount), m_out, m_params);
  }
  BOOL CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int, int nKind) override {
    return Recalculate(pKey, bars, nCount, nStart, nKind);
  }
  int GetDrawStyle() const override { return kStyleLine; }

 private:
  Formula m_formula;
};

// nullptr for an id without a class. Without parameters a sub chart's
// defaults for the day frequency apply (the overlays': their rows).
std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID, const std::vector<int>& params);
std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID);
