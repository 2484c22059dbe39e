#include "OXData.h"

#include <algorithm>

void COXData::SetParams(int nBoxMode, int nBoxValue, int nReversal, int nReferenceClose) {
  if (nBoxMode == 0)
    m_nBox = nBoxValue;
  else if (nBoxMode == 1)
    m_nBox = int(double(nBoxValue) * nReferenceClose * 0.0001);
  m_nBox = std::max(m_nBox, 1);
  m_nReversal = std::max(nReversal, 1);
}

int COXData::Normalise(int nPrice, int nDecimals) {
  long long p = nPrice;
  for (int d = nDecimals; d < 4; d++) p *= 10;
  for (int d = nDecimals; d > 4; d--) p /= 10;
  return int(std::clamp<long long>(p, -0x7fffffffLL, 0x7fffffffLL));
}

void COXData::Reset() {
  m_columns.clear();
  m_nHighest = m_nLowest = 0;
  m_dLargestVolume = -1.0;
  StartState();
}

void COXData::StartState() {
  m_nDir = -1;
  m_nSeqDate = m_nSeq = 0;
}

void COXData::NewColumn(bool bRising, int nDate, int nTime, int nBottom, int nTop, int H, int L, int nIndex) {
  // The sequence counts the columns begun on one date.
  if (nDate == m_nSeqDate) {
    m_nSeq++;
  } else {
    m_nSeqDate = nDate;
    m_nSeq = 0;
  }
  const int first = bRising ? H : L;
  m_columns.push_back({.bRising = bRising, .nDate = m_nSeqDate, .nTime = nTime, .nBottom = nBottom, .nTop = nTop,
                       .nSequence = m_nSeq, .nOpen = first, .nHigh = H, .nLow = L, .nLast = first,
                       .nFirstRecord = nIndex, .nRecordCount = 1});
  m_nHighest = std::max(m_nHighest, nTop);
  m_nLowest = std::min(m_nLowest, nBottom);
  m_nDir = bRising ? 1 : 0;
}

bool COXData::TakeRecord(int nDate, int nTime, int H, int L, double dVolume, int nIndex) {
  m_dLargestVolume = std::max(m_dLargestVolume, dVolume);
  if (m_nDir >= 0) {
    Extend(nDate, nTime, H, L, nIndex);
    return false;
  }
  if (m_nStartCount == 0) {
    m_nStartDate = nDate;
    m_nStartTime = nTime;
    m_nStartHigh = H;
    m_nStartLow = L;
    m_nSeqDate = nDate;
    m_nSeq = 0;
  }
  m_nStartHigh = std::max(m_nStartHigh, H);
  m_nStartLow = std::min(m_nStartLow, L);
  m_nStartCount++;
  return true;
}

void COXData::FirstColumn(bool bRising, int nBottom, int nTop, int nOpen, int nLast, int nIndex) {
  m_columns.push_back({.bRising = bRising, .nDate = m_nStartDate, .nTime = m_nStartTime, .nBottom = nBottom,
                       .nTop = nTop, .nOpen = nOpen, .nHigh = m_nStartHigh, .nLow = m_nStartLow, .nLast = nLast,
                       .nFirstRecord = nIndex < 0 ? -1 : 0, .nRecordCount = m_nStartCount});
  m_nHighest = nTop;
  m_nLowest = nBottom;
  m_nDir = bRising;
}

void COXData::Extend(int nDate, int nTime, int H, int L, int nIndex) {
  const int hi = Lower(H), lo = Upper(L);
  COXColumn& c = m_columns.back();
  if (m_nDir == 1) {
    if (hi >= c.nTop) {
      c.nTop = hi;
      m_nHighest = std::max(m_nHighest, hi);
    } else if ((c.nTop - lo) / m_nBox >= m_nReversal) {
      NewColumn(false, nDate, nTime, lo, c.nTop - m_nBox, H, L, nIndex);
      return;
    }
    c.nLast = H;
  } else {
    if (lo <= c.nBottom) {
      c.nBottom = lo;
      m_nLowest = std::min(m_nLowest, lo);
    } else if ((hi - c.nBottom) / m_nBox >= m_nReversal) {
      NewColumn(true, nDate, nTime, c.nBottom + m_nBox, hi, H, L, nIndex);
      return;
    }
    c.nLast = L;
  }
  c.nRecordCount++;
  c.nHigh = std::max(c.nHigh, H);
  c.nLow = std::min(c.nLow, L);
}

void COXData::AddTick(int nDate, int nTime, int p, double dVolume, int nIndex) {
  if (!TakeRecord(nDate, nTime, p, p, dVolume, nIndex)) return;
  const int lo = Lower(p), up = Upper(p);
  if (m_nStartCount == 1) {
    m_nStartOpen = p;
    m_nRef = up;
  }
  // The first column begins with the first tick out of the first tick's box.
  if (up == m_nRef) return;
  const bool rising = up > m_nRef;
  FirstColumn(rising, rising ? m_nRef : up, rising ? lo : m_nRef, m_nStartOpen, p, nIndex);
}

void COXData::AddBar(int nDate, int nTime, int H, int L, int C, double dVolume, int nIndex) {
  if (!TakeRecord(nDate, nTime, H, L, dVolume, nIndex)) return;
  const int hi = Lower(H), lo = Upper(L);
  if (m_nStartCount == 1) {
    m_nFirstHigh = H;
    m_nFirstLow = L;
    m_nBoundHigh = hi;
    m_nBoundLow = lo;
  }
  m_nBoundHigh = std::max(m_nBoundHigh, hi);
  m_nBoundLow = std::min(m_nBoundLow, lo);
  // The first column begins once the bars' boxes span the reversal, its
  // direction the last close's side of their middle.
  if ((m_nBoundHigh - m_nBoundLow) / m_nBox < m_nReversal) return;
  const bool rising = C >= (m_nBoundLow + m_nBoundHigh) / 2;
  FirstColumn(rising, m_nBoundLow, m_nBoundHigh, rising ? m_nFirstHigh : m_nFirstLow,
              rising ? m_nStartHigh : m_nStartLow, nIndex);
}

BOOL COXData::BuildFromBars(const ZephHistData* pBars, int nCount, int nDecimals) {
  Reset();
  m_nStartCount = 0;
  for (int i = 0; pBars && i < nCount; i++) {
    const ZephHistData& b = pBars[i];
    if (b.high == 0 || b.low == 0) continue;  // no trade: no column takes it
    AddBar(b.date, b.time, Normalise(b.high, nDecimals), Normalise(b.low, nDecimals), Normalise(b.close, nDecimals),
           b.volume, i);
  }
  SetView(int(m_columns.size()) - m_nVisible, m_nVisible);
  return !m_columns.empty();
}

BOOL COXData::BuildFromTicks(const ZephHistTick* pTicks, int nCount, int nDecimals) {
  Reset();
  m_nStartCount = 0;
  for (int i = 0; pTicks && i < nCount; i++) {
    const ZephHistTick& t = pTicks[i];
    if (t.time == 0 || t.price == 0) continue;
    AddTick(t.date, t.time, Normalise(t.price, nDecimals), t.volume, i);
  }
  SetView(int(m_columns.size()) - m_nVisible, m_nVisible);
  return !m_columns.empty();
}

void COXData::SetView(int nFirst, int nVisible) {
  const int n = int(m_columns.size());
  m_nVisible = std::clamp(nVisible, 0, n);
  m_nFirst = std::clamp(nFirst, 0, std::max(0, n - m_nVisible));
}

BOOL COXData::Scroll(int nColumns) {
  const int before = m_nFirst;
  SetView(m_nFirst + nColumns, m_nVisible);
  return m_nFirst != before;
}
