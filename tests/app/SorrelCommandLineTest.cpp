// The installer's maintenance switches against the registry stand-in and the
// install folder, and the launcher's login switch.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RegistryKey.h"
#include "SorrelCommandLineInfo.h"
#include "FileText.h"
#include "TempDir.h"
#include "ZephLog.h"
#include "zwin/Path.h"

namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

// Runs maintenance command lines against a registry and an install folder kept in a temporary
// directory, then checks the values, files and neighbour calls they leave. A line is split into
// pairs of switch and value; ParseCommandLine carries out the maintenance switches, while
// HandleDovekLCmd separately sends the login switch's value to a window. Each Run parses a new
// line, but the registry, folders and settings last for the whole test, so later runs build on
// what earlier ones wrote. This key is checked under both the machine and the user root.
const char kKorr[] = "Software\\Zeph\\peloWend\\PELOWEND\\Korr";

// What the commands asked of their neighbours.
class CRecordingHost : public ISorrelCmdHost {
 public:
  // Kept in the order of the calls, so a test can compare the whole sequence and not just its
  // members.
  std::vector<std::string> calls;
  // Both lists are read with the same index and must be equally long. An empty rwFiles entry means
  // that the user has no copy of that file.
  std::vector<std::string> sysFiles, rwFiles;  // by id index
  std::vector<std::string> resets;

  BOOL LoadVersionInfo(LPCSTR lpszFile) override {
    calls.push_back(std::string("version:") + lpszFile);
    return TRUE;
  }
  BOOL RegisterAppList() override {
    calls.push_back("applist");
    return TRUE;
  }
  BOOL CheckComponent() override {
    calls.push_back("check");
    return TRUE;
  }
  // Copies nothing and only notes the direction, with the roots spelled out so that a swapped
  // source and target would show.
  BOOL CopyRegTree(HKEY hSrc, LPCSTR src, HKEY hDst, LPCSTR dst) override {
    calls.push_back(std::string(hSrc == HKEY_LOCAL_MACHINE ? "HKLM\\" : "HKCU\\") + src + " -> " +
                    (hDst == HKEY_CURRENT_USER ? "HKCU\\" : "HKLM\\") + dst);
    return TRUE;
  }
  // The ids are the indexes as text, "0", "1" and so on, which the load methods turn back with
  // stoi. Without system files the answer is FALSE.
  BOOL GetRWFileIDs(CStringArray& ids) override {
    for (size_t i = 0; i < sysFiles.size(); i++) ids.Add(std::to_string(i).c_str());
    return !sysFiles.empty();
  }
  BOOL LoadSysFile(LPCSTR id, CString& xml) override {
    xml = sysFiles[std::stoi(id)].c_str();
    return TRUE;
  }
  BOOL LoadRWFile(LPCSTR id, CString& xml) override {
    const std::string& s = rwFiles[std::stoi(id)];
    if (s.empty()) return FALSE;
    xml = s.c_str();
    return TRUE;
  }
  BOOL ResetSysFile(LPCSTR id) override {
    resets.push_back(id);
    return TRUE;
  }
};

class SorrelCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("app/User"));
    settings.strCompany = "Zeph";
    settings.strProduct = "peloWend";
    settings.strAppId = "PELOWEND";
    settings.strInstallFolder = zwin::ToWinPath(dir.file("app")).c_str();
    settings.strExecutable = "peloWend";
    // Points at the fixture's recorder. A test sets it to null to run the commands without
    // neighbours.
    settings.pHost = &host;
  }

  // Runs the maintenance commands of a command line; whether any was handled.
  BOOL Run(const char* line) {
    // TRUE means that a command was recognised, not that it changed something: /SetKorr without a
    // value also returns TRUE.
    CSorrelCommandLineInfo info(line);
    info.SetSettings(settings);
    return info.ParseCommandLine();
  }

  // Gives both value types as text: a REG_DWORD of 1 becomes "dword:1" and a string stays as it
  // is. A missing key or value gives "<missing>", so it cannot be taken for an empty one.
  static CString Value(HKEY root, LPCSTR key, LPCSTR name) {
    CRegistryKey k(root, key, KEY_READ);
    char buf[512] = {0};
    // One byte is held back, so the zeroed buffer still ends in a null when a stored string lacks
    // one.
    DWORD size = sizeof buf - 1, type = 0;
    if (!k.QueryValue(name, reinterpret_cast<LPBYTE>(buf), &size, &type)) return "<missing>";
    if (type == REG_DWORD) {
      CString s;
      s.Format("dword:%u", *reinterpret_cast<DWORD*>(buf));
      return s;
    }
    return buf;
  }
  // Creates the key when it is not there yet. The size counts the closing null, as REG_SZ data
  // should.
  static void Set(HKEY root, LPCSTR key, LPCSTR name, LPCSTR value) {
    CRegistryKey k(root, key, KEY_ALL_ACCESS, TRUE);
    ASSERT_TRUE(k.SetValue(name, reinterpret_cast<const BYTE*>(value), (DWORD)strlen(value) + 1, REG_SZ));
  }
  static bool Exists(HKEY root, LPCSTR key) { return CRegistryKey(root, key, KEY_READ).IsOpen(); }

  std::string App(const std::string& name) const { return dir.file("app/" + name); }

  // Declared before the two environment scopes because their initialisers use its path. Members
  // end in reverse order, so the scopes end before the folder is removed.
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
  CRecordingHost host;
  CSorrelCmdSettings settings;
};

}  // namespace

TEST(SorrelCommandLinePairs, SwitchesTakeTheNextTokenValuesKeepTheLastSwitch) {
  // Both '/' and '-' start a switch. SetKorr takes the token after it, and "k" and "2330.TW"
  // follow no new switch, so they are paired with SetKorr again. CopyReg is followed directly by
  // another switch and gets an empty value. The quotes keep "a b,c" together as one value.
  CSorrelCommandLineInfo info("  \"/opt/my app/peloWend\" /SetKorr 10.0.0.1 k 2330.TW -CopyReg /Commit \"a b,c\"  ");
  EXPECT_STREQ(info.m_strProgramPath, "/opt/my app/peloWend");
  // The stored line loses only its outer blanks and keeps its quotes, while the program path above
  // has them removed.
  EXPECT_STREQ(info.m_strCmdLine, "\"/opt/my app/peloWend\" /SetKorr 10.0.0.1 k 2330.TW -CopyReg /Commit \"a b,c\"");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"SetKorr", "10.0.0.1"}, {"SetKorr", "k"}, {"SetKorr", "2330.TW"}, {"CopyReg", ""}, {"Commit", "a b,c"}};
  std::vector<std::pair<std::string, std::string>> got;
  CString name, value;
  for (BOOL more = info.GetFirstPair(name, value); more; more = info.GetNextPair(name, value))
    got.emplace_back((LPCSTR)name, (LPCSTR)value);
  EXPECT_EQ(got, expected);
  // The walk starts again from the first pair.
  ASSERT_TRUE(info.GetFirstPair(name, value));
  EXPECT_STREQ(name, "SetKorr");

  CSorrelCommandLineInfo bare("peloWend");
  EXPECT_FALSE(bare.GetFirstPair(name, value));
}

TEST_F(SorrelCommandLineTest, PageCommandsAndUnknownSwitchesHandleNothing) {
  EXPECT_FALSE(Run("peloWend k 2330.TW"));
  EXPECT_FALSE(Run("peloWend /Embedding"));
  EXPECT_FALSE(Run("peloWend /NoSuchSwitch x"));
  // The login switch belongs to HandleDovekLCmd, so ParseCommandLine must not count it as handled.
  EXPECT_FALSE(Run("peloWend /launchKrell user,token"));
  // Not even an empty key may be left behind by a line that handles nothing.
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kKorr));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(SorrelCommandLineTest, SetKorrIsCaseInsensitiveWritesPrimaryAndClearsBackup) {
  // A filled backup is needed first: the check below expects an empty value, which differs from
  // one that was never written.
  Set(HKEY_LOCAL_MACHINE, kKorr, "Backup", "old-backup");
  EXPECT_TRUE(Run("peloWend /setkorr 10.1.2.3"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "10.1.2.3");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Backup"), "");

  testing::internal::CaptureStdout();
  // Without a server the command prints its usage and still counts as handled, and the primary
  // written before stays.
  EXPECT_TRUE(Run("peloWend /SetKorr"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "* Error *\nUsage: sorrel.exe /SetKorr <KorrIP> or /SetUser <UserID>");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "10.1.2.3");
}

TEST_F(SorrelCommandLineTest, UserAndServerAreWrittenAndPrinted) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Run("peloWend /GetUser /GetKorr"));
  // The user is printed after the label's line break and without one of its own, so "UnDefined"
  // runs straight into "ServerIP:". The exact text is compared, so this layout is part of the
  // check.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "UseID:\t\t\nUnDefinedServerIP:\t\t\nPrimary\t- UnDefined\nBackup\t- UnDefined\n");

  EXPECT_TRUE(Run("peloWend /SetUser demo /SetKorr 10.0.0.9"));
  // SetUser writes the name under both roots, the machine's and the user's.
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "UserAuto"), "demo");
  EXPECT_STREQ(Value(HKEY_CURRENT_USER, kKorr, "UserAuto"), "demo");
  // Makes the two roots differ. The output below shows "mine" and not "demo", so the user's own
  // value comes before the machine's.
  Set(HKEY_CURRENT_USER, kKorr, "UserAuto", "mine");
  Set(HKEY_LOCAL_MACHINE, kKorr, "Backup", "10.0.0.10");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Run("peloWend /GetUser /GetKorr"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "UseID:\t\t\nmineServerIP:\t\t\nPrimary\t- 10.0.0.9\nBackup\t- 10.0.0.10\n");
}

TEST_F(SorrelCommandLineTest, CommitFillsOnlyEmptyValuesAndMovesTheOldLayout) {
  const char kOld[] = "SOFTWARE\\Zeph\\peloWend\\SORREL";
  // The old layout keeps its keys under SORREL; the checks below look for them under PELOWEND.
  Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zeph\\peloWend\\SORREL\\Korr", "Attribute1", "kept-from-old");
  Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zeph\\peloWend\\SORREL\\Settings\\Deep", "X", "1");
  Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zeph\\peloWend\\SORREL\\Settings", "Theme", "dark");
  // Present but empty, which must be treated like a missing value and filled.
  Set(HKEY_LOCAL_MACHINE, kKorr, "Backup", "");

  // The parts go in order to Primary, Backup, Attribute1 and Attribute2. The old layout's
  // Attribute1 must be in place before the filling, so "c" finds it taken and is dropped, while
  // "a", "b" and "d" are stored.
  EXPECT_TRUE(Run("peloWend /Commit a,b,c,d"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "a");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Backup"), "b");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Attribute1"), "kept-from-old") << "not empty: kept";
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Attribute2"), "d");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, "Software\\Zeph\\peloWend\\PELOWEND\\Settings", "Theme"), "dark");
  // The old key must be gone with everything below it, including the nested Deep key.
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kOld));

  // A second commit finds both values filled and changes neither.
  EXPECT_TRUE(Run("peloWend /Commit x,y"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "a");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Backup"), "b");
}

TEST_F(SorrelCommandLineTest, SetMultiKorrWritesPrimariesAttributesCountAndBackup) {
  // The text after '?' is the backup, and the number after ':' says how many servers are
  // primaries. With 2, "a" and "b" become Primary and Primary1, and the remaining "c" becomes
  // Attribute1.
  EXPECT_TRUE(Run("peloWend /SetMultiKorr a,b,c?z:2"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "PrimaryServerCnt"), "2");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "a");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary1"), "b");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Attribute1"), "c");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Backup"), "z");

  // No count: every server is a primary; a filled attribute stays.
  EXPECT_TRUE(Run("peloWend /SetMultiKorr p,q"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary"), "p");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Primary1"), "q");
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Attribute1"), "c");
  // The second line has no '?' part, so the backup from the first one is left alone.
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "Backup"), "z");
}

TEST_F(SorrelCommandLineTest, RegistryValueCommands) {
  // Several commands may share one line. The last three are given no value and write fixed or
  // derived ones.
  EXPECT_TRUE(Run("peloWend /SetEnableSelHost 1 /SetConnLimit /SetTimeOut /SetApPath"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "EnableSelectHost"), "dword:1");
  // The HTTP settings are the program's own.
  const char kNet[] = "Software\\Zeph\\peloWend\\PELOWEND\\Internet Settings";
  EXPECT_STREQ(Value(HKEY_CURRENT_USER, kNet, "MaxConnectionsPerServer"), "dword:12");
  EXPECT_STREQ(Value(HKEY_CURRENT_USER, kNet, "MaxConnectionsPer1_0Server"), "dword:12");
  EXPECT_STREQ(Value(HKEY_CURRENT_USER, kNet, "KeepAliveTimeout"), "dword:120000");
  // The system's own internet settings, which other programs share, must not be touched.
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"));
  // Reads the values back through the program's loader, which shows that it and the command agree
  // on the key, the names and the type.
  CProgramInternetSettings net;
  ASSERT_TRUE(LoadProgramInternetSettings(settings, net));
  EXPECT_EQ(net.dwMaxConnectionsPerServer, 12u);
  EXPECT_EQ(net.dwMaxConnectionsPer1_0Server, 12u);
  EXPECT_EQ(net.dwKeepAliveTimeout, 120000u);
  // The path is made from the install folder, a backslash and the executable's name in the
  // settings.
  EXPECT_STREQ(Value(HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\Setting", "ApPath"),
               settings.strInstallFolder + "\\peloWend");

  // An empty value leaves the flag alone.
  EXPECT_TRUE(Run("peloWend /SetEnableSelHost"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kKorr, "EnableSelectHost"), "dword:1");
}

TEST_F(SorrelCommandLineTest, PreviousVersionGoesToTheMachineHistoryOnce) {
  const char kApp[] = "SOFTWARE\\Zeph\\peloWend\\AppList\\PELOWEND";
  const char kHistory[] = "SOFTWARE\\Zeph\\peloWend\\AppList\\PELOWEND\\History";
  // A history entry needs the install date, the version and the language. Only two are set at
  // first, so the first run is handled but writes no history key.
  Set(HKEY_LOCAL_MACHINE, kApp, "InstallDate", "20240105");
  Set(HKEY_LOCAL_MACHINE, kApp, "Version", "3.1.0");
  EXPECT_TRUE(Run("peloWend /AddPrevVerToHist"));
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kHistory)) << "Lang is missing";

  Set(HKEY_LOCAL_MACHINE, kApp, "Lang", "CHT");
  EXPECT_TRUE(Run("peloWend /AddPrevVerToHist"));
  // An entry joins the three with commas and goes under the next free number: Hist0 here, Hist1
  // after the next run.
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kHistory, "Hist0"), "20240105,3.1.0,CHT");
  Set(HKEY_LOCAL_MACHINE, kApp, "Version", "3.2.0");
  EXPECT_TRUE(Run("peloWend /AddPrevVerToHist"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kHistory, "Hist1"), "20240105,3.2.0,CHT");

  // Once the user has a record of their own nothing more is added.
  Set(HKEY_CURRENT_USER, kApp, "Version", "3.2.0");
  EXPECT_TRUE(Run("peloWend /AddPrevVerToHist"));
  EXPECT_STREQ(Value(HKEY_LOCAL_MACHINE, kHistory, "Hist2"), "<missing>");
}

TEST_F(SorrelCommandLineTest, NeighbourCommandsCallTheirParts) {
  EXPECT_TRUE(Run("peloWend /CopyReg /CopyVerHist /CheckComponent /Install a.dll,b.dll"));
  // The two copies go from the machine root to the user root. For each library named, Install
  // reads its version and registers the list, then does both again with an empty name, so two
  // names give eight calls.
  const std::vector<std::string> expected = {
      "HKLM\\SOFTWARE\\Zeph\\peloWend\\PELOWEND\\Settings -> HKCU\\SOFTWARE\\Zeph\\peloWend\\PELOWEND\\Settings",
      "HKLM\\SOFTWARE\\Zeph\\peloWend\\AppList\\PELOWEND\\History -> "
      "HKCU\\SOFTWARE\\Zeph\\peloWend\\AppList\\PELOWEND\\History",
      "check",
      "version:a.dll", "applist", "version:", "applist",
      "version:b.dll", "applist", "version:", "applist"};
  EXPECT_EQ(host.calls, expected);

  // Without the neighbours the commands still count as handled and change nothing.
  settings.pHost = nullptr;
  EXPECT_TRUE(Run("peloWend /CopyReg /UpdateSysPage /Uninstall /Rollback /CopyDefFilesToUser"));
}

TEST_F(SorrelCommandLineTest, SystemPagesAreResetWhenTheShippedCopyIsNotOlder) {
  // Read together with rwFiles by index. Page 0 is newer as shipped and is reset; page 1 is newer
  // at the user and is kept; page 2 has the date 0 on both sides and is kept; page 3 has no user
  // copy and is reset.
  host.sysFiles = {"<Page FileDate='20240301'/>", "<Page FileDate='20240301'/>", "<Page FileDate='0'/>",
                   "<Page FileDate='20240301'/>"};
  host.rwFiles = {"<Page FileDate='20240101'/>", "<Page FileDate='20240401'/>", "<Page FileDate='0'/>", ""};
  EXPECT_TRUE(Run("peloWend /UpdateSysPage"));
  EXPECT_EQ(host.resets, (std::vector<std::string>{"0", "3"}));
}

TEST_F(SorrelCommandLineTest, LoginExportEscapesValues) {
  Set(HKEY_LOCAL_MACHINE, kKorr, "Primary", "10.0.0.1");
  Set(HKEY_LOCAL_MACHINE, kKorr, "Attribute1", "name=a&b");
  // Holds both kinds of quote, markup characters and text outside ASCII, so any gap in the
  // escaping would break the parse or change the value read back.
  Set(HKEY_LOCAL_MACHINE, kKorr, "UserAuto", "x' y=\"<&>\" 使用者");
  {
    CRegistryKey k(HKEY_LOCAL_MACHINE, kKorr, KEY_ALL_ACCESS);
    DWORD v = 3;
    ASSERT_TRUE(k.SetValue("PrimaryServerCnt", reinterpret_cast<const BYTE*>(&v), sizeof v, REG_DWORD));
  }
  EXPECT_TRUE(Run("peloWend /BackUpLogin"));
  const std::string text = ReadAll(App("Login.xml"));
  EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='big5' ?>\r\n<KorrInfo ", 0), 0u) << text;
  pugi::xml_document doc;
  // The encoding is named outright, so the bytes are read as UTF-8 whatever the XML declaration
  // says.
  ASSERT_TRUE(doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) << text;
  pugi::xml_node info = doc.child("KorrInfo");
  EXPECT_STREQ(info.attribute("Primary").value(), "10.0.0.1");
  // In this value '=' is turned into ':' and '&' into '_', so "name=a&b" becomes "name:a_b". The
  // user's name below keeps both characters and is only escaped.
  EXPECT_STREQ(info.attribute("Attribute1").value(), "name:a_b");
  EXPECT_STREQ(info.attribute("UserAuto").value(), "x' y=\"<&>\" 使用者");
  EXPECT_STREQ(info.attribute("PrimaryServerCnt").value(), "3");
  // Four values were stored and four attributes come out: one that is missing, such as Backup, is
  // left out and not written empty.
  EXPECT_EQ(std::distance(info.attributes_begin(), info.attributes_end()), 4);

  // Nothing to export: no file.
  fs::remove(App("Login.xml"));
  // Another application id leads to a key that holds nothing, so the command is handled but writes
  // no file.
  settings.strAppId = "OTHER";
  EXPECT_TRUE(Run("peloWend /BackUpLogin"));
  EXPECT_FALSE(fs::exists(App("Login.xml")));
}

TEST_F(SorrelCommandLineTest, OldSymbolListsAreTakenOverOnce) {
  const std::string old = dir.file("old product");
  fs::create_directories(old + "/cfg");
  // Builds one record of 68 bytes with the code at the front and nulls behind it. The replaced and
  // the inserted lengths are equal, so the size stays 68.
  auto record = [](const std::string& code) {
    std::string r(68, '\0');
    r.replace(0, code.size(), code);
    return r;
  };
  // Four records in one file. Two give "2330.TW" and "1101.TW", with the trailing blanks cut off
  // and the market added; "^TWII" and "A&B" are left out.
  std::ofstream(old + "/cfg/Selfboard0.cfg", std::ios::binary)
      << record("2330      ") << record("^TWII") << record("1101") << record("A&B");
  std::ofstream(old + "/cfg/Selfboard1.cfg", std::ios::binary);  // empty: no group
  // Its only code is not taken over, yet the file is not empty, so it still gives a list, one
  // without ids.
  std::ofstream(old + "/cfg/Selfboard3.cfg", std::ios::binary) << record("ABC");
  // The four bytes after the record are too few for another one and must be ignored.
  std::ofstream(old + "/cfg/Selfboard5.cfg", std::ios::binary) << record("2454") << "tail";
  settings.strOldProductKey = "BromTrader";
  // The old product's folder is found through its uninstall entry, whose command is quoted and
  // ends in a program name that has to be cut off.
  Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\BromTrader", "UninstallString",
      ("\"" + zwin::ToWinPath(old) + "\\Uninstall.exe\"").c_str());

  EXPECT_TRUE(Run("peloWend /TransUserList"));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(App("OldBromList.xml").c_str()));
  std::vector<std::pair<int, std::string>> lists;
  for (pugi::xml_node n : doc.child("UlmoUserList").children("List"))
    lists.emplace_back(n.attribute("Index").as_int(), n.attribute("IDs").value());
  // The lists are numbered as they are found and not by file name: files 0, 3 and 5 become 0, 1
  // and 2.
  EXPECT_EQ(lists, (std::vector<std::pair<int, std::string>>{{0, "2330.TW,1101.TW"}, {1, ""}, {2, "2454.TW"}}));

  // The mark of a done take-over stops it.
  fs::remove(App("OldBromList.xml"));
  std::ofstream(App("Added_OldBromList.xml")) << "<x/>";
  EXPECT_TRUE(Run("peloWend /TransUserList"));
  // The first run's file was deleted above, so a file here would mean that the lists had been
  // taken over again.
  EXPECT_FALSE(fs::exists(App("OldBromList.xml")));
}

TEST_F(SorrelCommandLineTest, SystemLibrariesAreCopiedIntoTheUserFolderWhenMissing) {
  std::ofstream(App("zephRW.so")) << "rw";
  std::ofstream(App("zephRWT.so")) << "rwt";
  // Already in place with the user's content, so the copy of zephRWT.so must not overwrite it.
  std::ofstream(App("User/zephSysTitle.so")) << "user's own";
  EXPECT_TRUE(Run("peloWend /MoveRWDLLs"));
  // The libraries change their names on the way: zephRW.so arrives as zephSysFile.so.
  EXPECT_EQ(ReadAll(App("User/zephSysFile.so")), "rw");
  EXPECT_EQ(ReadAll(App("User/zephSysTitle.so")), "user's own");
}

TEST_F(SorrelCommandLineTest, LoginCommandGoesToTheFrameManager) {
  // Static because the window procedure below is a lambda without captures, as it must be to
  // convert to a function pointer. It outlives the test, hence the clear.
  static std::vector<std::string> received;
  received.clear();
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Copies the text while the message is being handled, since the pointer belongs to the sender.
    if (m == WM_LAUNCHER_LOGIN && w == 0) received.push_back(reinterpret_cast<LPCSTR>(l));
    return DefWindowProcA(h, m, w, l);
  };
  wc.lpszClassName = "SorrelLoginTarget";
  RegisterClassA(&wc);
  HWND frame = CreateWindowExA(0, "SorrelLoginTarget", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  settings.hFrameMgr = frame;

  const struct {
    const char* line;
    BOOL sent;
    std::vector<std::string> values;
  } cases[] = {
      {"peloWend /SetKorr 10.0.0.1 /launchKrell user,token", TRUE, {"user,token"}},
      {"peloWend /LaunchKrell user,token", FALSE, {}},  // the switch is exact
      {"peloWend /launchKrell ,,, /launchKrell a,b", FALSE, {}},  // no parts ends the walk
      {"peloWend /launchKrell", FALSE, {}},
      {"peloWend /launchKrell a /launchKrell b", TRUE, {"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    received.clear();
    // Built from the line alone and given the settings afterwards, as in Run, but asked for the
    // login command instead of the maintenance ones.
    CSorrelCommandLineInfo info(c.line);
    info.SetSettings(settings);
    EXPECT_EQ(info.HandleDovekLCmd(), c.sent);
    EXPECT_EQ(received, c.values);
  }

  // The value carries the launch credentials: the log names the command only.
  {
    zephtest::TempDir logs;
    // A fresh round: a storage an earlier test set up would stay the main log.
    ZephLogFini();
    // Logs into a folder of its own, so the search below sees only the lines written from here on.
    ZephLogInit(logs.path().c_str(), 0, 0xFFFF, FALSE, FALSE, 0, 0, TRUE);
    CZephLog main;
    main.storage(logs.path().c_str(), "ZEPH", "Test", FALSE, FALSE);
    CSorrelCommandLineInfo secret("peloWend /launchKrell user7,S3cr3tT0ken");
    secret.SetSettings(settings);
    secret.HandleDovekLCmd();
    ZephLogFini();  // the lines reach the file
    const std::string log = ReadAll(logs.file("ZEPH.log"));
    // Checked before the two absences, which would also hold for an empty log.
    EXPECT_NE(log.find("login command"), std::string::npos) << log;
    EXPECT_EQ(log.find("S3cr3tT0ken"), std::string::npos);
    EXPECT_EQ(log.find("user7"), std::string::npos);
  }

  DestroyWindow(frame);
  settings.hFrameMgr = nullptr;
  CSorrelCommandLineInfo lost("peloWend /launchKrell a,b");
  lost.SetSettings(settings);
  EXPECT_FALSE(lost.HandleDovekLCmd()) << "no frame manager: nothing was handed on";
}
