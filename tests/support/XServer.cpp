/*
 * Gives tests a display, starting an Xvfb when the environment names none. The server picks a free
 * display number and writes it to a pipe; the number then goes into $DISPLAY, where later calls
 * and child processes find it. The server's pid is kept for the exit handler, which ends it and
 * waits for it.
 */
#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace zephtest {
namespace {

pid_t g_xvfb = -1;

void StopXvfb() {
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = -1;
  }
}

bool OnPath(const char* prog) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string f = p.substr(start, end - start) + "/" + prog;
    if (access(f.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string EnsureDisplay() {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return d;
  if (!OnPath("Xvfb")) return {};
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::string fdArg = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fdArg.c_str(), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, "Xvfb", &fa, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  // With our copy of the write end closed, a server that dies early ends the read below at once
  // instead of at the timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }
  g_xvfb = pid;
  std::atexit(StopXvfb);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 15 seconds apply to each character, not to the whole number.
  while (poll(&p, 1, 15000) == 1) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return {};
  std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return display;
}

}  // namespace zephtest
