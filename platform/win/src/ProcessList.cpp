// Process snapshots from /proc: pid, parent, thread count and the executable's
// file name (from /proc/<pid>/exe, or the command name where that is closed to us).
#include <cctype>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

#include "ProcFs.h"
#include "errhandlingapi.h"
#include "tlhelp32.h"
#include "winerror.h"
#include "zwin/KernelObject.h"
#include "zwin/Utf8.h"

namespace zwin {
namespace {

// A fixed list with its read position. The position belongs to the snapshot, so everyone reading
// through it moves the same one.
class ProcessSnapshot : public KernelObject {
 public:
  const char* Kind() const override { return "snapshot"; }
  std::vector<PROCESSENTRY32> entries;
  size_t next = 0;
};

std::string ExeName(int pid, const std::string& comm) {
  char buf[PATH_MAX];
  std::string link = "/proc/" + std::to_string(pid) + "/exe";
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink(link.c_str(), buf, sizeof(buf) - 1);
  if (n <= 0) return comm;
  std::string path(buf, size_t(n));
  const std::string deleted = " (deleted)";  // the file was replaced while it runs
  // "/usr/bin/tool (deleted)" becomes /usr/bin/tool, and then tool.
  if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.resize(path.size() - deleted.size());
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<PROCESSENTRY32> ListProcesses() {
  std::vector<PROCESSENTRY32> list;
  DIR* dir = opendir("/proc");
  if (!dir) return list;
  while (dirent* e = readdir(dir)) {
    // Process folders have numeric names; the rest of /proc, such as meminfo or self, is passed
    // over.
    if (!std::isdigit((unsigned char)e->d_name[0])) continue;
    int pid = std::atoi(e->d_name);
    ProcStat st;
    if (pid <= 0 || !ReadProcStat("/proc/" + std::to_string(pid) + "/stat", &st)) continue;  // ended meanwhile
    PROCESSENTRY32 pe{};
    pe.dwSize = sizeof(pe);
    pe.cntUsage = 0;
    pe.th32ProcessID = DWORD(pid);
    pe.cntThreads = DWORD(st.threads);
    pe.th32ParentProcessID = DWORD(st.ppid);
    pe.pcPriClassBase = 8;  // normal
    std::string name = FromUtf8(ExeName(pid, st.comm));
    // Longer names are cut. pe starts zeroed and the last byte is not written, so the name stays
    // terminated.
    std::strncpy(pe.szExeFile, name.c_str(), MAX_PATH - 1);
    list.push_back(pe);
  }
  closedir(dir);
  return list;
}

BOOL NextEntry(HANDLE hSnapshot, LPPROCESSENTRY32 lppe, bool first) {
  auto snapshot = LookupHandleAs<ProcessSnapshot>(hSnapshot);
  if (!snapshot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The caller must set dwSize before each call. This comes before the rewind, so a rejected call
  // leaves the position as it was.
  if (!lppe || lppe->dwSize < sizeof(PROCESSENTRY32)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  if (first) snapshot->next = 0;
  // Also the answer to the first call on an empty list, which is what a failed opendir leaves.
  if (snapshot->next >= snapshot->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lppe = snapshot->entries[snapshot->next++];
  return TRUE;
}

}  // namespace
}  // namespace zwin

HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD) {
  // Other flags are tolerated beside TH32CS_SNAPPROCESS, but add nothing to the list.
  if (!(dwFlags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_NOT_SUPPORTED);  // module, heap and thread lists do not exist here
    return INVALID_HANDLE_VALUE;
  }
  auto snapshot = std::make_shared<zwin::ProcessSnapshot>();
  // Read once here: processes that start or end later do not change the snapshot.
  snapshot->entries = zwin::ListProcesses();
  return zwin::AllocHandle(snapshot);
}

BOOL Process32First(HANDLE hSnapshot, LPPROCESSENTRY32 lppe) { return zwin::NextEntry(hSnapshot, lppe, true); }

BOOL Process32Next(HANDLE hSnapshot, LPPROCESSENTRY32 lppe) { return zwin::NextEntry(hSnapshot, lppe, false); }
