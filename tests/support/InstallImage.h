#pragma once
// Files of the test build's install image, shared by every test program.
#include <filesystem>
#include <initializer_list>
#include <string>

namespace zephtest {

inline std::string InstallPath(const char* name) { return std::string(ZEPH_TEST_INSTALL_DIR) + "/" + name; }
inline std::string ScenarioPath() { return InstallPath("Sim/Scenario.xml"); }
inline std::string AccountsPath() { return InstallPath("Sim/Accounts.xml"); }
// The demo user's password that the README gives: the shipped accounts file
// holds its hash.
constexpr const char kDemoPassword[] = "demo1234";

// Puts install files into a test's program image. The program and its
// libraries (the executable ones) are hard-linked where the file system allows:
// no run writes them, and a copy of the sanitized program per parallel test
// fills /tmp. Settings and data files are copied, as runs change them.
inline void PlaceInstallFile(const std::string& name, const std::string& to) {
  namespace fs = std::filesystem;
  const fs::path from = InstallPath(name.c_str());
  std::error_code ec;
  fs::remove(to, ec);
  const bool executable = (fs::status(from).permissions() & fs::perms::owner_exec) != fs::perms::none;
  if (executable) {
    fs::create_hard_link(from, to, ec);
    if (!ec) return;
  }
  fs::copy_file(from, to);
}
inline void PlaceInstallFiles(const std::string& image, std::initializer_list<const char*> names) {
  for (const char* name : names) PlaceInstallFile(name, image + "/" + name);
}

}  // namespace zephtest
