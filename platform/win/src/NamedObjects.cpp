#include "NamedObjects.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

#include "winerror.h"
#include "zwin/Folders.h"

namespace zwin {

namespace {

constexpr size_t kMaxNameLength = MAX_PATH;

std::unordered_map<std::string, std::weak_ptr<Waitable>>& Names() {
  static auto* names = new std::unordered_map<std::string, std::weak_ptr<Waitable>>;  // outlives late closes
  return *names;
}

bool HasPrefix(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  return s.size() >= n && s.compare(0, n, prefix) == 0;
}

// A file name that stands for the object name: only letters, digits, '_' and
// '-' pass as they are, every other byte becomes %XX, so no separator, dot or
// ".." reaches the file system. Long names end in a hash of the whole name.
std::string LockFileName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "mutex-";
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.size() > 200) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    out.resize(180);
    out += '~';
    for (int i = 60; i >= 0; i -= 4) out += kHex[(h >> i) & 15];
  }
  return out + ".lock";
}

int SetLock(int fd, int cmd, short type, off_t start) {
  struct flock fl;
  std::memset(&fl, 0, sizeof(fl));
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = 1;
  int r;
  do {
    r = fcntl(fd, cmd, &fl);
  } while (r == -1 && errno == EINTR);
  return r;
}

// Whether an open file other than ours holds a lock on byte 0.
bool OthersHoldName(int fd) {
  struct flock fl;
  std::memset(&fl, 0, sizeof(fl));
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) == -1) return false;
  return fl.l_type != F_UNLCK;
}

constexpr off_t kNameByte = 0;
constexpr off_t kOwnerByte = 1;

}  // namespace

bool NormaliseObjectName(const char* name, std::string* out, DWORD* error) {
  out->clear();
  if (!name) return true;
  std::string s(name);
  if (s.size() > kMaxNameLength) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  if (HasPrefix(s, "Global\\")) {
    s.erase(0, 7);
  } else if (HasPrefix(s, "Local\\")) {
    s.erase(0, 6);
  }
  if (s.find('\\') != std::string::npos) {
    *error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  *out = std::move(s);
  return true;
}

std::recursive_mutex& NamedObjectsLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

std::shared_ptr<Waitable> FindNamedObject(const std::string& name) {
  auto it = Names().find(name);
  return it == Names().end() ? nullptr : it->second.lock();
}

void AddNamedObject(const std::string& name, const std::shared_ptr<Waitable>& object) { Names()[name] = object; }

void ForgetNamedObject(const std::string& name) {
  std::lock_guard<std::recursive_mutex> g(NamedObjectsLock());
  auto it = Names().find(name);
  if (it != Names().end() && it->second.expired()) Names().erase(it);
}

std::shared_ptr<SharedName> SharedName::Join(const std::string& name, bool create, bool* existed, DWORD* error) {
  std::string path = RuntimeDir() + "/" + LockFileName(name);
  int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
  int fd;
  do {
    fd = open(path.c_str(), flags, 0600);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1) {
    *error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == EACCES || errno == ELOOP ? ERROR_ACCESS_DENIED
                                                                                         : ERROR_INVALID_HANDLE;
    return nullptr;
  }
  std::shared_ptr<SharedName> joined(new SharedName(fd));
  if (create) {
    // An exclusive lock on byte 0 is only granted when no other process holds
    // the name. It is then turned into a shared lock in one step, so two
    // processes that start together cannot both miss each other.
    if (SetLock(fd, F_OFD_SETLK, F_WRLCK, kNameByte) == 0) {
      *existed = false;
      joined->SetOwnerMark(false);  // left over from an ended process: a new mutex starts clean
      if (SetLock(fd, F_OFD_SETLK, F_RDLCK, kNameByte) == 0) return joined;
    } else if (errno == EAGAIN || errno == EACCES) {
      *existed = true;
      // Waits only while another creator holds it exclusively for a moment.
      if (SetLock(fd, F_OFD_SETLKW, F_RDLCK, kNameByte) == 0) return joined;
    }
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (SetLock(fd, F_OFD_SETLKW, F_RDLCK, kNameByte) != 0) {
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (!OthersHoldName(fd)) {
    *error = ERROR_FILE_NOT_FOUND;  // only a file left behind: nobody has the mutex
    return nullptr;
  }
  *existed = true;
  return joined;
}

SharedName::~SharedName() { close(m_fd); }

bool SharedName::TryLockOwner() { return SetLock(m_fd, F_OFD_SETLK, F_WRLCK, kOwnerByte) == 0; }

bool SharedName::WaitLockOwner() { return SetLock(m_fd, F_OFD_SETLKW, F_WRLCK, kOwnerByte) == 0; }

void SharedName::UnlockOwner() { SetLock(m_fd, F_OFD_SETLK, F_UNLCK, kOwnerByte); }

bool SharedName::OwnerMarkSet() {
  char c = 0;
  return pread(m_fd, &c, 1, 0) == 1 && c == '1';
}

void SharedName::SetOwnerMark(bool set) {
  char c = set ? '1' : '0';
  if (pwrite(m_fd, &c, 1, 0) != 1) {
    // Nothing to do: a lost mark only hides an abandonment from the next owner.
  }
}

}  // namespace zwin
