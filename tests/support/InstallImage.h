#pragma once
// Files of the test build's install image, shared by every test program.
#include <string>

namespace zephtest {

inline std::string InstallPath(const char* name) { return std::string(ZEPH_TEST_INSTALL_DIR) + "/" + name; }
inline std::string ScenarioPath() { return InstallPath("Sim/Scenario.xml"); }
inline std::string AccountsPath() { return InstallPath("Sim/Accounts.xml"); }

}  // namespace zephtest
