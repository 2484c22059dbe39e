// The effect pane through the program's start-up: a page of kind 16 compares
// its main symbol with six others over the simulated market's daily bars
// once the user is logged in.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

// Writes a page file into the image, makes it the start page of tab 0, then runs the program and
// judges the comparison from its log alone. The page has to be in place before the program starts.
class EffectPaneRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Effect-run1");
    // SymbolID gives one symbol and OthersID six, 1 + 6 = the "7 series" the test waits for;
    // changing the list changes that text.
    std::ofstream(m_image + "/System/Page/Effect.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"102\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\">"
           "<Pages Index=\"0\"><SymbolList Index=\"0\"/><TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" "
           "PaneNo=\"1\" Zoom=\"0\" Name=\"Effect\"/><PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" "
           "ShowTab=\"1\"><Modes Index=\"0\"><Param Rect=\"1,1,999,999\" Mode=\"16\" SyncID=\"-1\"/><Mode Index=\"16\" "
           "Init=\"1\" SymbolID=\"2330.TW\" OthersID=\"2317.TW,2454.TW,2303.TW,2882.TW,2002.TW,2412.TW\" "
           "RangeMode=\"0\" RangeType=\"5\"/></Modes></Pane></Pages></Page>\n";
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Effect.xml");
  }
};

TEST_F(EffectPaneRunTest, AnEffectPageComparesSevenSymbols) {
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CEffectPaneWnd::Compare - 7 series";
  // Kept, not asserted here: a fatal check would return before the program is stopped and waited
  // for.
  const bool compared = WaitForLog(line, programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(compared) << log;
  // The last such line counts if there are several; ", fewest 240 bars" after it would give 240.
  const size_t at = log.rfind(line);
  int nFewest = 0;
  ASSERT_EQ(std::sscanf(log.c_str() + at + line.size(), ", fewest %d bars", &nFewest), 1) << log.substr(at, 100);
  EXPECT_GT(nFewest, 100) << "a year of daily bars for every symbol";
}

}  // namespace
