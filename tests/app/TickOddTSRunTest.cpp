// The odd-lot time and sales in the running program: a tick page in layout 1
// with kind 45 opens on the list its settings saved (the simulated matching).
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class TickOddTSRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("0ddTS-run");
  }
  // The shipped tick page with the pane's layout and settings replaced, its sum renewed.
  void WritePage(const char* name, const std::string& mode) {
    std::string xml = zephtest::ReadAll(m_image + "/System/Page/Tick.xml");
    const std::string from = "Layout=\"4\" Subchart=\"3\"";
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, from.size(), mode);
    const size_t sum = xml.find(" CheckSum=\"");
    ASSERT_NE(sum, std::string::npos);
    xml.erase(sum, xml.find('"', sum + 11) + 1 - sum);
    SaveSystemPage(name, xml);
  }
};

}  // namespace

TEST_F(TickOddTSRunTest, ATickPageOfKindFortyFiveOpensOnTheSavedList) {
  WritePage("OddTS.xml", "Layout=\"1\" Subchart=\"45\" OddTSSimulate=\"1\"");
  if (HasFailure()) return;
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\OddTS.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool shown = WaitForLog("CTickPaneWnd::ShowLayout - layout 1: kinds 45", programrun::kLimitMs) &&
                     WaitForLog("CTickTSOddWnd - 2330: list 59, ", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(shown) << Log();
  EXPECT_EQ(Log().find("CTickTSOddWnd - 2330: list 58"), std::string::npos) << "the real list was not asked for";
}
