// The market panes through the program's start-up: after the login, page tab
// 0's start page holds the statistics chart pane and the time-and-sales pane
// with their shipped settings (no repair), the chart opens the index, and the
// time-and-sales list takes the simulated market's trades of its list.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class MarketPanesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("M4rket-panes");
  }
};

TEST_F(MarketPanesRunTest, TheStartPageChartsTheIndexAndListsTheTrades) {
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool listed = WaitForLog("ZEVAlertMatchView - first trades listed: ", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(listed) << log;
  EXPECT_NE(log.find("CAdvPaneWnd::ReloadAll - chart 1, index open"), std::string::npos) << log;
  EXPECT_NE(log.find("ZEVPaneWnd::BuildView - "), std::string::npos);
  EXPECT_EQ(log.find("ZEVPaneWnd::BuildView - 0 symbols"), std::string::npos) << "the weighted stocks' list opens";
  EXPECT_EQ(log.find("(35090)"), std::string::npos) << "the shipped settings load without a repair";
}

// 報價 → 指數列's page: the index bar opens its six indexes and draws its items.
TEST_F(MarketPanesRunTest, TheIndexBarPageOpensItsIndexes) {
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Bar.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool opened = WaitForLog("CBarPaneWnd::FullRebuild - 14 items shown, 6 indexes open", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(opened) << log;
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

}  // namespace
