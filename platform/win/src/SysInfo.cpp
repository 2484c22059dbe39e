// Processor, memory, OS version, computer and user names.
#include "LockOrder.h"
#include "zwin/SysInfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "errhandlingapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/Utf8.h"

namespace {

// Lines "Key: value kB" of /proc/meminfo, in bytes; 0 when missing.
uint64_t MemInfo(const char* key) {
  std::ifstream in("/proc/meminfo");
  std::string name;
  uint64_t kb;
  std::string unit;
  // Stops at the first line that is not a word followed by a number, as well as at the end of the
  // file.
  while (in >> name >> kb) {
    // Discards the rest of the line, so that the unit is not read as the next key.
    std::getline(in, unit);
    // The key must match the whole name before the colon: "Mem" does not find "MemTotal:". A value
    // of 16 kB returns 16384.
    if (name.size() > 1 && name.back() == ':' && name.compare(0, name.size() - 1, key) == 0) return kb * 1024;
  }
  return 0;
}

uint64_t OwnVirtualSize() {
  std::ifstream in("/proc/self/status");
  std::string line;
  // The number after the seven characters of "VmSize:" is in kB; strtoull skips the blanks before
  // it and stops at the unit.
  while (std::getline(in, line))
    if (line.compare(0, 7, "VmSize:") == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
  return 0;
}

// The user half of the address space on 64-bit Linux, as on 64-bit Windows: 128 TB.
constexpr uint64_t kUserSpace = 0x7FFFFFFFF000ull;

// Returns false so that a BOOL function can set the error and return FALSE in one statement.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

std::mutex& MonitorLock() {
  static auto* lock = new std::mutex;
  static const bool listed = zwin::ListLock(zwin::LockRank::kMonitorSource, *lock);
  (void)listed;
  return *lock;
}
// Callers hold MonitorLock while they use the reference. An empty function means that no provider
// is set.
std::function<int()>& MonitorProvider() {
  static auto* provider = new std::function<int()>;
  return *provider;
}

}  // namespace

namespace zwin {

std::string ProcessorName() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // The first usable entry decides; later processors are not looked at.
    if (line.compare(0, 10, "model name") != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    size_t start = line.find_first_not_of(" \t", colon + 1);
    // A "model name" line with nothing after its colon gives an empty string, not the machine name
    // used when no such line exists.
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  utsname u;
  return uname(&u) == 0 ? std::string(u.machine) : std::string();
}

std::string OsName() {
  utsname u;
  return uname(&u) == 0 ? std::string("Linux ") + u.release : std::string("Linux");
}

uint64_t MemorySizeBytes() {
  uint64_t total = MemInfo("MemTotal");
  if (total) return total;
  struct sysinfo si;
  // totalram counts units of mem_unit bytes; widening it first keeps the product in 64 bits.
  return sysinfo(&si) == 0 ? uint64_t(si.totalram) * si.mem_unit : 0;
}

void SetMonitorCountProvider(std::function<int()> provider) {
  std::lock_guard<std::mutex> g(MonitorLock());
  MonitorProvider() = std::move(provider);
}

int MonitorCount() {
  // The provider is copied under the lock and called after its release, so it may take other locks
  // or even call SetMonitorCountProvider without deadlock. Without a provider the count is 1.
  std::function<int()> provider;
  {
    std::lock_guard<std::mutex> g(MonitorLock());
    provider = MonitorProvider();
  }
  return provider ? provider() : 1;
}

}  // namespace zwin

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  SYSTEM_INFO si{};
#if defined(__x86_64__)
  si.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  si.dwProcessorType = PROCESSOR_AMD_X8664;
#elif defined(__aarch64__)
  si.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
  si.dwProcessorType = 0;
#else
  si.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
  long page = sysconf(_SC_PAGESIZE);
  si.dwPageSize = DWORD(page > 0 ? page : 4096);
  si.lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t(0x10000));
  // The last address below a 64 KB gap at the top: 0x7FFFFFFFF000 - 0x10000 - 1 = 0x7FFFFFFEEFFF.
  si.lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t(kUserSpace - 0x10000 - 1));
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  si.dwNumberOfProcessors = DWORD(n > 0 ? n : 1);
  // One bit per processor: 8 give (1 << 8) - 1 = 0xFF. From 64 on the mask is all ones, because
  // shifting a 64-bit value by 64 is undefined.
  si.dwActiveProcessorMask = si.dwNumberOfProcessors >= 64 ? ~DWORD_PTR(0) : (DWORD_PTR(1) << si.dwNumberOfProcessors) - 1;
  si.dwAllocationGranularity = 65536;
  *lpSystemInfo = si;
}

void GetNativeSystemInfo(LPSYSTEM_INFO lpSystemInfo) { GetSystemInfo(lpSystemInfo); }

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer) {
  // The caller must set dwLength beforehand; any other size is refused before a field is written.
  if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX)) return Fail(ERROR_INVALID_PARAMETER);
  uint64_t total = zwin::MemorySizeBytes();
  uint64_t avail = MemInfo("MemAvailable");
  // Without a MemAvailable line, free plus buffer memory stands in for it.
  if (!avail) {
    struct sysinfo si;
    if (sysinfo(&si) == 0) avail = (uint64_t(si.freeram) + si.bufferram) * si.mem_unit;
  }
  uint64_t swapTotal = MemInfo("SwapTotal"), swapFree = MemInfo("SwapFree");
  uint64_t used = OwnVirtualSize();
  // Percentage in use: 16 GB total with 4 GB available gives 12 * 100 / 16 = 75. The min keeps the
  // unsigned subtraction from wrapping, and a total of 0 gives 0 instead of a division by zero.
  lpBuffer->dwMemoryLoad = total ? DWORD((total - std::min(avail, total)) * 100 / total) : 0;
  lpBuffer->ullTotalPhys = total;
  lpBuffer->ullAvailPhys = avail;
  // Windows' page file figures are the commit limit: memory plus swap.
  lpBuffer->ullTotalPageFile = total + swapTotal;
  lpBuffer->ullAvailPageFile = avail + swapFree;
  lpBuffer->ullTotalVirtual = kUserSpace;
  // What this process has mapped is taken off the address space, stopping at 0.
  lpBuffer->ullAvailVirtual = kUserSpace - std::min(used, kUserSpace);
  lpBuffer->ullAvailExtendedVirtual = 0;
  return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
  MEMORYSTATUSEX ex{};
  // GlobalMemoryStatusEx refuses the structure unless this is set.
  ex.dwLength = sizeof(ex);
  GlobalMemoryStatusEx(&ex);
  lpBuffer->dwLength = sizeof(MEMORYSTATUS);
  lpBuffer->dwMemoryLoad = ex.dwMemoryLoad;
  lpBuffer->dwTotalPhys = SIZE_T(ex.ullTotalPhys);
  lpBuffer->dwAvailPhys = SIZE_T(ex.ullAvailPhys);
  lpBuffer->dwTotalPageFile = SIZE_T(ex.ullTotalPageFile);
  lpBuffer->dwAvailPageFile = SIZE_T(ex.ullAvailPageFile);
  lpBuffer->dwTotalVirtual = SIZE_T(ex.ullTotalVirtual);
  lpBuffer->dwAvailVirtual = SIZE_T(ex.ullAvailVirtual);
}

// The code compares versions to choose Windows features (themes, layered
// windows, DPI calls); Windows 10 22H2 (10.0.19045) is what the stand-ins model.
namespace {
constexpr DWORD kMajor = 10, kMinor = 0, kBuild = 19045;
}

BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
  if (!lpVersionInformation) return Fail(ERROR_INVALID_PARAMETER);
  DWORD size = lpVersionInformation->dwOSVersionInfoSize;
  // The size tells which of the two structures the caller passed, and so how many bytes may be
  // written.
  if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memset(lpVersionInformation, 0, size);
  // The memset has just cleared this field, so it is put back.
  lpVersionInformation->dwOSVersionInfoSize = size;
  lpVersionInformation->dwMajorVersion = kMajor;
  lpVersionInformation->dwMinorVersion = kMinor;
  lpVersionInformation->dwBuildNumber = kBuild;
  lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // The extra fields lie beyond the end of the smaller structure, so they are written only for the
  // larger one.
  if (size == sizeof(OSVERSIONINFOEXA)) {
    auto* ex = reinterpret_cast<LPOSVERSIONINFOEXA>(lpVersionInformation);
    ex->wSuiteMask = VER_SUITE_SINGLEUSERTS;
    ex->wProductType = VER_NT_WORKSTATION;
  }
  return TRUE;
}

// Major version in the low byte, minor in the next, build in the high word: 10.0.19045 gives
// 0x4A65000A.
DWORD GetVersion() { return kMajor | (kMinor << 8) | (kBuild << 16); }

BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
  if (!nSize) return Fail(ERROR_INVALID_PARAMETER);
  // Zero-filled, and gethostname is offered one byte less, so the name stays terminated even if it
  // is cut.
  char host[256] = {};
  if (gethostname(host, sizeof(host) - 1) != 0) return Fail(ERROR_NOT_SUPPORTED);
  // The Windows computer name is the NetBIOS one: the first label, upper case, at most 15 characters.
  std::string name = zwin::FromUtf8(std::string(host).substr(0, std::strcspn(host, ".")));
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  // Changes only the letters a to z; other bytes stay as they are.
  for (char& c : name) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
  // A null or short buffer reports the size needed with the terminator, while success reports the
  // length without it: "my-laptop.local" becomes "MY-LAPTOP", which needs 10 and returns 9.
  if (!lpBuffer || *nSize < name.size() + 1) {
    *nSize = DWORD(name.size() + 1);
    return Fail(ERROR_BUFFER_OVERFLOW);
  }
  std::memcpy(lpBuffer, name.c_str(), name.size() + 1);
  *nSize = DWORD(name.size());
  return TRUE;
}

BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
  if (!pcbBuffer) return Fail(ERROR_INVALID_PARAMETER);
  std::string name;
  passwd pw, *found = nullptr;
  char buf[4096];
  // getpwuid_r also returns 0 when the user has no entry, so found is checked too. The entry's
  // strings live in buf, and name takes its own copy.
  if (getpwuid_r(geteuid(), &pw, buf, sizeof(buf), &found) == 0 && found) {
    name = zwin::FromUtf8(found->pw_name);
  } else if (const char* user = std::getenv("USER"); user && *user) {
    name = zwin::FromUtf8(user);  // a user the system has no entry for
  } else {
    return Fail(ERROR_NOT_SUPPORTED);
  }
  // Unlike GetComputerNameA, the count includes the terminator on success as well: "anna" gives 5
  // both ways.
  if (!lpBuffer || *pcbBuffer < name.size() + 1) {
    *pcbBuffer = DWORD(name.size() + 1);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(lpBuffer, name.c_str(), name.size() + 1);
  *pcbBuffer = DWORD(name.size() + 1);
  return TRUE;
}
