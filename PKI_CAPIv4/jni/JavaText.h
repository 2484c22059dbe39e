#pragma once
// Java strings are UTF-16; the platform's BSTR holds 32-bit characters.
// Surrogate pairs are joined on the way in and split on the way out, so a
// character beyond the BMP reaches the engine's BSTR whole.
#include <oleauto.h>

#include <cstdint>
#include <string>

namespace certkeep::jni {

BSTR BstrOfUtf16(const uint16_t* units, size_t count);
std::u16string Utf16OfBstr(BSTR text);

}  // namespace certkeep::jni
