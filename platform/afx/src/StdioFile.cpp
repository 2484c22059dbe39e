/*
 * Buffers reads from a CFile and, in text mode, turns "\r\n" into '\n' on the way in and '\n' into
 * "\r\n" on the way out. Reading takes bytes from m_buffer between m_nBufPos and m_nBufLen, and
 * Fill replaces them once they are used up; writes go straight to CFile. The handle may therefore
 * stand ahead of the caller, so code that writes, seeks or reports the position first allows for
 * the unread bytes.
 */
#include "afxfile.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() = default;

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_nBufPos = m_nBufLen = 0;
  // Text is the default mode: without typeBinary the translation is on, whether or not typeText
  // was given.
  m_bText = (nOpenFlags & typeBinary) == 0;
  return CFile::Open(lpszFileName, nOpenFlags & ~UINT(typeText | typeBinary), pError);
}

bool CStdioFile::Fill() {
  m_nBufPos = 0;
  m_nBufLen = CFile::Read(m_buffer, sizeof(m_buffer));
  return m_nBufLen > 0;
}

// The handle is ahead of the caller by what is still buffered; put it back
// before anything that uses the position.
void CStdioFile::DropReadAhead() {
  UINT ahead = m_nBufLen - m_nBufPos;
  m_nBufPos = m_nBufLen = 0;
  if (ahead) CFile::Seek(-LONGLONG(ahead), current);
}

int CStdioFile::GetChar() {
  if (m_nBufPos >= m_nBufLen && !Fill()) return -1;
  unsigned char c = (unsigned char)m_buffer[m_nBufPos++];
  if (m_bText && c == '\r') {
    // A '\r' that ends the buffer needs the next block before it can be judged. Fill overwrites
    // the buffer, but c already holds the byte; at end of file the lone '\r' is returned.
    if (m_nBufPos >= m_nBufLen && !Fill()) return c;
    if (m_buffer[m_nBufPos] == '\n') {
      ++m_nBufPos;
      return '\n';
    }
  }
  return c;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) AfxThrowInvalidArgException();
  UINT n = 0;
  while (n + 1 < nMax) {
    int c = GetChar();
    if (c < 0) break;
    lpsz[n++] = char(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  // Null means the end came before any byte. With nMax of 1 nothing is read and the result is an
  // empty string.
  return n == 0 && nMax > 1 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  // Tells an empty line (TRUE, empty text) from the end of the file (FALSE).
  bool any = false;
  for (;;) {
    int c = GetChar();
    if (c < 0) break;
    any = true;
    if (c == '\n') break;
    line += char(c);
  }
  rString = CString(line.data(), int(line.size()));
  return any;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
  if (!lpsz) AfxThrowInvalidArgException();
  Write(lpsz, UINT(strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT n = 0;
  if (!m_bText) {
    UINT buffered = m_nBufLen - m_nBufPos;
    if (buffered) {
      n = nCount < buffered ? nCount : buffered;
      memcpy(out, m_buffer + m_nBufPos, n);
      m_nBufPos += n;
    }
    if (n < nCount) n += CFile::Read(out + n, nCount - n);
    return n;
  }
  while (n < nCount) {
    int c = GetChar();
    if (c < 0) break;
    out[n++] = BYTE(c);
  }
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  DropReadAhead();
  const char* in = static_cast<const char*>(lpBuf);
  if (!m_bText || !memchr(in, '\n', nCount)) {
    CFile::Write(in, nCount);
    return;
  }
  std::string text;
  text.reserve(nCount + nCount / 16 + 2);
  for (UINT i = 0; i < nCount; ++i) {
    if (in[i] == '\n') text += '\r';
    text += in[i];
  }
  CFile::Write(text.data(), UINT(text.size()));
}

ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_nBufLen - m_nBufPos); }

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  // With the handle at 4096 and 96 bytes unread the caller is at 4000, so +10 becomes -86 and
  // lands on 4010.
  if (nFrom == current) lOff -= LONGLONG(m_nBufLen - m_nBufPos);
  m_nBufPos = m_nBufLen = 0;
  return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  DropReadAhead();
  CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetLength() const { return CFile::GetLength(); }

void CStdioFile::Flush() {
  DropReadAhead();
  CFile::Flush();
}

void CStdioFile::Close() {
  m_nBufPos = m_nBufLen = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_nBufPos = m_nBufLen = 0;
  CFile::Abort();
}
