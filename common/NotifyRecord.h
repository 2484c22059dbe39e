#pragma once
// The list of numbers a market-data record (message 1124) of kind 4 or 5
// carries: a 32-bit count at byte 20, then 16-bit numbers from byte 24.
#include <cstdint>
#include <cstring>

// TRUE when one of the record's first nMax numbers passes isNumber; a count
// of 0 concerns every number.
template <class Pred>
inline bool NotifyRecordListsAny(const void* pRecord, Pred isNumber, int nMax = 25) {
  if (!pRecord) return false;
  const auto* p = static_cast<const unsigned char*>(pRecord);
  int32_t n = 0;
  std::memcpy(&n, p + 20, 4);
  if (n == 0) return true;
  for (int i = 0; i < n && i < nMax; i++) {
    int16_t s = 0;
    std::memcpy(&s, p + 24 + 2 * i, 2);
    if (isNumber(s)) return true;
  }
  return false;
}

// TRUE when the record's list holds nNumber; at most 25 numbers are read.
inline bool NotifyRecordListsNumber(const void* pRecord, int nNumber) {
  return NotifyRecordListsAny(pRecord, [nNumber](int s) { return s == nNumber; });
}

class CStockKey;
// TRUE when the record's symbol id (its first 20 bytes) names the key by its
// id or its shown code, in any case.
bool NotifyRecordIsOf(const void* pRecord, const CStockKey& key);
