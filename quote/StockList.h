#pragma once
// The quote board's list of symbols, one identifier per row. The older cell
// helpers of the common library read identifiers from it while the option
// chain board paints, so the reader is inline. User-interface thread only.
#include <afx.h>

#include <cstring>
#include <vector>

class CStockList {
 public:
  static constexpr int kMaxIDLength = 19;

  // Appends an identifier; FALSE for an empty one or one longer than 19 characters.
  BOOL Add(LPCSTR lpszID) {
    const size_t n = lpszID ? std::strlen(lpszID) : 0;
    if (n == 0 || n > static_cast<size_t>(kMaxIDLength)) return FALSE;
    m_ids.emplace_back(lpszID);
    return TRUE;
  }
  void RemoveAll() { m_ids.clear(); }
  int GetCount() const { return static_cast<int>(m_ids.size()); }

  // Copies the identifier of entry nIndex with its terminating zero into
  // lpszBuf (at least 20 bytes); returns its length, 0 for a bad index.
  int GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int nFlags = 0) const {
    if (!lpszBuf || nIndex < 0 || static_cast<size_t>(nIndex) >= m_ids.size()) return 0;
    const CString& id = m_ids[static_cast<size_t>(nIndex)];
    std::memcpy(lpszBuf, id.GetString(), static_cast<size_t>(id.GetLength()) + 1);
    return id.GetLength();
  }

 private:
  std::vector<CString> m_ids;
};
