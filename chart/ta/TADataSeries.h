#pragma once
// One block of the quote cache's records of one symbol and frequency: the
// chart model's bars (data type 0) or the records of a technical-analysis
// data type, with the counts that say which records hold data. A block is
// one contiguous array shared by the copies of a series. Main thread only.
#include <afx.h>

#include <memory>

#include "zephStock.h"

class CTADataSeries {
 public:
  // Record kinds: 0 bars, 1 ticks, 2-5 technical-analysis records of 1-4 values, 6 the cache's generic record.
  enum { kBars = 0, kTicks = 1, kTA1 = 2, kTA2 = 3, kTA3 = 4, kTA4 = 5, kTAData = 6 };
  static int RecordSizeOf(int nKind);

  // window + base records of the kind, zero-filled, or copied from pSource
  // (that many). An unknown kind, or no memory, leaves the block empty.
  CTADataSeries(int nType, const CString& strParam, int nKind, int nWindow, int nUsed, int nBase,
                const void* pSource);
  // The same, empty when the block could not be had (nothing is thrown).
  static std::shared_ptr<CTADataSeries> Create(int nType, const CString& strParam, int nKind, int nWindow, int nUsed,
                                               int nBase, const void* pSource);
  virtual ~CTADataSeries() = default;
  CTADataSeries(const CTADataSeries&) = default;  // shares the block
  CTADataSeries& operator=(CTADataSeries other) {
    Swap(other);
    return *this;
  }
  void Swap(CTADataSeries& other);

  int GetDataType() const { return m_nType; }
  CString GetParam() const { return m_strParam; }
  int GetKind() const { return m_nKind; }
  int GetWindowSize() const { return m_nWindow; }
  int GetUsedCount() const { return m_nUsed; }
  int GetBasePos() const { return m_nBase; }
  int GetSize() const { return m_nWindow + m_nBase; }
  // One past the last record with data.
  int GetEndPos() const { return m_nUsed + m_nBase; }
  // New counts over the same block (the size must not grow past it).
  void SetRange(int nWindow, int nUsed, int nBase);
  bool HasBlock() const { return m_block != nullptr; }
  void* GetData() const { return m_block.get(); }
  int GetRecordSize() const { return RecordSizeOf(m_nKind); }
  // Null outside the block.
  void* GetRecordAt(int i) const;
  ZephHistData* GetBars() const { return m_nKind == kBars ? static_cast<ZephHistData*>(GetData()) : nullptr; }

  // Today's value of the data type from the cache into the last record with
  // data (cleared when the cache has none). FALSE without a valid quote.
  bool UpdateInstantRecord(CStockKey* pKey);
  // An intraday chart's refresh: the cache brings the type's minute records
  // up to date (nothing is kept). FALSE without a valid quote or for a type
  // without minute records.
  bool RefreshMinuteTAData(CStockKey* pKey, int nFreq) const;
  // Today's value of a data type into a record of its shape (TAData_2 for
  // 11-15, TAData_1 for the others served); FALSE when none or another type.
  static BOOL GetInstantValue(CStockKey* pKey, int nType, const CString& strParam, void* pRecord, bool* pPair);

 private:
  int m_nType = 0;
  CString m_strParam;
  int m_nKind = 0;
  int m_nWindow = 0;
  int m_nUsed = 0;
  int m_nBase = 0;
  size_t m_nBytes = 0;
  std::shared_ptr<unsigned char[]> m_block;
};
