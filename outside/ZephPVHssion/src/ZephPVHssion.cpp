/*
 * Keeps volume per price range in a vector ordered by price. Ticks and history ranges pass their
 * checks and meet in Add, which merges or inserts; fnShrink later folds neighbours together. The
 * volume order is a separate index list that fnSortByVolumeEx builds and Add, fnShrink and
 * fnRemoveAll empty, so sort again after a change before reading by volume.
 */
#include "ZephPVHssion.h"

#include <algorithm>
#include <numeric>

void CSessionArray::fnRemoveAll() {
  m_ranges.clear();
  m_byVolume.clear();
}

int CSessionArray::Add(const CSession& s) {
  // The indexes would point at the wrong ranges after an insert.
  m_byVolume.clear();
  // Finds the first range whose upper bound reaches the price; if that range starts above the
  // price, its position is where the new one belongs.
  auto at = std::lower_bound(m_ranges.begin(), m_ranges.end(), s.m_nPrice,
                             [](const CSession& r, int p) { return r.m_nUpper < p; });
  if (at != m_ranges.end() && at->Holds(s.m_nPrice)) {
    // On a merge the range keeps its own m_nPrice, m_d1 and m_d2; the incoming ones are dropped.
    at->m_dVolume += s.m_dVolume;
    at->m_nUpper = std::max(at->m_nUpper, s.m_nUpper);
    at->m_nLower = std::min(at->m_nLower, s.m_nLower);
    return 1;
  }
  m_ranges.insert(at, s);
  return 1;
}

int CSessionArray::fnReplaceTick(int nPrice, double dVolume, double d1, double d2) {
  if (nPrice <= 0 || dVolume < 0) return 0;
  return Add(CSession(nPrice, nPrice, nPrice, dVolume, d1, d2));
}

int CSessionArray::fnReplaceTickVerT(int nPrice, double dVolume, double d1, double d2) {
  return fnReplaceTick(nPrice, dVolume, d1, d2);
}

int CSessionArray::fnAddRange(const CSession& s) {
  if (s.m_nPrice <= 0 || s.m_dVolume < 0 || !s.Holds(s.m_nPrice)) return 0;
  return Add(s);
}

int CSessionArray::fnAddRangeVerT(const CSession& s) { return fnAddRange(s); }

int CSessionArray::fnAppendArray(const CSessionArray& other) {
  for (const CSession& s : other.m_ranges) Add(s);
  return fnGetSize();
}

BOOL CSessionArray::fnShrink(int nCount) {
  if (nCount < 1) return FALSE;
  if (fnGetSize() <= nCount) return TRUE;
  const long long lo = m_ranges.front().m_nLower, hi = m_ranges.back().m_nUpper;
  // Rounds up so nCount bins cover lo to hi inclusive: 100 to 109 in 3 bins gives (9 + 3) / 3 = 4,
  // and price 109 falls in bin 9 / 4 = 2.
  const long long width = std::max(1LL, (hi - lo + nCount) / nCount);
  std::vector<CSession> bins;
  long long current = -1;
  double biggest = -1;
  for (const CSession& r : m_ranges) {
    const long long bin = std::min<long long>(nCount - 1, (r.m_nPrice - lo) / width);
    if (bin != current) {
      bins.push_back(r);
      current = bin;
      biggest = r.m_dVolume;
      continue;
    }
    CSession& b = bins.back();
    // The bin takes the price of its largest single source range, not of the running sum; on a tie
    // the lower price stays.
    if (r.m_dVolume > biggest) b.m_nPrice = r.m_nPrice, biggest = r.m_dVolume;
    b.m_nUpper = std::max(b.m_nUpper, r.m_nUpper);
    b.m_nLower = std::min(b.m_nLower, r.m_nLower);
    b.m_dVolume += r.m_dVolume;
  }
  m_ranges.swap(bins);
  m_byVolume.clear();
  return TRUE;
}

void CSessionArray::fnSortByVolumeEx() {
  m_byVolume.resize(m_ranges.size());
  std::iota(m_byVolume.begin(), m_byVolume.end(), 0);
  std::stable_sort(m_byVolume.begin(), m_byVolume.end(), [this](int a, int b) {
    if (m_ranges[a].m_dVolume != m_ranges[b].m_dVolume) return m_ranges[a].m_dVolume > m_ranges[b].m_dVolume;
    return m_ranges[a].m_nPrice > m_ranges[b].m_nPrice;
  });
}

BOOL CSessionArray::fnGetSession(int i, CSession& out, int nOrder) const {
  if (i < 0 || i >= fnGetSize()) return FALSE;
  // Without a current volume order, order 0 falls back to ascending price.
  out = m_ranges[nOrder == 0 && !m_byVolume.empty() ? m_byVolume[i] : i];
  return TRUE;
}

double CSessionArray::fnGetMaxVolume() const {
  double m = 0;
  for (const CSession& r : m_ranges) m = std::max(m, r.m_dVolume);
  return m;
}

double CSessionArray::GetTotalVolume() const {
  double t = 0;
  for (const CSession& r : m_ranges) t += r.m_dVolume;
  return t;
}
