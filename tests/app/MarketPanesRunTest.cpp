// The market panes through the program's start-up: after the login, page tab
// 0's start page holds the statistics chart pane and the time-and-sales pane
// with their shipped settings (no repair), the chart opens the index, and the
// time-and-sales list takes the simulated market's trades of its list; a
// user's copy of the start page that an earlier build wrote gives way to the
// shipped page.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileText.h"

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class MarketPanesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("M4rket-panes");
  }
  // Starts the program, waits for the time-and-sales list's first trades and
  // ends it; the log, or empty when the list took none.
  std::string RunUntilTradesListed() {
    const pid_t pid = programrun::Start(m_image, {});
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    const bool listed = WaitForLog("ZEVAlertMatchView - first trades listed: ", programrun::kLimitMs);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    EXPECT_TRUE(listed) << Log();
    return listed ? Log() : std::string();
  }
};

TEST_F(MarketPanesRunTest, TheStartPageChartsTheIndexAndListsTheTrades) {
  const std::string log = RunUntilTradesListed();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.find("CAdvPaneWnd::ReloadAll - chart 1, index open"), std::string::npos) << log;
  EXPECT_NE(log.find("ZEVPaneWnd::BuildView - "), std::string::npos);
  EXPECT_EQ(log.find("ZEVPaneWnd::BuildView - 0 symbols"), std::string::npos) << "the weighted stocks' list opens";
  EXPECT_EQ(log.find("(35090)"), std::string::npos) << "the shipped settings load without a repair";
}

// The start page's time-and-sales element as the build before the pane wrote
// it back (Init alone), in the user's copies of every monitor variant.
TEST_F(MarketPanesRunTest, AStartPageSavedByAnEarlierBuildShowsTheShippedPanes) {
  const char* const kNames[] = {"Index.zep", "Index_1024.zep", "Index_800.zep"};
  const char kOldElement[] = "<Mode Index=\"5\" Init=\"1\"/>";
  const std::string package = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/zephCommon.dll");
  const std::string data = m_image + "/User/Data";
  std::filesystem::create_directories(data);
  for (const char* name : kNames) {
    const size_t file = package.find(std::string("name=\"") + name + "\"><![CDATA[");
    ASSERT_NE(file, std::string::npos) << name;
    const size_t start = package.find("<Page ", file), end = package.find("]]>", start);
    std::string page = package.substr(start, end - start);
    const size_t mode = page.find("<Mode Index=\"5\" ");
    ASSERT_NE(mode, std::string::npos) << name;
    page.replace(mode, page.find("/>", mode) + 2 - mode, kOldElement);
    std::ofstream(data + "/" + name, std::ios::binary) << page;
  }
  const std::string log = RunUntilTradesListed();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.find("(35090)"), std::string::npos) << "no pane is left blank with a message";
  EXPECT_NE(log.find("the user's copy does not read whole (a pane's settings); the shipped page replaces it"),
            std::string::npos)
      << log;
  int replaced = 0;
  for (const char* name : kNames)
    if (zephtest::ReadAll(data + "/" + name).find(kOldElement) == std::string::npos) replaced++;
  EXPECT_EQ(replaced, 1) << "the copy opened is the shipped page now";
}

// 報價 → 指數列's page: the index bar opens its six indexes and draws its items.
TEST_F(MarketPanesRunTest, TheIndexBarPageOpensItsIndexes) {
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Bar.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool opened = WaitForLog("CBarPaneWnd::FullRebuild - 14 items shown, 6 indexes open", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(opened) << log;
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

// 報價 → 買賣力道's page: the bid/ask pane tables the market's order flow.
TEST_F(MarketPanesRunTest, TheBidAskPageTablesTheOrderFlow) {
  const std::string config = zephtest::ReadAll(m_image + "/PELOWEND.XML");
  EXPECT_NE(config.find("Url=\"page://[PELO.SYSTEMPAGEFOLDER]\\BidAsk.xml\""), std::string::npos);
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"10:00:00\" speed=\"30\"/>\n";
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\BidAsk.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool opened = WaitForLog(" rows of TSE.TW (series 33)", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(opened) << log;
  const size_t at = log.find("CBidAskPaneWnd::RebuildTable - ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(std::atoi(log.c_str() + at + std::strlen("CBidAskPaneWnd::RebuildTable - ")), 0) << log.substr(at, 80);
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

// 報價 → 訊號看板's page: the board lists the simulated market's alerts of its lists.
TEST_F(MarketPanesRunTest, TheSignalPageListsTheMarketsAlerts) {
  const std::string config = zephtest::ReadAll(m_image + "/PELOWEND.XML");
  EXPECT_NE(config.find("Url=\"page://[PELO.SYSTEMPAGEFOLDER]\\Signal.xml\""), std::string::npos);
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"10:00:00\" speed=\"30\"/>\n";
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Signal.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool listed = WaitForLog("CSignalPaneWnd - first alerts listed: ", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(listed) << log;
  EXPECT_NE(log.find("CSignalPaneWnd::InitPane - 5 alert lists"), std::string::npos);
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

// 報價 → 類股 → 上市類股 / 上櫃類股: the sector pane lists the first listed
// resp. OTC industry's members over that market's index.
TEST_F(MarketPanesRunTest, TheSectorPagesListTheIndustriesMembers) {
  const std::string config = zephtest::ReadAll(m_image + "/PELOWEND.XML");
  struct Case {
    const char* page;
    const char* line;
  };
  for (const Case& c : {Case{"SectorTW.xml", "members of 1,1, index TSE.TW"},
                        Case{"SectorOTC.xml", "members of 1,101, index OTC.TW"}}) {
    SCOPED_TRACE(c.page);
    EXPECT_NE(config.find(std::string("Url=\"page://[PELO.SYSTEMPAGEFOLDER]\\") + c.page + "\""), std::string::npos);
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\" + c.page);
    const size_t from = Log().size();
    const pid_t pid = programrun::Start(m_image, {});
    ASSERT_GT(pid, 0);
    const bool opened = WaitForLog("CSectorPaneWnd::InitPane - ", programrun::kLimitMs, from);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = Log().substr(from);
    ASSERT_TRUE(opened) << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_EQ(log.find("CSectorPaneWnd::InitPane - 0 members"), std::string::npos) << log;
    EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
  }
}

}  // namespace
