/*
 * Serves file reads and writes from one memory block. Position, file size and buffer size are
 * separate counters, and the bytes between file size and buffer size are spare room with no
 * defined content. Write and SetLength call GrowFile when the block is too small, and zero a gap
 * before the file size passes over it. m_bAutoDelete decides whether the block is freed here or
 * left to its supplier.
 */
#include "afxfile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(lpBuffer, nBufferSize, nGrowBytes); }

CMemFile::~CMemFile() {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);  // never leak an earlier own buffer
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
  m_nBufferSize = lpBuffer ? nBufferSize : 0;
  // Without growth the buffer's content is the file, so 100 attached bytes read back as 100. With
  // growth the buffer is just room to write in, and the file starts empty.
  m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
  m_lpBuffer = lpBuffer;
  m_bAutoDelete = FALSE;
}

// The caller takes over the block and must free it. The TRUE set here lets a block allocated by
// later writes be freed by this object.
BYTE* CMemFile::Detach() {
  BYTE* lpBuffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nFileSize = 0;
  m_nBufferSize = 0;
  m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(malloc(nBytes)); }
BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(realloc(lpMem, nBytes)); }
void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();  // a fixed buffer cannot grow
  // Grows in whole steps from the current size: 1000 bytes with a step of 1024 and a need of 2500
  // become 3048.
  SIZE_T newSize = m_nBufferSize;
  while (newSize < dwNewLen) newSize += m_nGrowBytes;
  BYTE* lpNew = m_lpBuffer ? Realloc(m_lpBuffer, newSize) : Alloc(newSize);
  // m_lpBuffer has not been changed yet, so the old contents survive a failed Realloc.
  if (!lpNew) AfxThrowMemoryException();
  m_lpBuffer = lpNew;
  m_nBufferSize = newSize;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG newPos;
  switch (nFrom) {
    case begin: newPos = lOff; break;
    case current: newPos = LONGLONG(m_nPosition) + lOff; break;
    case end: newPos = LONGLONG(m_nFileSize) + lOff; break;
    default: AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  }
  if (newPos < 0) AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  // A position past the end is allowed: Read then returns 0, and Write fills the gap.
  m_nPosition = SIZE_T(newPos);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > m_nBufferSize) GrowFile(SIZE_T(dwNewLen));
  if (dwNewLen > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, SIZE_T(dwNewLen) - m_nFileSize);
  if (dwNewLen < m_nPosition) m_nPosition = SIZE_T(dwNewLen);
  m_nFileSize = SIZE_T(dwNewLen);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  SIZE_T n = m_nFileSize - m_nPosition;
  if (n > nCount) n = nCount;
  memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return UINT(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  SIZE_T end = m_nPosition + nCount;
  if (end > m_nBufferSize) GrowFile(end);
  // Bytes between the old end and a position sought past it read as zeros.
  if (m_nPosition > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

void CMemFile::Close() {
  m_nGrowBytes = 0;
  m_nPosition = 0;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
}

void CMemFile::Abort() { Close(); }
