#include "zwin/Utf8.h"

#include "ztext/Simplified.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace zwin {

const char* IconvName(unsigned codePage) {
  switch (codePage) {
    case 0:  // CP_ACP
    case 1:  // CP_OEMCP
      return AnsiCodePage() == 936 ? "GBK" : "CP950";
    case 3:  // CP_THREAD_ACP
    case 950: return "CP950";
    case 936: return "GBK";
    case 65001: return "UTF-8";
    case 1252: return "CP1252";
    case 20127: return "ASCII";
    default: return "";
  }
}

namespace {

// iconv descriptors are not thread-safe: one per thread and direction.
struct Converter {
  std::string key;
  iconv_t cd = (iconv_t)-1;
  Converter(std::string k, iconv_t c) : key(std::move(k)), cd(c) {}
  Converter(Converter&& o) noexcept : key(std::move(o.key)), cd(o.cd) { o.cd = (iconv_t)-1; }
  Converter(const Converter&) = delete;
  ~Converter() {
    if (cd != (iconv_t)-1) iconv_close(cd);
  }
};

iconv_t Get(const char* to, const char* from) {
  thread_local std::vector<Converter> cache;
  std::string key = std::string(to) + "<" + from;
  for (auto& c : cache)
    if (c.key == key) return c.cd;
  cache.emplace_back(key, iconv_open(to, from));
  return cache.back().cd;
}

size_t Utf8Len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

// Converts `in`; on a bad or unmappable sequence appends `replacement` and skips
// the length that `skip` gives for the byte where it stopped. Returns false when
// anything was replaced.
template <class Skip>
bool Convert(iconv_t cd, std::string_view in, std::string& out, std::string_view replacement, Skip skip) {
  if (cd == (iconv_t)-1) {
    out.append(in);
    return false;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  bool clean = true;
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof(buf);
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r != (size_t)-1) continue;
    if (errno == E2BIG) continue;
    clean = false;
    out.append(replacement);
    size_t step = std::max<size_t>(1, std::min(skip((unsigned char)*src), srcLeft));
    src += step;
    srcLeft -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buf;
  size_t dstLeft = sizeof(buf);
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buf, dst - buf);
  return clean;
}

}  // namespace

std::string ToUtf8(std::string_view text, unsigned codePage) {
  const char* name = IconvName(codePage);
  if (!*name || codePage == 65001) return std::string(text);
  std::string out;
  out.reserve(text.size() * 3 / 2);
  // A lead byte without a valid trail is one bad byte.
  Convert(Get("UTF-8", name), text, out, "\xEF\xBF\xBD", [](unsigned char) { return size_t(1); });
  return out;
}

std::string FromUtf8(std::string_view utf8, unsigned codePage, bool* lossless) {
  const char* name = IconvName(codePage);
  std::string out;
  bool clean = true;
  if (!*name || codePage == 65001) {
    out.assign(utf8);
  } else {
    out.reserve(utf8.size());
    clean = Convert(Get(name, "UTF-8"), utf8, out, "?", Utf8Len);
  }
  if (lossless) *lossless = clean;
  return out;
}

std::string ToAnsiCodePage(std::string_view text, unsigned fromCodePage) {
  const unsigned to = AnsiCodePage();
  if (!fromCodePage || fromCodePage == to) return std::string(text);
  return FromUtf8(ToUtf8(text, fromCodePage), to);
}

std::string ServerTextToAnsi(std::string_view text, unsigned fromCodePage) {
  if (AnsiCodePage() != 936) return ToAnsiCodePage(text, fromCodePage);
  return FromUtf8(ztext::ToSimplifiedUtf8(ToUtf8(text, fromCodePage)), 936);
}

std::string ServerTextToAnsi(std::string_view text, unsigned fromCodePage, size_t field) {
  std::string out = ServerTextToAnsi(text, fromCodePage);
  if (out.size() < field) return out;
  // Cut before the last whole character that leaves room for the field's end.
  size_t end = 0;
  for (size_t i = 0; i < out.size();) {
    const size_t step = static_cast<unsigned char>(out[i]) >= 0x81 ? 2 : 1;
    if (i + step > field - 1) break;
    i += step;
    end = i;
  }
  out.resize(end);
  return out;
}

std::string ServerRecordToAnsi(std::string_view record, unsigned fromCodePage) {
  if (AnsiCodePage() != 936) return ToAnsiCodePage(record, fromCodePage);
  std::string out;
  out.reserve(record.size());
  for (size_t i = 0; i < record.size();) {
    const unsigned char b = static_cast<unsigned char>(record[i]);
    // Single bytes, and a lead byte the record cut off, stay as they are.
    if (b < 0x81 || i + 1 >= record.size()) {
      out += record[i++];
      continue;
    }
    const std::string one = ServerTextToAnsi(record.substr(i, 2), fromCodePage);
    out += one.size() == 2 ? one : std::string("\xA3\xBF");  // the full-width question mark in GBK
    i += 2;
  }
  return out;
}

}  // namespace zwin

