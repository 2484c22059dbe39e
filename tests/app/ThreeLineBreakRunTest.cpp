// The three-line break in the running program: a K-chart page whose day
// chart has main chart type 6 opens on 2330.TW with the lines built from the
// symbol's days and painted with their price range and time labels.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class ThreeLineBreakRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("TLB-run1");
  }
  // A system page of one K-chart pane whose day chart is the three-line break.
  void WritePage(const char* name) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"109\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\" "
           "System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" RotateTimer=\"3\"><Pages Index=\"0\"><SymbolList Index=\"0\"/>"
           "<TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" "
           "Name=\"T\" ShowCrossLine=\"0\"/><PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" "
           "MultiSync=\"0\" AssignTab=\"0\" ShowTab=\"1\" Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes "
           "Index=\"0\"><Param Rect=\"1,1,999,999\" Mode=\"10\" SyncID=\"-1\"/><Mode Index=\"10\" Init=\"1\" "
           "ShowTitle=\"1\" Freq=\"8\" LockSymbol=\"0\"><Chart Index=\"8\" Type=\"6\" TLB=\"3\"/></Mode></Modes></Pane></Pages></Page>\n";
    SaveSystemPage(name, xml.str());
  }
};

}  // namespace

TEST_F(ThreeLineBreakRunTest, TheDayChartOpensAsLinesWithTheirRangeAndTimeLabels) {
  WritePage("KLineTLB.xml");
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\KLineTLB.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool loaded = WaitForLog("CTLBChartWnd::LoadData - 2330.TW: ", programrun::kLimitMs);
  const bool painted = loaded && WaitForLog("CTLBChartWnd::Paint - lines ", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  ASSERT_TRUE(painted) << log;
  int lines = 0, bars = 0;
  const size_t at = log.find("CTLBChartWnd::LoadData - 2330.TW: ");
  ASSERT_EQ(std::sscanf(log.c_str() + at, "CTLBChartWnd::LoadData - 2330.TW: %d lines of %d bars", &lines, &bars), 2);
  EXPECT_GT(lines, 10);
  EXPECT_GT(bars, lines) << "a line takes one bar or more";
  // A view wider than the first read's lines reads more bars before it paints.
  if (const size_t more = log.rfind("CTLBChartWnd::ExtendToSlots - "); more != std::string::npos) {
    int slots = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + more, "CTLBChartWnd::ExtendToSlots - %d lines of %d bars for %d slots", &lines,
                          &bars, &slots),
              3);
  }
  int first = 0, last = 0, labels = 0;
  double lo = 0, hi = 0;
  const size_t p = log.find("CTLBChartWnd::Paint - lines ");
  ASSERT_EQ(std::sscanf(log.c_str() + p, "CTLBChartWnd::Paint - lines %d..%d shown, range %lf to %lf, %d time labels",
                        &first, &last, &lo, &hi, &labels),
            5);
  EXPECT_EQ(last, lines - 1) << "the newest lines are shown";
  EXPECT_GT(last - first, 5);
  EXPECT_GT(hi, lo);
  EXPECT_GT(lo, 0);
  EXPECT_GT(labels, 0);
  EXPECT_EQ(log.find("CTAChartWnd::LoadData - 2330.TW"), std::string::npos) << "no candle chart on this page";
}
