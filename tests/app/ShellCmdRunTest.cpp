// Page requests on the command line through the program's start-up: each
// waits for the login and then opens its page, the two web pages at the
// broker's addresses filled in with the symbol.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class ShellCmdRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("Sh3ll-cmds");
  }
};

TEST_F(ShellCmdRunTest, ARequestOnTheCommandLineOpensItsPageAfterTheLogin) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"k", "x", "2330.TW"}, "CShellCmdAction::OpenChartPage - 2330.TW"},
      {{"baseinfo", "x", "2330.TW"}, "CShellCmdAction::OpenBaseInfoPage - http://broker.sim/SIMS/BaseInfo.aspx?co=1&id=2330.TW"},
      {{"INDUSTRY", "x", "2330.TW"}, "CShellCmdAction::OpenIndustryPage - http://broker.sim/SIMS/Industry.aspx?id=2330.TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const size_t from = Log().size();
    const pid_t pid = programrun::Start(m_image, c.args);
    ASSERT_GT(pid, 0);
    const bool opened = WaitForLog(c.line, 120000, from);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid, 30000), 0);
    const std::string log = Log().substr(from);
    ASSERT_TRUE(opened) << log;
    EXPECT_EQ(log.find(c.line, log.find(c.line) + 1), std::string::npos) << "run once";
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
  }
}

}  // namespace
