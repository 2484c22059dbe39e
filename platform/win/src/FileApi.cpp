// File handles: CreateFile and the calls on an open file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <mutex>
#include <vector>

#include "FileDetail.h"
#include "PathDetail.h"
#include "PosixError.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "winerror.h"
#include "zwin/FileObject.h"
#include "zwin/FileTime.h"
#include "zwin/Path.h"

namespace zwin {
namespace {

// Implements the Windows file handle calls on top of POSIX descriptors. CreateFileA opens the
// file, checks it against this process's other opens and wraps the descriptor in a FileObject
// behind a handle; the other calls turn the handle back into that object with LookupFile and work
// on its descriptor. The table of opens is shared state under one lock: FileOpener::Track adds an
// object and the FileObject destructor takes it out. Failures are reported through SetLastError,
// mostly translated from errno.
constexpr DWORD kRead = 1, kWrite = 2, kDelete = 4;

// Windows refuses an open whose access the other opens do not share, and one
// whose sharing does not admit theirs. Only this process's opens are known.
struct ShareTable {
  // Guards the map, and is also held by CreateFileA from the open to the registration. It is not
  // recursive.
  std::mutex lock;
  // Keyed by device and inode, so different paths or hard links to one file meet in the same
  // entry. The pointers do not own their objects; each is removed by the object's destructor.
  std::map<std::pair<uint64_t, uint64_t>, std::vector<const FileObject*>> open;
};
ShareTable& Shares() {
  static ShareTable* table = new ShareTable;  // file objects may die during exit
  return *table;
}

// The check runs both ways: each side's access must be admitted by the other's sharing. If the
// first open reads and shares only reading, a second that wants to write is refused, however much
// it shares itself. An open with access 0 conflicts with nothing.
bool Compatible(DWORD accessA, DWORD shareA, DWORD accessB, DWORD shareB) {
  auto admits = [](DWORD access, DWORD share) {
    return (!(access & kRead) || (share & FILE_SHARE_READ)) && (!(access & kWrite) || (share & FILE_SHARE_WRITE)) &&
           (!(access & kDelete) || (share & FILE_SHARE_DELETE));
  };
  return admits(accessA, shareB) && admits(accessB, shareA);
}

// The shared pointer keeps the object and its descriptor alive for the whole call, even if another
// thread closes the handle meanwhile.
std::shared_ptr<FileObject> LookupFile(HANDLE h) {
  auto f = LookupHandleAs<FileObject>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

// Sets the members CreateFile fills in; FileObject keeps them private.
struct FileOpener {
  // Registers an open file. The caller must already hold the table's lock, since this does not
  // take it; the same goes for Conflicts.
  static void Track(FileObject* f, std::string path, bool deleteOnClose, const detail::FileInfo& info,
                    DWORD access, DWORD share) {
    f->m_path = std::move(path);
    f->m_deleteOnClose = deleteOnClose;
    f->m_dev = info.dev;
    f->m_ino = info.ino;
    f->m_access = access;
    f->m_share = share;
    // Tells the destructor that there is an entry to remove; an object that never got here skips
    // that step.
    f->m_shareTracked = true;
    Shares().open[{info.dev, info.ino}].push_back(f);
  }
  static bool Conflicts(const detail::FileInfo& info, DWORD access, DWORD share) {
    auto it = Shares().open.find({info.dev, info.ino});
    if (it == Shares().open.end()) return false;
    for (const FileObject* o : it->second)
      if (!Compatible(access, share, o->m_access, o->m_share)) return true;
    return false;
  }
  // Says whether every open of the file shares deletion; a file nobody has open may be deleted.
  // Unlike its neighbours it takes the lock itself, so calling it with the lock held would
  // deadlock.
  static bool AllowsDelete(uint64_t dev, uint64_t ino) {
    std::lock_guard<std::mutex> g(Shares().lock);
    auto it = Shares().open.find({dev, ino});
    if (it == Shares().open.end()) return true;
    for (const FileObject* o : it->second)
      if (!(o->m_share & FILE_SHARE_DELETE)) return false;
    return true;
  }
};

// Runs when the last reference goes, which may be after the handle was closed if a call was still
// using the object. It takes the table's lock, so a tracked object must not die on a thread that
// holds it.
FileObject::~FileObject() {
  if (m_shareTracked) {
    std::lock_guard<std::mutex> g(Shares().lock);
    auto it = Shares().open.find({m_dev, m_ino});
    if (it != Shares().open.end()) {
      std::erase(it->second, this);
      if (it->second.empty()) Shares().open.erase(it);
    }
  }
  if (m_deleteOnClose && !m_path.empty()) {
    // Only if the name still leads to this file: it may have been renamed.
    detail::FileInfo now;
    if (detail::StatPath(m_path, &now) && now.dev == m_dev && now.ino == m_ino) unlink(m_path.c_str());
  }
  // Closed last on purpose: while the descriptor is open its inode number cannot pass to a new
  // file, which keeps the identity check before unlink reliable.
  if (m_fd >= 0) close(m_fd);
}

namespace detail {
bool ShareAllowsDelete(uint64_t dev, uint64_t ino) { return FileOpener::AllowsDelete(dev, ino); }
}  // namespace detail

}  // namespace zwin

using zwin::FileObject;
using zwin::detail::FileInfo;

// Works in a fixed order: check the arguments, translate them to open flags, open, check the
// opened file, truncate, register. Truncation waits for the checks so that a refused call leaves
// the old contents alone.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (dwFlagsAndAttributes & FILE_FLAG_OVERLAPPED) {  // no asynchronous I/O here
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  const bool read = dwDesiredAccess & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
  const bool write = dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA);
  const bool append = dwDesiredAccess & FILE_APPEND_DATA;
  const bool deleteOnClose = dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE;
  // Boils the many access bits down to the three that sharing knows. Delete on close counts as
  // delete access: GENERIC_READ with that flag gives kRead and kDelete, so other opens must share
  // deletion.
  const DWORD access = (read ? zwin::kRead : 0) | (write || append ? zwin::kWrite : 0) |
                       ((dwDesiredAccess & (DELETE | GENERIC_ALL)) || deleteOnClose ? zwin::kDelete : 0);
  const bool truncating = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
  // Append access alone is not enough for TRUNCATE_EXISTING. CREATE_ALWAYS has no such condition,
  // which is why the truncation below also has a way without a writable descriptor.
  if (dwCreationDisposition == TRUNCATE_EXISTING && !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }

  // Descriptors close on exec unless the caller asked for an inheritable handle.
  int flags = O_CLOEXEC;
  if (lpSecurityAttributes && lpSecurityAttributes->bInheritHandle) flags = 0;
  if (read && (write || append))
    flags |= O_RDWR;
  else if (write || append)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  if (append && !write) flags |= O_APPEND;  // append-only access writes at the end
  if (dwFlagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  // Used only when a file is created, and further reduced by the umask. A new read-only file can
  // still be written through this handle, since permissions are checked at open.
  const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

  std::string path = zwin::ToPosixPath(lpFileName);
  std::lock_guard<std::mutex> g(zwin::Shares().lock);  // open, check and register as one step
  int fd = -1;
  bool existed = false;
  auto openExisting = [&] {
    fd = open(path.c_str(), flags);
    // An open that asks for no access, as for attributes only, must work on a file the process may
    // not read. O_PATH gives a descriptor that can be queried but not read or written.
    if (fd < 0 && errno == EACCES && access == 0) fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    return fd;
  };
  switch (dwCreationDisposition) {
    case CREATE_NEW:
      fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
      if (fd < 0 && errno == EEXIST) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      // Creating exclusively first reveals whether the file was already there, which a plain
      // O_CREAT would hide. If it exists it is opened normally; if it vanishes between the two
      // steps the loop starts over, at most 8 times, and then the last error is reported.
      for (int tries = 0; fd < 0 && tries < 8; ++tries) {
        fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) break;
        existed = true;
        if (openExisting() >= 0 || errno != ENOENT) break;  // removed meanwhile: create again
        existed = false;
      }
      break;
    // OPEN_EXISTING and TRUNCATE_EXISTING. O_TRUNC is left out, as it would empty the file before
    // the sharing check.
    default:
      existed = true;
      openExisting();
      break;
  }
  if (fd < 0) {
    zwin::detail::FailErrno(path);
    return INVALID_HANDLE_VALUE;
  }

  FileInfo info;
  // Queries the open descriptor, so the checks and the table key concern the file really opened,
  // even if the path now leads elsewhere.
  zwin::detail::StatFd(fd, path, &info);
  DWORD error = ERROR_SUCCESS;
  // The order matters: truncation is the last condition and is reached only when no refusal came
  // before it. A file just created skips the read-only, sharing and truncation tests, so a refusal
  // never leaves a new file behind.
  if (info.IsDir() && (!(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || truncating))
    error = ERROR_ACCESS_DENIED;
  else if (existed && S_ISREG(info.mode) && (info.attributes & FILE_ATTRIBUTE_READONLY) &&
           ((access & (zwin::kWrite | zwin::kDelete)) || truncating))
    error = ERROR_ACCESS_DENIED;  // as Windows, even where root could write it
  else if (existed && zwin::FileOpener::Conflicts(info, access, dwShareMode))
    error = ERROR_SHARING_VIOLATION;
  else if (existed && truncating && (write ? ftruncate(fd, 0) : truncate(path.c_str(), 0)) != 0)
    error = zwin::detail::ErrorFromErrno(errno);
  if (error != ERROR_SUCCESS) {
    close(fd);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }

  // From here the object owns the descriptor and closes it.
  auto file = std::make_shared<FileObject>(fd);
  zwin::FileOpener::Track(file.get(), path, deleteOnClose, info, access, dwShareMode);
  HANDLE h = zwin::AllocHandle(std::move(file));
  // An existing file is reported through the last error although the call succeeds, so the value
  // is set on success too.
  bool found = existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
  SetLastError(found ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
  // Cleared first, so that every failure reports 0 bytes.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  if (lpOverlapped) return zwin::Fail(ERROR_INVALID_PARAMETER);
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  if (nNumberOfBytesToRead && !lpBuffer) return zwin::Fail(ERROR_INVALID_PARAMETER);
  char* buf = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    ssize_t r = read(f->Fd(), buf + done, nNumberOfBytesToRead - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      // An error after some bytes have arrived ends the call as a success with those bytes.
      if (done) break;
      if (errno == EBADF) return zwin::Fail(ERROR_ACCESS_DENIED);  // opened without read access
      if (errno == EISDIR) return zwin::Fail(ERROR_INVALID_FUNCTION);
      return zwin::detail::FailErrno();
    }
    struct stat st;
    if (r == 0) {
      // A pipe whose writer has gone reads as broken, as on Windows.
      if (done == 0 && fstat(f->Fd(), &st) == 0 && S_ISFIFO(st.st_mode)) return zwin::Fail(ERROR_BROKEN_PIPE);
      // End of file is a success with however many bytes were read, possibly 0.
      break;
    }
    // If 100 bytes are asked of a pipe that holds 30, the call returns 30 rather than wait for
    // more. A disk file loops until the count is reached or read returns 0.
    done += DWORD(r);
    // A short read ends the call except on a disk file, which reads on to the count or its end.
    if (done < nNumberOfBytesToRead && (fstat(f->Fd(), &st) != 0 || !S_ISREG(st.st_mode))) break;
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  if (lpOverlapped) return zwin::Fail(ERROR_INVALID_PARAMETER);
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  if (nNumberOfBytesToWrite && !lpBuffer) return zwin::Fail(ERROR_INVALID_PARAMETER);
  const char* buf = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  // Repeats after partial writes until all bytes are out. Unlike ReadFile, an error midway fails
  // the call, but the count written so far is still reported. A count of 0 never reaches write.
  while (done < nNumberOfBytesToWrite) {
    ssize_t w = write(f->Fd(), buf + done, nNumberOfBytesToWrite - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      if (errno == EBADF) return zwin::Fail(ERROR_ACCESS_DENIED);  // opened without write access
      return zwin::detail::FailErrno();
    }
    done += DWORD(w);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace {

// Moves the file pointer; returns the new position or -1 with the error set.
int64_t Seek(const FileObject& f, int64_t distance, DWORD method, bool fits32) {
  // The start point comes from the current position, the file size or 0, and a failed query leaves
  // it at -1 with errno set. All checks come before the final lseek, so a refused move leaves the
  // pointer where it was.
  int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(f.Fd(), 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    base = fstat(f.Fd(), &st) == 0 ? int64_t(st.st_size) : -1;
  } else if (method != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (base < 0) {
    // Pipes and sockets have no position, which lseek reports as ESPIPE.
    SetLastError(errno == ESPIPE ? ERROR_INVALID_FUNCTION : zwin::detail::ErrorFromErrno(errno));
    return -1;
  }
  // The base is never negative here, so only a positive distance can overflow.
  if ((distance > 0 && base > INT64_MAX - distance)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  int64_t target = base + distance;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return -1;
  }
  if (fits32 && target > int64_t(0xFFFFFFFEu)) {  // the position could not be told without the high part
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // A target past the end is allowed; the file grows only when something is written there or
  // SetEndOfFile is called.
  if (lseek(f.Fd(), target, SEEK_SET) < 0) {
    SetLastError(zwin::detail::ErrorFromErrno(errno));
    return -1;
  }
  SetLastError(ERROR_SUCCESS);  // callers tell a position of 0xFFFFFFFF from failure by this
  return target;
}

}  // namespace

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With a high part the low one is taken as unsigned: high 1 and low 0 make 4294967296, high -1
  // and low -1 make -1. Without it the low part keeps its sign, so -10 moves back ten bytes.
  int64_t distance = lpDistanceToMoveHigh
                         ? int64_t((uint64_t(uint32_t(*lpDistanceToMoveHigh)) << 32) | uint32_t(lDistanceToMove))
                         : int64_t(lDistanceToMove);
  int64_t pos = Seek(*f, distance, dwMoveMethod, lpDistanceToMoveHigh == nullptr);
  if (pos < 0) return INVALID_SET_FILE_POINTER;
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = LONG(uint64_t(pos) >> 32);
  return DWORD(uint64_t(pos) & 0xFFFFFFFFu);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  // The full 64-bit position is returned, so the 32-bit limit does not apply.
  int64_t pos = Seek(*f, liDistanceToMove.QuadPart, dwMoveMethod, false);
  if (pos < 0) return FALSE;
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = pos;
  return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  // The new end is the current position, so the file may shrink or grow; the pointer itself does
  // not move.
  off_t pos = lseek(f->Fd(), 0, SEEK_CUR);
  if (pos < 0) return zwin::detail::FailErrno();
  if (ftruncate(f->Fd(), pos) != 0)
    return zwin::Fail(errno == EBADF || errno == EINVAL ? ERROR_ACCESS_DENIED : zwin::detail::ErrorFromErrno(errno));
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = DWORD(uint64_t(size.QuadPart) >> 32);
  // A low half of 0xFFFFFFFF looks like INVALID_FILE_SIZE, and a cleared last error tells the two
  // apart.
  SetLastError(ERROR_SUCCESS);
  return DWORD(uint64_t(size.QuadPart) & 0xFFFFFFFFu);
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  if (!lpFileSize) return zwin::Fail(ERROR_INVALID_PARAMETER);
  struct stat st;
  if (fstat(f->Fd(), &st) != 0) return zwin::detail::FailErrno();
  lpFileSize->QuadPart = st.st_size;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  // EINVAL is how fsync answers for a descriptor that cannot be synchronised, such as a pipe.
  if (fsync(f->Fd()) != 0) return zwin::Fail(errno == EINVAL ? ERROR_INVALID_HANDLE : zwin::detail::ErrorFromErrno(errno));
  return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  FileInfo info;
  if (!zwin::detail::StatFd(f->Fd(), f->Path(), &info)) return zwin::detail::FailErrno();
  if (lpCreationTime) *lpCreationTime = info.creation;
  if (lpLastAccessTime) *lpLastAccessTime = info.access;
  if (lpLastWriteTime) *lpLastWriteTime = info.write;
  return TRUE;
}

// The file systems here keep no settable creation time: that one is not stored.
BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  timespec times[2];
  // UTIME_OMIT leaves a time untouched, so an argument that is not given changes nothing.
  times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
  times[0].tv_sec = times[1].tv_sec = 0;
  // A time of all ones means "stop updating" on Windows; here it leaves the time as it is.
  auto given = [](const FILETIME* t) { return t && zwin::ToUint64(*t) != 0 && zwin::ToUint64(*t) != ~0ull; };
  if (given(lpLastAccessTime)) times[0] = zwin::FileTimeToUnix(*lpLastAccessTime);
  if (given(lpLastWriteTime)) times[1] = zwin::FileTimeToUnix(*lpLastWriteTime);
  if (futimens(f->Fd(), times) != 0)
    return zwin::Fail(errno == EBADF ? ERROR_ACCESS_DENIED : zwin::detail::ErrorFromErrno(errno));
  return TRUE;
}

DWORD GetFileType(HANDLE hFile) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FILE_TYPE_UNKNOWN;
  struct stat st;
  if (fstat(f->Fd(), &st) != 0) {
    zwin::detail::FailErrno();
    return FILE_TYPE_UNKNOWN;
  }
  // FILE_TYPE_UNKNOWN is both an answer and the failure value, so success clears the last error.
  SetLastError(ERROR_SUCCESS);
  // Directories and block devices count as disk files too.
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
  auto f = zwin::LookupFile(hFile);
  if (!f) return FALSE;
  if (!lpFileInformation) return zwin::Fail(ERROR_INVALID_PARAMETER);
  FileInfo info;
  if (!zwin::detail::StatFd(f->Fd(), f->Path(), &info)) return zwin::detail::FailErrno();
  lpFileInformation->dwFileAttributes = info.attributes;
  lpFileInformation->ftCreationTime = info.creation;
  lpFileInformation->ftLastAccessTime = info.access;
  lpFileInformation->ftLastWriteTime = info.write;
  // Folds the 64-bit device number into 32 bits, so both halves count.
  lpFileInformation->dwVolumeSerialNumber = DWORD(info.dev ^ (info.dev >> 32));
  lpFileInformation->nFileSizeHigh = DWORD(info.size >> 32);
  lpFileInformation->nFileSizeLow = DWORD(info.size & 0xFFFFFFFFu);
  lpFileInformation->nNumberOfLinks = info.links;
  // The index is the inode number, split in two. Together with the device it is also the key of
  // the sharing table, so two handles to one file give the same index.
  lpFileInformation->nFileIndexHigh = DWORD(info.ino >> 32);
  lpFileInformation->nFileIndexLow = DWORD(info.ino & 0xFFFFFFFFu);
  return TRUE;
}
