#pragma once
// The point-and-figure chart's columns: a symbol's records turned into X
// (rising) and O (falling) columns of fixed-size price boxes with a
// reversal. Prices are the symbol's integer prices normalised to four
// decimals; boxes and extremes are in the same units.
#include <zephStock.h>

#include <functional>
#include <vector>

struct COXColumn {
  int bRising = 0;
  int nDate = 0, nTime = 0;
  int nBottom = 0, nTop = 0;  // box prices, multiples of the box size
  int nSequence = 0;          // among the columns that begin on the same date
  int nOpen = 0, nHigh = 0, nLow = 0, nLast = 0;
  int nFirstRecord = 0;  // -1: begun by today's records
  int nRecordCount = 0;
};

// Where a record is in the quote cache: the chunks are read from a held
// record's position, that record included.
struct COXPosition {
  int nDate = -1, nTime = 0, nSequence = 0;
  bool operator==(const COXPosition&) const = default;
};

// Reads up to nCount records, oldest first, from a position (null: the
// newest): with bOlder those up to and including it, else those from it on.
// Ticks come as bars whose open, high, low and close are the trade's price.
using COXReader = std::function<std::vector<ZephHistData>(const COXPosition* pFrom, bool bOlder, int nCount)>;

class COXData {
 public:
  // Records are read this many at a time; a shorter chunk is the end of the data.
  static constexpr int kChunk = 201;
  // Trimming starts past this many columns.
  static constexpr int kTrimColumns = 200;

  // Box mode 0: a fixed size; 1: nBoxValue hundredths of a percent of dReferenceClose.
  void SetParams(int nBoxMode, int nBoxValue, int nReversal, int nReferenceClose);
  int GetBoxSize() const { return m_nBox; }
  int GetReversal() const { return m_nReversal; }
  // A price of nDecimals decimals in the chart's units.
  static int Normalise(int nPrice, int nDecimals);

  // The columns anew from bars (oldest first); FALSE when none formed.
  BOOL BuildFromBars(const ZephHistData* pBars, int nCount, int nDecimals);
  BOOL BuildFromTicks(const ZephHistTick* pTicks, int nCount, int nDecimals);

  const std::vector<COXColumn>& GetColumns() const { return m_columns; }
  int GetHighestTop() const { return m_nHighest; }
  int GetLowestBottom() const { return m_nLowest; }
  double GetLargestVolume() const { return m_dLargestVolume; }
  // Before the first column forms: the records so far as one column (its
  // date, time and box bounds); FALSE once columns exist or without records.
  BOOL DescribeFirstRecord(COXColumn* pOut) const;

  // A full load: the newest chunk, and older ones until nVisible columns
  // form or the data end; the view on the newest columns. FALSE without a
  // reader or records.
  BOOL Load(COXReader reader, bool bTicks, int nDecimals, int nVisible);
  // The view moved nSteps columns older or newer, chunks read when it runs
  // off what is held (and the far side trimmed past kTrimColumns columns).
  // FALSE for negative steps, without a load, or when no column is left.
  BOOL ScrollOlder(int nSteps, int nVisible);
  BOOL ScrollNewer(int nSteps, int nVisible);
  // Live data: while the newest records are held, the last column's records
  // and anything newer read again; a view at the newest stays there.
  BOOL RefreshNewest(int nVisible);
  bool IsOldestReached() const { return m_bOldest; }
  bool IsNewestIncluded() const { return m_bNewest; }
  // Columns after the view while the newest records are held (else -1, FALSE).
  BOOL GetHiddenNewerCount(int* pCount) const;
  int GetStoredCount() const { return int(m_records.size()); }
  const std::vector<ZephHistData>& GetStoredRecords() const { return m_records; }
  static COXPosition PositionOf(const ZephHistData& r) { return {r.date, r.time, r.sequence}; }

  // The view: nVisible columns from nFirst (clamped to the columns).
  void SetView(int nFirst, int nVisible);
  int GetFirstVisible() const { return m_nFirst; }
  int GetVisibleCount() const { return m_nVisible; }
  // Moves the view by columns (negative: older); FALSE when it did not move.
  BOOL Scroll(int nColumns);

 private:
  void Reset();
  void StartState();
  // The columns anew from the stored records.
  BOOL Rebuild();
  void LoadOlder(const COXPosition* pFrom, int nKeepAfter, int nWanted);
  void LoadNewer(const COXPosition& from, int nNewFirst, int nWanted);
  // Frees the records and columns before the view, or after it.
  void TrimOlder();
  void TrimNewer();
  void PlaceAtNewest(bool bWasAtNewest, int nVisible);
  void AddTick(int nDate, int nTime, int p, double dVolume, int nIndex);
  void AddBar(int nDate, int nTime, int H, int L, int C, double dVolume, int nIndex);
  int Lower(int p) const { return m_nBox * (p / m_nBox); }
  int Upper(int p) const { return m_nBox * ((p + m_nBox - 1) / m_nBox); }
  // A record (a tick: H and L its price): the largest volume kept; after the
  // first column, the columns extended (FALSE); before it, the start's date,
  // time, extremes and count taken (TRUE).
  bool TakeRecord(int nDate, int nTime, int H, int L, double dVolume, int nIndex);
  // The first column, of the start's records.
  void FirstColumn(bool bRising, int nBottom, int nTop, int nOpen, int nLast, int nIndex);
  // A record after it: the last column extended, or a reversal's new column
  // of that record.
  void Extend(int nDate, int nTime, int H, int L, int nIndex);
  void NewColumn(bool bRising, int nDate, int nTime, int nBottom, int nTop, int H, int L, int nIndex);

  int m_nBox = 1, m_nReversal = 3;
  std::vector<COXColumn> m_columns;
  int m_nHighest = 0, m_nLowest = 0;
  double m_dLargestVolume = -1.0;
  int m_nFirst = 0, m_nVisible = 0;
  COXReader m_reader;
  std::vector<ZephHistData> m_records;  // oldest first
  bool m_bTicks = false;
  int m_nDecimals = 2;
  bool m_bOldest = false, m_bNewest = false;
  // The build's state.
  int m_nDir = -1;
  int m_nStartDate = 0, m_nStartTime = 0, m_nStartOpen = 0, m_nStartHigh = 0, m_nStartLow = 0, m_nStartCount = 0;
  int m_nRef = 0, m_nBoundHigh = 0, m_nBoundLow = 0, m_nFirstHigh = 0, m_nFirstLow = 0;
  int m_nSeqDate = 0, m_nSeq = 0;
};
