#pragma once
// Runs the program of a copied install image as a separate process: start it
// with arguments, wait for its end or for what it shows. Every wait blocks on
// the event it is for (the process's end, a change of a folder); its limit is
// only a safety net.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "TreeWatch.h"

extern char** environ;

namespace programrun {

// The simulated services' files of the install image: the quote component
// starts on their market, so a copied image needs them. The trade carrier
// (tsWend) serves the broker over its web service: its library, its engine,
// the web service's server library and the shared secrets (the owner's only,
// as copied) come too.
inline void CopySimFiles(const std::string& image) {
  std::filesystem::copy(std::string(ZEPH_TEST_INSTALL_DIR) + "/Sim", image + "/Sim",
                        std::filesystem::copy_options::recursive);
  zephtest::PlaceInstallFiles(image, {"tsWend.so", "Halvane.so", "zephSimHttp.so", "TradeKeys.txt"});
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

// The longest a wait of these tests lasts: the slowest a loaded machine may
// take (a sanitized program starting, or ending with its leak check), never
// the time it should take. Below ctest's limit for a case, so a wait in vain
// fails with its own message.
constexpr long kLimitMs = 240000;

// Exit code, -1 on a signal, -2 when it did not end within ms (then killed).
// Sleeps on the process's end itself (its pidfd), not on a poll of it.
inline int Wait(pid_t pid, long ms = kLimitMs) {
  const long end = NowMs() + ms;
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0) {
    const long left = end - NowMs();
    if (left <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      if (fd >= 0) close(fd);
      return -2;
    }
    if (fd >= 0) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::min(left, 1000L)));
    } else {
      usleep(20000);  // no pidfd (an old kernel)
    }
  }
  if (fd >= 0) close(fd);
  if (done < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using zephtest::TreeWatch;

// Until done() holds, at most ms; whether it held. For what the program
// shows once it gets to it (a paint, a window) where no event tells of it:
// it looks again every tenth of a second.
template <class Done>
bool WaitUntil(Done done, long ms = kLimitMs) {
  const long end = NowMs() + ms;
  while (!done()) {
    if (NowMs() > end) return false;
    usleep(100000);
  }
  return true;
}

}  // namespace programrun
