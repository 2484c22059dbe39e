// The single-symbol pane's information pages in the running program: a tick
// page whose chosen kind is the institutional page loads the configured
// address for the symbol with the user's header lines.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TickPageXml.h"

namespace {

class TickHtmlPagesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("T1ck-html-run");
  }
};

}  // namespace

TEST_F(TickHtmlPagesRunTest, TheInstitutionalTabLoadsItsPageWithTheUsersHeaderLines) {
  SaveSystemPage("Tick.xml", programrun::TickPageXml(10));
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CTickHtmlSink - page 3: http://";
  const bool seen = WaitForLog(line, 90000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(seen) << log;
  const size_t at = log.find(line);
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  EXPECT_NE(entry.find(".sim/Info/Page.aspx?page=3&type=1&sub=0&symbol=2330.TW ("), std::string::npos) << entry;
  const int lines = std::atoi(entry.c_str() + entry.rfind('(') + 1);
  EXPECT_GE(lines, 1) << "the user's header lines go to the broker's host: " << entry;
}
