#pragma once
// What the analysis windows read of a market-data record: the symbol text
// it begins with (20 bytes at most, no further than its end), for kinds 4
// and 5 the count of lists at byte 20 and 16-bit list numbers from byte 24,
// and for kind 6 the one list number at byte 20.
#include <zephStock.h>

#include <cstdint>
#include <cstring>

inline CString NotifyRecordSymbol(const void* pRecord) {
  char symbol[21] = {};
  if (pRecord) std::strncpy(symbol, static_cast<const char*>(pRecord), 20);
  return symbol;
}

// TRUE when the record names the key's symbol: its id or read id, case aside.
inline BOOL IsNotifyRecordForKey(CStockKey* pKey, const void* pRecord) {
  if (!pKey || !pRecord) return FALSE;
  const CString symbol = NotifyRecordSymbol(pRecord);
  CString id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  return id.CompareNoCase(symbol) == 0 || readId.CompareNoCase(symbol) == 0;
}

inline int NotifyRecordSingleList(const void* pRecord) {
  int16_t s = 0;
  std::memcpy(&s, static_cast<const char*>(pRecord) + 20, 2);
  return s;
}

// Kinds 4 and 5: whether the record's lists name nList; a count of 0 names every list.
inline BOOL NotifyRecordHasList(const void* pRecord, int nList) {
  if (!pRecord) return FALSE;
  const auto* p = static_cast<const unsigned char*>(pRecord);
  int32_t count = 0;
  std::memcpy(&count, p + 20, sizeof count);
  if (count <= 0) return TRUE;
  for (int i = 0; i < count && i < 64; i++) {
    uint16_t n = 0;
    std::memcpy(&n, p + 24 + 2 * i, sizeof n);
    if (n == nList) return TRUE;
  }
  return FALSE;
}
