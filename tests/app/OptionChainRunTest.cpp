// The option chain board through the program's start-up: 報價 → 選擇權's
// system page opens the chain of the simulated TXO series, the settings
// load as shipped, and the chain follows the simulated market's quotes. On
// the desktop back end a spread row's order cell fills the futures trade
// pane's combination form, and 檔案 → 列印... prints the board to a PDF.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"
// Last: X11's macros (None, Bool, Status) would clash with the headers above.
#include "DesktopRun.h"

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
  const bool built = WaitForLog("COptionPaneWnd::RebuildChain - TSE.TW: ", programrun::kLimitMs);
  const bool quoted = built && WaitForLog("COptionPaneWnd::RepaintRowOf - TXO", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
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
  const bool call = WaitForLog("COptionPaneWnd::SendLowerPaneSymbol - the call quote pane shows TXO", programrun::kLimitMs);
  const bool put = call && WaitForLog("COptionPaneWnd::SendLowerPaneSymbol - the put quote pane shows TXO", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(call) << Log();
  EXPECT_TRUE(put);
}

// The spread board: its rows' legs are subscribed and a spread's value follows their quotes.
TEST_F(OptionChainRunTest, TheSpreadBoardComputesItsRowsFromTheLegsQuotes) {
  SaveSystemPage("Option.xml", OptionPageWith("ShowType=\"4\" SpreadQuoteType=\"1\""));
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool shown = WaitForLog("a spread row's value shown", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(shown) << Log();
}

// ---- on the desktop back end

class OptionChainDesktopRunTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zephtest::PlaceInstallFiles(m_image, {"PELOWEND.XML"});
    RememberUser("0ption-chain");
  }
  // The program on the option page until line shows; the main frame found.
  void StartOn(const std::string& page, const std::string& line) {
    SaveSystemPage("Option.xml", page);
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Option.xml");
    ASSERT_NO_FATAL_FAILURE(StartInImage());
    ASSERT_TRUE(WaitForLog(line, programrun::kLimitMs)) << Log();
    usleep(2000000);  // the page's first paint
    for (const long end = programrun::NowMs() + 30000; !m_main.found && programrun::NowMs() < end; usleep(100000))
      m_main = Find(DefaultRootWindow(m_dpy), 3);
    ASSERT_TRUE(m_main.found);
  }
  Shown m_main;
};

// The spread board's bull call spreads (calls, buy the lower strike): the
// trade pane switched to 模擬期貨, a double click on the first row's order
// cell fills its combination form with both legs, buy and sell, at the net premium.
TEST_F(OptionChainDesktopRunTest, ASpreadRowsOrderCellFillsTheCombinationForm) {
  ASSERT_NO_FATAL_FAILURE(
      StartOn(OptionPageWith("ShowType=\"4\" SpreadQuoteType=\"1\""), "a spread row's value shown"));
  const int right = m_main.x + m_main.width, bottom = m_main.y + m_main.height;
  // The trade pane's switch button; its menu, once up: 模擬期貨 (above 模擬海外
  // and 模擬網路下單). The order cell is clicked once the menu has gone.
  const int menus = ShownCount(true, "");
  Click(right - 445, bottom - 9);
  ASSERT_TRUE(programrun::WaitUntil([&] { return ShownCount(true, "") > menus; }, programrun::kLimitMs)) << "the switch menu";
  usleep(300000);  // the menu's items laid out under the pointer
  Click(right - 444, bottom - 77);
  ASSERT_TRUE(programrun::WaitUntil([&] { return ShownCount(true, "") <= menus; }, programrun::kLimitMs)) << "the menu closes";
  usleep(1700000);  // the pane's new service
  const size_t mark = Log().size();
  Click(m_main.x + 540, m_main.y + 284, 2);  // the first row's 價差下單 cell
  ASSERT_TRUE(WaitForLog("CTradePane::PutOrder - ", programrun::kLimitMs, mark)) << Log().substr(mark);
  const std::string log = Log().substr(mark);
  const size_t sent = log.find("CSpreadQuoteGrid::SendSpreadOrder - B TXO");
  ASSERT_NE(sent, std::string::npos) << log;
  const std::string line = log.substr(sent, log.find('\n', sent) - sent);
  EXPECT_NE(line.find(", S TXO"), std::string::npos) << line;
  EXPECT_NE(line.find("C"), std::string::npos) << "two calls: " << line;
  EXPECT_NE(log.find("CTradePane::PutOrder - \xBD\xC6\xA6\xA1\xB3\xE6\xA4\x55\xB3\xE6 takes TXO"), std::string::npos)
      << "the combination form (複式單下單) takes both legs: " << log;
}

// 檔案 → 列印... on the chain, the desktop's file printer: the PDF's page
// holds the board's picture (its dark background and the chain's green and red figures).
TEST_F(OptionChainDesktopRunTest, FilePrintPutsTheChainIntoAPdf) {
  ASSERT_NO_FATAL_FAILURE(StartOn(OptionPageWith("ShowType=\"1\""), "COptionPaneWnd::RepaintRowOf - TXO"));
  PrintToFile(m_main.x, m_main.y);
  const std::string pdf = m_image + kOutputPdf;
  ASSERT_FALSE(FinishedPdf().empty()) << "the PDF was not finished";
  const std::string ppm = m_dir.file("page");
  ASSERT_EQ(std::system(("pdftoppm -r 30 -singlefile " + pdf + " " + ppm + " >/dev/null 2>&1").c_str()), 0);
  const std::string image = zephtest::ReadAll(ppm + ".ppm");
  // P6, width, height, 255, then the RGB bytes.
  int w = 0, h = 0, max = 0, used = 0;
  ASSERT_EQ(std::sscanf(image.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used), 3);
  const size_t start = static_cast<size_t>(used) + 1;
  ASSERT_GE(image.size(), start + static_cast<size_t>(w) * h * 3);
  int dark = 0, green = 0, red = 0;
  for (size_t i = start; i + 2 < start + static_cast<size_t>(w) * h * 3; i += 3) {
    const int r = static_cast<unsigned char>(image[i]), g = static_cast<unsigned char>(image[i + 1]),
              b = static_cast<unsigned char>(image[i + 2]);
    dark += r < 40 && g < 40 && b < 40;
    green += g > 150 && r < 100 && b < 100;
    red += r > 150 && g < 100 && b < 100;
  }
  EXPECT_GT(dark, w * h / 20) << "the board's background";
  EXPECT_GT(green, 20) << "falling figures";
  EXPECT_GT(red, 5) << "rising figures";
}

}  // namespace
