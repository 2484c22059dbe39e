#pragma once
// Traditional Chinese text in simplified characters, as a simplified system
// shows a traditional service's words.
#include <string>
#include <string_view>

namespace ztext {

// UTF-8 text with its traditional characters in their simplified forms, one
// character for one; every other character as it is.
std::string ToSimplifiedUtf8(std::string_view utf8);

}  // namespace ztext
