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
#include "ProgramRun.h"
#include "TempDir.h"
#include "sim/Accounts.h"

namespace fs = std::filesystem;

namespace {

class KChartIndicatorsRunTest : public testing::Test {
 protected:
  void SetUp() override {
    m_image = m_dir.file("image");
    fs::create_directories(m_image);
    for (const char* f : {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zephCommon.dll"})
      fs::copy_file(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + f, m_image + "/" + f);
    fs::copy(std::string(ZEPH_TEST_INSTALL_DIR) + "/System", m_image + "/System", fs::copy_options::recursive);
    programrun::CopySimFiles(m_image);
    std::ofstream(m_image + "/zeph.ini", std::ios::binary) << "[Log]\nLogLevel=511\nLogEncrypt=0\n";
    const char kPassword[] = "Ind1cator-run";
    std::ofstream(m_image + "/Sim/Accounts.xml", std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"u1\" name=\"U\" fullId=\"u1@sim\" "
           "folder=\"u1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" password=\""
        << sim::Accounts::HashPassword(kPassword, 1000) << "\"/>\n</Accounts>\n";
    ASSERT_EQ(zephtest::RunChild("SeedRememberedLogin", {"u1", kPassword}), 0);
  }

  // Tab 0 starts on the page of the address.
  void StartOn(const std::string& address) {
    std::string config = zephtest::ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML");
    const size_t map = config.find("<Map ID=\"1700\"");
    ASSERT_NE(map, std::string::npos);
    const size_t url = config.find("Url=\"", config.find("<Node ", map));
    ASSERT_NE(url, std::string::npos);
    config.replace(url + 5, config.find('"', url + 5) - url - 5, address);
    std::ofstream(m_image + "/PELOWEND.XML", std::ios::binary | std::ios::trunc) << config;
  }

  std::string Log() const { return zephtest::ReadTree(m_image + "/Log"); }

  bool WaitForLog(const std::string& text, long ms) const {
    const long end = programrun::NowMs() + ms;
    while (Log().find(text) == std::string::npos) {
      if (programrun::NowMs() > end) return false;
      usleep(20000);
    }
    return true;
  }

  zephtest::TempDir m_dir;
  std::string m_image;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  zephtest::ScopedEnv m_lsan{"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP};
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
  const bool loaded = WaitForLog("CTAChartWnd::LoadData - 2330.TW", 90000) && WaitForLog(line, 30000);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid, 30000), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  // The last load's line names every indicator with its newest value.
  const size_t at = log.rfind(line);
  const std::string entry = log.substr(at, log.find('\n', at) - at);
  for (const char* id : {"main:3001=", "main:3002=", "main:3003=", "sub:2001=", "sub:1004=", "sub:1002="}) {
    const size_t p = entry.find(id);
    ASSERT_NE(p, std::string::npos) << id << " in " << entry;
    const double v = std::atof(entry.c_str() + p + std::char_traits<char>::length(id));
    EXPECT_NE(v, -2147483648.0) << id << " has a value at the newest bar: " << entry;
  }
  EXPECT_EQ(entry.find("sub:1001"), std::string::npos) << "the fourth sub chart starts hidden";
  EXPECT_EQ(entry.find("main:3004"), std::string::npos) << "the settings show the first three averages";
}
