/*
 * Checks that CWinApp registers itself as the application object, keeps its profile the same way
 * in an INI file and in the registry, and parses command lines. One shared set of round trips runs
 * against both stores; a call to SetRegistryKey before them selects the registry. The raw stored
 * form is then checked for each store. The command-line tests replace the __argc and __argv
 * globals for one scope and restore them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "afxwin.h"
#include "zwin/Path.h"

namespace {

// The field must hold a malloc block or NULL, which free accepts. _strdup supplies such a block,
// so the name can be replaced again later.
void SetProfileName(CWinApp& app, const std::string& name) {
  free(const_cast<char*>(app.m_pszProfileName));
  app.m_pszProfileName = _strdup(name.c_str());
}

std::string ReadAll(const std::string& posix) {
  std::ifstream in(posix, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the profile calls that both stores must answer the same way.
void ExpectProfileRoundTrips(CWinApp& app) {
  EXPECT_TRUE(app.WriteProfileString("Window", "Title", "報價 Board"));
  EXPECT_STREQ(app.GetProfileString("Window", "Title"), "報價 Board");
  EXPECT_STREQ(app.GetProfileString("Window", "Missing", "dflt"), "dflt");
  EXPECT_STREQ(app.GetProfileString("Window", "Missing"), "");

  EXPECT_TRUE(app.WriteProfileInt("Window", "Left", -120));
  // GetProfileInt returns an unsigned value, so -120 comes back as a large positive number and
  // needs the cast before the comparison.
  EXPECT_EQ(int(app.GetProfileInt("Window", "Left", 0)), -120);
  EXPECT_EQ(app.GetProfileInt("Window", "Missing", 33), 33u);

  BYTE data[] = {0x12, 0xAB, 0x00, 0xFF};
  EXPECT_TRUE(app.WriteProfileBinary("Window", "Place", data, sizeof(data)));
  LPBYTE back = nullptr;
  UINT n = 0;
  ASSERT_TRUE(app.GetProfileBinary("Window", "Place", &back, &n));
  ASSERT_EQ(n, sizeof(data));
  EXPECT_EQ(memcmp(back, data, n), 0);
  // The caller owns the buffer and releases it with delete[]. The pointer is stale from here on,
  // so the NULL seen after the failed read below must have been written by that call.
  delete[] back;
  EXPECT_FALSE(app.GetProfileBinary("Window", "Nothing", &back, &n));
  EXPECT_EQ(back, nullptr);

  // A NULL value deletes the entry, a NULL entry the whole section.
  EXPECT_TRUE(app.WriteProfileString("Window", "Title", nullptr));
  EXPECT_STREQ(app.GetProfileString("Window", "Title", "gone"), "gone");
  EXPECT_EQ(int(app.GetProfileInt("Window", "Left", 0)), -120);
  EXPECT_TRUE(app.WriteProfileString("Window", nullptr, nullptr));
  EXPECT_EQ(app.GetProfileInt("Window", "Left", 5), 5u);
}

}  // namespace

TEST(CWinApp, BecomesTheApplicationObject) {
  {
    // The inner block ends the app's lifetime early, so the last two checks see what its
    // destructor leaves behind.
    CWinApp app("TestApp");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(AfxGetAppName(), "TestApp");
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_EQ(app.m_nThreadID, GetCurrentThreadId());
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetThread(), nullptr);
}

TEST(CWinApp, ProfileInIniFileWithoutRegistryKey) {
  zephtest::TempDir dir;
  CWinApp app("TestApp");
  SetProfileName(app, zwin::ToWinPath(dir.file("app.ini")));
  ExpectProfileRoundTrips(app);

  // Binary values are text in an INI file: two letters a byte, low nibble first.
  BYTE data[] = {0x12, 0xAB};
  ASSERT_TRUE(app.WriteProfileBinary("Blob", "Data", data, sizeof(data)));
  // Letters count up from A: 0x12 gives 2 then 1, so C and B; 0xAB gives 11 then 10, so L and K.
  EXPECT_NE(ReadAll(dir.file("app.ini")).find("Data=CBLK"), std::string::npos);
}

TEST(CWinApp, ProfileInRegistryWithRegistryKey) {
  zephtest::TempDir dir;
  zephtest::ScopedEnv config("ZEPH_CONFIG_DIR", dir.path());
  CWinApp app("TestApp");
  app.SetRegistryKey("Zeph Test");
  EXPECT_STREQ(app.m_pszRegistryKey, "Zeph Test");
  EXPECT_STREQ(app.m_pszProfileName, "TestApp");
  ExpectProfileRoundTrips(app);

  // The class library's layout and value types.
  ASSERT_TRUE(app.WriteProfileString("Section", "Name", "value"));
  ASSERT_TRUE(app.WriteProfileInt("Section", "Count", 9));
  BYTE blob[] = {1, 2, 3};
  ASSERT_TRUE(app.WriteProfileBinary("Section", "Blob", blob, sizeof(blob)));
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zeph Test\\TestApp\\Section", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // Sizes are in bytes and a string counts its terminator: "value" is 5 characters plus 1.
  struct Expect {
    const char* name;
    DWORD type;
    DWORD size;
  } values[] = {{"Name", REG_SZ, 6}, {"Count", REG_DWORD, 4}, {"Blob", REG_BINARY, 3}};
  for (const Expect& v : values) {
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(key, v.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << v.name;
    EXPECT_EQ(type, v.type) << v.name;
    EXPECT_EQ(size, v.size) << v.name;
  }
  RegCloseKey(key);
  EXPECT_EQ(app.GetProfileInt("Section", "Name", 77), 77u);  // a text is not a number

  ASSERT_TRUE(app.WriteProfileString("Section", nullptr, nullptr));
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zeph Test\\TestApp\\Section", 0, KEY_READ, &key),
            ERROR_SUCCESS);

  HKEY appKey = app.GetAppRegistryKey();
  ASSERT_NE(appKey, nullptr);
  RegCloseKey(appKey);
  HKEY software = NULL;
  // DelRegTree takes an open parent key and the name of the subtree below it, so Software is
  // opened here, not Zeph Test itself.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &software), ERROR_SUCCESS);
  EXPECT_EQ(app.DelRegTree(software, "Zeph Test"), ERROR_SUCCESS);
  RegCloseKey(software);
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zeph Test", 0, KEY_READ, &key), ERROR_SUCCESS);
}

// --- command line ---

namespace {

// Holds the vector as a member because __argv points into its storage. Only the char pointers are
// copied, so the strings must outlive the object, as literals do. Overlapping instances must end
// in reverse order of creation to restore the right values.
class ScopedArgs {
 public:
  explicit ScopedArgs(std::vector<const char*> args) : m_args(std::move(args)), m_oldc(__argc), m_oldv(__argv) {
    // The closing NULL follows the argv convention and is left out of the count: two arguments
    // take three slots.
    m_args.push_back(nullptr);
    __argc = int(m_args.size() - 1);
    __argv = const_cast<char**>(m_args.data());
  }
  ~ScopedArgs() {
    __argc = m_oldc;
    __argv = m_oldv;
  }

 private:
  std::vector<const char*> m_args;
  int m_oldc;
  char** m_oldv;
};

class CRecordingInfo : public CCommandLineInfo {
 public:
  // Logs the parameter before the base class interprets it, so the raw call order is recorded and
  // the parsed fields are still filled in. An exclamation mark stands for bLast.
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override {
    seen += std::string(bFlag ? "flag:" : "arg:") + pszParam + (bLast ? "!" : "") + " ";
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
  }
  std::string seen;
};

}  // namespace

TEST(CCommandLineInfo, ParseCommandLine) {
  // The rows mix both switch characters and different letter case. An unknown switch is skipped,
  // and of two plain arguments the first stays the file name.
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
    BOOL embedded, automated, splash;
  } cases[] = {
      {{"peloWend"}, CCommandLineInfo::FileNew, "", FALSE, FALSE, TRUE},
      {{"peloWend", "/Embedding"}, CCommandLineInfo::FileNew, "", TRUE, FALSE, FALSE},
      {{"peloWend", "-Automation", "x.pg"}, CCommandLineInfo::FileOpen, "x.pg", FALSE, TRUE, FALSE},
      {{"peloWend", "C:\\data\\page.xml"}, CCommandLineInfo::FileOpen, "C:\\data\\page.xml", FALSE, FALSE, TRUE},
      {{"peloWend", "/p", "doc.txt"}, CCommandLineInfo::FilePrint, "doc.txt", FALSE, FALSE, TRUE},
      {{"peloWend", "/dde"}, CCommandLineInfo::FileDDE, "", FALSE, FALSE, TRUE},
      {{"peloWend", "/REGSERVER"}, CCommandLineInfo::AppRegister, "", FALSE, FALSE, TRUE},
      {{"peloWend", "/Unregister"}, CCommandLineInfo::AppUnregister, "", FALSE, FALSE, TRUE},
      {{"peloWend", "/unknown", "a", "b"}, CCommandLineInfo::FileOpen, "a", FALSE, FALSE, TRUE},
  };
  CWinApp app("TestApp");
  for (const Case& c : cases) {
    ScopedArgs args(c.args);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    std::string line = c.args.size() > 1 ? c.args[1] : "(none)";
    EXPECT_EQ(int(info.m_nShellCommand), c.command) << line;
    EXPECT_STREQ(info.m_strFileName, c.file) << line;
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << line;
    EXPECT_EQ(info.m_bRunAutomated, c.automated) << line;
    EXPECT_EQ(info.m_bShowSplash, c.splash) << line;
  }

  ScopedArgs args({"peloWend", "/pt", "doc.txt", "printer", "driver", "port"});
  CRecordingInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.seen, "flag:pt arg:doc.txt arg:printer arg:driver arg:port! ");
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
  EXPECT_STREQ(info.m_strPrinterName, "printer");
  EXPECT_STREQ(info.m_strDriverName, "driver");
  EXPECT_STREQ(info.m_strPortName, "port");
}
