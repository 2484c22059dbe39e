/*
 * Keeps the list of installed programs and the state of the setup file offered for each.
 * LoadFromRegistry builds one record per usable registry subkey, and ScanDownloads then matches
 * the files in the download folder to those records by key name, so it must run after the load.
 * Each record's download header carries the state: FindCompletedSetup looks for a complete one,
 * and CancelSetup deletes the file and resets the header. The program folder, version comparison
 * and messages come from a process-wide set of service callbacks, which has to be set before
 * relative paths or downloads can be resolved.
 */
#include "AppInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "KorrProxy.h"
#include "SplitText.h"
#include "ZephLog.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

AppListServices& Services() {
  static AppListServices services;
  return services;
}

// An empty result is the failure signal; callers test for it before they build a path.
CString ProgramFolder() {
  if (!Services().programFolder) {
    Log()(8).Write("CAppInfoMap - no program folder is known");
    return CString();
  }
  return Services().programFolder();
}

bool HasDrive(LPCSTR p) {
  // The second character is read only after the first proved to be a letter, so an empty string is
  // not read past its terminator.
  return ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':';
}

// Copies a text into a header field with its terminator; false when it does not fit.
bool PutField(char* field, size_t size, LPCSTR text) {
  const size_t n = text ? std::strlen(text) : 0;
  // One byte is kept for the terminator: a 32-byte field takes at most 31 characters. A null text
  // clears the field.
  if (n >= size) return false;
  // Clearing the whole field leaves no remains of a longer earlier text behind the new one.
  std::memset(field, 0, size);
  if (n) std::memcpy(field, text, n);
  return true;
}

// Stops at the field's end when there is no terminator, which matters for headers read from a
// file.
CString FieldText(const char* field, size_t size) { return CString(field, int(strnlen(field, size))); }

// A registry text value read into a 256-byte buffer; FALSE when it cannot be read.
BOOL ReadText(HKEY key, LPCSTR name, CString& out, DWORD* pBytes = nullptr) {
  char buf[256] = {0};
  DWORD type = 0, size = sizeof(buf);
  if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return FALSE;
  // Registry text need not be stored with a terminator, so the last byte is forced to zero.
  buf[sizeof(buf) - 1] = '\0';
  out = buf;
  if (pBytes) *pBytes = size;
  return TRUE;
}

void ReadHistory(HKEY app, CAppInfo& info) {
  HKEY hist = nullptr;
  if (::RegOpenKeyExA(app, "History", 0, KEY_READ, &hist) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; i++) {
    char name[256] = {0}, data[256] = {0};
    DWORD nameSize = sizeof(name), dataSize = sizeof(data), type = 0;
    const LSTATUS r =
        ::RegEnumValueA(hist, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS || type != REG_SZ) continue;
    data[sizeof(data) - 1] = '\0';
    const CString text = data;
    // A version of 10.00 or x.00 was never a released build's: such entries are left out.
    if (text.IsEmpty() || text.Find("0.00") >= 0) continue;
    const std::vector<CString> items = SplitAll(text, ',');
    info.m_history.push_back({items[0], items.size() > 1 ? items[1] : CString()});
  }
  ::RegCloseKey(hist);
}

// The file name part of a download address, reduced to a plain name.
CString SetupFileName(const CString& address) {
  // A backslash counts as the separator only when there is no slash. "get/setup.exe" gives
  // "setup.exe"; an address without either separator gives the default name.
  int cut = address.ReverseFind('/');
  if (cut < 0) cut = address.ReverseFind('\\');
  if (cut < 0) return "ZephSetup.exe";
  CString name = address.Mid(cut + 1);
  // After a cut at a slash the rest can still hold backslashes, a drive colon or "..", which could
  // lead out of the download folder.
  if (name.IsEmpty() || name.Find("..") >= 0 || name.Find(':') >= 0 || name.Find('\\') >= 0) return "ZephSetup.exe";
  return name;
}

// A part of a setup file name: no separator, no "..", nothing that is not plain.
bool IsPlainPart(const CString& part) {
  if (part.Find("..") >= 0) return false;
  for (int i = 0; i < part.GetLength(); i++) {
    // The unsigned cast keeps bytes from 0x80 up from counting as negative and being refused as
    // control characters. An empty part passes.
    const unsigned char c = static_cast<unsigned char>(part[i]);
    if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
  }
  return true;
}

// Key name, language, version and rest of "%[^_]_%[^_]_%[^_]_%s" in fields of
// 32, 32, 32 and 260 bytes: a part too long for its field is no match.
bool SplitSetupName(const CString& name, CString parts[4]) {
  int start = 0;
  for (int k = 0; k < 3; k++) {
    const int at = name.Find('_', start);
    // One comparison covers both a missing underscore (-1) and an empty part.
    // "ABC_EN_3.20_my_setup.exe" splits into "ABC", "EN", "3.20" and "my_setup.exe", since only
    // the first three underscores separate.
    if (at <= start || at - start > 31) return false;
    parts[k] = name.Mid(start, at - start);
    start = at + 1;
  }
  parts[3] = name.Mid(start);
  return !parts[3].IsEmpty() && parts[3].GetLength() <= 259;
}

bool DeleteFile(const CString& path) { return !path.IsEmpty() && ::DeleteFileA(path); }

}  // namespace

void SetAppListServices(AppListServices services) { Services() = std::move(services); }
const AppListServices& GetAppListServices() { return Services(); }

BOOL CanOpenExecutable(LPCSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  CString path = lpszPath;
  if (!HasDrive(lpszPath)) {
    const CString folder = ProgramFolder();
    if (folder.IsEmpty()) return FALSE;
    path = folder + "\\" + lpszPath;
  }
  // The Windows path is converted because stat and access work on the host's file system. An empty
  // conversion counts as not openable.
  const std::string posix = zwin::ToPosixPath(static_cast<LPCSTR>(path));
  struct stat st;
  return !posix.empty() && ::stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(posix.c_str(), X_OK) == 0;
}

// ---- CAppInfo

CAppInfo::CAppInfo() { ResetDownloadHeader(&m_header); }

CAppInfo::~CAppInfo() = default;

BOOL CAppInfo::Launch(LPCSTR lpszArgument) {
  if (m_strExecutable.IsEmpty()) {
    CString text;
    text.Format("Error Command %s(%d)!", (LPCSTR)m_strName, m_nCommandID);
    if (Services().showAppMessage) Services().showAppMessage(text, 0);
    else Log()(8).Write("CAppInfo::Launch - %s", (LPCSTR)text);
    return FALSE;
  }
  // The data component splits its argument text at blanks outside quotes: one
  // quoted argument stays one, and a quote inside it could not.
  CString argument = lpszArgument ? lpszArgument : "";
  // A quote inside the argument would end the quoting added below and split it, so it is refused
  // instead of escaped. An argument of two words, a b, is passed on as "a b".
  if (argument.Find('"') >= 0) {
    Log()(8).Write("CAppInfo::Launch - %s: an argument with a quote is not passed", (LPCSTR)m_strKeyName);
    return FALSE;
  }
  if (!argument.IsEmpty()) argument = "\"" + argument + "\"";
  const CString appId = Services().appId ? Services().appId() : CString();
  return KorrWinExec(appId, m_strExecutable, argument);
}

BOOL CAppInfo::OpenHelp(LPCSTR) {
  if (Services().openHelp) Services().openHelp();
  else Log()(8).Write("CAppInfo::OpenHelp - no help is known");
  return TRUE;
}

void CAppInfo::CancelSetup() {
  // For a complete setup szPath is the local file itself. For a partial one it is the download
  // address, so the local name is rebuilt and the partial extension appended. The header is reset
  // even when a deletion fails.
  if (m_header.dwState == DOWNLOAD_STATE_COMPLETE) {
    DeleteFile(FieldText(m_header.szPath, sizeof(m_header.szPath)));
  } else if (m_header.dwState == DOWNLOAD_STATE_PARTIAL) {
    CString target;
    if (GetSetupTargetPath(m_header, target)) DeleteFile(target + kDownloadPartialExt);
  }
  ResetDownloadHeader(&m_header);
}

BOOL CAppInfo::SetCompletedSetup(LPCSTR lpszVersion, LPCSTR lpszLang, LPCSTR lpszPath) {
  // Works on a copy, so a text that does not fit leaves the record's header untouched. The fields
  // not written here, such as state and sizes, carry over from the old header.
  DOWNLOAD_HEADER h = m_header;
  if (!PutField(h.szKey, sizeof(h.szKey), m_strKeyName) || !PutField(h.szVersion, sizeof(h.szVersion), lpszVersion) ||
      !PutField(h.szLang, sizeof(h.szLang), lpszLang) || !PutField(h.szPath, sizeof(h.szPath), lpszPath)) {
    Log()(8).Write("CAppInfo::SetCompletedSetup - %s: a text does not fit the setup header", (LPCSTR)m_strKeyName);
    return FALSE;
  }
  m_header = h;
  return TRUE;
}

// ---- the setup file's place

CString CAppInfoMap::DownloadFolder() {
  const CString folder = ProgramFolder();
  // An empty folder stays empty; appending to it would give a path at the root of the current
  // drive.
  return folder.IsEmpty() ? folder : folder + "\\Download\\";
}

BOOL GetSetupTargetPath(const DOWNLOAD_HEADER& header, CString& strPath) {
  const CString folder = CAppInfoMap::DownloadFolder();
  if (folder.IsEmpty()) return FALSE;
  const DWORD a = ::GetFileAttributesA(folder);
  // CreateDirectoryA makes only the last level, so the program folder itself must exist. It also
  // fails when a plain file already has that name.
  if ((a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) && !::CreateDirectoryA(folder, nullptr)) {
    Log()(8).Write("GetSetupTargetPath - the download folder cannot be made");
    return FALSE;
  }
  const CString key = FieldText(header.szKey, sizeof(header.szKey));
  const CString lang = FieldText(header.szLang, sizeof(header.szLang));
  const CString version = FieldText(header.szVersion, sizeof(header.szVersion));
  // These texts can come from a header read from disk and become part of a path that CancelSetup
  // deletes, so separators and ".." are refused.
  if (!IsPlainPart(key) || !IsPlainPart(lang) || !IsPlainPart(version)) {
    Log()(8).Write("GetSetupTargetPath - refused: a name part is no plain name");
    return FALSE;
  }
  CString name;
  // The order must agree with SplitSetupName, which ScanDownloads uses to read the names back: key
  // "ABC", language "EN" and version "3.20" give "ABC_EN_3.20_".
  name.Format("%s_%s_%s_", (LPCSTR)key, (LPCSTR)lang, (LPCSTR)version);
  strPath = folder + name + SetupFileName(FieldText(header.szPath, sizeof(header.szPath)));
  return TRUE;
}

// ---- CAppInfoMap

CAppInfoMap::~CAppInfoMap() { RemoveAllApps(); }

BOOL CAppInfoMap::AddApp(int nCommandID, CAppInfo* pInfo) {
  // On TRUE the map owns the record and deletes it in RemoveAllApps; on FALSE it stays with the
  // caller.
  if (PLookup(nCommandID)) return FALSE;
  SetAt(nCommandID, pInfo);
  return TRUE;
}

void CAppInfoMap::RemoveAllApps() {
  POSITION pos = GetStartPosition();
  while (pos) {
    int id = 0;
    CAppInfo* info = nullptr;
    GetNextAssoc(pos, id, info);
    // Only the record is freed here; its map entry remains until RemoveAll, so the iteration
    // position stays valid.
    delete info;
  }
  RemoveAll();
}

CAppInfo* CAppInfoMap::FindByKeyName(LPCSTR lpszKeyName) const {
  if (!lpszKeyName) return nullptr;
  POSITION pos = GetStartPosition();
  while (pos) {
    int id = 0;
    CAppInfo* info = nullptr;
    GetNextAssoc(pos, id, info);
    if (info && std::strcmp(info->m_strKeyName, lpszKeyName) == 0) return info;
  }
  return nullptr;
}

BOOL CAppInfoMap::LoadFromRegistry(LPCSTR lpszKeyPath) {
  HKEY list = nullptr;
  if (!lpszKeyPath || ::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKeyPath, 0, KEY_READ, &list) != ERROR_SUCCESS)
    return FALSE;
  for (DWORD i = 0;; i++) {
    char name[256] = {0};
    DWORD size = sizeof(name);
    const LSTATUS r = ::RegEnumKeyExA(list, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS) continue;
    HKEY app = nullptr;
    if (::RegOpenKeyExA(list, name, 0, KEY_READ, &app) != ERROR_SUCCESS) continue;
    CString executable;
    DWORD bytes = 0;
    // Four characters and the terminator at least.
    if (!ReadText(app, "Executable", executable, &bytes) || bytes < 5 || executable.GetLength() < 4 ||
        !CanOpenExecutable(executable)) {
      ::RegCloseKey(app);
      continue;
    }
    auto* info = new CAppInfo;
    info->m_strKeyName = name;
    // FindByKeyName compares exactly, so the key part of a setup file name must be in upper case
    // to match.
    info->m_strKeyName.MakeUpper();
    info->m_strExecutable = executable;
    // The executable serves as the display name unless the "Name" value below can be read.
    info->m_strName = executable;
    info->m_nAvailable = 1;
    ReadText(app, "Name", info->m_strName);
    ReadText(app, "Version", info->m_strVersion);
    ReadText(app, "Lang", info->m_strLang);
    ReadText(app, "InstallDate", info->m_strInstallDate);
    ReadText(app, "CfgFile", info->m_strCfgFile);
    // Ids continue from the current count: the first record gets 1900, the third 1902. Skipped
    // subkeys use up no id.
    info->m_nCommandID = CAppInfo::kFirstCommand + int(GetCount());
    ReadHistory(app, *info);
    ::RegCloseKey(app);
    if (!AddApp(info->m_nCommandID, info)) delete info;
  }
  ::RegCloseKey(list);
  return TRUE;
}

// The map's order decides which record comes first, not the order of loading. Calling with bClear
// FALSE and then TRUE reaches the same record if nothing changed in between. Clearing leaves both
// strPath and the file alone.
BOOL CAppInfoMap::FindCompletedSetup(CString& strPath, BOOL bClear) {
  POSITION pos = GetStartPosition();
  while (pos) {
    int id = 0;
    CAppInfo* info = nullptr;
    GetNextAssoc(pos, id, info);
    if (!info || info->m_nListed <= 0 || info->m_header.dwState != DOWNLOAD_STATE_COMPLETE) continue;
    if (bClear) ResetDownloadHeader(&info->m_header);
    else strPath = FieldText(info->m_header.szPath, sizeof(info->m_header.szPath));
    return TRUE;
  }
  return FALSE;
}

BOOL CAppInfoMap::ScanDownloads() {
  const CString folder = DownloadFolder();
  if (folder.IsEmpty()) return FALSE;
  const DWORD a = ::GetFileAttributesA(folder);
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  WIN32_FIND_DATAA fd;
  HANDLE find = ::FindFirstFileA(folder + "*.*", &fd);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  BOOL changed = FALSE;
  do {
    // Inside this do loop, continue jumps to the FindNextFileA test, so a skipped entry still
    // moves the search on.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const CString file = fd.cFileName;
    const int dot = file.ReverseFind('.');
    if (dot < 0) continue;
    CString ext = file.Mid(dot);
    ext.MakeLower();
    const CString path = folder + file;
    const std::string posix = zwin::ToPosixPath(static_cast<LPCSTR>(path));
    if (ext == kDownloadPartialExt) {
      std::FILE* f = std::fopen(posix.c_str(), "rb");
      if (!f) continue;
      DOWNLOAD_HEADER h;
      ResetDownloadHeader(&h);
      struct stat st;
      // A short file keeps the reset header's rest; its length then tells it apart.
      const bool read = ::fstat(fileno(f), &st) == 0 && (std::fread(&h, 1, sizeof(h), f), !std::ferror(f));
      std::fclose(f);
      if (!read) continue;
      CAppInfo* info = std::memcmp(h.marker, kDownloadHeaderMarker, sizeof(h.marker)) == 0
                           ? FindByKeyName(FieldText(h.szKey, sizeof(h.szKey)))
                           : nullptr;
      // The file must be exactly 576 bytes longer than dwPresent: 1000 bytes present require a
      // size of 1576. The 64-bit constant keeps the sum from wrapping for a large dwPresent.
      if (info && static_cast<unsigned long long>(st.st_size) == h.dwPresent + 576ull) {
        info->m_header = h;
        // The state stored in the file is not relied on; a file that passed the size test counts
        // as partial.
        info->m_header.dwState = DOWNLOAD_STATE_PARTIAL;
        changed = TRUE;
      } else {
        DeleteFile(path);
      }
    } else {
      CString parts[4];
      if (!SplitSetupName(file, parts)) continue;
      CAppInfo* info = FindByKeyName(parts[0]);
      struct stat st;
      // An empty file is no setup, and one for an unknown program is left in place.
      if (!info || ::stat(posix.c_str(), &st) != 0 || st.st_size == 0) continue;
      if (!Services().isVersionNewer) {
        Log()(8).Write("CAppInfoMap::ScanDownloads - versions cannot be compared");
        continue;
      }
      // A setup no newer than the installed version is skipped but not deleted.
      if (!Services().isVersionNewer(parts[2], info->m_strVersion)) continue;
      // The split yields language before version, while this call takes version first.
      if (!info->SetCompletedSetup(parts[2], parts[1], path)) continue;
      struct tm local;
      const time_t mtime = st.st_mtime;
      localtime_r(&mtime, &local);
      std::strftime(info->m_header.szTime, sizeof(info->m_header.szTime), "%Y%m%d%H%M%S", &local);
      info->m_header.dwState = DOWNLOAD_STATE_COMPLETE;
      // A complete file has equal present and total sizes, both taken from the file on disk.
      info->m_header.dwPresent = info->m_header.dwTotal = static_cast<DWORD>(st.st_size);
      changed = TRUE;
    }
  } while (::FindNextFileA(find, &fd));
  ::FindClose(find);
  return changed;
}
