/*
 * Records are matched by a linear scan over text and both numbers, a null text counting as an
 * empty one. Add runs the same search first, so it never puts in a second record of an equal key.
 */
#include "QueryRecord.h"

#include <cstring>

BOOL QueryRecord::IsKey(LPCSTR lpszKey, int nKey1, int nKey2) const {
  return std::strcmp(m_strKey, lpszKey ? lpszKey : "") == 0 && m_nKey1 == nKey1 && m_nKey2 == nKey2;
}

void QueryRecord::Reset() {
  m_strTextA.Empty();
  m_strTextB.Empty();
  // The same value a new record starts with. The key is left alone, so the store still finds the
  // record.
  m_nNumber = 999;
  std::memset(m_blockA, 0, sizeof m_blockA);
  std::memset(m_blockB, 0, sizeof m_blockB);
}

BOOL CQueryRecordStore::Add(const std::shared_ptr<QueryRecord>& pRecord) {
  if (!pRecord || Find(pRecord->m_strKey, pRecord->m_nKey1, pRecord->m_nKey2)) return FALSE;
  m_records.push_back(pRecord);
  return TRUE;
}

std::shared_ptr<QueryRecord> CQueryRecordStore::Find(LPCSTR lpszKey, int nKey1, int nKey2) const {
  for (const auto& r : m_records)
    if (r->IsKey(lpszKey, nKey1, nKey2)) return r;
  return nullptr;
}

std::vector<std::shared_ptr<QueryRecord>> CQueryRecordStore::FindByName(LPCSTR lpszName) const {
  std::vector<std::shared_ptr<QueryRecord>> out;
  for (const auto& r : m_records)
    if (std::strcmp(r->m_strKey, lpszName ? lpszName : "") == 0) out.push_back(r);
  return out;
}
