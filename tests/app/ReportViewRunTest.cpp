// The report pages in the running program: modules 8 (stock fills), 9
// (holdings), 10 (finance), 11 (futures and options fills), 12 (open
// interest) and 13 (transactions) open their report views after the data
// login, on the verification panel.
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

TEST_F(ReportViewRunTest, TheMatchReportModulesOpenTheVerificationPanel) {
  struct Case {
    const char* url;
    const char* view;
    const char* missing;
  } cases[] = {{"module://8", "CReportView", "module 8 has no view"},
               {"module://9", "CReportStoreQueryView", "module 9 has no view"},
               {"module://10", "CReportFinanceQueryView", "module 10 has no view"},
               {"module://11", "CReportMatchViewFX", "module 11 has no view"},
               {"module://12", "CReportFXOPTOI", "module 12 has no view"},
               {"module://13", "CReportTransQuery", "module 13 has no view"}};
  for (const Case& c : cases) {
    SetTab0StartPage(c.url);
    // No picture switch: its close timer would race a slow login.
    const pid_t pid = programrun::Start(m_image, {});
    ASSERT_GT(pid, 0);
    const bool opened = WaitForLog(std::string(c.view) + "::OnInitialUpdate - the verification panel", 90000);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid, 30000), 0) << c.url;
    EXPECT_TRUE(opened) << c.url << "\n" << Log();
    EXPECT_EQ(Log().find(c.missing), std::string::npos) << c.url;
  }
}
