#include "afxfile.h"

#include <cstring>
#include <string>

#include "ArchiveMaps.h"

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode) {
  if (nBufSize < 128) nBufSize = 128;
  m_nBufSize = UINT(nBufSize);
  if (pFile) m_strFileName = pFile->GetFilePath();
  if (lpBuf) {
    m_lpBufStart = static_cast<BYTE*>(lpBuf);
    m_bUserBuf = TRUE;
  } else {
    m_lpBufStart = new BYTE[m_nBufSize];
  }
  // Loading: [cur, max) is what is read but not yet taken. Storing: [start, cur)
  // is what waits to be written and max is the end of the buffer.
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    // A destructor cannot throw: a failing final flush is reported and dropped.
    try {
      Close();
    } catch (CException* e) {
      e->ReportError();
      e->Delete();
    }
  }
  Abort();
  if (!m_bUserBuf) delete[] m_lpBufStart;
  delete m_pMaps;
}

CArchiveMaps& CArchive::Maps() {
  if (!m_pMaps) m_pMaps = new CArchiveMaps;
  return *m_pMaps;
}

UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = UINT(-1);  // only once per object
  return nResult;
}

void CArchive::FlushBuffer() {
  if (m_lpBufCur != m_lpBufStart) {
    UINT n = UINT(m_lpBufCur - m_lpBufStart);
    m_lpBufCur = m_lpBufStart;
    m_pFile->Write(m_lpBufStart, n);
  }
}

// Makes at least nBytesNeeded more bytes than are buffered available, or throws
// endOfFile.
void CArchive::FillBuffer(UINT nBytesNeeded) {
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  UINT left = UINT(m_lpBufMax - m_lpBufCur);
  UINT total = left + nBytesNeeded;
  if (total > m_nBufSize) AfxThrowArchiveException(CArchiveException::bufferFull, m_strFileName);
  if (left && m_lpBufCur != m_lpBufStart) memmove(m_lpBufStart, m_lpBufCur, left);
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = m_lpBufStart + left;
  while (UINT(m_lpBufMax - m_lpBufCur) < total) {
    UINT got = m_pFile->Read(m_lpBufMax, m_nBufSize - UINT(m_lpBufMax - m_lpBufStart));
    if (got == 0) break;
    m_lpBufMax += got;
  }
  if (UINT(m_lpBufMax - m_lpBufCur) < total) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

CArchive& CArchive::WriteRaw(const void* p, UINT n) {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  if (m_lpBufCur + n > m_lpBufMax) FlushBuffer();
  memcpy(m_lpBufCur, p, n);
  m_lpBufCur += n;
  return *this;
}

CArchive& CArchive::ReadRaw(void* p, UINT n) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  if (m_lpBufCur + n > m_lpBufMax) FillBuffer(n - UINT(m_lpBufMax - m_lpBufCur));
  memcpy(p, m_lpBufCur, n);
  m_lpBufCur += n;
  return *this;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (nMax == 0) return 0;
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    UINT avail = UINT(m_lpBufMax - m_lpBufCur);
    if (avail == 0) {
      UINT rest = nMax - done;
      if (rest >= m_nBufSize) {  // large reads go straight to the caller
        UINT got = m_pFile->Read(out + done, rest);
        if (got == 0) break;
        done += got;
        continue;
      }
      m_lpBufCur = m_lpBufMax = m_lpBufStart;
      UINT got = m_pFile->Read(m_lpBufStart, m_nBufSize);
      if (got == 0) break;
      m_lpBufMax += got;
      avail = got;
    }
    UINT n = nMax - done < avail ? nMax - done : avail;
    memcpy(out + done, m_lpBufCur, n);
    m_lpBufCur += n;
    done += n;
  }
  return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (nMax == 0) return;
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  if (nMax >= m_nBufSize) {
    FlushBuffer();
    m_pFile->Write(in, nMax);
    return;
  }
  while (nMax > 0) {
    UINT room = UINT(m_lpBufMax - m_lpBufCur);
    if (room == 0) {
      FlushBuffer();
      room = m_nBufSize;
    }
    UINT n = nMax < room ? nMax : room;
    memcpy(m_lpBufCur, in, n);
    m_lpBufCur += n;
    in += n;
    nMax -= n;
  }
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsLoading()) {
    // Give back to the file what was read ahead but not taken.
    if (m_lpBufMax != m_lpBufCur) m_pFile->Seek(-LONGLONG(m_lpBufMax - m_lpBufCur), CFile::current);
    m_lpBufCur = m_lpBufMax;
  } else {
    if (m_lpBufCur != m_lpBufStart) {
      FlushBuffer();
      m_pFile->Flush();
    }
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

void CArchive::WriteString(LPCSTR lpsz) {
  if (lpsz) Write(lpsz, UINT(strlen(lpsz)));
}

// Takes a "\n", or a "\r" with the "\n" after it, as the end of a line.
LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  UINT nRead = 0;
  BYTE ch = 0;
  while (nRead < nMax) {
    if (Read(&ch, 1) == 0) {
      if (nRead == 0) return nullptr;
      break;
    }
    if (ch == '\n') break;
    if (ch == '\r') {
      if (Read(&ch, 1) == 1 && ch != '\n') --m_lpBufCur;  // not a line end after all: keep it
      break;
    }
    lpsz[nRead++] = char(ch);
  }
  lpsz[nRead] = '\0';
  return lpsz;
}

BOOL CArchive::ReadString(CString& rString) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  std::string line;
  BYTE ch = 0;
  bool any = false;
  while (Read(&ch, 1) == 1) {
    any = true;
    if (ch == '\n') break;
    if (ch == '\r') {
      if (Read(&ch, 1) == 1 && ch != '\n') --m_lpBufCur;
      break;
    }
    line += char(ch);
  }
  rString = CString(line.data(), int(line.size()));
  return any;
}

DWORD_PTR CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  if (dwCount != 0xFFFFFFFF) return dwCount;
  ULONGLONG qwCount;
  *this >> qwCount;
  return DWORD_PTR(qwCount);
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << WORD(dwCount);
    return;
  }
  *this << WORD(0xFFFF);
  if (dwCount < 0xFFFFFFFF) {
    *this << DWORD(dwCount);
    return;
  }
  *this << DWORD(0xFFFFFFFF);
  *this << ULONGLONG(dwCount);
}

// --- texts ---

namespace {

// The class library's length prefix: a BYTE below 0xFF, else 0xFF and a WORD
// below 0xFFFE (0xFFFE marks a UTF-16 text), else 0xFF, 0xFFFF and a DWORD.
void WriteStringLength(CArchive& ar, UINT nLength) {
  if (nLength < 0xFF) {
    ar << BYTE(nLength);
  } else if (nLength < 0xFFFE) {
    ar << BYTE(0xFF) << WORD(nLength);
  } else {
    ar << BYTE(0xFF) << WORD(0xFFFF) << DWORD(nLength);
  }
}

ULONGLONG ReadStringLength(CArchive& ar) {
  BYTE bLen;
  ar >> bLen;
  if (bLen < 0xFF) return bLen;
  WORD wLen;
  ar >> wLen;
  if (wLen == 0xFFFE)  // UTF-16 texts are not written by this program
    AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  if (wLen < 0xFFFF) return wLen;
  DWORD dwLen;
  ar >> dwLen;
  if (dwLen < 0xFFFFFFFF) return dwLen;
  ULONGLONG qwLen;
  ar >> qwLen;
  return qwLen;
}

}  // namespace

CArchive& CArchive::operator<<(LPCSTR lpsz) {
  UINT n = lpsz ? UINT(strlen(lpsz)) : 0;
  WriteStringLength(*this, n);
  Write(lpsz, n);
  return *this;
}

CArchive& operator<<(CArchive& ar, const CString& str) {
  WriteStringLength(ar, UINT(str.GetLength()));
  ar.Write(static_cast<LPCSTR>(str), UINT(str.GetLength()));
  return ar;
}

// A corrupt length must not make us allocate gigabytes: the text is read in
// chunks and a short archive ends it with endOfFile.
CArchive& operator>>(CArchive& ar, CString& str) {
  if (!ar.IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
  ULONGLONG nLength = ReadStringLength(ar);
  if (nLength > 0x7FFFFFFE) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  std::string text;
  char chunk[4096];
  while (text.size() < nLength) {
    UINT want = UINT(nLength - text.size() < sizeof(chunk) ? nLength - text.size() : sizeof(chunk));
    if (ar.Read(chunk, want) != want) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    text.append(chunk, want);
  }
  str = CString(text.data(), int(text.size()));
  return ar;
}
