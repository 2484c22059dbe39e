#pragma once
// A text collected piece by piece into a buffer that grows by doubling (the
// first 1,024 characters without a reallocation), bound to the CString it
// is given back to.
#include <afx.h>

#include <string>

class CGrowTextBuffer {
 public:
  explicit CGrowTextBuffer(CString& strTarget, size_t nInitial = 1024) : m_target(strTarget) {
    m_buf.reserve(nInitial);
  }
  ~CGrowTextBuffer() { Release(); }
  CGrowTextBuffer(const CGrowTextBuffer&) = delete;
  CGrowTextBuffer& operator=(const CGrowTextBuffer&) = delete;

  void Append(LPCSTR lpszText) {
    if (lpszText) m_buf += lpszText;
  }
  void Append(const CString& strText) { m_buf.append(strText, size_t(strText.GetLength())); }
  BOOL IsEmpty() const { return m_buf.empty(); }
  CString GetText() const { return CString(m_buf.c_str()); }
  // The text into the bound string; the buffer starts again empty.
  void Release() {
    if (m_released) return;
    m_target = m_buf.c_str();
    m_released = true;
  }

 private:
  CString& m_target;
  std::string m_buf;
  bool m_released = false;
};
