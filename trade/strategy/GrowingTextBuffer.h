#pragma once
// Appends pieces of text into a string's own buffer, grown in whole steps,
// so that many short appends do not copy the whole text each time.
#include <afx.h>

class CGrowingTextBuffer {
 public:
  CGrowingTextBuffer(CString* pTarget, int nStep) : m_pTarget(pTarget), m_nStep(nStep > 0 ? nStep : 1) {}
  CGrowingTextBuffer(const CGrowingTextBuffer&) = delete;
  CGrowingTextBuffer& operator=(const CGrowingTextBuffer&) = delete;
  ~CGrowingTextBuffer() { Release(); }

  // FALSE when the buffer could not be enlarged (nothing appended).
  BOOL Append(LPCSTR lpszText);
  // Gives the open buffer back to the string.
  void Release();
  // A copy of the text so far.
  CString GetText();
  int GetCapacity() const { return m_nCapacity; }

 private:
  CString* m_pTarget;
  int m_nStep;
  char* m_pBuffer = nullptr;
  int m_nLength = 0;
  int m_nCapacity = 0;
};
