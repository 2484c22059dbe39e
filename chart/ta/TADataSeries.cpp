/*
 * Holds one contiguous block of fixed-size records with the counts that tell which of them have
 * data, and fills the newest one from the quote cache. The constructor allocates the block once;
 * SetRange later changes the counts over it, and GetRecordAt checks an index against the allocated
 * bytes. UpdateInstantRecord finds the last record with data and hands it to GetInstantValue,
 * which picks the cache call by data type. RefreshMinuteTAData takes another path: it writes no
 * record here and just has the cache do its work.
 */
#include "TADataSeries.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "TAStockKeyBase.h"

// Bytes in a record of the kind: kind 0 gives 48, kind 6 gives 4. An unknown kind gives 0, which
// the constructor and GetRecordAt both take as no record at all.
int CTADataSeries::RecordSizeOf(int nKind) {
  static constexpr int kSizes[] = {48, 32, 16, 24, 32, 40, 4};
  return nKind >= 0 && nKind <= kTAData ? kSizes[nKind] : 0;
}

CTADataSeries::CTADataSeries(int nType, const CString& strParam, int nKind, int nWindow, int nUsed, int nBase,
                             const void* pSource)
    : m_nType(nType), m_strParam(strParam), m_nKind(nKind), m_nWindow(nWindow), m_nUsed(nUsed), m_nBase(nBase) {
  // Widened before the addition, so two large int counts cannot overflow ahead of the sign test.
  const long long n = static_cast<long long>(nWindow) + nBase;
  const int size = RecordSizeOf(nKind);
  if (size <= 0 || n <= 0) return;
  m_nBytes = static_cast<size_t>(n) * static_cast<size_t>(size);
  unsigned char* p = new (std::nothrow) unsigned char[m_nBytes];
  if (!p) {
    m_nBytes = 0;
    return;
  }
  if (pSource)
    std::memcpy(p, pSource, m_nBytes);
  else
    std::memset(p, 0, m_nBytes);
  m_block.reset(p);  // freed with delete[]
}

std::shared_ptr<CTADataSeries> CTADataSeries::Create(int nType, const CString& strParam, int nKind, int nWindow,
                                                     int nUsed, int nBase, const void* pSource) {
  auto* p = new (std::nothrow) CTADataSeries(nType, strParam, nKind, nWindow, nUsed, nBase, pSource);
  // A positive size without a block means an unknown kind or no memory, and the caller gets null.
  // A size of zero or less needs no block, so that series is returned.
  if (p && !p->HasBlock() && p->GetSize() > 0) {
    delete p;
    p = nullptr;
  }
  return std::shared_ptr<CTADataSeries>(p);
}

void CTADataSeries::Swap(CTADataSeries& o) {
  std::swap(m_nType, o.m_nType);
  std::swap(m_strParam, o.m_strParam);
  std::swap(m_nKind, o.m_nKind);
  std::swap(m_nWindow, o.m_nWindow);
  std::swap(m_nUsed, o.m_nUsed);
  std::swap(m_nBase, o.m_nBase);
  std::swap(m_nBytes, o.m_nBytes);
  std::swap(m_block, o.m_block);
}

void CTADataSeries::SetRange(int nWindow, int nUsed, int nBase) {
  m_nWindow = nWindow;
  m_nUsed = nUsed;
  m_nBase = nBase;
}

void* CTADataSeries::GetRecordAt(int i) const {
  const int size = GetRecordSize();
  // With 10 records of 48 bytes the block has 480: index 9 ends at 480 and passes, index 10 would
  // end at 528 and gives null.
  if (!m_block || i < 0 || size <= 0 || static_cast<size_t>(i + 1) * size > m_nBytes) return nullptr;
  return m_block.get() + static_cast<size_t>(i) * size;
}

BOOL CTADataSeries::GetInstantValue(CStockKey* pKey, int nType, const CString& strParam, void* pRecord, bool* pPair) {
  if (!pKey || !pRecord) return FALSE;
  const bool pair = nType >= 11 && nType <= 15;
  // Told before the cache is asked, so the caller knows the record's shape on FALSE too and can
  // clear the right number of bytes.
  if (pPair) *pPair = pair;
  auto* two = static_cast<TAData_2*>(pRecord);
  auto* one = static_cast<TAData_1*>(pRecord);
  switch (nType) {
    case 11: case 12: return pKey->GetInstant_InOut(two, nType);
    case 13: return pKey->GetInstant_OpenBidAsk(two, std::atoi(strParam) != 0);
    case 14: return pKey->GetInstant_BidAsk(two);
    case 15: return pKey->GetInstant_AvgBidAsk(two);
    case 16: return pKey->GetInstant_AvgTrade(one);
    case 22: return pKey->GetInstant_OI(one);
    case 23: return pKey->GetInstant_BasDif(one);
    case 24: return pKey->GetInstant_InnerValue(one);
    case 59: return pKey->GetInstant_StockValue(one);
    default: break;
  }
  using Fn = BOOL (CTAStockKey::*)(TAData_1*) const;
  static const Fn kOptions[] = {
      &CTAStockKey::GetInstant_TimeValue,  &CTAStockKey::GetInstant_Volatility,
      &CTAStockKey::GetInstant_Delta,      &CTAStockKey::GetInstant_Gamma,
      &CTAStockKey::GetInstant_Theta,      &CTAStockKey::GetInstant_Vega,
      &CTAStockKey::GetInstant_Rho,        &CTAStockKey::GetInstant_TheoryPrice,
      &CTAStockKey::GetInstant_ProbVolatility, &CTAStockKey::GetInstant_VolatilityImply,
      &CTAStockKey::GetInstant_ProbVolatilityImply, &CTAStockKey::GetInstant_RatioVol,
      &CTAStockKey::GetInstant_OIPC};
  // The table's order is the mapping: type 28 takes entry 0, type 30 entry 2 (delta), type 40 the
  // last of the 13.
  if (nType >= 28 && nType <= 40) return (pKey->*kOptions[nType - 28])(one);
  return FALSE;
}

bool CTADataSeries::UpdateInstantRecord(CStockKey* pKey) {
  const int last = GetEndPos() - 1;
  if (last < 0 || last >= GetSize()) return true;
  if (!pKey || !pKey->IsQuoteValid()) return false;
  if (pKey->GetTickCurrentIndex(1) == 0) return true;  // no trade today yet
  void* pRec = GetRecordAt(last);
  if (!pRec) return false;
  // A type GetInstantValue does not serve has to leave here: its FALSE would otherwise clear a
  // record that was filled another way.
  const bool served = (m_nType >= 11 && m_nType <= 16) || (m_nType >= 22 && m_nType <= 24) ||
                      (m_nType >= 28 && m_nType <= 40) || m_nType == 59;
  if (!served) return true;
  bool pair = false;
  // A failed call must not leave yesterday's values in today's record.
  if (!GetInstantValue(pKey, m_nType, m_strParam, pRec, &pair))
    std::memset(pRec, 0, pair ? sizeof(TAData_2) : sizeof(TAData_1));
  return true;
}

bool CTADataSeries::RefreshMinuteTAData(CStockKey* pKey, int nFreq) const {
  if (!pKey || !pKey->IsQuoteValid()) return false;
  // The type's tick fields and count of the cache's minute records.
  const int symbolType = pKey->GetSymbolType();
  // Starting values for the cases below: types 14 and 15 keep both counts, type 16 lowers the
  // field count to 1.
  int count = 2;
  int fields[2] = {0, 0};
  int nFields = 2;
  switch (m_nType) {
    case 11:
      if (symbolType == 1) {
        count = 1;
        fields[0] = 51, fields[1] = 53;
      } else if (symbolType >= 2 && symbolType <= 4) {
        count = 4;
        fields[0] = 15, fields[1] = 14;
      } else {
        count = 0;
      }
      break;
    case 14: fields[0] = 40, fields[1] = 42; break;
    case 15: fields[0] = 117, fields[1] = 118; break;
    case 16: fields[0] = 119, nFields = 1; break;
    case 17: count = 6, fields[0] = 56, fields[1] = 57; break;
    case 18: count = 6, fields[0] = 59, fields[1] = 60; break;
    case 19: count = 7, fields[0] = 61, fields[1] = 62; break;
    case 23: count = 1, fields[0] = 66, nFields = 1; break;
    default: return false;
  }
  void* p = nullptr;
  pKey->GetNewTAMinTickData(m_nType, count, fields, nFields, nFreq, &p);
  delete[] static_cast<unsigned char*>(p);
  return true;
}
