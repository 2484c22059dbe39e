// ShellExecute(Ex): addresses and documents go to the desktop's default handler.
// Nothing is run through a shell and no program is started from here.
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ShellDetail.h"
#include "errhandlingapi.h"
#include "shellapi.h"
#include "zdisplay/Desktop.h"
#include "zwin/Path.h"
#include "zwin/Utf8.h"
#include "WinDiag.h"

namespace {

// Turns a file name or address into a URI and hands it to the desktop, refusing whatever it will
// not open. Both entry points reduce their arguments to one call of Execute, which checks the
// verb, the class flags and the name before it decides between address and path. Addresses pass a
// short list of schemes and are percent-encoded; paths must exist and must not be programs. The
// result is a number in the Windows manner: above 32 means success, and a refusal carries an
// SE_ERR code with the last error set.
constexpr DWORD kErrorNoAssociation = 1155;  // ERROR_NO_ASSOCIATION
constexpr int kSucceeded = 42;               // any value above 32

// Logs the reason, sets the last error and hands back answer, so that each refusal in Execute is a
// single return.
int Refuse(int answer, DWORD error, const std::string& why) {
  zwin::diag::kShell.Error("ShellExecute refused: %s", why.c_str());
  SetLastError(error);
  return answer;
}

// The scheme of an address ("http"), or empty. One letter is a drive, not a scheme.
std::string SchemeOf(const std::string& s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon < 2) return {};
  for (size_t i = 0; i < colon; ++i) {
    char c = s[i];
    // A scheme starts with a letter; digits and the three signs are accepted after that. A space
    // before the colon, as in "my file:x", makes the whole name a path.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
  }
  std::string scheme = s.substr(0, colon);
  // Lower case lets "HTTP:" match the plain comparisons in Execute.
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// Percent-encodes what may not stand in a URI as it is (spaces, quotes, non-ASCII).
std::string EncodeAddress(const std::string& utf8) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    // A space becomes %20 (high half 2, low half 0), and a two-byte UTF-8 character becomes two
    // such groups. The percent sign itself is left alone, so an address that is already encoded is
    // not encoded twice.
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// Judges by extension first, whatever the mode bits say, and then by the first bytes of files that
// have an execute bit.
bool IsProgram(const std::string& posix) {
  static const char* kExts[] = {".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".msi",
                                ".vbs", ".js",  ".wsf", ".lnk", ".sh",  ".desktop", ".appimage",
                                ".jar", ".py",  ".pl",  ".run", ".bin", ".ps1", ".reg", ".cpl"};
  // Searching for the last dot or slash keeps a dot in a folder name from counting:
  // "/opt/a.b/readme" stops at the slash and has no extension.
  size_t dot = posix.find_last_of("./");
  if (dot != std::string::npos && posix[dot] == '.')
    for (const char* e : kExts)
      if (strcasecmp(posix.c_str() + dot, e) == 0) return true;
  struct stat st;
  if (stat(posix.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & 0111)) return false;
  // Executable bit: a script or binary is a program; other files only carry the bit.
  char head[4] = {};
  if (std::FILE* f = std::fopen(posix.c_str(), "rb")) {
    size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    // The count read is checked first, so a file shorter than the signature does not match.
    if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
    // The literal is split because the E of ELF is a hex digit and would otherwise be read as part
    // of the \x escape.
    if (n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) return true;
  }
  return false;
}

std::string Unquoted(std::string s) {
  // Strips one surrounding pair. The size check keeps a lone quote from counting as both ends.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

int Execute(LPCSTR verb, const std::string& fileIn, LPCSTR directory, ULONG mask) {
  // A null or empty verb means the default, which is treated like "open".
  if (verb && *verb && strcasecmp(verb, "open") != 0)
    return Refuse(SE_ERR_NOASSOC, kErrorNoAssociation, std::string("verb \"") + verb + "\" has no handler here");
  if (mask & (SEE_MASK_CLASSNAME | SEE_MASK_CLASSKEY))
    return Refuse(SE_ERR_NOASSOC, kErrorNoAssociation, "a given class has no handler here");
  std::string file = Unquoted(fileIn);
  if (file.empty()) return Refuse(SE_ERR_FNF, ERROR_FILE_NOT_FOUND, "no file named");
  for (unsigned char c : file)
    if (c < 0x20 || c == 0x7F) return Refuse(SE_ERR_FNF, ERROR_INVALID_NAME, "control character in the name");

  std::string uri;
  std::string scheme = SchemeOf(file);
  if (!scheme.empty()) {
    // The list names what is let through, so other schemes, "file" included, end here.
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
      return Refuse(SE_ERR_NOASSOC, kErrorNoAssociation, "scheme \"" + scheme + "\" is not opened");
    uri = EncodeAddress(zwin::ToUtf8(file));
  } else {
    // A relative file name is resolved against the given directory when there is one.
    std::string posix = directory && *directory
                            ? zwin::ToPosixPathFrom(zwin::ToPosixPath(directory), file)
                            : zwin::ToPosixPath(file);
    struct stat st;
    if (stat(posix.c_str(), &st) != 0) {
      size_t slash = posix.find_last_of('/');
      // The parent tells a missing file from a missing folder: "/home/u/x.txt" gives "/home/u",
      // and "/x.txt" gives "/" rather than an empty string.
      std::string parent = slash == std::string::npos || slash == 0 ? "/" : posix.substr(0, slash);
      bool parentThere = stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return parentThere ? Refuse(SE_ERR_FNF, ERROR_FILE_NOT_FOUND, "\"" + file + "\" does not exist")
                         : Refuse(SE_ERR_PNF, ERROR_PATH_NOT_FOUND, "the folder of \"" + file + "\" does not exist");
    }
    if (IsProgram(posix))
      return Refuse(SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED, "\"" + file + "\" is a program; programs are not started");
    uri = zwin::FileUri(posix);
  }
  std::string error;
  if (!zdisplay::OpenUri(zdisplay::Current(), uri, &error))
    return Refuse(SE_ERR_NOASSOC, kErrorNoAssociation, "the desktop did not open " + uri + ": " + error);
  SetLastError(ERROR_SUCCESS);
  return kSucceeded;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR lpDirectory, INT) {
  // Parameters go to programs only, which are never started here; documents ignore them.
  int r = Execute(lpOperation, lpFile ? lpFile : "", lpDirectory, 0);
  // The code travels inside a handle, as callers of this API expect; widening through INT_PTR
  // matches the pointer's size first.
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(r));
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null name becomes an empty string, which Execute refuses as not found unless the item list
  // below supplies a path.
  std::string file = info->lpFile ? info->lpFile : "";
  if (file.empty() && (info->fMask & SEE_MASK_IDLIST) && info->lpIDList)
    zwin::PathFromIdList(static_cast<PCIDLIST_ABSOLUTE>(info->lpIDList), &file);
  // No process is started, so there is no handle for the caller to wait on or close.
  info->hProcess = nullptr;
  int r = Execute(info->lpVerb, file, info->lpDirectory, info->fMask);
  // Set on failure too, so the caller can read the SE_ERR code there.
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(r));
  return r > 32;
}
