// The user, match report and quick report panes through the program's
// start-up: a page with one of each makes every pane's window and
// initialises it (the user pane's view with its key pools, the quick report's
// view of its layout).
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class ReportPanesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override { MakeImage(); }
  // A remembered match-report user and a start page of the three report
  // panes, the quick report's in the layout given.
  void WritePage(int nQuickLayout) {
    // A user whose order routing is of a match report kind (3): the login's
    // mode offers pane kind 14. Its accounts are the simulated broker's.
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"demo2\" name=\"U\" "
           "fullId=\"demo2@sim\" folder=\"demo2\" rights=\"RT,NEWS,TRADE\" exchanges=\"TW,TF\" password=\""
        << sim::Accounts::HashPassword("Reports-run1", 1000)
        << "\"><Extra key=\"OrloKind\" value=\"3\"/><Account kind=\"1\" id=\"0054321\" branch=\"9A95\"/>"
           "</User>\n</Accounts>\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"demo2", "Reports-run1"}), 0);
    const auto frame = [](int index, const char* rect, int kind, const char* mode) {
      return "<Pane Index=\"" + std::to_string(index) + "\" ModeNo=\"1\" Active=\"0\" ShowTab=\"1\"><Modes Index=\"0\">"
             "<Param Rect=\"" + rect + "\" Mode=\"" + std::to_string(kind) + "\" SyncID=\"-1\"/><Mode Index=\"" +
             std::to_string(kind) + "\" Init=\"1\" " + mode + "/></Modes></Pane>";
    };
    std::ofstream(m_image + "/System/Page/Reports.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"102\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\">"
           "<Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" "
           "PaneNo=\"3\" Zoom=\"0\" Name=\"Reports\"/><PageRule Content=\"\"/>"
        << frame(0, "1,1,332,999", 13, "LinkAddr=\"about:blank\" ShowScroll=\"0\"")
        << frame(1, "334,1,665,999", 14, "ShowType=\"0\" ShowTitle=\"1\"") << frame(2, "667,1,999,999", 15, ("Layout=\"" + std::to_string(nQuickLayout) + "\"").c_str())
        << "</Pages></Page>\n";
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Reports.xml");
  }
};

TEST_F(ReportPanesRunTest, APageOfTheThreeReportPanesInitialisesEach) {
  WritePage(3);
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool user = WaitForLog("CUserPaneWnd::InitPane - CUserHtmlSink, key pools started", programrun::kLimitMs);
  const bool match = WaitForLog("CMatchReportPaneWnd::InitPane - show type 0", programrun::kLimitMs);
  const bool quick = WaitForLog("CQuickReportPaneWnd::InitPane - layout 3, view", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  EXPECT_TRUE(user) << log;
  EXPECT_TRUE(match) << log;
  EXPECT_TRUE(quick) << log;
  EXPECT_EQ(log.find("view none"), std::string::npos) << "layout 3 shows the holdings view";
}

// Layout 6 is reached only by a page that stores it: the web page view.
TEST_F(ReportPanesRunTest, APageInLayoutSixShowsTheWebPageView) {
  WritePage(6);
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool quick = WaitForLog("CQuickReportPaneWnd::InitPane - layout 6, view CQuickReportWebDlg", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(quick) << Log();
}

}  // namespace
