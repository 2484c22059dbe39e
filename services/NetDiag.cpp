/*
 * Runs ping and traceroute as child processes and hands back what they print, opens addresses in a
 * browser window, and gives the diagnosis its folder, edit-box and process helpers. RunPing and
 * RunTraceRoute pass through RunDiagCommand, which checks the host, to RunCommandCapture, which
 * starts the child, reads its pipe to the end and then waits for it. A CDiagStop shared with
 * another thread can end that run: its lock guards the stopped flag and the pid, and the pid is
 * withdrawn before the child is reaped.
 */
#include "NetDiag.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <exdisp.h>
#include <objbase.h>
#include <tlhelp32.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "BrokerHosts.h"
#include "TradeUtil.h"
#include "ZephLog.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

extern char** environ;

namespace {

CZephLog theLog;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends n bytes to the heap block; FALSE (block freed) when it cannot grow.
BOOL Append(BYTE*& buf, int& len, const char* piece, int n) {
  // The block grows by exactly the piece read: 300 bytes read as 128, 128 and 44 give blocks of
  // 128, 256 and 300. The nothrow form turns a lack of memory into FALSE instead of an exception
  // that would skip the cleanup in RunCommandCapture.
  BYTE* grown = new (std::nothrow) BYTE[size_t(len) + size_t(n)];
  if (!grown) {
    delete[] buf;
    buf = nullptr;
    len = 0;
    return FALSE;
  }
  if (len) memcpy(grown, buf, size_t(len));
  memcpy(grown + len, piece, size_t(n));
  delete[] buf;
  buf = grown;
  len += n;
  return TRUE;
}

int RunDiagCommand(const char* tool, std::initializer_list<const char*> options, LPCSTR lpszHost, BYTE** ppBuf,
                   int* pnLen, CDiagStop* pStop) {
  // The host becomes an argument of the tool, so it is checked before anything starts. A missing
  // host returns 0 silently; only a refused text is logged.
  if (!IsDiagTarget(lpszHost)) {
    if (lpszHost && *lpszHost) theLog(8).Write("%s - refused: the target is no host name or address", tool);
    return 0;
  }
  CStringArray argv;
  argv.Add(tool);
  for (const char* o : options) argv.Add(o);
  argv.Add(lpszHost);
  return RunCommandCapture(argv, ppBuf, pnLen, pStop);
}

}  // namespace

// The flag is never cleared again, so one CDiagStop also keeps later runs given the same object
// from starting.
void CDiagStop::Stop() {
  std::lock_guard<std::mutex> g(m_lock);
  m_bStopped = true;
  // The child is not reaped while it is watched, so the pid is still its own.
  if (m_pid > 0) kill(m_pid, SIGKILL);
}

BOOL CDiagStop::IsStopped() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_bStopped;
}

// Closes the gap between the IsStopped check and the start of the child: a Stop in that time found
// no pid to signal, so the child is ended here.
BOOL CDiagStop::Watch(pid_t pid) {
  std::lock_guard<std::mutex> g(m_lock);
  m_pid = pid;
  if (m_bStopped) kill(pid, SIGKILL);
  return !m_bStopped;
}

void CDiagStop::Unwatch() {
  std::lock_guard<std::mutex> g(m_lock);
  m_pid = -1;
}

int RunCommandCapture(const CStringArray& argv, BYTE** ppBuf, int* pnLen, CDiagStop* pStop) {
  if (argv.GetSize() == 0 || argv[0].IsEmpty() || !ppBuf || !pnLen) return 0;
  *ppBuf = nullptr;
  *pnLen = 0;
  if (pStop && pStop->IsStopped()) return 0;
  int fds[2];
  // Close-on-exec keeps both pipe ends out of other programs started meanwhile; a stray copy of
  // the write end would keep the read loop from seeing the end of the output.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    theLog(8).Write("RunCommandCapture - no pipe: %s", strerror(errno));
    return 0;
  }
  // The pointers lead into the strings of argv, which must stay unchanged until the spawn; the
  // closing null ends the list.
  std::vector<char*> args;
  for (INT_PTR i = 0; i < argv.GetSize(); i++) args.push_back(const_cast<char*>(LPCSTR(argv[i])));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);  // dup2 leaves the copy open in the child
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, which is why the log below uses rc and not
  // errno.
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // This process must give up its own write end before reading, or read would never report the end
  // of the output.
  CloseFd(fds[1]);
  if (rc != 0) {
    CloseFd(fds[0]);
    theLog(8).Write("RunCommandCapture - %s could not be started: %s", args[0], strerror(rc));
    return 0;
  }
  if (pStop) pStop->Watch(pid);
  BYTE* buf = nullptr;
  int len = 0;
  int result = 1;
  char piece[128];
  for (;;) {
    const ssize_t n = read(fds[0], piece, sizeof(piece));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!Append(buf, len, piece, int(n))) {
      result = 0;
      break;
    }
  }
  CloseFd(fds[0]);  // a child still writing after a failed block gets EPIPE and ends
  int status = 0;
  if (pStop) {
    // Wait for the end without reaping, so a stop never signals a reused pid.
    siginfo_t info{};
    // WNOWAIT leaves the ended child as a zombie, which keeps its pid taken until Unwatch has run
    // and waitpid below reaps it.
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    pStop->Unwatch();
  }
  // The exit status does not affect the result: a ping without replies still returns 1 with its
  // output.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Asked once more after the end, since a killed child closes the pipe just like one that
  // finished.
  if (pStop && pStop->IsStopped()) {
    delete[] buf;
    theLog(64).Write("RunCommandCapture - %s stopped", args[0]);
    return 0;
  }
  if (result) {
    *ppBuf = buf;
    *pnLen = len;
  }
  return result;
}

// The ranges are spelled out so that the locale has no say. "fe80::1" passes; "-f", "a b" and
// "fe80::1%eth0" do not.
BOOL IsDiagTarget(LPCSTR lpszHost) {
  if (!lpszHost || !*lpszHost || *lpszHost == '-') return FALSE;
  for (const char* p = lpszHost; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == ':'))
      return FALSE;
  }
  return TRUE;
}

int RunPing(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop) {
  // Without a count ping would go on until it is stopped.
  return RunDiagCommand("ping", {"-c", "4"}, lpszHost, ppBuf, pnLen, pStop);
}

int RunTraceRoute(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop) {
  // At most 15 hops, and -n prints addresses without looking up their names.
  return RunDiagCommand("traceroute", {"-m", "15", "-n"}, lpszHost, ppBuf, pnLen, pStop);
}

namespace {

// The program's texts are code-page bytes; automation takes wide text.
BSTR AllocBstr(const CString& text) {
  // The first call only measures. The explicit length leaves the terminating zero out of the
  // count; SysAllocStringLen adds its own.
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  BSTR out = ::SysAllocStringLen(nullptr, UINT(n > 0 ? n : 0));
  if (out && n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), out, n);
  return out;
}

// A VT_BSTR argument, or a missing one for an empty text.
void TextArg(VARIANT& v, const CString& text) {
  ::VariantInit(&v);
  // VT_EMPTY from VariantInit stands for the missing argument. Otherwise the VARIANT owns the
  // string and the caller frees it with VariantClear.
  if (text.IsEmpty()) return;
  v.vt = VT_BSTR;
  v.bstrVal = AllocBstr(text);
}

}  // namespace

bool OpenUrlInBrowser(CString strUrl, CString strHeaders, CString strTitle, CString strFrame) {
  if (GetUrlHost(strUrl).IsEmpty()) {
    theLog(8).Write("OpenUrlInBrowser - refused: only http and https addresses are opened");
    return false;
  }
  if (!IsBrokerUrl(strUrl)) strHeaders.Empty();  // the user's lines go to the broker only
  IWebBrowser2* pBrowser = nullptr;
  // COM must already be initialised on the calling thread.
  HRESULT hr = ::CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_ALL, IID_IWebBrowser2,
                                  reinterpret_cast<void**>(&pBrowser));
  if (FAILED(hr) || !pBrowser) {
    theLog(8).Write("OpenUrlInBrowser - no browser (0x%08X)", unsigned(hr));
    return false;
  }
  // A named window shows itself when the page goes there; this one only for an unnamed page.
  if (strFrame.IsEmpty()) pBrowser->put_Visible(VARIANT_TRUE);
  VARIANT flags, frame, postData, headers;
  ::VariantInit(&flags);
  flags.vt = VT_I4;
  flags.lVal = 0;
  TextArg(frame, strFrame);
  ::VariantInit(&postData);
  TextArg(headers, strHeaders);
  BSTR url = AllocBstr(strUrl);
  hr = pBrowser->Navigate(url, &flags, &frame, &postData, &headers);
  const bool started = SUCCEEDED(hr);
  if (!started) theLog(8).Write("OpenUrlInBrowser - the navigation did not start (0x%08X)", unsigned(hr));
  if (started && !strTitle.IsEmpty()) {
    SHANDLE_PTR hwnd = 0;
    if (SUCCEEDED(pBrowser->get_HWND(&hwnd)) && hwnd) ::SetWindowTextA(reinterpret_cast<HWND>(hwnd), strTitle);
  }
  ::SysFreeString(url);
  ::VariantClear(&frame);
  ::VariantClear(&headers);
  pBrowser->Release();
  return started;
}

namespace {
CString ProgramFolder() { return CString(zwin::ToWinPath(zwin::ProgramDir()).c_str()); }
}  // namespace

CString GetUserDataFolder(CString& strFolder) { return strFolder = ProgramFolder() + "\\user\\data\\"; }

CString GetUserSoundFolder(CString& strFolder) { return strFolder = ProgramFolder() + "\\User\\Sound\\"; }

int AppendTimedLine(CEdit* pEdit, LPCSTR lpszText) {
  if (!pEdit || !pEdit->GetSafeHwnd()) return 0;
  const int end = pEdit->GetWindowTextLength();
  // An empty selection at the end makes ReplaceSel insert there and leave the earlier text alone.
  pEdit->SetSel(end, end);
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char clock[16];
  strftime(clock, sizeof(clock), "%H:%M:%S", &local);
  CString line;
  line.Format("%s %s\r\n", clock, lpszText ? lpszText : "");
  pEdit->ReplaceSel(line);
  return 1;
}

void NormalizeLineBreaks(CString& strText) {
  CString out;
  const int n = strText.GetLength();
  for (int i = 0; i < n; i++) {
    const char c = strText[i];
    // Looks back in the source text, not in the result: "a\nb\r\nc" becomes "a\r\nb\r\nc", and a
    // second pass changes nothing.
    if (c == '\n' && (i == 0 || strText[i - 1] != '\r')) out += '\r';
    out += c;
  }
  strText = out;
  strText.FreeExtra();
}

BOOL FindProcessIds(LPCSTR lpszName, CDWordArray& ids) {
  // Emptied first, so a failed call leaves no old ids; TRUE with an empty list means that no
  // process matched.
  ids.RemoveAll();
  HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return FALSE;
  const CString wanted(lpszName ? lpszName : "");
  PROCESSENTRY32 entry{};
  // Process32First fails unless the size is set.
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32First(snap, &entry); more; more = ::Process32Next(snap, &entry)) {
    const CString name(entry.szExeFile);
    // A process listed as "abc" matches both "ABC" and "abc.exe"; one listed as "abc.exe" matches
    // only the full name.
    if (name.CompareNoCase(wanted) == 0 || (name + ".exe").CompareNoCase(wanted) == 0) ids.Add(entry.th32ProcessID);
  }
  ::CloseHandle(snap);
  return TRUE;
}
