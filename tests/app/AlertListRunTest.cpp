// The alert list through the program's start-up: the shipped page as the
// start page, the shipped demo3 user (its order routing of the normal kind, so
// the strategy alerts count), and the simulated market's alerts of the open
// reach the grid.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "RegionResources.h"

namespace {

class AlertListRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo3", "demo9012"}), 0);
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
  }
  pid_t m_pid = -1;
};

TEST_F(AlertListRunTest, TheMarketsAlertsReachTheListOfTheStartPage) {
  // The open at ten times the pace: the first minutes raise alerts.
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"09:00:30\" speed=\"10\"/>\n";
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\AlertList.xml");
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  const std::string shown = "CAlertGrid - ";
  ASSERT_TRUE(WaitForLog(" rows shown, the first ", programrun::kLimitMs)) << Log();
  const std::string log = Log();
  const size_t at = log.find(" rows shown, the first ");
  const std::string entry = log.substr(log.rfind(shown, at), log.find('\n', at) - log.rfind(shown, at));
  // The strategy source's name (its region text) closes the line.
  zephtest::RegionResourceScope region;
  EXPECT_NE(entry.find("(" + std::string(zephtest::LoadText(64119)) + ")"), std::string::npos) << entry;
  EXPECT_EQ(log.find("is not shown"), std::string::npos) << "an alert was filtered out";
}

}  // namespace
