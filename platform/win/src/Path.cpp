#include "zwin/Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

#include "PathDetail.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace zwin {
namespace {

using detail::IsPathSep;

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Character length at i without reading past the view (views carry no zero).
size_t CharAt(std::string_view s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool Exists(const std::string& posix) {
  struct stat st;
  return lstat(posix.c_str(), &st) == 0;
}

std::string Join(const std::vector<std::string>& comps, size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += '/';
    out += comps[i];
  }
  return out;
}

// The entry of dir whose name equals name but for ASCII case. When several
// do, the smallest name wins so the answer does not depend on the folder order.
bool FindNoCase(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    if (EqualsNoCase(n, name) && (!any || n < *found)) {
      found->assign(n);
      any = true;
    }
  }
  closedir(d);
  return any;
}

void SplitPosix(std::string_view p, std::vector<std::string>* out) {
  size_t i = 0;
  while (i < p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view c = p.substr(i, j - i);
    if (c == "..") {
      if (!out->empty()) out->pop_back();
    } else if (!c.empty() && c != ".") {
      out->emplace_back(c);
    }
    i = j + 1;
  }
}

std::string CurrentDir() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof(buf)) ? std::string(buf) : std::string("/");
}

// Windows drops trailing dots and spaces of each name ("a." is "a").
std::string_view TrimName(std::string_view c) {
  if (c == "." || c == "..") return c;
  while (!c.empty() && (c.back() == '.' || c.back() == ' ')) c.remove_suffix(1);
  return c;
}

std::string Map(std::string_view baseDir, std::string_view win, bool literalLast) {
  if (win.empty()) return std::string();
  size_t i = 0;
  bool absolute = false;
  if (win.size() >= 2 && IsAsciiAlpha(win[0]) && win[1] == ':') {
    i = 2;  // "C:name" is relative to the current folder, as on a one-drive machine
    absolute = i < win.size() && IsPathSep(win[i]);
  } else {
    absolute = IsPathSep(win[0]);
  }

  std::vector<std::string> comps;
  if (!absolute) {
    if (baseDir.empty() || baseDir[0] != '/') SplitPosix(CurrentDir(), &comps);
    SplitPosix(baseDir, &comps);
  }
  size_t known = comps.size();  // the base folder exists as spelt

  auto push = [&](std::string_view c) {
    c = TrimName(c);
    if (c == "..") {
      if (!comps.empty()) comps.pop_back();
      if (known > comps.size()) known = comps.size();
    } else if (!c.empty() && c != ".") {
      bool ascii = true;
      for (char ch : c) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
      comps.push_back(ascii ? std::string(c) : ToUtf8(c));  // most names need no conversion
    }
  };
  bool lastSep = false;  // the last character, not the last byte: 0x5C may be a trail
  size_t start = i;
  for (;;) {
    bool end = i >= win.size();
    if (end || IsPathSep(win[i])) {
      push(win.substr(start, i - start));
      if (end) break;
      lastSep = true;
      start = ++i;
      continue;
    }
    lastSep = false;
    i += CharAt(win, i);
  }
  bool trailing = lastSep && !comps.empty();

  size_t n = comps.size();
  std::string full = Join(comps, n);
  if (n > known && !Exists(full)) {
    // Only the last name missing is the common miss (a file about to be made):
    // look it up in its folder; otherwise walk down from what is known.
    std::string parent = Join(comps, n - 1);
    if (n - 1 <= known || Exists(parent)) {
      std::string found;
      if (!literalLast && FindNoCase(parent, comps[n - 1], &found)) comps[n - 1] = found;
    } else {
      std::string prefix = Join(comps, known);
      for (size_t k = known; k < n; ++k) {
        std::string cand = (k == 0 ? std::string() : prefix) + "/" + comps[k];
        if (!Exists(cand)) {
          std::string found;
          if ((literalLast && k + 1 == n) || !FindNoCase(prefix, comps[k], &found)) break;
          comps[k] = found;
          cand = (k == 0 ? std::string() : prefix) + "/" + found;
        }
        prefix = cand;
      }
    }
    full = Join(comps, n);
  }
  if (trailing) full += '/';
  return full;
}

}  // namespace

std::string ToPosixPath(std::string_view winPath) { return Map({}, winPath, false); }

std::string ToPosixPathFrom(std::string_view baseDir, std::string_view winPath) {
  return Map(baseDir, winPath, false);
}

std::string ToWinPath(std::string_view posixPath) {
  if (posixPath.empty()) return std::string();
  std::string s;
  s.reserve(posixPath.size() + 2);
  for (char c : posixPath) {
    if (c == '/') {
      if (!s.empty() && s.back() == '\\') continue;  // "a//b" is "a\b"
      s += '\\';
    } else {
      s += c;
    }
  }
  // Turned before the conversion: UTF-8 never hides a slash inside a character,
  // while the code-page form may hold 0x5C trail bytes.
  std::string win = FromUtf8(s);
  return posixPath[0] == '/' ? "Z:" + win : win;
}

namespace detail {

size_t LastSeparator(std::string_view p) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < p.size(); i += CharAt(p, i))
    if (IsPathSep(p[i])) last = i;
  return last;
}

std::string ToPosixPathLiteralLast(std::string_view winPath) { return Map({}, winPath, true); }

std::string PosixDirName(const std::string& p) {
  size_t end = p.size();
  while (end > 1 && p[end - 1] == '/') --end;
  size_t slash = p.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string PosixBaseName(const std::string& p) {
  size_t end = p.size();
  while (end > 1 && p[end - 1] == '/') --end;
  size_t slash = p.rfind('/', end - 1);
  return slash == std::string::npos ? p.substr(0, end) : p.substr(slash + 1, end - slash - 1);
}

unsigned CopyOut(const std::string& text, char* buffer, unsigned size) {
  if (!buffer || text.size() + 1 > size) return unsigned(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return unsigned(text.size());
}

}  // namespace detail
}  // namespace zwin
