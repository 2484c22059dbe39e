#pragma once
// A page fixture over the scenario market stepped to 10:00 on 2026/01/14
// (Taipei): the universe installed for symbol look-ups, the market attached
// to the market-data proxy, the TW stocks' ids in scenario order.
#include <memory>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "ScenarioUniverse.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace panetest {

class ScenarioPageFixture : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    m_universe = zephtest::InstallUniverse();
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
    m_market = std::make_shared<sim::Market>(m_universe);
    m_market->GetClock().SetStepped(sim::Clock::LocalToMs(20260114, 100000, 480));
    m_market->Step();
    VeltAttachMarket(m_market);
    for (const sim::Symbol& s : m_universe->Symbols())
      if (s.exchange == "TW" && s.type == sim::SymbolType::Stock) m_ids.push_back(s.id);
  }
  // Subclasses close their pages first.
  void TearDown() override {
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
    PageFixture::TearDown();
  }

  std::shared_ptr<const sim::Universe> m_universe;
  std::shared_ptr<sim::Market> m_market;
  std::vector<std::string> m_ids;  // the TW stocks
};

}  // namespace panetest
