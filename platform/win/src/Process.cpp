// Processes: CreateProcess on posix_spawn (never a shell), process objects
// signalled when the process ends, exit codes, termination, priority classes
// (this process's own given to the scheduler as a slice), process times.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "CommandLine.h"
#include "ProcFs.h"
#include "ProcessObject.h"
#include "Scheduling.h"
#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "winerror.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"
#include "zwin/SignalStack.h"
#include "zwin/Utf8.h"

extern char** environ;

#ifndef P_PIDFD
// For headers that lack the name; it makes waitid take a pidfd as its id.
#define P_PIDFD 3
#endif

namespace zwin {
namespace {

int PidfdOpen(int pid) { return int(syscall(SYS_pidfd_open, pid, 0)); }
int PidfdKill(int pidfd, int sig) { return int(syscall(SYS_pidfd_send_signal, pidfd, sig, nullptr, 0)); }

// Processes this one has handles to, by pid, under WaitLock.
std::unordered_map<int, std::weak_ptr<ProcessObject>>& Processes() {
  // Allocated once and not freed, so destructors and detached watcher threads that run while the
  // process exits still find the map.
  static auto* processes = new std::unordered_map<int, std::weak_ptr<ProcessObject>>;
  return *processes;
}

// A process killed by a signal it did not get from TerminateProcess ends with 128 + the signal, as a shell reports it.
DWORD ExitCodeOf(int status, const ProcessObject& p) {
  if (WIFEXITED(status)) return DWORD(WEXITSTATUS(status));
  // A crash by SIGSEGV (11) gives 139. SIGKILL gives 137, unless TerminateProcess sent it, in
  // which case the code passed there is reported.
  if (WIFSIGNALED(status)) return p.terminated && WTERMSIG(status) == SIGKILL ? p.terminateCode : 128u + WTERMSIG(status);
  return 0;
}

// Under WaitLock: the process has ended.
void MarkEnded(ProcessObject& p, bool known, DWORD code) {
  p.ended = true;
  // Even when the status could not be read, a process we terminated has a known code: the one
  // given to TerminateProcess.
  if (!known && p.terminated) {
    known = true;
    code = p.terminateCode;
  }
  p.exitCodeKnown = known;
  p.exitCode = known ? code : DWORD(STILL_ACTIVE);
  p.exited = FileTimeNow();
  // Last, so that waiters find the exit code and times already filled in.
  p.WakeWaiters();
}

// Reaps a child and records how it ended.
void WatchChild(std::shared_ptr<ProcessObject> p) {
  int status = 0;
  rusage ru{};
  pid_t r;
  do {
    // Blocks without WaitLock, so other calls go on while the child runs. wait4 also hands over
    // the child's processor times, which cannot be read from /proc once it is reaped.
    r = wait4(p->pid, &status, 0, &ru);
  } while (r == -1 && errno == EINTR);
  std::lock_guard<std::mutex> g(WaitLock());
  if (r == p->pid) {
    p->kernelTime = MicrosToSpan(ru.ru_stime.tv_sec, ru.ru_stime.tv_usec);
    p->userTime = MicrosToSpan(ru.ru_utime.tv_sec, ru.ru_utime.tv_usec);
    MarkEnded(*p, true, ExitCodeOf(status, *p));
  } else {
    MarkEnded(*p, false, 0);  // reaped elsewhere (SIGCHLD ignored): the code is lost
  }
}

// Waits for the end of a process that someone else started.
void WatchOther(std::shared_ptr<ProcessObject> p) {
  // A pidfd becomes readable when its process ends, whether or not it is our child.
  pollfd pfd{p->pidfd, POLLIN, 0};
  while (poll(&pfd, 1, -1) == -1 && errno == EINTR) {
  }
  // When it is a child of this process started elsewhere, its status can be read without reaping it.
  siginfo_t info{};
  // WNOWAIT leaves the status for whoever started the child. For a process that is not our child
  // waitid fails and the code stays unknown; si_pid of 0 means that nothing was reported.
  bool known = waitid(idtype_t(P_PIDFD), id_t(p->pidfd), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
  std::lock_guard<std::mutex> g(WaitLock());
  DWORD code = 0;
  if (known && info.si_code == CLD_EXITED) {
    code = DWORD(info.si_status);
  } else if (known) {
    // Here si_status holds the signal number, not an exit status, so the same rule as in
    // ExitCodeOf applies.
    code = p->terminated && info.si_status == SIGKILL ? p->terminateCode : 128u + DWORD(info.si_status);
  }
  MarkEnded(*p, known, code);
}

bool StartWatcher(void (*watch)(std::shared_ptr<ProcessObject>), const std::shared_ptr<ProcessObject>& p) {
  try {
    // The thread's copy of p keeps the object alive, and its pidfd open, until the process has
    // ended, even when every handle is closed earlier.
    std::thread([watch, p] {
      ReserveSignalStack();
      watch(p);
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// Null, with the last error set, also for a handle to another kind of object; callers just return.
std::shared_ptr<ProcessObject> LookupProcess(HANDLE h) {
  auto p = std::dynamic_pointer_cast<ProcessObject>(LookupObject(h));
  if (!p) SetLastError(ERROR_INVALID_HANDLE);
  return p;
}

bool ValidPriorityClass(DWORD c) {
  return c == NORMAL_PRIORITY_CLASS || c == IDLE_PRIORITY_CLASS || c == HIGH_PRIORITY_CLASS ||
         c == REALTIME_PRIORITY_CLASS || c == BELOW_NORMAL_PRIORITY_CLASS || c == ABOVE_NORMAL_PRIORITY_CLASS;
}

// Masks the class bits out of the creation flags. Two classes given together leave a combined
// value, which ValidPriorityClass rejects.
constexpr DWORD kPriorityClassFlags = NORMAL_PRIORITY_CLASS | IDLE_PRIORITY_CLASS | HIGH_PRIORITY_CLASS |
                                      REALTIME_PRIORITY_CLASS | BELOW_NORMAL_PRIORITY_CLASS |
                                      ABOVE_NORMAL_PRIORITY_CLASS;

// --- Finding the program --------------------------------------------------

enum class Found { No, NotExecutable, Yes };

Found CheckProgram(const std::string& path) {
  struct stat st;
  // Folders, devices and sockets count as not found; stat follows links, so a link to a program is
  // accepted.
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Found::No;
  return access(path.c_str(), X_OK) == 0 ? Found::Yes : Found::NotExecutable;
}

bool EndsWithExe(const std::string& s) {
  if (s.size() < 4) return false;
  std::string tail = s.substr(s.size() - 4);
  for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".exe";
}

// The path as given, then (for "X.exe") X: programs here carry no extension.
bool TryCandidates(const std::string& path, std::string* out, bool* notExecutable) {
  // "tool.exe" is tried as tool.exe, then as tool. Without the ending the second candidate is
  // empty, which CheckProgram answers with No.
  std::string candidates[2] = {path, EndsWithExe(path) ? path.substr(0, path.size() - 4) : std::string()};
  for (auto& c : candidates) {
    Found f = CheckProgram(c);
    if (f == Found::Yes) {
      *out = c;
      return true;
    }
    // Only noted: a later candidate or folder may still hold a runnable file. The note decides the
    // error when the whole search fails.
    if (f == Found::NotExecutable) *notExecutable = true;
  }
  return false;
}

// A program given with a folder is taken as it is; a bare name is looked up in
// the program's folder, the current folder, then PATH.
bool ResolveProgram(const std::string& name, bool search, std::string* out, DWORD* error) {
  bool notExecutable = false;
  // The colon covers drive-relative names: "C:tool" counts as having a folder and is not searched
  // for.
  bool hasFolder = name.find_first_of("\\/:") != std::string::npos;
  if (!search || hasFolder) {
    if (TryCandidates(ToPosixPath(name), out, &notExecutable)) return true;
  } else {
    for (const std::string& dir : {ProgramDir(), std::string(".")}) {
      // The current folder adds no prefix, so the name stays relative.
      std::string winDir = dir == "." ? std::string() : ToWinPath(dir) + "\\";
      if (TryCandidates(ToPosixPath(winDir + name), out, &notExecutable)) return true;
    }
    const char* path = std::getenv("PATH");
    std::string utf8 = ToUtf8(name);
    // Takes one entry per round. With "/usr/bin::/opt" the tries are /usr/bin and /opt; the empty
    // entry, which a shell would read as the current folder, is skipped. An unset PATH ends the
    // loop at once.
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
      size_t colon = rest.find(':');
      std::string dir(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
      if (!dir.empty() && TryCandidates(dir + "/" + utf8, out, &notExecutable)) return true;
    }
  }
  *error = notExecutable ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
  return false;
}

// Takes the value posix_spawn returns, not errno. What is not listed, such as EAGAIN or ENOMEM, is
// reported as a lack of memory.
DWORD SpawnError(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case E2BIG: return ERROR_BAD_LENGTH;
    default: return ERROR_NOT_ENOUGH_MEMORY;
  }
}

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

bool HasStdHandle(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

}  // namespace

// Takes WaitLock, which is not recursive, so the last reference must never be dropped by a thread
// that holds it. The map entry goes only if it has expired: the pid may have been reused, and the
// entry may then belong to a newer live object.
ProcessObject::~ProcessObject() {
  if (pidfd >= 0) close(pidfd);
  std::lock_guard<std::mutex> g(WaitLock());
  auto it = Processes().find(pid);
  if (it != Processes().end() && it->second.expired()) Processes().erase(it);
}

std::shared_ptr<ProcessObject> CurrentProcessObject() {
  // Built on first use. No watcher is started and pidfd stays -1, so ended is never set for it by
  // the code here.
  static auto* self = [] {
    auto p = std::make_shared<ProcessObject>();
    p->pid = getpid();
    ProcStat st;
    p->created = ReadProcStat("/proc/self/stat", &st) ? BootTicksToFileTime(st.startTicks) : FileTimeNow();
    return new std::shared_ptr<ProcessObject>(p);  // lives as long as the process
  }();
  return *self;
}

}  // namespace zwin

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(LONG_PTR(-1)); }

DWORD GetCurrentProcessId() { return DWORD(getpid()); }

// Checks the arguments, resolves the program and folder, spawns, records the child in Processes
// and starts its watcher. The handles are made last, so lpProcessInformation is left untouched on
// failure.
BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                    LPSTARTUPINFOA lpStartupInfo, LPPROCESS_INFORMATION lpProcessInformation) {
  using namespace zwin;
  if ((!lpApplicationName && !lpCommandLine) || !lpProcessInformation) return Fail(ERROR_INVALID_PARAMETER);
  // Not possible here, and refused rather than ignored: a suspended start, debugging,
  // standard handles handed to the child, a UTF-16 environment block.
  if (dwCreationFlags & (CREATE_SUSPENDED | DEBUG_PROCESS | DEBUG_ONLY_THIS_PROCESS)) return Fail(ERROR_NOT_SUPPORTED);
  if (lpEnvironment && (dwCreationFlags & CREATE_UNICODE_ENVIRONMENT)) return Fail(ERROR_NOT_SUPPORTED);
  if (lpStartupInfo && (lpStartupInfo->dwFlags & STARTF_USESTDHANDLES) &&
      (HasStdHandle(lpStartupInfo->hStdInput) || HasStdHandle(lpStartupInfo->hStdOutput) ||
       HasStdHandle(lpStartupInfo->hStdError)))
    return Fail(ERROR_NOT_SUPPORTED);
  DWORD priorityClass = dwCreationFlags & kPriorityClassFlags;
  if (priorityClass && !ValidPriorityClass(priorityClass)) return Fail(ERROR_INVALID_PARAMETER);

  std::vector<std::string> args = SplitCommandLine(lpCommandLine ? lpCommandLine : "");
  std::string program;
  DWORD error = 0;
  if (lpApplicationName) {
    if (!ResolveProgram(lpApplicationName, false, &program, &error)) return Fail(error);
    // The application name fills argv[0] only when there is no command line. Otherwise argv[0] is
    // the command line's first word, even if that names something else.
    if (args.empty()) args.push_back(lpApplicationName);
  } else {
    // Without an application name the first word is the program, so an empty one cannot be looked
    // up.
    if (args.empty() || args[0].empty()) return Fail(ERROR_FILE_NOT_FOUND);
    if (!ResolveProgram(args[0], true, &program, &error)) return Fail(error);
  }

  std::string cwd;
  if (lpCurrentDirectory) {
    cwd = ToPosixPath(lpCurrentDirectory);
    struct stat st;
    if (stat(cwd.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  }

  std::vector<std::string> argStore, envStore;
  for (auto& a : args) argStore.push_back(ToUtf8(a));
  std::vector<char*> argv, envp;
  // Pointers are taken only after argStore is complete: growing the vector moves its strings, and
  // the text of short ones moves with them. envStore follows the same order below.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (lpEnvironment) {
    // "NAME=value\0...\0\0" in code page bytes.
    for (const char* e = static_cast<const char*>(lpEnvironment); *e; e += std::strlen(e) + 1)
      envStore.push_back(ToUtf8(e));
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The folder changes in the child alone; this process keeps its own.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The system does not let the handling of these two be changed, so they are left out of the set.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  // The child would otherwise inherit the signals blocked in the calling thread.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);  // signals ignored here are not ignored there
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (dwCreationFlags & CREATE_NEW_PROCESS_GROUP) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 means a new group whose id is the child's own pid.
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);
  pid_t pid = -1;
  // The program is already a resolved path, so no PATH search happens here. Without an environment
  // block the child gets this process's own environment.
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), lpEnvironment ? envp.data() : environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return Fail(SpawnError(rc));

  auto p = std::make_shared<ProcessObject>();
  p->pid = pid;
  p->pidfd = PidfdOpen(pid);  // the child is not reaped yet: this is the right process
  p->created = FileTimeNow();
  // Recorded for GetPriorityClass; the child's scheduling is not changed here.
  if (priorityClass) p->priorityClass = priorityClass;
  {
    std::lock_guard<std::mutex> g(WaitLock());
    // Overwrites an entry left from an ended process that had the same pid.
    Processes()[pid] = p;
  }
  // Without a watcher nobody would reap the child or signal its object, so it is killed and reaped
  // here and the call fails.
  if (!StartWatcher(WatchChild, p)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  // The thread handle stands for the main thread, which lives as long as the process.
  lpProcessInformation->hProcess = AllocHandle(p);
  lpProcessInformation->hThread = AllocHandle(p);
  lpProcessInformation->dwProcessId = DWORD(pid);
  // On Linux the main thread's id equals the pid.
  lpProcessInformation->dwThreadId = DWORD(pid);
  return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD dwProcessId) {
  using namespace zwin;
  if (dwProcessId == DWORD(getpid())) return AllocHandle(CurrentProcessObject());
  std::shared_ptr<ProcessObject> known;  // released outside WaitLock: its destructor takes it
  bool live = false;
  {
    // A live process keeps one shared object, so a handle opened here sees the same exit code,
    // termination mark and priority class as the one from CreateProcess.
    std::lock_guard<std::mutex> g(WaitLock());
    auto it = Processes().find(int(dwProcessId));
    if (it != Processes().end()) known = it->second.lock();
    live = known && !known->ended;  // an ended one's pid may belong to a new process now
  }
  if (live) return AllocHandle(known);
  // Pid 0 and values that would turn negative as an int do not reach the system call.
  int fd = dwProcessId == 0 || dwProcessId > DWORD(INT32_MAX) ? -1 : PidfdOpen(int(dwProcessId));
  if (fd < 0) {
    SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_shared<ProcessObject>();
  p->pid = int(dwProcessId);
  p->pidfd = fd;
  ProcStat st;
  p->created = ReadProcStat("/proc/" + std::to_string(p->pid) + "/stat", &st) ? BootTicksToFileTime(st.startTicks)
                                                                                : FileTimeNow();
  // On failure the fd is closed by the destructor of p.
  if (!StartWatcher(WatchOther, p)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> g(WaitLock());
    Processes()[p->pid] = p;
  }
  return AllocHandle(p);
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto p = zwin::LookupProcess(hProcess);
  if (!p) return FALSE;
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The lock keeps ended, exitCodeKnown and exitCode consistent with each other. A program's own
  // status is at most 255, so it cannot be mistaken for STILL_ACTIVE (259); a code given to
  // TerminateProcess can.
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  if (p->ended && !p->exitCodeKnown) {
    SetLastError(ERROR_NOT_SUPPORTED);  // ended, but not as a child of ours: nobody told us how
    return FALSE;
  }
  *lpExitCode = p->ended ? p->exitCode : DWORD(STILL_ACTIVE);
  return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto p = zwin::LookupProcess(hProcess);
  if (!p) return FALSE;
  // Ends at once, without exit handlers or flushing of streams, unlike ExitProcess. The parent
  // sees just the low 8 bits: 256 arrives as 0.
  if (p == zwin::CurrentProcessObject()) _exit(int(uExitCode));
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  if (p->ended || p->pidfd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);  // as Windows answers for a process that has ended
    return FALSE;
  }
  // The lock is held from the kill until the code is stored. Otherwise the watcher could record
  // the end in between and report 137 instead of uExitCode. Going through the pidfd also keeps the
  // signal from a new process that reuses the pid.
  if (zwin::PidfdKill(p->pidfd, SIGKILL) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The first successful call sets the code; a second one before the process ends does not replace
  // it.
  if (!p->terminated) {
    p->terminated = true;
    p->terminateCode = uExitCode;
  }
  return TRUE;
}

void ExitProcess(UINT uExitCode) { std::exit(int(uExitCode)); }

BOOL SetPriorityClass(HANDLE hProcess, DWORD dwPriorityClass) {
  auto p = zwin::LookupProcess(hProcess);
  if (!p) return FALSE;
  if (!zwin::ValidPriorityClass(dwPriorityClass)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Only this process is given a slice. For others the class is just remembered and returned by
  // GetPriorityClass.
  if (p->pid == getpid()) zwin::SetProcessSlice(zwin::SliceForPriorityClass(dwPriorityClass));
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  p->priorityClass = dwPriorityClass;
  return TRUE;
}

// 0 means failure; it is no valid class.
DWORD GetPriorityClass(HANDLE hProcess) {
  auto p = zwin::LookupProcess(hProcess);
  if (!p) return 0;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  return p->priorityClass;
}

BOOL GetProcessTimes(HANDLE hProcess, LPFILETIME lpCreationTime, LPFILETIME lpExitTime, LPFILETIME lpKernelTime,
                     LPFILETIME lpUserTime) {
  auto p = zwin::LookupProcess(hProcess);
  if (!p) return FALSE;
  if (!lpCreationTime || !lpExitTime || !lpKernelTime || !lpUserTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> g(zwin::WaitLock());
    *lpCreationTime = p->created;
    // An ended process may be gone from /proc and its pid reused, so the stored times are
    // returned.
    if (p->ended) {
      *lpExitTime = p->exited;
      *lpKernelTime = p->kernelTime;
      *lpUserTime = p->userTime;
      return TRUE;
    }
  }
  *lpExitTime = FILETIME{};
  if (p == zwin::CurrentProcessObject()) {
    // getrusage counts in microseconds, finer than the clock ticks in /proc.
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    *lpKernelTime = zwin::MicrosToSpan(ru.ru_stime.tv_sec, ru.ru_stime.tv_usec);
    *lpUserTime = zwin::MicrosToSpan(ru.ru_utime.tv_sec, ru.ru_utime.tv_usec);
    return TRUE;
  }
  zwin::ProcStat st;
  // The process may have ended since the lock was released. Resetting st gives zero times instead
  // of a half-filled result.
  if (!zwin::ReadProcStat("/proc/" + std::to_string(p->pid) + "/stat", &st)) st = zwin::ProcStat{};
  *lpKernelTime = zwin::TicksToSpan(st.kernelTicks);
  *lpUserTime = zwin::TicksToSpan(st.userTicks);
  return TRUE;
}

void GetStartupInfoA(LPSTARTUPINFOA lpStartupInfo) {
  // Nobody passes start-up information to a Linux program: nothing is set.
  *lpStartupInfo = STARTUPINFOA{};
  lpStartupInfo->cb = sizeof(STARTUPINFOA);
}
