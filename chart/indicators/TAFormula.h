#pragma once
// The formula library's shared pieces: prices of a bar by type, window
// highs and lows, and the averages over arrays of doubles. Free functions
// without state; bars are the model's (oldest first, prices scaled integers).
#include <algorithm>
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

// The highest (kHighest) or the lowest of v[i - n + 1..i] (from v[0] at the
// start) into out[i] for every i: blocks of n with their running extremes
// from each end (van Herk, Gil and Werman), three comparisons an element
// and none that depend on the values' order. out is resized; scratch is
// the caller's, reused across calls.
template <bool kHighest, class T>
void CalcSlidingExtreme(const std::vector<T>& v, int n, std::vector<T>& out, std::vector<T>& scratch) {
  const size_t count = v.size(), len = size_t(n < 1 ? 1 : n);
  auto pick = [](T a, T b) { return kHighest ? (a < b ? b : a) : (b < a ? b : a); };
  out.resize(count);
  scratch.resize(count);
  for (size_t start = 0; start < count; start += len) {
    const size_t end = std::min(count, start + len);
    out[start] = v[start];  // running from the block's start
    for (size_t i = start + 1; i < end; i++) out[i] = pick(out[i - 1], v[i]);
    scratch[end - 1] = v[end - 1];  // running from the block's end
    for (size_t i = end - 1; i-- > start;) scratch[i] = pick(scratch[i + 1], v[i]);
  }
  // A window ending at i spans the tail of the block before and the head of
  // i's, unless it is i's whole block.
  for (size_t start = len; start < count; start += len) {
    const size_t end = std::min(count, start + len - 1);
    for (size_t i = start; i < end; i++) out[i] = pick(scratch[i + 1 - len], out[i]);
  }
}
