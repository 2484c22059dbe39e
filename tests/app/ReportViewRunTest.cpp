// The stock match report in the running program: the page of module 8 opens
// the report view after the data login, on its verification panel.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class ReportViewRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("R3port-run");
  }
};

}  // namespace

TEST_F(ReportViewRunTest, ModuleEightOpensTheVerificationPanel) {
  SetTab0StartPage("module://8");
  // No picture switch: its close timer would race a slow login.
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool opened = WaitForLog("CReportView::OnInitialUpdate - the verification panel", 90000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  EXPECT_TRUE(opened) << Log();
  EXPECT_EQ(Log().find("module 8 has no view"), std::string::npos);
}
