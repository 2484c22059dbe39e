#pragma once
// Command ids handed out for menu entries made at run time, each with the
// address, text and description it stands for.
#include <afx.h>

#include <map>

class CCommandIdPool {
 public:
  struct Entry {
    CString strUrl, strText, strDesc;
  };

  CCommandIdPool() = default;
  // Ids nFirst up to nEnd (exclusive); empties the pool.
  void SetRange(UINT nFirst, UINT nEnd);
  void Reset();
  // The next free id after the last one given, wrapping to the first; 0 when none is free.
  UINT Alloc(LPCSTR lpszUrl, LPCSTR lpszText, LPCSTR lpszDesc);
  BOOL Lookup(UINT nID, Entry& entry) const;
  UINT GetFirst() const { return m_nFirst; }
  UINT GetEnd() const { return m_nEnd; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  UINT m_nFirst = 0, m_nEnd = 0, m_nLast = 0;
  std::map<UINT, Entry> m_entries;
};
