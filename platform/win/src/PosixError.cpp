/*
 * Turns errno values into Windows error codes: a plain table, with a path-aware step in front that
 * looks at the file system for ENOENT. The failure helper stores the result as the last error and
 * returns FALSE, so a caller can return its result directly. It reads errno itself, so call it
 * before anything else that may change errno.
 */
#include "PosixError.h"

#include <sys/stat.h>

#include <cerrno>

#include "PathDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin::detail {

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY: return ERROR_BUSY;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ESPIPE: return ERROR_SEEK_ON_DEVICE;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    default: return ERROR_GEN_FAILURE;
  }
}

DWORD ErrorForPath(int err, const std::string& posixPath) {
  // For /a/b/c.txt the folder checked is /a/b; if that is missing or no directory, the result is
  // ERROR_PATH_NOT_FOUND. An empty path skips the check.
  if (err == ENOENT && !posixPath.empty()) {
    struct stat st;
    std::string dir = PosixDirName(posixPath);
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  }
  return ErrorFromErrno(err);
}

BOOL FailErrno(const std::string& posixPath) {
  SetLastError(ErrorForPath(errno, posixPath));
  return FALSE;
}

}  // namespace zwin::detail
