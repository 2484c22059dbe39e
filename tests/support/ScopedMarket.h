#pragma once
// The install image's market attached to the quote service for one scope
// (a test's) and detached at its end, with the quote cache it filled: an
// entry keeps the market it was made from, so later tests would read this
// one's.
#include <memory>

#include "ScenarioUniverse.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace zephtest {

class ScopedInstallMarket {
 public:
  ScopedInstallMarket() : universe_(InstallUniverse()) {
    if (universe_) VeltAttachMarket(std::make_shared<sim::Market>(universe_));
  }
  ~ScopedInstallMarket() {
    if (!universe_) return;
    VeltAttachMarket(nullptr);
    zephStockFini();
  }
  ScopedInstallMarket(const ScopedInstallMarket&) = delete;
  ScopedInstallMarket& operator=(const ScopedInstallMarket&) = delete;
  explicit operator bool() const { return universe_ != nullptr; }

 private:
  std::shared_ptr<const sim::Universe> universe_;
};

}  // namespace zephtest
