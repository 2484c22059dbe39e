#pragma once
// Texts for a reply's typed records. Dates, accounts and flags repeat down a
// reply, so a slot whose value is the one it gave last hands out that text
// again: a shared reference, not a new allocation.
#include <afx.h>

#include <cstring>
#include <string>
#include <vector>

namespace tsw {

class CRepeatTexts {
 public:
  const CString& Get(size_t slot, const std::string& v) {
    if (slot >= m_last.size()) m_last.resize(slot + 1);
    CString& last = m_last[slot];
    if (size_t(last.GetLength()) != v.size() || std::memcmp(last.GetString(), v.data(), v.size()) != 0)
      last = CString(v.data(), int(v.size()));
    return last;
  }
  void Clear() { m_last.clear(); }

 private:
  std::vector<CString> m_last;
};

}  // namespace tsw
