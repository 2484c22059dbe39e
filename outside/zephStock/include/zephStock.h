#pragma once
// The quote data cache: per-symbol quote fields by number, tick lists by
// number, keys that read them, and pools of counted keys per owner text.
//
// The cache holds one shared entry per symbol, filled from VeltProxy's
// snapshots; a CStockKey reads a copy taken by UpdateQuote / UpdateTick, so
// what a window reads does not change under it while it paints. Keys apply
// 1124 records themselves (OnVeltSDataNotify) and through
// zephStockVeltSDataNotify; a record is applied once (the proxy's serial).
// UI thread only, except a key made by fnDupCopy, which shares nothing with
// the cache and may live on a worker.
//
// Field 6 and field 13 both carry the reference price (callers read either).
#include <afx.h>
#include <afxcoll.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VeltProxy.h"

namespace sim {
class Market;
class Universe;
struct Symbol;
class TickRule;
}  // namespace sim

constexpr int32_t kStockNoValue = static_cast<int32_t>(0x80000000u);
// Quote fields 872 and 826: the market state code (field 5) and the side code
// (field 12) under the numbers the status badges read.
constexpr int kFieldStatusCode = 872;
constexpr int kFieldStatusCode2 = 826;
constexpr int kStockMaxField = 1024;  // field numbers 0..1023
constexpr int kStockMaxTickList = 64;
// The data block of the history bars (ClearBuffer, UpdateData).
constexpr int kHistoryBlock = 13;

namespace zstock {
struct StockData;
struct KeyExtra;
struct KeyInfo;
struct HistDay;
struct TickList;
}

// The attributes of a key's symbol.
class CStockAttr {
 public:
  CStockAttr();
  virtual ~CStockAttr();

  BOOL IsAttrValid() const { return m_symbol != nullptr; }
  // flag 0: the full id ("2330.TW"); otherwise the id without its exchange.
  BOOL GetID(CString& out, int flag = 0) const;
  BOOL GetReadID(CString& out, int flag = 0) const;  // the code as shown
  LPCSTR GetIDText() const;
  BOOL GetName(CString& out) const;
  BOOL IsMyID(LPCSTR id) const;  // case-insensitive, with or without the exchange
  int GetExchID() const;
  // Minutes the exchange's clock runs ahead of UTC (480 for Taipei); 480 when unknown.
  int GetUtcOffsetMinutes() const;
  char GetSubExchange() const;
  // The listed/OTC letter of a Taiwan symbol ('T', 'O'; ' ' for others).
  char GetExChar() const { return GetSubExchange(); }
  int GetSymbolType() const;
  int GetSubType() const;
  BOOL GetSpotID(CString& out, int flag = 0) const;  // underlying; FALSE when none
  // The exchange's odd-lot trading period i (0-3) as HHMMhhmm; 0 when it has none.
  int GetOddTradeTime(int i) const;
  // Trading period i (0-3) of the regular and night sessions as HHMMhhmm in the
  // trading date's order: a night session across midnight counts as two
  // (15002400, then 500); 0 past the last.
  int GetTradeTime(int i) const;
  int GetDecimalPt() const;
  int GetDecimalBase() const;  // 10^decimals
  int GetTickCount() const;    // tick lists the symbol has
  // The kind of tick list nList: 44 for the trades (list 1) of an exchange
  // with a night session, whose ticks carry their own calendar date (tick
  // field 535); 1 for other trade lists; 0 for an unknown symbol or list.
  int GetTickType(int nList) const;
  int GetLotSize() const;
  int GetMultiplier() const;
  // The currency the symbol is quoted in ("TWD", "HKD"); empty for an unknown symbol.
  CString GetCurrency() const;
  // A symbol-table value by field number: 186 the trading unit (shares per
  // lot), others the symbol's extra attribute of that number; empty when none.
  CString GetStockInfoString(int field) const;
  int GetHeaderSize() const { return m_symbol ? static_cast<int>(sizeof(VeltQuoteAttr)) : -1; }  // -1 unknown symbol
  // Fills the 108-byte quote block; returns the data length L that follows.
  int GetQuoteAttrAndLength(VeltQuoteAttr* out) const;

  // Price texts with the symbol's decimals; no value gives "".
  BOOL GetPriceString(int price, CString& out, int flag = 0) const;
  BOOL GetPriceChangeString(int change, CString& out, int flag = 0) const;  // with a sign
  BOOL GetPriceChangeRatioString(int ratio, CString& out, int flag = 0) const;  // hundredths of %

  // Tick grid, scaled prices. FindSpread is always positive.
  int FindSpread(int price) const;
  int FindSpread(int price, int* tick) const;
  int FindUpperPrice1(int price) const;  // next grid price above
  int FindLowerPrice1(int price) const;  // next grid price below
  int FindUpperPrice(int price) const { return FindUpperPrice1(price); }
  int FindLowerPrice(int price) const { return FindLowerPrice1(price); }
  int CheckUpperPrice(int price) const;  // smallest grid price >= p
  int CheckLowerPrice(int price) const;  // largest grid price <= p
  int CalcPriceDiff(int a, int b) const;   // ticks between two prices (b - a)
  int CalcPriceRatio(int price, int ref) const;  // hundredths of %
  // The average volume a / b in hundredths (0 when b is 0 or either has no value).
  static int CalcVolumeAverage(int a, int b);

  // The cache's start and end (the stock manager's Init and Fini). The tick
  // rules come with the market the proxy serves: SetSpreadInfo is FALSE
  // without one. DebugStart: the cache's lines go to stderr from the start,
  // so there is no trace to open.
  static void DebugStart();
  static BOOL SetSpreadInfo();
  static void FreeSpreadInfo();
  static BOOL IsSpreadInfoSet();

 protected:
  bool SetSymbol(std::shared_ptr<sim::Market> market, const sim::Symbol* symbol);
  int ReadTradeTime(int i) const;
  std::shared_ptr<sim::Market> m_market;  // keeps the universe alive
  const sim::Symbol* m_symbol = nullptr;
  const sim::TickRule* m_rule = nullptr;
  int m_exchNumber = 0;
  // The exchange's trading periods, read once: the charts ask for them per minute.
  mutable int m_tradeTimes[4] = {0, 0, 0, 0};
  mutable bool m_tradeTimesRead = false;
};

// The technical-analysis side of a key (CTAStockKey, TAData_n, ZephMinTick).
#include "TAStockKeyBase.h"

// One tick of a list: fields by number.
struct StockTick {
  int32_t time = 0;      // 47 seconds of the day
  int32_t price = 0;     // 48
  int32_t volume = 0;    // 51
  int32_t total = 0;     // 52 accumulated volume
  int32_t side = ' ';    // 53 'B' / 'S' / ' '
};

// A history bar, 48 bytes: the date the bar ends at 0, the date it starts at
// 4 (the "second date"), the time it ends (hhmmss, minute bars) at 8.
#pragma pack(push, 4)
struct ZephHistData {
  int32_t date;
  int32_t date2;
  int32_t time;
  int32_t pad0;
  double volume;
  int32_t sequence;
  int32_t close;
  int32_t open;
  int32_t high;
  int32_t low;
  int32_t pad1;
};
#pragma pack(pop)
static_assert(sizeof(ZephHistData) == 48, "ZephHistData is walked");

// One trade as the tick reads give it, 32 bytes: the dates and time as a
// bar's, the volume (-2147483648.0 = none), its index in list 1, the price.
#pragma pack(push, 4)
struct ZephHistTick {
  int32_t date;
  int32_t date2;
  int32_t time;
  int32_t pad0;
  double volume;
  int32_t sequence;
  int32_t price;
};
#pragma pack(pop)
static_assert(sizeof(ZephHistTick) == 32, "ZephHistTick is walked");

// Chart frequencies: 1 tick; 2..7 minutes of 1, 5, 10, 15, 30, 60; 8/9/10
// day, week, month; 11/12/13 the same adjusted for dividends.
enum { kFreqTick = 1, kFreqDay = 8, kFreqWeek = 9, kFreqMonth = 10, kFreqAdjustDay = 11, kFreqAdjustMonth = 13 };

// A fixed page's attributes: the kind (1 = text records; the tele view reads
// it as its mode, non-zero = a character screen), the record count and the
// record length in bytes (a tele page: 23 x 80 records of one byte, no mark).
struct ZephFixPageAttr {
  int nKind;
  int nCount;
  int nLength;
};

// The quote record of one symbol.
class CStockKey : public CTAStockKey {
 public:
  CStockKey();
  ~CStockKey() override;
  CStockKey(const CStockKey&) = delete;
  CStockKey& operator=(const CStockKey&) = delete;

  // Sets the key up for a symbol; attrs may be null (looked up). Takes the
  // first snapshot.
  BOOL Setup(LPCSTR id, int flag = 0, const BaseAttr* attrs = nullptr, LPCSTR appId = nullptr, int mode = 1,
             bool keep = false);
  // Stores a snapshot data area (pairs) for the key; the key keeps buffer
  // (allocated with new[]) and frees it.
  BOOL SetQuoteData(void* buffer, const VeltQuoteAttr* attr, int length, bool flag);

  // Refreshes the key's copy from the cache; TRUE when something changed.
  BOOL UpdateQuote();
  // A warrant's or option's underlying: refreshes the key's copy and the
  // values it derives from the underlying (its inner values); TRUE when
  // either changed. FALSE for a symbol without an underlying.
  BOOL UpdateOtherQuote();
  BOOL IsQuoteValid() const { return m_quoteValid; }
  BOOL IsQuoteUpdated() const { return m_quoteUpdated; }

  int GetField(int n) const;
  // The field's text into text; returns the value (kStockNoValue when none).
  int GetFieldString(int n, CString& text, int flag = 0) const;
  int GetTradingDate() const { return GetField(3); }
  // The data service's information texts of the symbol: 188-191 (its board,
  // index membership, listing date and listing note), else the symbol table's
  // value (GetStockInfoString); empty when it has none.
  CString GetServerStockInfoString(int field) const;
  // The field's value as a double and its text; -2147483648.0 when the
  // field has no value. The cache's 32-bit fields give the same number as
  // GetFieldString; the double fields it does not carry are figured from
  // the market:
  //   66  basis, the futures price less its spot's (both as plain prices),
  //       against the related key; 217 the basis in % of the spot price;
  //   159, 160  the stock's weight in its benchmark index in %, by the
  //       issued shares at the reference prices; 177 the same as a
  //       fraction (the base share);
  //   272  an option's or warrant's premium in % of its underlying's price;
  //   273  the calendar days left to the last trading day.
  // Field 976 has no value in this market.
  double GetDoubleFieldString(int n, CString& text, int flag = 0) const;
  // The key of the symbol this one is quoted against (a futures contract's
  // spot, an index's nearest futures contract), made on first use and
  // owned by this key; null when the market links none.
  CStockKey* GetRelatedStockKey() const;
  // The id of that symbol; FALSE (out empty) when the market links none.
  BOOL GetRelationID(CString& out) const;
  // Market value of the issued shares: the model has no share counts, so
  // none unless one was given to the cache (zstock::SetStockValue).
  BOOL GetStockValue(double* pValue) const;
  // Whether a symbol type's stock value is a count rather than money (a
  // futures or options line carries its open contracts there).
  static BOOL IsShowStockValueFieldAsVol(int symbolType);

  // Ticks. list 1 = trades.
  BOOL UpdateTick(int list, int from = 0, int to = 0);
  // Fills entries first .. first + count - 1 of a list whose older entries
  // come without their values (list 32 of a mainland stock: only its newest
  // entries carry price and volume until asked for); FALSE for other lists.
  BOOL UpdatePageupTickData(int list, int first, int count);
  // Drops the key's copy of a derived list (not list 1) until it is asked for again.
  BOOL RemoveTickID(int list);
  BOOL IsTickUpdated(int list) const;
  BOOL IsDefaultTickUpdated() const { return IsTickUpdated(1); }
  int GetTickCurrentIndex(int list) const;  // entry count
  int GetTickField(int list, int i, int field) const;
  int GetTickFieldString(int list, int i, int field, CString& text, int flag = 0) const;
  // A tick field as a double; -2147483648.0 when it has no value. List 55's
  // 644 (the average less the reference price) and 976 (the turnover so far
  // in millions) are plain money; other fields as GetTickField.
  double GetDoubleTickField(int list, int i, int field) const;
  // The volume the key's fund flow is measured against: its last whole
  // day's volume; -2147483648.0 when it has none.
  double GetFundFlowValue() const;
  // Lists read as one flat run of items (the order queues 30 bid / 31 ask:
  // price, count n, n volumes, then up to five commands): refreshed as UpdateTick.
  BOOL UpdateNotsequenceTick(int list) { return UpdateTick(list); }
  // The list a Hong Kong window asks for: 29 is served as 9 (the broker queue).
  int ModifyHKTickID(int list) const { return list == 29 ? 9 : list; }

  // Inner values of an option or warrant (intrinsic value at the close of
  // each minute of its underlying's trades today; fields 47 seconds, 48
  // value scaled as the key's prices). SetUpInnerValueStockKey is FALSE for
  // a symbol without strike and underlying.
  BOOL SetUpInnerValueStockKey(int flag, LPCSTR appId = nullptr);
  int GetInnerValueCurrentIndex() const;
  int GetInnerValueTickField(int i, int field) const;
  int GetInnerValueByPreClose() const;  // at the underlying's reference; no value mark when none
  BOOL IsInnerValueTickUpdated();       // refreshes; TRUE when new values came
  int FindInnerValueSpread(int value, int* tick = nullptr) const { return FindSpread(value, tick); }

  // History bars of a frequency, oldest first, the newest ending on date
  // (-1 = up to now; today's bar holds the trades so far). *out is new[]'d
  // for the caller to delete[]; returns the count (0 = none).
  int GetNewHistData(int freq, int date, int time, int count, int dir, ZephHistData** out, BOOL adjusted = TRUE,
                     BOOL keep = FALSE);
  // Bars are read from the market on every ask, so the key keeps no minute or
  // tick bars to drop: kept for the charts that ask it before a reload.
  void ClearMinTickCache() {}
  int GetHistDataCount(int freq) const;
  int GetHistAckDate(int freq) const;  // the last complete bar's date, 0 = none
  // Bars around an anchor (date -1: the newest): bBefore the newest count
  // bars up to it, else the oldest count from it; the anchor's own bar only
  // with bKeep. new[]'d for the caller to delete[]; null (*pCount 0) when none.
  ZephHistData* GetNewKData(int freq, int date, int time, int sequence, int count, BOOL bBefore, BOOL bKeep,
                            int* pCount);
  // The newest count trades of list 1 as the key holds them (date -1), or
  // those up to a date and time; *out new[]'d for the caller; the count.
  int GetNewTickData(int date, int time, int count, int dir, ZephHistTick** out, BOOL adjusted = TRUE,
                     BOOL keep = FALSE);
  // Up to count trades of list 1 from a trade's position (date -1: the
  // newest), that trade included: bBefore those up to it, else those from it
  // on. *out new[]'d for the caller; the count (0: none, or not today's).
  int GetNewTickData(int date, int time, int sequence, int count, BOOL bBefore, ZephHistTick** out);
  // The divisor of the bars' volumes: this market counts shares, so 1.
  int GetDBLotSize(int) const { return 1; }
  // The last trading day of a contract with one; no symbol here has one.
  int GetEndDate() const { return kStockNoValue; }
  // The trading segments (regular and night sessions) of the key's trading
  // day, oldest first: their count; with pOut up to nMax of them, each its
  // calendar date and local start and end (HHMMSS; a night session past
  // midnight is two segments, one a calendar day).
  struct SegData {
    int date, start, end;
  };
  int GetSegDataParam(SegData* pOut = nullptr, int nMax = 0) const;
  // The calendar date of the segment of the trading day a time of day
  // (HHMMSS) falls in; 0 without one.
  int GetSegDate(int time) const;
  // Subscriptions to a frequency's bars, counted per key (the bars are read
  // from the market on every ask, so only the count is kept). Remove is FALSE
  // without such a subscription.
  BOOL AddHistDataType(int freq);
  BOOL RemoveHistDataType(int freq);
  int GetHistDataTypeCount(int freq) const { return m_histSubs[freq & 15]; }
  // The frequency code a kind-10 record (a subscribed history changed)
  // carries at offset 20: the plain frequency of a day, week or month
  // (adjusted or not) and of the intraday ones; 0 for no frequency.
  int beta_From(int freq) const;
  // Data blocks of the key dropped and asked again. Block 13 is the
  // history: its counts and acknowledged dates go, and the ask counts again
  // the frequencies that were counted (the bars are read from the market on
  // every ask). FALSE for a block this cache does not hold.
  BOOL ClearBuffer(int block);
  BOOL UpdateData(int block);
  BOOL IsAdjustDataAvailable() const;

  // Indicator data by data kind (the kinds sim/TA.h serves) at day, week or
  // month frequencies (8-13). GetNewTAData: up to size records ending at
  // date (0 or -1 = today), oldest first, as a new[]'d TAData_n array for
  // the caller to delete[]; *valueCount = n. 0 = none (kind not served).
  BOOL IsTADataTypeSupported(int kind, int freq, int* count) const;
  int GetNewTAData(int kind, int freq, LPCSTR text, int date, int size, void** out, int* valueCount, int flag);
  // Subscriptions to an indicator series (kind, frequency, parameter text),
  // counted per key: the charts subscribe their sub charts' series and drop
  // them when the symbol or the settings change. The series is figured on
  // every read, so a subscription only keeps the count; callback is unused.
  // Add is FALSE for a kind or frequency the cache does not serve; Remove is
  // FALSE when there is no such subscription.
  BOOL AddTADataType(int kind, int freq, LPCSTR text, void* callback = nullptr);
  BOOL RemoveTADataType(int kind, int freq, LPCSTR text);
  int GetTADataTypeCount(int kind, int freq, LPCSTR text) const;

  // A 1124 record: non-zero when it concerned this key (which is then updated).
  int OnVeltSDataNotify(int kind, const void* record);
  int OnOtherKeyVeltSDataNotify(int kind, const void* record) { return OnVeltSDataNotify(kind, record); }

  // Cuts a field ("V1") out of an extended-attribute text "V1=a;V2=b";
  // FALSE (out empty) when the field is absent.
  static BOOL ParseExtAttr(LPCSTR text, LPCSTR field, CString& out);
  // The volume unit of an emerging-market stock (type 12), which trades in
  // shares: "股"; empty for other symbols and null attributes.
  static CString GetEMGStockTitleUnit(const CStockAttr* attr);

  // The shared exchange table (the proxy's records), loaded on first use
  // and again by SetExchInfo (after a reset); returns the record count.
  static int GetExchInfo(const ExchInfo** table);
  static BOOL SetExchInfo();
  static void FreeExchInfo();

  // Option and warrant pricing. value is the pricing volatility in percent
  // (the underlying's field 219; 0 or less = the underlying's own). Fields:
  // 137 delta, 138 gamma, 139 theta (per day), 140 vega, 144 rho (per point),
  // 142 implied volatility %, 143 theoretical price, 141 leverage (price of
  // the underlying per price of the symbol), 265 effective leverage, 266
  // premium %, 267 break-even price, 268 / 269 / 270 the underlying's price,
  // change and change % (268 and 269 scaled as the underlying's prices),
  // 271 days to expiry. Returns the value and its text; -2147483648.0 and
  // "--" when the field has no value for the symbol.
  double GetOptFieldString(int field, CStockKey* underlying, double value, CString& text, int flag = 0);
  double GetWarrantFieldString(int field, CStockKey* underlying, double value, CString& text, int flag = 0);
  // Intrinsic value of a strike (whole price units of the underlying) at
  // the underlying's field (48), in the underlying's scaled units.
  int GetOptInnerValueFieldString(int field, BOOL call, CStockKey* underlying, CString& text, int strike,
                                  int flag = 0);
  // The key's price (48) less an intrinsic value, both scaled with decimals.
  int GetOptTimeValueFieldString(CString& text, int intrinsic, int decimals);
  // Texts of indicator values: a volatility in percent, a basis, an
  // intrinsic value and a theoretical price in the key's scaled units.
  BOOL GetOPTVolatilityString(double value, CString& text, BOOL implied = FALSE) const;
  BOOL GetBaseDifString(double value, CString& text) const;
  BOOL GetInnerValueString(double value, CString& text) const;
  BOOL GetTheoryPriceString(double value, CString& text, int form = 0) const;

  // Values windows keep per symbol (StockKeyData.cpp): an integer, a string
  // array and an integer array under each name, shared by every key of the
  // symbol and read from the symbol's file in the cache's folder on first
  // use. Changes stay in memory until fnUpdateStockFile writes the file.
  // FALSE for a key not set up, a missing name, or (getters) nothing stored.
  BOOL fnStockDataSetInt(LPCSTR name, int value);
  BOOL fnStockDataGetInt(LPCSTR name, int* value);
  BOOL fnStockDataRemoveInt(LPCSTR name);
  BOOL fnStockDataArrayAddString(LPCSTR name, LPCSTR text);
  BOOL fnStockDataGetStringArray(LPCSTR name, CStringArray& out);
  BOOL fnStockDataRemoveStringArray(LPCSTR name);
  BOOL fnStockDataArrayAddInt(LPCSTR name, int value);
  BOOL fnStockDataGetIntArray(LPCSTR name, CDWordArray& out);
  BOOL fnStockDataRemoveIntArray(LPCSTR name);
  // Writes the symbol's file (atomically); FALSE when it cannot be written.
  BOOL fnUpdateStockFile();
  // Values kept per symbol type (the key's type), in one file of the same
  // folder for each type, written whole by fnUpdateSymbolFile.
  BOOL fnSymbolTypeSetInt(LPCSTR name, int value);
  BOOL fnSymbolTypeGetInt(LPCSTR name, int* value);
  BOOL fnUpdateSymbolFile();
  // The folder of the per-symbol files (a Windows path); until set, the
  // program folder's User\Data\Stock.
  static void fnSetStockFileFolder(LPCSTR folder);
  static CString fnGetStockFileFolder();
  // Forgets what was read (tests; the next use reads the files again).
  static void fnResetStockData();
  // Information tables (shared by every key, UI thread), the key's data
  // blocks and fixed pages (InfoStockKey.cpp, DBStockKey.cpp).
  // GetInfoArray: the table's rows (CStringArray*), null until AddInfoData
  // loaded it; owned by the cache. AddInfoData counts a subscription and
  // announces kind 11 when the table is loaded; FALSE when the service has
  // no such table.
  static CPtrArray* GetInfoArray(int table);
  static BOOL GetInfoStringArray(int table, LPCSTR label, CStringArray* out, LPCSTR second = nullptr, int flag = 0);
  static BOOL AddInfoData(int table);
  // Builds the tables' rows from the universe ahead of their first
  // AddInfoData, on any thread: AddInfoData takes a table built from the
  // universe of the market it serves (waiting for one under way) instead of
  // building it, and logs and answers as if it had built it itself.
  static void PrepareInfoData(std::shared_ptr<const sim::Universe> universe, const int* tables, int count);
  static BOOL RemoveInfoData(int table);
  // Drops every loaded table (the end of the program: no window reads them).
  static void FreeInfoData();
  // The symbol-type and indicator-data tables come with the market the proxy
  // serves: FALSE without one.
  static BOOL SetSymbolTypeInfo();
  static void FreeSymbolTypeInfo();
  static BOOL SetTADataInfo();
  static void FreeTADataInfo();
  // Data blocks: UpdateDBData fetches the block (param: block 47's months
  // "yyyymm,yyyymm") and announces kind 8; FALSE when there is no data.
  // Item arrays belong to the key; null when absent.
  BOOL UpdateDBData(int block, LPCSTR param = "");
  int GetDBItemCount(int block, LPCSTR param = "") const;
  CStringArray* GetDBItemStringArrayAt(int block, int index, LPCSTR param = "") const;
  int GetDBItemDateAt(int block, int index, LPCSTR param = "") const;  // yyyymmdd, -1 none
  int GetDBDataDate(int block, LPCSTR param = "") const;               // the newest item's date, 0 none
  BOOL RemoveDBDataType(int block);
  // Block 15 (HTML): *data is new[]'d, freed with ReleaseDBData.
  BOOL GetDBBlockData(int block, char** data, int* length);
  static void ReleaseDBData(char* data) { delete[] data; }
  // Extended attributes of the symbol (130-byte records, page descriptors
  // 201.. included); *out new[]'d for the caller to delete[]; the count.
  int ReadExtendAttr(ExtAttr** out) const;
  // One extended attribute's text ("V1=5;..."): the record's length, or
  // kStockNoValue (text empty) when the symbol has no such record.
  int GetExtendAttr(int number, CString& text) const;
  // Fixed pages: records of a fixed length ending with a 16-bit mark. A page
  // added here is watched: the proxy announces its changes as kind 24, which
  // OnVeltSDataNotify accepts for the key's symbol (the page is read when asked).
  BOOL SetupFixPage(LPCSTR id, LPCSTR appId = nullptr);
  int GetFixPageAttrCount() const;
  BOOL GetFixPageAttr(int page, struct ZephFixPageAttr* attr) const;
  BOOL AddFixPage(int page, int flag = 1);
  BOOL RemoveFixPage(int page);
  // Records first.. (count clamped to the page) as bytes into text; the length read.
  int ReadFixPageField(int page, int first, int count, CString& text);
  BOOL IsFixPageUpdated(int page) const;

  // A past trading day (HistDaily.cpp): AddHistDailyDataRequest (frequency 1,
  // yyyymmdd) loads the day's trades (list 1), minutes (50) and averages (55)
  // and its quote values on the proxy's thread and announces kinds 45 (ticks)
  // and 49 (minutes) with the id at 0, the frequency (16 bits) at 20 and the
  // day at 24; UpdateHistDailyData / UpdateHistDailyTAData take the loaded
  // day into the key. A day without trading has no lists and no values.
  BOOL AddHistDailyDataRequest(int freq, int date);
  BOOL UpdateHistDailyData();
  BOOL UpdateHistDailyTAData();
  void ClearHistDailyData();
  int GetHistDailyDate() const;  // the day the key holds, 0 none
  int GetHistDailyTickCurrentIndex(int list) const;
  int GetHistDailyTickField(int list, int i, int field) const;
  int GetHistDailyTickFieldString(int list, int i, int field, CString& text, int flag = 0) const;
  int GetHistDailyField(int field) const;
  int GetHistDailyFieldString(int field, CString& text, int flag = 0) const;

  // A private copy for a worker thread: its own data, not updated by the cache.
  CStockKey* fnDupCopy() const;
  static CStockKey* fnDupCopy(const CStockKey* src) { return src ? src->fnDupCopy() : nullptr; }

 private:
  friend struct zstock::StockData;
  void CopyFromData();
  // Trades [first, last) of list 1 as tick records.
  int CopyTicks(int first, int last, ZephHistTick** out);
  // Fields the cache derives (114 intrinsic, 151 time value, 219 volatility)
  // and the tick lists besides list 1 (TickLists.cpp).
  friend class CTAStockKey;
  int GetPricingField(int n) const;
  int NearMonthImpliedVol(int date) const;
  double GetMarketDoubleField(int n, CString& text) const;
  const sim::Symbol* GetRelatedSymbol() const;
  bool IsFuturesWithSpot() const;  // serves list 38
  BOOL UpdateOtherTick(int list);
  BOOL UpdateQueueTick(int list);   // 30, 31 (QueueLists.cpp)
  BOOL UpdateBrokerQueue(int list);  // 9
  BOOL UpdateDealerQuotes(int list);  // 9 of an emerging stock
  BOOL UpdateStatTick(int list);     // statistics lists (StatLists.cpp); -1 when not one
  BOOL UpdateBookByPrice();          // list 3 of a stock (TickLists.cpp)
  BOOL UpdateSingleOrders();         // list 32 of a mainland stock (TickLists.cpp)
  BOOL UpdateRankTick();             // list 1 of a ranking list symbol (RankLists.cpp); -1 when not one
  bool IsRankedList(int list) const;  // list 1 of a ranking: a derived list
  BOOL StoreRankTick(zstock::TickList&& l, int32_t time);
  void UpdateIndustryMembers(const std::string& exchange);  // list 28 of an industry ranking
  BOOL UpdateLiveRankTick();         // list 10 of a live ranking symbol (RankLists.cpp); -1 when not one
  int GetLiveRankTitle(CString& text) const;  // field 155 of one; kStockNoValue when not one
  void RefreshInnerValue() const;
  int GetOtherTickField(int list, int i, int field) const;
  // A derived list's text cell; nullptr when the cell holds a number.
  const std::string* GetTickText(int list, int i, int field) const;
  mutable std::shared_ptr<zstock::KeyExtra> m_extra;  // made on first use
  std::shared_ptr<zstock::KeyInfo> m_info;  // data blocks and fixed pages, made on first use
  std::shared_ptr<zstock::StockData> m_data;
  bool m_private = false;  // a fnDupCopy copy
  bool m_quoteValid = false, m_quoteUpdated = false;
  // Indicator-series subscriptions: "kind/freq/text" -> count.
  std::map<std::string, int> m_taSubs;
  uint64_t m_quoteSeen = 0;
  std::vector<int32_t> m_fields;
  size_t m_tickCount[kStockMaxTickList] = {};
  bool m_tickUpdated[kStockMaxTickList] = {};
  // Volume at the ask and at the bid over the first m_sideCounted trades of
  // m_sideData's list 1 of day m_sideDate (fields 14, 15 add only what came since).
  mutable const void* m_sideData = nullptr;
  mutable int m_sideDate = -1;
  mutable size_t m_sideCounted = 0;
  mutable int64_t m_sideSum[2] = {0, 0};
  void* m_quoteBuffer = nullptr;
  int m_hFollow = 0;  // the proxy subscription of a key set up to follow its symbol (flag 1)
  int m_histCount[16] = {};
  int m_histAck[16] = {};
  int m_histSubs[16] = {};
  int m_histDay[16] = {};  // the trading date m_histCount was counted on (0 = not yet)
  int m_histCleared = 0;  // the frequencies (bits) counted before the last history reset
  int m_histDailyAsked = 0;  // the past day last requested
  std::shared_ptr<const zstock::HistDay> m_histDaily;  // the past day taken in
};

// Static attributes of a symbol by id, without a key (safe from workers:
// the universe is read-only).
class CStaticKey {
 public:
  // 1 code, 2 name, 110 exchange code, 136 "1" for a known symbol else "0".
  static BOOL GetFieldString(LPCSTR id, int field, CString& text, int flag = 0);
  // The field (e.g. "V1") of extended attribute number of the symbol.
  static BOOL GetExtAttrField(LPCSTR id, int number, LPCSTR field, CString& out);
  // The printf format of a price of the symbol ("%.2f"); "" for an unknown symbol.
  static CString GetEMGStockFormat(LPCSTR id, int field, double value);
  // The symbol's price decimals, -1 for an unknown symbol; a price in its
  // scale as its text (CStockAttr's), FALSE for an unknown symbol.
  static int GetDecimalPt(LPCSTR id);
  static BOOL GetPriceString(LPCSTR id, int price, CString& out);
};

// Counted keys per owner text: pools with the same owner share keys; each
// pool releases only its own references.
class CStockkeyPoolMgr {
 public:
  explicit CStockkeyPoolMgr(int flag = 0);
  ~CStockkeyPoolMgr();
  CStockkeyPoolMgr(const CStockkeyPoolMgr&) = delete;
  CStockkeyPoolMgr& operator=(const CStockkeyPoolMgr&) = delete;

  BOOL Init(LPCSTR owner);
  // Adds a reference; subscribe != 0 subscribes the quote while referenced.
  BOOL AddPoolStockKey(LPCSTR id, int flag = 0, int subscribe = 1, int keep = 0);
  int AddPoolStockKeys(LPCSTR ids, int flag = 0, int subscribe = 1, int keep = 0);  // comma list; keys added
  CStockKey* GetPoolStockKey(LPCSTR id) const;
  BOOL DelPoolStockKey(LPCSTR id);
  void ClearPoolStockKey();
  int GetCount() const { return m_nRefs; }
  // The references this pool holds on a symbol's key.
  int GetRefCount(LPCSTR id) const;

  // Quote lists: one subscription per list text (keys join the pool).
  int AddQuoteListWithData(LPCSTR ids, int mode = 1, int flag = 0, int subscribe = 1);
  BOOL UpdateQuoteListWithData(int handle, LPCSTR ids, int mode = 1, int flag = 0);  // "" = suspend
  BOOL RemoveQuoteListWithData(int handle);

  // Hands a record to this pool's keys; non-zero when one was concerned.
  // A record that names its symbol (kinds 3, 4 and 24) reaches only that
  // symbol's key.
  int DoVeltSDataNotify(int kind, const void* record);
  // Reloads data block 1 of every key of the comma list this pool holds;
  // the number of keys that have the block.
  int UpdateStocksData(LPCSTR ids);

 private:
  struct Refs {
    int plain = 0;
    int subscribed = 0;
  };
  struct QuoteList {
    std::string text;
    std::vector<std::string> ids;  // upper case, as in the text
  };
  void ReleaseRef(const std::string& upperId, bool subscribed);

  std::string m_owner;
  std::unordered_map<std::string, Refs> m_mine;  // upper-case id -> the references this pool holds
  int m_nRefs = 0;
  std::map<int, QuoteList> m_lists;  // list handle -> its ids
};

// The data kind an indicator id reads (1-218, 2007, 2008); 0 = none.
int zephStockTADataKindOf(int indicatorId);

// Applies a 1124 record to the cache and every live key of its symbol.
int zephStockVeltSDataNotify(HWND wnd, int kind, const void* record);
// Drops every cache entry (end of the program, tests).
void zephStockFini();

namespace zstock {
// For benchmarks and the proxy side: applies (field, value) pairs to a
// symbol's entry; returns the fields that changed. They stay until the
// market's next snapshot of the symbol (a key set up on it keeps them).
int ApplyFields(const char* id, const int32_t* pairs, int count);
// Gives a symbol's entry a market value (the model has none); NaN takes it
// away again. FALSE for a symbol the market does not know.
BOOL SetStockValue(const char* id, double value);
// Scripts one tick list of a symbol for tests: one text a field in every
// row; a number is the cell's raw value, any other text stays the cell's
// text (its raw value its first character), an empty text is no value. The
// keys read it at their next UpdateTick of the list; no fields drop it.
BOOL SetTickList(const char* id, int list, const std::vector<int>& fields,
                 const std::vector<std::vector<std::string>>& rows);
// A worker copy's own copy of a key's derived lists.
std::shared_ptr<KeyExtra> CopyExtra(const std::shared_ptr<KeyExtra>& from);
}  // namespace zstock
