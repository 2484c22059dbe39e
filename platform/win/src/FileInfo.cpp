/*
 * Turns one statx result into the FileInfo that the name-based and handle-based calls share.
 * StatPath and StatFd differ only in how they reach the file, and Fill does the conversion for
 * both. The path handed to StatFd supplies just the name for the HIDDEN test.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "FileDetail.h"
#include "PathDetail.h"
#include "fileapi.h"
#include "zwin/FileTime.h"

namespace zwin::detail {
namespace {

FILETIME ToFileTime(const statx_timestamp& t) {
  timespec ts{};
  ts.tv_sec = t.tv_sec;
  ts.tv_nsec = t.tv_nsec;
  return UnixToFileTime(ts);
}

// Tests rc before touching sx, which is uninitialised after a failed statx; info then stays as it
// was.
bool Fill(int rc, const struct statx& sx, const std::string& posixPath, FileInfo* info) {
  if (rc != 0) return false;
  info->mode = sx.stx_mode;
  info->size = sx.stx_size;
  // Major 8, minor 1 gives 0x800000001, so different devices never share a value.
  info->dev = (uint64_t(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  info->ino = sx.stx_ino;
  info->links = sx.stx_nlink;
  info->access = ToFileTime(sx.stx_atime);
  info->write = ToFileTime(sx.stx_mtime);
  // Without a birth time the earlier of the change and write times stands in.
  if (sx.stx_mask & STATX_BTIME)
    info->creation = ToFileTime(sx.stx_btime);
  else
    info->creation = ToUint64(ToFileTime(sx.stx_ctime)) < ToUint64(info->write) ? ToFileTime(sx.stx_ctime)
                                                                                 : info->write;
  info->attributes = AttributesFor(info->mode, PosixBaseName(posixPath));
  return true;
}

}  // namespace

bool FileInfo::IsDir() const { return S_ISDIR(mode); }

DWORD AttributesFor(unsigned mode, const std::string& name) {
  DWORD a = S_ISDIR(mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if ((mode & 0222) == 0) a |= FILE_ATTRIBUTE_READONLY;
  // The size test keeps "." from counting as hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

bool StatPath(const std::string& posixPath, FileInfo* info) {
  struct statx sx;
  int rc = statx(AT_FDCWD, posixPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx);
  return Fill(rc, sx, posixPath, info);
}

bool StatFd(int fd, const std::string& posixPath, FileInfo* info) {
  struct statx sx;
  // With AT_EMPTY_PATH the empty name means the descriptor itself, so a renamed file is still
  // found.
  int rc = statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx);
  return Fill(rc, sx, posixPath, info);
}

}  // namespace zwin::detail
