#pragma once
// Windows paths (code-page bytes, backslashes, "Z:\" for the root) to POSIX
// paths on disk (UTF-8, slashes) and back. A CP950 trail byte 0x5C is part of
// its character, never a separator. Existing entries are found regardless of
// ASCII case.
#include <string>
#include <string_view>

namespace zwin {

// The POSIX path for a Windows path. Absolute forms: "Z:\a\b", "\a\b" and
// "/a/b"; other drive letters map to the same root. Relative paths are taken
// from the current directory. Each component that exists on disk under another
// ASCII case is replaced by the name found on disk; "." and ".." are folded and
// trailing dots and spaces of a component dropped, as Windows does. A trailing
// separator is kept (the path then names a folder). An empty path stays empty.
std::string ToPosixPath(std::string_view winPath);
// As ToPosixPath, but a relative path is taken from baseDir (a POSIX folder).
std::string ToPosixPathFrom(std::string_view baseDir, std::string_view winPath);
// The Windows form ("Z:\..." with backslashes, code page 950) of a POSIX path;
// a relative POSIX path only has its separators turned.
std::string ToWinPath(std::string_view posixPath);

}  // namespace zwin
