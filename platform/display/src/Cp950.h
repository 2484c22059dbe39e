#pragma once
// Titles arrive as bytes of the program's code page (950 by default); the
// desktop wants UTF-8.
#include <string>

namespace zdisplay {

// Invalid bytes become U+FFFD.
std::string Cp950ToUtf8(const char* text);

}  // namespace zdisplay
