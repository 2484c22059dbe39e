// The installed-application list with the program's wiring: records read from
// the AppList registry key, setup file names, the download folder's scan of
// partial and complete setups, and starting a program.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <AppInfo.h>
#include <FrameMgr.h>
#include <KorrSim.h>
#include <ServiceWiring.h>
#include <zwin/Path.h>

#include "TempDir.h"
#include "ServiceWiringScope.h"

namespace {

// Per process: the test processes share the registry folder.
const std::string kRootKey = "Software\\ZephTest\\AppInfo" + std::to_string(getpid());
// Holds one subkey for each application; App() writes them and LoadFromRegistry reads them.
const std::string kListKey = kRootKey + "\\AppList";
// These pointers stay valid because the strings they point into are constants of the same file,
// defined above them.
const char* const kRoot = kRootKey.c_str();
const char* const kList = kListKey.c_str();

// Each test gets its own program folder and an empty registry branch. The program's services are
// wired first, then two of them are replaced: the folder, and the message box, which only records
// its text.
class AppInfoTest : public ::testing::Test {
 protected:
  zephtest::TempDir m_dir;  // the program folder

  void SetUp() override {
    m_wiring.emplace();  // the program's version comparison, messages and help
    // Read after the wiring is in place, so the saved set is the wired one, and the copy below
    // keeps every service the test does not replace.
    m_saved = GetAppListServices();
    AppListServices s = m_saved;
    s.programFolder = [this] { return Win(m_dir.path()); };
    // Answers as if OK had been pressed, so a failing launch does not wait for a user.
    s.showAppMessage = [this](LPCSTR text, UINT) {
      m_messages.push_back(text);
      return IDOK;
    };
    SetAppListServices(s);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
  }
  void TearDown() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    // Only the launch test sets this folder, but it is reset after each test.
    KorrSimSetExecFolder(nullptr);
    // The sources above point into this test; later tests get the ones before it.
    SetAppListServices(m_saved);
    // Ends the wiring last, once the services that were saved under it are back.
    m_wiring.reset();
  }
  // Optional, so that SetUp and TearDown fix when the wiring starts and ends, rather than the
  // fixture's construction and destruction.
  std::optional<zephtest::ServiceWiringScope> m_wiring;
  AppListServices m_saved;

  static CString Win(const std::string& posix) { return CString(zwin::ToWinPath(posix).c_str()); }
  std::string Download() const { return m_dir.path() + "/Download"; }

  // The stream is a temporary and closes at the end of its statement, so the file is complete
  // before chmod. The mode is set explicitly because the umask would otherwise limit it.
  void File(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
  }
  // The execute permission is what makes the file count as a program when the list is read.
  void Program(const char* name) { File(m_dir.file(name), "#!/bin/sh\n", 0755); }
  // Writes one application record as the registry holds it: string values under its subkey, and
  // the history as Hist0, Hist1 and so on in a subkey of its own.
  void App(const char* subkey, const std::map<std::string, std::string>& values,
           const std::vector<std::string>& history = {}) {
    HKEY h = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kList) + "\\" + subkey).c_str(), 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // The length of a REG_SZ value includes its terminating zero, hence the one added.
    for (const auto& [name, value] : values)
      ::RegSetValueExA(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD(value.size() + 1));
    if (!history.empty()) {
      HKEY hist = nullptr;
      ASSERT_EQ(::RegCreateKeyExA(h, "History", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hist, nullptr),
                ERROR_SUCCESS);
      // Numbered without gaps, and an empty entry is written too, so the reader has to skip it
      // itself.
      for (size_t i = 0; i < history.size(); i++)
        ::RegSetValueExA(hist, ("Hist" + std::to_string(i)).c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(history[i].c_str()), DWORD(history[i].size() + 1));
      ::RegCloseKey(hist);
    }
    ::RegCloseKey(h);
  }
  // The two programs most cases use: ALPHA 1.2 and GAMMA 9.00.
  void TwoPrograms(CAppInfoMap& map) {
    // The files must exist before the list is loaded, since a record whose executable is missing
    // is left out.
    Program("alpha.bin");
    Program("gamma.bin");
    App("Alpha", {{"Executable", "alpha.bin"}, {"Version", "1.2"}, {"Lang", "CHT"}});
    App("Gamma", {{"Executable", "gamma.bin"}, {"Version", "9.00"}, {"Lang", "CHT"}});
    ASSERT_TRUE(map.LoadFromRegistry(kList));
    ASSERT_EQ(map.GetCount(), 2);
  }
  // Builds the head of a partial download. A valid file is this header followed by exactly
  // dwPresent bytes, so with present 10 it needs ten bytes after it. Version 1.3 is above ALPHA's
  // installed 1.2.
  static std::string Header(const char* key, DWORD present, const char* address, bool marker = true) {
    DOWNLOAD_HEADER h;
    ResetDownloadHeader(&h);
    // Flips a single bit, so the marker is wrong by as little as possible.
    if (!marker) h.marker[0] ^= 1;
    h.dwPresent = present;
    h.dwTotal = 1000;
    std::strcpy(h.szKey, key);
    std::strcpy(h.szVersion, "1.3");
    std::strcpy(h.szLang, "CHT");
    std::strcpy(h.szPath, address);
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
  }
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  std::vector<CString> m_messages;
};

TEST_F(AppInfoTest, RecordsAreReadFromTheRegistryWithConsecutiveCommandIds) {
  Program("alpha.bin");
  Program("gamma.bin");
  File(m_dir.file("plain.txt"), "not a program");  // no execute permission
  // A folder has the execute permission as well, so that alone must not make it a program.
  mkdir(m_dir.file("folder.bin").c_str(), 0755);
  App("Alpha", {{"Executable", "alpha.bin"}, {"Name", "Alpha Quote"}, {"Version", "1.2"}, {"Lang", "CHT"},
                {"InstallDate", "20240101"}, {"CfgFile", "alpha.ini"}},
      {"20240101,3.1,CHT", "20240301,10.00,CHT", "20240401", ""});
  App("Beta", {{"Executable", "abc"}});  // three characters: no record, no id used
  App("Delta", {{"Executable", "plain.txt"}});
  App("Epsilon", {{"Executable", "missing.bin"}});
  App("Eta", {{"Executable", "folder.bin"}});
  App("Gamma", {{"Executable", "gamma.bin"}});  // no Name: the executable is shown
  CAppInfoMap map;
  ASSERT_TRUE(map.LoadFromRegistry(kList));
  ASSERT_EQ(map.GetCount(), 2);
  CAppInfo* alpha = map.FindByKeyName("ALPHA");
  CAppInfo* gamma = map.FindByKeyName("GAMMA");
  ASSERT_TRUE(alpha && gamma);
  EXPECT_EQ(map.FindByKeyName("Alpha"), nullptr);  // key names are kept in upper case
  EXPECT_EQ(alpha->m_nCommandID, 1900);
  // Four refused records have names between Alpha and Gamma, so 1901 shows that none of them used
  // up an id.
  EXPECT_EQ(gamma->m_nCommandID, 1901);
  EXPECT_EQ(alpha->m_strName, CString("Alpha Quote"));
  EXPECT_EQ(gamma->m_strName, CString("gamma.bin"));
  EXPECT_EQ(alpha->m_strVersion, CString("1.2"));
  EXPECT_EQ(alpha->m_strCfgFile, CString("alpha.ini"));
  EXPECT_EQ(alpha->m_nAvailable, 1);
  EXPECT_EQ(alpha->m_nListed, 1);
  // No download is known yet; ScanDownloads fills the header later.
  EXPECT_EQ(alpha->m_header.dwState, 0u);
  // "10.00" contains "0.00": that entry is left out, as is the empty one.
  ASSERT_EQ(alpha->m_history.size(), 2u);
  EXPECT_EQ(alpha->m_history[0].strFirst, CString("20240101"));
  EXPECT_EQ(alpha->m_history[0].strSecond, CString("3.1"));
  EXPECT_EQ(alpha->m_history[1].strFirst, CString("20240401"));
  // An entry without commas is kept, with its whole text as the first part and an empty second
  // one.
  EXPECT_EQ(alpha->m_history[1].strSecond, CString(""));
  CAppInfo other;
  EXPECT_FALSE(map.AddApp(1900, &other)) << "an id that is taken changes nothing";
  EXPECT_EQ(map.FindByKeyName("ALPHA"), alpha);

  CAppInfoMap none;
  EXPECT_FALSE(none.LoadFromRegistry((kRootKey + "\\Missing").c_str()));
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(AppInfoTest, SetupFileNamesArePlainNamesInTheDownloadFolder) {
  // The name is built as key, language, version and the last part of the address, joined by
  // underscores. A query stays in it. An address without a separator, or whose last part is empty,
  // ".." or holds a backslash after the last slash, falls back to ZephSetup.exe. A version with a
  // slash has no fallback: the whole path is refused.
  const struct {
    const char* version;
    const char* address;
    const char* name;  // null: refused
  } cases[] = {
      {"3.3", "http://dl.test/up/Setup_1.exe?v=2", "KEY_CHT_3.3_Setup_1.exe?v=2"},
      {"3.3", "C:\\setups\\peloSetup.exe", "KEY_CHT_3.3_peloSetup.exe"},
      {"3.3", "peloSetup.exe", "KEY_CHT_3.3_ZephSetup.exe"},
      {"3.3", "http://dl.test/up/", "KEY_CHT_3.3_ZephSetup.exe"},
      {"3.3", "http://dl.test/..", "KEY_CHT_3.3_ZephSetup.exe"},
      {"3.3", "http://dl.test/a\\..\\..\\x.exe", "KEY_CHT_3.3_ZephSetup.exe"},
      {"../..", "http://dl.test/x.exe", nullptr},
      {"3/4", "http://dl.test/x.exe", nullptr},
  };
  for (const auto& c : cases) {
    DOWNLOAD_HEADER h;
    ResetDownloadHeader(&h);
    std::strcpy(h.szKey, "KEY");
    std::strcpy(h.szLang, "CHT");
    std::strcpy(h.szVersion, c.version);
    std::strcpy(h.szPath, c.address);
    CString path;
    // A null name in the table means the call must fail; the path is compared only when a name is
    // expected.
    EXPECT_EQ(GetSetupTargetPath(h, path), c.name != nullptr) << c.address;
    if (c.name) {
      EXPECT_EQ(path, Win(Download()) + "\\" + c.name) << c.address;
    }
  }
  // The test never makes this folder itself, so it comes from the calls above.
  struct stat st;
  EXPECT_EQ(stat(Download().c_str(), &st), 0) << "the folder is made when missing";
}

// The download folder holds two kinds of files. A partial one is judged by the header at its start
// and deleted when that does not hold; a complete one is judged by the parts of its name and left
// on disk even when it is not taken.
TEST_F(AppInfoTest, TheScanKeepsResumablePartialsAndNewerCompleteSetups) {
  CAppInfoMap map;
  TwoPrograms(map);
  mkdir(Download().c_str(), 0755);
  const std::string dl = Download() + "/";
  const std::string partial = dl + "ALPHA_CHT_1.3_s.exe" + kDownloadPartialExt;
  File(partial, Header("ALPHA", 10, "http://dl.test/s.exe") + std::string(10, 'x'));
  // Deleted: another marker, a key name of no record, a length that is not present + 576, a short file.
  File(dl + "a" + kDownloadPartialExt, Header("ALPHA", 10, "http://dl.test/a.exe", false) + std::string(10, 'x'));
  // The header is well formed, but the list has no record with this key name.
  File(dl + "b" + kDownloadPartialExt, Header("OMEGA", 10, "http://dl.test/b.exe") + std::string(10, 'x'));
  // One byte more than the header announces: 11 follow it where dwPresent says 10.
  File(dl + "c" + kDownloadPartialExt, Header("ALPHA", 10, "http://dl.test/c.exe") + std::string(11, 'x'));
  File(dl + "d" + std::string(kDownloadPartialExt), "short");
  // 10.00 is newer than 9.00 by number; the others are left where they are.
  const std::string newer = dl + "GAMMA_CHT_10.00_setup.exe";
  // Eleven bytes, which is the size expected in the header further down.
  File(newer, "setup bytes");
  const std::string kept[] = {
      dl + "ALPHA_CHT_1.2_same.exe",                                // equal version
      dl + "ALPHA_CHT_1.1_old.exe",                                 // older
      dl + "ALPHA_CHT_1.10_empty.exe",                              // empty file
      dl + "OMEGA_CHT_9.9_other.exe",                               // no record
      dl + "ALPHA_" + std::string(32, 'C') + "_9.9_long.exe",       // a part longer than its field
      dl + "README",                                                // no extension
  };
  // Only the file named "empty" gets no bytes, so the others are passed over for their names and
  // not for their size.
  for (const std::string& k : kept) File(k, k.find("empty") != std::string::npos ? "" : "x");

  EXPECT_TRUE(map.ScanDownloads());
  CAppInfo* alpha = map.FindByKeyName("ALPHA");
  CAppInfo* gamma = map.FindByKeyName("GAMMA");
  EXPECT_EQ(alpha->m_header.dwState, DWORD(DOWNLOAD_STATE_PARTIAL));
  EXPECT_EQ(alpha->m_header.dwPresent, 10u);
  // For a partial download the path field holds the address it comes from, which is needed to go
  // on with it.
  EXPECT_STREQ(alpha->m_header.szPath, "http://dl.test/s.exe");
  EXPECT_TRUE(Exists(partial));
  for (const char* gone : {"a", "b", "c", "d"}) EXPECT_FALSE(Exists(dl + gone + kDownloadPartialExt)) << gone;
  for (const std::string& k : kept) EXPECT_TRUE(Exists(k)) << k;
  EXPECT_EQ(gamma->m_header.dwState, DWORD(DOWNLOAD_STATE_COMPLETE));
  EXPECT_STREQ(gamma->m_header.szVersion, "10.00");
  EXPECT_STREQ(gamma->m_header.szLang, "CHT");
  EXPECT_STREQ(gamma->m_header.szKey, "GAMMA");
  // For a complete setup the same field holds the local file instead, and present and total are
  // both the file's size.
  EXPECT_EQ(CString(gamma->m_header.szPath), Win(newer));
  EXPECT_EQ(gamma->m_header.dwPresent, 11u);
  EXPECT_EQ(gamma->m_header.dwTotal, 11u);
  EXPECT_EQ(std::strlen(gamma->m_header.szTime), 14u);

  // The complete setup is found, then forgotten; nothing is run.
  CString path;
  // With FALSE the setup is only looked up, so the next call finds it again. With TRUE the state
  // is reset after the lookup, and the third call finds nothing, though the file stays on disk.
  ASSERT_TRUE(map.FindCompletedSetup(path, FALSE));
  EXPECT_EQ(path, Win(newer));
  ASSERT_TRUE(map.FindCompletedSetup(path, TRUE));
  EXPECT_EQ(gamma->m_header.dwState, 0u);
  EXPECT_FALSE(map.FindCompletedSetup(path, FALSE));
  EXPECT_TRUE(Exists(newer));

  // Cancelling drops the partial file and resets the header.
  alpha->CancelSetup();
  EXPECT_FALSE(Exists(partial));
  EXPECT_EQ(alpha->m_header.dwState, 0u);
  // The reset header has its marker again, so it is an empty header rather than a block of zeros.
  EXPECT_EQ(std::memcmp(alpha->m_header.marker, kDownloadHeaderMarker, 8), 0);
  // And a complete one deletes its file; an unlisted record's setup is not offered.
  ASSERT_TRUE(gamma->SetCompletedSetup("10.00", "CHT", Win(newer)));
  // The state is set by hand so that only m_nListed can keep the setup from being offered.
  gamma->m_header.dwState = DOWNLOAD_STATE_COMPLETE;
  gamma->m_nListed = 0;
  EXPECT_FALSE(map.FindCompletedSetup(path, FALSE));
  // Cancelling does not look at m_nListed and removes the file, where FindCompletedSetup with TRUE
  // only forgets it.
  gamma->CancelSetup();
  EXPECT_FALSE(Exists(newer));
}

TEST_F(AppInfoTest, ASetupIsRecordedOnlyWhenEveryTextFitsItsField) {
  CAppInfoMap map;
  TwoPrograms(map);
  CAppInfo* alpha = map.FindByKeyName("ALPHA");
  ASSERT_TRUE(alpha->SetCompletedSetup("1.3.0.1", "CHT", "C:\\d\\a.exe"));  // seven bytes fit
  EXPECT_STREQ(alpha->m_header.szVersion, "1.3.0.1");
  const DOWNLOAD_HEADER before = alpha->m_header;
  EXPECT_FALSE(alpha->SetCompletedSetup("1.3.0.12", "CHT", "C:\\d\\a.exe"));
  EXPECT_FALSE(alpha->SetCompletedSetup("1.4", "CHT-LONG", "C:\\d\\a.exe"));
  EXPECT_FALSE(alpha->SetCompletedSetup("1.4", "CHT", ("C:\\" + std::string(510, 'p')).c_str()));
  // The whole header is compared, because "1.4" would fit by itself: the texts must all be checked
  // before the first one is copied.
  EXPECT_EQ(std::memcmp(&before, &alpha->m_header, sizeof before), 0) << "a refused text changes nothing";
}

TEST_F(AppInfoTest, LaunchPassesTheArgumentAsOneArgumentWithoutAShell) {
  CAppInfoMap map;
  // The launch looks for its program in this folder, so it is pointed at the one the script is
  // written to.
  KorrSimSetExecFolder(m_dir.path().c_str());
  // The script writes the number of arguments and the first one to a temporary name and then
  // renames it, so the test cannot read a half-written file.
  File(m_dir.file("echo.bin"), "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/out.tmp\"\n"
                                "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out\"\n", 0755);
  App("Echo", {{"Executable", "echo.bin"}, {"Name", "Echo"}});
  ASSERT_TRUE(map.LoadFromRegistry(kList));
  CAppInfo* echo = map.FindByKeyName("ECHO");
  ASSERT_NE(echo, nullptr);
  ASSERT_TRUE(echo->Launch("a b;$(touch pwned)"));
  // The program runs on its own after Launch returns, so the result is polled for up to 5 seconds:
  // 250 waits of 20 ms.
  for (int i = 0; i < 250 && !Exists(m_dir.file("out")); i++) usleep(20000);
  std::ifstream in(m_dir.file("out"));
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The leading 1 is the argument count: the space did not split the text, and the semicolon and
  // the $( ) arrived as plain characters.
  EXPECT_EQ(got, "1|a b;$(touch pwned)");
  EXPECT_FALSE(Exists(m_dir.file("pwned")));
  EXPECT_FALSE(echo->Launch("say \"hi\"")) << "a quote would split the argument";

  // With no executable, Launch fails with a message that names the record and its command id.
  echo->m_strExecutable.Empty();
  EXPECT_FALSE(echo->Launch(""));
  // One message in all, so the refusal of the quoted argument above showed none.
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], CString("Error Command Echo(1900)!"));
}

// The frame manager keeps the list: a reload empties it first.
TEST_F(AppInfoTest, TheFrameManagerReloadsItsList) {
  Program("alpha.bin");
  App("Alpha", {{"Executable", "alpha.bin"}});
  CFrameMgr mgr;
  // Loaded twice on purpose: a list that kept its old record would not end with one entry that has
  // the first id, 1900, again.
  ASSERT_TRUE(mgr.ReloadAppList(kList, FALSE));
  ASSERT_TRUE(mgr.ReloadAppList(kList, FALSE));
  ASSERT_EQ(mgr.GetAppList()->GetCount(), 1);
  EXPECT_EQ(mgr.GetAppList()->FindByKeyName("ALPHA")->m_nCommandID, 1900);
}

}  // namespace
