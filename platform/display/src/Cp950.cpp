/*
 * Turns title bytes into UTF-8 with iconv, reading them in a code page that is one atomic setting
 * for the whole process.
 */
#include "Cp950.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace zdisplay {

namespace {
std::atomic<const char*> g_titleCodePage{"CP950"};
}  // namespace

// Only the pointer is stored, so the name must stay alive for later conversions; null or empty
// changes nothing.
void SetTitleCodePage(const char* iconvName) {
  if (iconvName && *iconvName) g_titleCodePage = iconvName;
}

std::string Cp950ToUtf8(const char* text) {
  std::string out;
  if (!text || !*text) return out;
  iconv_t cd = iconv_open("UTF-8", g_titleCodePage.load());
  if (cd == (iconv_t)-1) return out;
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, o - buf);
    // E2BIG only means the buffer is full: the loop goes on from where in now points.
    if (r == (size_t)-1 && errno != E2BIG) {
      // EILSEQ or a lead byte cut off at the end: mark it and go on.
      out += "\xEF\xBF\xBD";
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace zdisplay
