#pragma once
// Shared by the shell calls: item lists holding a Windows path.
#include <string>

#include "shlobj.h"

namespace zwin {

// A new item list for the Windows path (CoTaskMemAlloc'd); null when out of memory.
LPITEMIDLIST MakeIdList(const std::string& winPath);
// The Windows path an item list holds; false when it holds none.
bool PathFromIdList(PCIDLIST_ABSOLUTE pidl, std::string* winPath);
// "file://" URI, percent-encoded, of a POSIX path.
std::string FileUri(const std::string& posixPath);

}  // namespace zwin
