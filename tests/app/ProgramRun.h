#pragma once
// Runs the program of a copied install image as a separate process: start it
// with arguments, wait for it with a time limit.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InstallImage.h"

extern char** environ;

namespace programrun {

// The simulated services' files of the install image: the quote component
// starts on their market, so a copied image needs them. The trade carrier
// (tsWend) serves the broker over its web service: its library, its engine
// and the shared secrets (the owner's only, as copied) come too.
inline void CopySimFiles(const std::string& image) {
  std::filesystem::copy(std::string(ZEPH_TEST_INSTALL_DIR) + "/Sim", image + "/Sim",
                        std::filesystem::copy_options::recursive);
  zephtest::PlaceInstallFiles(image, {"tsWend.so", "Halvane.so", "TradeKeys.txt"});
}

inline long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

// The pid, or -1 when the program could not be started.
inline pid_t Start(const std::string& image, const std::vector<std::string>& args) {
  std::vector<std::string> all{image + "/peloWend"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Exit code, -1 on a signal, -2 when it did not end within ms (then killed).
inline int Wait(pid_t pid, long ms) {
  const long end = NowMs() + ms;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (NowMs() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -2;
    }
    usleep(20000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls until done() holds, at most ms; whether it held. For what the program
// shows once it gets to it (a paint, a window): the limit is the longest a
// loaded machine may take, never the time it should take.
template <class Done>
bool WaitUntil(Done done, long ms) {
  const long end = NowMs() + ms;
  while (!done()) {
    if (NowMs() > end) return false;
    usleep(100000);
  }
  return true;
}

}  // namespace programrun
