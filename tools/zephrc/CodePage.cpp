/*
 * Converts string tokens between UTF-8, a Windows code page and UTF-16LE through three iconv
 * handles, opened together on construction and closed together on destruction. A token arrives as
 * pieces, either UTF-8 text, which is converted, or raw bytes, which bypass that step. Convert
 * does the work for Narrow and Utf16, while WindowText takes the result of Narrow and decodes it
 * once more. The handles carry conversion state, so they are reset before each use. Failures are
 * thrown as CompileError.
 */
#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace zephrc {

namespace {

iconv_t AsIconv(void* p) { return static_cast<iconv_t>(p); }
// iconv_open reports failure as -1 cast to a handle, so a null test would miss it.
const iconv_t kBadIconv = reinterpret_cast<iconv_t>(-1);

// The code point at the start of a UTF-8 sequence, for error messages.
std::string DescribeChar(const char* p, size_t left) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
  unsigned cp = 0;
  size_t len = 0;
  if (left >= 1 && b(0) < 0x80)
    cp = b(0), len = 1;
  else if (left >= 2 && (b(0) & 0xE0) == 0xC0)
    cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F), len = 2;
  else if (left >= 3 && (b(0) & 0xF0) == 0xE0)
    cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), len = 3;
  else if (left >= 4 && (b(0) & 0xF8) == 0xF0)
    cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), len = 4;
  // No branch matched: a stray continuation byte or a sequence cut short. Convert tells the two
  // results apart by their first letter, so a described character must keep starting with 'U'. For
  // example, E4 B8 AD gives U+4E2D.
  if (len == 0) return "an invalid UTF-8 byte";
  char buf[64];
  std::snprintf(buf, sizeof buf, "U+%04X '%.*s'", cp, static_cast<int>(len), p);
  return buf;
}

}  // namespace

std::string IconvNameOf(unsigned codePage) {
  switch (codePage) {
    case 950:
      return "CP950";
    case 936:
      return "GBK";
    case 65001:
      return "UTF-8";
    case 1252:
      return "CP1252";
    default:
      return {};
  }
}

CodePageConverter::CodePageConverter(unsigned codePage) : m_codePage(codePage), m_iconvName(IconvNameOf(codePage)) {
  if (m_iconvName.empty()) throw CompileError({}, "unsupported code page " + std::to_string(codePage));
  // A constructor that throws gets no destructor call, so each later failure has to close the
  // handles opened before it.
  iconv_t cd = iconv_open(m_iconvName.c_str(), "UTF-8");
  if (cd == kBadIconv) throw CompileError({}, "the system cannot convert to code page " + std::to_string(codePage));
  m_toCodePage = cd;
  cd = iconv_open("UTF-16LE", "UTF-8");
  if (cd == kBadIconv) {
    iconv_close(AsIconv(m_toCodePage));
    throw CompileError({}, "the system cannot convert to UTF-16");
  }
  m_toUtf16 = cd;
  cd = iconv_open("UTF-16LE", m_iconvName.c_str());
  if (cd == kBadIconv) {
    iconv_close(AsIconv(m_toCodePage));
    iconv_close(AsIconv(m_toUtf16));
    throw CompileError({}, "the system cannot convert code page " + std::to_string(codePage) + " to UTF-16");
  }
  m_codePageToUtf16 = cd;
}

CodePageConverter::~CodePageConverter() {
  iconv_close(AsIconv(m_toCodePage));
  iconv_close(AsIconv(m_toUtf16));
  iconv_close(AsIconv(m_codePageToUtf16));
}

std::string CodePageConverter::Convert(void* cdp, const std::string& utf8, const SourceLocation& where,
                                       const char* target) const {
  iconv_t cd = AsIconv(cdp);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    // iconv moves in and o forward itself. When the 256-byte buffer is full it fails with E2BIG,
    // and the next round goes on from where it stopped.
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // On EILSEQ, in points at the offending character. A well-formed lead means the target lacks
    // it; otherwise the source text itself is broken.
    if (errno == EILSEQ && inLeft > 0 && static_cast<unsigned char>(*in) >= 0x80 && DescribeChar(in, inLeft)[0] == 'U')
      throw CompileError(where, "character " + DescribeChar(in, inLeft) + " has no form in " + target);
    throw CompileError(where, "string is not valid UTF-8");
  }
  // A call without input writes whatever closing sequence a stateful encoding needs.
  char* o = buf;
  size_t oLeft = sizeof buf;
  iconv(cd, nullptr, nullptr, &o, &oLeft);
  out.append(buf, static_cast<size_t>(o - buf));
  return out;
}

std::string CodePageConverter::Narrow(const Token& str) const {
  std::string out;
  std::string target = "code page " + std::to_string(m_codePage);
  for (const StringPiece& p : str.pieces) {
    if (p.raw)
      out += p.bytes;
    else
      out += Convert(m_toCodePage, p.bytes, str.where, target.c_str());
  }
  return out;
}

std::string CodePageConverter::Utf16(const Token& str) const {
  std::string out;
  for (const StringPiece& p : str.pieces) {
    if (p.raw) {
      // A raw byte becomes one code unit of the same value: 0x80 gives 80 00.
      for (char c : p.bytes) {
        out += c;
        out += '\0';
      }
    } else {
      out += Convert(m_toUtf16, p.bytes, str.where, "UTF-16");
    }
  }
  return out;
}

std::string CodePageConverter::WindowText(const Token& str) const {
  if (str.wide) return Utf16(str);
  // The pieces are joined before decoding, so two raw escapes can form one double-byte character:
  // in code page 950, "\xA4\xA4" becomes U+4E2D, stored as 2D 4E.
  std::string bytes = Narrow(str);
  iconv_t cd = AsIconv(m_codePageToUtf16);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* in = bytes.data();
  size_t inLeft = bytes.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG)
      throw CompileError(str.where, "string holds bytes that are not text in code page " + std::to_string(m_codePage));
  }
  return out;
}

}  // namespace zephrc
