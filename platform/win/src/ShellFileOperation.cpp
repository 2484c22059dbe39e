// SHFileOperation on the platform's own file calls. Paths stay Windows paths.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ShellDetail.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "handleapi.h"
#include "shellapi.h"
#include "shlobj.h"
#include "zwin/Path.h"
#include "WinDiag.h"

namespace {

// Copies, moves, renames and deletes files and folder trees named by double-null-terminated lists.
// The entry point splits the lists and calls Run, which expands wildcards, checks the sources,
// works out a target for each and passes it to the tree helpers. Those return 0 or an error code,
// and the first error ends the run with earlier items left as they are. One Op goes through the
// whole run: it carries the caller's flags in and brings out whether an item was skipped for want
// of confirmation.
struct Op {
  FILEOP_FLAGS flags = 0;
  // Stays set once an item has been skipped; the entry point copies it to fAnyOperationsAborted.
  bool aborted = false;
  // Callers must skip the item on false and carry on; a refusal is not an error code.
  bool Confirmed(const std::string& what) {
    if (flags & FOF_NOCONFIRMATION) return true;
    // No question window here: the question is answered "no".
    zwin::diag::kShell.Error("SHFileOperation: not confirmed, skipped: %s", what.c_str());
    aborted = true;
    return false;
  }
};

// Each string ends with a null and an empty string ends the list: "a\0b\0\0" yields a and b, with
// p stepping 2 characters each time. A null pointer gives an empty list.
std::vector<std::string> List(LPCSTR p) {
  std::vector<std::string> out;
  if (!p) return out;
  while (*p) {
    out.emplace_back(p);
    p += out.back().size() + 1;
  }
  return out;
}

// The absolute Windows form, without a trailing separator.
std::string Full(const std::string& p) {
  // Going through the POSIX form and back makes the path absolute. The size limit of 3 below keeps
  // the backslash of a root such as "C:\".
  std::string w = zwin::ToWinPath(zwin::ToPosixPath(p));
  while (w.size() > 3 && w.back() == '\\') w.pop_back();
  return w;
}

DWORD Attr(const std::string& p) { return GetFileAttributesA(p.c_str()); }
bool Exists(const std::string& p) { return Attr(p) != INVALID_FILE_ATTRIBUTES; }
bool IsDir(const std::string& p) {
  DWORD a = Attr(p);
  // The first test is needed because INVALID_FILE_ATTRIBUTES has all bits set, so a missing path
  // would otherwise look like a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Last separator, skipping the trail bytes of double-byte characters.
size_t LastSep(const std::string& p) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    // In some double-byte code pages the second byte can be 0x5C, the backslash. For the bytes
    // 0x95 0x5C the index jumps over both, so the character does not split the path.
    if (c >= 0x81 && c <= 0xFE && i + 1 < p.size()) { ++i; continue; }
    if (c == '\\' || c == '/') last = i;
  }
  return last;
}
std::string NameOf(const std::string& p) {
  size_t s = LastSep(p);
  return s == std::string::npos ? p : p.substr(s + 1);
}
// The separator is dropped, so callers add one when they join a name to the result.
std::string FolderOf(const std::string& p) {
  size_t s = LastSep(p);
  return s == std::string::npos ? std::string() : p.substr(0, s);
}
// Only the last component counts as a pattern.
bool HasWildcard(const std::string& p) { return NameOf(p).find_first_of("*?") != std::string::npos; }

// The entries of a folder (or a wildcard's matches) as full paths.
std::vector<std::string> Entries(const std::string& pattern, bool filesOnly) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  // Find results carry bare names, so the folder is put back in front.
  std::string folder = FolderOf(pattern);
  do {
    std::string n = fd.cFileName;
    // Following these two entries would send the recursive helpers back into the same folder or up
    // into its parent.
    if (n == "." || n == "..") continue;
    if (filesOnly && (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    out.push_back(folder + "\\" + n);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return out;
}

// The character after the prefix must be a backslash: "C:\ab" begins with "C:\a" but is not inside
// it. The size test comes first, so that the index is valid.
bool Inside(const std::string& child, const std::string& parent) {
  return child.size() > parent.size() && strncasecmp(child.c_str(), parent.c_str(), parent.size()) == 0 &&
         child[parent.size()] == '\\';
}
bool Same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "name - Copy.ext", then "name - Copy (2).ext", ... that does not exist yet.
std::string CollisionFree(const std::string& target) {
  std::string folder = FolderOf(target), name = NameOf(target), ext;
  size_t dot = name.find_last_of('.');
  // "a.tar.gz" splits into "a.tar" and ".gz", giving "a.tar - Copy.gz". A leading dot is not an
  // extension, so ".profile" becomes ".profile - Copy".
  if (dot != std::string::npos && dot > 0) {
    ext = name.substr(dot);
    name.resize(dot);
  }
  for (int n = 1;; ++n) {
    std::string c = folder + "\\" + name + " - Copy" + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ext;
    if (!Exists(c)) return c;
  }
}

// Contents go before the folder, since RemoveDirectoryA takes only empty ones. The first failure
// stops the walk, and what was deleted by then stays deleted.
DWORD DeleteTree(const std::string& p) {
  if (!IsDir(p)) return DeleteFileA(p.c_str()) ? 0 : GetLastError();
  for (const auto& e : Entries(p + "\\*", false))
    if (DWORD r = DeleteTree(e)) return r;
  return RemoveDirectoryA(p.c_str()) ? 0 : GetLastError();
}

// Copies into an existing folder by merging. An unconfirmed replacement also returns 0; it shows
// only in op.aborted.
DWORD CopyTree(Op& op, const std::string& src, const std::string& dst) {
  if (!IsDir(src)) {
    if (IsDir(dst)) return DE_FILEDESTISFLD;
    if (Exists(dst) && !op.Confirmed("replace " + dst)) return 0;
    return CopyFileA(src.c_str(), dst.c_str(), FALSE) ? 0 : GetLastError();
  }
  if (Exists(dst) && !IsDir(dst)) return DE_FLDDESTISFILE;
  // The folder has to exist before its entries can be copied into it.
  if (!Exists(dst) && !CreateDirectoryA(dst.c_str(), nullptr)) return GetLastError();
  for (const auto& e : Entries(src + "\\*", false)) {
    if ((op.flags & FOF_NORECURSION) && IsDir(e)) continue;
    if (DWORD r = CopyTree(op, e, dst + "\\" + NameOf(e))) return r;
  }
  return 0;
}

DWORD MoveTree(Op& op, const std::string& src, const std::string& dst) {
  // With the target free, one rename is tried first. A file that cannot be moved is an error,
  // while a folder goes on to the copy below.
  if (!Exists(dst)) {
    if (MoveFileExA(src.c_str(), dst.c_str(), MOVEFILE_COPY_ALLOWED)) return 0;
    if (!IsDir(src)) return GetLastError();
  } else if (!IsDir(src)) {
    if (IsDir(dst)) return DE_FILEDESTISFLD;
    if (!op.Confirmed("replace " + dst)) return 0;
    return MoveFileExA(src.c_str(), dst.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)
               ? 0
               : GetLastError();
  }
  // A folder onto a folder (merge) or across devices: copy, then remove what was copied.
  bool wasAborted = op.aborted;
  // A failed copy returns before anything is deleted, so the source is still complete.
  if (DWORD r = CopyTree(op, src, dst)) return r;
  if (op.aborted && !wasAborted) return 0;  // something was kept back: keep the source
  return DeleteTree(src);
}

std::string TrashFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored in favour of .local/share under HOME.
  std::string base = data && *data == '/' ? data : std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.local/share";
  return base + "/Trash";
}

// Moves to the desktop's trash (the freedesktop layout) when the user has one.
bool ToTrash(const std::string& winPath) {
  std::string trash = TrashFolder();
  std::string files = zwin::ToWinPath(trash + "/files"), info = zwin::ToWinPath(trash + "/info");
  if (!IsDir(files) || !IsDir(info)) return false;
  std::string name = NameOf(winPath), target = files + "\\" + name;
  // The name must be free in both folders, because a file and its info entry are paired by name. A
  // second "a.txt" becomes "a.txt.2", the next "a.txt.3".
  for (int n = 2; Exists(target) || Exists(info + "\\" + NameOf(target) + ".trashinfo"); ++n)
    target = files + "\\" + name + "." + std::to_string(n);
  std::string infoPath = zwin::ToPosixPath(info + "\\" + NameOf(target) + ".trashinfo");
  // The x mode fails if the file already exists, so another process taking the same name since the
  // check is not overwritten.
  std::FILE* f = std::fopen(infoPath.c_str(), "wx");
  if (!f) return false;
  char when[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string uri = zwin::FileUri(zwin::ToPosixPath(winPath));
  std::fprintf(f, "[Trash Info]\nPath=%s\nDeletionDate=%s\n", uri.c_str() + 7, when);
  std::fclose(f);
  // Same device only: a trash elsewhere would mean copying, so delete instead.
  if (MoveFileExA(winPath.c_str(), target.c_str(), 0)) return true;
  // The info file was written before the move, so it is removed again; otherwise the trash would
  // list an item it does not hold.
  std::remove(infoPath.c_str());
  return false;
}

int Run(Op& op, UINT func, const std::vector<std::string>& fromIn, const std::vector<std::string>& toIn) {
  // Every named source must exist; wildcards may match nothing.
  std::vector<std::string> sources;
  bool wildcards = false;
  for (const auto& s : fromIn) {
    std::string f = Full(s);
    if (HasWildcard(f)) {
      wildcards = true;
      // FOF_FILESONLY affects wildcard matches alone; a folder named outright is still taken.
      for (auto& e : Entries(f, (op.flags & FOF_FILESONLY) != 0)) sources.push_back(e);
    } else {
      if (!Exists(f)) return ERROR_FILE_NOT_FOUND;
      // Three characters or fewer is a drive root such as "C:\". This loop finishes before
      // anything is changed, so one bad source stops the whole call.
      if (f.size() <= 3) return DE_ROOTDIR;
      sources.push_back(f);
    }
  }

  if (func == FO_DELETE) {
    for (const auto& s : sources) {
      // An unconfirmed item is passed over and the remaining ones are still tried.
      if (!op.Confirmed("delete " + s)) continue;
      // When the trash cannot take the item, control falls through to the permanent delete.
      if ((op.flags & FOF_ALLOWUNDO) && ToTrash(s)) continue;
      if (DWORD r = DeleteTree(s)) return int(r);
    }
    return 0;
  }

  std::vector<std::string> to;
  for (const auto& t : toIn) to.push_back(Full(t));
  if (to.empty()) return ERROR_INVALID_PARAMETER;

  if (func == FO_RENAME) {
    if (sources.size() != 1 || to.size() != 1) return DE_MANYSRC1DEST;
    // A bare new name stays in the source's folder: "C:\d\a.txt" with "b.txt" gives "C:\d\b.txt".
    // The raw toIn text is used because Full has already made to[0] absolute.
    std::string target = toIn[0].find_first_of("\\/:") == std::string::npos
                             ? FolderOf(sources[0]) + "\\" + toIn[0]
                             : to[0];
    if (Same(target, sources[0])) return 0;
    if (Exists(target)) return ERROR_ALREADY_EXISTS;
    return MoveFileExA(sources[0].c_str(), target.c_str(), 0) ? 0 : int(GetLastError());
  }

  // Wildcards switch pairing off, since the number of matches need not agree with the number of
  // targets.
  bool multiDest = (op.flags & FOF_MULTIDESTFILES) && !wildcards;
  if (multiDest && to.size() != sources.size()) return DE_MANYDEST;
  if (!multiDest && to.size() != 1) return DE_MANYDEST;
  // Several sources, a wildcard or an existing folder make the destination a container. A single
  // source with any other destination takes that path as its new name.
  bool intoFolder = !multiDest && (sources.size() > 1 || wildcards || IsDir(to[0]));
  if (intoFolder && !IsDir(to[0])) {
    if (Exists(to[0])) return DE_FLDDESTISFILE;
    // Windows asks before making the folder unless told not to; making it is harmless.
    if (SHCreateDirectoryExA(nullptr, to[0].c_str(), nullptr) != ERROR_SUCCESS) return ERROR_PATH_NOT_FOUND;
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& src = sources[i];
    // Copying "C:\a\x.txt" to the folder "C:\b" gives "C:\b\x.txt".
    std::string target = multiDest ? to[i] : intoFolder ? to[0] + "\\" + NameOf(src) : to[0];
    if (Same(target, src)) {
      if (func == FO_MOVE) continue;  // already there
      if (!(op.flags & FOF_RENAMEONCOLLISION)) return DE_SAMEFILE;
      target = CollisionFree(target);
    } else if ((op.flags & FOF_RENAMEONCOLLISION) && Exists(target)) {
      target = CollisionFree(target);
    }
    // A folder copied into itself would meet its own copy while being walked.
    if (IsDir(src) && Inside(target, src)) return DE_DESTSUBTREE;
    // Only the container folder is created above; a missing parent of any other target is an
    // error.
    if (!IsDir(FolderOf(target))) return ERROR_PATH_NOT_FOUND;
    DWORD r = func == FO_COPY ? CopyTree(op, src, target) : MoveTree(op, src, target);
    if (r) return int(r);
  }
  return 0;
}

}  // namespace

int SHFileOperationA(LPSHFILEOPSTRUCTA op) {
  if (!op) return ERROR_INVALID_PARAMETER;
  // Both outputs are reset before the checks, so they hold defined values even when the call is
  // refused.
  op->fAnyOperationsAborted = FALSE;
  op->hNameMappings = nullptr;
  if (op->wFunc < FO_MOVE || op->wFunc > FO_RENAME) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> from = List(op->pFrom);
  if (from.empty()) return ERROR_INVALID_PARAMETER;
  Op state;
  state.flags = op->fFlags;
  // A null pTo becomes an empty list, which is enough for a delete; Run refuses it for the other
  // operations.
  int r = Run(state, op->wFunc, from, List(op->pTo));
  if (r) zwin::diag::kShell.Error("SHFileOperation(%u) failed: %d", op->wFunc, r);
  // Set apart from the result: a delete that was not confirmed returns 0 with this flag TRUE.
  if (state.aborted) op->fAnyOperationsAborted = TRUE;
  return r;
}
