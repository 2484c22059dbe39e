#pragma once
// CHKQueueBook: the Hong Kong broker queue of one symbol (exchange 7), parsed
// from its tick series into bid and ask levels with their broker numbers and
// order counts. Series 9 holds the queue layout (level counts, per level
// price, volume and broker count, then all broker numbers and the order
// counts); any other series the price layout (level counts, best prices,
// (value, order count) pairs, broker counts, then each level's numbers).
#include <afxcoll.h>
#include <afxtempl.h>

#include <functional>
#include <vector>

class CStockKey;

class CHKQueueLevel {
 public:
  void SetBrokers(const CUIntArray& a) { m_brokers.Copy(a); }
  const CUIntArray& GetBrokers() const { return m_brokers; }
  int m_nValue1 = 0;      // the level's price (price layout)
  int m_nValue2 = 0;      // shown as the level's volume
  int m_nStart = 0;       // queue layout: its first number in the book's numbers
  int m_nBrokerCount = 0;
  CUIntArray m_brokers;  // price layout: its own numbers
};

// What a load reads: the series' entries (field 48) and the price grid.
struct CHKQueueSeries {
  int nSeries = 9;  // after ModifyHKTickID
  std::vector<int> entries;
  std::function<int(int)> fnLowerPrice, fnUpperPrice;
};

class CHKQueueBook {
 public:
  CHKQueueBook() = default;
  ~CHKQueueBook() { Clear(); }
  CHKQueueBook(const CHKQueueBook&) = delete;
  CHKQueueBook& operator=(const CHKQueueBook&) = delete;

  // The key's series parsed; FALSE (the book empty) for another exchange
  // than 7, an empty series or a queue whose numbers run past its end.
  BOOL Load(CStockKey* pKey, int nSeries);
  BOOL Load(const CHKQueueSeries& series);
  void Clear();

  int GetLevelCount(int nSide) const { return static_cast<int>(Levels(nSide).GetSize()); }
  int GetBrokerCount(int nLevel, int nSide) const;
  // Broker number i of a level; 0x80000000 when there is none.
  int GetBrokerAt(int nLevel, int nSide, int i) const;
  int GetOrderCount(int nLevel, int nSide) const;
  // "%d" of the level's value 2 and the value; "--" and 0x80000000 without the level.
  int GetLevelValueText(int nLevel, int nSide, CString& strText) const;
  const CHKQueueLevel* GetLevel(int nLevel, int nSide) const;
  BOOL IsPriceLayout() const { return m_bPriceLayout; }
  int GetQueueEntries() const { return m_nQueueEntries; }
  int GetAfterPairsIndex() const { return m_nAfterPairs; }

 private:
  BOOL ParseQueue(const CHKQueueSeries& s);
  BOOL ParsePrices(const CHKQueueSeries& s);
  CTypedPtrArray<CPtrArray, CHKQueueLevel*>& Levels(int nSide) { return nSide == 0 ? m_bidLevels : m_askLevels; }
  const CTypedPtrArray<CPtrArray, CHKQueueLevel*>& Levels(int nSide) const {
    return nSide == 0 ? m_bidLevels : m_askLevels;
  }

  int m_nBidLevels = 0, m_nAskLevels = 0;
  int m_nQueueEntries = 0, m_nBidQueueEntries = 0, m_nAskQueueEntries = 0;
  int m_nAfterPairs = 0;
  BOOL m_bPriceLayout = FALSE;
  CTypedPtrArray<CPtrArray, CHKQueueLevel*> m_bidLevels, m_askLevels;
  CUIntArray m_brokers;
  CUIntArray m_bidOrders, m_askOrders;
  CUIntArray m_bidValues, m_askValues;
};

// The best bid (side 0, field 17) or ask (side 1, field 27) as a price text
// ("--" without one); the field's value, 0x80000000 without a key or side.
int FormatBestPrice(CStockKey* pKey, int nSide, CString& strText);
