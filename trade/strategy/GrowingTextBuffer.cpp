#include "GrowingTextBuffer.h"

#include <cstring>
#include <new>

BOOL CGrowingTextBuffer::Append(LPCSTR lpszText) {
  if (!m_pTarget) return FALSE;
  const int add = lpszText ? static_cast<int>(std::strlen(lpszText)) : 0;
  if (m_nCapacity < m_nLength + add + 1) {
    Release();
    // With no buffer open the string's own text is what the new one must hold.
    const int length = m_pTarget->GetLength();
    const int capacity = m_nStep * ((length + m_nStep + add) / m_nStep);
    try {
      m_pBuffer = m_pTarget->GetBuffer(capacity);
    } catch (CMemoryException* e) {
      e->Delete();
      m_pBuffer = nullptr;
    } catch (const std::bad_alloc&) {
      m_pBuffer = nullptr;
    }
    if (!m_pBuffer) return FALSE;
    m_nCapacity = capacity;
    m_nLength = length;
  }
  std::memcpy(m_pBuffer + m_nLength, lpszText ? lpszText : "", static_cast<size_t>(add) + 1);
  m_nLength = static_cast<int>(std::strlen(m_pBuffer));
  return TRUE;
}

void CGrowingTextBuffer::Release() {
  if (!m_pBuffer) return;
  m_pTarget->ReleaseBuffer(-1);
  m_pBuffer = nullptr;
  m_nLength = 0;
  m_nCapacity = 0;
}

CString CGrowingTextBuffer::GetText() {
  // The open buffer ends at its terminator, which the string learns on release.
  if (m_pBuffer) return CString(m_pBuffer);
  return m_pTarget ? *m_pTarget : CString();
}
