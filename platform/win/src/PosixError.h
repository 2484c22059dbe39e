#pragma once
// errno to the Windows error codes the file, module and shell calls report.
#include <string>

#include "windef.h"

namespace zwin::detail {

// The Windows code for an errno value. ENOENT maps to ERROR_FILE_NOT_FOUND;
// use ErrorForPath when the path tells file from folder.
DWORD ErrorFromErrno(int err);
// As ErrorFromErrno, but a missing entry whose folder is missing too is
// ERROR_PATH_NOT_FOUND, as Windows reports it.
DWORD ErrorForPath(int err, const std::string& posixPath);
// SetLastError(ErrorForPath(errno, posixPath)); returns FALSE for the caller.
BOOL FailErrno(const std::string& posixPath = std::string());

}  // namespace zwin::detail
