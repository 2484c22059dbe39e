#include "zwin/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace zwin {
namespace {

std::string DirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Reads "<digits>" from the front of s; false when there are none.
bool TakeNumber(std::string_view* s, unsigned long long* out) {
  size_t n = 0;
  unsigned long long v = 0;
  while (n < s->size() && n < 19 && (*s)[n] >= '0' && (*s)[n] <= '9') v = v * 10 + unsigned((*s)[n++] - '0');
  if (n == 0) return false;
  s->remove_prefix(n);
  *out = v;
  return true;
}

// The writer's pid when leaf is a temporary of name, else 0.
pid_t TemporaryOwner(std::string_view leaf, const std::string& name) {
  if (leaf.size() <= name.size() || leaf.substr(0, name.size()) != name) return 0;
  std::string_view rest = leaf.substr(name.size());
  unsigned long long pid = 0, seq = 0;
  if (rest.substr(0, 5) == ".tmp-") {  // "<name>.tmp-<pid>-<n>"
    rest.remove_prefix(5);
    if (!TakeNumber(&rest, &pid) || rest.empty() || rest[0] != '-') return 0;
    rest.remove_prefix(1);
    if (!TakeNumber(&rest, &seq) || !rest.empty()) return 0;
  } else if (rest.substr(0, 1) == ".") {  // "<name>.<pid>-<n>.tmp"
    rest.remove_prefix(1);
    if (!TakeNumber(&rest, &pid) || rest.empty() || rest[0] != '-') return 0;
    rest.remove_prefix(1);
    if (!TakeNumber(&rest, &seq) || rest != ".tmp") return 0;
  } else {
    return 0;
  }
  return pid > 0 && pid <= 0x7FFFFFFF ? pid_t(pid) : 0;
}

bool Running(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// A writer of another pid namespace looks ended from here; no write takes this long.
constexpr time_t kStaleSeconds = 600;

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = DirOf(path), name = LeafOf(path);
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  const pid_t self = getpid();
  const time_t now = time(nullptr);
  while (dirent* e = readdir(d)) {
    const pid_t owner = TemporaryOwner(e->d_name, name);
    if (owner == 0 || owner == self || Running(owner)) continue;
    struct stat st;
    if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        now - st.st_mtime < kStaleSeconds)
      continue;
    unlinkat(dirfd(d), e->d_name, 0);
  }
  closedir(d);
}

namespace {

// One file on its way: written under its temporary name, then synced and renamed over.
struct Beside {
  std::string path, tmp;
  int fd = -1;
  int error = 0;
};

// The temporary written whole; error set (and nothing left) when it is not.
Beside Begin(const std::string& path, std::string_view bytes, mode_t mode, bool exactMode) {
  RemoveStaleTemporaries(path);
  static std::atomic<unsigned> sequence{0};
  Beside b;
  b.path = path;
  b.tmp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++sequence);
  b.fd = open(b.tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (b.fd < 0) {
    b.error = errno;
    return b;
  }
  if ((exactMode && fchmod(b.fd, mode) != 0) || !WriteAll(b.fd, bytes)) {
    b.error = errno ? errno : EIO;
    close(b.fd);
    b.fd = -1;
    unlink(b.tmp.c_str());
  }
  return b;
}

// Synced, closed and renamed over its path; 0 or the errno of the step that failed.
int Finish(Beside& b) {
  if (b.fd < 0) return b.error;
  bool ok = fsync(b.fd) == 0;
  int err = errno;
  if (close(b.fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  b.fd = -1;
  if (ok && rename(b.tmp.c_str(), b.path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(b.tmp.c_str());
    b.error = err ? err : EIO;
  }
  return b.error;
}

void SyncFolder(const std::string& dir) {
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

}  // namespace

int WriteFileBeside(const std::string& path, std::string_view bytes, mode_t mode, bool exactMode, bool syncFolder) {
  Beside b = Begin(path, bytes, mode, exactMode);
  if (int err = Finish(b)) return err;
  // The rename itself must reach the disk before the write counts as done.
  if (syncFolder) SyncFolder(DirOf(path));
  return 0;
}

void WriteFilesBeside(std::vector<FileBeside>& files) {
  std::vector<Beside> written;
  written.reserve(files.size());
  for (const FileBeside& f : files) {
    written.push_back(Begin(f.path, f.bytes, f.mode, false));
    // Its disk write starts now, beside the others': the syncs below then
    // wait for them together rather than one after another.
    if (written.back().fd >= 0) sync_file_range(written.back().fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  std::vector<std::string> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].error = Finish(written[i]);
    const std::string dir = DirOf(files[i].path);
    if (!files[i].error && std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
  }
  for (const std::string& dir : folders) SyncFolder(dir);
}

std::string SetFileAside(const std::string& path, const std::string& tag, const std::string& ending, int* error) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  const std::string base = path + tag + stamp;
  int err = EEXIST;
  for (int n = 1; n < 100 && err == EEXIST; ++n) {
    const std::string target = (n == 1 ? base : base + "-" + std::to_string(n)) + ending;
    // Never replace an earlier file set aside.
    int moved = renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // No such rename on this file system: a hard link refuses to replace too.
      moved = link(path.c_str(), target.c_str());
      if (moved == 0 && unlink(path.c_str()) != 0) {
        err = errno;
        unlink(target.c_str());
        break;
      }
    }
    if (moved == 0) return target;
    err = errno;
  }
  if (error) *error = err;
  return std::string();
}

}  // namespace zwin
