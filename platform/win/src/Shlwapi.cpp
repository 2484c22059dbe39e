// The shell's path helpers on code-page text, stepping a character at a time.
#include "shlwapi.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "PathDetail.h"
#include "PosixError.h"
#include "Wildcard.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"

namespace {

const char* Next(const char* p) { return p + zwin::CharLen(p); }

bool HasDrive(const char* p) {
  return ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z')) && p[1] == ':';
}

// The last character (not byte) of a string, or null for an empty one.
const char* LastChar(const char* p) {
  const char* last = nullptr;
  for (; *p; p = Next(p)) last = p;
  return last;
}

const char* LastBackslash(const char* p) {
  const char* last = nullptr;
  for (; *p; p = Next(p))
    if (*p == '\\') last = p;
  return last;
}

// Length of the root of a path: "C:\" 3, "C:" 2, "\\" 2, "\" 1, none 0.
size_t RootLength(const char* p) {
  if (HasDrive(p)) return p[2] == '\\' ? 3 : 2;
  if (p[0] == '\\') return p[1] == '\\' ? 2 : 1;
  return 0;
}

bool Store(LPSTR out, const std::string& text) {
  if (text.size() >= MAX_PATH) return false;
  std::memmove(out, text.c_str(), text.size() + 1);
  return true;
}

// Folds "." and ".." of a path; false when the result would not fit MAX_PATH.
bool Canonicalize(const char* src, std::string* out) {
  if (!*src) {
    *out = "\\";
    return true;
  }
  size_t rootLen = RootLength(src);
  std::string root(src, rootLen);
  std::vector<std::string> comps;
  bool trailing = false;
  const char* start = src + rootLen;
  for (const char* p = start;; p = Next(p)) {
    if (*p == '\\' || !*p) {
      std::string c(start, p);
      if (c == "..") {
        if (!comps.empty() && comps.back() != "..")
          comps.pop_back();
        else if (root.empty())
          comps.push_back(c);  // a relative path keeps the steps above it
      } else if (!c.empty() && c != ".") {
        comps.push_back(c);
      }
      if (!*p) {
        trailing = p == start && p > src + rootLen;  // the path ended in a backslash
        break;
      }
      start = p + 1;
    }
  }
  std::string r = root;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (i) r += '\\';
    r += comps[i];
  }
  if (trailing && !comps.empty()) r += '\\';
  if (r.empty()) r = "\\";
  if (r.size() >= MAX_PATH) return false;
  *out = r;
  return true;
}

}  // namespace

BOOL PathFileExistsA(LPCSTR pszPath) {
  return pszPath && GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL PathIsDirectoryA(LPCSTR pszPath) {
  DWORD a = pszPath ? GetFileAttributesA(pszPath) : INVALID_FILE_ATTRIBUTES;
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? FILE_ATTRIBUTE_DIRECTORY : FALSE;
}

LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile) {
  if (!pszDest) return nullptr;
  if (!pszDir && !pszFile) {
    pszDest[0] = 0;
    return nullptr;
  }
  std::string combined;
  if (!pszFile || !*pszFile) {
    combined = pszDir ? pszDir : "";
  } else if (!pszDir || !*pszDir || HasDrive(pszFile) || (pszFile[0] == '\\' && pszFile[1] == '\\')) {
    combined = pszFile;
  } else if (pszFile[0] == '\\') {  // rooted: on the drive of the folder
    combined = std::string(pszDir, RootLength(pszDir) >= 2 && HasDrive(pszDir) ? 2 : 0);
    combined += pszFile;
  } else {
    combined = pszDir;
    const char* last = LastChar(pszDir);
    if (!(last && *last == '\\')) combined += '\\';
    combined += pszFile;
  }
  std::string out;
  if (!Canonicalize(combined.c_str(), &out)) {
    pszDest[0] = 0;
    return nullptr;
  }
  std::memmove(pszDest, out.c_str(), out.size() + 1);
  return pszDest;
}

BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore) {
  if (!pszPath || !pszMore) return FALSE;
  if (!HasDrive(pszMore) && !(pszMore[0] == '\\' && pszMore[1] == '\\'))
    while (*pszMore == '\\') ++pszMore;
  char buf[MAX_PATH];
  if (!PathCombineA(buf, pszPath, pszMore)) return FALSE;
  std::strcpy(pszPath, buf);
  return TRUE;
}

BOOL PathRemoveFileSpecA(LPSTR pszPath) {
  if (!pszPath || !*pszPath) return FALSE;
  size_t rootLen = RootLength(pszPath);
  const char* last = LastBackslash(pszPath);
  size_t cut;
  if (!last)
    cut = rootLen;  // "name" -> "", "C:name" -> "C:"
  else if (size_t(last - pszPath) + 1 <= rootLen)
    cut = size_t(last - pszPath) + 1;  // the root's own backslash stays
  else
    cut = size_t(last - pszPath);
  if (pszPath[cut] == 0) return FALSE;
  pszPath[cut] = 0;
  return TRUE;
}

void PathStripPathA(LPSTR pszPath) {
  if (!pszPath) return;
  char* name = PathFindFileNameA(pszPath);
  if (name != pszPath) std::memmove(pszPath, name, std::strlen(name) + 1);
}

BOOL PathStripToRootA(LPSTR pszPath) {
  if (!pszPath) return FALSE;
  while (!PathIsRootA(pszPath))
    if (!PathRemoveFileSpecA(pszPath)) return FALSE;
  return TRUE;
}

// After the last separator that is not the final character, so "C:\a\b\" gives "b\".
LPSTR PathFindFileNameA(LPCSTR pszPath) {
  if (!pszPath) return nullptr;
  const char* name = pszPath;
  for (const char* p = pszPath; *p; p = Next(p))
    if ((*p == '\\' || *p == '/' || *p == ':') && p[1] && p[1] != '\\' && p[1] != '/') name = p + 1;
  return const_cast<LPSTR>(name);
}

// The last dot of the last name; a space or a backslash after it means none.
LPSTR PathFindExtensionA(LPCSTR pszPath) {
  if (!pszPath) return nullptr;
  const char* dot = nullptr;
  const char* p = pszPath;
  for (; *p; p = Next(p)) {
    if (*p == '\\' || *p == ' ')
      dot = nullptr;
    else if (*p == '.')
      dot = p;
  }
  return const_cast<LPSTR>(dot ? dot : p);
}

void PathRemoveExtensionA(LPSTR pszPath) {
  if (pszPath) *PathFindExtensionA(pszPath) = 0;
}

BOOL PathRenameExtensionA(LPSTR pszPath, LPCSTR pszExt) {
  if (!pszPath || !pszExt) return FALSE;
  char* ext = PathFindExtensionA(pszPath);
  if (size_t(ext - pszPath) + std::strlen(pszExt) >= MAX_PATH) return FALSE;
  std::strcpy(ext, pszExt);
  return TRUE;
}

BOOL PathAddExtensionA(LPSTR pszPath, LPCSTR pszExt) {
  if (!pszPath) return FALSE;
  char* ext = PathFindExtensionA(pszPath);
  if (*ext) return FALSE;  // it has one already
  if (!pszExt || !*pszExt) pszExt = ".exe";
  if (size_t(ext - pszPath) + std::strlen(pszExt) >= MAX_PATH) return FALSE;
  std::strcpy(ext, pszExt);
  return TRUE;
}

LPSTR PathAddBackslashA(LPSTR pszPath) {
  if (!pszPath) return nullptr;
  size_t len = std::strlen(pszPath);
  if (len >= MAX_PATH) return nullptr;
  const char* last = LastChar(pszPath);
  if (last && *last != '\\') {
    if (len + 1 >= MAX_PATH) return nullptr;
    pszPath[len++] = '\\';
    pszPath[len] = 0;
  }
  return pszPath + len;
}

LPSTR PathRemoveBackslashA(LPSTR pszPath) {
  if (!pszPath) return nullptr;
  char* last = const_cast<char*>(LastChar(pszPath));
  if (!last) return pszPath;
  if (*last == '\\' && !PathIsRootA(pszPath)) {
    *last = 0;
    return last;
  }
  return last;
}

BOOL PathIsRelativeA(LPCSTR pszPath) {
  if (!pszPath || !*pszPath) return TRUE;
  if (pszPath[0] == '\\') return FALSE;
  if (zwin::IsLeadByte(static_cast<unsigned char>(pszPath[0]))) return TRUE;
  return pszPath[1] == ':' ? FALSE : TRUE;
}

BOOL PathIsRootA(LPCSTR pszPath) {
  if (!pszPath || !*pszPath) return FALSE;
  if (pszPath[0] == '\\') {
    if (!pszPath[1]) return TRUE;  // "\"
    if (pszPath[1] != '\\') return FALSE;
    int seps = 0;  // "\\server" and "\\server\share"
    for (const char* p = pszPath + 2; *p; p = Next(p))
      if (*p == '\\') ++seps;
    return seps <= 1;
  }
  return HasDrive(pszPath) && pszPath[2] == '\\' && !pszPath[3];
}

BOOL PathCanonicalizeA(LPSTR pszBuf, LPCSTR pszPath) {
  if (!pszBuf || !pszPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string out;
  if (!Canonicalize(pszPath, &out)) {
    pszBuf[0] = 0;
    return FALSE;
  }
  std::memmove(pszBuf, out.c_str(), out.size() + 1);
  return TRUE;
}

BOOL PathQuoteSpacesA(LPSTR lpsz) {
  if (!lpsz || !std::strchr(lpsz, ' ')) return FALSE;
  return Store(lpsz, "\"" + std::string(lpsz) + "\"");
}

BOOL PathUnquoteSpacesA(LPSTR lpsz) {
  if (!lpsz) return FALSE;
  size_t len = std::strlen(lpsz);
  if (len < 2 || lpsz[0] != '"' || lpsz[len - 1] != '"') return FALSE;
  std::memmove(lpsz, lpsz + 1, len - 2);
  lpsz[len - 2] = 0;
  return TRUE;
}

// Several patterns may be given, separated by ';'.
BOOL PathMatchSpecA(LPCSTR pszFile, LPCSTR pszSpec) {
  if (!pszFile || !pszSpec) return FALSE;
  std::string_view spec = pszSpec;
  while (!spec.empty()) {
    while (!spec.empty() && spec[0] == ' ') spec.remove_prefix(1);
    size_t semi = spec.find(';');  // 0x3B is never a trail byte
    std::string_view one = spec.substr(0, semi);
    if (!one.empty() && zwin::detail::MatchSpecPattern(one, pszFile)) return TRUE;
    if (semi == std::string_view::npos) break;
    spec.remove_prefix(semi + 1);
  }
  return FALSE;
}

// Keeps the file name and as much of the front as fits, "..." between.
BOOL PathCompactPathExA(LPSTR pszOut, LPCSTR pszSrc, UINT cchMax, DWORD dwFlags) {
  if (!pszOut || !pszSrc || cchMax == 0 || dwFlags) return FALSE;
  size_t len = std::strlen(pszSrc);
  if (len < cchMax) {
    std::memmove(pszOut, pszSrc, len + 1);
    return TRUE;
  }
  // The most bytes of text that fit in n without splitting a character.
  auto fit = [](const char* text, size_t n) {
    size_t used = 0;
    for (const char* p = text; *p; p = Next(p)) {
      size_t step = size_t(Next(p) - p);
      if (used + step > n) break;
      used += step;
    }
    return used;
  };
  std::string out;
  const char* name = PathFindFileNameA(pszSrc);
  size_t room = cchMax - 1;
  if (room <= 3) {
    out.assign("...", room);
  } else if (name == pszSrc || std::strlen(name) + 1 + 3 > room) {
    out.assign(name, fit(name, room - 3));
    out += "...";
  } else {
    const char* tail = name - 1;  // the separator before the name
    size_t front = room - 3 - std::strlen(tail);
    out.assign(pszSrc, fit(pszSrc, front));
    out += "...";
    out += tail;
  }
  std::memcpy(pszOut, out.c_str(), out.size() + 1);
  return TRUE;
}

BOOL PathIsFileSpecA(LPCSTR pszPath) {
  if (!pszPath) return FALSE;
  for (const char* p = pszPath; *p; p = Next(p))
    if (*p == '\\' || *p == ':') return FALSE;
  return TRUE;
}

LPSTR PathGetArgsA(LPCSTR pszPath) {
  if (!pszPath) return nullptr;
  bool quoted = false;
  const char* p = pszPath;
  for (; *p; p = Next(p)) {
    if (*p == '"')
      quoted = !quoted;
    else if (*p == ' ' && !quoted)
      return const_cast<LPSTR>(p + 1);
  }
  return const_cast<LPSTR>(p);
}

void PathRemoveArgsA(LPSTR pszPath) {
  if (!pszPath) return;
  char* args = PathGetArgsA(pszPath);
  if (args > pszPath && args[-1] == ' ') args[-1] = 0;
}

void PathRemoveBlanksA(LPSTR pszPath) {
  if (!pszPath) return;
  char* start = pszPath;
  while (*start == ' ') ++start;
  size_t len = std::strlen(start);
  while (len && start[len - 1] == ' ') --len;
  std::memmove(pszPath, start, len);
  pszPath[len] = 0;
}

int SHCreateDirectoryExA(HWND, LPCSTR pszPath, const SECURITY_ATTRIBUTES*) {
  auto answer = [](int code) {
    SetLastError(DWORD(code));
    return code;
  };
  if (!pszPath || !*pszPath || PathIsRelativeA(pszPath)) return answer(ERROR_BAD_PATHNAME);
  std::string path = zwin::ToPosixPath(pszPath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return answer(ERROR_ALREADY_EXISTS);
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0777) != 0) {
      int err = errno;
      if (err != EEXIST) return answer(int(zwin::detail::ErrorForPath(err, part)));
      if (stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return answer(ERROR_PATH_NOT_FOUND);
    }
    if (slash == std::string::npos) break;
  }
  return answer(ERROR_SUCCESS);
}
