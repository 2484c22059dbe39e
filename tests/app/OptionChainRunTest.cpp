// The option chain board through the program's start-up: 報價 → 選擇權's
// system page opens the chain of the simulated TXO series, the settings
// load as shipped, and the chain follows the simulated market's quotes.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class OptionChainRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("0ption-chain");
  }
};

TEST_F(OptionChainRunTest, TheOptionPageOpensTheTxoChainAndFollowsTheMarket) {
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool built = WaitForLog("COptionPaneWnd::RebuildChain - TSE.TW: ", 120000);
  const bool quoted = built && WaitForLog("COptionPaneWnd::RepaintRowOf - TXO", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(built) << log;
  EXPECT_NE(log.find(" 51 strikes"), std::string::npos) << "22000 to 24000 by 100, to 30000 by 200";
  EXPECT_TRUE(quoted) << "a visible series' quote reaches its row";
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
}

// The shipped page with other settings of its option frame, as a system page.
std::string OptionPageWith(const std::string& attrs) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<Page Version=\"109\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\" System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" "
         "RotateTimer=\"3\"><Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/>"
         "<Param Size=\"1000,1000\" Active=\"0\" PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" Name=\"O\" ShowCrossLine=\"0\"/>"
         "<PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" MultiSync=\"0\" AssignTab=\"0\" "
         "ShowTab=\"1\" Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes Index=\"0\">"
         "<Param Rect=\"1,1,999,999\" Mode=\"6\" SyncID=\"-1\"/><Mode Index=\"6\" Init=\"1\" SymbolID=\"TSE.TW\" "
         "Type=\"1\" CycleMode=\"0\" CycleSec=\"10\" TitleID=\"49,50,48,78,51,52\" " +
         attrs + "/></Modes></Pane></Pages></Page>";
}

// The lower area on: the first call and put of the chain go to their quote panes.
TEST_F(OptionChainRunTest, TheLowerQuotePanesShowTheChainsFirstSeries) {
  SaveSystemPage("Option.xml", OptionPageWith("ShowType=\"1\" ShowQuote=\"1\""));
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool call = WaitForLog("COptionPaneWnd::SendLowerPaneSymbol - the call quote pane shows TXO", 120000);
  const bool put = call && WaitForLog("COptionPaneWnd::SendLowerPaneSymbol - the put quote pane shows TXO", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  EXPECT_TRUE(call) << Log();
  EXPECT_TRUE(put);
}

// The spread board: its rows' legs are subscribed and a spread's value follows their quotes.
TEST_F(OptionChainRunTest, TheSpreadBoardComputesItsRowsFromTheLegsQuotes) {
  SaveSystemPage("Option.xml", OptionPageWith("ShowType=\"4\" SpreadQuoteType=\"1\""));
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool shown = WaitForLog("a spread row's value shown", 120000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  EXPECT_TRUE(shown) << Log();
}

}  // namespace
