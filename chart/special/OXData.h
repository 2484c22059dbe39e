#pragma once
// The point-and-figure chart's columns: a symbol's records turned into X
// (rising) and O (falling) columns of fixed-size price boxes with a
// reversal. Prices are the symbol's integer prices normalised to four
// decimals; boxes and extremes are in the same units.
#include <zephStock.h>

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

class COXData {
 public:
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

  // The view: nVisible columns from nFirst (clamped to the columns).
  void SetView(int nFirst, int nVisible);
  int GetFirstVisible() const { return m_nFirst; }
  int GetVisibleCount() const { return m_nVisible; }
  // Moves the view by columns (negative: older); FALSE when it did not move.
  BOOL Scroll(int nColumns);

 private:
  void Reset();
  void StartState();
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
  // The build's state.
  int m_nDir = -1;
  int m_nStartDate = 0, m_nStartTime = 0, m_nStartOpen = 0, m_nStartHigh = 0, m_nStartLow = 0, m_nStartCount = 0;
  int m_nRef = 0, m_nBoundHigh = 0, m_nBoundLow = 0, m_nFirstHigh = 0, m_nFirstLow = 0;
  int m_nSeqDate = 0, m_nSeq = 0;
};
