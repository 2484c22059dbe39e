#pragma once
// The install image's market attached to the quote service for one scope
// (a test's) and detached at its end, with the quote cache it filled: an
// entry keeps the market it was made from, so later tests would read this
// one's.
#include <algorithm>
#include <memory>
#include <vector>

#include "ScenarioUniverse.h"
#include "VeltInfoSim.h"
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
  // Whether some quote key follows the symbol (the market tells its changes).
  bool Followed(const char* id) const {
    const std::vector<int> subs = VeltSimSubscribed();
    return universe_ && std::find(subs.begin(), subs.end(), universe_->IndexOf(id)) != subs.end();
  }

 private:
  std::shared_ptr<const sim::Universe> universe_;
};

}  // namespace zephtest
