#pragma once
// Text from one code page to another, for the services' pages and files.
#include <string>

namespace sim::detail {

// iconv names ("CP950", "GBK", "UTF-8"); false when a character has no form
// in the other.
bool ConvertText(const char* from, const char* to, const std::string& in, std::string& out);

}  // namespace sim::detail
