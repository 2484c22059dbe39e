// FindFirstFile / FindNextFile / FindClose: the matches of one folder, read at
// the first call and handed out in Windows' order ("." and ".." first, then by
// name regardless of case).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "FileDetail.h"
#include "PathDetail.h"
#include "PosixError.h"
#include "Wildcard.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "winerror.h"
#include "zwin/KernelObject.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"

namespace {

// The state behind one search handle: a snapshot of the matches and a position in it.
// FindFirstFileA fills and sorts the entries before the handle exists; afterwards only the
// position moves, so later changes to the folder do not show in a running search.
class FindObject : public zwin::KernelObject {
 public:
  const char* Kind() const override { return "find"; }
  std::vector<WIN32_FIND_DATAA> entries;
  // Index of the entry FindNextFileA hands out next; equal to entries.size() once the search is
  // used up.
  size_t next = 0;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names that differ only in case can share a folder here, so a tie is broken by plain bytes:
// "A.txt" comes before "a.txt", and the order stays the same from run to run.
bool NameLess(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  auto rank = [](const char* n) { return std::strcmp(n, ".") == 0 ? 0 : std::strcmp(n, "..") == 0 ? 1 : 2; };
  int ra = rank(a.cFileName), rb = rank(b.cFileName);
  if (ra != rb) return ra < rb;
  for (const char *x = a.cFileName, *y = b.cFileName;; ++x, ++y) {
    // Compared unsigned, so bytes above 0x7F sort after ASCII even where char is signed.
    unsigned char cx = (unsigned char)Lower(*x), cy = (unsigned char)Lower(*y);
    if (cx != cy) return cx < cy;
    if (!cx) return std::strcmp(a.cFileName, b.cFileName) < 0;
  }
}

// name holds the folder's own bytes and builds the path; winName is the converted form the caller
// sees. winName must be shorter than MAX_PATH, as the copy into cFileName checks no length. False
// means the entry could not be examined, for instance because it vanished after being listed.
bool Fill(const std::string& dir, const char* name, const std::string& winName, WIN32_FIND_DATAA* out) {
  std::string full = dir == "/" ? "/" + std::string(name) : dir + "/" + name;
  zwin::detail::FileInfo info;
  if (!zwin::detail::StatPath(full, &info)) {
    struct stat st;  // a dangling link is still an entry of the folder
    if (lstat(full.c_str(), &st) != 0) return false;
    info.attributes = zwin::detail::AttributesFor(st.st_mode, name);
  }
  std::memset(out, 0, sizeof(*out));
  out->dwFileAttributes = info.attributes;
  // A symbolic link is a reparse point there, as on Windows.
  struct stat lst;
  // lstat looks at the link itself, so a link to a folder keeps its folder attributes and gains
  // this bit.
  if (lstat(full.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) out->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  out->ftCreationTime = info.creation;
  out->ftLastAccessTime = info.access;
  out->ftLastWriteTime = info.write;
  if (!info.IsDir()) {
    // A 5 GiB file (0x140000000) gives high 1 and low 0x40000000; a folder keeps the zeros from
    // memset.
    out->nFileSizeHigh = DWORD(info.size >> 32);
    out->nFileSizeLow = DWORD(info.size & 0xFFFFFFFFu);
  }
  std::memcpy(out->cFileName, winName.c_str(), winName.size() + 1);
  return true;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string_view spec = lpFileName;
  size_t sep = zwin::detail::LastSeparator(spec);
  // "C:\dir\*.txt" has its last separator at 6, so the name starts at 7: folder "C:\dir\", pattern
  // "*.txt".
  size_t nameAt = sep == std::string_view::npos ? 0 : sep + 1;
  if (nameAt == 0 && spec.size() >= 2 && spec[1] == ':') nameAt = 2;  // "C:*.txt"
  std::string_view pattern = spec.substr(nameAt);
  if (pattern.empty()) {  // "folder\" names no file
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string dirWin(spec.substr(0, nameAt));
  std::string dir = zwin::ToPosixPath(dirWin.empty() ? std::string_view(".") : std::string_view(dirWin));
  // Fill adds its own slash, and the root test below needs exactly "/".
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();

  DIR* d = opendir(dir.c_str());
  if (!d) {
    // A missing folder is told apart from an existing folder without matches, which gives
    // ERROR_FILE_NOT_FOUND further down.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : zwin::detail::ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_shared<FindObject>();
  while (dirent* e = readdir(d)) {
    bool dots = std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0;
    if (dots && dir == "/") continue;  // a root folder lists no "." and ".."
    std::string winName = zwin::FromUtf8(e->d_name);
    if (winName.size() >= MAX_PATH) continue;  // no Windows program could name it
    if (!zwin::detail::MatchFindPattern(pattern, winName)) continue;
    WIN32_FIND_DATAA data;
    if (Fill(dir, e->d_name, winName, &data)) find->entries.push_back(data);
  }
  closedir(d);
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(find->entries.begin(), find->entries.end(), NameLess);
  *lpFindFileData = find->entries[0];
  // Entry 0 has just been handed out.
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  return zwin::AllocHandle(std::move(find));
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  auto find = zwin::LookupHandleAs<FindObject>(hFindFile);
  if (!find) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The position stays put here, so repeated calls at the end keep failing the same way.
  if (find->next >= find->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lpFindFileData = find->entries[find->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  // The kind is checked first, so a handle to another kind of object is refused and not freed.
  if (!zwin::LookupHandleAs<FindObject>(hFindFile) || !zwin::FreeHandle(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
