// The news pane through the program's start-up: the shipped news page (kind
// 11) loads the simulated news desk's headlines once the user is logged in.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class NewsPaneRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("News-run1");
    // The shipped page of 資訊 → 即時新聞: one news pane, titles over the article.
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\News.xml");
  }
};

TEST_F(NewsPaneRunTest, ANewsPageShowsTheDesksHeadlines) {
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CNewsPaneWnd::LoadHeadlines - ";
  const bool loaded = WaitForLog(line, programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  const size_t at = log.rfind(line);
  EXPECT_GT(std::atoi(log.c_str() + at + line.size()), 0) << log.substr(at, 80);
}

}  // namespace
