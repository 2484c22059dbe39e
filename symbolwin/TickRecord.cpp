/*
 * Reads the symbol id and the tick list numbers out of a raw record by byte offset. Numbers are
 * copied with memcpy, so the record needs no alignment. A null record gives an empty id, a 0 or
 * FALSE, which lets callers test the result alone.
 */
#include "TickRecord.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tickrecord {

CString SymbolID(const void* pRecord) {
  if (!pRecord) return CString();
  const char* s = static_cast<const char*>(pRecord);
  const size_t n = strnlen(s, 20);
  // A length of 20 means no terminator was found in the field, so the longest id accepted has 19
  // characters.
  return n == 20 ? CString() : CString(s, static_cast<int>(n));
}

BOOL IsFor(CStockKey* pKey, const void* pRecord, BOOL bCaseSensitive) {
  const CString id = SymbolID(pRecord);
  if (!pKey || id.IsEmpty()) return FALSE;
  CString own, shown;
  pKey->GetID(own);
  pKey->GetReadID(shown);
  for (const CString& s : {own, shown})
    if (!s.IsEmpty() && (bCaseSensitive ? id.Compare(s) : id.CompareNoCase(s)) == 0) return TRUE;
  return FALSE;
}

int ListCount(const void* pRecord) {
  if (!pRecord) return 0;
  int32_t count = 0;
  std::memcpy(&count, static_cast<const unsigned char*>(pRecord) + 20, sizeof count);
  // The clamp bounds the loop in NamesList: list 223 is read at 24 + 446 = 470 and ends with the
  // record at 472.
  return std::clamp<int32_t>(count, 0, kMaxLists);
}

BOOL NamesList(const void* pRecord, int nList) {
  const auto* p = static_cast<const unsigned char*>(pRecord);
  for (int i = 0, n = ListCount(pRecord); i < n; i++) {
    uint16_t list = 0;
    std::memcpy(&list, p + 24 + 2 * i, sizeof list);
    if (list == nList) return TRUE;
  }
  return FALSE;
}

int SingleList(const void* pRecord) {
  if (!pRecord) return 0;
  uint16_t list = 0;
  std::memcpy(&list, static_cast<const unsigned char*>(pRecord) + 20, sizeof list);
  return list;
}

}  // namespace tickrecord
