/*
 * Lists directory entries over FindFirstFileA, reading one entry ahead. FindFile puts the first
 * match in m_pNextInfo, and FindNextFile moves it to m_pFoundInfo, from which the getters read,
 * while fetching the one after it. The getters therefore give nothing until FindNextFile has been
 * called once.
 */
#include "afxfile.h"

#include <cstring>

#include "PathName.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::~CFileFind() { Close(); }

// Returns the object to its unused state, so FindFile can start a new search on it. Calling it
// twice does no harm, since the pointers and the handle are cleared.
void CFileFind::Close() {
  delete m_pFoundInfo;
  m_pFoundInfo = nullptr;
  delete m_pNextInfo;
  m_pNextInfo = nullptr;
  if (m_hContext && m_hContext != INVALID_HANDLE_VALUE) FindClose(m_hContext);
  m_hContext = NULL;
}

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD) {
  Close();
  if (!pstrName) pstrName = "*.*";
  if (strlen(pstrName) >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  m_pNextInfo = new WIN32_FIND_DATAA;
  m_hContext = FindFirstFileA(pstrName, m_pNextInfo);
  if (m_hContext == INVALID_HANDLE_VALUE) {
    // Kept across Close, whose cleanup may change the last error the caller will read.
    DWORD error = GetLastError();
    Close();
    SetLastError(error);
    return FALSE;
  }
  // The root is the folder part of the full path, with its trailing backslash.
  char full[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(pstrName, sizeof(full), full, nullptr);
  if (n == 0 || n >= sizeof(full)) {
    strncpy(full, pstrName, sizeof(full) - 1);
    full[sizeof(full) - 1] = '\0';
  }
  // The root is what stands before the file name part: "C:\tmp\*.txt" gives "C:\tmp\".
  m_strRoot = CString(full, int(zafx::FileNamePart(full) - full));
  return TRUE;
}

// FALSE means that no entry follows, not that none was found. With matches a and b, the first call
// makes a current and returns TRUE, the second makes b current and returns FALSE. A loop must
// handle the current entry before it stops, and make no further call after FALSE.
BOOL CFileFind::FindNextFile() {
  if (!m_hContext || m_hContext == INVALID_HANDLE_VALUE || !m_pNextInfo) return FALSE;
  if (!m_pFoundInfo) m_pFoundInfo = new WIN32_FIND_DATAA;
  WIN32_FIND_DATAA* swap = m_pFoundInfo;
  m_pFoundInfo = m_pNextInfo;
  m_pNextInfo = swap;
  return ::FindNextFileA(m_hContext, m_pNextInfo);
}

const WIN32_FIND_DATAA* CFileFind::Found() const { return m_hContext ? m_pFoundInfo : nullptr; }

ULONGLONG CFileFind::GetLength() const {
  const WIN32_FIND_DATAA* f = Found();
  // The result 0 stands both for an empty file and for no current entry.
  return f ? (ULONGLONG(f->nFileSizeHigh) << 32) | f->nFileSizeLow : 0;
}

CString CFileFind::GetFileName() const {
  const WIN32_FIND_DATAA* f = Found();
  return f ? CString(f->cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
  CString path = m_strRoot;
  // The root ends in a separator unless it is empty or DBCS-ends in a trail 0x5C.
  LPCSTR last = nullptr;
  for (LPCSTR p = path; *p; p += zwin::CharLen(p)) last = p;
  // last points at the start of the last character, so a two-byte character ending in 0x5C is seen
  // by its lead byte and still gets a separator.
  if (!last || (*last != '\\' && *last != '/')) path += '\\';
  path += GetFileName();
  return path;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  return name.Left(zafx::TitleLength(name));
}

CString CFileFind::GetFileURL() const { return CString("file://") + GetFilePath(); }

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f || !pTimeStamp) return FALSE;
  *pTimeStamp = f->ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f || !pTimeStamp) return FALSE;
  *pTimeStamp = f->ftLastAccessTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f || !pTimeStamp) return FALSE;
  *pTimeStamp = f->ftCreationTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f) return FALSE;
  refTime = CTime(f->ftLastWriteTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f) return FALSE;
  refTime = CTime(f->ftLastAccessTime);
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f) return FALSE;
  refTime = CTime(f->ftCreationTime);
  return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  const WIN32_FIND_DATAA* f = Found();
  // One shared bit is enough; the entry need not have every attribute in the mask.
  return f && (f->dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  const WIN32_FIND_DATAA* f = Found();
  if (!f || !(f->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  const char* n = f->cFileName;
  // Matches exactly "." and "..". A folder named ".git" fails on its second character.
  return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}
