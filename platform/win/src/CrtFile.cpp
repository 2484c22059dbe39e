/*
 * Carries the Windows runtime's path calls over to POSIX: each rejects a null path with EINVAL,
 * converts the path with ToPosixPath and returns 0, or -1 with errno set.
 */
#include "zwin/CrtFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "zwin/Path.h"

int _access(const char* path, int mode) {
  if (!path || (mode & ~6)) {
    errno = EINVAL;
    return -1;
  }
  std::string p = zwin::ToPosixPath(path);
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return -1;
  // Checked apart from access, which grants root W_OK even on a file that has no write bit at all.
  if ((mode & 2) && (st.st_mode & 0222) == 0) {
    errno = EACCES;
    return -1;
  }
  return access(p.c_str(), ((mode & 2) ? W_OK : 0) | ((mode & 4) ? R_OK : 0) | F_OK);
}

int _mkdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return mkdir(zwin::ToPosixPath(path).c_str(), 0777);
}

int _rmdir(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return rmdir(zwin::ToPosixPath(path).c_str());
}

int _unlink(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  std::string p = zwin::ToPosixPath(path);
  struct stat st;
  if (lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
    errno = EACCES;  // a read-only file is not removed, as on Windows
    return -1;
  }
  return unlink(p.c_str());
}
