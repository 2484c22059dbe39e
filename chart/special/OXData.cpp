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

void COXData::NewColumn(bool bRising, int nDate, int nTime, int nBottom, int nTop, int nIndex) {
  // The sequence counts the columns begun on one date.
  if (nDate == m_nSeqDate) {
    m_nSeq++;
  } else {
    m_nSeqDate = nDate;
    m_nSeq = 0;
  }
  COXColumn c;
  c.bRising = bRising;
  c.nDate = m_nSeqDate;
  c.nTime = nTime;
  c.nBottom = nBottom;
  c.nTop = nTop;
  c.nSequence = m_nSeq;
  c.nFirstRecord = nIndex;
  c.nRecordCount = 1;
  m_columns.push_back(c);
  m_nHighest = std::max(m_nHighest, nTop);
  m_nLowest = std::min(m_nLowest, nBottom);
  m_nDir = bRising ? 1 : 0;
}

void COXData::AddTick(int nDate, int nTime, int p, double dVolume, int nIndex) {
  m_dLargestVolume = std::max(m_dLargestVolume, dVolume);
  const int lo = Lower(p), up = Upper(p);
  if (m_nDir < 0) {
    if (m_nStartCount == 0) {
      m_nStartDate = nDate;
      m_nStartTime = nTime;
      m_nStartOpen = m_nStartHigh = m_nStartLow = p;
      m_nRef = up;
      m_nSeqDate = nDate;
      m_nSeq = 0;
    }
    m_nStartHigh = std::max(m_nStartHigh, p);
    m_nStartLow = std::min(m_nStartLow, p);
    m_nStartCount++;
    if (up == m_nRef) return;
    COXColumn c;
    c.bRising = up > m_nRef;
    c.nBottom = c.bRising ? m_nRef : up;
    c.nTop = c.bRising ? lo : m_nRef;
    c.nDate = m_nStartDate;
    c.nTime = m_nStartTime;
    c.nOpen = m_nStartOpen;
    c.nHigh = m_nStartHigh;
    c.nLow = m_nStartLow;
    c.nLast = p;
    c.nFirstRecord = nIndex < 0 ? -1 : 0;
    c.nRecordCount = m_nStartCount;
    m_columns.push_back(c);
    m_nHighest = c.nTop;
    m_nLowest = c.nBottom;
    m_nDir = c.bRising;
    return;
  }
  COXColumn& c = m_columns.back();
  if (m_nDir == 1) {
    if (lo >= c.nTop) {
      c.nTop = lo;
      m_nHighest = std::max(m_nHighest, lo);
    } else if ((c.nTop - up) / m_nBox >= m_nReversal) {
      const int top = c.nTop - m_nBox;
      NewColumn(false, nDate, nTime, up, top, nIndex);
      COXColumn& n = m_columns.back();
      n.nOpen = n.nHigh = n.nLow = n.nLast = p;
      return;
    }
  } else {
    if (up <= c.nBottom) {
      c.nBottom = up;
      m_nLowest = std::min(m_nLowest, up);
    } else if ((lo - c.nBottom) / m_nBox >= m_nReversal) {
      const int bottom = c.nBottom + m_nBox;
      NewColumn(true, nDate, nTime, bottom, lo, nIndex);
      COXColumn& n = m_columns.back();
      n.nOpen = n.nHigh = n.nLow = n.nLast = p;
      return;
    }
  }
  c.nLast = p;
  c.nRecordCount++;
  c.nHigh = std::max(c.nHigh, p);
  c.nLow = std::min(c.nLow, p);
}

void COXData::AddBar(int nDate, int nTime, int H, int L, int C, double dVolume, int nIndex) {
  m_dLargestVolume = std::max(m_dLargestVolume, dVolume);
  const int hi = Lower(H), lo = Upper(L);
  if (m_nDir < 0) {
    if (m_nStartCount == 0) {
      m_nStartDate = nDate;
      m_nStartTime = nTime;
      m_nStartHigh = m_nFirstHigh = H;
      m_nStartLow = m_nFirstLow = L;
      m_nBoundHigh = hi;
      m_nBoundLow = lo;
      m_nSeqDate = nDate;
      m_nSeq = 0;
    }
    m_nStartHigh = std::max(m_nStartHigh, H);
    m_nStartLow = std::min(m_nStartLow, L);
    m_nBoundHigh = std::max(m_nBoundHigh, hi);
    m_nBoundLow = std::min(m_nBoundLow, lo);
    m_nStartCount++;
    if ((m_nBoundHigh - m_nBoundLow) / m_nBox < m_nReversal) return;
    COXColumn c;
    c.nBottom = m_nBoundLow;
    c.nTop = m_nBoundHigh;
    c.bRising = C >= (c.nBottom + c.nTop) / 2;
    c.nOpen = c.bRising ? m_nFirstHigh : m_nFirstLow;
    c.nLast = c.bRising ? m_nStartHigh : m_nStartLow;
    c.nHigh = m_nStartHigh;
    c.nLow = m_nStartLow;
    c.nDate = m_nStartDate;
    c.nTime = m_nStartTime;
    c.nFirstRecord = nIndex < 0 ? -1 : 0;
    c.nRecordCount = m_nStartCount;
    m_columns.push_back(c);
    m_nHighest = c.nTop;
    m_nLowest = c.nBottom;
    m_nDir = c.bRising;
    return;
  }
  COXColumn& c = m_columns.back();
  if (m_nDir == 1) {
    if (hi >= c.nTop) {
      c.nTop = hi;
      c.nLast = H;
      m_nHighest = std::max(m_nHighest, hi);
    } else if ((c.nTop - lo) / m_nBox >= m_nReversal) {
      const int top = c.nTop - m_nBox;
      NewColumn(false, nDate, nTime, lo, top, nIndex);
      COXColumn& n = m_columns.back();
      n.nOpen = n.nLast = L;
      n.nHigh = H;
      n.nLow = L;
      return;
    } else {
      c.nLast = H;
    }
  } else {
    if (lo <= c.nBottom) {
      c.nBottom = lo;
      c.nLast = L;
      m_nLowest = std::min(m_nLowest, lo);
    } else if ((hi - c.nBottom) / m_nBox >= m_nReversal) {
      const int bottom = c.nBottom + m_nBox;
      NewColumn(true, nDate, nTime, bottom, hi, nIndex);
      COXColumn& n = m_columns.back();
      n.nOpen = n.nLast = H;
      n.nHigh = H;
      n.nLow = L;
      return;
    } else {
      c.nLast = L;
    }
  }
  c.nRecordCount++;
  c.nHigh = std::max(c.nHigh, H);
  c.nLow = std::min(c.nLow, L);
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
