// The component manager's start-up clean-up beside the program: files of the
// message history (MsgRec, MSGREC* only) and the communication log (CommLog,
// its own files only) go once they are more than seven days old, counted on
// the manager's clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppPath.h>
#include <SorrelMgr.h>
#include <zwin/Path.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"MsgRec/MSGREC20240105.dat", "MsgRec/MsgRec.idx", "MsgRec/Notes.txt",
                              "CommLog/0105.log",          "CommLog/trace.txt", "CommLog/old/0101.log"};

constexpr unsigned long long kMinute = 60ull * 10000000ull;
constexpr unsigned long long kWeek = 7ull * 24 * 60 * kMinute;

FILETIME ToFileTime(unsigned long long v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

unsigned long long Now() {
  FILETIME ft;
  ::GetSystemTimeAsFileTime(&ft);
  return (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

class OldFileCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    for (const char* f : kFiles) {
      fs::create_directories(fs::path(m_dir.file(f)).parent_path());
      std::ofstream(m_dir.file(f), std::ios::binary) << "x";
    }
    // Every file above was made before this moment.
    m_made = Now();
  }
  void TearDown() override { g_pAppPath->SetInstallFolderPath(m_oldInstall); }

  // The start-up of a manager whose clock reads 'clock'.
  void StartAt(unsigned long long clock) {
    CSorrelMgr mgr;
    SorrelServices s;
    s.messageBox = [](LPCSTR, UINT) { return 0; };
    s.systemTime = [clock] { return ToFileTime(clock); };
    mgr.SetServices(s);
    mgr.SorrelInitPre(NULL);
    mgr.SorrelTerm();
  }

  std::vector<std::string> Left() const {
    std::vector<std::string> left;
    for (const char* f : kFiles)
      if (fs::exists(m_dir.file(f))) left.push_back(f);
    return left;
  }

  zephtest::TempDir m_dir;
  CString m_oldInstall;
  unsigned long long m_made = 0;
};

TEST_F(OldFileCleanupTest, FilesStayForSevenDaysAndGoAfter) {
  StartAt(m_made + kWeek - kMinute);
  EXPECT_EQ(Left(), (std::vector<std::string>{"MsgRec/MSGREC20240105.dat", "MsgRec/MsgRec.idx", "MsgRec/Notes.txt",
                                              "CommLog/0105.log", "CommLog/trace.txt", "CommLog/old/0101.log"}))
      << "a minute short of seven days";

  StartAt(m_made + kWeek + kMinute);
  // The history keeps what is not its own; the log's sub-folders are not searched.
  EXPECT_EQ(Left(), (std::vector<std::string>{"MsgRec/Notes.txt", "CommLog/old/0101.log"}));
  EXPECT_TRUE(fs::is_directory(m_dir.file("MsgRec")));
  EXPECT_TRUE(fs::is_directory(m_dir.file("CommLog")));
}

}  // namespace
