#pragma once
// Runs a download (CHttpFetcher) on a worker thread that can be stopped; its
// window hears message 1448 with the fetcher's wParam 1-3 and then 4 failed or
// 5 finished.
#include <afxwin.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "HttpFetcher.h"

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

class CHttpDownloadThread : public CHttpFetcher {
 public:
  CHttpDownloadThread() { m_pStopFlag = &m_bStop; }
  // Stops the worker and closes the session.
  ~CHttpDownloadThread() override;

  // lpszFile is a Windows path. With bSignature the detached signature
  // "<address>.p7s" is fetched too, into "<file>.p7s", before the download reports
  // 5; a missing signature does not fail the download.
  void SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile, BOOL bSignature);
  // FALSE when either text is empty.
  BOOL SetDownload(LPCSTR lpszUrl, LPCSTR lpszFile);
  void SetNotifyWindow(HWND hWnd) { SetNotifyWnd(hWnd); }
  BOOL OpenSession() { return Open(); }
  // Not while the worker runs.
  void CloseSession();
  BOOL IsRunning() const { return m_bRunning.load(); }
  // FALSE without a request, a session or a worker thread.
  BOOL Start();
  // Asks the transfer to stop (looked at once a chunk and between the tries
  // to put the file in place) and waits at most 5 s for the worker; one still
  // running ends on its own and is joined when this object goes.
  void Stop();
  BOOL IsStopRequested() override { return m_bStop.load(); }
  // The last run's answer (CHttpFetcher::Download).
  int GetResult() const { return m_nResult; }

  BOOL m_bCancelled = FALSE;  // set by Stop; cleared by Start

  // Tests: run on the worker after its last report, just before it ends.
  static void SetAfterLastReportForTest(std::function<void()> hook);
  // Tests: how long Stop waits (5,000 ms; below 0: back to that).
  static void SetStopWaitForTest(int nMs);

 private:
  void Run();

  CString m_strUrl;
  CString m_strFile;
  BOOL m_bSignature = FALSE;
  std::thread m_worker;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bRunning{false};
  // Set by the worker as its very last step.
  std::mutex m_endLock;
  std::condition_variable m_ended;
  bool m_bEnded = true;
  int m_nResult = 0;
};

// The address of the detached signature of a download: the address without its
// query or fragment, followed by ".p7s".
CString GetSignatureUrl(LPCSTR lpszUrl);
