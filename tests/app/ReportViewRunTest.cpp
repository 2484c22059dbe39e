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
  const std::string shot = ZEPH_TEST_BINARY_DIR "/ReportView.png";
  const pid_t pid = programrun::Start(m_image, {"--screenshot", shot});
  ASSERT_GT(pid, 0);
  const bool opened = WaitForLog("CReportView::OnInitialUpdate - the verification panel", 90000);
  // With the picture written the program closes after its login step.
  if (programrun::Wait(pid, 60000) == -2) ADD_FAILURE() << "the program did not close";
  EXPECT_TRUE(opened) << Log();
  EXPECT_EQ(Log().find("module 8 has no view"), std::string::npos);
}
