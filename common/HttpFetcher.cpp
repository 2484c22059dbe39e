#include "HttpFetcher.h"

#include <curl/curl.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "HttpDownloadThread.h"
#include "TimeCostLog.h"
#include "ZephLog.h"
#include "zdisplay/WebView.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr char kTempExt[] = ".finlo!";
constexpr char kMarker[8] = {'F', 'I', 'N', 'L', 'O', '!', 0, 0};

// A file kept open by another program gets five minutes to be let go.
constexpr int kMoveAttempts = 30;
int g_moveWaitMs = 10000;

bool WriteAll(int fd, const char* p, size_t n) {
  while (n) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void PutDword(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

void PutText(BYTE* p, size_t size, const char* text) {
  memset(p, 0, size);
  strncpy(reinterpret_cast<char*>(p), text, size - 1);
}

std::string Posix(const CString& s) { return zwin::ToPosixPath(static_cast<LPCSTR>(s)); }

CString LocalStamp(time_t t) {
  tm local{};
  localtime_r(&t, &local);
  char text[32] = "";
  strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

// An HTTP date ("Sun, 03 Jan 2027 08:30:00 GMT"), in English whatever the locale.
std::string HttpTimeText(time_t t) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  tm g{};
  gmtime_r(&t, &g);
  char text[40];
  snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[g.tm_wday], g.tm_mday, kMonths[g.tm_mon],
           g.tm_year + 1900, g.tm_hour, g.tm_min, g.tm_sec);
  return text;
}

// The host of a web address; empty when it has none.
CString HostOf(const CString& strUrl) {
  CString host;
  CURLU* u = curl_url();
  char* part = nullptr;
  if (u && curl_url_set(u, CURLUPART_URL, strUrl, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
    host = part;
  curl_free(part);
  curl_url_cleanup(u);
  return host;
}

// http or https with a host, as the address library reads it.
bool IsWebAddress(const CString& strUrl) {
  CURLU* u = curl_url();
  char* scheme = nullptr;
  bool ok = u && curl_url_set(u, CURLUPART_URL, strUrl, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme;
  if (ok) {
    std::string s(scheme);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ok = s == "http" || s == "https";
  }
  curl_free(scheme);
  curl_url_cleanup(u);
  return ok && !HostOf(strUrl).IsEmpty();
}

bool CopyFileData(int from, int to) {
  std::vector<char> block(1 << 20);
  for (;;) {
    const ssize_t n = read(from, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, block.data(), static_cast<size_t>(n))) return false;
  }
}

// A new file of ours at path (a name planted there is removed first, never written through).
int CreateFresh(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && unlink(path.c_str()) == 0)
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  return fd;
}

}  // namespace

time_t ParseHttpTime(LPCSTR lpszText) {
  const std::string text = lpszText ? lpszText : "";
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return 0;
  std::string t = text.substr(comma + 1);
  while (!t.empty() && (t[0] == ' ' || t[0] == '\t')) t.erase(0, 1);
  // "03 Jan 2027 08:30:00 GMT"
  tm when{};
  when.tm_mday = atoi(t.substr(0, 2).c_str());
  std::string month = t.size() >= 6 ? t.substr(3, 3) : std::string();
  for (char& c : month) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::string kMonths = "jan,feb,mar,apr,may,jun,jul,aug,sep,oct,nov,dec";
  const size_t at = month.size() == 3 ? kMonths.find(month) : std::string::npos;
  when.tm_mon = at == std::string::npos ? 0 : static_cast<int>(at / 4);
  const std::string rest = t.size() > 7 ? t.substr(7) : std::string();
  const size_t blank = rest.find_first_of(" \t");
  when.tm_year = (blank == std::string::npos ? 2000 : atoi(rest.substr(0, blank).c_str())) - 1900;
  const std::string clock = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  if (clock.size() >= 8) {
    when.tm_hour = atoi(clock.substr(0, 2).c_str());
    when.tm_min = atoi(clock.substr(3, 2).c_str());
    when.tm_sec = atoi(clock.substr(6, 2).c_str());
  }
  return timegm(&when);  // the server's time is Greenwich time
}

// One run's state, handed to the HTTP library's callbacks.
struct CHttpFetcher::Transfer {
  CHttpFetcher* owner = nullptr;
  long status = 0;
  bool haveLength = false, haveModified = false;
  long long length = 0;
  std::string modified;
  bool ranged = false;
  long long offset = 0;
  bool decided = false, current = false, stopped = false, writeFailed = false, restartWhole = false;
  int result = 0;
  int fd = -1;
  DWORD lastChunk = ::GetTickCount();
  long long totalSleep = 0;

  // The reply's head is complete: may the body be taken, and where to.
  bool Decide();
  static size_t OnHeader(char* p, size_t size, size_t n, void* ctx);
  static size_t OnData(char* p, size_t size, size_t n, void* ctx);
  static int OnProgress(void* ctx, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
};

size_t CHttpFetcher::Transfer::OnHeader(char* p, size_t size, size_t n, void* ctx) {
  auto* t = static_cast<Transfer*>(ctx);
  std::string line(p, size * n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.compare(0, 5, "HTTP/") == 0) {
    // A new reply (after a redirection): its own head counts.
    *t = Transfer{t->owner, 0, false, false, 0, {}, t->ranged, t->offset};
    const size_t sp = line.find(' ');
    t->status = sp == std::string::npos ? 0 : atol(line.c_str() + sp + 1);
    return size * n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return size * n;
  std::string name = line.substr(0, colon), value = line.substr(colon + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!value.empty() && (value[0] == ' ' || value[0] == '\t')) value.erase(0, 1);
  if (name == "content-length") {
    t->haveLength = !value.empty();
    t->length = atoll(value.c_str());
  } else if (name == "last-modified") {
    t->haveModified = !value.empty();
    t->modified = value.substr(0, 127);
  }
  return size * n;
}

bool CHttpFetcher::Transfer::Decide() {
  decided = true;
  CHttpFetcher& f = *owner;
  if (status >= 500 || status < 200 || status >= 300) {
    if (status >= 400 && status < 500 && ranged) unlink(Posix(f.m_strTemp).c_str());  // start over next time
    Log()(f.m_bMayBeMissing && status == 404 ? 64 : 8).Write("CHttpFetcher::Download() - %s answered %ld", (LPCSTR)f.m_strUrl, status);
    result = kNetError;
    return false;
  }
  if (!haveLength || !haveModified || length < 0) {
    Log()(8).Write("CHttpFetcher::Download() - %s gave no size or time", (LPCSTR)f.m_strUrl);
    result = kNetError;
    return false;
  }
  f.m_tServer = ParseHttpTime(modified.c_str());
  f.m_nLength = length;
  constexpr long long kRecordLimit = 0x100000000LL;
  if (f.m_pRecord && (ranged && status == 206 ? offset + length : length) >= kRecordLimit) {
    Log()(64).Write("CHttpFetcher::Download() - %s has %lld bytes, too many for the download record: fetched whole, without it",
                    (LPCSTR)f.m_strUrl, ranged && status == 206 ? offset + length : length);
    f.m_pRecord = nullptr;
    // The part after a record is no resume without it: asked for again whole.
    if (ranged && status == 206) {
      restartWhole = true;
      return false;
    }
    ranged = false;
  }
  if (ranged && status == 206) {
    f.m_nTotal = offset + f.m_nLength;
    f.m_bResumed = TRUE;
  } else {
    f.m_nTotal = f.m_nLength;
    offset = 0;
    f.m_bResumed = FALSE;
  }
  f.m_nPresent = offset;
  Log()(64).Write("CHttpFetcher::Download() - CFileStatus[Begin]");
  struct stat st{};
  const std::string target = Posix(f.m_sFileSave);
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime == f.m_tServer &&
      static_cast<long long>(st.st_size) == static_cast<long long>(f.m_nTotal)) {
    if (f.m_pRecord) {
      f.FillRecord(static_cast<DWORD>(f.m_nTotal));
      PutDword(f.m_pRecord + kRecState, kStateInPlace);
    }
    current = true;
    return false;
  }
  Log()(64).Write("CHttpFetcher::Download() - CFileStatus[End]");
  // Kept for a resume; a name planted there as a link is never written through.
  const std::string temp = Posix(f.m_strTemp);
  fd = open(temp.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  struct stat tst{};
  if (fd >= 0 && (fstat(fd, &tst) != 0 || !S_ISREG(tst.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) {
    Log()(8).Write("CHttpFetcher::Download() - cannot write %s", (LPCSTR)f.m_strTemp);
    result = kBadArgument;
    return false;
  }
  // A reply from the start replaces what an earlier run left.
  if (!f.m_bResumed && ftruncate(fd, 0) != 0) writeFailed = true;
  if (f.m_pRecord) f.FillRecord(static_cast<DWORD>(f.m_nTotal));
  if (!f.m_bResumed && f.m_pRecord) {
    if (!WriteAll(fd, reinterpret_cast<const char*>(f.m_pRecord), kRecordSize)) writeFailed = true;
  }
  if (f.m_bResumed) lseek(fd, 0, SEEK_END);
  if (writeFailed) {
    result = kBadArgument;
    return false;
  }
  f.Notify(DOWNLOAD_TIME, static_cast<LPARAM>(f.m_tServer));
  f.Notify(DOWNLOAD_TOTAL, static_cast<LPARAM>(f.m_nTotal));
  f.Notify(DOWNLOAD_PROGRESS, static_cast<LPARAM>(f.m_nPresent));
  lastChunk = ::GetTickCount();
  return true;
}

size_t CHttpFetcher::Transfer::OnData(char* p, size_t size, size_t n, void* ctx) {
  auto* t = static_cast<Transfer*>(ctx);
  CHttpFetcher& f = *t->owner;
  if (!t->decided && !t->Decide()) return 0;
  if (t->fd < 0) return 0;
  const size_t bytes = size * n;
  if (!WriteAll(t->fd, p, bytes)) {
    t->writeFailed = true;
    return 0;
  }
  f.m_nReceived += static_cast<long long>(bytes);
  f.m_nPresent += static_cast<long long>(bytes);
  f.Notify(DOWNLOAD_PROGRESS, static_cast<LPARAM>(f.m_nPresent));
  if (f.IsStopRequested()) {
    t->stopped = true;
    return 0;
  }
  // A chunk that came faster than the delay waits as long again.
  const long long took = static_cast<long long>(::GetTickCount() - t->lastChunk);
  if (took >= 1 && took <= f.m_delay.Get() - 1) {
    ::Sleep(static_cast<DWORD>(took));
    t->totalSleep += took;
  }
  t->lastChunk = ::GetTickCount();
  return bytes;
}

int CHttpFetcher::Transfer::OnProgress(void* ctx, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(ctx);
  if (!t->owner->IsStopRequested()) return 0;
  t->stopped = true;
  return 1;  // ends the transfer
}

CHttpFetcher::CHttpFetcher() : m_delay(0) { SetSpeedLimit(kDefaultSpeed); }

CHttpFetcher::~CHttpFetcher() { Close(); }

void CHttpFetcher::SetMoveWaitForTest(int nWaitMs) { g_moveWaitMs = nWaitMs >= 0 ? nWaitMs : 10000; }

BOOL CHttpFetcher::Open() {
  if (m_hSession) return TRUE;
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    Log()(8).Write("CHttpFetcher::Open - the HTTP library did not start: %s", curl_easy_strerror(init));
    return FALSE;
  }
  m_hSession = curl_easy_init();
  if (!m_hSession) Log()(8).Write("CHttpFetcher::Open - no session");
  return m_hSession != nullptr;
}

void CHttpFetcher::Close() {
  if (m_hSession) curl_easy_cleanup(static_cast<CURL*>(m_hSession));
  m_hSession = nullptr;
}

BOOL CHttpFetcher::SetBackupFolder(LPCSTR lpszFolder) {
  CString folder = lpszFolder ? lpszFolder : "";
  if (folder.IsEmpty()) return FALSE;
  const DWORD attrs = ::GetFileAttributesA(folder);
  if (attrs == INVALID_FILE_ATTRIBUTES ? !::CreateDirectoryA(folder, NULL) : !(attrs & FILE_ATTRIBUTE_DIRECTORY))
    return FALSE;
  if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
  m_strBackup = folder;
  return TRUE;
}

int CHttpFetcher::SetSpeedLimit(int nKbits) {
  if (nKbits == 0) return -1;
  const long long delay = 81920000LL / (static_cast<long long>(nKbits) * 1024);
  m_delay.Set(static_cast<int>(delay));
  return static_cast<int>(delay);
}

void CHttpFetcher::Notify(WPARAM code, LPARAM value) {
  if (m_hNotify && !IsStopRequested()) ::PostMessageA(m_hNotify, WM_DOWNLOAD_PROGRESS, code, value);
}

void CHttpFetcher::FillRecord(DWORD nTotal) {
  PutDword(m_pRecord + kRecTotal, nTotal);
  PutText(m_pRecord + kRecTime, kRecPath - kRecTime, LocalStamp(m_tServer));
  PutText(m_pRecord + kRecPath, kRecMarker - kRecPath, m_sFileSave);
  memcpy(m_pRecord + kRecMarker, kMarker, sizeof kMarker);
}

int CHttpFetcher::Download(LPCSTR lpszUrl, LPCSTR lpszTarget) {
  CTimeCostLog timer("File Download");
  CString url = lpszUrl ? lpszUrl : "";
  url.Trim();
  if (url.IsEmpty() || !IsWebAddress(url)) return kBadArgument;
  CString target = lpszTarget ? lpszTarget : "";
  target.Trim();
  if (target.IsEmpty() || Posix(target).empty()) return kBadArgument;
  m_strUrl = url;
  m_sFileSave = target;
  m_strTemp = target + kTempExt;
  m_nReceived = m_nPresent = m_nTotal = m_nLength = 0;
  m_bResumed = FALSE;
  m_tServer = 0;
  m_pRecord = m_pRecordSet;
  if (!Open()) return kNetError;
  const int result = Run(url);
  m_pRecord = m_pRecordSet;
  Log()(64).Write("CHttpFetcher::Download() - [End]");
  return result;
}

int CHttpFetcher::Run(const CString& strUrl) {
  CURL* curl = static_cast<CURL*>(m_hSession);
  Transfer t;
  t.owner = this;
  curl_slist* headers = curl_slist_append(nullptr, "Pragma: no-cache");
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  struct stat st{};
  if (stat(Posix(m_strTemp).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    long long offset = st.st_size - (m_pRecord ? kRecordSize : 0);
    if (offset < 0) offset = 0;
    t.ranged = true;
    t.offset = offset;
    CString range;
    range.Format("Range: bytes=%lld-", offset);
    headers = curl_slist_append(headers, range);
    // The part carries the server's time of the file it came from: a file
    // changed since comes whole, never appended to the old part.
    headers = curl_slist_append(headers, ("If-Range: " + HttpTimeText(st.st_mtime)).c_str());
  }
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, static_cast<LPCSTR>(strUrl));
  // Web addresses only, also after a redirection.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Plain http goes through the web views' proxy when one is set (the
  // simulation's hosts), loopback directly, as the views go.
  const std::string proxy = zdisplay::GetWebProxy();
  CString scheme = strUrl.Left(7);
  if (!proxy.empty() && scheme.MakeLower() == "http://") {
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  }
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(kChunk));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  const int keepAliveMs = GetHttpKeepAliveMs();
  if (keepAliveMs > 0) curl_easy_setopt(curl, CURLOPT_MAXAGE_CONN, static_cast<long>((keepAliveMs + 999) / 1000));
  const CString host = HostOf(strUrl);
  CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
  if (CHttpHostGate::Instance().Acquire(host, m_pStopFlag)) {
    rc = curl_easy_perform(curl);
    CHttpHostGate::Instance().Release(host);
  } else {
    t.stopped = true;
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  // An empty body calls no data callback: the head is judged here.
  if (!t.decided && rc == CURLE_OK) t.Decide();
  Log()(256).Write("File download total sleep : %d", static_cast<int>(t.totalSleep));
  if (t.restartWhole && unlink(Posix(m_strTemp).c_str()) == 0) return Run(strUrl);
  if (t.current) return kOk;
  int result = t.result;
  if (t.stopped) {
    result = kOk;
  } else if (result == kOk) {
    if (t.writeFailed)
      result = kBadArgument;
    else if (rc != CURLE_OK || !t.decided || m_nReceived < m_nLength)
      result = kNetError;
    if (result != kOk)
      Log()(8).Write("CHttpFetcher::Download() - %s failed: %s", (LPCSTR)strUrl,
                     t.writeFailed ? "the file could not be written" : curl_easy_strerror(rc));
  }
  if (t.fd >= 0) {
    if (m_pRecord) {
      PutDword(m_pRecord + kRecPresent, static_cast<DWORD>(m_nPresent));
      if (m_nPresent != 0) PutDword(m_pRecord + kRecState, kStatePresent);
      // The whole head again: a resumed run may know a newer total and time.
      if (pwrite(t.fd, m_pRecord, kRecordSize, 0) != kRecordSize && result == kOk) result = kBadArgument;
    }
    if (close(t.fd) != 0 && result == kOk) result = kBadArgument;
    // The part left for a resume dated as the server's file (its If-Range).
    const timeval times[2] = {{m_tServer, 0}, {m_tServer, 0}};
    utimes(Posix(m_strTemp).c_str(), times);
  }
  if (!t.stopped && result == kOk && t.fd >= 0 && !MoveIntoPlace()) result = kBadArgument;
  return result;
}

void CHttpFetcher::BackUpTarget() {
  const std::string target = Posix(m_sFileSave), folder = Posix(m_strBackup);
  struct stat st{};
  if (folder.empty() || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  chmod(target.c_str(), st.st_mode | S_IWUSR);
  const size_t slash = target.rfind('/');
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  // Only this file's own dated copies go: stem, 14 digits, extension.
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string n = e->d_name;
      if (n.size() != stem.size() + 14 + ext.size() || n.compare(0, stem.size(), stem) != 0 ||
          n.compare(n.size() - ext.size(), ext.size(), ext) != 0)
        continue;
      bool digits = true;
      for (size_t i = stem.size(); i < stem.size() + 14; ++i) digits = digits && isdigit(static_cast<unsigned char>(n[i]));
      if (digits) unlink((folder + "/" + n).c_str());
    }
    closedir(dir);
  }
  const std::string copy = folder + "/" + stem + static_cast<LPCSTR>(LocalStamp(st.st_mtime)) + ext;
  const int from = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  const int to = from >= 0 ? CreateFresh(copy) : -1;
  bool ok = from >= 0 && to >= 0 && CopyFileData(from, to);
  if (to >= 0 && close(to) != 0) ok = false;
  if (from >= 0) close(from);
  if (ok) {
    timeval times[2] = {{st.st_mtime, 0}, {st.st_mtime, 0}};
    utimes(copy.c_str(), times);
  } else {
    Log()(8).Write("CHttpFetcher::XferFile() - no backup of %s", (LPCSTR)m_sFileSave);
  }
}

BOOL CHttpFetcher::MoveOnce(int nAttempt) {
  const std::string temp = Posix(m_strTemp), target = Posix(m_sFileSave);
  if (!m_pRecord) {
    Log()(64).Write("CHttpFetcher::XferFile() - [m_pPriHdr == NULL, CFile::Rename(%s)]", (LPCSTR)m_sFileSave);
    if (rename(temp.c_str(), target.c_str()) == 0) return TRUE;
    Log()(8).Write("CHttpFetcher::XferFile() - ReTryTransFile Count=[%d] %s: %s", nAttempt, (LPCSTR)m_sFileSave, strerror(errno));
    return FALSE;
  }
  // The data after the record, into a new file renamed over the target.
  const std::string staged = target + kTempExt + "~";
  const int from = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const int to = from >= 0 ? CreateFresh(staged) : -1;
  bool ok = from >= 0 && to >= 0 && lseek(from, kRecordSize, SEEK_SET) == kRecordSize && CopyFileData(from, to);
  if (to >= 0 && close(to) != 0) ok = false;
  if (from >= 0) close(from);
  if (ok) ok = rename(staged.c_str(), target.c_str()) == 0;
  if (!ok) {
    Log()(8).Write("CHttpFetcher::XferFile() - ReTryTransFile Count=[%d] %s: %s", nAttempt, (LPCSTR)m_sFileSave, strerror(errno));
    if (to >= 0) unlink(staged.c_str());
    return FALSE;
  }
  unlink(temp.c_str());
  PutText(m_pRecord + kRecPath, kRecMarker - kRecPath, m_sFileSave);
  PutDword(m_pRecord + kRecState, kStateInPlace);
  return TRUE;
}

BOOL CHttpFetcher::MoveIntoPlace() {
  if (!m_strBackup.IsEmpty()) BackUpTarget();
  BOOL moved = FALSE;
  int attempt = 1;
  for (; attempt <= kMoveAttempts && !moved; ++attempt) {
    moved = MoveOnce(attempt);
    if (!moved && attempt < kMoveAttempts) {
      for (int waited = 0; waited < g_moveWaitMs && !IsStopRequested(); waited += 100) ::Sleep(100);
      if (IsStopRequested()) break;
    }
  }
  if (!moved && attempt > kMoveAttempts)
    Log()(8).Write("CHttpFetcher::XferFile() - %s not moved into place after %d attempts; the download stays in %s",
                   (LPCSTR)m_sFileSave, kMoveAttempts, (LPCSTR)m_strTemp);
  if (moved) {
    // The server's time on the file: the next run finds it current.
    const timeval times[2] = {{m_tServer, 0}, {m_tServer, 0}};
    utimes(Posix(m_sFileSave).c_str(), times);
  }
  Log()(64).Write("CHttpFetcher::XferFile() - [End]");
  return moved;
}
