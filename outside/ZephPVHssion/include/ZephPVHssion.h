#pragma once
// The price-volume library: price ranges with their volume.
#include <windows.h>

#include <vector>

class CSession {
 public:
  CSession() = default;
  CSession(int nPrice, int nUpper, int nLower, double dVolume, double d1, double d2)
      : m_nPrice(nPrice), m_nUpper(nUpper), m_nLower(nLower), m_dVolume(dVolume), m_d1(d1), m_d2(d2) {}
  BOOL Holds(int nPrice) const { return m_nLower <= nPrice && nPrice <= m_nUpper; }

  int m_nPrice = 0, m_nUpper = 0, m_nLower = 0;
  double m_dVolume = 0, m_d1 = 0, m_d2 = 0;
};

class CSessionArray {
 public:
  void fnRemoveAll();
  int fnGetSize() const { return static_cast<int>(m_ranges.size()); }
  // A trade: its volume to the range holding its price, else a range of the one price.
  // 1 done, 0 refused (no price or a negative volume).
  int fnReplaceTick(int nPrice, double dVolume, double d1, double d2);
  int fnReplaceTickVerT(int nPrice, double dVolume, double d1, double d2);
  // A history range: to the range holding its price, else inserted; 0 for bounds that do not hold the price.
  int fnAddRange(const CSession& s);
  int fnAddRangeVerT(const CSession& s);
  // Every range of the other array added; the ranges now held.
  int fnAppendArray(const CSessionArray& other);
  // At most nCount ranges of equal price width; FALSE for a count below 1.
  BOOL fnShrink(int nCount);
  // Largest volume first (ties: the higher price), read with order 0.
  void fnSortByVolumeEx();
  // Range i in ascending price (order 1) or in the last volume order (0); FALSE past the end.
  BOOL fnGetSession(int i, CSession& out, int nOrder) const;
  double fnGetMaxVolume() const;
  double GetTotalVolume() const;

 private:
  int Add(const CSession& s);
  std::vector<CSession> m_ranges;  // ascending price
  std::vector<int> m_byVolume;     // empty: not sorted
};
