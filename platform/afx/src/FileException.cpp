/*
 * Translates Win32 error codes into the causes of CFileException, throws them and turns a cause
 * into text. A failed file call passes its GetLastError value to ThrowOsError, which picks the
 * cause with OsErrorToException and hands both to AfxThrowFileException. GetErrorMessage later
 * builds a sentence from the cause and the file name alone; the system code stays in the exception
 * for callers that need more detail.
 */
#include "afxfile.h"

#include <cstdio>

#include "ErrorText.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

int CFileException::OsErrorToException(LONG lOsError) {
  // Many codes share one cause, so the translation cannot be reversed: 2 and 18 both give
  // fileNotFound. Code that must tell them apart has to look at m_lOsError.
  switch (lOsError) {
    case 0: return none;
    case 2: return fileNotFound;        // ERROR_FILE_NOT_FOUND
    case 3: return badPath;             // ERROR_PATH_NOT_FOUND
    case 4: return tooManyOpenFiles;    // ERROR_TOO_MANY_OPEN_FILES
    case 5: return accessDenied;        // ERROR_ACCESS_DENIED
    case 6: return invalidFile;         // ERROR_INVALID_HANDLE
    case 11: return invalidFile;        // ERROR_BAD_FORMAT
    case 12: return accessDenied;       // ERROR_INVALID_ACCESS
    case 15: return badPath;            // ERROR_INVALID_DRIVE
    case 16: return removeCurrentDir;   // ERROR_CURRENT_DIRECTORY
    case 17: return badPath;            // ERROR_NOT_SAME_DEVICE
    case 18: return fileNotFound;       // ERROR_NO_MORE_FILES
    case 19: return accessDenied;       // ERROR_WRITE_PROTECT
    case 20: case 21: case 22: case 23: return hardIO;  // bad unit, not ready, bad command, CRC
    case 24: case 25: case 27: case 30: return badSeek;  // bad length, seek, sector, read fault
    case 26: return invalidFile;        // ERROR_NOT_DOS_DISK
    case 29: return accessDenied;       // ERROR_WRITE_FAULT
    case 32: return sharingViolation;   // ERROR_SHARING_VIOLATION
    case 33: return lockViolation;      // ERROR_LOCK_VIOLATION
    case 34: return badPath;            // ERROR_WRONG_DISK
    case 36: return tooManyOpenFiles;   // ERROR_SHARING_BUFFER_EXCEEDED
    case 38: return endOfFile;          // ERROR_HANDLE_EOF
    case 39: return diskFull;           // ERROR_HANDLE_DISK_FULL
    case 53: case 67: return badPath;   // ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME
    case 65: return accessDenied;       // ERROR_NETWORK_ACCESS_DENIED
    // A file that already exists counts as denied access, both here and for 183.
    case 80: return accessDenied;       // ERROR_FILE_EXISTS
    case 82: return accessDenied;       // ERROR_CANNOT_MAKE
    case 86: return accessDenied;       // ERROR_INVALID_PASSWORD
    case 108: return lockViolation;     // ERROR_DRIVE_LOCKED
    case 111: return badPath;           // ERROR_BUFFER_OVERFLOW
    case 112: return diskFull;          // ERROR_DISK_FULL
    case 113: return tooManyOpenFiles;  // ERROR_NO_MORE_SEARCH_HANDLES
    case 114: return invalidFile;       // ERROR_INVALID_TARGET_HANDLE
    case 123: case 124: return badPath; // ERROR_INVALID_NAME, ERROR_INVALID_LEVEL
    case 131: case 132: return badSeek; // ERROR_NEGATIVE_SEEK, ERROR_SEEK_ON_DEVICE
    case 144: return badPath;           // ERROR_DIR_NOT_ROOT
    case 145: return removeCurrentDir;  // ERROR_DIR_NOT_EMPTY
    case 161: return badPath;           // ERROR_BAD_PATHNAME
    case 167: return lockViolation;     // ERROR_LOCK_FAILED
    case 170: return accessDenied;      // ERROR_BUSY
    case 183: return accessDenied;      // ERROR_ALREADY_EXISTS
    case 193: return invalidFile;       // ERROR_BAD_EXE_FORMAT
    case 206: return badPath;           // ERROR_FILENAME_EXCED_RANGE
    case 267: return badPath;           // ERROR_DIRECTORY
    case 995: case 996: case 997: return hardIO;  // aborted, incomplete, pending
    // Codes without an entry still give a usable cause; callers can rely on a result for any
    // number.
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
  // An error of 0 would translate to none, an exception claiming that nothing went wrong. The
  // general cause is thrown instead, so the function never returns to its caller.
  AfxThrowFileException(genericException, lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Indexed directly by m_cause, so the order must match the cause values and a new cause needs a
  // text at the same position. Each text holds at most one %s.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %s.",
      "%s was not found.",
      "%s contains an invalid path.",
      "%s could not be opened because there are too many open files.",
      "Access to %s was denied.",
      "An invalid file handle was associated with %s.",
      "%s could not be removed because it is the current directory.",
      "%s could not be created because the directory is full.",
      "Seek failed on %s.",
      "A hardware I/O error was reported while accessing %s.",
      "A sharing violation occurred while accessing %s.",
      "A locking violation occurred while accessing %s.",
      "Disk full while accessing %s.",
      "An attempt was made to access %s past its end.",
  };
  // There is no help topic for file errors, so callers that ask for one get 0.
  if (pnHelpContext) *pnHelpContext = 0;
  // Keeps the index inside the table: a negative cause, or one above endOfFile, is reported with
  // the general text.
  int cause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
  const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCSTR>(m_strFileName);
  CString text;
  // The first text has no %s; the extra argument is then simply ignored.
  text.Format(kTexts[cause], name);
  return zafx::CopyErrorText(text, lpszError, nMaxError);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  // Thrown as a pointer to a heap object, so whoever catches it and does not pass it on has to
  // release it.
  throw new CFileException(cause, lOsError, lpszFileName);
}
