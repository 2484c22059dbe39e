// One read of a scenario file for the proxies that ask for it.
#include <sys/stat.h>

#include <map>
#include <mutex>

#include "sim/Universe.h"

namespace sim {

namespace {

// The file as it was read: a file written since is read again.
struct FileMark {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const FileMark&) const = default;
};

struct Shared {
  FileMark mark;
  std::weak_ptr<const Universe> universe;
  LoadProblems problems;
};

}  // namespace

std::shared_ptr<const Universe> Universe::LoadShared(const std::string& path, LoadProblems& problems) {
  static std::mutex lock;
  static std::map<std::string, Shared> files;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return LoadScenario(path, problems);
  const FileMark mark{st.st_dev, st.st_ino, st.st_size,
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  // Held while reading, so a second caller waits for the first read.
  std::lock_guard<std::mutex> g(lock);
  Shared& s = files[path];
  if (s.mark == mark)
    if (std::shared_ptr<const Universe> u = s.universe.lock()) {
      problems.insert(problems.end(), s.problems.begin(), s.problems.end());
      return u;
    }
  LoadProblems read;
  std::shared_ptr<const Universe> u = LoadScenario(path, read);
  s = Shared{mark, u, read};
  problems.insert(problems.end(), read.begin(), read.end());
  return u;
}

}  // namespace sim
