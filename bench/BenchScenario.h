#pragma once
// The scenario the benches run on: ZEPH_SIM_SCENARIO, else the build's install image.
#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string ScenarioPath() {
  if (const char* p = std::getenv("ZEPH_SIM_SCENARIO")) return p;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string(".");
  dir = dir.substr(0, dir.rfind('/'));
  return dir + "/../install/Sim/Scenario.xml";
}
