/*
 * Hands out menu command ids from a range and finds their three texts again when a command
 * arrives. Add takes the next free id after a moving cursor and wraps to the start of the range;
 * Lookup copies the texts out. Reset has to set a range before Add can succeed.
 */
#include "CommandIdPool.h"

#include <algorithm>

namespace {
// Can stand for "none" because the end of the range fits 16 bits and is itself excluded, so 65535
// is never handed out.
constexpr WORD kNoId = 65535;
}

void CCommandIdPool::Reset(UINT nFirst, UINT nEnd) {
  m_entries.clear();
  m_nFirst = static_cast<WORD>(nFirst);
  m_nEnd = static_cast<WORD>(nEnd);
  m_nCursor = m_nFirst;
}

void CCommandIdPool::Clear() {
  m_entries.clear();
  m_nCursor = m_nFirst;
}

WORD CCommandIdPool::FindFreeId() const {
  // The search begins one past the cursor. After Reset(100, 103) the ids come as 101, 102, then
  // 100 by the second loop, and then Add answers 0.
  for (UINT id = static_cast<UINT>(m_nCursor) + 1; id < m_nEnd; ++id)
    if (!m_entries.count(static_cast<WORD>(id))) return static_cast<WORD>(id);
  // The wrap-around stops at the end id too: past a full lap the cursor can
  // lie beyond the range, and the end id is never one of the pool's.
  const UINT stop = std::min<UINT>(static_cast<UINT>(m_nCursor) + 1, m_nEnd);
  for (UINT id = m_nFirst; id < stop; ++id)
    if (!m_entries.count(static_cast<WORD>(id))) return static_cast<WORD>(id);
  return kNoId;
}

UINT CCommandIdPool::Add(LPCSTR lpszText1, LPCSTR lpszText2, LPCSTR lpszText3) {
  const WORD id = FindFreeId();
  if (id == kNoId) return 0;
  auto entry = std::make_unique<Entry>();
  entry->nID = id;
  entry->strUrl = lpszText1 ? lpszText1 : "";
  entry->strText = lpszText2 ? lpszText2 : "";
  entry->strDesc = lpszText3 ? lpszText3 : "";
  m_entries[id] = std::move(entry);
  ++m_nCursor;
  return id;
}

BOOL CCommandIdPool::Lookup(UINT nID, CString& strText1, CString& strText2, CString& strText3) const {
  if (nID > 0xFFFF) return FALSE;
  auto it = m_entries.find(static_cast<WORD>(nID));
  if (it == m_entries.end()) return FALSE;
  strText1 = it->second->strUrl;
  strText2 = it->second->strText;
  strText3 = it->second->strDesc;
  return TRUE;
}

BOOL CCommandIdPool::Lookup(UINT nID, Entry& entry) const {
  if (!Lookup(nID, entry.strUrl, entry.strText, entry.strDesc)) return FALSE;
  entry.nID = static_cast<WORD>(nID);
  return TRUE;
}
