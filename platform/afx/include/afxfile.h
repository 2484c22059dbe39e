#pragma once
// CException and its kinds, the TRY/CATCH macros, CFile, CStdioFile, CMemFile,
// CFileFind and CArchive. Exceptions are thrown as pointers, as the class
// library throws them: `catch (CException* e) { ...; e->Delete(); }`.
#include <windows.h>

#include <globalmem.h>

#include "afxobject.h"
#include "afxstr.h"
#include "afxtime.h"

class CArchive;

// --- exceptions ---

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override = default;

  // Frees an exception that was thrown with new; a static one stays. Inside a
  // CATCH block the block frees it when it ends, so Delete there is harmless.
  void Delete();

  // The text of the error into lpszError (at most nMaxError bytes with the
  // terminating zero); FALSE when there is no text.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
  // Shows the error text. Until message boxes exist it goes to stderr; the
  // answer is IDOK (1). nType is the message box style (MB_OK = 0).
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
  BOOL m_bHeldByCatch = FALSE;  // set while a CATCH block owns it
};

// Exceptions with a fixed text.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)

 public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

 protected:
  virtual LPCSTR GetText() const = 0;
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR GetText() const override { return "Out of memory."; }
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)

 public:
  explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR GetText() const override { return "An unsupported operation was attempted."; }
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)

 public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR GetText() const override { return "Encountered an improper argument."; }
};

class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCSTR GetText() const override { return "A required resource was unavailable."; }
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = NULL)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

  // The cause for a Windows error code (GetLastError).
  static int OsErrorToException(LONG lOsError);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = NULL);

  // "<file> was not found." and the like.
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

 public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    bufferFull
  };

  explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = NULL)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}

  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = NULL);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = NULL);

// The class library's exception macros on C++ exceptions. The exception caught
// by CATCH is freed when the block ends unless THROW_LAST passes it on.
struct AFX_EXCEPTION_LINK {
  CException* m_pException = nullptr;
  AFX_EXCEPTION_LINK() = default;
  AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
  AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
  void Hold(CException* e) {
    m_pException = e;
    if (e) e->m_bHeldByCatch = TRUE;
  }
  void Release() {
    if (m_pException) m_pException->m_bHeldByCatch = FALSE;
    m_pException = nullptr;
  }
  ~AFX_EXCEPTION_LINK() {
    CException* e = m_pException;
    Release();
    if (e) e->Delete();
  }
};

#define TRY                          \
  {                                  \
    AFX_EXCEPTION_LINK _afxExceptionLink; \
    try {
#define CATCH(class, e)  \
  }                      \
  catch (class * e) {    \
    _afxExceptionLink.Hold(e);
#define AND_CATCH(class, e) \
  }                         \
  catch (class * e) {       \
    _afxExceptionLink.Hold(e);
#define END_CATCH \
  }               \
  }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define END_TRY            \
  }                        \
  catch (CException * e) { \
    e->Delete();           \
  }                        \
  }
#define THROW(e) throw e
#define THROW_LAST() (_afxExceptionLink.Release(), throw)

// --- files ---

struct CFileStatus {
  CTime m_ctime;  // creation
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  BYTE m_padding = 0;
  char m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags {
    modeRead = 0x00000,
    modeWrite = 0x00001,
    modeReadWrite = 0x00002,
    shareCompat = 0x00000,
    shareExclusive = 0x00010,
    shareDenyWrite = 0x00020,
    shareDenyRead = 0x00030,
    shareDenyNone = 0x00040,
    modeNoInherit = 0x00080,
    modeCreate = 0x01000,
    modeNoTruncate = 0x02000,
    typeText = 0x04000,
    typeBinary = 0x08000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
                   directory = 0x10, archive = 0x20 };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile() = default;
  explicit CFile(HANDLE hFile) : m_hFile(hFile) {}
  // Opens the file or throws a CFileException.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  operator HANDLE() const { return m_hFile; }

  // FALSE (and the reason in *pError) when the file cannot be opened.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

  virtual CString GetFileName() const;   // "name.ext"
  virtual CString GetFileTitle() const;  // "name"
  virtual CString GetFilePath() const;   // the full path
  virtual void SetFilePath(LPCSTR lpszNewName);

  // The operations below throw a CFileException on failure.
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetLength() const;
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
  static void SetStatus(LPCSTR lpszFileName, const CFileStatus& status);
  static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
  static void Remove(LPCSTR lpszFileName);

  HANDLE m_hFile = INVALID_HANDLE_VALUE;

 protected:
  BOOL m_bCloseOnDelete = FALSE;
  CString m_strFileName;
};

// Lines of text. In typeText mode (the default) "\n" is written as "\r\n" and
// "\r\n" read as "\n", so files have the same bytes as on Windows; typeBinary
// keeps the bytes.
class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

  // The next line into lpsz with its "\n" (at most nMax - 1 bytes); NULL at the end.
  virtual LPSTR ReadString(LPSTR lpsz, UINT nMax);
  // The next line without its "\n"; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  virtual void WriteString(LPCSTR lpsz);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  int GetChar();  // the next translated byte, or -1 at the end
  bool Fill();
  void DropReadAhead();

  bool m_bText = true;
  char m_buffer[4096];
  UINT m_nBufPos = 0;
  UINT m_nBufLen = 0;
};

// A file in memory. It grows by nGrowBytes; a buffer attached with nGrowBytes 0
// has a fixed size and writing past it throws a CMemoryException.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // Uses the caller's buffer without copying; the caller keeps it (see Detach).
  // With nGrowBytes 0 the file is the buffer's nBufferSize bytes; otherwise it
  // starts empty and grows the buffer with realloc, so it must come from malloc.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer back (it may have moved while growing) and empties the
  // file. A buffer the file allocated itself is the caller's to free().
  BYTE* Detach();

  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override { return m_nFileSize; }
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override {}
  void Close() override;
  void Abort() override;

 protected:
  virtual BYTE* Alloc(SIZE_T nBytes);
  virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
  virtual void Free(BYTE* lpMem);
  virtual void GrowFile(SIZE_T dwNewLen);

  UINT m_nGrowBytes = 1024;
  SIZE_T m_nPosition = 0;
  SIZE_T m_nBufferSize = 0;
  SIZE_T m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;  // free the buffer in Close and the destructor
};

// A memory file in a global memory block, for the clipboard: Detach hands the
// block over (its size may exceed the data written), SetHandle reads one.
class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)

 public:
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // The block, unlocked and the caller's; the file is empty afterwards.
  HGLOBAL Detach();
  // The file becomes the block's bytes (its whole size). The block stays the
  // caller's unless the file grows it (bAllowGrow), when it may move: Detach
  // then gives the handle to keep.
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

 protected:
  BYTE* Alloc(SIZE_T nBytes) override;
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
  void Free(BYTE* lpMem) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory = NULL;
  BOOL m_bAllowGrow = TRUE;
};

// Walks the entries that match a pattern ("C:\dir\*.xml").
class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)

 public:
  CFileFind() = default;
  ~CFileFind() override;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // TRUE when something matches; call FindNextFile before looking at it.
  virtual BOOL FindFile(LPCSTR pstrName = NULL, DWORD dwUnused = 0);
  // Moves to the next match; FALSE when the match it moved to is the last one.
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFileURL() const;
  virtual CString GetRoot() const;  // the folder searched, with a trailing backslash

  virtual BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetCreationTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetLastWriteTime(CTime& refTime) const;
  virtual BOOL GetLastAccessTime(CTime& refTime) const;
  virtual BOOL GetCreationTime(CTime& refTime) const;

  virtual BOOL MatchesMask(DWORD dwMask) const;
  virtual BOOL IsDots() const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

 private:
  const WIN32_FIND_DATAA* Found() const;

  HANDLE m_hContext = NULL;
  WIN32_FIND_DATAA* m_pFoundInfo = nullptr;
  WIN32_FIND_DATAA* m_pNextInfo = nullptr;
  CString m_strRoot;
};

// --- archives ---

#ifndef VERSIONABLE_SCHEMA
#define VERSIONABLE_SCHEMA (0x80000000)
#endif

struct CArchiveMaps;

// Binary serialization into a CFile through a buffer, in the class library's
// format: scalars little-endian, texts with a 1, 3 or 7 byte length prefix,
// objects with class tags and back references.
class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
  // Closes the archive (flushes when storing) unless bNoFlushOnDelete.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being loaded; valid once per object.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Bytes read; fewer than nMax only at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  // Detaches from the file without flushing or throwing.
  void Abort();

  // Text lines: WriteString writes the text as is; ReadString stops after "\n"
  // (a "\r" before it is dropped).
  void WriteString(LPCSTR lpsz);
  LPSTR ReadString(LPSTR lpsz, UINT nMax);
  BOOL ReadString(CString& rString);

  // Element counts of the collections: a WORD, or 0xFFFF and a DWORD.
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  CObject* ReadObject(const CRuntimeClass* pClass);
  void WriteObject(const CObject* pOb);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                           DWORD* pObTag = NULL);
  void WriteClass(const CRuntimeClass* pClassRef);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Records an object that later WriteObject/ReadObject calls may refer to.
  void MapObject(const CObject* pOb);
  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) {}
  void SetLoadParams(UINT nGrowBy = 1024) {}

  CArchive& operator<<(BYTE by) { return WriteRaw(&by, sizeof(by)); }
  CArchive& operator<<(WORD w) { return WriteRaw(&w, sizeof(w)); }
  CArchive& operator<<(LONG l) { return WriteRaw(&l, sizeof(l)); }  // also int
  CArchive& operator<<(DWORD dw) { return WriteRaw(&dw, sizeof(dw)); }  // also unsigned
  CArchive& operator<<(float f) { return WriteRaw(&f, sizeof(f)); }
  CArchive& operator<<(double d) { return WriteRaw(&d, sizeof(d)); }
  CArchive& operator<<(LONGLONG ll) { return WriteRaw(&ll, sizeof(ll)); }
  CArchive& operator<<(ULONGLONG ull) { return WriteRaw(&ull, sizeof(ull)); }
  CArchive& operator<<(short s) { return *this << WORD(s); }
  CArchive& operator<<(char ch) { return *this << BYTE(ch); }
  CArchive& operator<<(bool b) { return *this << BYTE(b ? 1 : 0); }
  // A text literal is a CString, not a bool.
  CArchive& operator<<(LPCSTR lpsz);

  CArchive& operator>>(BYTE& by) { return ReadRaw(&by, sizeof(by)); }
  CArchive& operator>>(WORD& w) { return ReadRaw(&w, sizeof(w)); }
  CArchive& operator>>(LONG& l) { return ReadRaw(&l, sizeof(l)); }
  CArchive& operator>>(DWORD& dw) { return ReadRaw(&dw, sizeof(dw)); }
  CArchive& operator>>(float& f) { return ReadRaw(&f, sizeof(f)); }
  CArchive& operator>>(double& d) { return ReadRaw(&d, sizeof(d)); }
  CArchive& operator>>(LONGLONG& ll) { return ReadRaw(&ll, sizeof(ll)); }
  CArchive& operator>>(ULONGLONG& ull) { return ReadRaw(&ull, sizeof(ull)); }
  CArchive& operator>>(short& s) { return ReadRaw(&s, sizeof(s)); }
  CArchive& operator>>(char& ch) { return ReadRaw(&ch, sizeof(ch)); }
  CArchive& operator>>(bool& b) {
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
  }

  void* m_pDocument = nullptr;  // the document being serialized (CDocument* once documents exist)
  CString m_strFileName;

 private:
  CArchive& WriteRaw(const void* p, UINT n);
  CArchive& ReadRaw(void* p, UINT n);
  void FillBuffer(UINT nBytesNeeded);
  void FlushBuffer();
  CArchiveMaps& Maps();

  CFile* m_pFile = nullptr;
  UINT m_nMode = 0;
  BOOL m_bUserBuf = FALSE;
  UINT m_nBufSize = 0;
  BYTE* m_lpBufStart = nullptr;
  BYTE* m_lpBufCur = nullptr;
  BYTE* m_lpBufMax = nullptr;
  UINT m_nObjectSchema = UINT(-1);
  CArchiveMaps* m_pMaps = nullptr;  // owned
};

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
