#pragma once
// The formulas' containers: a bar as an object (prices, volume and the values
// of a technical-analysis series aligned to it), the model's bars as such
// objects, and an indicator's output records. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "TAFormula.h"

class CTABar {
 public:
  static constexpr int64_t kNoPrice = INT32_MIN;

  CTABar() = default;
  CTABar(int nDate, int nTime, int nOpen, int nHigh, int nLow, int nClose, double dVolume)
      : m_nDate(nDate), m_nTime(nTime), m_nOpen(nOpen), m_nHigh(nHigh), m_nLow(nLow), m_nClose(nClose),
        m_dVolume(dVolume) {}
  CTABar(const CTABar&) = default;
  CTABar& operator=(CTABar other) {
    Swap(other);
    return *this;
  }
  void Swap(CTABar& other) noexcept;

  int GetDate() const { return m_nDate; }
  void SetDate(int n) { m_nDate = n; }
  int GetTime() const { return m_nTime; }
  void SetTime(int n) { m_nTime = n; }
  int GetOpen() const { return m_nOpen; }
  void SetOpen(int n) { m_nOpen = n; }
  int GetHigh() const { return m_nHigh; }
  void SetHigh(int n) { m_nHigh = n; }
  int GetLow() const { return m_nLow; }
  void SetLow(int n) { m_nLow = n; }
  int GetClose() const { return m_nClose; }
  void SetClose(int n) { m_nClose = n; }
  double GetVolume() const { return m_dVolume; }
  void SetVolume(double d) { m_dVolume = d; }
  // Extra value i; the no-value marker past the values held.
  double GetExtra(int i) const {
    return i >= 0 && i < static_cast<int>(m_extra.size()) ? m_extra[static_cast<size_t>(i)] : kTANoValue;
  }
  // Grows the values with zeros up to i first; a negative index does nothing.
  void SetExtra(double d, int i);
  int GetExtraCount() const { return static_cast<int>(m_extra.size()); }
  // GetPriceSumByType and GetPriceByType of the bar (TAFormula.h), here
  // where the formulas' loops inline them.
  int64_t PriceSum(int nType, double* pFactor) const {
    *pFactor = 1.0;
    const int64_t c = m_nClose, h = m_nHigh, l = m_nLow, o = m_nOpen;
    switch (nType) {
      case 0: return c == kNoPrice ? 0 : c;
      case 1: return h == kNoPrice ? 0 : h;
      case 2: return l == kNoPrice ? 0 : l;
      case 3: *pFactor = 0.3333333333333333; return c + l + h;
      case 4: *pFactor = 0.25; return l + 2 * c + h;
      case 5: *pFactor = 0.25; return c + l + h + o;
      default: return 0;
    }
  }
  double Price(int nType) const {
    if (nType == 7) return m_dVolume == kTANoValue ? 0.0 : m_dVolume;
    double f = 1.0;
    const double v = static_cast<double>(PriceSum(nType, &f)) * f;
    return v == kTANoValue ? 0.0 : v;
  }

 private:
  int m_nDate = 0, m_nTime = 0, m_nOpen = 0, m_nHigh = 0, m_nLow = 0, m_nClose = 0;
  double m_dVolume = 0;
  std::vector<double> m_extra;
};

// A bar is used when its date is a set positive value.
inline bool IsUsableBar(const CTABar* p) { return p && p->GetDate() > 0; }

// The bars of a model as owned objects, and the first bar the running
// calculation computes. A copy holds copies of the bars (each array frees
// its own).
class CTABarArray {
 public:
  CTABarArray() = default;
  CTABarArray(const CTABarArray& other);
  CTABarArray& operator=(CTABarArray other) {
    Swap(other);
    return *this;
  }
  ~CTABarArray() { Clear(); }
  void Swap(CTABarArray& other) noexcept;

  // Null outside the array.
  CTABar* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_bars[static_cast<size_t>(i)] : nullptr;
  }
  int GetCount() const { return static_cast<int>(m_bars.size()); }
  // The formulas' unchecked read: i lies within the count they were handed
  // and every slot holds a bar (the fills leave none empty).
  const CTABar& operator[](int i) const { return *m_bars[static_cast<size_t>(i)]; }
  // Takes ownership of pBar (a bar held there before is freed); outside the
  // array nothing is stored and pBar is freed.
  void SetAt(int i, CTABar* pBar);
  // n empty slots; the bars held are freed. FALSE (empty) without memory.
  bool Resize(int n);
  void Clear();
  int GetStartIndex() const { return m_nStart; }
  void SetStartIndex(int n) { m_nStart = n; }
  // The bar the model's series counts from (the look-back bars lie before it).
  int GetBasePos() const { return m_nBase; }
  void SetBasePos(int n) { m_nBase = n < 0 ? 0 : n; }
  // The decimals the bars' scaled prices carry.
  int GetDecimals() const { return m_nDecimals; }
  void SetDecimals(int n) { m_nDecimals = n; }

 private:
  std::vector<CTABar*> m_bars;
  int m_nStart = 0;
  int m_nBase = 0;
  int m_nDecimals = 2;
};

// One bar of an indicator's output: its bar's date and time and a value per
// output line in fixed slots (zero until set; the passes set them to the
// no-value marker before they compute).
struct CTAOutputBar {
  static constexpr int kValues = 8;
  int date = 0;
  int time = 0;
  double v[kValues];

  CTAOutputBar() { Reset(); }
  CTAOutputBar(int nDate, int nTime, const std::vector<double>& values);
  void Reset();
  int GetDate() const { return date; }
  void SetDate(int n) { date = n; }
  int GetTime() const { return time; }
  void SetTime(int n) { time = n; }
  // The no-value marker outside the slots.
  double GetValue(int k) const { return k >= 0 && k < kValues ? v[k] : kTANoValue; }
  // Past the slots nothing is stored (no indicator has more outputs).
  void SetValue(double d, int k) {
    if (k >= 0 && k < kValues) v[k] = d;
  }
};

// An indicator's output, one record a bar in bar order. The records lie in
// one block (a recalculation of thousands of bars allocates once); copies
// are whole copies.
class CTAOutputSeries {
 public:
  CTAOutputSeries() = default;
  explicit CTAOutputSeries(size_t n) : m_bars(n) {}

  // Takes ownership of pBar; its index, -1 for none or without memory.
  int AddBar(CTAOutputBar* pBar);
  // Null outside the series.
  const CTAOutputBar* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? &m_bars[static_cast<size_t>(i)] : nullptr;
  }
  CTAOutputBar* GetAt(int i) { return i >= 0 && i < GetCount() ? &m_bars[static_cast<size_t>(i)] : nullptr; }
  CTAOutputBar* GetPtr(int i) { return GetAt(i); }
  int GetCount() const { return static_cast<int>(m_bars.size()); }
  // Outside the series these do nothing.
  void SetDateTime(int i, int nDate, int nTime);
  void SetValues3(int i, double a, double b, double c);
  void SetValues(int i, const std::vector<double>& values);
  void Clear() { m_bars.clear(); }

  // The formulas fill the series in place.
  size_t size() const { return m_bars.size(); }
  bool empty() const { return m_bars.empty(); }
  void resize(size_t n) { m_bars.resize(n); }
  void clear() { m_bars.clear(); }
  CTAOutputBar& operator[](size_t i) { return m_bars[i]; }
  const CTAOutputBar& operator[](size_t i) const { return m_bars[i]; }
  CTAOutputBar& back() { return m_bars.back(); }
  const CTAOutputBar& back() const { return m_bars.back(); }
  std::vector<CTAOutputBar>::iterator begin() { return m_bars.begin(); }
  std::vector<CTAOutputBar>::iterator end() { return m_bars.end(); }
  std::vector<CTAOutputBar>::const_iterator begin() const { return m_bars.begin(); }
  std::vector<CTAOutputBar>::const_iterator end() const { return m_bars.end(); }

 private:
  std::vector<CTAOutputBar> m_bars;
};
