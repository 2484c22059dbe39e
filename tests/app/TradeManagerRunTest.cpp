// The program itself starts and ends the trade manager: a copy of the install
// image run headless, its log read afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "InstallImage.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string LogText(const std::string& image) {
  std::string all;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(image + "/Log", ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    all += ss.str();
  }
  return all;
}

TEST(TradeManagerRun, TheProgramStartsAndEndsTheTradeManagerWithItsServices) {
  zephtest::TempDir dir;
  zephtest::ScopedEnv lsan("LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP);
  const std::string image = dir.file("image");
  fs::create_directories(image);
  zephtest::PlaceInstallFiles(image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so", "zeph.ini"});
  // The phases' timing lines are debug lines (level 256): the log keeps them here.
  {
    std::ifstream in(image + "/zeph.ini");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string ini = ss.str();
    const size_t at = ini.find("LogLevel=255");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 12, "LogLevel=511");
    fs::remove(image + "/zeph.ini");
    std::ofstream(image + "/zeph.ini") << ini;
  }
  programrun::CopySimFiles(image);
  const pid_t pid = programrun::Start(image, {"--screenshot", dir.file("shot.png")});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(programrun::Wait(pid), 0);
  const std::string log = LogText(image);
  // The frame manager starts the trading library after the managers' start, and each main frame has a
  // trade pane per service of the simulated broker.
  for (const char* line : {"MgrQuill InitPre", "MgrQuill InitPos", "MgrQuill TermPre", "MgrQuill TermPos",
                           "CFrameMgr::Init - trading library started, 4 services", "CTradePaneMgr::CreateTradePanes - 4 trade panes",
                           "TSDLL Init OK Enc=1 EncMethod=M2"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  for (const char* line : {"QuillPInit fails", "Tracker Init fails", "QuillPGetTSInfo fails", "KorrAddTS() fail",
                           "InitPre Failed", "CFrameMgr::Init - the", "CStockMgr2: the window was not made"})
    EXPECT_EQ(log.find(line), std::string::npos) << line;
}

}  // namespace
