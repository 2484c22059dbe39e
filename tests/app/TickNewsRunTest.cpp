// The single-symbol pane's news list in the running program: a tick page
// whose chosen kind is the news list lists the symbol's news of the
// simulated market's last 31 days.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TickPageXml.h"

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
  SaveSystemPage("Tick.xml", programrun::TickPageXml(9));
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
