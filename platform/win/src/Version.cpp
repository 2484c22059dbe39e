// Version records. The record is the RT_VERSION resource (number 1) of a
// module, in the byte form that the resource compiler writes
// (tools/zephrc/VersionRecord.h); VerQueryValue answers from it as Windows
// does from its own layout.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ResourceDetail.h"
#include "errhandlingapi.h"
#include "resourceapi.h"
#include "winerror.h"
#include "winver.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

constexpr std::size_t kFixedOffset = 8;
constexpr std::size_t kTranslationsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);

std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool HasMagic(const unsigned char* p) { return std::memcmp(p, "ZVER", 4) == 0; }

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

bool IsRegularFile(const std::string& path, struct stat* st) {
  return stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

// The file on disk for a Windows file name. A module is named as on Windows:
// "X.dll" is X.so and "X.exe" the program file X. A bare name is looked for
// in the current folder, then in the program's folder.
std::string FindModuleFile(const std::string& winName, struct stat* st) {
  std::vector<std::string> bases = {zwin::ToPosixPath(winName)};
  if (winName.find_first_of("\\/:") == std::string::npos)
    bases.push_back(zwin::ToPosixPath(zwin::ToWinPath(zwin::ProgramDir()) + "\\" + winName));
  for (const std::string& base : bases) {
    if (IsRegularFile(base, st)) return base;
    std::string alt;
    if (EndsWithNoCase(base, ".dll"))
      alt = base.substr(0, base.size() - 4) + ".so";
    else if (EndsWithNoCase(base, ".exe"))
      alt = base.substr(0, base.size() - 4);
    if (!alt.empty() && IsRegularFile(alt, st)) return alt;
  }
  return {};
}

bool IsRunningProgram(const struct stat& st) {
  struct stat self;
  return stat("/proc/self/exe", &self) == 0 && self.st_dev == st.st_dev && self.st_ino == st.st_ino;
}

// Reads the version record of the file; ERROR_SUCCESS or the error code.
DWORD ReadVersionRecord(LPCSTR fileName, std::vector<unsigned char>& out) {
  if (!fileName || !*fileName) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  std::string path = FindModuleFile(fileName, &st);
  if (path.empty()) return ERROR_FILE_NOT_FOUND;
  // The running program cannot be opened a second time; its own handle serves.
  const bool self = IsRunningProgram(st);
  // A module already loaded (the region library) is read where it lies: an
  // open would wait for any library another thread is loading meanwhile.
  void* const loaded = self ? nullptr : zwin::LoadedModuleAt(path.c_str());
  const bool opened = !self && !loaded;
  void* handle = self ? dlopen(nullptr, RTLD_LAZY) : loaded ? loaded : dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return ERROR_BAD_EXE_FORMAT;
  DWORD error = ERROR_SUCCESS;
  HMODULE module = static_cast<HMODULE>(handle);
  HRSRC found = FindResourceExA(module, RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO), 0);
  if (!found) {
    error =
        GetLastError() == ERROR_RESOURCE_DATA_NOT_FOUND ? ERROR_RESOURCE_DATA_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
  } else {
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    DWORD size = SizeofResource(module, found);
    if (!data || size < kTranslationsOffset + 8 || !HasMagic(data) || Read32(data + 4) != size)
      error = ERROR_INVALID_DATA;
    else
      out.assign(data, data + size);
  }
  if (opened) {
    dlclose(handle);
    zwin::ForgetResourceDirectories();  // the handle may come back as another module
  }
  return error;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Walks the record's items with every read checked against its size.
class RecordReader {
 public:
  RecordReader(const unsigned char* base, std::uint32_t size, std::size_t pos)
      : m_base(base), m_size(size), m_pos(pos) {}

  bool Number(std::uint32_t* v) {
    if (m_pos + 4 > m_size) return false;
    *v = Read32(m_base + m_pos);
    m_pos += 4;
    return true;
  }
  // A text with its size (the zero counted); moves past its padding.
  bool Text(const char** text, std::uint32_t* size) {
    std::uint32_t n = 0;
    if (!Number(&n) || n == 0 || m_pos + n > m_size || m_base[m_pos + n - 1] != 0) return false;
    *text = reinterpret_cast<const char*>(m_base + m_pos);
    *size = n;
    m_pos += (n + 3) & ~std::size_t{3};
    return true;
  }
  std::size_t pos() const { return m_pos; }
  void Skip(std::size_t n) { m_pos += n; }

 private:
  const unsigned char* m_base;
  std::uint32_t m_size;
  std::size_t m_pos;
};

std::vector<std::string_view> SplitPath(const char* path) {
  std::vector<std::string_view> parts;
  std::string_view s(path);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = s.find('\\', i);
    if (j == std::string_view::npos) j = s.size();
    if (j > i) parts.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

BOOL Fail(LPVOID* lplpBuffer, UINT* puLen, DWORD error) {
  if (lplpBuffer) *lplpBuffer = nullptr;
  if (puLen) *puLen = 0;
  SetLastError(error);
  return FALSE;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  std::vector<unsigned char> record;
  DWORD error = ReadVersionRecord(lptstrFilename, record);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(record.size());
}

BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lpData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<unsigned char> record;
  DWORD error = ReadVersionRecord(lptstrFilename, record);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  // A cut record would send VerQueryValue past the caller's buffer.
  if (dwLen < record.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpData, record.data(), record.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return Fail(lplpBuffer, puLen, ERROR_INVALID_PARAMETER);
  const auto* base = static_cast<const unsigned char*>(pBlock);
  if (!HasMagic(base)) return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);
  const std::uint32_t size = Read32(base + 4);
  if (size < kTranslationsOffset + 8) return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);

  std::vector<std::string_view> parts = SplitPath(lpSubBlock);
  if (parts.empty()) {
    *lplpBuffer = const_cast<unsigned char*>(base + kFixedOffset);
    if (puLen) *puLen = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  RecordReader reader(base, size, kTranslationsOffset);
  std::uint32_t translations = 0;
  if (!reader.Number(&translations) || translations > (size - reader.pos()) / 4)
    return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);
  if (parts.size() == 2 && EqualNoCase(parts[0], "VarFileInfo") && EqualNoCase(parts[1], "Translation")) {
    if (translations == 0) return Fail(lplpBuffer, puLen, ERROR_RESOURCE_TYPE_NOT_FOUND);
    *lplpBuffer = const_cast<unsigned char*>(base + reader.pos());
    if (puLen) *puLen = translations * 4;
    return TRUE;
  }
  if (parts.size() != 3 || !EqualNoCase(parts[0], "StringFileInfo"))
    return Fail(lplpBuffer, puLen, ERROR_RESOURCE_TYPE_NOT_FOUND);
  reader.Skip(translations * 4);
  std::uint32_t tables = 0;
  if (!reader.Number(&tables)) return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);
  for (std::uint32_t t = 0; t < tables; ++t) {
    const char* tableKey = nullptr;
    std::uint32_t keySize = 0, values = 0;
    if (!reader.Text(&tableKey, &keySize) || !reader.Number(&values))
      return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);
    const bool wantedTable = EqualNoCase(std::string_view(tableKey, keySize - 1), parts[1]);
    for (std::uint32_t v = 0; v < values; ++v) {
      const char *key = nullptr, *text = nullptr;
      std::uint32_t textSize = 0;
      if (!reader.Text(&key, &keySize) || !reader.Text(&text, &textSize))
        return Fail(lplpBuffer, puLen, ERROR_INVALID_DATA);
      if (wantedTable && EqualNoCase(std::string_view(key, keySize - 1), parts[2])) {
        *lplpBuffer = const_cast<char*>(text);
        if (puLen) *puLen = textSize;
        return TRUE;
      }
    }
    if (wantedTable) break;
  }
  return Fail(lplpBuffer, puLen, ERROR_RESOURCE_TYPE_NOT_FOUND);
}
