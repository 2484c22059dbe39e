#pragma once
// A fresh folder per test, removed afterwards; tests that write files or
// redirect the registry folders use one so parallel runs never meet. The
// folder's name carries its process's mark, so that a later run can remove
// the folders of runs that were killed.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <string>

namespace zephtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // POSIX path without a trailing slash.
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// "<pid namespace>.<pid>.<start time>" of a live process (the start time tells
// a reused pid from the process that made a folder); empty when it is gone.
std::string ProcessMark(pid_t pid);
// Removes base's test folders whose process has ended (killed at a time limit,
// or by hand): each holds links to the install image's program, which keep an
// old build's program on disk. Folders of live processes, of other users and of
// other pid namespaces stay; one made before the mark goes after a day. A
// process's first TempDir does it for its own base.
void RemoveDeadProcessesFolders(const std::string& base);

// Sets an environment variable for the scope and restores the old value.
// Inline: the benches use it through the demo signer without this folder's sources.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) {
      m_old = old;
      m_hadOld = true;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_hadOld)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_name;
  std::string m_old;
  bool m_hadOld = false;
};

// root + "/" + rel made, with every folder on the way.
inline void MakeDirs(const std::string& root, const std::string& rel) {
  size_t at = 0;
  while ((at = rel.find('/', at + 1)) != std::string::npos) mkdir((root + "/" + rel.substr(0, at)).c_str(), 0755);
  mkdir((root + "/" + rel).c_str(), 0755);
}

}  // namespace zephtest
