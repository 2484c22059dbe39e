#pragma once
// Lines around the simple average of the closes: 3008 the moving-average
// channel at whole per cents of the average, 3009 the Bollinger band at
// hundredths of the closes' population deviation. Parameters: period n,
// upper step, lower step, m lines a side. Outputs 0..m-1 the upper lines
// (outermost first), m the average, m+1..2m the lower lines, 2m+1 the window
// sum a tick continues from.
#include "TAIndicator.h"

bool TAFormulaMAChannel(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                        const std::vector<int>& params, int nFirst, int nEnd);
bool TAFormulaBBand(const CTABarArray& bars, int nCount, CTAOutputSeries& out,
                    const std::vector<int>& params, int nFirst, int nEnd);

class CTAChannelOverlay : public CTAIndicator {
 public:
  // Lines a side that fit a record beside the sum (values 0..2m+1).
  static constexpr int kMaxSide = (CTAOutputBar::kValues - 2) / 2;

  CTAChannelOverlay(int nID, const std::vector<int>& params) : CTAIndicator(nID, params) {}
  int GetSide() const;
  int GetMaxPeriod() const override { return GetParams().size() >= 2 ? GetParam(0) : 0; }
  int GetDrawStyle() const override { return 4; }
  int GetShownOutputCount() const override { return 2 * GetSide() + 1; }
  int GetLineColor(int k) const override;
  bool IsPriceUnit() const override { return true; }
  bool IsOverlay() const override { return true; }

 protected:
  // Steps of line k from the middle: m - k above, k - m below (signed).
  int StepsOf(int k) const { return GetSide() - k; }
  virtual int MiddleColor() const = 0;
};

class CTAIndicator3008 : public CTAChannelOverlay {
 public:
  explicit CTAIndicator3008(const std::vector<int>& p) : CTAChannelOverlay(3008, p) {}
  CString GetOutputName(int k) const override;

 protected:
  int MiddleColor() const override { return 228; }
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaMAChannel(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};

class CTAIndicator3009 : public CTAChannelOverlay {
 public:
  explicit CTAIndicator3009(const std::vector<int>& p) : CTAChannelOverlay(3009, p) {}
  CString GetOutputName(int k) const override;

 protected:
  int MiddleColor() const override { return 239; }
  BOOL CalcRange(const CTABarArray& bars, int nCount, int nFirst, int nEnd) override {
    return TAFormulaBBand(bars, nCount, m_out, m_params, nFirst, nEnd);
  }
};
