#pragma once
// Downloads one web address into a local file on a worker thread and reports to
// a window with message 1448: wParam 2 total size (lParam bytes, 0 when the
// server does not say), 3 bytes received so far, 4 failed, 5 finished.
#include <afxwin.h>

#include <atomic>
#include <functional>
#include <thread>

#define WM_DOWNLOAD_PROGRESS (WM_USER + 424)

enum {
  DOWNLOAD_TOTAL = 2,
  DOWNLOAD_PROGRESS = 3,
  DOWNLOAD_FAILED = 4,
  DOWNLOAD_DONE = 5,
};

// The HTTP layer's limits, as the installer's commands keep them: at most
// nPerServer transfers run to one host at a time (0: no limit), and a kept-alive
// connection is closed after nKeepAliveMs unused (0: the library's own time).
void SetHttpLimits(int nPerServer, int nKeepAliveMs);
int GetHttpConnectionsPerServer();
int GetHttpKeepAliveMs();

// The transfers under way per host, held to the connection limit.
class CHttpHostGate {
 public:
  static CHttpHostGate& Instance();
  // A place for the host now; FALSE when the host has all its places.
  bool TryAcquire(const CString& strHost);
  // Waits for a place; FALSE when pStop became true first.
  bool Acquire(const CString& strHost, const std::atomic<bool>* pStop);
  void Release(const CString& strHost);
};

class CHttpDownloadThread {
 public:
  CHttpDownloadThread() = default;
  CHttpDownloadThread(const CHttpDownloadThread&) = delete;
  CHttpDownloadThread& operator=(const CHttpDownloadThread&) = delete;
  // Stops the worker and closes the session.
  virtual ~CHttpDownloadThread();

  // lpszFile is a Windows path. With bSignature the detached signature
  // "<address>.p7s" is fetched too, into "<file>.p7s", before the download reports
  // 5; a missing signature does not fail the download.
  void SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile, BOOL bSignature);
  // Kept only when it is a live window.
  void SetNotifyWindow(HWND hWnd);
  // The HTTP session (system proxy settings, no caching); FALSE when it cannot be had.
  BOOL OpenSession();
  void CloseSession();
  BOOL IsRunning() const { return m_bRunning.load(); }
  // FALSE without a request, a session or a worker thread.
  BOOL Start();
  // Asks the transfer to stop and waits for the worker.
  void Stop();

  BOOL m_bCancelled = FALSE;  // set by Stop; cleared by Start

  // Tests: run on the worker after its last report, just before it ends.
  static void SetAfterLastReportForTest(std::function<void()> hook);

 private:
  void Run();
  bool Fetch(const CString& strUrl, const CString& strFile, bool bReport);
  void Notify(WPARAM code, LPARAM value);
  static int OnProgress(void* pThis, long long, long long, long long, long long);
  static size_t OnData(char* pData, size_t size, size_t n, void* pContext);
  friend struct DownloadTransfer;

  CString m_strUrl;
  CString m_strFile;
  BOOL m_bSignature = FALSE;
  HWND m_hNotify = NULL;
  void* m_hSession = nullptr;  // the CURL easy handle
  std::thread m_worker;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bRunning{false};
};

// The address of the detached signature of a download: the address without its
// query or fragment, followed by ".p7s".
CString GetSignatureUrl(LPCSTR lpszUrl);
