#pragma once
// The scenario's market at a Taiwan time of its first day, attached to the
// quote proxy for the benches that read quotes through the cache.
#include <memory>

#include "BenchScenario.h"
#include "VeltSim.h"
#include "sim/Market.h"

// Null without a scenario; VeltAttachMarket(nullptr) detaches it again.
inline std::shared_ptr<sim::Market> AttachScenarioMarket(int hhmmss) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!universe) return nullptr;
  auto market = std::make_shared<sim::Market>(universe);
  market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, hhmmss, 480));
  market->Step();
  VeltAttachMarket(market);
  return market;
}
