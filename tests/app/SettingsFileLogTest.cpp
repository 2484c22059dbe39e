// The program's log says when its settings file is there but gives nothing:
// unreadable, or empty. Run from a copy of the install image, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "InstallImage.h"
#include "FileText.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

// Starts the program once for each state of zeph.ini, in a fresh image each time, and reads the
// log tree after it has exited. A null expected text marks the control case, where the log must
// hold no complaint about the settings file.
TEST(SettingsFileLogTest, UnreadableOrEmptySettingsAreLogged) {
  struct Case {
    const char* kind;
    const char* logged;
  } cases[] = {{"empty", "zeph.ini is empty; the defaults are used"},
               {"unreadable", "zeph.ini cannot be read; the defaults are used"},
               {"good", nullptr}};
  zephtest::ScopedEnv lsan("LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZEPH_LSAN_SUPP);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    zephtest::TempDir dir;
    const std::string image = dir.file("image");
    fs::create_directories(image);
    zephtest::PlaceInstallFiles(image, {"peloWend", "zephVersion.so", "zephVersionTWCN.so"});
    programrun::CopySimFiles(image);
    const std::string kind = c.kind;
    if (kind == "unreadable") {
      fs::create_directory(image + "/zeph.ini");  // there, but no file to read
    } else {
      // The empty case still makes the file: opening the stream creates it, and writing "" leaves
      // it at zero bytes, which is not the same as a missing file.
      std::ofstream(image + "/zeph.ini", std::ios::binary) << (kind == "good" ? "[Log]\nLogEncrypt=0\n" : "");
    }
    const pid_t pid = programrun::Start(image, {"--screenshot", dir.file("shot.png")});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = zephtest::ReadTree(image + "/Log");
    // Shows that the program got far enough to log. Without this the good case would also pass on
    // an empty log.
    ASSERT_NE(log.find("CzephApp::InitInstance - started"), std::string::npos) << log;
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("CzephApp::InitLog - the settings file"), std::string::npos) << log;
    }
  }
}

}  // namespace
