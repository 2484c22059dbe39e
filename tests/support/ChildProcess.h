#pragma once
// Second-process tests: a test file registers a routine by name, and a test runs
// it in a fresh process of the same test program (no fork: nothing is inherited
// but the environment).
#include <functional>
#include <string>
#include <vector>

namespace zephtest {

using ChildRoutine = std::function<int(const std::vector<std::string>& args)>;

// Registers a routine; returns true so it can initialise a static.
bool RegisterChildRoutine(const std::string& name, ChildRoutine routine);

// Runs the routine in a new process and waits for it; returns its exit code,
// or -1 when it could not be started or was killed by a signal.
int RunChild(const std::string& name, const std::vector<std::string>& args = {});

// Starts the routine without waiting; returns the pid or -1.
int StartChild(const std::string& name, const std::vector<std::string>& args = {});
// Waits for a started child; returns its exit code or -1.
int WaitChild(int pid);

// Called by the test main: when argv asks for a child routine, runs it and
// returns true with its exit code in *exitCode.
bool RunChildFromArgs(int argc, char** argv, int* exitCode);

}  // namespace zephtest

#define ZEPH_CHILD_ROUTINE(name)                                                     \
  static int ZephChild_##name(const std::vector<std::string>& args);                \
  static const bool ZephChildReg_##name =                                            \
      ::zephtest::RegisterChildRoutine(#name, &ZephChild_##name);                    \
  static int ZephChild_##name([[maybe_unused]] const std::vector<std::string>& args)
