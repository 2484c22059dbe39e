// 個股 → 技術分析 in the running program: the default chart computes its
// shown moving averages over the candles and volume, MACD and KD below, with
// values at the newest bar.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "sim/Accounts.h"

namespace fs = std::filesystem;

namespace {

class KChartIndicatorsRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Ind1cator-run");
  }
  // Tab 0 starts on the page of the address.
  void StartOn(const std::string& address) { SetTab0StartPage(address); }
};

}  // namespace

TEST_F(KChartIndicatorsRunTest, TheDefaultChartComputesItsAveragesAndSubCharts) {
  std::string path = "Z:" + m_image;
  std::replace(path.begin(), path.end(), '/', '\\');
  StartOn("page://" + path + "\\System\\Page\\KLine.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CTAObj::Load - indicators:";
  // The 2330.TW load follows the empty chart's first one.
  const bool loaded = WaitForLog("CTAChartWnd::LoadData - 2330.TW", programrun::kLimitMs) && WaitForLog(line, programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  // The last load's line names every indicator with its newest value.
  const size_t at = log.rfind(line);
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  for (const char* id : {"main:3001=", "main:3002=", "main:3003=", "main:3004=", "sub:2001=", "sub:1004=", "sub:1002="}) {
    const size_t p = entry.find(id);
    ASSERT_NE(p, std::string::npos) << id << " in " << entry;
    const double v = std::atof(entry.c_str() + p + std::char_traits<char>::length(id));
    EXPECT_NE(v, -2147483648.0) << id << " has a value at the newest bar: " << entry;
  }
  EXPECT_EQ(entry.find("sub:1001"), std::string::npos) << "the fourth sub chart starts hidden";
  EXPECT_EQ(entry.find("main:3005"), std::string::npos) << "the settings show the first four averages";
}
