/*
 * Turns a flat array of integers into bid and ask levels and answers queries on them by level and
 * side, where side 0 is bid and 1 is ask. Both Load overloads empty the book first, and the series
 * number selects one of two parsers that walk the entries with a running index. The layout flag
 * set by the parser decides later where the queries look for broker numbers and order counts. The
 * book owns its level objects, so pointers from GetLevel hold only until the next Load or Clear.
 */
#include "HKQueueBook.h"

#include <zephStock.h>

#include <algorithm>

namespace {

constexpr int kNone = kStockNoValue;

// Reads past either end give kNone, so the parsers can read optional entries without a test of
// their own.
int At(const CHKQueueSeries& s, int i) {
  return i >= 0 && i < static_cast<int>(s.entries.size()) ? s.entries[static_cast<size_t>(i)] : kNone;
}
// kNone is negative, so a missing count becomes 0 here just like a negative one.
int Positive(int n) { return n > 0 ? n : 0; }

}  // namespace

// The arrays hold bare pointers, so each level is deleted before its array is emptied. The layout
// flag is not reset, as each parser sets it first.
void CHKQueueBook::Clear() {
  for (auto* side : {&m_bidLevels, &m_askLevels}) {
    for (INT_PTR i = 0; i < side->GetSize(); i++) delete side->GetAt(i);
    side->RemoveAll();
  }
  m_nBidLevels = m_nAskLevels = 0;
  m_nQueueEntries = m_nBidQueueEntries = m_nAskQueueEntries = 0;
  m_nAfterPairs = 0;
  m_brokers.RemoveAll();
  m_bidOrders.RemoveAll();
  m_askOrders.RemoveAll();
  m_bidValues.RemoveAll();
  m_askValues.RemoveAll();
}

BOOL CHKQueueBook::Load(CStockKey* pKey, int nSeries) {
  Clear();
  if (!pKey || pKey->GetExchID() != 7) return FALSE;
  CHKQueueSeries s;
  s.nSeries = pKey->ModifyHKTickID(nSeries);
  const int n = pKey->GetTickCurrentIndex(s.nSeries);
  for (int i = 0; i < n; i++) s.entries.push_back(pKey->GetTickField(s.nSeries, i, 48));
  // The lambdas keep the bare key pointer, which is enough because s lives no longer than this
  // call.
  s.fnLowerPrice = [pKey](int p) { return pKey->FindLowerPrice(p); };
  s.fnUpperPrice = [pKey](int p) { return pKey->FindUpperPrice(p); };
  return Load(s);
}

BOOL CHKQueueBook::Load(const CHKQueueSeries& s) {
  Clear();
  // A parser may fail after it has added levels, so the second Clear keeps a half-filled book from
  // being seen.
  if (s.nSeries == 9 ? ParseQueue(s) : ParsePrices(s)) return TRUE;
  Clear();
  return FALSE;
}

BOOL CHKQueueBook::ParseQueue(const CHKQueueSeries& s) {
  m_bPriceLayout = FALSE;
  const int n = static_cast<int>(s.entries.size());
  if (n <= 0) return FALSE;
  m_nBidLevels = Positive(At(s, 0));
  m_nAskLevels = n > 1 ? Positive(At(s, 1)) : 0;
  // Each level takes three entries: counts beyond the series are no queue.
  if (2 + 3 * (static_cast<long long>(m_nBidLevels) + m_nAskLevels) > n) return FALSE;
  // idx walks the series while running counts broker numbers across both sides. Bid counts 2 and 3
  // followed by an ask count of 1 give m_nStart 0, 2 and 5, and 6 numbers in all.
  int idx = 2, running = 0;
  for (int side = 0; side < 2; side++) {
    const int count = side == 0 ? m_nBidLevels : m_nAskLevels;
    const int before = running;
    for (int i = 0; i < count; i++, idx += 3) {
      auto* level = new CHKQueueLevel;
      level->m_nValue1 = At(s, idx);
      level->m_nValue2 = At(s, idx + 1);
      level->m_nBrokerCount = At(s, idx + 2);
      level->m_nStart = running;
      running += Positive(level->m_nBrokerCount);
      Levels(side).Add(level);
    }
    (side == 0 ? m_nBidQueueEntries : m_nAskQueueEntries) = running - before;
  }
  m_nQueueEntries = m_nBidQueueEntries + m_nAskQueueEntries;
  // The broker numbers must all fit in what is left. Three levels end at index 11, so with 6
  // numbers the series needs at least 17 entries.
  if (idx + m_nQueueEntries > n) return FALSE;
  for (int i = 0; i < m_nQueueEntries; i++) m_brokers.Add(static_cast<UINT>(At(s, idx++)));
  // In this layout the tail holds the order counts, up to five a side. With 7 entries left the bid
  // side takes 5 and the ask side 2; a bid side short of five has used up the series.
  for (int i = 0; i < 5 && idx < n; i++) m_bidValues.Add(static_cast<UINT>(At(s, idx++)));
  if (m_bidValues.GetSize() == 5)
    for (int i = 0; i < 5 && idx < n; i++) m_askValues.Add(static_cast<UINT>(At(s, idx++)));
  return TRUE;
}

BOOL CHKQueueBook::ParsePrices(const CHKQueueSeries& s) {
  m_bPriceLayout = TRUE;
  const int n = static_cast<int>(s.entries.size());
  if (n <= 0) return FALSE;
  m_nBidLevels = Positive(At(s, 1));
  m_nAskLevels = Positive(At(s, 2));
  // Every level has a broker count entry: more levels than entries are no book.
  if (static_cast<long long>(m_nBidLevels) + m_nAskLevels > n) return FALSE;
  // pairs is the index where the value pairs start: 5 with both sides present, 3 with one, 0 with
  // none. A lone ask side has its best price at index 3, not 4.
  int bestBid = kNone, bestAsk = kNone, pairs = 0;
  if (m_nBidLevels > 0) {
    bestBid = At(s, 3);
    if (m_nAskLevels > 0) bestAsk = At(s, 4);
    pairs = m_nAskLevels > 0 ? 5 : 3;
  } else if (m_nAskLevels > 0) {
    bestAsk = At(s, 3);
    pairs = 3;
  }
  for (int side = 0; side < 2; side++) {
    const int count = side == 0 ? m_nBidLevels : m_nAskLevels;
    int price = side == 0 ? bestBid : bestAsk;
    for (int i = 0; i < count; i++) {
      auto* level = new CHKQueueLevel;
      // Level 0 keeps the best price and each further level steps once from the one before. Once a
      // step yields kNone, all deeper levels stay kNone.
      if (i > 0 && price != kNone) {
        const auto& step = side == 0 ? s.fnLowerPrice : s.fnUpperPrice;
        price = step ? step(price) : kNone;
      }
      level->m_nValue1 = price;
      Levels(side).Add(level);
    }
  }
  int idx = pairs;
  if (pairs) {
    for (int side = 0; side < 2; side++) {
      // At most five levels a side carry a pair. With 7 bids and 2 asks there are 7 pairs, which
      // take indexes 5 to 18 and leave idx at 19.
      const int count = std::min(side == 0 ? m_nBidLevels : m_nAskLevels, 5);
      for (int i = 0; i < count; i++, idx += 2) {
        (side == 0 ? m_bidValues : m_askValues).Add(static_cast<UINT>(At(s, idx)));
        (side == 0 ? m_bidOrders : m_askOrders).Add(static_cast<UINT>(At(s, idx + 1)));
      }
    }
  }
  m_nAfterPairs = idx;
  for (int side = 0; side < 2; side++) {
    const CUIntArray& values = side == 0 ? m_bidValues : m_askValues;
    // Levels beyond the values read keep the default m_nValue2 of 0.
    for (INT_PTR i = 0; i < std::min<INT_PTR>(values.GetSize(), Levels(side).GetSize()); i++)
      Levels(side)[i]->m_nValue2 = static_cast<int>(values[i]);
  }
  // Unlike the pairs, the broker counts cover every level, bids first. All of them come before the
  // first broker number, hence a separate pass for the numbers.
  for (int side = 0; side < 2; side++)
    for (INT_PTR i = 0; i < Levels(side).GetSize(); i++) Levels(side)[i]->m_nBrokerCount = Positive(At(s, idx++));
  for (int side = 0; side < 2; side++) {
    for (INT_PTR i = 0; i < Levels(side).GetSize(); i++) {
      CHKQueueLevel* level = Levels(side)[i];
      // A count the series cannot hold is no book, as in the queue layout.
      if (idx + level->m_nBrokerCount > n) return FALSE;
      for (int j = 0; j < level->m_nBrokerCount; j++) level->m_brokers.Add(static_cast<UINT>(At(s, idx++)));
    }
  }
  return TRUE;
}

// Gives null for a bad side or level, which the other queries turn into 0, kNone or "--".
const CHKQueueLevel* CHKQueueBook::GetLevel(int nLevel, int nSide) const {
  if (nSide != 0 && nSide != 1) return nullptr;
  const auto& levels = Levels(nSide);
  return nLevel >= 0 && nLevel < levels.GetSize() ? levels[nLevel] : nullptr;
}

int CHKQueueBook::GetBrokerCount(int nLevel, int nSide) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  return level ? level->m_nBrokerCount : 0;
}

int CHKQueueBook::GetBrokerAt(int nLevel, int nSide, int i) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  if (!level || i < 0) return kNone;
  if (m_bPriceLayout) return i < level->m_brokers.GetSize() ? static_cast<int>(level->m_brokers[i]) : kNone;
  if (i >= level->m_nBrokerCount || level->m_nStart < 0) return kNone;
  // The queue layout keeps all numbers in one array, so broker 1 of a level that starts at 2 is
  // number 3 of the book.
  const int at = level->m_nStart + i;
  return at < m_nQueueEntries && at < m_brokers.GetSize() ? static_cast<int>(m_brokers[at]) : kNone;
}

int CHKQueueBook::GetOrderCount(int nLevel, int nSide) const {
  if (nSide != 0 && nSide != 1) return 0;
  // The price layout stores order counts apart from the volumes, while the queue layout has put
  // them in the value arrays.
  const CUIntArray& a =
      m_bPriceLayout ? (nSide == 0 ? m_bidOrders : m_askOrders) : (nSide == 0 ? m_bidValues : m_askValues);
  return nLevel >= 0 && nLevel < a.GetSize() ? static_cast<int>(a[nLevel]) : 0;
}

int CHKQueueBook::GetLevelValueText(int nLevel, int nSide, CString& strText) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  if (!level) {
    strText = "--";
    return kNone;
  }
  strText.Format("%d", level->m_nValue2);
  return level->m_nValue2;
}

int FormatBestPrice(CStockKey* pKey, int nSide, CString& strText) {
  strText = "--";
  if (!pKey || (nSide != 0 && nSide != 1)) return kNone;
  const int value = pKey->GetField(nSide == 0 ? 17 : 27);
  // A zero or negative field leaves the text at "--" but is still returned as it is, so the text
  // and the result can differ.
  if (value != kNone && value > 0) pKey->GetPriceString(value, strText);
  return value;
}
