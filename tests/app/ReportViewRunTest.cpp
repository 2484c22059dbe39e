// The report pages in the running program: modules 8 (stock fills), 9
// (holdings), 10 (finance), 11 (futures and options fills), 12 (open
// interest) and 13 (transactions) open their report views after the data
// login, on the verification panel.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class ReportViewRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    // demo2's accounts are the simulated broker's; without an order-routing
    // kind its login is of the lobby kind (application mode 4).
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"demo2\" name=\"U\" "
           "fullId=\"demo2@sim\" folder=\"demo2\" rights=\"RT,NEWS,TRADE\" exchanges=\"TW,TF\" password=\""
        << sim::Accounts::HashPassword("R3port-run", 1000)
        << "\"><Account kind=\"1\" id=\"0054321\" branch=\"9A95\"/></User>\n</Accounts>\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo2", "R3port-run"}), 0);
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
    const bool opened = WaitForLog(std::string(c.view) + "::OnInitialUpdate - the verification panel", programrun::kLimitMs);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0) << c.url;
    EXPECT_TRUE(opened) << c.url << "\n" << Log();
    EXPECT_EQ(Log().find(c.missing), std::string::npos) << c.url;
  }
}

// A login without order routing runs in application mode 0, where the
// report modules are not offered: the page stays closed.
TEST_F(ReportViewRunTest, ALoginWithoutOrderRoutingIsNotOfferedTheReportModules) {
  RememberUser("R3port-run");
  SetTab0StartPage("module://9");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool refused = WaitForLog("module 9 is not offered in this application mode", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(refused) << Log();
  EXPECT_EQ(Log().find("CReportStoreQueryView::OnInitialUpdate"), std::string::npos);
}
