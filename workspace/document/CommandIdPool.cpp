#include "CommandIdPool.h"

void CCommandIdPool::SetRange(UINT nFirst, UINT nEnd) {
  m_nFirst = nFirst;
  m_nEnd = nEnd < nFirst ? nFirst : nEnd;
  Reset();
}

void CCommandIdPool::Reset() {
  m_entries.clear();
  m_nLast = 0;
}

UINT CCommandIdPool::Alloc(LPCSTR lpszUrl, LPCSTR lpszText, LPCSTR lpszDesc) {
  const UINT n = m_nEnd - m_nFirst;
  if (n == 0 || m_entries.size() >= n) return 0;
  UINT id = m_nLast;
  do {
    id = (id < m_nFirst || id + 1 >= m_nEnd) ? m_nFirst : id + 1;
  } while (m_entries.count(id));
  m_entries[id] = Entry{lpszUrl ? lpszUrl : "", lpszText ? lpszText : "", lpszDesc ? lpszDesc : ""};
  m_nLast = id;
  return id;
}

BOOL CCommandIdPool::Lookup(UINT nID, Entry& entry) const {
  auto it = m_entries.find(nID);
  if (it == m_entries.end()) return FALSE;
  entry = it->second;
  return TRUE;
}
