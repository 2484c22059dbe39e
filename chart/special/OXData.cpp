/*
 * Turns price bars or ticks into rising and falling box columns, where a new column begins only
 * after the price turns back by a set number of boxes, and keeps a view over them. Records are the
 * source: Rebuild replays them, first into a start state and then, once a direction is known, into
 * the last column. They come whole through the Build methods or in chunks from a reader as the
 * view scrolls. New box settings show only after the next Rebuild.
 */
#include "OXData.h"

#include <algorithm>

void COXData::SetParams(int nBoxMode, int nBoxValue, int nReversal, int nReferenceClose) {
  // Mode 1 takes the box as ten-thousandths of the reference close: value 150 at close 12345 gives
  // 185.175, cut to 185. Other modes keep the previous box.
  if (nBoxMode == 0)
    m_nBox = nBoxValue;
  else if (nBoxMode == 1)
    m_nBox = int(double(nBoxValue) * nReferenceClose * 0.0001);
  // The box size is a divisor in Extend and AddBar, so it must not reach zero.
  m_nBox = std::max(m_nBox, 1);
  m_nReversal = std::max(nReversal, 1);
}

// Scales a price to four decimals, so 1234 with two decimals becomes 123400, and digits past the
// fourth are cut off. The work is done in 64 bits and clamped before it narrows to int.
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
  // Minus one means no column has begun; afterwards 1 is rising and 0 falling.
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

// Returns true while no column exists, telling the caller to try to start one. The count is raised
// before returning, so callers see 1 on the first record and seed their own start values then.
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
  // Assigned rather than compared, because Reset left both at zero and a minimum with zero would
  // stay there for positive prices.
  m_nHighest = nTop;
  m_nLowest = nBottom;
  m_nDir = bRising;
}

void COXData::Extend(int nDate, int nTime, int H, int L, int nIndex) {
  const int hi = Lower(H), lo = Upper(L);
  COXColumn& c = m_columns.back();
  if (m_nDir == 1) {
    // Extension is tested before reversal, so a bar that does both only lengthens the column. A
    // record that does neither still counts and updates nLast, nHigh and nLow.
    if (hi >= c.nTop) {
      c.nTop = hi;
      m_nHighest = std::max(m_nHighest, hi);
    } else if ((c.nTop - lo) / m_nBox >= m_nReversal) {
      // With box 10, reversal 3 and top 150, a lo of 120 gives 30 / 10 = 3 and a falling column
      // from 120 to 140, one box below the old top. The push can move the vector's storage, so c
      // must not be used after this call.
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
  // With box 10, reversal 3 and bounds 100 and 130 the span just suffices; the middle is 115, and
  // a close of exactly 115 counts as rising.
  const bool rising = C >= (m_nBoundLow + m_nBoundHigh) / 2;
  FirstColumn(rising, m_nBoundLow, m_nBoundHigh, rising ? m_nFirstHigh : m_nFirstLow,
              rising ? m_nStartHigh : m_nStartLow, nIndex);
}

BOOL COXData::BuildFromBars(const ZephHistData* pBars, int nCount, int nDecimals) {
  m_records.assign(pBars, pBars + (pBars && nCount > 0 ? nCount : 0));
  m_bTicks = false;
  m_nDecimals = nDecimals;
  const BOOL built = Rebuild();
  SetView(int(m_columns.size()) - m_nVisible, m_nVisible);
  return built;
}

BOOL COXData::BuildFromTicks(const ZephHistTick* pTicks, int nCount, int nDecimals) {
  m_records.clear();
  for (int i = 0; pTicks && i < nCount; i++) {
    const ZephHistTick& t = pTicks[i];
    ZephHistData r{};
    r.date = t.date;
    r.date2 = t.date2;
    r.time = t.time;
    r.volume = t.volume;
    r.sequence = t.sequence;
    r.open = r.high = r.low = r.close = t.price;
    m_records.push_back(r);
  }
  m_bTicks = true;
  m_nDecimals = nDecimals;
  const BOOL built = Rebuild();
  SetView(int(m_columns.size()) - m_nVisible, m_nVisible);
  return built;
}

// Starts over each time, because a record's effect depends on the direction and edges left by
// those before it. The view is left alone, so callers must place it afterwards.
BOOL COXData::Rebuild() {
  Reset();
  m_nStartCount = 0;
  for (size_t i = 0; i < m_records.size(); i++) {
    const ZephHistData& r = m_records[i];
    if (m_bTicks) {
      if (r.time == 0 || r.close == 0) continue;
      AddTick(r.date, r.time, Normalise(r.close, m_nDecimals), r.volume, int(i));
    } else {
      if (r.high == 0 || r.low == 0) continue;  // no trade: no column takes it
      AddBar(r.date, r.time, Normalise(r.high, m_nDecimals), Normalise(r.low, m_nDecimals),
             Normalise(r.close, m_nDecimals), r.volume, int(i));
    }
  }
  return !m_columns.empty();
}

// Covers the time before the first column, using the high and low of all records gathered so far.
// Once a column exists it returns FALSE and leaves pOut as it was.
BOOL COXData::DescribeFirstRecord(COXColumn* pOut) const {
  if (!m_columns.empty() || m_nStartCount <= 0 || !pOut) return FALSE;
  *pOut = COXColumn{};
  pOut->nDate = m_nStartDate;
  pOut->nTime = m_nStartTime;
  pOut->nBottom = Lower(m_nStartLow);
  pOut->nTop = Upper(m_nStartHigh);
  pOut->nHigh = m_nStartHigh;
  pOut->nLow = m_nStartLow;
  return pOut->nTop >= pOut->nBottom;
}

BOOL COXData::Load(COXReader reader, bool bTicks, int nDecimals, int nVisible) {
  m_reader = std::move(reader);
  m_records.clear();
  Reset();
  m_nFirst = m_nVisible = 0;
  m_bTicks = bTicks;
  m_nDecimals = nDecimals;
  m_bOldest = false;
  m_bNewest = true;
  if (!m_reader) return FALSE;
  LoadOlder(nullptr, 0, std::max(nVisible, 0));
  return !m_records.empty();
}

// Adds chunks in front until the view fits with one column to spare, since the oldest column can
// change when earlier records arrive. Column indexes shift when records go in front, so the view
// is placed from the newest end, nKeepAfter being the number of columns newer than it.
void COXData::LoadOlder(const COXPosition* pFrom, int nKeepAfter, int nWanted) {
  m_bOldest = false;
  COXPosition from = pFrom ? *pFrom : COXPosition{};
  const COXPosition* pAt = pFrom ? &from : nullptr;
  for (;;) {
    std::vector<ZephHistData> chunk = m_reader(pAt, true, kChunk);
    if (chunk.empty()) break;
    const int got = int(chunk.size());
    // The chunk ends on the record it was read from, which is held already.
    if (!m_records.empty() && PositionOf(chunk.back()) == PositionOf(m_records.front())) chunk.pop_back();
    m_records.insert(m_records.begin(), chunk.begin(), chunk.end());
    const COXPosition head = PositionOf(m_records.front());
    if (pAt && head == *pAt) {  // nothing older came
      m_bOldest = true;
      break;
    }
    Rebuild();
    if (got < kChunk) m_bOldest = true;
    if (int(m_columns.size()) < nKeepAfter + nWanted + 1 && got == kChunk) {
      from = head;
      pAt = &from;
      continue;
    }
    break;
  }
  const int n = int(m_columns.size());
  if (n >= nKeepAfter + nWanted) {
    m_nFirst = n - nKeepAfter - nWanted;
    m_nVisible = nWanted;
  } else {
    m_nFirst = 0;
    m_nVisible = std::min(nWanted, n);
  }
}

void COXData::LoadNewer(const COXPosition& start, int nNewFirst, int nWanted) {
  m_bNewest = false;
  COXPosition from = start;
  for (;;) {
    std::vector<ZephHistData> chunk = m_reader(&from, false, kChunk);
    if (chunk.empty()) break;
    const int got = int(chunk.size());
    // The chunk starts on the record it was read from.
    if (!m_records.empty() && PositionOf(chunk.front()) == PositionOf(m_records.back()))
      chunk.erase(chunk.begin());
    m_records.insert(m_records.end(), chunk.begin(), chunk.end());
    const COXPosition tail = PositionOf(m_records.back());
    if (tail == from) {  // nothing newer came
      m_bNewest = true;
      break;
    }
    Rebuild();
    if (got < kChunk) m_bNewest = true;
    if (int(m_columns.size()) < nNewFirst + nWanted + 1 && got == kChunk) {
      from = tail;
      continue;
    }
    break;
  }
  const int n = int(m_columns.size());
  if (n >= nNewFirst + nWanted) {
    m_nFirst = nNewFirst;
    m_nVisible = nWanted;
  } else if (n >= nWanted) {
    // Too few columns came for the asked start, so the view backs up: start 40, 30 wanted and 60
    // columns give 30.
    m_nFirst = n - nWanted;
    m_nVisible = nWanted;
  } else {
    m_nFirst = 0;
    m_nVisible = n;
  }
}

BOOL COXData::ScrollOlder(int nSteps, int nVisible) {
  if (nSteps < 0 || !m_reader || m_records.empty()) return FALSE;
  const int n = int(m_columns.size());
  // The view's newer edge moves by nSteps and the width is applied from there: first 20, 30
  // visible, 5 steps and a new width of 40 give 20 + 30 - 5 - 40 = 5.
  const int c = m_nFirst + m_nVisible - nSteps - nVisible;
  if (m_bOldest) {
    m_nFirst = std::max(c, 0);
    m_nVisible = std::min(nVisible, n);
    return TRUE;
  }
  // Column 0 stays out of view while older records may exist, as they could still reshape it.
  if (nVisible <= n - 1 && c >= 1) {
    m_nFirst = c;
    m_nVisible = nVisible;
    return TRUE;
  }
  const int first = n > 0 && m_columns[0].nFirstRecord >= 0 ? m_columns[0].nFirstRecord : 0;
  const COXPosition from = PositionOf(m_records[size_t(first)]);
  LoadOlder(&from, std::max(0, n - m_nFirst - m_nVisible + nSteps), nVisible);
  if (m_columns.empty()) return FALSE;
  if (m_nVisible == nVisible && int(m_columns.size()) > kTrimColumns) TrimNewer();
  return TRUE;
}

BOOL COXData::ScrollNewer(int nSteps, int nVisible) {
  if (nSteps < 0 || !m_reader || m_records.empty()) return FALSE;
  const int n = int(m_columns.size());
  int c = m_nFirst + nSteps + m_nVisible - nVisible;
  if (m_bNewest) {
    c = std::min(c, n - nVisible);
    m_nFirst = std::max(c, 0);
    m_nVisible = std::min(nVisible, n);
    return TRUE;
  }
  // The last held column may still grow, so one column must remain beyond the view, or more is
  // read.
  if (nVisible <= n - 1 && n - c - nVisible >= 1) {
    m_nFirst = std::max(c, 0);
    m_nVisible = nVisible;
    return TRUE;
  }
  LoadNewer(PositionOf(m_records.back()), m_nFirst + nSteps, nVisible);
  if (m_columns.empty()) return FALSE;
  if (m_nVisible == nVisible && int(m_columns.size()) > kTrimColumns) TrimOlder();
  return TRUE;
}

void COXData::TrimOlder() {
  if (m_nFirst <= 0 || m_nFirst >= int(m_columns.size())) return;
  const int from = m_columns[size_t(m_nFirst)].nFirstRecord;
  if (from <= 0) return;
  m_records.erase(m_records.begin(), m_records.begin() + from);
  m_columns.erase(m_columns.begin(), m_columns.begin() + m_nFirst);
  // The dropped records can be read again, so the older end is open once more.
  m_bOldest = false;
  m_nFirst = 0;
  int at = 0;
  for (COXColumn& col : m_columns) {
    col.nFirstRecord = at;
    at += col.nRecordCount;
  }
}

void COXData::TrimNewer() {
  const size_t after = size_t(m_nFirst + m_nVisible);
  if (after >= m_columns.size()) return;
  const int from = m_columns[after].nFirstRecord;
  if (from < 0) return;
  m_records.resize(size_t(from));
  m_columns.resize(after);
  m_bNewest = false;
}

void COXData::PlaceAtNewest(bool bWasAtNewest, int nVisible) {
  const int n = int(m_columns.size());
  // A view scrolled back keeps its place while new columns arrive, unless it would run past the
  // end.
  if (bWasAtNewest || m_nFirst + nVisible > n) {
    m_nVisible = std::min(nVisible, n);
    m_nFirst = n - m_nVisible;
  } else {
    m_nVisible = nVisible;
  }
}

BOOL COXData::RefreshNewest(int nVisible) {
  // The held data stops short of the newest records, so there is no newest column to refresh;
  // ScrollNewer reads on from here.
  if (!m_bNewest) return TRUE;
  if (!m_reader) return FALSE;
  if (m_records.empty()) return Load(m_reader, m_bTicks, m_nDecimals, nVisible);
  const bool atNewest = m_nFirst + m_nVisible >= int(m_columns.size());
  // The last column's records and anything newer: the columns before it are settled.
  int from = m_columns.empty() ? 0 : std::max(m_columns.back().nFirstRecord, 0);
  std::vector<ZephHistData> tail;
  COXPosition at = PositionOf(m_records[size_t(from)]);
  for (;;) {
    std::vector<ZephHistData> chunk = m_reader(&at, false, kChunk);
    if (chunk.empty()) break;
    const int got = int(chunk.size());
    if (!tail.empty() && PositionOf(chunk.front()) == PositionOf(tail.back())) chunk.erase(chunk.begin());
    tail.insert(tail.end(), chunk.begin(), chunk.end());
    // An emptied chunk held only the shared record, and going on would ask for the same position
    // again without end.
    if (got < kChunk || chunk.empty()) break;
    at = PositionOf(tail.back());
  }
  if (tail.empty()) return !m_columns.empty();
  // The old tail goes only now that its replacement has been read, so a read that yields nothing
  // loses nothing. Reading it again also picks up a last bar that has changed.
  m_records.resize(size_t(from));
  m_records.insert(m_records.end(), tail.begin(), tail.end());
  Rebuild();
  PlaceAtNewest(atNewest, nVisible);
  return !m_columns.empty();
}

BOOL COXData::GetHiddenNewerCount(int* pCount) const {
  // Minus one stands for an unknown count, as the newest records are not held.
  if (pCount) *pCount = m_bNewest ? int(m_columns.size()) - m_nVisible - m_nFirst : -1;
  return m_bNewest;
}

void COXData::SetView(int nFirst, int nVisible) {
  const int n = int(m_columns.size());
  // The width comes first, because the start's limit depends on it: 50 columns, 30 visible and
  // start 40 give 20.
  m_nVisible = std::clamp(nVisible, 0, n);
  m_nFirst = std::clamp(nFirst, 0, std::max(0, n - m_nVisible));
}

// Moves only within the columns held, without reading more; FALSE means the view stayed put, as at
// either edge.
BOOL COXData::Scroll(int nColumns) {
  const int before = m_nFirst;
  SetView(m_nFirst + nColumns, m_nVisible);
  return m_nFirst != before;
}
