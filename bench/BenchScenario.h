#pragma once
// The build's install image beside the benches, and the scenario they run
// on: ZEPH_SIM_SCENARIO, else the install image's.
#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string InstallDir() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string(".");
  return dir.substr(0, dir.rfind('/')) + "/../install";
}

inline std::string ScenarioPath() {
  if (const char* p = std::getenv("ZEPH_SIM_SCENARIO")) return p;
  return InstallDir() + "/Sim/Scenario.xml";
}
