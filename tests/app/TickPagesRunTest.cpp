// The single-symbol pane's information pages and news list in the running
// program, each a tick page of 2330.TW whose chosen kind is the window:
// the institutional page loads the configured address with the user's
// header lines, the basic data page its own number; the news list lists the
// simulated market's news of it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TickPageXml.h"

namespace {

class TickPagesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("T1ck-pages-run");
  }
  // Runs the program on 2330.TW's tick page of the kind until the log has
  // the line; the log's line from there, empty when it never came.
  std::string RunUntil(int nKind, const std::string& line) {
    SaveSystemPage("Tick.xml", programrun::TickPageXml(nKind));
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
    const pid_t pid = programrun::Start(m_image, {});
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    const bool seen = WaitForLog(line, programrun::kLimitMs);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = Log();
    EXPECT_TRUE(seen) << log;
    if (!seen) return {};
    const size_t at = log.find(line);
    return log.substr(at, log.find('\n', at) - at);
  }
};

}  // namespace

TEST_F(TickPagesRunTest, TheInstitutionalTabLoadsItsPageWithTheUsersHeaderLines) {
  const std::string entry = RunUntil(10, "CTickHtmlSink - page 3: http://");
  ASSERT_FALSE(entry.empty());
  EXPECT_NE(entry.find(".sim/Info/Page.aspx?page=3&type=1&sub=0&symbol=2330.TW ("), std::string::npos) << entry;
  const int lines = std::atoi(entry.c_str() + entry.rfind('(') + 1);
  EXPECT_GE(lines, 1) << "the user's header lines go to the broker's host: " << entry;
}

TEST_F(TickPagesRunTest, TheBasicDataTabLoadsItsInformationPage) {
  const std::string entry = RunUntil(22, "CTickHtmlSink - page 11: http://");
  ASSERT_FALSE(entry.empty());
  EXPECT_NE(entry.find(".sim/Info/Page.aspx?page=11&type=1&sub=0&symbol=2330.TW ("), std::string::npos) << entry;
}

TEST_F(TickPagesRunTest, TheNewsTabListsTheSymbolsNews) {
  // The quote's day is known once the data login is through.
  const std::string entry = RunUntil(9, "CTickNewsWnd - 2330.TW to 2");
  ASSERT_FALSE(entry.empty());
  const size_t h = entry.find(": ");
  ASSERT_NE(h, std::string::npos) << entry;
  const size_t c = entry.find(", ", h);
  ASSERT_NE(c, std::string::npos) << entry;
  const int headlines = std::atoi(entry.c_str() + h + 2), history = std::atoi(entry.c_str() + c + 2);
  EXPECT_GT(headlines + history, 0) << "the simulated market has news of the symbol: " << entry;
}
