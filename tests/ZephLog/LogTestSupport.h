#pragma once
// Shared fixture of the log tests: a private log folder and key folder and a
// clock the test sets.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "LogClock.h"
#include "TempDir.h"
#include "ZephLog.h"

namespace logtest {

inline std::atomic<long long> g_nowMs{0};
inline long long FakeNow() { return g_nowMs.load(); }

// Local time in milliseconds.
inline long long LocalMs(int y, int mon, int d, int h, int min, int s, int ms = 0) {
  tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = min;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return static_cast<long long>(mktime(&t)) * 1000 + ms;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline long Tid() { return static_cast<long>(syscall(SYS_gettid)); }

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nowMs = LocalMs(2024, 3, 10, 12, 0, 0, 250);
    zephlog::SetClockForTest(&FakeNow);
  }
  void TearDown() override {
    ZephLogFini();
    zephlog::SetClockForTest(nullptr);
  }

  // The file of a log name for the day the clock shows now.
  std::string DayFile(const std::string& name) const {
    return logDir + "/" + name + std::to_string(zephlog::LocalDay(g_nowMs)) + ".log";
  }
  // The line the library writes now from this thread.
  std::string Line(const std::string& source, const char* level, const std::string& text) const {
    time_t secs = static_cast<time_t>(g_nowMs / 1000);
    tm local{};
    localtime_r(&secs, &local);
    char head[64];
    std::snprintf(head, sizeof head, " %02d:%02d:%02d.%03d %s [%ld] ", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(g_nowMs % 1000), level, Tid());
    return source + head + text + "\n";
  }

  zephtest::TempDir tmp;
  zephtest::ScopedEnv configDir{"ZEPH_CONFIG_DIR", tmp.file("config")};
  std::string logDir = tmp.file("Log");
};

}  // namespace logtest
