/*
 * Turns text into numbers and back, splits and indexes it, and moves it between files and
 * encodings. The parsers accept a string only as a whole and report failure through their result,
 * so an output value counts only after true. Prices are integers in units of 1/10,000, which keeps
 * ParseUnits and FormatUnits free of floating point. The functions share no state.
 */
#include "SimText.h"

#include <iconv.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sim::detail {

bool ParseInt(const char* s, int64_t& out) {
  if (!s || !*s) return false;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  if (!*s) return false;
  int64_t v = 0;
  for (; *s; ++s) {
    // The bound is tested before the multiplication, so v * 10 plus a digit cannot overflow; the
    // last few values up to INT64_MAX are refused with it.
    if (*s < '0' || *s > '9' || v > (INT64_MAX - 9) / 10) return false;
    v = v * 10 + (*s - '0');
  }
  out = neg ? -v : v;
  return true;
}

bool ParseRefWord(const std::string& s, int64_t& ticks) {
  if (s.compare(0, 3, "ref") != 0) return false;
  if (s.size() == 3) return ticks = 0, true;
  if (s[3] != '+' && s[3] != '-') return false;
  // ParseInt takes a sign of its own, hence the test that refuses "ref+-3".
  if (!ParseInt(s.c_str() + 4, ticks) || ticks < 0 || s.size() < 5) return false;
  if (s[3] == '-') ticks = -ticks;
  return true;
}

bool ParseHhmm(const char* s, int& out) {
  int64_t v;
  if (std::strlen(s) != 4 || !ParseInt(s, v) || v % 100 > 59 || v / 100 > 23) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseUnits(const char* s, int64_t& out) {
  if (!s || !*s) return false;
  bool neg = false;
  if (*s == '-') neg = true, ++s;
  int64_t whole = 0, frac = 0;
  int fracDigits = 0;
  bool any = false;
  for (; *s >= '0' && *s <= '9'; ++s, any = true) {
    // Holds whole to about 10^12, so the scaling by 10,000 at the end stays within 64 bits.
    if (whole > 100000000000LL) return false;
    whole = whole * 10 + (*s - '0');
  }
  if (*s == '.') {
    for (++s; *s >= '0' && *s <= '9'; ++s, any = true) {
      if (++fracDigits > 4) return false;  // finer than the model's unit
      frac = frac * 10 + (*s - '0');
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
  if (*s || !any) return false;
  // Fills the fraction up to four digits: 585.5 has frac 5, which becomes 5000, and the result is
  // 5855000.
  for (int i = fracDigits; i < 4; ++i) frac *= 10;
  out = whole * 10000 + frac;
  if (neg) out = -out;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string FormatUnits(int64_t units, int decimals) {
  const bool neg = units < 0;
  if (neg) units = -units;
  std::string r = std::to_string(units / 10000);
  if (decimals > 0) {
    char frac[8];
    std::snprintf(frac, sizeof frac, "%04lld", static_cast<long long>(units % 10000));
    r += '.';
    // Cuts and does not round: 5859999 units with two decimals give 585.99.
    r.append(frac, static_cast<size_t>(decimals > 4 ? 4 : decimals));
  }
  return neg ? "-" + r : r;
}

std::vector<std::string> SplitList(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  // Blanks around an item are trimmed and empty items dropped, so "a, b,,c" gives three items and
  // an empty text gives none.
  while (start <= s.size()) {
    size_t end = s.find(sep, start);
    if (end == std::string::npos) end = s.size();
    std::string item = s.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!item.empty()) out.push_back(item);
    start = end + 1;
  }
  return out;
}

int LineOf(const std::string& text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  int line = 1;
  const size_t end = static_cast<size_t>(offset) < text.size() ? static_cast<size_t>(offset) : text.size();
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

LineIndex::LineIndex(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') m_newlines.push_back(i);
}

int LineIndex::Line(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const auto it = std::lower_bound(m_newlines.begin(), m_newlines.end(), static_cast<size_t>(offset));
  return static_cast<int>(it - m_newlines.begin()) + 1;
}

bool ReadFile(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Cleared only once the file is open; after a read error out holds the part read so far.
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, unsigned mode) {
  // The temporary file sits beside the target because rename works only within one file system.
  const std::string tmp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t w = write(fd, data.data() + done, data.size() - done);
    if (w <= 0) {
      close(fd);
      unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(w);
  }
  // Synced before the rename, so that the final name does not come to stand for data still
  // unwritten.
  const bool synced = fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!synced || !closed || rename(tmp.c_str(), path.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool ConvertText(const char* from, const char* to, const std::string& in, std::string& out) {
  // Cleared before in is read, so the two must be different strings.
  out.clear();
  if (in.empty()) return true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buf(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size(), dstLeft = buf.size();
  char* dst = buf.data();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // iconv gives -1 for invalid or cut-off input and for a full buffer; out then stays empty.
  if (r == static_cast<size_t>(-1)) return false;
  buf.resize(buf.size() - dstLeft);
  out = std::move(buf);
  return true;
}

}  // namespace sim::detail
