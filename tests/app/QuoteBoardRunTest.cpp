// The quote board through the program's start-up: the shipped board page,
// with the message column and the Taiwan alerts chosen, shows its rows and
// marks a row's message cell when the simulated market raises an alert.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "FileText.h"
#include "PageSet.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ScenarioUniverse.h"
#include "sim/ClockSetting.h"
#include "sim/Market.h"

namespace {

class QuoteBoardRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Qu0te-board");
  }

  static int64_t RealNowMs() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }

  // The first alert of the session's day, from 09:05 on, of Taiwan's first
  // five lists on a member of the group: the market the program will run,
  // made here over the same scenario and day. Its time of day, or 0.
  static int FirstAlertOn(const char* group, std::string* symbol) {
    auto u = zephtest::InstallUniverse();
    if (!u) return 0;
    const auto g = std::find_if(u->Groups().begin(), u->Groups().end(),
                                [&](const sim::SymbolGroup& x) { return x.id == group; });
    if (g == u->Groups().end()) return 0;
    sim::Market market(u);
    sim::ClockSetting setting;
    setting.mode = sim::ClockSetting::Mode::Session;
    setting.start = 90500;
    const int64_t from = sim::ApplyClockSetting(market, setting, RealNowMs());
    market.GetClock().SetStepped(from + 4 * 3600 * 1000LL);
    market.Step();
    const int off = u->Exchanges().empty() ? 480 : u->Exchanges().front().utcOffsetMinutes;
    for (const sim::Alert& a : market.GetAlerts()) {
      if (a.timeMs < from || a.symbol < 0 || static_cast<size_t>(a.symbol) >= u->Symbols().size()) continue;
      const sim::Symbol& s = u->Symbols()[static_cast<size_t>(a.symbol)];
      const std::string& id = s.id;
      if (s.exchange != "TW") continue;  // lists 1 to 5 are Taiwan's kinds 1 to 5
      if (std::find(g->members.begin(), g->members.end(), id) == g->members.end()) continue;
      *symbol = id;
      return sim::Clock::LocalTime(a.timeMs, off);
    }
    return 0;
  }

  void TearDown() override {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      programrun::Wait(m_pid, 30000);
    }
  }

  // The shipped board page with the board's settings replaced where the
  // edit names them, written by the page set itself (its check sum).
  std::string WriteBoardPage(const std::string& boardAttrs) {
    const std::string package = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/zephCommon.dll");
    const std::string start = "name=\"QuoteBoard.zep\"><![CDATA[";
    const size_t at = package.find(start);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return "";
    const size_t from = at + start.size();
    std::string text = package.substr(from, package.find("]]>", from) - from);
    const std::string board = "<Mode Index=\"4\" Init=\"1\" ListID=\"2,G03240\"";
    const size_t b = text.find(board);
    EXPECT_NE(b, std::string::npos);
    if (b == std::string::npos) return "";
    text.replace(b, board.size(), "<Mode Index=\"4\" Init=\"1\" " + boardAttrs);
    CXmlDoc in;
    EXPECT_TRUE(in.LoadBuffer(text.data(), text.size()));
    CXmlAttrSet* root = CXmlAttrSet::Create(in, FALSE);
    EXPECT_NE(root, nullptr);
    if (!root) return "";
    CPageSet set;
    const BOOL loaded = set.LoadVersion(root, TRUE);
    root->Release();
    EXPECT_TRUE(loaded);
    set.m_nSystem = 0;
    CXmlDoc out;
    CXmlAttrSet* saved = CXmlAttrSet::Create(out, TRUE, "Page");
    EXPECT_TRUE(saved && set.Save(saved));
    if (saved) saved->Release();
    const std::string path = m_image + "/Board.zep";
    EXPECT_TRUE(out.SaveFile(path.c_str()));
    return "page://" + WindowsImagePath() + "\\Board.zep";
  }

  pid_t m_pid = -1;
};

}  // namespace

TEST_F(QuoteBoardRunTest, TheBoardShowsItsRowsAndAnAlertMarksARowsMessageCell) {
  // The session starts three market minutes before the first alert on one of
  // 權值股's fifty stocks, at four times the pace.
  std::string alerted;
  const int when = FirstAlertOn("LumoSYSLIST1", &alerted);
  ASSERT_GT(when, 0) << "no alert on the group's stocks today";
  const int start = (when / 10000 * 3600 + when / 100 % 100 * 60 + when % 100) - 180;
  char clock[160];
  std::snprintf(clock, sizeof clock,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"%02d:%02d:%02d\" "
                "speed=\"4\"/>\n",
                start / 3600, start / 60 % 60, start % 60);
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc) << clock;
  // 權值股, the message column, Taiwan's first five alerts.
  const std::string address = WriteBoardPage(
      "ListID=\"2,LumoSYSLIST1\" ShowMessageField=\"1\" "
      "CheckedAlertID=\"AL000001.TW,AL000002.TW,AL000003.TW,AL000004.TW,AL000005.TW\"");
  ASSERT_FALSE(address.empty());
  SetTab0StartPage(address);
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  const std::string rows = "CQuotePaneWnd::InitQuoteBuf - list 2,LumoSYSLIST1: ";
  ASSERT_TRUE(WaitForLog(rows, 90000)) << Log();
  {
    const std::string log = Log();
    const size_t at = log.find(rows) + rows.size();
    EXPECT_EQ(std::atoi(log.c_str() + at), 50) << log.substr(at, 40);
    const size_t loaded = log.find("rows, ", at);
    ASSERT_NE(loaded, std::string::npos);
    EXPECT_GT(std::atoi(log.c_str() + loaded + 6), 0) << "the window's rows are loaded";
  }
  // The mark names the row's symbol and the alert's text in the cell.
  const std::string mark = "CQuotePaneWnd - alert mark on row ";
  ASSERT_TRUE(WaitForLog(mark, 120000)) << Log();
  const std::string log = Log();
  const size_t at = log.find(mark) + mark.size();
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  EXPECT_EQ(entry.find(": " + alerted + " "), entry.find(": ")) << entry;
  EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos);
}
