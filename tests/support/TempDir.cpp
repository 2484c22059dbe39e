/*
 * Names, creates and deletes per-test folders, and clears away those whose process has ended. A
 * folder's name is the prefix, the mark of the process that made it and mkdtemp's suffix. The
 * sweep cuts the mark back out of the name and compares it with what ProcessMark gives now for the
 * same pid, so the constructor and the sweep must agree on this layout. The sweep runs once per
 * process, before the first folder is made.
 */
#include "TempDir.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace zephtest {

namespace {

const char kPrefix[] = "zephtest-";
constexpr size_t kPrefixLen = sizeof kPrefix - 1;
// mkdtemp's suffix: "-XXXXXX" after the maker's mark, "XXXXXX" in a folder made before the mark.
constexpr size_t kSuffix = 6;
// A folder without its maker's mark (made before the mark) is left this long.
constexpr time_t kUnmarkedAge = 24 * 3600;

std::string TempBase() {
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

}  // namespace

std::string ProcessMark(pid_t process) {
  const std::string pid = std::to_string(process);
  std::ifstream in("/proc/" + pid + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last ')' ends the command name, which may itself hold spaces and parentheses.
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return {};
  // Fields after the name start at the state, the third; the start time is the 22nd.
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; i++) {
  }
  struct stat ns{};
  if (field.empty() || ::stat("/proc/self/ns/pid", &ns) != 0) return {};
  return std::to_string(ns.st_ino) + "." + pid + "." + field;
}

void RemoveDeadProcessesFolders(const std::string& base) {
  const std::string own = ProcessMark(getpid());
  const std::string ownNamespace = own.substr(0, own.find('.'));
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  const time_t now = time(nullptr);
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.rfind(kPrefix, 0) != 0 || name.size() < kPrefixLen + kSuffix) continue;
    const std::string path = base + "/" + name;
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
    // The prefix is 9 characters, so an unmarked name has 15. A name made with an empty mark has
    // 16 and is still judged by age.
    const bool marked = name.size() > kPrefixLen + kSuffix + 1;
    const std::string mark = marked ? name.substr(kPrefixLen, name.size() - kPrefixLen - kSuffix - 1) : "";
    bool dead;
    if (!marked) {
      dead = now - st.st_mtime > kUnmarkedAge;
    } else {
      const size_t dot1 = mark.find('.'), dot2 = mark.find('.', dot1 + 1);
      if (dot1 == std::string::npos || dot2 == std::string::npos || mark.substr(0, dot1) != ownNamespace) continue;
      // An ended process gives an empty mark and a reused pid another start time; both differ from
      // the name's.
      dead = ProcessMark(static_cast<pid_t>(std::atol(mark.substr(dot1 + 1, dot2 - dot1 - 1).c_str()))) != mark;
    }
    std::error_code ec;
    if (dead) std::filesystem::remove_all(path, ec);
  }
  closedir(dir);
}

TempDir::TempDir() {
  static std::once_flag swept;
  const std::string base = TempBase();
  std::call_once(swept, [&] { RemoveDeadProcessesFolders(base); });
  // mkdtemp fills in the X's in place; on failure m_path stays empty and the destructor removes
  // nothing.
  std::string tmpl = base + "/" + kPrefix + ProcessMark(getpid()) + "-XXXXXX";
  if (char* made = mkdtemp(tmpl.data())) m_path = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}
}  // namespace zephtest
