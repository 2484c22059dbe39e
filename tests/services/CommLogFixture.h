#pragma once
// The history's and the logs' files in a folder of the test's own, on a clock
// the test sets, with the region library's texts.
#include <gtest/gtest.h>

#include <CommLog.h>
#include <zwin/Path.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RegionResources.h"
#include "TempDir.h"

namespace zephtest {

class LogFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDataRoot(zwin::ToWinPath(m_dir.path()).c_str());
    SetNow(2026, 12, 19, 10, 30, 0);
    SetLogClock([this] { return m_now; });
  }
  void TearDown() override {
    SetLogClock(nullptr);
    SetProgramDataRoot("");
  }
  void SetNow(int y, int mo, int d, int h, int mi, int s) { m_now = COleDateTime(y, mo, d, h, mi, s); }
  std::string Path(const std::string& relative) const { return m_dir.file(relative); }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(Path(relative), std::ios::binary) << bytes;
  }

  TempDir m_dir;
  COleDateTime m_now;
  RegionResourceScope m_region;
};

}  // namespace zephtest
