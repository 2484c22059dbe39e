#include "HttpDownloadThread.h"

#include <curl/curl.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "ZephLog.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::mutex g_hookLock;
std::function<void()>& AfterLastReport() {
  static auto* hook = new std::function<void()>;  // outlives static dialogs
  return *hook;
}

struct HostGateState {
  std::mutex lock;
  std::condition_variable freed;
  std::map<std::string, int> busy;  // host (lower case) -> transfers under way
  int perServer = 0;
  int keepAliveMs = 0;
};
HostGateState& GateState() {
  static HostGateState s;
  return s;
}

std::string HostKey(const CString& strHost) {
  std::string key(static_cast<LPCSTR>(strHost));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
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

}  // namespace

void CHttpDownloadThread::SetAfterLastReportForTest(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  AfterLastReport() = std::move(hook);
}

CString GetSignatureUrl(LPCSTR lpszUrl) {
  CString strUrl(lpszUrl ? lpszUrl : "");
  // "a.sh?v=2" is signed as "a.sh.p7s", not as "a.sh?v=2.p7s".
  const int nCut = strUrl.FindOneOf("?#");
  if (nCut >= 0) strUrl = strUrl.Left(nCut);
  return strUrl + ".p7s";
}

void SetHttpLimits(int nPerServer, int nKeepAliveMs) {
  HostGateState& s = GateState();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.perServer = nPerServer > 0 ? nPerServer : 0;
    s.keepAliveMs = nKeepAliveMs > 0 ? nKeepAliveMs : 0;
  }
  s.freed.notify_all();
}

int GetHttpConnectionsPerServer() {
  std::lock_guard<std::mutex> g(GateState().lock);
  return GateState().perServer;
}

int GetHttpKeepAliveMs() {
  std::lock_guard<std::mutex> g(GateState().lock);
  return GateState().keepAliveMs;
}

CHttpHostGate& CHttpHostGate::Instance() {
  static CHttpHostGate gate;
  return gate;
}

bool CHttpHostGate::TryAcquire(const CString& strHost) {
  HostGateState& s = GateState();
  std::lock_guard<std::mutex> g(s.lock);
  int& busy = s.busy[HostKey(strHost)];
  if (s.perServer > 0 && busy >= s.perServer) return false;
  ++busy;
  return true;
}

bool CHttpHostGate::Acquire(const CString& strHost, const std::atomic<bool>* pStop) {
  HostGateState& s = GateState();
  std::unique_lock<std::mutex> g(s.lock);
  int& busy = s.busy[HostKey(strHost)];
  // A stop request is looked at every 100 ms while waiting.
  while (s.perServer > 0 && busy >= s.perServer) {
    if (pStop && pStop->load()) return false;
    s.freed.wait_for(g, std::chrono::milliseconds(100));
  }
  ++busy;
  return true;
}

void CHttpHostGate::Release(const CString& strHost) {
  HostGateState& s = GateState();
  {
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.busy.find(HostKey(strHost));
    if (it != s.busy.end() && it->second > 0 && --it->second == 0) s.busy.erase(it);
  }
  s.freed.notify_all();
}

// One transfer's state, handed to libcurl's callbacks.
struct DownloadTransfer {
  CHttpDownloadThread* pOwner = nullptr;
  CURL* pCurl = nullptr;
  int fd = -1;
  bool bReport = false;
  bool bTotalSent = false;
  bool bWriteFailed = false;
  long long nReceived = 0;
};

CHttpDownloadThread::~CHttpDownloadThread() {
  Stop();
  CloseSession();
}

void CHttpDownloadThread::SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile, BOOL bSignature) {
  m_strUrl = lpszUrl ? lpszUrl : "";
  m_strFile = lpszFile ? lpszFile : "";
  m_bSignature = bSignature;
}

void CHttpDownloadThread::SetNotifyWindow(HWND hWnd) { m_hNotify = ::IsWindow(hWnd) ? hWnd : NULL; }

BOOL CHttpDownloadThread::OpenSession() {
  if (m_hSession) return TRUE;
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    Log()(8).Write("CHttpDownloadThread::OpenSession - the HTTP library did not start: %s", curl_easy_strerror(init));
    return FALSE;
  }
  m_hSession = curl_easy_init();
  if (!m_hSession) Log()(8).Write("CHttpDownloadThread::OpenSession - no session");
  return m_hSession != nullptr;
}

void CHttpDownloadThread::CloseSession() {
  if (IsRunning()) return;  // the worker still uses it
  if (m_worker.joinable()) m_worker.join();
  if (m_hSession) curl_easy_cleanup(static_cast<CURL*>(m_hSession));
  m_hSession = nullptr;
}

BOOL CHttpDownloadThread::Start() {
  if (IsRunning()) return FALSE;
  if (m_strUrl.IsEmpty() || m_strFile.IsEmpty() || !m_hSession) return FALSE;
  if (m_worker.joinable()) m_worker.join();
  m_bCancelled = FALSE;
  m_bStop = false;
  m_bRunning = true;
  try {
    m_worker = std::thread(&CHttpDownloadThread::Run, this);
  } catch (const std::system_error&) {
    m_bRunning = false;
    return FALSE;
  }
  return TRUE;
}

void CHttpDownloadThread::Stop() {
  m_bStop = true;
  if (m_worker.joinable()) {
    m_bCancelled = TRUE;
    m_worker.join();
  }
  m_bRunning = false;
}

void CHttpDownloadThread::Notify(WPARAM code, LPARAM value) {
  if (m_hNotify && !m_bStop) ::PostMessageA(m_hNotify, WM_DOWNLOAD_PROGRESS, code, value);
}

int CHttpDownloadThread::OnProgress(void* pContext, long long, long long, long long, long long) {
  auto* t = static_cast<DownloadTransfer*>(pContext);
  return t->pOwner->m_bStop ? 1 : 0;  // nonzero aborts the transfer
}

size_t CHttpDownloadThread::OnData(char* pData, size_t size, size_t n, void* pContext) {
  auto* t = static_cast<DownloadTransfer*>(pContext);
  if (t->pOwner->m_bStop) return 0;
  if (t->bReport && !t->bTotalSent) {
    curl_off_t total = -1;
    curl_easy_getinfo(t->pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    t->pOwner->Notify(DOWNLOAD_TOTAL, total > 0 ? static_cast<LPARAM>(total) : 0);
    t->bTotalSent = true;
  }
  if (!WriteAll(t->fd, pData, size * n)) {
    t->bWriteFailed = true;
    return 0;
  }
  t->nReceived += static_cast<long long>(size * n);
  if (t->bReport) t->pOwner->Notify(DOWNLOAD_PROGRESS, static_cast<LPARAM>(t->nReceived));
  return size * n;
}

bool CHttpDownloadThread::Fetch(const CString& strUrl, const CString& strFile, bool bReport) {
  const std::string target = zwin::ToPosixPath(static_cast<LPCSTR>(strFile));
  if (target.empty()) return false;
  // Into a new file of our own beside the target, renamed over it when complete: a
  // name planted in a shared folder (a link, say) is never written through.
  const std::string part = target + ".part";
  int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && unlink(part.c_str()) == 0)
    fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log()(8).Write("CHttpDownloadThread::Fetch - cannot write %s", (LPCSTR)strFile);
    return false;
  }

  CURL* pCurl = static_cast<CURL*>(m_hSession);
  DownloadTransfer t;
  t.pOwner = this;
  t.pCurl = pCurl;
  t.fd = fd;
  t.bReport = bReport;
  curl_slist* pHeaders = curl_slist_append(nullptr, "Cache-Control: no-cache");
  pHeaders = curl_slist_append(pHeaders, "Pragma: no-cache");

  curl_easy_reset(pCurl);
  curl_easy_setopt(pCurl, CURLOPT_URL, static_cast<LPCSTR>(strUrl));
  // Web addresses only, also after a redirection.
  curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pCurl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(pCurl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
  curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &CHttpDownloadThread::OnData);
  curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, &CHttpDownloadThread::OnProgress);
  curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, &t);
  const int keepAliveMs = GetHttpKeepAliveMs();
  if (keepAliveMs > 0) curl_easy_setopt(pCurl, CURLOPT_MAXAGE_CONN, static_cast<long>((keepAliveMs + 999) / 1000));
  const CString host = HostOf(strUrl);
  if (!CHttpHostGate::Instance().Acquire(host, &m_bStop)) {
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(pHeaders);
    close(fd);
    unlink(part.c_str());
    return false;
  }
  CURLcode rc = curl_easy_perform(pCurl);
  CHttpHostGate::Instance().Release(host);
  curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(pHeaders);

  bool bOk = rc == CURLE_OK && !t.bWriteFailed;
  if (close(fd) != 0) bOk = false;
  if (bOk && rename(part.c_str(), target.c_str()) != 0) bOk = false;
  if (!bOk) {
    unlink(part.c_str());
    if (!m_bStop)
      Log()(8).Write("CHttpDownloadThread::Fetch - %s failed: %s", (LPCSTR)strUrl,
                     t.bWriteFailed ? "the file could not be written" : curl_easy_strerror(rc));
    return false;
  }
  if (bReport && !t.bTotalSent) Notify(DOWNLOAD_TOTAL, 0);
  return true;
}

void CHttpDownloadThread::Run() {
  if (m_bSignature) {
    // A signature left from an earlier download must not stand in for this one's.
    std::string oldSig = zwin::ToPosixPath(static_cast<LPCSTR>(m_strFile + ".p7s"));
    if (!oldSig.empty()) unlink(oldSig.c_str());
  }
  bool bOk = Fetch(m_strUrl, m_strFile, true);
  if (bOk && m_bSignature && !m_bStop) {
    // A program without its signature is kept but never started.
    if (!Fetch(GetSignatureUrl(m_strUrl), m_strFile + ".p7s", false))
      Log()(64).Write("CHttpDownloadThread::Run - no signature for %s", (LPCSTR)m_strUrl);
  }
  // Not running before the last report: the window that handles "finished" must see
  // the download ended, whichever thread runs first.
  const bool bReport = !m_bStop;
  m_bRunning = false;
  if (bReport) Notify(bOk ? DOWNLOAD_DONE : DOWNLOAD_FAILED, 0);
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(g_hookLock);
    hook = AfterLastReport();
  }
  if (hook) hook();
}
