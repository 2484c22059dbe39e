#pragma once
// The install image's generated market, read once per test program.
#include <gtest/gtest.h>

#include <memory>

#include "InstallImage.h"
#include "sim/Universe.h"

namespace zephtest {

inline std::shared_ptr<const sim::Universe> InstallUniverse() {
  static std::shared_ptr<const sim::Universe> u = [] {
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> r = sim::Universe::LoadScenario(ScenarioPath(), problems);
    for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
    return r;
  }();
  return u;
}

}  // namespace zephtest
