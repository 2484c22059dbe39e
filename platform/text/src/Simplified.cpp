// The simplified edition's reading of traditional texts: one character for
// one, by the table of the Big5 characters whose simplified form differs.
#include <algorithm>
#include <iterator>

#include "ztext/Simplified.h"

namespace ztext {

namespace {

struct Pair {
  char16_t traditional, simplified;
};
const Pair kPairs[] = {
#include "SimplifiedTable.inc"
};

char16_t Simplified(char16_t c) {
  const Pair* p = std::lower_bound(std::begin(kPairs), std::end(kPairs), c,
                                   [](const Pair& a, char16_t v) { return a.traditional < v; });
  return p != std::end(kPairs) && p->traditional == c ? p->simplified : c;
}

void PutUtf8(char16_t c, std::string& out) {
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string ToSimplifiedUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    // Only three-byte sequences hold the table's characters; the rest is copied.
    if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size() && (utf8[i + 1] & 0xC0) == 0x80 && (utf8[i + 2] & 0xC0) == 0x80) {
      const char16_t c = static_cast<char16_t>(((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F));
      PutUtf8(Simplified(c), out);
      i += 3;
      continue;
    }
    out += utf8[i++];
  }
  return out;
}

}  // namespace ztext
