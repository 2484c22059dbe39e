#pragma once
// Downloads one http or https address into a file: into "<target>.finlo!"
// beside it, resumed from where an earlier run stopped, skipped when the
// target already has the server's time and size, paced per 10,240-byte chunk,
// and moved into place when complete (after a dated copy of the old file into
// the backup folder, when one is set). It reports to a window with message
// 1448: wParam 1 the server file's time (seconds since 1970), 2 the total
// size, 3 the bytes present.
#include <afxwin.h>

#include <atomic>
#include <ctime>

#include "MutexValue.h"

#define WM_DOWNLOAD_PROGRESS (WM_USER + 424)

enum {
  DOWNLOAD_TIME = 1,
  DOWNLOAD_TOTAL = 2,
  DOWNLOAD_PROGRESS = 3,
  DOWNLOAD_FAILED = 4,
  DOWNLOAD_DONE = 5,
};

// The time of an HTTP date ("Sun, 03 Jan 2027 08:30:00 GMT"), read by fixed
// places after the first ","; a month name not known reads as January, a
// missing year as 2000. 0 for a text without a ",".
time_t ParseHttpTime(LPCSTR lpszText);

class CHttpFetcher {
 public:
  enum { kChunk = 10240, kRecordSize = 576, kDefaultSpeed = 10240 };
  enum { kOk = 0, kBadArgument = -1, kNetError = -2 };
  // The download record's places (a caller's 576 bytes, the layout of the
  // setup header): bytes present, total, the server time "%Y%m%d%H%M%S",
  // the target path, the marker "FINLO!" and the state.
  enum { kRecPresent = 0, kRecTotal = 4, kRecTime = 8, kRecPath = 52, kRecMarker = 564, kRecState = 572 };
  enum { kStatePresent = 1, kStateInPlace = 2 };

  CHttpFetcher();
  CHttpFetcher(const CHttpFetcher&) = delete;
  CHttpFetcher& operator=(const CHttpFetcher&) = delete;
  virtual ~CHttpFetcher();

  // The HTTP session (system proxy settings, no caching); FALSE when none.
  BOOL Open();
  void Close();
  BOOL IsOpen() const { return m_hSession != nullptr; }
  // TRUE when the folder exists or could be made.
  BOOL SetBackupFolder(LPCSTR lpszFolder);
  // Kept only when it is a live window.
  void SetNotifyWnd(HWND hWnd) { m_hNotify = ::IsWindow(hWnd) ? hWnd : NULL; }
  HWND GetNotifyWnd() const { return m_hNotify; }
  // A caller-owned record of kRecordSize bytes, also kept at the head of the
  // temporary file; null: none.
  void SetDownloadRecord(void* pRecord) { m_pRecord = m_pRecordSet = static_cast<BYTE*>(pRecord); }
  void* GetDownloadRecord() const { return m_pRecordSet; }
  // The chunk delay for a speed in kbit/s; 0 answers -1 and keeps the delay.
  int SetSpeedLimit(int nKbits);
  int GetChunkDelay() const { return m_delay.Get(); }

  // 0 done, stopped or already current; -1 bad arguments or a file error;
  // -2 a network or server error (the target untouched).
  int Download(LPCSTR lpszUrl, LPCSTR lpszTarget);
  // The last run's counts.
  long long GetBytesPresent() const { return m_nPresent; }
  long long GetTotalSize() const { return m_nTotal; }
  BOOL WasResumed() const { return m_bResumed; }
  // The wait between the 30 tries to put a finished file in place (10 s;
  // below 0: back to 10 s).
  static void SetMoveWaitForTest(int nWaitMs);

  // A file the server may lack (an optional signature): its 404 is no error.
  void SetMayBeMissing(BOOL bMay) { m_bMayBeMissing = bMay; }

  virtual BOOL IsStopRequested() { return FALSE; }

 protected:
  void Notify(WPARAM code, LPARAM value);
  // A flag the per-host wait looks at (the worker's stop flag); may be null.
  const std::atomic<bool>* m_pStopFlag = nullptr;

 private:
  struct Transfer;
  friend struct Transfer;
  int Run(const CString& strUrl);
  BOOL MoveIntoPlace();
  BOOL MoveOnce(int nAttempt);
  void BackUpTarget();
  void FillRecord(DWORD nTotal);
  // The record holds 32-bit counts: a file of 4 GiB or more goes without it
  // (and so is not resumed) for the run.
  BYTE* m_pRecordSet = nullptr;

  void* m_hSession = nullptr;  // the CURL easy handle
  CMutexValue m_delay;
  CString m_strTemp, m_sFileSave, m_strUrl, m_strBackup;
  long long m_nReceived = 0, m_nPresent = 0, m_nTotal = 0, m_nLength = 0;
  BOOL m_bResumed = FALSE;
  BOOL m_bMayBeMissing = FALSE;
  time_t m_tServer = 0;
  HWND m_hNotify = NULL;
  BYTE* m_pRecord = nullptr;
};
