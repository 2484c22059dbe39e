#pragma once
// Command ids handed out for menu entries made at run time, each with three
// texts the caller gives meaning to (an address, a menu text, a description).
#include <afx.h>

#include <map>
#include <memory>

class CCommandIdPool {
 public:
  struct Entry {
    WORD nID = 0;
    CString strUrl, strText, strDesc;
  };

  CCommandIdPool() = default;
  virtual ~CCommandIdPool() = default;
  CCommandIdPool(const CCommandIdPool&) = delete;
  CCommandIdPool& operator=(const CCommandIdPool&) = delete;

  // Ids nFirst up to nEnd (the end itself is never handed out); empties the pool.
  void Reset(UINT nFirst, UINT nEnd);
  // Empties the pool; the search starts over from the first id.
  void Clear();
  // A free id for the three texts, searched upwards after the last one given
  // and then from the first; 0 when the range is full.
  UINT Add(LPCSTR lpszText1, LPCSTR lpszText2, LPCSTR lpszText3);
  BOOL Lookup(UINT nID, CString& strText1, CString& strText2, CString& strText3) const;
  BOOL Lookup(UINT nID, Entry& entry) const;

  UINT GetFirst() const { return m_nFirst; }
  UINT GetEnd() const { return m_nEnd; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  WORD FindFreeId() const;

  WORD m_nFirst = 0, m_nEnd = 0, m_nCursor = 0;
  std::map<WORD, std::unique_ptr<Entry>> m_entries;
};
