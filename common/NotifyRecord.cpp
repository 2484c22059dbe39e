/*
 * Matches a record's leading 20-byte id against a stock key's two codes; a null record or empty id
 * matches nothing.
 */
#include "NotifyRecord.h"

#include "zephStock.h"

bool NotifyRecordIsOf(const void* pRecord, const CStockKey& key) {
  if (!pRecord) return false;
  const auto* p = static_cast<const char*>(pRecord);
  const CString id(p, static_cast<int>(strnlen(p, 20)));
  if (id.IsEmpty()) return false;
  CString own, shown;
  key.GetID(own);
  key.GetReadID(shown);
  return id.CompareNoCase(own) == 0 || id.CompareNoCase(shown) == 0;
}
