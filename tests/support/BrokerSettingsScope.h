#pragma once
// The trading proxy over a broker file a test writes (Sim/Broker.xml's
// form), with no login: what the trading services' settings holders load.
// The holders made while it lives are freed with it.
#include <fstream>
#include <memory>
#include <string>

#include "InstallImage.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "TradeManagerWindow.h"
#include "TradeSvcSettings.h"
#include "VeltSim.h"
#include "sim/Market.h"

namespace zephtest {

class BrokerSettingsScope {
 public:
  // The services' elements inside <Broker>.
  explicit BrokerSettingsScope(const std::string& services) {
    const std::string path = m_dir.file("Broker.xml");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Broker>" << services << "</Broker>\n";
    m_market = std::make_shared<sim::Market>(InstallUniverse());
    VeltAttachMarket(m_market);
    QuillSimSetFiles(AccountsPath().c_str(), path.c_str());
    QuillInit(nullptr, "", "");
    m_ok = QuillPInit(m_mgr.hwnd, "", 1) != FALSE;
    FreeTradeSvcSettings();
  }
  ~BrokerSettingsScope() {
    FreeTradeSvcSettings();
    QuillPFini();
    QuillFini();
    QuillSimSetFiles(nullptr, nullptr);
    VeltAttachMarket(nullptr);
  }
  BrokerSettingsScope(const BrokerSettingsScope&) = delete;
  BrokerSettingsScope& operator=(const BrokerSettingsScope&) = delete;
  bool ok() const { return m_ok; }

 private:
  TempDir m_dir;
  std::shared_ptr<sim::Market> m_market;
  tradetest::TradeManager m_mgr;
  bool m_ok = false;
};

}  // namespace zephtest
