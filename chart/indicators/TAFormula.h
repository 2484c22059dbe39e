#pragma once
// The formula library's shared pieces: prices of a bar by type, window
// highs and lows, and the averages over arrays of doubles. Free functions
// without state; bars are the model's (oldest first, prices scaled integers).
#include <cstdint>
#include <vector>

#include "zephStock.h"

constexpr double kTANoValue = -2147483648.0;
// Marks "no minimum found yet" (and "no maximum" negated).
constexpr double kTANoMinimum = 2147483648.0;

class CTABar;
class CTABarArray;

// Types: 0 close, 1 high, 2 low, 3 (C+L+H)/3, 4 (L+2C+H)/4, 5 (C+L+H+O)/4,
// 7 volume; anything else 0. A missing price (the integer minimum) gives 0.
double GetPriceByType(const CTABar* pBar, int nType);
// The integer sum behind a price type (types 3-5 in 64 bits) and the factor
// that turns it into the price: sums of them stay exact over any window.
int64_t GetPriceSumByType(const CTABar* pBar, int nType, double* pFactor);
// Highest / lowest of the type over bars nFrom..nTo-1 (undated bars left
// out); kTANoValue when nTo lies past the bars; the smallest positive / the
// largest double when none qualified.
double GetHighestPrice(const CTABarArray& bars, int nCount, int nFrom, int nTo, int nType);
double GetLowestPrice(const CTABarArray& bars, int nCount, int nFrom, int nTo, int nType);
// The first dated bar on or after 1 January of the year of the base bar
// (the bars' base position, or the first dated bar after it); 0 when the
// base lies past the bars or no bar from it on has a date.
int FindYearStartBar(const CTABarArray& bars, int nCount);
// Simple average of n over source[from..to-1] into target (sized by the
// caller); the window's first n-1 entries and a range shorter than n the
// sentinel. A running sum: exact for whole values (sums below 2^53).
void CalcSimpleAverage(const std::vector<double>& src, std::vector<double>& dst, int nFrom, int nTo, int n);
// Exponential average, weight 2/(n+1), seeded with the first value; appended
// to target. FALSE for an empty source.
bool CalcExpAverage(const std::vector<double>& src, std::vector<double>& dst, int n);
// A technical-analysis record block of a kind (2-5: a date, a second int
// and 1-4 doubles; any other kind 48-byte bar records): the first int of
// record i, 0 for i outside 0..nCount-1.
int GetBarFieldInt(const void* pRecords, int i, int nCount, int nKind);
// Value nField (0-3) of record i; 0.0 for a value the kind lacks, i outside
// the block or a kind other than 2-5.
double GetBarFieldDouble(const void* pValues, int i, int nCount, int nKind, int nField);

// The highest (or the lowest) of the values pushed for the last bars of a
// window: each bar pushed once in bar order, those before the window's
// first dropped; a step costs O(1) amortised. Holds at most nCapacity bars
// at a time (the window's length).
template <bool kHighest>
class CTAWindowExtreme {
 public:
  explicit CTAWindowExtreme(int nCapacity) : m_ring(size_t(nCapacity < 1 ? 1 : nCapacity)) {}
  void Push(int nBar, double v) {
    // Values that can never again be the extreme leave from the back.
    while (m_size > 0 && (kHighest ? Back().v <= v : Back().v >= v)) m_size--;
    m_ring[Wrap(m_head + m_size++)] = {nBar, v};
  }
  void DropBefore(int nFirst) {
    while (m_size > 0 && m_ring[m_head].bar < nFirst) {
      m_head = Wrap(m_head + 1);
      m_size--;
    }
  }
  bool Empty() const { return m_size == 0; }
  double Get() const { return m_ring[m_head].v; }

 private:
  struct Item {
    int bar;
    double v;
  };
  size_t Wrap(size_t i) const { return i >= m_ring.size() ? i - m_ring.size() : i; }
  const Item& Back() const { return m_ring[Wrap(m_head + m_size - 1)]; }
  std::vector<Item> m_ring;
  size_t m_head = 0, m_size = 0;
};
