#pragma once
// What the handle, by-name and find sources share: the Windows view of a stat
// and the in-process share-mode checks.
#include <cstdint>
#include <string>

#include "windef.h"

namespace zwin::detail {

struct FileInfo {
  DWORD attributes = 0;
  FILETIME creation{}, access{}, write{};
  uint64_t size = 0;
  uint64_t dev = 0, ino = 0;
  uint32_t links = 0;
  unsigned mode = 0;
  bool IsDir() const;
};

// Windows attributes of an entry: DIRECTORY or ARCHIVE, READONLY when no write
// bit is set, HIDDEN for names beginning with a dot.
DWORD AttributesFor(unsigned mode, const std::string& name);
// stat of a path (symlinks followed) or an open descriptor; errno on failure.
bool StatPath(const std::string& posixPath, FileInfo* info);
bool StatFd(int fd, const std::string& posixPath, FileInfo* info);

// Whether the file may be deleted or renamed now: false when this process has
// it open without FILE_SHARE_DELETE, as Windows refuses then.
bool ShareAllowsDelete(uint64_t dev, uint64_t ino);

}  // namespace zwin::detail
