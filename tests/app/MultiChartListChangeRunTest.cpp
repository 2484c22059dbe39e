// The multi-chart tab of the shipped quote board through the program's
// start-up: when the simulated service's timed list change gives the board's
// group (G03240) one more member, the posted list notices reach the grid,
// which opens the list again from its first symbol and shows the new member.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "ShippedPage.h"

namespace {

class MultiChartListChangeRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Mult1-list");
  }
  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid);
    }
  }

  // The shipped board page with its chart frame's second tab (the multi-chart
  // grid) in front and the grid on its second page, saved by the page set.
  std::string WriteChartsPage() {
    return programrun::WriteShippedPage(
        m_image, WindowsImagePath(), "QuoteBoard.zep",
        {{"<Pane Index=\"1\" ModeNo=\"2\" Active=\"0\"", "<Pane Index=\"1\" ModeNo=\"2\" Active=\"1\""},
         {"ListID=\"2,G03240\" Row=\"3\" Col=\"2\"", "ListID=\"2,G03240\" Row=\"3\" Col=\"2\" ScreenStart=\"6\""}},
        "Charts.zep");
  }

  pid_t m_pid = -1;
};

}  // namespace

TEST_F(MultiChartListChangeRunTest, AGroupGainingAMemberReloadsTheGridFromItsFirstSymbol) {
  // The shipped plan's change, due soon after the quote link came up.
  std::ofstream(m_image + "/Sim/ServerMessages.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ServerMessages>\n"
         "  <ListChange after=\"3\" group=\"G03240\" symbol=\"2317.TW\"/>\n</ServerMessages>\n";
  const std::string address = WriteChartsPage();
  ASSERT_FALSE(address.empty());
  SetTab0StartPage(address);
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  const std::string changed = "CMultiChartBase::UpdateCell - list 2,G03240 changed (kind 14): ";
  ASSERT_TRUE(WaitForLog(changed, programrun::kLimitMs)) << Log();
  const std::string log = Log();
  const std::string line = log.substr(log.find(changed) + changed.size(), 40);
  // The group's 31 members and the new one; no old position kept.
  EXPECT_EQ(std::atoi(line.c_str()), 32) << line;
  EXPECT_NE(line.find("first 0"), std::string::npos) << line;
}
