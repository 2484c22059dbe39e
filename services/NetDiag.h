#pragma once
// Reaching the operating system for the connection diagnosis: running a
// program with its output captured (ping, route trace), opening an address in
// a browser window, process look-up by program name and edit-box helpers.
#include <afx.h>
#include <afxwin.h>
#include <sys/types.h>

#include <mutex>

// Stops a run of RunCommandCapture from another thread: the child process
// it waits on is ended (SIGKILL) and a run not started yet does not start.
class CDiagStop {
 public:
  void Stop();
  BOOL IsStopped() const;

 private:
  friend int RunCommandCapture(const CStringArray& argv, BYTE** ppBuf, int* pnLen, CDiagStop* pStop);
  // FALSE when stopped already (the child is then ended at once).
  BOOL Watch(pid_t pid);
  void Unwatch();
  mutable std::mutex m_lock;
  bool m_bStopped = false;
  pid_t m_pid = -1;  // the child being waited on, -1 when none
};

// Starts argv[0] (looked up on the PATH) with the words of argv as its
// arguments, never through a shell, its standard output on a pipe and its
// standard input and error this process's own, and waits until it ends.
// 1 when it ran and its output was read: *ppBuf is a new[] block of *pnLen
// bytes (no terminating zero) that the caller frees with delete[], NULL when
// the program wrote nothing. 0 when it could not be started (buffer NULL) or
// was stopped through pStop (what it wrote is dropped).
int RunCommandCapture(const CStringArray& argv, BYTE** ppBuf, int* pnLen, CDiagStop* pStop = nullptr);
// "ping -c 4 <host>" and "traceroute -m 15 -n <host>", the host one argument.
// 0 for a missing or empty host and for one that is no host name or IP
// literal (letters, digits, '.', '-', ':' only, not starting with '-').
int RunPing(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop = nullptr);
int RunTraceRoute(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop = nullptr);
BOOL IsDiagTarget(LPCSTR lpszHost);

// Opens an http or https address in a new instance of the web browser
// (CLSID_InternetExplorer); anything else is refused. The header lines go
// only to the broker's own addresses (IsBrokerUrl). With a target frame name
// the window of that name is used (or opened) and the new instance's own
// window is not shown. A title is set on the new instance's window. True when
// the navigation was started.
bool OpenUrlInBrowser(CString strUrl, CString strHeaders, CString strTitle, CString strFrame);

// The program folder followed by "\user\data\" and "\User\Sound\" (the
// file layer finds either case); the text is also returned.
CString GetUserDataFolder(CString& strFolder);
CString GetUserSoundFolder(CString& strFolder);

// Moves the caret to the end and appends "HH:MM:SS text\r\n"; 0 without an edit box.
int AppendTimedLine(CEdit* pEdit, LPCSTR lpszText);
// Puts a carriage return before every line feed that has none.
void NormalizeLineBreaks(CString& strText);

// The running processes whose program is named so (the name without ".exe";
// "peloWend.exe" matches too), case ignored; FALSE when the list cannot be read.
BOOL FindProcessIds(LPCSTR lpszName, CDWordArray& ids);
