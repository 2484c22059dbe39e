/*
 * Keeps routines in a table by name and runs one in a new process of the same executable:
 * StartChild puts a flag, the name and the arguments on the command line, and in the child
 * RunChildFromArgs finds the name in that process's own table.
 */
#include "ChildProcess.h"

#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>

extern char** environ;

namespace zephtest {
namespace {
// A static inside the function, because registrations run from static initialisers of other files,
// possibly before this file's own.
std::map<std::string, ChildRoutine>& Routines() {
  static std::map<std::string, ChildRoutine> routines;
  return routines;
}
constexpr const char* kChildFlag = "--zeph-child";
}  // namespace

bool RegisterChildRoutine(const std::string& name, ChildRoutine routine) {
  Routines()[name] = std::move(routine);
  return true;
}

int StartChild(const std::string& name, const std::vector<std::string>& args) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return -1;
  self[n] = 0;
  std::vector<std::string> all{self, kChildFlag, name};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int WaitChild(int pid) {
  // Takes the -1 of a failed start; waitpid would read it as a wait for any child.
  if (pid <= 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunChild(const std::string& name, const std::vector<std::string>& args) {
  return WaitChild(StartChild(name, args));
}

bool RunChildFromArgs(int argc, char** argv, int* exitCode) {
  if (argc < 3 || std::string(argv[1]) != kChildFlag) return false;
  auto it = Routines().find(argv[2]);
  if (it == Routines().end()) {
    *exitCode = 127;
    return true;
  }
  std::vector<std::string> args(argv + 3, argv + argc);
  *exitCode = it->second(args);
  return true;
}

}  // namespace zephtest
