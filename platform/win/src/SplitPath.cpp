// _splitpath and _makepath on code-page bytes: separators and dots are looked
// for between characters only, never inside a double-byte character.
#include <string>

#include "mbstring.h"
#include "zwin/Crt.h"

namespace {

size_t CharBytes(const char* p) {
  return _ismbblead(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void Clear(char* part) {
  if (part) part[0] = '\0';
}

// Copies [begin, end) into part when given; false when it needs more than max bytes.
bool Put(char* part, size_t max, const char* begin, const char* end) {
  size_t n = size_t(end - begin);
  if (n + 1 > max) return false;
  if (part) {
    std::memcpy(part, begin, n);
    part[n] = '\0';
  }
  return true;
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  Clear(drive), Clear(dir), Clear(fname), Clear(ext);
  if (!path) {
    errno = EINVAL;
    return;
  }
  const char* p = path;
  const char* driveEnd = p;
  if (p[0] && p[1] == ':') driveEnd = p + 2;  // ':' is never a trail byte

  const char* lastSep = nullptr;
  const char* lastDot = nullptr;
  const char* end = driveEnd;
  for (; *end; end += CharBytes(end)) {
    if (CharBytes(end) == 2) continue;
    if (IsSeparator(*end))
      lastSep = end;
    else if (*end == '.')
      lastDot = end;
  }
  const char* nameStart = lastSep ? lastSep + 1 : driveEnd;
  const char* extStart = lastDot && lastDot >= nameStart ? lastDot : end;

  if (!Put(drive, _MAX_DRIVE, path, driveEnd) || !Put(dir, _MAX_DIR, driveEnd, nameStart) ||
      !Put(fname, _MAX_FNAME, nameStart, extStart) || !Put(ext, _MAX_EXT, extStart, end)) {
    Clear(drive), Clear(dir), Clear(fname), Clear(ext);
    errno = ERANGE;
  }
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) {
    errno = EINVAL;
    return;
  }
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    // The folder's last character decides, so a final trail byte 0x5C still
    // gets its backslash.
    const char* last = dir;
    for (const char* q = dir; *q; q += CharBytes(q)) last = q;
    if (CharBytes(last) == 2 || !IsSeparator(*last)) out += '\\';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (ext[0] != '.') out += '.';
    out += ext;
  }
  if (out.size() + 1 > _MAX_PATH) {
    path[0] = '\0';
    errno = ERANGE;
    return;
  }
  std::memcpy(path, out.c_str(), out.size() + 1);
}
