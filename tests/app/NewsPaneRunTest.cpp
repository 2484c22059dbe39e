// The news pane through the program's start-up: a page of kind 11 loads the
// simulated news desk's headlines once the user is logged in.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class NewsPaneRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("News-run1");
    // An old-version page (no checksum) with one news pane showing titles over the article.
    std::ofstream(m_image + "/System/Page/News.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"102\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\">"
           "<Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" "
           "PaneNo=\"1\" Zoom=\"0\" Name=\"News\"/><PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" "
           "ShowTab=\"1\"><Modes Index=\"0\"><Param Rect=\"1,1,999,999\" Mode=\"11\" SyncID=\"-1\"/><Mode Index=\"11\" "
           "Init=\"1\" Type=\"2\" ShowDetailWnd=\"1\"/></Modes></Pane></Pages></Page>\n";
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\News.xml");
  }
};

TEST_F(NewsPaneRunTest, ANewsPageShowsTheDesksHeadlines) {
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CNewsPaneWnd::LoadHeadlines - ";
  const bool loaded = WaitForLog(line, 90000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  const size_t at = log.rfind(line);
  EXPECT_GT(std::atoi(log.c_str() + at + line.size()), 0) << log.substr(at, 80);
}

}  // namespace
