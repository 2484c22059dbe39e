#pragma once
// Files of the test build's install image, shared by every test program.
#include <string>

namespace zephtest {

inline std::string InstallPath(const char* name) { return std::string(ZEPH_TEST_INSTALL_DIR) + "/" + name; }
inline std::string ScenarioPath() { return InstallPath("Sim/Scenario.xml"); }
inline std::string AccountsPath() { return InstallPath("Sim/Accounts.xml"); }
// The demo user's password that the README gives: the shipped accounts file
// holds its hash.
constexpr const char kDemoPassword[] = "demo1234";

}  // namespace zephtest
