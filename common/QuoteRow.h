#pragma once
// The rows of the time-and-sales list: one row per tick of any watched
// symbol, every cell text formatted once when the row is built so that the
// grids only draw stored texts.
//
// CQuoteRowQueue builds rows from tick packets on the tick thread (under its
// owner's lock) and keeps them in arrival order; the owner moves them into a
// CQuoteRowRing on the main thread and rebuilds the display index the grids
// paint. Values are scaled 32-bit integers, kQuoteNoValue standing for none.
#include <afx.h>

#include <deque>
#include <vector>

class CLockedStockList;
class CSymbolTableMgr;

constexpr int kQuoteNoValue = static_cast<int>(0x80000000u);
// A bid or ask of a market-price quote, and of no quote.
constexpr int kQuoteMarketPrice = 999999999;
constexpr int kQuoteNoQuote = -999999999;

// The tick packet the owner hands over: little-endian fields by offset.
namespace quotepacket {
constexpr int kRef = 0;         // reference price (kind 6)
constexpr int kLast = 4;        // last price (not for symbol type 17)
constexpr int kBid = 8;         // bid; the last price for symbol type 17
constexpr int kAsk = 12;
constexpr int kValueA = 16;
constexpr int kValueB = 20;
constexpr int kCompareA = 24;   // comparison value of A (kind 82)
constexpr int kDirection = 28;  // one character: '0', '1' or '2'
constexpr int kUpper = 32;
constexpr int kLower = 36;
constexpr int kSeconds = 40;    // time of day
constexpr int kValueA2 = 44;    // second parts of A and B for symbol type 12
constexpr int kValueB2 = 48;
constexpr int kSize = 52;
}  // namespace quotepacket

// One row. Every value starts as no value and every text empty.
struct CQuoteRow {
  int nKey = kQuoteNoValue;       // position of the symbol in the pane's stock list
  int nType = kQuoteNoValue;      // symbol table 110
  int nSubValue = kQuoteNoValue;  // symbol table 111 (kind 109)
  CString strID;                  // kind 1: "1101.TW"
  CString strName;                // kind 2
  CString strName164, strName155, strName156, strName157;
  CString strLast;
  int nLast = kQuoteNoValue;      // kind 48
  int nCompare = kQuoteNoValue;   // kind 82
  CString strValueA;
  int nValueA = kQuoteNoValue;    // kind 51
  CString strValueB;
  int nValueB = kQuoteNoValue;    // kind 52
  int nUpper = kQuoteNoValue;     // kind 10
  int nLower = kQuoteNoValue;     // kind 11
  int nRef = kQuoteNoValue;       // kind 6
  CString strChange;
  int nChange = kQuoteNoValue;    // kind 78
  CString strPercent;
  int nPercent = kQuoteNoValue;   // kind 79 (the change, last - reference)
  CString strTime;
  int nSeconds = kQuoteNoValue;   // kind 47
  CString strBid;
  int nBid = kQuoteNoValue;       // kind 49
  CString strAsk;
  int nAsk = kQuoteNoValue;       // kind 50
  CString strExchName;
  int nExch = kQuoteNoValue;      // kind 112
  CString strChosen;
  int nChosen = kQuoteNoValue;    // kind 150
  CString strDirection;           // kind 53
  CString strUnit;
  int nUnit = kQuoteNoValue;      // kind 186
};

class CQuoteRowSet {
 public:
  virtual ~CQuoteRowSet() = default;
};

class CQuoteRowQueue : public CQuoteRowSet {
 public:
  // Loads the market-price text (string 64900) of the current resources.
  CQuoteRowQueue();
  ~CQuoteRowQueue() override;
  CQuoteRowQueue(const CQuoteRowQueue&) = delete;
  CQuoteRowQueue& operator=(const CQuoteRowQueue&) = delete;

  void SetStockList(CLockedStockList* pList) { m_pStockList = pList; }  // not owned
  // Frees every queued row; n < 0 is ignored.
  void SetMaxCount(int n);
  int GetMaxCount() const { return m_nMaxCount; }
  // Builds a row of the packet (quotepacket::kSize bytes) for the list
  // entry nKey. Price source 1 takes the last price as the chosen price, 49
  // the bid, 50 the ask. Once the queue holds more than its maximum the
  // oldest row goes first, so it holds up to maximum + 1 rows. FALSE when
  // the row could not be built (no list, packet, symbol tables or symbol).
  BOOL AddPacket(int nKey, const void* pPacket, int nPriceSource);
  // FALSE and null beyond the count.
  BOOL GetAt(int i, CQuoteRow*& pRow) const;
  // Forgets the rows without freeing them: the caller has taken them.
  void DetachAll() { m_rows.clear(); }
  int GetCount() const { return static_cast<int>(m_rows.size()); }

  BOOL BuildRow(CQuoteRow* pRow, const void* pPacket, int nPriceSource);

  // Display precision (0-4) of a price for the symbol's decimals and spread
  // rule (symbol table 1006; 0: none).
  static int GetPriceScale(int nPrice, int nDecimals, int nRuleID);
  // Basis points of price against reference, the text by mode (0 "+1.20%",
  // 1 "1.20%", 2 "+1.20"); no value and the text untouched when either is
  // missing or 0 (symbol type 6 with sub-value 1 accepts zeros).
  static int FormatChangePercent(int nType, int nSubValue, int nDecimals, int nPrice, int nRef, CString& strText,
                                 int nMode);
  // The name of an exchange number (and its place in the exchange table);
  // FALSE when the exchange table has none.
  static BOOL GetExchangeName(int nExch, CString& strName, int* pIndex = nullptr);
  // TRUE when the user's "REALTIMEEXCHAUTH" list holds exchange 7.
  static BOOL HasRealtimeExchangeRight();

 private:
  void FreeAll();
  void FormatPrice(int nValue, int nPriceForScale, int nDecimals, int nRuleID, CString& strText) const;
  void FillVolume(int nValue, int nSecond, int nUnit, int nType, int nSubValue, CString& strText) const;

  CLockedStockList* m_pStockList = nullptr;
  int m_nMaxCount = 0;
  std::deque<CQuoteRow*> m_rows;  // owned, oldest first
  CString m_strMarketPrice;
};

class CQuoteRowRing : public CQuoteRowSet {
 public:
  CQuoteRowRing() = default;
  ~CQuoteRowRing() override;
  CQuoteRowRing(const CQuoteRowRing&) = delete;
  CQuoteRowRing& operator=(const CQuoteRowRing&) = delete;

  // Frees every row and empties n slots (n < 0 is ignored); the old capacity.
  int SetCapacity(int n);
  int GetCapacity() const { return m_nCapacity; }
  // Stores the row (the ring owns it then) over the oldest; the slot
  // written, 0 when the capacity is 0 or the row null (a refused row stays
  // the caller's).
  int Append(CQuoteRow* pRow);
  CQuoteRow* GetRow(int nSlot) const;
  // Fills the display index with slots oldest to newest (-1 blank); with
  // fewer entries than rows, the newest rows rotated to start at nPosition.
  int BuildIndex(std::vector<int>& arrIndex, int nPosition) const;
  // Keeps the newest rows, oldest first from slot 0.
  void Resize(int n);
  void Clear();
  int GetRowType(int nSlot) const;
  int GetRowKey(int nSlot) const;
  // The value of a column kind and its text. Mode 0 gives kind 1 without
  // the exchange suffix; mode 1 drops the "-" of a negative value's text.
  int GetCellText(int nSlot, int nKind, CString& strText, int nMode) const;

  int GetStoredCount() const { return m_bWrapped ? m_nCapacity : m_nWrite; }
  int GetWriteSlot() const { return m_nWrite; }
  BOOL IsWrapped() const { return m_bWrapped; }
  BOOL IsFull() const { return m_bFull; }

 private:
  void FreeRows();
  // Rows oldest first (the slots' order, from the oldest).
  std::vector<CQuoteRow*> TakeInOrder();

  std::vector<CQuoteRow*> m_slots;  // owned
  int m_nCapacity = 0;
  int m_nWrite = 0;
  BOOL m_bWrapped = FALSE;
  BOOL m_bFull = FALSE;
  int m_nConsumer = 0;
};
