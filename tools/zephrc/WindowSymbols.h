#pragma once
// The window-system symbols resource sources take from the platform headers
// (styles, virtual keys, dialog results), built in as rc gets them from
// windows.h. Each value is the text of a number.
#include <string>
#include <utility>
#include <vector>

namespace zephrc {

const std::vector<std::pair<const char*, const char*>>& WindowSymbols();

// Platform headers whose symbols are built in; an #include of one that is not
// on the include path is satisfied by the built-in symbols.
bool IsPlatformHeader(const std::string& name);

}  // namespace zephrc
