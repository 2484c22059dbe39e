// The application paths: the folder tree with and without a user id, the
// configuration document's name and where it is loaded from, bad files moved
// aside, def.xml and MatchReport.xml through a save and a load, and the
// announcement of a saved def.xml.
#include <gtest/gtest.h>
#include <windows.h>

#include <AppPath.h>
#include <AttrSetHelper.h>
#include <KorrProxy.h>
#include <XmlDoc.h>
#include <zephCommon.h>
#include <zwin/Path.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KorrCallListener.h"
#include "FileText.h"
#include "TempDir.h"
#include "SetAsideFile.h"

namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A pane record that keeps one number and the kinds it holds settings for.
class FakeRecord : public IPaneRecordAccess {
 public:
  BOOL Load(IAttrSet* pSet, int nVersion) override {
    version = nVersion;
    int v = 0;
    if (!pSet->GetInt("Value", v)) return FALSE;
    value = v;
    CString k;
    kinds.clear();
    if (pSet->GetText("Kinds", k))
      for (int i = 0; i < k.GetLength(); ++i) kinds.insert(k[i] - 'a' + 1);
    return TRUE;
  }
  BOOL Save(IAttrSet* pSet, int nVersion) override {
    version = nVersion;
    return !failSave && pSet->SetInt("Value", value);
  }
  BOOL HasModeDataOfKind(int nKind) override { return kinds.count(nKind) != 0; }
  BOOL AddModeDataOfKind(int nKind) override {
    kinds.insert(nKind);
    return TRUE;
  }
  void Reset() override {
    value = -1;
    for (int k = 1; k <= 16; ++k) kinds.insert(k);
  }
  void Assign(IPaneRecordAccess& other) override {
    auto& o = static_cast<FakeRecord&>(other);
    value = o.value;
    kinds = o.kinds;
  }

  int value = 0;
  int version = 0;
  bool failSave = false;
  std::set<int> kinds;
};

class AppPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_install = zwin::ToWinPath(m_dir.path());
    m_path.SetInstallFolderPath(m_install.c_str());
    fs::create_directories(m_dir.path() + "/User/Data");
    AppPathServices s;
    s.getRegion = [this] { return m_region; };
    s.newPaneRecord = [] { return std::unique_ptr<IPaneRecordAccess>(new FakeRecord); };
    s.getDefaultPaneRecord = [this] { return &m_default; };
    s.readMatchReport = [](CString& value, CStringArray& accounts, CAttrSetHelper& set) {
      set.GetOptionalAttr("BID", value, "none");
      CString list;
      set.GetOptionalAttr("Accounts", list, "");
      accounts.RemoveAll();
      if (!list.IsEmpty()) accounts.Add(list);
      return TRUE;
    };
    s.writeMatchReport = [](CStringArray& accounts, CAttrSetHelper& set) {
      set.SetAttr("BID", CString("B1"));
      set.SetAttr("Accounts", accounts.GetSize() ? accounts[0] : CString());
      return TRUE;
    };
    m_path.SetServices(s);
  }

  std::string File(const std::string& rel) const { return m_dir.file(rel); }
  // The configuration document's file name for this test program.
  static CString ConfigName() {
    char module[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, module, MAX_PATH);
    return CAppPath::ConfigNameFor(module, ".xml");
  }

  zephtest::TempDir m_dir;
  std::string m_install;
  CAppPath m_path;
  CString m_region;
  FakeRecord m_default;
};

TEST_F(AppPathTest, FoldersFollowTheInstallFolderAndTheUserId) {
  const CString in = m_install.c_str();
  EXPECT_EQ(m_path.GetUserSubFolder(TRUE), "");
  EXPECT_EQ(m_path.GetUserSubFolder(FALSE), "");
  EXPECT_EQ(m_path.GetUserPageFolder(), in + "\\User\\Page");
  EXPECT_EQ(m_path.GetUserFolder(TRUE), in + "\\User");
  EXPECT_EQ(m_path.GetCompactSettingsPath(), "\\User\\Data\\minimode.xml");

  m_path.SetUserId("A1");
  const struct {
    CString got;
    CString want;
  } cases[] = {
      {m_path.GetInstallFolder(), in},
      {m_path.GetSystemFolder(), in + "\\System"},
      {m_path.GetLogFolder(), in + "\\Log"},
      {m_path.GetSystemPageFolder(), in + "\\System\\Page"},
      {m_path.GetSystemLayoutFolder(), in + "\\System\\Layout"},
      {m_path.GetConfigFolder(), in + "\\Config"},
      {m_path.GetUserRootFolder(), in + "\\User"},
      {m_path.GetUserFolder(TRUE), in + "\\User\\A1"},
      {m_path.GetUserFolder(FALSE), in + "\\User"},
      {m_path.GetUserSubFolder(TRUE), "\\A1"},
      {m_path.GetUserSubFolder(FALSE), "A1"},
      {m_path.GetUserPageFolder(), in + "\\User\\A1\\Page"},
      {m_path.GetUserLayoutFolder(), in + "\\User\\A1\\Layout"},
      {m_path.GetUserFavoriteFolder(), in + "\\User\\A1\\Favorite"},
      {m_path.GetUserRecentFolder(), in + "\\User\\A1\\Recent"},
      {m_path.GetUserDataFolder(), in + "\\User\\A1\\Data"},
      {m_path.GetUserDslFolder(), in + "\\User\\A1\\Data\\Dsl"},
      {m_path.GetUserSoundFolder(), in + "\\User\\A1\\Sound"},
      {m_path.GetCompactSettingsPath(), "\\User\\A1\\Data\\minimode.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(AppPathTest, InstallFolderIsTheModulesFolder) {
  CAppPath path;
  ASSERT_TRUE(path.SetInstallFolder(NULL));
  char module[MAX_PATH] = {0};
  GetModuleFileNameA(NULL, module, MAX_PATH);
  CString want = module;
  want = want.Left(want.ReverseFind('\\'));
  EXPECT_EQ(path.GetInstallFolder(), want);
}

TEST_F(AppPathTest, TempFileNamesCountFromZeroBesideTheConfigFolder) {
  CAppPath fresh;
  fresh.SetInstallFolderPath(m_install.c_str());
  const CString in = m_install.c_str();
  EXPECT_EQ(fresh.MakeTempFileName(), in + "\\Config0.TMP");
  EXPECT_EQ(fresh.MakeTempFileName(), in + "\\Config1.TMP");
  EXPECT_EQ(fresh.MakeTempFileName(), in + "\\Config2.TMP");
}

TEST(AppPathNameTest, ConfigurationDocumentNames) {
  const struct {
    const char* module;
    const char* suffix;
    const char* want;
  } cases[] = {
      {"Z:\\opt\\zeph", ".xml", "PELO.XML"},
      {"Z:\\opt\\ZePh.exe", ".xml", "PELO.XML"},
      {"Z:\\opt\\peloWend", ".xml", "PELOWEND.XML"},
      {"Z:\\opt\\a.b.c", ".xml", "A.XML"},
      {"Z:\\opt.d\\zephyr", ".xml", "ZEPHYR.XML"},
      {"Z:\\opt\\peloWend", "_HtmlMenu.xml", "PELOWEND_HTMLMENU.XML"},
      {"Z:\\opt\\zeph.exe", "_HtmlMenu.xml", "PELO_HTMLMENU.XML"},
  };
  for (const auto& c : cases) EXPECT_EQ(CAppPath::ConfigNameFor(c.module, c.suffix), c.want) << c.module;
}

TEST_F(AppPathTest, BadXmlIsMovedAsideAndMissingFilesFail) {
  CXmlDoc doc;
  EXPECT_FALSE(m_path.LoadXmlFile(doc, (m_install + "\\none.xml").c_str()));

  WriteAll(File("bad.xml"), "<Configuration><TopMenu>");
  EXPECT_FALSE(m_path.LoadXmlFile(doc, (m_install + "\\bad.xml").c_str()));
  EXPECT_FALSE(fs::exists(File("bad.xml")));
  EXPECT_EQ(ReadAll(zephtest::SetAsideFile(File("bad.xml"))), "<Configuration><TopMenu>") << "kept for a look, not deleted";

  WriteAll(File("good.xml"), "<Configuration a='1'/>");
  ASSERT_TRUE(m_path.LoadXmlFile(doc, (m_install + "\\good.xml").c_str()));
  EXPECT_STREQ(doc.GetRoot().attribute("a").value(), "1");
}

TEST_F(AppPathTest, ConfigurationDocumentComesFromTheFileWhenNoResourceHasIt) {
  CXmlDoc doc;
  for (const char* region : {"", "TW", "CN"}) {
    m_region = region;
    EXPECT_FALSE(m_path.LoadAppConfigXml(doc)) << "no file, no resource: " << region;
  }
  WriteAll(File(std::string(ConfigName())), "<Configuration v='file'/>");
  for (const char* region : {"", "TW", "CN"}) {
    m_region = region;
    CXmlDoc d;
    ASSERT_TRUE(m_path.LoadAppConfigXml(d)) << region;
    EXPECT_STREQ(d.GetRoot().attribute("v").value(), "file");
  }
  CXmlDoc menu;
  EXPECT_FALSE(m_path.LoadHtmlMenuXml(menu));
  char module[MAX_PATH] = {0};
  GetModuleFileNameA(NULL, module, MAX_PATH);
  WriteAll(File(std::string(CAppPath::ConfigNameFor(module, "_HtmlMenu.xml"))), "<HtmlMenu/>");
  EXPECT_TRUE(m_path.LoadHtmlMenuXml(menu));
}

TEST_F(AppPathTest, DefXmlRoundTripsAndFillsMissingKinds) {
  m_default.value = 7;
  ASSERT_TRUE(m_path.SaveDefXml());
  EXPECT_EQ(m_default.version, 100);
  const std::string text = ReadAll(File("User/Data/def.xml"));
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<Page", 0), 0u) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_FALSE(fs::exists(File("User/Data/def.xml.tmp")));

  m_default.value = 0;
  m_default.kinds.clear();
  ASSERT_TRUE(m_path.LoadDefXml());
  EXPECT_EQ(m_default.value, 7);
  EXPECT_EQ(m_default.kinds.size(), 16u) << "every kind 1 to 16 gets settings";

  // Kinds the file holds stay; the rest are added.
  WriteAll(File("User/Data/def.xml"), "<Page Value='3' Kinds='ab'/>");
  ASSERT_TRUE(m_path.LoadDefXml());
  EXPECT_EQ(m_default.value, 3);
  EXPECT_EQ(m_default.kinds.size(), 16u);
}

TEST_F(AppPathTest, DefXmlThatIsNoPaneRecordLeavesTheDefaults) {
  m_default.value = 42;
  WriteAll(File("User/Data/def.xml"), "<Page Other='1'/>");
  EXPECT_TRUE(m_path.LoadDefXml());
  EXPECT_EQ(m_default.value, 42);

  // No file (or a broken one, moved aside): the reset record.
  WriteAll(File("User/Data/def.xml"), "<Page");
  EXPECT_TRUE(m_path.LoadDefXml());
  EXPECT_EQ(m_default.value, -1);
  EXPECT_TRUE(!zephtest::SetAsideFile(File("User/Data/def.xml")).empty());

  m_default.value = 5;
  EXPECT_TRUE(m_path.LoadDefXml());
  EXPECT_EQ(m_default.value, -1);
}

TEST_F(AppPathTest, FailedSavesRecordTheErrorAndLeaveTheFile) {
  WriteAll(File("User/Data/def.xml"), "<Page Value='9'/>");
  zephResetErrCode();
  m_default.failSave = true;
  EXPECT_FALSE(m_path.SaveDefXml());
  EXPECT_EQ(ReadAll(File("User/Data/def.xml")), "<Page Value='9'/>") << "the old file stays whole";
  char err[128] = {0};
  EXPECT_GT(zephGetErrString(err, sizeof err), 0);

  m_default.failSave = false;
  m_path.SetUserId("nobody");  // its data folder does not exist
  zephResetErrCode();
  EXPECT_FALSE(m_path.SaveDefXml());
  EXPECT_GT(zephGetErrString(err, sizeof err), 0);
  CStringArray accounts;
  EXPECT_FALSE(m_path.SaveMatchReportXml(accounts));

  CAppPath unwired;
  unwired.SetInstallFolderPath(m_install.c_str());
  EXPECT_FALSE(unwired.LoadDefXml());
  EXPECT_FALSE(unwired.SaveDefXml());
  CString value;
  EXPECT_FALSE(unwired.LoadMatchReportXml(value, accounts));
}

TEST_F(AppPathTest, MatchReportRoundTrips) {
  CString value;
  CStringArray accounts;
  EXPECT_FALSE(m_path.LoadMatchReportXml(value, accounts)) << "no file yet";
  accounts.Add("9801-1234567");
  ASSERT_TRUE(m_path.SaveMatchReportXml(accounts));
  accounts.RemoveAll();
  ASSERT_TRUE(m_path.LoadMatchReportXml(value, accounts));
  EXPECT_EQ(value, "B1");
  ASSERT_EQ(accounts.GetSize(), 1);
  EXPECT_EQ(accounts[0], "9801-1234567");
}

TEST_F(AppPathTest, SavedDefXmlIsAnnouncedOnce) {
  KorrCallListener korr;
  ASSERT_TRUE(korr.Start());
  ASSERT_TRUE(m_path.SaveDefXml());
  ASSERT_EQ(korr.Pump(5000, true).size(), 1u);
  EXPECT_EQ(korr.Codes()[0], 14);

  korr.Clear();
  m_default.failSave = true;
  EXPECT_FALSE(m_path.SaveDefXml());
  EXPECT_TRUE(korr.Pump(200).empty()) << "nothing is announced for a file that was not written";
}

}  // namespace
