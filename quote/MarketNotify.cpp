/*
 * Decides whether a notification record concerns a given key and series, first by id and then by
 * the record's kind.
 */
#include "MarketNotify.h"

#include <cstdint>
#include <cstring>

#include "NotifyRecord.h"
#include "zephStock.h"

namespace {
// Series numbers from byte 24 of the record's 472 bytes.
constexpr int kMaxSeries = (472 - 24) / 2;
}  // namespace

BOOL IsSeriesNotifyForKey(int nKind, const void* record, CStockKey* pKey, const std::function<bool(int)>& isSeries) {
  if (!pKey || !record) return FALSE;
  // The id field may fill all 20 bytes, so the extra zero byte ends the text.
  char id[21] = {};
  std::memcpy(id, record, 20);
  CString strID, strRead;
  pKey->GetID(strID);
  pKey->GetReadID(strRead);
  if (strID.CompareNoCase(id) != 0 && strRead.CompareNoCase(id) != 0) return FALSE;
  const auto* p = static_cast<const unsigned char*>(record);
  if (nKind == 3) return TRUE;
  // The bound is (472 - 24) / 2 = 224 series numbers.
  if (nKind == 4 || nKind == 5) return NotifyRecordListsAny(record, isSeries, kMaxSeries) ? TRUE : FALSE;
  if (nKind == 6) {
    int16_t s = 0;
    std::memcpy(&s, p + 20, 2);
    return isSeries(s);
  }
  return FALSE;
}
