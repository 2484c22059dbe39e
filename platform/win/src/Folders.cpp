#include "zwin/Folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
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
}  // namespace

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
  std::string dir = Env("ZEPH_RUNTIME_DIR");
  if (dir.empty()) {
    std::string xdg = Env("XDG_RUNTIME_DIR");
    dir = xdg.empty() ? "/tmp/peloWend-" + std::to_string(getuid()) : xdg + "/peloWend";
  }
  MakeDirs(dir, 0700);
  // Locks and sockets here decide who may talk to the program: keep it ours only.
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && st.st_uid == getuid() && (st.st_mode & 077)) chmod(dir.c_str(), 0700);
  return dir;
}

}  // namespace zwin
