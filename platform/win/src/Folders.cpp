#include "zwin/Folders.h"
#include "WinDiag.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zwin {

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

std::string TempBase() {
  std::string t = Env("TMPDIR");
  return t.empty() ? std::string("/tmp") : t;
}

// Why a folder cannot hold the locks and sockets; nullptr when it can. The
// program's own folder must not be a link, which its maker could turn elsewhere.
const char* RuntimeFault(const std::string& dir, bool followLink) {
  struct stat st;
  if ((followLink ? stat(dir.c_str(), &st) : lstat(dir.c_str(), &st)) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  if (const char* why = PrivacyFault(st)) return why;
  if ((st.st_mode & 0700) != 0700) return "not usable by its owner";
  return nullptr;
}

std::mutex g_runtimeLock;
std::string g_privateRuntime;  // made when no lasting folder could be used; removed at exit
std::set<std::string> g_refused;

// The user's own cache folder: $XDG_CACHE_HOME, else ~/.cache.
std::string CacheBase() {
  std::string xdg = Env("XDG_CACHE_HOME");
  return xdg.empty() ? Home() + "/.cache" : xdg;
}

// What this process put in its own folder goes with it (nobody else knows the folder).
void RemovePrivateRuntime() {
  std::string dir;
  {
    std::lock_guard<std::mutex> lock(g_runtimeLock);
    dir.swap(g_privateRuntime);
  }
  if (dir.empty()) return;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
        unlinkat(dirfd(d), e->d_name, 0);
    closedir(d);
  }
  rmdir(dir.c_str());
}

void Refuse(const std::string& dir, const char* why) {
  if (g_refused.insert(dir).second) zwin::diag::kRuntime.Error("runtime folder %s not used: %s", dir.c_str(), why);
}
}  // namespace

const char* PrivacyFault(const struct stat& st) {
  if (st.st_uid != geteuid()) return "owned by another user";
  if (st.st_mode & 077) return "open to other users";
  return nullptr;
}

bool MakeDirs(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) MakeDirs(path.substr(0, slash), mode);
  if (mkdir(path.c_str(), mode) == 0) return true;
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  size_t slash = p.find_last_of('/');
  return slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string UserConfigDir() {
  std::string dir = Env("ZEPH_CONFIG_DIR");
  if (dir.empty()) {
    std::string xdg = Env("XDG_CONFIG_HOME");
    dir = (xdg.empty() ? Home() + "/.config" : xdg) + "/peloWend";
  }
  MakeDirs(dir, 0700);
  return dir;
}

std::string MachineConfigDir() {
  std::string dir = Env("ZEPH_MACHINE_DIR");
  if (dir.empty()) dir = ProgramDir();
  MakeDirs(dir, 0755);
  return dir;
}

std::string RuntimeDir() {
  std::lock_guard<std::mutex> lock(g_runtimeLock);
  std::string dir = Env("ZEPH_RUNTIME_DIR");
  if (dir.empty()) {
    std::string xdg = Env("XDG_RUNTIME_DIR");
    if (!xdg.empty()) {
      if (const char* why = RuntimeFault(xdg, true))
        Refuse(xdg, why);
      else
        dir = xdg + "/peloWend";
    }
    if (dir.empty()) dir = TempBase() + "/peloWend-" + std::to_string(getuid());
  }
  // Locks and sockets here decide who may talk to the program: a folder someone else
  // made or can reach is never used, nor taken over.
  MakeDirs(dir, 0700);
  const char* why = RuntimeFault(dir, false);
  if (!why) return dir;
  Refuse(dir, why);
  // The same folder for every start of this user, so that a second start
  // still finds the first: one in the user's own cache folder.
  const std::string lasting = CacheBase() + "/peloWend/runtime";
  MakeDirs(lasting, 0700);
  why = RuntimeFault(lasting, false);
  if (!why) return lasting;
  Refuse(lasting, why);
  if (!g_privateRuntime.empty() && !RuntimeFault(g_privateRuntime, false)) return g_privateRuntime;
  std::string made = TempBase() + "/peloWend-" + std::to_string(getuid()) + "-XXXXXX";
  if (mkdtemp(made.data())) {
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(RemovePrivateRuntime); });
    g_privateRuntime = made;
    zwin::diag::kRuntime.Error("this process keeps its locks and sockets in %s", made.c_str());
    return made;
  }
  zwin::diag::kRuntime.Error("no private runtime folder in %s: %s", TempBase().c_str(), std::strerror(errno));
  // Nothing can be made below this path: every lock and socket then fails.
  return "/dev/null/peloWend";
}

}  // namespace zwin
