/*
 * Wraps a Win32 file handle. Open turns the mode flags into CreateFileA arguments and stores the
 * handle in m_hFile, which reading, writing, seeking and closing then use. INVALID_HANDLE_VALUE
 * there marks a closed object, and m_bCloseOnDelete tells the destructor whether to close the
 * handle. Open and GetStatus report failure by returning FALSE, while the calls that move data or
 * the file position throw through CFileException::ThrowOsError. GetStatus with a name, SetStatus,
 * Rename and Remove work on a path alone and touch no member.
 */
#include "afxfile.h"

#include <cstring>

#include "PathName.h"
#include "zwin/FileTime.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

CString FullPath(LPCSTR name) {
  char buffer[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(name, sizeof(buffer), buffer, nullptr);
  // On success n is the length without the terminator; when the buffer is too small it is the size
  // needed instead. Both that case and 0 for failure fall back to the name as given.
  if (n == 0 || n >= sizeof(buffer)) return CString(name);
  return CString(buffer, int(n));
}

CTime TimeOf(const FILETIME& ft) {
  // A zero FILETIME means the file system recorded no such time. It becomes an empty CTime rather
  // than a date in 1601.
  return ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0 ? CTime() : CTime(ft);
}

FILETIME FileTimeOf(const CTime& t) {
  // CTime counts whole seconds, so the nanosecond part is 0.
  timespec ts = {t.GetTime(), 0};
  return zwin::UnixToFileTime(ts);
}

void CopyFullName(CFileStatus& status, LPCSTR name) {
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand
  // and a longer name is cut.
  strncpy(status.m_szFullName, name, sizeof(status.m_szFullName) - 1);
  status.m_szFullName[sizeof(status.m_szFullName) - 1] = '\0';
}

}  // namespace

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  // The exception that gets thrown is a new heap object; e only carries the cause, error and name
  // out of Open.
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Destructors must not throw: a failing close is only dropped here.
CFile::~CFile() {
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) CloseHandle(m_hFile);
}

// Leaves the object either open with a full path in m_strFileName, or closed with an empty name.
// pError may be null when the caller needs no details.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != INVALID_HANDLE_VALUE) Abort();  // never leak the handle of an earlier Open
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  if (!lpszFileName || !*lpszFileName) {
    if (pError) {
      pError->m_cause = CFileException::badPath;
      // No system call has failed yet, so the error code is supplied here instead of being read
      // from GetLastError.
      pError->m_lOsError = ERROR_INVALID_NAME;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_strFileName = FullPath(lpszFileName);

  DWORD access = 0;
  // The low two bits are one access value, not separate flags, hence a switch on the masked
  // number.
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
  }
  DWORD share = 0;
  switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // shareCompat, shareExclusive
  }
  DWORD create = OPEN_EXISTING;
  // modeNoTruncate matters only together with modeCreate: OPEN_ALWAYS keeps the content of an
  // existing file, CREATE_ALWAYS empties it. Without modeCreate the file must already exist.
  if (nOpenFlags & modeCreate) create = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  DWORD flags = FILE_ATTRIBUTE_NORMAL;
  if (nOpenFlags & osNoBuffer) flags |= FILE_FLAG_NO_BUFFERING;
  if (nOpenFlags & osWriteThrough) flags |= FILE_FLAG_WRITE_THROUGH;
  if (nOpenFlags & osRandomAccess) flags |= FILE_FLAG_RANDOM_ACCESS;
  if (nOpenFlags & osSequentialScan) flags |= FILE_FLAG_SEQUENTIAL_SCAN;
  // The last field is bInheritHandle: child processes can inherit the handle unless modeNoInherit
  // is given.
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) == 0};

  HANDLE h = CreateFileA(lpszFileName, access, share, &sa, create, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (pError) {
      // Read before the string assignment below, as later calls may overwrite the thread's last
      // error.
      pError->m_lOsError = LONG(GetLastError());
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    m_strFileName.Empty();
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

CString CFile::GetFileName() const { return CString(zafx::FileNamePart(m_strFileName)); }

CString CFile::GetFileTitle() const {
  LPCSTR name = zafx::FileNamePart(m_strFileName);
  return CString(name, zafx::TitleLength(name));
}

CString CFile::GetFilePath() const { return m_strFileName; }
// Changes the stored name only; neither the open handle nor the file on disk is affected.
void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER zero, pos;
  zero.QuadPart = 0;
  // A move by zero from the current position changes nothing but reports where the pointer is.
  if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
    CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
  return ULONGLONG(pos.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  LARGE_INTEGER distance, pos;
  distance.QuadPart = lOff;
  // nFrom is handed on as the Win32 move method, so it must have the value of FILE_BEGIN,
  // FILE_CURRENT or FILE_END (0, 1 or 2).
  if (!SetFilePointerEx(m_hFile, distance, &pos, nFrom))
    CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
  return ULONGLONG(pos.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  // SetEndOfFile cuts or extends the file at the current position, so the pointer has to move
  // first. It stays at the new end afterwards.
  Seek(LONGLONG(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile)) CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(m_hFile, &size)) CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
  return ULONGLONG(size.QuadPart);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
    CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
  // May be less than nCount near the end of the file, and is 0 at the end; neither is an error.
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
    CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
  // A write that succeeds but stores fewer bytes counts as a full disk. There is no system error
  // to pass on, hence -1.
  if (written != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush() {
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  if (!FlushFileBuffers(m_hFile)) CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
}

void CFile::Close() {
  bool failed = false;
  DWORD error = 0;
  if (m_hFile != INVALID_HANDLE_VALUE && !CloseHandle(m_hFile)) {
    failed = true;
    // Saved at once, because the string work below could change the last error.
    error = GetLastError();
  }
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  // The object is reset to closed before anything is thrown, so the name is copied first for the
  // exception.
  CString name = m_strFileName;
  m_strFileName.Empty();
  if (failed) CFileException::ThrowOsError(LONG(error), name);
}

// Closes like Close but drops a failure instead of throwing, which lets Open call it before
// reusing the object.
void CFile::Abort() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  rStatus = CFileStatus();
  CopyFullName(rStatus, m_strFileName);
  if (m_hFile == INVALID_HANDLE_VALUE) return FALSE;
  FILETIME created, accessed, written;
  LARGE_INTEGER size;
  if (!GetFileTime(m_hFile, &created, &accessed, &written) || !GetFileSizeEx(m_hFile, &size)) return FALSE;
  rStatus.m_size = ULONGLONG(size.QuadPart);
  if (!m_strFileName.IsEmpty()) {
    // Times and size come from the handle, the attributes from the stored path. If that lookup
    // fails the result is FALSE with the name and size already filled in.
    DWORD attributes = GetFileAttributesA(m_strFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
    // FILE_ATTRIBUTE_NORMAL only says that no other flag is set, so it is stored as 0: 0x80
    // becomes 0, while 0x21 stays 0x21.
    rStatus.m_attribute = BYTE(attributes & ~DWORD(FILE_ATTRIBUTE_NORMAL));
  }
  rStatus.m_ctime = TimeOf(created);
  rStatus.m_atime = TimeOf(accessed);
  rStatus.m_mtime = TimeOf(written);
  return TRUE;
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
  rStatus = CFileStatus();
  if (!lpszFileName || !*lpszFileName) return FALSE;
  CopyFullName(rStatus, FullPath(lpszFileName));
  WIN32_FIND_DATAA data;
  // Reads the directory entry without opening the file, so another program's sharing mode does not
  // get in the way.
  HANDLE hFind = FindFirstFileA(lpszFileName, &data);
  if (hFind == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(hFind);
  rStatus.m_attribute = BYTE(data.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_NORMAL));
  // The cast comes before the shift because a 32-bit value cannot be shifted by 32. High 1 and low
  // 5 give 4294967301.
  rStatus.m_size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  rStatus.m_ctime = TimeOf(data.ftCreationTime);
  rStatus.m_atime = TimeOf(data.ftLastAccessTime);
  rStatus.m_mtime = TimeOf(data.ftLastWriteTime);
  return TRUE;
}

void CFile::SetStatus(LPCSTR lpszFileName, const CFileStatus& status) {
  DWORD current = GetFileAttributesA(lpszFileName);
  if (current == INVALID_FILE_ATTRIBUTES) CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
  DWORD wanted = status.m_attribute;
  // A read-only file must lose the flag before its times can change.
  if (wanted != current && (current & FILE_ATTRIBUTE_READONLY)) {
    // An attribute byte of 0 means no flags, which Windows expects as FILE_ATTRIBUTE_NORMAL.
    if (!SetFileAttributesA(lpszFileName, wanted ? wanted : FILE_ATTRIBUTE_NORMAL))
      CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
  }
  // A zero modification time leaves all three times alone. When it is set, a zero creation or
  // access time is passed as null and stays unchanged.
  if (status.m_mtime.GetTime() != 0) {
    HANDLE h = CreateFileA(lpszFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
    FILETIME written = FileTimeOf(status.m_mtime);
    FILETIME accessed = FileTimeOf(status.m_atime);
    FILETIME created = FileTimeOf(status.m_ctime);
    BOOL ok = SetFileTime(h, status.m_ctime.GetTime() ? &created : nullptr,
                          status.m_atime.GetTime() ? &accessed : nullptr, &written);
    // Taken before CloseHandle, which may replace the last error.
    DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) CFileException::ThrowOsError(LONG(error), lpszFileName);
  }
  // A file that was not read-only gets its attributes last: with read-only set earlier, the open
  // for writing above would be refused.
  if (wanted != current && !(current & FILE_ATTRIBUTE_READONLY)) {
    if (!SetFileAttributesA(lpszFileName, wanted ? wanted : FILE_ATTRIBUTE_NORMAL))
      CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
  }
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  if (!MoveFileA(lpszOldName, lpszNewName)) CFileException::ThrowOsError(LONG(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName) {
  if (!DeleteFileA(lpszFileName)) CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
}
