// The option chain board through the program's start-up: 報價 → 選擇權's
// system page opens the chain of the simulated TXO series, the settings
// load as shipped, and the chain follows the simulated market's quotes.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class OptionChainRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("0ption-chain");
  }
};

TEST_F(OptionChainRunTest, TheOptionPageOpensTheTxoChainAndFollowsTheMarket) {
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool built = WaitForLog("COptionPaneWnd::RebuildChain - TSE.TW: ", 120000);
  const bool quoted = built && WaitForLog("COptionPaneWnd::RepaintRowOf - TXO", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(built) << log;
  EXPECT_NE(log.find(" 51 strikes"), std::string::npos) << "22000 to 24000 by 100, to 30000 by 200";
  EXPECT_TRUE(quoted) << "a visible series' quote reaches its row";
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

}  // namespace
