/*
 * Recodes text unit by unit, without tables or shared state. BstrOfUtf16 returns a BSTR that its
 * caller frees; Utf16OfBstr leaves its input with the caller and reads null as empty.
 */
#include "jni/JavaText.h"

#include <vector>

namespace certkeep::jni {

BSTR BstrOfUtf16(const uint16_t* units, size_t count) {
  std::vector<wchar_t> wide;
  wide.reserve(count);
  for (size_t i = 0; i < count; i++) {
    const uint32_t u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      // D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all hexadecimal; the second unit is
      // skipped.
      wide.push_back(wchar_t(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      i++;
    } else {
      wide.push_back(wchar_t(u));  // a lone surrogate passes as it is
    }
  }
  return SysAllocStringLen(wide.data(), UINT(wide.size()));
}

std::u16string Utf16OfBstr(BSTR text) {
  std::u16string out;
  const UINT n = text ? SysStringLen(text) : 0;
  for (UINT i = 0; i < n; i++) {
    const uint32_t c = uint32_t(text[i]);
    if (c >= 0x10000) {
      // 1F600 less 10000 is F600: the upper bits 3D give D83D, the low ten bits 200 give DE00.
      out += char16_t(0xD800 + ((c - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

}  // namespace certkeep::jni
