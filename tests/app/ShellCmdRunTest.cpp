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
  // A folder of its own for the running-instance lookup: a program another
  // user of the machine runs must not take the request instead.
  zephtest::ScopedEnv m_runtime{"ZEPH_RUNTIME_DIR", m_dir.file("run")};
};

TEST_F(ShellCmdRunTest, ARequestOnTheCommandLineOpensItsPageAfterTheLogin) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
    const char* page;  // what the opened page logs of itself
  } cases[] = {
      {{"tick", "x", "2330.TW"}, "CShellCmdAction::OpenTickPage - 2330.TW", "CTickChartWnd::OnDraw - [2330.TW]"},
      {{"k", "x", "2330.TW"}, "CShellCmdAction::OpenChartPage - 2330.TW", "CTAChartWnd::LoadData - 2330.TW"},
      {{"baseinfo", "x", "2330.TW"}, "CShellCmdAction::OpenBaseInfoPage - http://broker.sim/SIMS/BaseInfo.aspx?co=1&id=2330.TW", nullptr},
      {{"INDUSTRY", "x", "2330.TW"}, "CShellCmdAction::OpenIndustryPage - http://broker.sim/SIMS/Industry.aspx?id=2330.TW", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const size_t from = Log().size();
    const pid_t pid = programrun::Start(m_image, c.args);
    ASSERT_GT(pid, 0);
    const bool opened = WaitForLog(c.line, programrun::kLimitMs, from) && (!c.page || WaitForLog(c.page, programrun::kLimitMs, from));
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = Log().substr(from);
    ASSERT_TRUE(opened) << log;
    EXPECT_EQ(log.find(c.line, log.find(c.line) + 1), std::string::npos) << "run once";
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    if (c.page) {
      // The other symbol page did not open instead.
      EXPECT_EQ(log.find(c.page == cases[0].page ? cases[1].page : cases[0].page), std::string::npos) << log;
    }
  }
}

}  // namespace
