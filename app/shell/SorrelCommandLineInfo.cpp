/*
 * Splits the command line into switches with values and carries out the setup and maintenance
 * commands among them. The constructor makes the tokens, GetFirstPair and GetNextPair walk them
 * through a shared position, and ParseCommandLine runs the matching command for each pair, while
 * HandleDovekLCmd walks the same tokens for the launcher's login. Most commands read or write
 * registry keys whose paths ProductKey and AppKey build from m_settings; others write XML files or
 * copy libraries in the install folder. Work that needs the rest of the program goes through
 * ISorrelCmdHost, whose defaults here return FALSE. Since both walks share one position, they must
 * not be interleaved.
 */
#include "SorrelCommandLineInfo.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "RegistryKey.h"
#include "XmlUtil.h"
#include "ZephLog.h"
#include "zwin/Utf8.h"

namespace {

// The logger is built at the first call, so logging works however early that comes. In this file 8
// goes with lines about something that failed or is not there, and 64 with progress lines.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Put in front of the XML files written here when the settings give no header of their own. It
// ends with a line break so that the root element starts on the next line.
const char kBig5Header[] = "<?xml version='1.0' encoding='big5' ?>\r\n";
const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// ---- registry values by path
CString ReadString(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName) {
  // Asks twice: first with no buffer, to learn type and size, then for the text. A missing key, a
  // missing value, another type and an empty text all come back as "", so callers cannot tell them
  // apart. A REG_EXPAND_SZ text is returned with its %names% as stored.
  CRegistryKey key(hRoot, lpszKey, KEY_READ);
  if (!key.IsOpen()) return "";
  DWORD type = 0, size = 0;
  if (!key.QueryValue(lpszName, NULL, &size, &type) || (type != REG_SZ && type != REG_EXPAND_SZ) || !size)
    return "";
  CString text;
  // One byte more than the stored size, because a registry text may have been stored without its
  // closing null.
  char* buf = text.GetBuffer((int)size + 1);
  DWORD got = size;
  const BOOL ok = key.QueryValue(lpszName, reinterpret_cast<LPBYTE>(buf), &got, &type);
  // Closes the text after the bytes received, or at 0 when the second query failed. "abc" stored
  // with its null has size 4: buf[4] is set, and ReleaseBuffer stops at the null in buf[3], giving
  // length 3. Stored without it, size is 3 and buf[3] is the one set here.
  buf[ok ? (got < size + 1 ? got : size) : 0] = 0;
  text.ReleaseBuffer();
  return text;
}

BOOL WriteString(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue) {
  CRegistryKey key(hRoot, lpszKey, KEY_WRITE | KEY_READ, TRUE);
  if (!key.IsOpen()) {
    Log()(8).Write("CSorrelCommandLineInfo - cannot open %s (%ld)", lpszKey, (long)key.m_lLastError);
    return FALSE;
  }
  // The length counts the closing null, as the registry expects for REG_SZ.
  return key.SetValue(lpszName, reinterpret_cast<const BYTE*>(lpszValue), (DWORD)std::strlen(lpszValue) + 1,
                      REG_SZ);
}

BOOL WriteDword(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, DWORD dwValue) {
  CRegistryKey key(hRoot, lpszKey, KEY_WRITE | KEY_READ, TRUE);
  if (!key.IsOpen()) {
    Log()(8).Write("CSorrelCommandLineInfo - cannot open %s (%ld)", lpszKey, (long)key.m_lLastError);
    return FALSE;
  }
  return key.SetValue(lpszName, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue, REG_DWORD);
}

// dwValue changes only when a REG_DWORD was read, so a caller can preset a default and ignore the
// result.
BOOL ReadDword(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, DWORD& dwValue) {
  CRegistryKey key(hRoot, lpszKey, KEY_READ);
  DWORD type = 0, size = sizeof dwValue, value = 0;
  if (!key.QueryValue(lpszName, reinterpret_cast<LPBYTE>(&value), &size, &type) || type != REG_DWORD) return FALSE;
  dwValue = value;
  return TRUE;
}

// FALSE also when the key is there but this user may not read it.
BOOL KeyExists(HKEY hRoot, LPCSTR lpszKey) {
  CRegistryKey key(hRoot, lpszKey, KEY_READ);
  return key.IsOpen();
}

// Writes the value only when it is empty (or missing); TRUE when written.
BOOL WriteStringIfEmpty(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue) {
  // A value that is not a text also reads as empty, so it is replaced too.
  if (!ReadString(hRoot, lpszKey, lpszName).IsEmpty()) return FALSE;
  return WriteString(hRoot, lpszKey, lpszName, lpszValue);
}

// Splits at a separator; empty parts stay.
std::vector<CString> Split(const CString& text, char sep) {
  // "a,,b" gives "a", "" and "b", and "a," gives "a" and "". Callers that go by position rely on
  // this. An empty text gives no parts at all, not one empty part.
  std::vector<CString> parts;
  if (text.IsEmpty()) return parts;
  int start = 0;
  for (;;) {
    const int at = text.Find(sep, start);
    if (at < 0) {
      parts.push_back(text.Mid(start));
      break;
    }
    parts.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  return parts;
}

// Parts that are not empty (a value of only commas has none).
int CountParts(const std::vector<CString>& parts) {
  int n = 0;
  for (const CString& p : parts)
    if (!p.IsEmpty()) n++;
  return n;
}

void Print(const CString& text) {
  const std::string utf8 = zwin::ToUtf8(std::string((LPCSTR)text, (size_t)text.GetLength()));
  std::fputs(utf8.c_str(), stdout);
  std::fflush(stdout);
}

// The whole file under a temporary name, then renamed over the old one.
BOOL WriteWholeFile(const CString& strPath, const std::string& bytes) {
  if (CXmlUtil::WriteFileAtomic(strPath, bytes.data(), (DWORD)bytes.size())) return TRUE;
  Log()(8).Write("CSorrelCommandLineInfo - cannot write %s (%lu)", (LPCSTR)strPath, (unsigned long)::GetLastError());
  return FALSE;
}

BOOL FileExists(const CString& strPath) {
  // A folder of that name does not count as a file, and neither does a path whose attributes
  // cannot be read.
  const DWORD attrs = ::GetFileAttributesA(strPath);
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

// An element's XML without a declaration, attribute values escaped; the
// bytes are the program's code page (no special character is a trail byte).
std::string ElementXml(const pugi::xml_document& doc) {
  // pugixml keeps its text as UTF-8 by default and converts on output. Naming UTF-8 here means no
  // conversion, so the bytes put in come out unchanged; another encoding would garble code-page
  // text.
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_raw | pugi::format_no_declaration | pugi::format_attribute_single_quote,
           pugi::encoding_utf8);
  return out.str();
}

// A library as LoadLibrary finds it here ("X.dll" is opened as "X.so").
CString LibraryFile(LPCSTR lpszBase) { return CString(lpszBase) + ".so"; }

// The FileDate of the root element Page as a number, or 0 when the text does not parse or the
// element or attribute is missing. Reading stops at the first character that is no digit:
// "20240105" gives 20240105, but "2024-01-05" gives 2024.
long long PageFileDate(const CString& strXml) {
  pugi::xml_document doc;
  if (!doc.load_buffer((LPCSTR)strXml, (size_t)strXml.GetLength(), pugi::parse_default, pugi::encoding_utf8))
    return 0;
  return std::atoll(doc.child("Page").attribute("FileDate").value());
}

}  // namespace

// ---- the failing defaults of the host
BOOL ISorrelCmdHost::LoadVersionInfo(LPCSTR lpszFile) {
  // Used through m_defaultHost when the settings name no host. The command then leaves a log line
  // and changes nothing, instead of calling through a null pointer.
  Log()(8).Write("CSorrelCommandLineInfo - no version reader for %s", lpszFile ? lpszFile : "");
  return FALSE;
}
BOOL ISorrelCmdHost::RegisterAppList() {
  Log()(8).Write("CSorrelCommandLineInfo - no installed-application record");
  return FALSE;
}
BOOL ISorrelCmdHost::CheckComponent() {
  Log()(8).Write("CSorrelCommandLineInfo - no component check");
  return FALSE;
}
BOOL ISorrelCmdHost::CopyRegTree(HKEY, LPCSTR lpszSrcKey, HKEY, LPCSTR) {
  Log()(8).Write("CSorrelCommandLineInfo - no registry tree copier for %s", lpszSrcKey);
  return FALSE;
}
BOOL ISorrelCmdHost::GetRWFileIDs(CStringArray&) {
  Log()(8).Write("CSorrelCommandLineInfo - no resource package");
  return FALSE;
}
// These three stay silent. UpdatePageFiles, which calls them, already stops at the default
// GetRWFileIDs, and that one logs.
BOOL ISorrelCmdHost::LoadSysFile(LPCSTR, CString&) { return FALSE; }
BOOL ISorrelCmdHost::LoadRWFile(LPCSTR, CString&) { return FALSE; }
BOOL ISorrelCmdHost::ResetSysFile(LPCSTR) { return FALSE; }

// Reads back what SetMaxConnections and SetKeepAliveTimeout store. On FALSE, out is untouched. On
// TRUE it is replaced as a whole: a value missing from the registry gets the default of a new
// CProgramInternetSettings, not what out held before.
BOOL LoadProgramInternetSettings(const CSorrelCmdSettings& settings, CProgramInternetSettings& out) {
  if (settings.strCompany.IsEmpty() || settings.strProduct.IsEmpty() || settings.strAppId.IsEmpty()) return FALSE;
  CString key;
  key.Format("Software\\%s\\%s\\%s\\Internet Settings", (LPCSTR)settings.strCompany,
             (LPCSTR)settings.strProduct, (LPCSTR)settings.strAppId);
  if (!KeyExists(HKEY_CURRENT_USER, key)) return FALSE;
  CProgramInternetSettings s;
  ReadDword(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer", s.dwMaxConnectionsPerServer);
  ReadDword(HKEY_CURRENT_USER, key, "MaxConnectionsPer1_0Server", s.dwMaxConnectionsPer1_0Server);
  ReadDword(HKEY_CURRENT_USER, key, "KeepAliveTimeout", s.dwKeepAliveTimeout);
  out = s;
  return TRUE;
}

// ---- tokens
CSorrelCommandLineInfo::CSorrelCommandLineInfo(LPCSTR lpszCmdLine) {
  // Null means the command line of this process. A line passed in must also begin with the
  // program, because the first token is taken as its path.
  m_strCmdLine = lpszCmdLine ? lpszCmdLine : ::GetCommandLineA();
  m_strCmdLine.Trim();
  if (LPCSTR app = AfxGetAppName()) m_strAppName = app;

  std::vector<CString> tokens;
  const char* p = m_strCmdLine;
  while (*p) {
    while (*p == ' ' || *p == '\t') p++;
    if (!*p) break;
    CString token;
    bool quoted = false;
    // Quotes are dropped and only switch the state, so blanks between them stay in the token:
    // /SetUser "a b" gives "/SetUser" and "a b". A pair of quotes with nothing inside gives an
    // empty token, which is kept. A quote left open runs to the end of the line.
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); p++) {
      if (*p == '"')
        quoted = !quoted;
      else
        token += *p;
    }
    tokens.push_back(token);
  }
  if (!tokens.empty()) {
    m_strProgramPath = tokens.front();
    m_tokens.assign(tokens.begin() + 1, tokens.end());
  }
}

BOOL CSorrelCommandLineInfo::GetFirstPair(CString& strSwitch, CString& strValue) {
  // Starts the walk again from the first token, so the same object can be read more than once.
  m_nNext = 0;
  m_strLastSwitch.Empty();
  return GetNextPair(strSwitch, strValue);
}

BOOL CSorrelCommandLineInfo::GetNextPair(CString& strSwitch, CString& strValue) {
  // One call uses one or two tokens. A further value is returned with the last switch again: "/A x
  // y" gives A with x, then A with y. A value before any switch has an empty name.
  if (m_nNext >= m_tokens.size()) return FALSE;
  // Anything that starts with / or - counts as a switch, so a value such as -5 or a path starting
  // with / cannot be passed. An empty token is a value.
  auto isSwitch = [](const CString& t) { return !t.IsEmpty() && (t[0] == '/' || t[0] == '-'); };
  const CString& token = m_tokens[m_nNext++];
  if (isSwitch(token)) {
    m_strLastSwitch = token.Mid(1);
    strSwitch = m_strLastSwitch;
    // A switch right after a switch has no value.
    if (m_nNext < m_tokens.size() && !isSwitch(m_tokens[m_nNext]))
      strValue = m_tokens[m_nNext++];
    else
      strValue.Empty();
  } else {
    strSwitch = m_strLastSwitch;
    strValue = token;
  }
  return TRUE;
}

// ---- the command table
BOOL CSorrelCommandLineInfo::ParseCommandLine() {
  // Commands run in the order they stand on the line, and a failing one does not stop the next.
  // The result is TRUE when at least one known command was met, whether or not it succeeded.
  // "Embedding" and unknown names leave it as it is. Since GetNextPair repeats the switch for
  // extra values, "/SetUser a b" runs SetUser twice and b remains.
  BOOL handled = FALSE;
  CString name, value;
  for (BOOL more = GetFirstPair(name, value); more; more = GetNextPair(name, value)) {
    auto is = [&](LPCSTR s) { return name.CompareNoCase(s) == 0; };
    auto logLine = [](LPCSTR s) { Log()(64).Write(s); };
    if (is("Embedding")) {
      // The quote automation manager serves an automation start.
    } else if (is("Install")) {
      Log()(64).Write("--Sorrel Cmd: Install-- %s", (LPCSTR)value);
      Install(value);
      handled = TRUE;
    } else if (is("Uninstall")) {
      logLine("--Sorrel Cmd: Uninstall--");
      // The machine-wide key stays: other users' settings and the installer's own records live there.
      Log()(64).Write("Clean LM registry key: %s", (LPCSTR)ProductKey(NULL));
      handled = TRUE;
    } else if (is("SetKorr")) {
      SetKorr(value);
      handled = TRUE;
    } else if (is("SetUser")) {
      SetUser(value);
      handled = TRUE;
    } else if (is("GetUser")) {
      GetUser();
      handled = TRUE;
    } else if (is("GetKorr")) {
      GetKorr();
      handled = TRUE;
    } else if (is("Rollback")) {
      logLine("--Sorrel Cmd: Rollback--");
      handled = TRUE;
    } else if (is("Commit")) {
      logLine("--Sorrel Cmd: Commit--");
      Commit(value);
      handled = TRUE;
    } else if (is("SetConnLimit")) {
      logLine("--Sorrel Cmd: SetConnLimit--");
      SetMaxConnections();
      handled = TRUE;
    } else if (is("SetEnableSelHost")) {
      logLine("--Sorrel Cmd: SetEnableSelHost--");
      SetEnableSelectHost(value);
      handled = TRUE;
    } else if (is("SetMultiKorr")) {
      logLine("--Sorrel Cmd: SetMultiKorr--");
      SetKorrServers(value);
      handled = TRUE;
    } else if (is("CopyReg")) {
      logLine("--Sorrel Cmd: CopyReg--");
      CopySettingsToUser();
      handled = TRUE;
    } else if (is("CopyVerHist")) {
      logLine("--Sorrel Cmd: CopyVerHist--");
      CopyHistoryToUser();
      handled = TRUE;
    } else if (is("AddPrevVerToHist")) {
      logLine("--Sorrel Cmd: AddPrevVerToHist --");
      AddPrevVersionToHistory();
      handled = TRUE;
    } else if (is("SetTimeOut")) {
      logLine("--Sorrel Cmd: SetKeepAliveTimeout--");
      SetKeepAliveTimeout();
      handled = TRUE;
    } else if (is("SetApPath")) {
      logLine("--Sorrel Cmd: SetApPath--");
      SaveApPath();
      handled = TRUE;
    } else if (is("UpdateSysPage")) {
      logLine("--Sorrel Cmd: UpdateSysPage--");
      UpdatePageFiles();
      handled = TRUE;
    } else if (is("TransUserList")) {
      logLine("--Sorrel Cmd: TransUserList--");
      ImportBromUserList();
      handled = TRUE;
    } else if (is("CheckComponent")) {
      logLine("--Sorrel Cmd: CheckComponent--");
      DoCheckComponent();
      handled = TRUE;
    } else if (is("BackUpLogin")) {
      logLine("--Sorrel Cmd: BackUpLogin--");
      ExportKorrInfo();
      handled = TRUE;
    } else if (is("MoveRWDLLs")) {
      logLine("Sorrel Cmd: MoveRWDLLsToUserFolder");
      CopySystemFiles();
      handled = TRUE;
    } else if (is("CopyDefFilesToUser")) {
      handled = TRUE;
    }
  }
  return handled;
}

BOOL CSorrelCommandLineInfo::HandleDovekLCmd() {
  // Unlike ParseCommandLine, the switch name must match in exact case here. An empty value, one
  // made only of commas, or a missing window ends the walk; the result tells whether a message was
  // sent.
  BOOL sent = FALSE;
  CString name, value;
  for (BOOL more = GetFirstPair(name, value); more; more = GetNextPair(name, value)) {
    if (name != "launchKrell") continue;
    // The value carries the user's launch credentials: it is never logged.
    Log()(64).Write("CSorrelCommandLineInfo::HandleDovekLCmd - a login command arrived");
    if (value.IsEmpty() || CountParts(Split(value, ',')) == 0) break;
    // The message carries a pointer into value, a local string. It is therefore sent, not posted:
    // SendMessage returns after the window has handled it, while a posted message would find the
    // string gone. The receiver must copy what it wants to keep.
    if (!m_settings.hFrameMgr || !::IsWindow(m_settings.hFrameMgr)) {
      Log()(8).Write("CSorrelCommandLineInfo::HandleDovekLCmd - no frame manager");
      break;
    }
    ::SendMessageA(m_settings.hFrameMgr, WM_LAUNCHER_LOGIN, 0, reinterpret_cast<LPARAM>((LPCSTR)value));
    sent = TRUE;
  }
  return sent;
}

// ---- places
ISorrelCmdHost& CSorrelCommandLineInfo::Host() { return m_settings.pHost ? *m_settings.pHost : m_defaultHost; }

// With company A and product B this gives "SOFTWARE\A\B", and lpszRest is added after a backslash.
// Null or empty gives the product key itself.
CString CSorrelCommandLineInfo::ProductKey(LPCSTR lpszRest) const {
  CString key;
  key.Format("SOFTWARE\\%s\\%s", (LPCSTR)m_settings.strCompany, (LPCSTR)m_settings.strProduct);
  if (lpszRest && *lpszRest) key += CString("\\") + lpszRest;
  return key;
}

// The program's own branch below the product key: with application ID C, AppKey("Korr") is
// "SOFTWARE\A\B\C\Korr". Null gives the branch without a section.
CString CSorrelCommandLineInfo::AppKey(LPCSTR lpszSection) const {
  CString rest = m_settings.strAppId;
  if (lpszSection && *lpszSection) rest += CString("\\") + lpszSection;
  return ProductKey(rest);
}

CString CSorrelCommandLineInfo::RegionHeader() const {
  return m_settings.strRegionHeader.IsEmpty() ? CString(kBig5Header) : m_settings.strRegionHeader;
}

// ---- commands
void CSorrelCommandLineInfo::Install(const CString& strValue) {
  // The value is a comma list of files. An empty value has no parts, so nothing is called. Results
  // are ignored, and a file that fails does not keep the next from being tried.
  for (const CString& file : Split(strValue, ',')) {
    Log()(64).Write("Make application registry information %s", (LPCSTR)file);
    Host().LoadVersionInfo(file);
    Host().RegisterAppList();
    Host().LoadVersionInfo("");
    Host().RegisterAppList();
  }
}

void CSorrelCommandLineInfo::SetKorr(const CString& strValue) {
  if (strValue.IsEmpty()) {
    Print("* Error *\nUsage: sorrel.exe /SetKorr <KorrIP> or /SetUser <UserID>");
    return;
  }
  const CString key = AppKey("Korr");
  WriteString(HKEY_LOCAL_MACHINE, key, "Primary", strValue);
  // A backup from an earlier setting must not stay beside the new primary. GetKorr then shows
  // "UnDefined" for it, and a later Commit may fill it, since it writes only where a value is
  // empty.
  WriteString(HKEY_LOCAL_MACHINE, key, "Backup", "");
}

void CSorrelCommandLineInfo::SetUser(const CString& strValue) {
  // Written to both hives because GetUser looks at the user's first: an old value there would hide
  // a new machine-wide one. The second write is tried even when the first fails, for example
  // without administrator rights.
  const CString key = AppKey("Korr");
  WriteString(HKEY_LOCAL_MACHINE, key, "UserAuto", strValue);
  WriteString(HKEY_CURRENT_USER, key, "UserAuto", strValue);
}

void CSorrelCommandLineInfo::GetUser() {
  const CString key = AppKey("Korr");
  CString user = ReadString(HKEY_CURRENT_USER, key, "UserAuto");
  if (user.IsEmpty()) user = ReadString(HKEY_LOCAL_MACHINE, key, "UserAuto");
  if (user.IsEmpty()) user = "UnDefined";
  Print("UseID:\t\t\n" + user);
}

void CSorrelCommandLineInfo::GetKorr() {
  const CString key = AppKey("Korr");
  CString primary = ReadString(HKEY_LOCAL_MACHINE, key, "Primary");
  CString backup = ReadString(HKEY_LOCAL_MACHINE, key, "Backup");
  if (primary.IsEmpty()) primary = "UnDefined";
  if (backup.IsEmpty()) backup = "UnDefined";
  Print("ServerIP:\t\t\nPrimary\t- " + primary + "\nBackup\t- " + backup + "\n");
}

void CSorrelCommandLineInfo::Commit(const CString& strValue) {
  // Must come first. The old branch's values are then in place when the fill below looks for empty
  // ones, so they win over the command line. In the other order CopyRegistry would overwrite what
  // was just set.
  CopyRegistry();
  if (strValue.IsEmpty()) return;
  const CString key = AppKey("Korr");
  const std::vector<CString> parts = Split(strValue, ',');
  // The position decides the name: "h1,h2,x,y" sets Primary to h1, Backup to h2, Attribute1 to x
  // and Attribute2 to y. With "h1,,x" Backup gets no host and x is still Attribute1.
  for (size_t i = 0; i < parts.size(); i++) {
    CString name;
    if (i == 0)
      name = "Primary";
    else if (i == 1)
      name = "Backup";
    else
      name.Format("Attribute%d", (int)(i - 1));
    if (!WriteStringIfEmpty(HKEY_LOCAL_MACHINE, key, name, parts[i])) continue;
    if (i == 0)
      Log()(64).Write("Set Korr Server Primary: %s", (LPCSTR)parts[i]);
    else if (i == 1)
      Log()(64).Write("Set Korr Server Backup: %s", (LPCSTR)parts[i]);
    else
      Log()(64).Write("Set %s: %s", (LPCSTR)name, (LPCSTR)parts[i]);
  }
}

BOOL CSorrelCommandLineInfo::DoCheckComponent() { return Host().CheckComponent(); }

// Moves the settings from the SORREL branch to the branch of the application ID. It takes the
// values of the direct subkeys, overwriting values of the same name, then deletes the old branch.
// With that branch gone a second call returns at once, so both Commit and SetKorrServers can call
// it.
void CSorrelCommandLineInfo::CopyRegistry() {
  const CString srcPath = ProductKey("SORREL");
  CRegistryKey src(HKEY_LOCAL_MACHINE, srcPath, KEY_READ);
  if (!src.IsOpen()) return;
  CRegistryKey dst(HKEY_LOCAL_MACHINE, AppKey(NULL), KEY_ALL_ACCESS, TRUE);
  if (!dst.IsOpen()) {
    Log()(8).Write("CSorrelCommandLineInfo::CopyRegistry - cannot open %s", (LPCSTR)AppKey(NULL));
    return;
  }
  char subName[MAX_PATH + 1];
  for (DWORD i = 0;; i++) {
    // Set anew in each round, because the call replaces it with the length of the name found.
    DWORD cch = MAX_PATH;
    if (!src.EnumKey(i, subName, &cch)) break;
    CRegistryKey from(src.m_hKey, subName, KEY_READ);
    CRegistryKey to(dst.m_hKey, subName, KEY_ALL_ACCESS, TRUE);
    if (!from.IsOpen() || !to.IsOpen()) continue;
    for (DWORD v = 0;; v++) {
      char valueName[MAX_PATH + 1];
      BYTE data[512];
      DWORD cchName = MAX_PATH, cbData = sizeof data, type = 0;
      if (!from.EnumValue(v, valueName, &cchName, &type, data, &cbData)) {
        // The loop still moves on to the next index, so one long value is skipped and the rest are
        // copied. Any other error, including the end of the list, stops it.
        if (from.m_lLastError == ERROR_MORE_DATA) continue;  // longer than the copier takes
        break;
      }
      to.SetValue(valueName, data, cbData, type);
    }
  }
  // Windows removes a key for good only once its last handle is closed, so the reading handle goes
  // before the delete.
  src.Close();
  CRegistryKey whole(HKEY_LOCAL_MACHINE, srcPath, KEY_ALL_ACCESS);
  whole.DeleteTree(TRUE);
  Log()(64).Write("SORREL registry copy/delete finish\n");
}

void CSorrelCommandLineInfo::SetKorrServers(LPCSTR lpszValue) {
  // The form is "servers?backup:count". With "h1,h2,h3?b:2", Primary is h1, Primary1 is h2,
  // Attribute1 is h3 if it was empty, and Backup is b. The first colon starts the count, so a
  // server cannot be given with a port.
  CopyRegistry();
  const CString value = lpszValue ? lpszValue : "";
  const CString key = AppKey("Korr");
  CString servers = value, countText;
  const int colon = value.Find(':');
  if (colon >= 0) {
    servers = value.Left(colon);
    countText = value.Mid(colon + 1);
  }
  WriteString(HKEY_LOCAL_MACHINE, key, "PrimaryServerCnt", countText);
  Log()(64).Write("Set Korr PrimaryServerCnt: %s\n", (LPCSTR)countText);
  CString backup;
  const int question = servers.Find('?');
  if (question >= 0) {
    backup = servers.Mid(question + 1);
    servers = servers.Left(question);
  }
  const std::vector<CString> list = Split(servers, ',');
  // Without a count above zero, each server in the list is a primary. PrimaryServerCnt keeps the
  // text as it was given.
  int count = std::atoi(countText);
  if (count <= 0) count = (int)list.size();
  for (int i = 0; i < (int)list.size(); i++) {
    CString name;
    if (i < count) {
      if (i == 0)
        name = "Primary";
      else
        name.Format("%s%d", "Primary", i);
      WriteString(HKEY_LOCAL_MACHINE, key, name, list[i]);
      Log()(64).Write("Set Korr Server Primary: %s\n", (LPCSTR)list[i]);
    } else {
      name.Format("Attribute%d", i - 1);
      if (WriteStringIfEmpty(HKEY_LOCAL_MACHINE, key, name, list[i]))
        Log()(64).Write("Set %s: %s", (LPCSTR)name, (LPCSTR)list[i]);
    }
  }
  // Without a "?" part the stored backup stays, unlike in SetKorr, which clears it.
  if (!backup.IsEmpty()) {
    WriteString(HKEY_LOCAL_MACHINE, key, "Backup", backup);
    Log()(64).Write("Set Korr Server Backup: %s\n", (LPCSTR)backup);
  }
}

void CSorrelCommandLineInfo::SetEnableSelectHost(LPCSTR lpszValue) {
  // No value leaves the setting alone. A text that is not a number is stored as 0.
  if (!lpszValue || !*lpszValue) return;
  WriteDword(HKEY_LOCAL_MACHINE, AppKey("Korr"), "EnableSelectHost", (DWORD)std::atoi(lpszValue));
}

// The HTTP settings are this program's own, never the desktop's.
void CSorrelCommandLineInfo::SetMaxConnections() {
  // In the user's hive, so no administrator rights are needed. LoadProgramInternetSettings reads
  // the same key.
  const CString key = AppKey("Internet Settings");
  WriteDword(HKEY_CURRENT_USER, key, "MaxConnectionsPer1_0Server", 12);
  WriteDword(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer", 12);
}

void CSorrelCommandLineInfo::SetKeepAliveTimeout() {
  WriteDword(HKEY_CURRENT_USER, AppKey("Internet Settings"), "KeepAliveTimeout", 120000);
}

void CSorrelCommandLineInfo::CopySettingsToUser() {
  const CString key = AppKey("Settings");
  Host().CopyRegTree(HKEY_LOCAL_MACHINE, key, HKEY_CURRENT_USER, key);
}

void CSorrelCommandLineInfo::CopyHistoryToUser() {
  // The history lies below "AppList\" plus the application ID, not below AppKey. The path is the
  // same in both hives.
  const CString key = ProductKey("AppList\\" + m_settings.strAppId + "\\History");
  Host().CopyRegTree(HKEY_LOCAL_MACHINE, key, HKEY_CURRENT_USER, key);
}

void CSorrelCommandLineInfo::AddPrevVersionToHistory() {
  const CString key = ProductKey("AppList\\" + m_settings.strAppId);
  const CString date = ReadString(HKEY_LOCAL_MACHINE, key, "InstallDate");
  const CString version = ReadString(HKEY_LOCAL_MACHINE, key, "Version");
  const CString lang = ReadString(HKEY_LOCAL_MACHINE, key, "Lang");
  // All three parts are needed, or the joined entry could not be split by position later.
  if (date.IsEmpty() || version.IsEmpty() || lang.IsEmpty()) return;
  // A user branch means the history was already handed over. If CopyHistoryToUser creates its
  // target key, this parent exists as well, so on a line with both commands /AddPrevVerToHist has
  // to come before /CopyVerHist.
  if (KeyExists(HKEY_CURRENT_USER, key)) return;
  CRegistryKey history(HKEY_LOCAL_MACHINE, key + "\\History", KEY_ALL_ACCESS, TRUE);
  if (!history.IsOpen()) return;
  // The number of values serves as the next index: with Hist0 and Hist1 stored, the new one is
  // Hist2. This relies on the key holding only these entries, without gaps. A count of -1 means
  // the query failed, and numbering starts at 0.
  DWORD count = history.GetValueCount();
  if (count == (DWORD)-1) count = 0;
  CString name;
  name.Format("Hist%d", (int)count);
  const CString joined = date + "," + version + "," + lang;
  history.SetValue(name, reinterpret_cast<const BYTE*>((LPCSTR)joined), (DWORD)joined.GetLength() + 1, REG_SZ);
}

void CSorrelCommandLineInfo::SaveApPath() {
  CString path;
  path.Format("%s\\%s", (LPCSTR)m_settings.strInstallFolder, (LPCSTR)m_settings.strExecutable);
  if (path.GetLength() > MAX_PATH) path = path.Left(MAX_PATH);
  // The section is "Setting", a different key from the "Settings" that CopySettingsToUser copies.
  WriteString(HKEY_CURRENT_USER, AppKey("Setting"), "ApPath", path);
}

void CSorrelCommandLineInfo::UpdatePageFiles() {
  CStringArray ids;
  // Replaces the user's copy of a page when the shipped one is at least as new. With shipped
  // 20240105, a user copy of 20230101 is reset, and so is one of the same date, while one of
  // 20240201 stays. A user copy that is missing or has no date counts as 0. A shipped page without
  // a date replaces nothing.
  if (!Host().GetRWFileIDs(ids)) return;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    CString shipped, users;
    if (!Host().LoadSysFile(ids[i], shipped)) continue;
    const long long shippedDate = PageFileDate(shipped);
    const long long userDate = Host().LoadRWFile(ids[i], users) ? PageFileDate(users) : 0;
    if (shippedDate > 0 && shippedDate >= userDate) Host().ResetSysFile(ids[i]);
  }
}

void CSorrelCommandLineInfo::ImportBromUserList() {
  // Finds the older product's folder through its uninstall record, reads its lists of codes and
  // writes them as OldBromList.xml in this install folder.
  if (m_settings.strOldProductKey.IsEmpty()) return;
  CString uninstall =
      ReadString(HKEY_LOCAL_MACHINE, CString(kUninstallRoot) + "\\" + m_settings.strOldProductKey, "UninstallString");
  uninstall.Trim();
  uninstall.Trim('"');
  CString lower = uninstall;
  lower.MakeLower();
  const int at = lower.Find("\\uninstall.exe");
  if (at < 0) return;
  const CString oldFolder = uninstall.Left(at + 1);
  const CString folder = m_settings.strInstallFolder + "\\";
  // This file marks the import as done. It is only looked for here; what is written below is
  // OldBromList.xml, so until the marker exists each run writes the list again.
  if (FileExists(folder + "Added_OldBromList.xml")) return;

  std::vector<CString> groups;
  for (int n = 0; n < 6; n++) {
    CString file;
    file.Format("%scfg\\Selfboard%d.cfg", (LPCSTR)oldFolder, n);
    CFile in;
    // A file that is missing or empty adds no group. Index below counts the groups, not the files:
    // without Selfboard1.cfg, the codes of Selfboard2.cfg get Index 1.
    if (!in.Open(file, CFile::modeRead | CFile::shareDenyNone)) continue;
    const ULONGLONG size = in.GetLength();
    if (size == 0) continue;
    CString codes;
    BYTE record[68];
    // Reads whole records of 68 bytes; a shorter rest ends the loop and is dropped. Of 150 bytes,
    // two records are used and 14 bytes are left.
    while (in.Read(record, sizeof record) == sizeof record) {
      CString code(reinterpret_cast<const char*>(record), 10);
      // The code takes the first 10 bytes and may be shorter, so it is cut at the first null and
      // trailing blanks go. Only codes starting with a digit count: records with "1234" and "5678"
      // give "1234.TW,5678.TW" once the last comma is trimmed. A file without such codes still
      // adds a group, with empty IDs.
      const int nul = code.Find('\0');
      if (nul >= 0) code = code.Left(nul);
      code.TrimRight();
      if (!code.IsEmpty() && code[0] >= '0' && code[0] <= '9') codes += code + ".TW,";
    }
    codes.TrimRight(',');
    groups.push_back(codes);
  }

  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("UlmoUserList");
  for (size_t i = 0; i < groups.size(); i++) {
    pugi::xml_node item = list.append_child("List");
    item.append_attribute("Index") = (int)i;
    item.append_attribute("IDs") = (LPCSTR)groups[i];
  }
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration | pugi::format_attribute_single_quote,
           pugi::encoding_utf8);
  // The declaration is put in front by hand, because pugixml was told to leave its own out and to
  // pass the bytes through unchanged.
  WriteWholeFile(folder + "OldBromList.xml", std::string((LPCSTR)RegionHeader()) + out.str());
}

void CSorrelCommandLineInfo::ExportKorrInfo() {
  // Turns each text or DWORD value of the Korr key into an attribute of one KorrInfo element and
  // saves it as Login.xml. Other types are left out.
  CRegistryKey key(HKEY_LOCAL_MACHINE, AppKey("Korr"), KEY_READ);
  if (!key.IsOpen()) return;
  pugi::xml_document doc;
  pugi::xml_node info = doc.append_child("KorrInfo");
  int attributes = 0;
  std::vector<char> name(1025), data(65536);
  for (DWORD i = 0;; i++) {
    // Both sizes are one below the buffers, which leaves room for the null that is set after a
    // text at data[cbData].
    DWORD cchName = 1024, cbData = (DWORD)data.size() - 1, type = 0;
    if (!key.EnumValue(i, name.data(), &cchName, &type, reinterpret_cast<LPBYTE>(data.data()), &cbData)) {
      if (key.m_lLastError == ERROR_MORE_DATA) continue;
      break;
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      data[cbData] = 0;
      CString value(data.data());
      // Only values whose name contains "Attribute" are changed: "a=1&b=2" becomes "a:1_b:2".
      // Server names and the user go out as stored.
      if (std::strstr(name.data(), "Attribute")) {
        value.Replace('=', ':');
        value.Replace('&', '_');
      }
      info.append_attribute(name.data()) = (LPCSTR)value;
      attributes++;
    } else if (type == REG_DWORD && cbData == sizeof(DWORD)) {
      DWORD v = 0;
      std::memcpy(&v, data.data(), sizeof v);
      // Written as a signed number, so a DWORD above 2147483647 appears negative: 4294967295 gives
      // "-1".
      info.append_attribute(name.data()) = (int)v;
      attributes++;
    }
  }
  // With nothing to save, a Login.xml from an earlier run stays as it is.
  if (!attributes) return;
  WriteWholeFile(m_settings.strInstallFolder + "\\Login.xml", std::string((LPCSTR)RegionHeader()) + ElementXml(doc));
}

void CSorrelCommandLineInfo::CopySystemFiles() {
  // Gives the user folder its own copies under new names: zephRW.so becomes User\zephSysFile.so,
  // and zephRWT.so becomes User\zephSysTitle.so.
  const CString folder = m_settings.strInstallFolder;
  const struct {
    const char* from;
    const char* to;
  } copies[] = {{"zephRW", "zephSysFile"}, {"zephRWT", "zephSysTitle"}};
  for (const auto& c : copies) {
    const CString target = folder + "\\User\\" + LibraryFile(c.to);
    // A copy that is already there is kept, so running the command again does not overwrite the
    // user's file.
    if (FileExists(target)) continue;
    CString from = folder + "\\" + LibraryFile(c.from);
    CString to = target;
    // Double-zero lists.
    std::string fromList((LPCSTR)from, (size_t)from.GetLength());
    fromList.append(2, '\0');
    std::string toList((LPCSTR)to, (size_t)to.GetLength());
    toList.append(2, '\0');
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_COPY;
    op.pFrom = fromList.c_str();
    op.pTo = toList.c_str();
    // No progress, question or error window appears, so the return code is the only sign of a
    // failure. It is logged, and the loop goes on to the next library.
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    const int result = ::SHFileOperationA(&op);
    if (result != 0) Log()(8).Write("CSorrelCommandLineInfo::CopySystemFiles - %s not copied (%d)", (LPCSTR)from, result);
  }
}
