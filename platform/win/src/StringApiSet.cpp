// MultiByteToWideChar / WideCharToMultiByte on iconv, with a fast path for
// pure ASCII (the same bytes in every code page we support).
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <string>
#include <vector>

#include "CodePageTable.h"
#include "errhandlingapi.h"
#include "stringapiset.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace {

const char kWideName[] = "WCHAR_T";

// iconv descriptors keep state: one per thread and direction.
class Converter {
 public:
  Converter(std::string key, iconv_t cd) : m_key(std::move(key)), m_cd(cd) {}
  Converter(Converter&& o) noexcept : m_key(std::move(o.m_key)), m_cd(o.m_cd) { o.m_cd = (iconv_t)-1; }
  Converter(const Converter&) = delete;
  ~Converter() {
    if (m_cd != (iconv_t)-1) iconv_close(m_cd);
  }
  const std::string& key() const { return m_key; }
  iconv_t cd() const { return m_cd; }

 private:
  std::string m_key;
  iconv_t m_cd;
};

iconv_t GetConverter(const char* to, const char* from) {
  thread_local std::vector<Converter> cache;
  // Looked up without building the key: conversions of short texts come often.
  const size_t toLength = std::strlen(to);
  for (const auto& c : cache) {
    const std::string& k = c.key();
    if (k.size() > toLength && k.compare(0, toLength, to) == 0 && k[toLength] == '<' &&
        std::strcmp(k.c_str() + toLength + 1, from) == 0)
      return c.cd();
  }
  cache.emplace_back(std::string(to) + "<" + from, iconv_open(to, from));
  return cache.back().cd();
}

bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

bool IsAscii(const wchar_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<uint32_t>(p[i]) >= 0x80) return false;
  return true;
}

// The bytes of the longest start of a UTF-8 sequence at p (one U+FFFD replaces
// them all, so "\xE4\xB8" then "A" is one bad character, not two).
size_t Utf8BadLength(const unsigned char* p, size_t left) {
  unsigned char c = p[0];
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    need = 2;
  } else if (c == 0xE0) {
    need = 3, lo = 0xA0;
  } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
    need = 3;
  } else if (c == 0xED) {
    need = 3, hi = 0x9F;  // no surrogates
  } else if (c == 0xF0) {
    need = 4, lo = 0x90;
  } else if (c >= 0xF1 && c <= 0xF3) {
    need = 4;
  } else if (c == 0xF4) {
    need = 4, hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  size_t i = 1;
  for (; i < need && i < left; ++i) {
    unsigned char t = p[i];
    unsigned char l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
    if (t < l || t > h) break;
  }
  return i;
}

// A lead byte with a proper trail byte is one (unmapped) character; anything
// else is one bad byte, and the byte after it is read again.
size_t DbcsBadLength(const unsigned char* p, size_t left, UINT cp) {
  if (zwin::IsDbcsCodePage(cp) && zwin::IsLeadByte(p[0], cp) && left >= 2 && zwin::IsTrailByteOf(p[1], cp))
    return 2;
  return 1;
}

// Code-page bytes to wide characters. Bad input becomes U+FFFD (UTF-8) or '?'
// unless `strict`, where it fails.
bool Decode(UINT cp, const char* src, size_t n, bool strict, std::wstring& out) {
  iconv_t cd = GetConverter(kWideName, zwin::IconvName(cp));
  if (cd == (iconv_t)-1) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.reserve(n);
  char* in = const_cast<char*>(src);
  size_t inLeft = n;
  wchar_t buf[256];
  while (inLeft > 0) {
    char* dst = reinterpret_cast<char*>(buf);
    size_t dstLeft = sizeof(buf);
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buf, (dst - reinterpret_cast<char*>(buf)) / sizeof(wchar_t));
    if (r != (size_t)-1 || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut off at the end of the input.
    if (strict) return false;
    const auto* bad = reinterpret_cast<const unsigned char*>(in);
    size_t skip = cp == 65001 ? Utf8BadLength(bad, inLeft) : DbcsBadLength(bad, inLeft, cp);
    out.push_back(cp == 65001 ? L'\xFFFD' : L'?');
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// Wide characters to code-page bytes. A character the code page lacks (or an
// invalid one) becomes `defChar`, unless `strict`, where it fails.
bool Encode(UINT cp, const wchar_t* src, size_t n, bool strict, const std::string& defChar, bool* usedDefault,
            std::string& out) {
  iconv_t cd = GetConverter(zwin::IconvName(cp), kWideName);
  if (cd == (iconv_t)-1) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.reserve(n * 2);
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(src));
  size_t inLeft = n * sizeof(wchar_t);
  char buf[1024];
  while (inLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof(buf);
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r != (size_t)-1 || errno == E2BIG) continue;
    if (strict) return false;
    out.append(defChar);
    *usedDefault = true;
    size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buf;
  size_t dstLeft = sizeof(buf);
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buf, dst - buf);
  return true;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  UINT cp = zwin::ResolveCodePage(CodePage);
  if (!cp || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr) ||
      static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr))
    return Fail(ERROR_INVALID_PARAMETER);
  if (cp == 65001) {
    if (dwFlags & ~DWORD(MB_ERR_INVALID_CHARS)) return Fail(ERROR_INVALID_FLAGS);
  } else {
    const DWORD known = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    if ((dwFlags & ~known) || ((dwFlags & MB_PRECOMPOSED) && (dwFlags & MB_COMPOSITE)))
      return Fail(ERROR_INVALID_FLAGS);
  }
  size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : size_t(cbMultiByte);

  if (IsAscii(lpMultiByteStr, n)) {
    if (cchWideChar == 0) return int(n);
    if (n > size_t(cchWideChar)) return Fail(ERROR_INSUFFICIENT_BUFFER);
    for (size_t i = 0; i < n; ++i) lpWideCharStr[i] = static_cast<unsigned char>(lpMultiByteStr[i]);
    return int(n);
  }

  std::wstring wide;
  if (!Decode(cp, lpMultiByteStr, n, (dwFlags & MB_ERR_INVALID_CHARS) != 0, wide))
    return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (cchWideChar == 0) return int(wide.size());
  if (wide.size() > size_t(cchWideChar)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::wmemcpy(lpWideCharStr, wide.data(), wide.size());
  return int(wide.size());
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  UINT cp = zwin::ResolveCodePage(CodePage);
  if (!cp || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr) ||
      static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr))
    return Fail(ERROR_INVALID_PARAMETER);
  if (cp == 65001) {
    if (dwFlags & ~DWORD(WC_ERR_INVALID_CHARS)) return Fail(ERROR_INVALID_FLAGS);
    // UTF-8 has no default character.
    if (lpDefaultChar || lpUsedDefaultChar) return Fail(ERROR_INVALID_PARAMETER);
  } else {
    const DWORD known = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;
    if (dwFlags & ~known) return Fail(ERROR_INVALID_FLAGS);
  }
  size_t n = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : size_t(cchWideChar);

  bool usedDefault = false;
  std::string bytes;
  if (IsAscii(lpWideCharStr, n)) {
    bytes.resize(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(lpWideCharStr[i]);
  } else {
    std::string defChar = "?";
    if (cp == 65001)
      defChar = "\xEF\xBF\xBD";
    else if (lpDefaultChar && *lpDefaultChar)
      defChar = std::string(lpDefaultChar, zwin::IsDbcsCodePage(cp) ? zwin::CharLen(lpDefaultChar, cp) : 1);
    bool strict = (dwFlags & WC_ERR_INVALID_CHARS) != 0;
    if (!Encode(cp, lpWideCharStr, n, strict, defChar, &usedDefault, bytes))
      return Fail(ERROR_NO_UNICODE_TRANSLATION);
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
  if (cbMultiByte == 0) return int(bytes.size());
  if (bytes.size() > size_t(cbMultiByte)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(lpMultiByteStr, bytes.data(), bytes.size());
  return int(bytes.size());
}
