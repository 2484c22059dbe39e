#pragma once
// A folder tree watched for what a program writes (the program-run tests'
// waits and the start-up benchmark's marks): the reader looks again only
// when something changed, instead of a loop that polls beside the program.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace zephtest {

// Wakes when something in a folder tree changes (a file written, made,
// moved; a folder made, which is watched in turn), so a wait for what the
// program writes reads it again only then. A folder that does not exist yet
// is looked for on each wake; a wake comes at least once a second.
class TreeWatch {
 public:
  explicit TreeWatch(std::string root) : m_root(std::move(root)), m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    AddTree();
  }
  ~TreeWatch() {
    if (m_fd >= 0) close(m_fd);
  }
  TreeWatch(const TreeWatch&) = delete;
  TreeWatch& operator=(const TreeWatch&) = delete;
  // Until a change or ms; then takes in the folders made meanwhile.
  void WaitChange(long ms) {
    if (m_fd < 0) {
      usleep(static_cast<useconds_t>(std::min(ms, 100L)) * 1000);
      return;
    }
    pollfd p{m_fd, POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::clamp(ms, 0L, 1000L)));
    alignas(inotify_event) char buf[4096];
    while (read(m_fd, buf, sizeof buf) > 0) {
    }
    AddTree();
  }

 private:
  void AddTree() {
    if (m_fd < 0) return;
    const uint32_t mask = IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE;
    std::error_code ec;
    if (!std::filesystem::is_directory(m_root, ec)) {
      // Its parent tells of its making.
      inotify_add_watch(m_fd, std::filesystem::path(m_root).parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
      return;
    }
    inotify_add_watch(m_fd, m_root.c_str(), mask);  // a folder watched already keeps its watch
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_root, ec))
      if (e.is_directory(ec)) inotify_add_watch(m_fd, e.path().c_str(), mask);
  }
  std::string m_root;
  int m_fd;
};

}  // namespace zephtest
