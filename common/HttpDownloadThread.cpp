#include "HttpDownloadThread.h"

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

std::mutex g_hookLock;
std::atomic<int> g_stopWaitMs{5000};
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

CHttpDownloadThread::~CHttpDownloadThread() {
  Stop();
  if (m_worker.joinable()) m_worker.join();  // a worker Stop left ends at its next chunk or try
  CloseSession();
}

void CHttpDownloadThread::SetStopWaitForTest(int nMs) { g_stopWaitMs = nMs >= 0 ? nMs : 5000; }

void CHttpDownloadThread::SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile, BOOL bSignature) {
  m_strUrl = lpszUrl ? lpszUrl : "";
  m_strFile = lpszFile ? lpszFile : "";
  m_bSignature = bSignature;
}

BOOL CHttpDownloadThread::SetDownload(LPCSTR lpszUrl, LPCSTR lpszFile) {
  if (!lpszUrl || !*lpszUrl || !lpszFile || !*lpszFile) return FALSE;
  SetRequest(lpszUrl, lpszFile, FALSE);
  return TRUE;
}

void CHttpDownloadThread::CloseSession() {
  if (IsRunning()) return;  // the worker still uses it
  if (m_worker.joinable()) m_worker.join();
  Close();
}

BOOL CHttpDownloadThread::Start() {
  if (IsRunning()) return FALSE;
  if (m_strUrl.IsEmpty() || m_strFile.IsEmpty() || !IsOpen()) return FALSE;
  if (m_worker.joinable()) m_worker.join();
  m_bCancelled = FALSE;
  m_bStop = false;
  m_bRunning = true;
  {
    std::lock_guard<std::mutex> lock(m_endLock);
    m_bEnded = false;
  }
  try {
    m_worker = std::thread(&CHttpDownloadThread::Run, this);
  } catch (const std::system_error&) {
    m_bRunning = false;
    std::lock_guard<std::mutex> lock(m_endLock);
    m_bEnded = true;
    return FALSE;
  }
  return TRUE;
}

void CHttpDownloadThread::Stop() {
  Log()(64).Write("CHttpDownloadThread::Stop() - [Begin]");
  m_bStop = true;
  // The transfer looks at the flag once a chunk and while it waits for data.
  if (m_worker.joinable()) {
    m_bCancelled = TRUE;
    bool ended;
    {
      std::unique_lock<std::mutex> lock(m_endLock);
      ended = m_ended.wait_for(lock, std::chrono::milliseconds(g_stopWaitMs.load()), [this] { return m_bEnded; });
    }
    if (!ended) {
      Log()(64).Write("CHttpDownloadThread::Stop() - the worker has not ended yet; it stops at its next chunk");
      return;
    }
    m_worker.join();
  }
  m_bRunning = false;
  Log()(64).Write("CHttpDownloadThread::Stop() - [End]");
}

void CHttpDownloadThread::Run() {
  Log()(64).Write("CHttpDownloadThread::HttpDownload() - [Begin]");
  if (m_bSignature) {
    // A signature left from an earlier download must not stand in for this one's.
    std::string oldSig = zwin::ToPosixPath(static_cast<LPCSTR>(m_strFile + ".p7s"));
    if (!oldSig.empty()) unlink(oldSig.c_str());
  }
  m_nResult = m_bStop ? 0 : Download(m_strUrl, m_strFile);
  const bool bOk = m_nResult == 0;
  if (bOk && m_bSignature && !m_bStop) {
    // A program without its signature is kept but never started; its fetch tells the window nothing.
    const HWND notify = GetNotifyWnd();
    SetNotifyWnd(NULL);
    void* record = GetDownloadRecord();
    SetDownloadRecord(nullptr);
    SetMayBeMissing(TRUE);
    if (Download(GetSignatureUrl(m_strUrl), m_strFile + ".p7s") != 0)
      Log()(64).Write("CHttpDownloadThread::Run - no signature for %s", (LPCSTR)m_strUrl);
    SetMayBeMissing(FALSE);
    SetDownloadRecord(record);
    SetNotifyWnd(notify);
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
  std::lock_guard<std::mutex> lock(m_endLock);
  m_bEnded = true;
  m_ended.notify_all();
}
