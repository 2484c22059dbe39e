// Files and folders by name: attributes, folders, delete, move, copy.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileDetail.h"
#include "PathDetail.h"
#include "PosixError.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "winerror.h"
#include "zwin/FileTime.h"
#include "zwin/Path.h"

using zwin::detail::FailErrno;
using zwin::detail::FileInfo;

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Limited to regular files, so a folder without write bits does not count as read-only here.
bool IsReadOnlyFile(const FileInfo& info) {
  return S_ISREG(info.mode) && (info.attributes & FILE_ATTRIBUTE_READONLY);
}

// Copies the content, mode and times of an open file to a new or emptied one.
bool CopyContent(int from, int to, const FileInfo& src) {
  for (;;) {
    // Null offsets make the call advance both descriptors' own positions. The loop can therefore
    // simply repeat, and the fallback below continues where this left off, even after a partial
    // copy.
    ssize_t n = copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
    if (n == 0) break;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // Other errors are real failures; errno is left in place for CopyPath to report.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    char buf[65536];  // the file systems will not copy for us: do it by hand
    for (;;) {
      ssize_t r = read(from, buf, sizeof(buf));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      // write may take fewer bytes than asked, so the rest of the block is offered again until
      // done reaches r.
      for (ssize_t done = 0; done < r;) {
        ssize_t w = write(to, buf + done, size_t(r - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        done += w;
      }
    }
    break;
  }
  // Windows keeps the attributes and the last write time of the source.
  timespec times[2] = {zwin::FileTimeToUnix(src.access), zwin::FileTimeToUnix(src.write)};
  // Must follow the last write: writing would move the modification time again. The mode also
  // replaces the 0600 that CopyPath creates a new target with.
  fchmod(to, src.mode & 07777);
  futimens(to, times);
  return true;
}

// Copies a file; the target is removed again when the copy fails half way.
BOOL CopyPath(const std::string& from, const std::string& to, bool failIfExists) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailErrno(from);
  FileInfo src;
  // Opening a folder for reading succeeds on POSIX, so folders have to be turned away here. Asking
  // the descriptor rather than the path describes the very file that was opened.
  if (!zwin::detail::StatFd(in, from, &src) || src.IsDir()) {
    close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  FileInfo dst;
  if (zwin::detail::StatPath(to, &dst)) {
    DWORD error = ERROR_SUCCESS;
    // Comparing device and inode also catches hard links and symlinks to the source. It has to
    // come before the open below, whose O_TRUNC would destroy the content.
    if (dst.dev == src.dev && dst.ino == src.ino)
      error = ERROR_SHARING_VIOLATION;  // copying a file onto itself would empty it
    else if (failIfExists)
      error = ERROR_FILE_EXISTS;
    else if (dst.IsDir() || IsReadOnlyFile(dst))
      error = ERROR_ACCESS_DENIED;
    if (error != ERROR_SUCCESS) {
      close(in);
      return Fail(error);
    }
  }
  // O_EXCL repeats the existence check at the moment of creation. It catches a target that
  // appeared since StatPath, and a dangling symlink, which StatPath reports as absent.
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0600);
  if (out < 0) {
    // errno is kept aside because close may overwrite it.
    int err = errno;
    close(in);
    if (err == EEXIST) return Fail(ERROR_FILE_EXISTS);
    errno = err;
    return FailErrno(to);
  }
  bool ok = CopyContent(in, out, src);
  int err = errno;
  close(in);
  // Some file systems report a failed write only at close, so this result counts as well. An
  // earlier error from CopyContent takes precedence.
  if (close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(to.c_str());
    errno = err;
    return FailErrno(to);
  }
  return TRUE;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string path = zwin::ToPosixPath(lpFileName);
  FileInfo info;
  // Symlinks are followed, so a dangling one fails here as if the file were missing.
  if (!zwin::detail::StatPath(path, &info)) {
    FailErrno(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return info.attributes;
}

BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return Fail(ERROR_INVALID_PARAMETER);
  if (!lpFileName || !*lpFileName) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path = zwin::ToPosixPath(lpFileName);
  FileInfo info;
  if (!zwin::detail::StatPath(path, &info)) return FailErrno(path);
  auto* out = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  out->dwFileAttributes = info.attributes;
  out->ftCreationTime = info.creation;
  out->ftLastAccessTime = info.access;
  out->ftLastWriteTime = info.write;
  // The size is split into two 32-bit halves: 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
  // Folders report 0 rather than the size of their directory entry.
  out->nFileSizeHigh = info.IsDir() ? 0 : DWORD(info.size >> 32);
  out->nFileSizeLow = info.IsDir() ? 0 : DWORD(info.size & 0xFFFFFFFFu);
  return TRUE;
}

// Only READONLY has a home on disk here (the write bits). HIDDEN is the leading
// dot of the name, so it can be asked only of names that have one; SYSTEM
// cannot be kept at all. The archive and indexing bits carry no meaning.
BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
  if (!lpFileName || !*lpFileName) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path = zwin::ToPosixPath(lpFileName);
  FileInfo info;
  if (!zwin::detail::StatPath(path, &info)) return FailErrno(path);
  if ((dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) ||
      ((dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !(info.attributes & FILE_ATTRIBUTE_HIDDEN)))
    return Fail(ERROR_NOT_SUPPORTED);
  // Setting READONLY turns 0664 into 0444. Clearing it gives write access back to the owner alone,
  // so 0444 becomes 0644; a file that already has some write bit keeps its mode.
  unsigned mode = info.mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~0222u;
  else if ((mode & 0222) == 0)
    mode |= S_IWUSR;
  // Skipping an unchanged mode lets the call succeed on files this user may not chmod.
  if (mode != (info.mode & 07777) && chmod(path.c_str(), mode) != 0) return FailErrno(path);
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (!lpPathName || !*lpPathName) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path = zwin::ToPosixPath(lpPathName);
  // The process umask still takes bits away from 0777.
  if (mkdir(path.c_str(), 0777) != 0) return FailErrno(path);
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  if (!lpPathName || !*lpPathName) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path = zwin::ToPosixPath(lpPathName);
  if (rmdir(path.c_str()) != 0) {
    // ENOTDIR can mean the entry itself or a parent in the path. If lstat finds the entry, it
    // exists and is not a folder, which calls for ERROR_DIRECTORY.
    if (errno == ENOTDIR) {
      struct stat st;
      if (lstat(path.c_str(), &st) == 0) return Fail(ERROR_DIRECTORY);
    }
    // POSIX allows either EEXIST or ENOTEMPTY for a folder with content.
    if (errno == EEXIST) return Fail(ERROR_DIR_NOT_EMPTY);
    return FailErrno(path);
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
  if (!lpFileName || !*lpFileName) return Fail(ERROR_PATH_NOT_FOUND);
  std::string path = zwin::ToPosixPath(lpFileName);
  struct stat st;
  // lstat looks at the entry itself, so a symlink to a folder is not refused as a folder and the
  // link alone is removed. The checks on regular files below are skipped for links.
  if (lstat(path.c_str(), &st) != 0) return FailErrno(path);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  FileInfo info;
  if (S_ISREG(st.st_mode) && zwin::detail::StatPath(path, &info)) {
    // unlink depends on the permissions of the parent folder, not of the file, so without this
    // test a read-only file would be deleted.
    if (IsReadOnlyFile(info)) return Fail(ERROR_ACCESS_DENIED);
    if (!zwin::detail::ShareAllowsDelete(info.dev, info.ino)) return Fail(ERROR_SHARING_VIOLATION);
  }
  if (unlink(path.c_str()) != 0) return FailErrno(path);
  return TRUE;
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  if (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) return Fail(ERROR_NOT_SUPPORTED);  // there is no reboot step
  if (!lpExistingFileName || !*lpExistingFileName || !lpNewFileName || !*lpNewFileName)
    return Fail(ERROR_INVALID_PARAMETER);
  std::string from = zwin::ToPosixPath(lpExistingFileName);
  FileInfo src;
  // When this fails for a dangling link, src keeps its zero mode, so it counts neither as a folder
  // nor as a regular file further down.
  if (!zwin::detail::StatPath(from, &src)) {
    struct stat st;  // a dangling symlink still moves
    if (lstat(from.c_str(), &st) != 0) return FailErrno(from);
  } else if (!zwin::detail::ShareAllowsDelete(src.dev, src.ino)) {
    return Fail(ERROR_SHARING_VIOLATION);
  }
  const bool replace = dwFlags & MOVEFILE_REPLACE_EXISTING;

  // The target as spelt, and the entry it finds regardless of case.
  std::string to = zwin::detail::ToPosixPathLiteralLast(lpNewFileName);
  // Two spellings are needed. Renaming "a.txt" to "A.txt" finds the source itself, so the literal
  // spelling is used and the case changes. If "A.txt" finds a different file "a.txt", a replacing
  // move takes the found name; otherwise both would exist side by side.
  std::string found = zwin::ToPosixPath(lpNewFileName);
  FileInfo dst;
  if (zwin::detail::StatPath(found, &dst)) {
    if (found == from) {
      // The target is the source itself: only the case of its name may change.
      if (to == from) return TRUE;
    } else if (!replace) {
      return Fail(ERROR_ALREADY_EXISTS);
    } else if (dst.IsDir() || src.IsDir()) {
      return Fail(ERROR_ACCESS_DENIED);
    } else {
      to = found;
    }
  }

  // RENAME_NOREPLACE lets the kernel refuse an existing target in the same step as the rename,
  // covering one created after the check above.
  int rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), replace ? 0 : RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL && !replace) {  // file system without RENAME_NOREPLACE
    struct stat st;
    if (lstat(to.c_str(), &st) == 0 && to != from) return Fail(ERROR_ALREADY_EXISTS);
    rc = rename(from.c_str(), to.c_str());
  }
  if (rc == 0) return TRUE;
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // A rename cannot cross file systems. Only regular files are copied instead; a folder fails with
  // the EXDEV error.
  if (errno == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && S_ISREG(src.mode)) {
    if (!CopyPath(from, to, !replace)) return FALSE;
    // The source goes only after the copy has fully succeeded. If this unlink fails, both files
    // remain and the call reports failure.
    if (unlink(from.c_str()) != 0) return FailErrno(from);
    return TRUE;
  }
  return FailErrno(to);
}

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  if (!lpExistingFileName || !*lpExistingFileName || !lpNewFileName || !*lpNewFileName)
    return Fail(ERROR_INVALID_PARAMETER);
  // The target goes through ToPosixPath, so an existing file whose name differs only in case is
  // the one overwritten.
  return CopyPath(zwin::ToPosixPath(lpExistingFileName), zwin::ToPosixPath(lpNewFileName), bFailIfExists);
}
