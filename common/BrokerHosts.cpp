/*
 * Decides from an address alone whether it belongs to one of the broker's hosts or names a file in
 * the install folder. SplitAuthority and HostOfAuthority cut a web address down to its lower-case
 * host, and IsTrustedHost compares that host whole with the ones it gathers anew from the login
 * and the ini file. IsBodyUrl and IsBridgeUrl both build on IsBrokerUrl: the first narrows it to
 * https or loopback, the second widens it to install files.
 */
#include "BrokerHosts.h"

#include <strings.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "KorrProxy.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace {

bool StartsNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The authority of "scheme://authority/..." for any scheme; npos when there is none.
bool SplitAuthority(const std::string& url, size_t& begin, size_t& end) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                          c == '-' || c == '.'))))
      return false;
  }
  begin = colon + 3;
  end = url.find_first_of("/\\?#", begin);
  if (end == std::string::npos) end = url.size();
  return true;
}

std::string HostOfAuthority(std::string authority) {
  // The last '@' ends the user part: "u@v@Host:80" leaves "Host:80" and comes out as "host".
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  // An IPv6 address has colons of its own, so it is cut at the bracket, not at the port colon:
  // "[::1]:8080" gives "[::1]", brackets included.
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    return close == std::string::npos ? std::string() : Lower(authority.substr(0, close + 1));
  }
  const size_t port = authority.find(':');
  if (port != std::string::npos) authority = authority.substr(0, port);
  return Lower(authority);
}

bool IsWebUrl(const std::string& url) { return StartsNoCase(url, "http://") || StartsNoCase(url, "https://"); }

// A host as the sources give it: a bare name, "name:port", or a whole address.
std::string SourceHost(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
  size_t b = 0, e = 0;
  if (SplitAuthority(text, b, e)) return HostOfAuthority(text.substr(b, e - b));
  return HostOfAuthority(text.substr(0, text.find_first_of("/\\?#")));
}

std::string ProgramFolder() {
  std::string dir = zwin::ProgramDir();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool IsTrustedHost(const std::string& host) {
  // An unset source also yields an empty host, so without this test an empty host would match it.
  if (host.empty()) return false;
  char buf[260] = {0};
  KorrGetHtmlHost(buf);
  if (SourceHost(buf) == host) return true;
  char msg[1024] = {0};
  KorrGetUserExtraValue("", "MsgWebUrl", msg, sizeof msg);
  if (msg[0] && SourceHost(msg) == host) return true;
  char list[2048] = {0};
  const std::string ini = zwin::ToWinPath(ProgramFolder() + "/zeph.ini");
  ::GetPrivateProfileStringA("Web", "TrustedHosts", "", list, sizeof list, ini.c_str());
  std::string item;
  // The loop body also runs for the closing zero, so the last item is tested before the break.
  // Separators in a row give empty items, which are skipped.
  for (const char* p = list;; ++p) {
    if (*p == ',' || *p == ';' || *p == ' ' || *p == 0) {
      if (!item.empty() && SourceHost(item) == host) return true;
      item.clear();
      if (!*p) break;
    } else {
      item += *p;
    }
  }
  return false;
}

bool IsInstallFile(const std::string& url) {
  std::string path = url;
  if (StartsNoCase(path, "file://")) {
    path = path.substr(7);
    // "file:///Z:/x" names a drive path.
    if (path.size() > 3 && path[0] == '/' && path[2] == ':') path = path.substr(1);
  } else if (path.find("://") != std::string::npos) {
    return false;
  }
  if (path.empty()) return false;
  const bool windowsPath = path.size() > 1 && path[1] == ':';
  if (windowsPath) path = zwin::ToPosixPath(path);
  if (path.empty() || path[0] != '/') return false;
  // Dots are resolved before the prefix is compared: with the folder "/app/", "/app/../etc/x"
  // becomes "/etc/x" and is refused. The slash at the folder's end keeps "/app2/x" out.
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  const std::string folder = ProgramFolder() + "/";
  return normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0;
}

}  // namespace

CString GetUrlHost(LPCSTR lpszUrl) {
  const std::string url = lpszUrl ? lpszUrl : "";
  size_t b = 0, e = 0;
  if (!IsWebUrl(url) || !SplitAuthority(url, b, e)) return CString();
  return HostOfAuthority(url.substr(b, e - b)).c_str();
}

CString GetUrlOrigin(LPCSTR lpszUrl) {
  const std::string url = lpszUrl ? lpszUrl : "";
  size_t b = 0, e = 0;
  if (!IsWebUrl(url) || !SplitAuthority(url, b, e)) return CString();
  // The cut is at the end of the authority, so a user part and a port stay in the origin.
  return url.substr(0, e).c_str();
}

CString GetBrokerWebHost() {
  char buf[260] = {0};
  KorrGetHtmlHost(buf);
  return SourceHost(buf).c_str();
}

BOOL IsBrokerUrl(LPCSTR lpszUrl) {
  const CString host = GetUrlHost(lpszUrl);
  return !host.IsEmpty() && IsTrustedHost(static_cast<LPCSTR>(host));
}

BOOL IsBridgeUrl(LPCSTR lpszUrl) {
  if (IsBrokerUrl(lpszUrl)) return TRUE;
  return lpszUrl && IsInstallFile(lpszUrl);
}

BOOL IsBodyUrl(LPCSTR lpszUrl) {
  const CString url = lpszUrl ? lpszUrl : "";
  const CString host = GetUrlHost(url);
  if (host.IsEmpty() || !IsBrokerUrl(url)) return FALSE;
  if (url.Left(8).CompareNoCase("https://") == 0) return TRUE;
  // Plain http gets this far, and the host must already have passed IsBrokerUrl; being loopback is
  // not enough by itself.
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}
