// The folder watch: inotify with one watch per folder of the tree, added as
// folders appear. Each batch of changes read at once is one notification.
#include "FolderWatcher.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "WorkerLog.h"
#include "zwin/Path.h"

struct CFolderWatcher::Shared {
  std::string root;  // POSIX path
  IFolderChangeCallback* pCallback = nullptr;
  bool bOneFolder = false;
  bool bRetry = false;
  int stopFd = -1;   // eventfd: the stop request
  std::mutex mutex;
  std::condition_variable cond;
  bool bDone = false;

  ~Shared() {
    if (stopFd >= 0) close(stopFd);
  }
};

namespace {

const uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
const uint32_t kOneFolderMask = kWatchMask | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
const uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Watches dir and every folder below it; false when dir itself cannot be watched.
bool AddTree(int fd, const std::string& dir, std::map<int, std::string>& dirs) {
  int wd = inotify_add_watch(fd, dir.c_str(), kWatchMask);
  if (wd < 0) return false;
  dirs[wd] = dir;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
      std::string sub = dir + "/" + e->d_name;
      struct stat st;
      if (lstat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) AddTree(fd, sub, dirs);
    }
    closedir(d);
  }
  return true;
}

// Watches the folder (one folder: only it); false when it cannot be watched.
bool AddRoot(int fd, const CFolderWatcher::Shared& s, std::map<int, std::string>& dirs) {
  if (!s.bOneFolder) return AddTree(fd, s.root, dirs);
  const int wd = inotify_add_watch(fd, s.root.c_str(), kOneFolderMask);
  if (wd < 0) return false;
  dirs[wd] = s.root;
  return true;
}

// Waits for the stop request up to ms; true when it came.
bool StopRequested(const CFolderWatcher::Shared& s, int ms) {
  pollfd p{s.stopFd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

// One watch until it is stopped (true) or its folder is lost (false).
bool WatchOnce(const std::shared_ptr<CFolderWatcher::Shared>& s, bool bLogFailure);

void WatchLoop(std::shared_ptr<CFolderWatcher::Shared> s) {
  // A folder that cannot be watched is tried again once a second while retrying.
  for (bool first = true; !WatchOnce(s, first) && s->bRetry && !StopRequested(*s, 1000); first = false) {
  }
  std::lock_guard<std::mutex> lock(s->mutex);
  s->bDone = true;
  s->cond.notify_all();
}

bool WatchOnce(const std::shared_ptr<CFolderWatcher::Shared>& s, bool bLogFailure) {
  int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  std::map<int, std::string> dirs;  // watch descriptor -> folder
  bool stopped = false;
  if (fd < 0 || !AddRoot(fd, *s, dirs)) {
    if (bLogFailure)
      zcommon::LogWorkerLine("CFolderWatcher: cannot watch %s (%s)\n", s->root.c_str(), strerror(errno));
  } else {
    alignas(inotify_event) char buf[16384];
    bool lost = false;
    while (!lost) {
      pollfd fds[2] = {{s->stopFd, POLLIN, 0}, {fd, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        stopped = true;
        break;
      }
      if (fds[0].revents) {
        stopped = true;
        break;
      }
      if (!(fds[1].revents & POLLIN)) continue;
      UINT kinds = 0;
      for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (char* p = buf; p < buf + n;) {
          auto* ev = reinterpret_cast<inotify_event*>(p);
          p += sizeof(inotify_event) + ev->len;
          if (ev->mask & IN_IGNORED) {
            dirs.erase(ev->wd);
            continue;
          }
          if (s->bOneFolder && (ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF))) lost = true;
          if (ev->mask & kNameEvents)
            kinds |= (ev->mask & IN_ISDIR) ? FOLDER_CHANGE_FOLDER_NAME : FOLDER_CHANGE_FILE_NAME;
          if (ev->mask & (IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE)) kinds |= FOLDER_CHANGE_WRITE;
          if (!s->bOneFolder && (ev->mask & IN_ISDIR) && (ev->mask & (IN_CREATE | IN_MOVED_TO)) && ev->len) {
            auto it = dirs.find(ev->wd);
            if (it != dirs.end()) AddTree(fd, it->second + "/" + ev->name, dirs);
          }
        }
      }
      if (kinds && s->pCallback) {
        try {
          s->pCallback->OnFolderChanges(kinds);
        } catch (...) {
          // The owner's failure must not end the watch.
        }
      }
    }
  }
  if (fd >= 0) close(fd);
  return stopped;
}

}  // namespace

CFolderWatcher::~CFolderWatcher() { Stop(); }

void CFolderWatcher::SetPath(LPCSTR lpszPath) {
  Stop();
  m_strPath = lpszPath;
}

BOOL CFolderWatcher::Start() {
  if (m_strPath.IsEmpty()) return FALSE;
  Stop();
  auto shared = std::make_shared<Shared>();
  shared->root = zwin::ToPosixPath(static_cast<LPCSTR>(m_strPath));
  while (shared->root.size() > 1 && shared->root.back() == '/') shared->root.pop_back();
  shared->pCallback = m_pCallback;
  shared->bOneFolder = m_bOneFolder != FALSE;
  shared->bRetry = m_bRetry != FALSE;
  shared->stopFd = eventfd(0, EFD_CLOEXEC);
  if (shared->stopFd < 0) return FALSE;
  try {
    std::thread(WatchLoop, shared).detach();
  } catch (const std::exception& e) {
    zcommon::LogWorkerLine("CFolderWatcher::Start() no thread: %s\n", e.what());
    return FALSE;
  }
  m_pShared = std::move(shared);
  return TRUE;
}

void CFolderWatcher::Stop() {
  if (!m_pShared) return;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(m_pShared->stopFd, &one, sizeof one);  // an eventfd write cannot fail here
  std::unique_lock<std::mutex> lock(m_pShared->mutex);
  // Not killed when it is late: it is in the owner's callback and ends after it.
  if (!m_pShared->cond.wait_for(lock, std::chrono::milliseconds(5000), [&] { return m_pShared->bDone; }))
    zcommon::LogWorkerLine("CFolderWatcher::Stop() the watch did not end within 5000 ms\n");
  lock.unlock();
  m_pShared.reset();
}
