#pragma once
// Path pieces shared by the file, find, module and shell sources.
#include <string>
#include <string_view>

namespace zwin::detail {

inline bool IsPathSep(char c) { return c == '\\' || c == '/'; }

// Offset of the last separator of a Windows path, stepping by characters so a
// trail byte 0x5C is not taken for one; npos when there is none.
size_t LastSeparator(std::string_view winPath);

// As ToPosixPath, but the last component is kept as given: only its folder is
// looked up. A rename that changes only the case of a name needs this.
std::string ToPosixPathLiteralLast(std::string_view winPath);

// The POSIX folder part and last component of a POSIX path ("/" for the root).
std::string PosixDirName(const std::string& posixPath);
std::string PosixBaseName(const std::string& posixPath);

// Copies text and a terminating zero into a caller's buffer the Windows way:
// the length without the zero when it fits, else the size needed with it.
unsigned CopyOut(const std::string& text, char* buffer, unsigned size);

}  // namespace zwin::detail
