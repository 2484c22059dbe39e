// The single-symbol windows in the running program: the menu's tick page
// shows the chart's place, the quote table and time and sales; the
// time-and-sales module opens as view 19 and its list follows the market;
// the Hong Kong module (16) lays out its ten boxes for a Hong Kong share and
// shows its notice for another market's symbol.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class TickModuleRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("T1ck-module-run");
  }
  // Starts on the address, waits for the lines in order, stops the program.
  std::string RunUntil(const std::string& address, const std::vector<std::string>& lines) {
    SetTab0StartPage(address);
    const pid_t pid = programrun::Start(m_image, {});
    EXPECT_GT(pid, 0);
    size_t from = 0;
    for (const std::string& line : lines) {
      if (!WaitForLog(line, programrun::kLimitMs, from)) {
        ADD_FAILURE() << "no \"" << line << "\"";
        break;
      }
      from = Log().find(line, from) + line.size();
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    return Log();
  }
};

}  // namespace

TEST_F(TickModuleRunTest, TheTickPageShowsTheQuoteTableAndTimeAndSales) {
  const std::string log = RunUntil("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW",
                                   {"CTickPaneWnd::ShowLayout - layout 4: kinds 1 2 3"});
  EXPECT_NE(log.find("layout 4: kinds 1 2 3"), std::string::npos) << log;
}

TEST_F(TickModuleRunTest, TheModuleOpensViewNineteenAndFollowsTrades) {
  const std::string log = RunUntil("module://19?2330.TW", {"CTickTSModuleWnd - 2330.TW: ", "CTickTSModuleWnd - 2330.TW: "});
  // Two counts: the first load, then a later trade's.
  const std::string line = "CTickTSModuleWnd - 2330.TW: ";
  const size_t first = log.find(line), second = log.find(line, first + 1);
  ASSERT_NE(second, std::string::npos) << log;
  const int a = std::atoi(log.c_str() + log.find(" of ", first) + 4), b = std::atoi(log.c_str() + log.find(" of ", second) + 4);
  EXPECT_GT(b, a);
  EXPECT_EQ(log.find("RegisterModuleViews - CTickTSBaseModuleWnd is missing"), std::string::npos);
}

TEST_F(TickModuleRunTest, ModuleSixteenLaysOutTheTenBoxesOfAHongKongShare) {
  const std::string log = RunUntil("module://16?0700.HK", {"CHKPageWnd::LayoutChildren - 0700.HK: 10 boxes"});
  EXPECT_EQ(log.find("is no Hong Kong security"), std::string::npos) << log;
  EXPECT_EQ(log.find("module 16 has no view"), std::string::npos);
}

TEST_F(TickModuleRunTest, ModuleSixteenShowsItsNoticeForAnotherMarketsSymbol) {
  const std::string log = RunUntil("module://16?2330.TW", {"CHKModuleViewWnd - 2330.TW is no Hong Kong security"});
  EXPECT_NE(log.find("is no Hong Kong security"), std::string::npos) << log;
}
