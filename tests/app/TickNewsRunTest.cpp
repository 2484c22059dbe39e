// The single-symbol pane's news list in the running program: a tick page
// whose chosen kind is the news list lists the symbol's news of the
// simulated market's last 31 days.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class TickNewsRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("T1ck-news-run");
  }
};

}  // namespace

TEST_F(TickNewsRunTest, TheNewsTabListsTheSymbolsNews) {
  SaveSystemPage("Tick.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                 "<Page Version=\"109\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\" System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" "
                 "RotateTimer=\"3\"><Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/>"
                 "<Param Size=\"1000,1000\" Active=\"0\" PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" Name=\"T\" ShowCrossLine=\"0\"/>"
                 "<PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" MultiSync=\"0\" AssignTab=\"0\" "
                 "ShowTab=\"1\" Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes Index=\"0\">"
                 "<Param Rect=\"1,1,999,999\" Mode=\"1\" SyncID=\"-1\"/><Mode Index=\"1\" Init=\"1\" LockSymbol=\"0\" "
                 "ShowTitle=\"1\" Layout=\"4\" Subchart=\"9\" ShowTab=\"1\" Chart=\"1\" YScale=\"1\" Percent=\"5\" "
                 "YScaleL=\"0\" YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"1\" Volume=\"2\" "
                 "VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\"/></Modes></Pane></Pages></Page>");
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  // The quote's day is known once the data login is through.
  const std::string line = "CTickNewsWnd - 2330.TW to 2";
  const bool seen = WaitForLog(line, 90000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(seen) << log;
  const size_t at = log.find(line);
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  const size_t h = entry.find(": ");
  ASSERT_NE(h, std::string::npos) << entry;
  const int headlines = std::atoi(entry.c_str() + h + 2);
  const size_t c = entry.find(", ", h);
  ASSERT_NE(c, std::string::npos) << entry;
  const int history = std::atoi(entry.c_str() + c + 2);
  EXPECT_GT(headlines + history, 0) << "the simulated market has news of the symbol: " << entry;
}
