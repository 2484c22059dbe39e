#pragma once
// File name patterns on code-page names: characters, not bytes, and ASCII
// letters regardless of case.
#include <string_view>

namespace zwin::detail {

// FindFirstFile's rules: '*' and '?', plus the old DOS forms: "*.*" and "*"
// match every name, "*." the names without a dot, a '?' before a dot or at
// the end may match nothing, and a trailing ".*" may match no extension.
bool MatchFindPattern(std::string_view pattern, std::string_view name);

// PathMatchSpec's rules: '*' any run, '?' one character; "*.*" matches all.
bool MatchSpecPattern(std::string_view pattern, std::string_view name);

}  // namespace zwin::detail
