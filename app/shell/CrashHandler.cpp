// Crash handling on signals. The handler runs on the faulting thread, often
// with the heap or a lock in a bad state (a crash inside the allocator holds
// its lock), so nothing allocates until every file is written: paths and texts
// are formatted into buffers on the stack or set aside before the crash, and
// the files are written with plain system calls. Only then are the C++ names
// undecorated, which allocates; an alarm ends a handler that hangs there.
#include "CrashHandler.h"

#include <afx.h>

#include <cxxabi.h>
#include <strings.h>
#include <dlfcn.h>
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zwin/Folders.h"
#include "zwin/LoadHooks.h"
#include "zwin/Path.h"
#include "zwin/SignalStack.h"

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
const int kMaxFrames = 64;
const unsigned kWatchdogSeconds = 20;
const unsigned kNamesSeconds = 2;  // undecorating takes microseconds, unless the heap is locked
const DWORD kStackOverflow = 0xC00000FD;
const DWORD kFatalAppExit = 0x40000015;


struct sigaction g_previous[kSignalCount];  // what was there before us
std::atomic<bool> g_handlersInstalled{false};
std::atomic<LPZEPH_CRASH_FILTER> g_filter{nullptr};
std::atomic<bool> g_locked{false};
std::atomic<bool> g_crashFilterInstalled{false};
LPZEPH_CRASH_FILTER g_crashFilterPrevious = nullptr;

// Set outside any crash, read in the handler.
char g_crashFolder[4096];  // POSIX, with a trailing slash; empty: no folder
char g_prefix[64];
char g_exePath[4096];
std::atomic<pid_t> g_reportOwner{0};
// The report the last crash wrote to, for its names written last.
char g_lastReport[4200];
// Set by the crash filter: the names wait until its own log is written too.
std::atomic<bool> g_namesLater{false};
std::atomic<bool> g_inCrash{false};  // a fatal signal is being handled

void OnFatalSignal(int sig, siginfo_t* info, void* uctx);

pid_t ThreadId() { return pid_t(::syscall(SYS_gettid)); }

// Ends the process at once: the library's _exit may run exit work of its own
// (a sanitizer's checks), which waits for the allocator a crash may hold.
[[noreturn]] void EndProcess(int code) {
  for (;;) ::syscall(SYS_exit_group, code);
}

// ---- files

int OpenOwnerOnly(const char* path, bool append) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : 0), 0600);
  if (fd >= 0) ::fchmod(fd, 0600);  // an older file keeps no wider mode
  return fd;
}

void WriteAll(int fd, const char* text, size_t n) {
  while (fd >= 0 && n > 0) {
    const ssize_t w = ::write(fd, text, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    text += w;
    n -= size_t(w);
  }
}

// One formatted line of at most 1,024 characters.
__attribute__((format(printf, 2, 3))) void Put(int fd, const char* format, ...) {
  char line[1024];
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(line, sizeof(line), format, ap);
  va_end(ap);
  if (n < 0) return;
  if (size_t(n) >= sizeof(line)) {
    // A cut line keeps its line end, so the next line stays a line of its own.
    n = int(sizeof(line) - 1);
    const size_t f = std::strlen(format);
    const bool crlf = f >= 2 && format[f - 2] == '\r' && format[f - 1] == '\n';
    if (crlf) line[n - 2] = '\r';
    if (crlf || (f >= 1 && format[f - 1] == '\n')) line[n - 1] = '\n';
  }
  WriteAll(fd, line, size_t(n));
}

bool LocalNow(struct tm* out, time_t* when = nullptr) {
  const time_t now = ::time(nullptr);
  if (when) *when = now;
  return ::localtime_r(&now, out) != nullptr;
}

// ---- the faulting thread's registers

uintptr_t ContextPc(const ucontext_t* uc) {
  if (!uc) return 0;
#if defined(__x86_64__)
  return uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return uintptr_t(uc->uc_mcontext.pc);
#else
  return 0;
#endif
}

uintptr_t ContextSp(const ucontext_t* uc) {
  if (!uc) return 0;
#if defined(__x86_64__)
  return uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return uintptr_t(uc->uc_mcontext.sp);
#else
  return 0;
#endif
}

uintptr_t FaultAddress(const ZEPH_CRASH_INFO* c) {
  const uintptr_t pc = ContextPc(c->pContext);
  if (pc) return pc;
  return c->pInfo ? uintptr_t(c->pInfo->si_addr) : 0;
}

void PutRegisters(int fd, const ucontext_t* uc) {
  Put(fd, "\r\nRegisters:\r\n");
  if (!uc) return;
#if defined(__x86_64__)
  const greg_t* g = uc->uc_mcontext.gregs;
  const struct {
    const char* name;
    int reg;
  } regs[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI},
              {"RDI", REG_RDI}, {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10}, {"R11", REG_R11},
              {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}};
  for (const auto& r : regs) Put(fd, "%s:%016llX\r\n", r.name, (unsigned long long)g[r.reg]);
  const unsigned long long segs = (unsigned long long)g[REG_CSGSFS];
  Put(fd, "CS:RIP:%04llX:%016llX\r\n", segs & 0xFFFF, (unsigned long long)g[REG_RIP]);
  Put(fd, "RSP:%016llX  RBP:%016llX\r\n", (unsigned long long)g[REG_RSP], (unsigned long long)g[REG_RBP]);
  Put(fd, "GS:%04llX  FS:%04llX\r\n", (segs >> 16) & 0xFFFF, (segs >> 32) & 0xFFFF);
  Put(fd, "Flags:%08llX\r\n", (unsigned long long)g[REG_EFL]);
#elif defined(__aarch64__)
  for (int i = 0; i < 31; i++) Put(fd, "X%d:%016llX\r\n", i, (unsigned long long)uc->uc_mcontext.regs[i]);
  Put(fd, "SP:%016llX\r\nPC:%016llX\r\n", (unsigned long long)uc->uc_mcontext.sp,
      (unsigned long long)uc->uc_mcontext.pc);
  Put(fd, "Flags:%08llX\r\n", (unsigned long long)uc->uc_mcontext.pstate);
#endif
}

// ---- modules and segments

struct Placement {
  uintptr_t address = 0;
  uintptr_t base = 0;     // the module's load address
  unsigned segment = 0;   // the PT_LOAD segment holding the address, counted from 1; 0: none
  uintptr_t offset = 0;   // within that segment
  const char* file = "";  // the module file
  const char* symbol = nullptr;
  uintptr_t displacement = 0;
};

const char* ModuleFile(const char* name) { return name && *name ? name : g_exePath; }

struct SegmentSearch {
  Placement* p;
  bool found;
};

int FindSegment(struct dl_phdr_info* info, size_t, void* arg) {
  SegmentSearch* s = static_cast<SegmentSearch*>(arg);
  unsigned number = 0;
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    number++;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    const uintptr_t size = ph.p_memsz > ph.p_filesz ? ph.p_memsz : ph.p_filesz;
    if (s->p->address >= start && s->p->address < start + size) {
      s->p->base = info->dlpi_addr;
      s->p->segment = number;
      s->p->offset = s->p->address - start;
      s->p->file = ModuleFile(info->dlpi_name);
      s->found = true;
      return 1;
    }
  }
  return 0;
}

Placement Place(uintptr_t address, uintptr_t lookup) {
  Placement p;
  p.address = address;
  SegmentSearch s{&p, false};
  ::dl_iterate_phdr(FindSegment, &s);
  Dl_info info;
  if (lookup && ::dladdr(reinterpret_cast<void*>(lookup), &info)) {
    if (!s.found) p.file = ModuleFile(info.dli_fname);
    if (info.dli_sname && info.dli_saddr) {
      p.symbol = info.dli_sname;
      p.displacement = address - uintptr_t(info.dli_saddr);
    }
  }
  return p;
}

bool IsDecorated(const char* name) { return name && name[0] == '_' && name[1] == 'Z'; }

// ---- the stack walk

struct Frame {
  uintptr_t ip;
  uintptr_t cfa;
  bool exact;  // the faulting instruction itself, not a return address
};
struct Walk {
  Frame frames[kMaxFrames];
  int count = 0;
};

_Unwind_Reason_Code Collect(struct _Unwind_Context* ctx, void* arg) {
  Walk* w = static_cast<Walk*>(arg);
  int before = 0;
  const uintptr_t ip = _Unwind_GetIPInfo(ctx, &before);
  if (!ip) return _URC_END_OF_STACK;
  w->frames[w->count++] = Frame{ip, uintptr_t(_Unwind_GetCFA(ctx)), before != 0};
  return w->count < kMaxFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// The frames from the faulting instruction outwards: the handler's own frames
// and the signal trampoline are dropped.
int WalkFromContext(const ZEPH_CRASH_INFO* c, Walk* w) {
  _Unwind_Backtrace(Collect, w);
  const uintptr_t pc = ContextPc(c->pContext);
  for (int i = 0; i < w->count; i++)
    if (pc && w->frames[i].ip == pc) return i;
  return 0;
}

// A frame's line without the source part: "<ip>  <frame>  <symbol>+<disp>" or
// "<ip>  <frame>  <segment>:<offset> <module>".
void FormatFrame(const Frame& f, char* out, size_t room) {
  const uintptr_t lookup = f.exact ? f.ip : f.ip - 1;  // a return address may be past its function
  const Placement p = Place(f.ip, lookup);
  int n = std::snprintf(out, room, "%016lX  %016lX  ", (unsigned long)f.ip, (unsigned long)f.cfa);
  if (n < 0 || size_t(n) >= room) return;
  if (p.symbol) {
    // The name as the module has it: undecorating allocates (see AppendNames).
    std::snprintf(out + n, room - size_t(n), "%s+%lX", p.symbol, (unsigned long)p.displacement);
  } else {
    std::snprintf(out + n, room - size_t(n), "%04X:%016lX %s", p.segment, (unsigned long)p.offset, p.file);
  }
}

// ---- the dump

struct ModuleWriter {
  int fd;
};

// The GNU build id of a module, as hex, for finding its symbols afterwards.
void BuildId(struct dl_phdr_info* info, char* out, size_t room) {
  out[0] = '\0';
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const ElfW(Nhdr)* nh = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const char* name = p + sizeof(ElfW(Nhdr));
      const char* desc = name + ((nh->n_namesz + 3) & ~3u);
      if (desc + nh->n_descsz > end) break;
      if (nh->n_type == NT_GNU_BUILD_ID && nh->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        size_t k = 0;
        for (unsigned j = 0; j < nh->n_descsz && k + 3 < room; j++)
          k += size_t(std::snprintf(out + k, room - k, "%02x", static_cast<unsigned char>(desc[j])));
        return;
      }
      p = desc + ((nh->n_descsz + 3) & ~3u);
    }
  }
}

int PutModule(struct dl_phdr_info* info, size_t, void* arg) {
  const int fd = static_cast<ModuleWriter*>(arg)->fd;
  char id[128];
  BuildId(info, id, sizeof(id));
  Put(fd, "module %016lX %s %s\n", (unsigned long)info->dlpi_addr, id[0] ? id : "-", ModuleFile(info->dlpi_name));
  return 0;
}

void WriteDump(int fd, LPCSTR name, const ZEPH_CRASH_INFO* c, DWORD code, const struct tm& now, time_t when) {
  char stamp[32];
  ::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &now);
  Put(fd, "ZEPHDUMP 1\n");
  Put(fd, "time %lld %s\n", (long long)when, stamp);
  Put(fd, "process %d\nthread %d\n", int(::getpid()), int(ThreadId()));
  Put(fd, "name %s\n", name);
  const char* abbrev = sigabbrev_np(c->nSignal);
  Put(fd, "signal %d SIG%s code %d\n", c->nSignal, abbrev ? abbrev : "?", c->pInfo ? c->pInfo->si_code : 0);
  Put(fd, "exception %08X %s\n", unsigned(code), CrashExceptionName(code, c->nSignal));
  Put(fd, "address %016lX\n", (unsigned long)FaultAddress(c));
  if (c->pInfo) Put(fd, "access %016lX\n", (unsigned long)uintptr_t(c->pInfo->si_addr));
#if defined(__x86_64__)
  if (c->pContext) {
    const greg_t* g = c->pContext->uc_mcontext.gregs;
    const char* names[] = {"R8",  "R9",  "R10", "R11", "R12", "R13", "R14", "R15", "RDI", "RSI", "RBP", "RBX",
                           "RDX", "RAX", "RCX", "RSP", "RIP", "EFL", "CSGSFS", "ERR", "TRAPNO", "OLDMASK", "CR2"};
    for (int i = 0; i < NGREG; i++) Put(fd, "register %s %016llX\n", names[i], (unsigned long long)g[i]);
  }
#endif
  Walk w;
  const int first = WalkFromContext(c, &w);
  for (int i = first; i < w.count; i++) {
    const Placement p = Place(w.frames[i].ip, 0);
    Put(fd, "frame %016lX %016lX %016lX %s\n", (unsigned long)w.frames[i].ip, (unsigned long)w.frames[i].cfa,
        (unsigned long)p.base, p.file);
  }
  ModuleWriter mw{fd};
  ::dl_iterate_phdr(PutModule, &mw);
  Put(fd, "end\n");
}

// ---- the report

void WriteReport(int fd, LPCSTR name, const ZEPH_CRASH_INFO* c, DWORD code, const struct tm& now) {
  char clock[16];
  ::strftime(clock, sizeof(clock), "%H:%M:%S", &now);
  Put(fd, "------------------------------------------------------------------------\r\n");
  Put(fd, "[%s] Exception from [%s]\r\n", clock, name);
  Put(fd, "Exception code: %08X %s\r\n", unsigned(code), CrashExceptionName(code, c->nSignal));
  const char* abbrev = sigabbrev_np(c->nSignal);
  Put(fd, "Signal: %d SIG%s code %d, address %016lX\r\n", c->nSignal, abbrev ? abbrev : "?",
      c->pInfo ? c->pInfo->si_code : 0, (unsigned long)(c->pInfo ? uintptr_t(c->pInfo->si_addr) : 0));
  const uintptr_t fault = FaultAddress(c);
  const Placement p = Place(fault, 0);
  Put(fd, "Fault address:  %016lX %02X:%016lX %s\r\n", (unsigned long)fault, p.segment, (unsigned long)p.offset,
      p.file);
  PutRegisters(fd, c->pContext);
  Put(fd, "\r\nCall stack:\r\n");
  Put(fd, "Address           Frame             Function            SourceFile\r\n");
  Walk w;
  const int first = WalkFromContext(c, &w);
  for (int i = first; i < w.count; i++) {
    char line[1024];
    FormatFrame(w.frames[i], line, sizeof(line));
    Put(fd, "%s\r\n", line);
  }
  Put(fd, "\r\n");
}

void NamesTimedOut(int) { EndProcess(-1); }

// The undecorated names of the report's frames, appended to it once every
// file of the crash is written: the undecorator allocates.
void AppendNames(const char* report) {
  if (!report[0]) return;
  if (g_inCrash.load()) {
    // Every file is written: a crash inside the allocator leaves its lock held,
    // and waiting for it would only keep a dead program on the screen.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = NamesTimedOut;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGALRM, &sa, nullptr);
    ::alarm(kNamesSeconds);
  }
  Walk w;
  _Unwind_Backtrace(Collect, &w);
  const int fd = OpenOwnerOnly(report, true);
  bool heading = false;
  for (int i = 0; fd >= 0 && i < w.count; i++) {
    const uintptr_t lookup = w.frames[i].exact ? w.frames[i].ip : w.frames[i].ip - 1;
    const Placement p = Place(w.frames[i].ip, lookup);
    if (!IsDecorated(p.symbol)) continue;
    int status = -1;
    char* plain = abi::__cxa_demangle(p.symbol, nullptr, nullptr, &status);
    if (status == 0 && plain) {
      if (!heading) Put(fd, "Names:\r\n");
      heading = true;
      Put(fd, "%s = %s\r\n", p.symbol, plain);
    }
    std::free(plain);
  }
  if (heading) Put(fd, "\r\n");
  if (fd >= 0) ::close(fd);
  if (g_inCrash.load()) ::alarm(kWatchdogSeconds);
}

// ---- the unhandled-exception log of the crash filter

// Appends name to the folder path in path (of room bytes), as the entry of
// the folder spelt so in any case when there is one; false when it does not fit.
bool AppendEntry(char* path, size_t room, const char* name) {
  const size_t at = std::strlen(path), len = std::strlen(name);
  if (at + 1 + len + 1 > room) return false;
  const int dir = ::open(at ? path : "/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  path[at] = '/';
  std::memcpy(path + at + 1, name, len + 1);
  if (dir < 0) return true;
  alignas(8) char entries[4096];
  bool found = false;
  while (!found) {
    const long n = ::syscall(SYS_getdents64, dir, entries, sizeof(entries));
    if (n <= 0) break;
    for (long off = 0; off < n && !found;) {
      struct Entry {
        uint64_t ino;
        int64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const Entry* e = reinterpret_cast<const Entry*>(entries + off);
      if (::strcasecmp(e->name, name) == 0 && std::strlen(e->name) == len) {
        std::memcpy(path + at + 1, e->name, len);
        found = true;
      }
      off += e->reclen;
    }
  }
  ::close(dir);
  return true;
}

// "<cwd>/LOG/unhanded_exception_logs", each folder made when missing (an
// existing "Log" of another case serves); false without a current directory.
bool WalkerLogFolder(char* folder, size_t room) {
  if (!::getcwd(folder, room)) return false;
  if (std::strcmp(folder, "/") == 0) folder[0] = '\0';
  if (!AppendEntry(folder, room, "LOG")) return false;
  ::mkdir(folder, 0755);
  if (!AppendEntry(folder, room, "unhanded_exception_logs")) return false;
  ::mkdir(folder, 0700);
  struct stat st;
  return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode);
}

void WriteWalkerLog(const ZEPH_CRASH_INFO* c) {
  char folder[4096];
  if (!WalkerLogFolder(folder, sizeof(folder))) return;
  struct tm now;
  if (!LocalNow(&now)) return;
  char path[4200];
  std::snprintf(path, sizeof(path), "%s/UnhandledException_%d%02d%02d_%d.log", folder, now.tm_year + 1900,
                now.tm_mon + 1, now.tm_mday, int(::getpid()));
  const int fd = OpenOwnerOnly(path, true);
  if (fd < 0) return;
  auto line = [&](const char* text) {
    Put(fd, "%d-%02d-%02d %02d:%02d:%02d %s\n", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
        now.tm_min, now.tm_sec, text);
  };
  char text[1024];
  const char* abbrev = sigabbrev_np(c->nSignal);
  std::snprintf(text, sizeof(text), "Unhandled signal %d (SIG%s), code %d, at %016lX, thread %d", c->nSignal,
                abbrev ? abbrev : "?", c->pInfo ? c->pInfo->si_code : 0, (unsigned long)FaultAddress(c),
                int(ThreadId()));
  line(text);
  Walk w;
  const int first = WalkFromContext(c, &w);
  for (int i = first; i < w.count; i++) {
    FormatFrame(w.frames[i], text, sizeof(text));
    line(text);
  }
  ::close(fd);
}

// ---- the filters

LPZEPH_CRASH_FILTER g_loggerPrevious = nullptr;
bool g_loggerKept = false;

LONG ExceptionLoggerFilter(const ZEPH_CRASH_INFO* c) {
  WriteCrashReport("ExceptionLogger", c);
  return g_loggerPrevious ? g_loggerPrevious(c) : 0;
}

LONG CrashFilter(const ZEPH_CRASH_INFO* c) {
  // A stack overflow arrives here on the reserved stack already (SA_ONSTACK).
  // The report and the dump first, then this filter's log; names last.
  g_namesLater.store(true);
  if (g_crashFilterPrevious) g_crashFilterPrevious(c);
  WriteWalkerLog(c);
  const DWORD code = CrashExceptionCode(c);
  char text[512];
  const int n = std::snprintf(text, sizeof(text),
                              "*** Unhandled Exception! See console output for more infos!\n   ExpCode: 0x%8.8X\n"
                              "   ExpFlags: %d\n   ExpAddress: 0x%16.16lX\n   Please report!\n",
                              unsigned(code), 1 /* a fatal signal cannot go on */, (unsigned long)FaultAddress(c));
  if (n > 0) WriteAll(STDERR_FILENO, text, size_t(n) < sizeof(text) ? size_t(n) : sizeof(text) - 1);
  AppendNames(g_lastReport);
  EndProcess(-1);  // a fatal application exit
}

// The exception logger: its filter is in place from static construction to
// static destruction.
class CExceptionLogger {
 public:
  CExceptionLogger() {
    char exe[sizeof(g_exePath)];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) {
      exe[n] = '\0';
      std::memcpy(g_exePath, exe, size_t(n) + 1);
    }
    // The time zone is read on the first local time, which allocates: not in a crash.
    struct tm now;
    LocalNow(&now);
    LPZEPH_CRASH_FILTER previous = SetUnhandledCrashFilter(ExceptionLoggerFilter);
    if (!g_loggerKept) {
      g_loggerPrevious = previous;
      g_loggerKept = true;
    }
  }
  ~CExceptionLogger() { SetUnhandledCrashFilter(g_loggerPrevious); }
};

void InstallHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof(sa));
  sa.sa_sigaction = OnFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : kSignals) sigaddset(&sa.sa_mask, sig);  // one crash at a time on a thread
  const bool first = !g_handlersInstalled.exchange(true);
  for (int i = 0; i < kSignalCount; i++) {
    if (first) {
      ::sigaction(kSignals[i], &sa, &g_previous[i]);
      continue;
    }
    struct sigaction now;
    if (::sigaction(kSignals[i], nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == OnFatalSignal)
      continue;
    ::sigaction(kSignals[i], &sa, nullptr);
  }
}

void ReassertAfterLoad() { InstallHandlers(); }

void ChainToPrevious(int sig, siginfo_t* info, void* uctx) {
  int i = 0;
  while (i < kSignalCount && kSignals[i] != sig) i++;
  if (i < kSignalCount) {
    const struct sigaction& prev = g_previous[i];
    if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
      prev.sa_sigaction(sig, info, uctx);
    } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN && prev.sa_handler) {
      prev.sa_handler(sig);
    }
  }
  // The default action ends the process: at once for a signal sent by raise
  // or abort, by the fault again for one the instruction caused.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void* uctx) {
  const int savedErrno = errno;
  ::alarm(kWatchdogSeconds);  // a handler stuck on a broken lock still ends
  g_inCrash.store(true);
  const ZEPH_CRASH_INFO crash{sig, info, static_cast<const ucontext_t*>(uctx)};
  if (LPZEPH_CRASH_FILTER filter = g_filter.load()) filter(&crash);
  ChainToPrevious(sig, info, uctx);
  errno = savedErrno;
}

CExceptionLogger theExceptionLogger;

}  // namespace

LPZEPH_CRASH_FILTER SetUnhandledCrashFilter(LPZEPH_CRASH_FILTER pFilter) {
  if (g_locked.load()) return nullptr;
  InstallHandlers();
  return g_filter.exchange(pFilter);
}

void InstallCrashFilter() {
  if (g_crashFilterInstalled.exchange(true)) return;
  // The reserved stack of this thread, as every thread the platform starts has.
  zwin::ReserveSignalStack();
  // Warm the unwinder now: its first use may load a library.
  Walk w;
  _Unwind_Backtrace(Collect, &w);
  g_crashFilterPrevious = SetUnhandledCrashFilter(CrashFilter);
  LockUnhandledExceptionFilter();
}

BOOL LockUnhandledExceptionFilter() {
  InstallHandlers();
  g_locked.store(true);
  zwin::SetLibraryLoadedHook(ReassertAfterLoad);
  return TRUE;
}

BOOL InitLogFolder(LPCSTR lpszProgramFolder) {
  if (!lpszProgramFolder) return FALSE;
  CString folder = lpszProgramFolder;
  folder.Replace("//", "\\");
  folder += "\\LOG\\";
  const std::string posix = zwin::ToPosixPath(folder.GetString());
  if (!zwin::MakeDirs(posix)) return FALSE;
  SetCrashFolder(folder);
  SetCrashFilePrefix("zeph");
  return TRUE;
}

void SetCrashFolder(LPCSTR lpszFolder) {
  std::string posix = lpszFolder && *lpszFolder ? zwin::ToPosixPath(lpszFolder) : std::string();
  if (!posix.empty() && posix.back() != '/') posix += '/';
  if (posix.size() >= sizeof(g_crashFolder)) posix.clear();
  std::memcpy(g_crashFolder, posix.c_str(), posix.size() + 1);
}

void SetCrashFilePrefix(LPCSTR lpszPrefix) {
  std::snprintf(g_prefix, sizeof(g_prefix), "%s", lpszPrefix ? lpszPrefix : "");
}

int WriteCrashReport(LPCSTR lpszName, const ZEPH_CRASH_INFO* pCrash) {
  if (!pCrash) return 1;
  const pid_t self = ThreadId();
  if (g_reportOwner.load() == self) return 1;  // a crash inside the report itself
  for (int tries = 0;; tries++) {
    pid_t expected = 0;
    if (g_reportOwner.compare_exchange_strong(expected, self)) break;
    if (tries > 5000) break;  // a reporter that never finishes must not stop this one
    const struct timespec ms = {0, 1000000};
    ::nanosleep(&ms, nullptr);
  }
  const char* name = lpszName ? lpszName : "?";
  const DWORD code = CrashExceptionCode(pCrash);
  g_lastReport[0] = '\0';
  struct tm now;
  time_t when = 0;
  if (g_crashFolder[0] && LocalNow(&now, &when)) {
    char stamp[32], path[4200];
    ::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &now);
    std::snprintf(path, sizeof(path), "%s%s%s%s", g_crashFolder, g_prefix, stamp, ".dmp");
    const int dump = OpenOwnerOnly(path, true);
    ::strftime(stamp, sizeof(stamp), "%Y%m%d", &now);
    std::snprintf(path, sizeof(path), "%s%s%s%s", g_crashFolder, g_prefix, stamp, ".rpt");
    const int report = OpenOwnerOnly(path, true);
    if (dump >= 0) WriteDump(dump, name, pCrash, code, now, when);
    if (report >= 0) WriteReport(report, name, pCrash, code, now);
    if (dump >= 0) ::close(dump);
    if (report >= 0) ::close(report);
    std::memcpy(g_lastReport, path, sizeof(g_lastReport));
    if (!g_namesLater.load()) AppendNames(g_lastReport);
  }
  g_reportOwner.store(0);
  return 1;
}

DWORD CrashExceptionCode(const ZEPH_CRASH_INFO* pCrash) {
  if (!pCrash) return 0;
  const int code = pCrash->pInfo ? pCrash->pInfo->si_code : 0;
  switch (pCrash->nSignal) {
    case SIGSEGV: {
      // A fault just below the stack pointer is the stack running out.
      const uintptr_t sp = ContextSp(pCrash->pContext);
      const uintptr_t addr = pCrash->pInfo ? uintptr_t(pCrash->pInfo->si_addr) : 0;
      if (sp && addr && addr < sp + 4096 && addr + 65536 > sp) return kStackOverflow;
      return 0xC0000005;
    }
    case SIGBUS:
      return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
      }
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGTRAP:
      return code == TRAP_TRACE ? 0x80000004 : 0x80000003;
    case SIGABRT:
      return kFatalAppExit;
    default:
      return 0xE0000000u | DWORD(pCrash->nSignal);
  }
}

LPCSTR CrashExceptionName(DWORD dwCode, int nSignal) {
  static const struct {
    DWORD code;
    const char* name;
  } kNames[] = {
      {0x80000001, "GUARD_PAGE"},
      {0x80000002, "DATATYPE_MISALIGNMENT"},
      {0x80000003, "BREAKPOINT"},
      {0x80000004, "SINGLE_STEP"},
      {0xC0000005, "ACCESS_VIOLATION"},
      {0xC0000006, "IN_PAGE_ERROR"},
      {0xC0000008, "INVALID_HANDLE"},
      {0xC000001D, "ILLEGAL_INSTRUCTION"},
      {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
      {0xC0000026, "INVALID_DISPOSITION"},
      {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
      {0xC000008D, "FLT_DENORMAL_OPERAND"},
      {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
      {0xC000008F, "FLT_INEXACT_RESULT"},
      {0xC0000090, "FLT_INVALID_OPERATION"},
      {0xC0000091, "FLT_OVERFLOW"},
      {0xC0000092, "FLT_STACK_CHECK"},
      {0xC0000093, "FLT_UNDERFLOW"},
      {0xC0000094, "INT_DIVIDE_BY_ZERO"},
      {0xC0000095, "INT_OVERFLOW"},
      {0xC0000096, "PRIV_INSTRUCTION"},
      {0xC00000FD, "STACK_OVERFLOW"},
  };
  for (const auto& n : kNames)
    if (n.code == dwCode) return n.name;
  const char* text = sigdescr_np(nSignal);
  return text ? text : "Unknown exception";
}
