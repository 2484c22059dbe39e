// KorrWinExec: programs of the install folder, started by argument vector.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KorrProxy.h"
#include "KorrSim.h"
#include "KorrState.h"
#include "zwin/Folders.h"

using korr::GetState;
using korr::Log;

namespace {

std::string Real(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Words of the argument text; double quotes group (and are dropped).
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

bool Refuse(const std::string& exe, const char* why) {
  Log()(8).Write("KorrWinExec: '%s' refused: %s", exe.c_str(), why);
  return false;
}

// Starts argv[0] detached from this process (a grandchild, so nothing is
// left to reap); an exec that fails is reported through a close-on-exec pipe.
bool Spawn(const std::vector<std::string>& args, int& error) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return error = errno, false;
  const pid_t child = fork();
  if (child < 0) {
    error = errno;
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    setsid();
    const pid_t grand = fork();
    if (grand == 0) {
      execv(argv[0], argv.data());
      const int e = errno;
      (void)!write(fds[1], &e, sizeof e);
      _exit(127);
    }
    if (grand < 0) {
      const int e = errno;
      (void)!write(fds[1], &e, sizeof e);
    }
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int e = 0;
  ssize_t n;
  while ((n = read(fds[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  if (n == static_cast<ssize_t>(sizeof e)) return error = e, false;
  return true;  // the pipe closed on exec
}

}  // namespace

void KorrSimSetExecFolder(const char* folder) {
  std::lock_guard<std::mutex> g(GetState().lock);
  GetState().trade.execFolder = folder ? folder : "";
}

BOOL KorrWinExec(LPCSTR, LPCSTR lpszExecutable, LPCSTR lpszArgument) {
  std::string exe = lpszExecutable ? lpszExecutable : "";
  std::string folder;
  {
    std::lock_guard<std::mutex> g(GetState().lock);
    folder = GetState().trade.execFolder.empty() ? zwin::ProgramDir() : GetState().trade.execFolder;
  }
  if (exe.empty()) return Refuse(exe, "no program named");
  for (char& c : exe)
    if (c == '\\') c = '/';
  const std::string root = Real(folder);
  if (root.empty()) return Refuse(exe, "the install folder cannot be read");
  // Relative names are of the install folder; links and ".." are resolved
  // before the check, so neither leads out of it.
  const std::string real = Real(exe[0] == '/' ? exe : root + "/" + exe);
  if (real.empty()) return Refuse(exe, "no such file");
  if (real.compare(0, root.size() + 1, root + "/") != 0) return Refuse(exe, "not a program of the install folder");
  struct stat st;
  if (stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(real.c_str(), X_OK) != 0)
    return Refuse(exe, "not an executable program");
  std::vector<std::string> args{real};
  for (std::string& w : Words(lpszArgument ? lpszArgument : "")) args.push_back(std::move(w));
  int error = 0;
  if (!Spawn(args, error)) {
    Log()(8).Write("KorrWinExec: '%s' could not start: %s", exe.c_str(), std::strerror(error));
    return FALSE;
  }
  return TRUE;
}
