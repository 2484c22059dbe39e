// The data-server list file: what is read and written back byte for byte, the
// cuts and escapes, the migration of the old machine-wide values (kept until
// the file holding them was written) and the built-in defaults.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrServerList.h>
#include <XmlUtil.h>
#include <zwin/Path.h>
#include <zwin/Utf8.h>

#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RegionResources.h"
#include "TempDir.h"

namespace {

// One key per test process: the machine hive may be shared by parallel runs.
const std::string kRoot = "Software\\ZephTest\\KorrServerList" + std::to_string(getpid());
const std::string kKey = kRoot + "\\Korr";
const char* const kMachineKey = kKey.c_str();

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool MachineKeyExists() {
  HKEY key = NULL;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMachineKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void SetMachineValues(const char* primary, const char* backup) {
  HKEY key = NULL;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMachineKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Primary", 0, REG_SZ, reinterpret_cast<const BYTE*>(primary), strlen(primary) + 1);
  RegSetValueExA(key, "Backup", 0, REG_SZ, reinterpret_cast<const BYTE*>(backup), strlen(backup) + 1);
  RegCloseKey(key);
}

class KorrServerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kRoot.c_str());
    m_list.SetFolder(zwin::ToWinPath(m_dir.path()).c_str());
    m_list.SetMachineKey(kMachineKey);
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kRoot.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kRoot.c_str());
  }
  std::string File() const { return m_dir.file("Korr.cfg"); }

  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  CKorrServerList m_list;
};

TEST_F(KorrServerListTest, FileReadsAndWritesBackByteForByte) {
  // A double-byte name, the characters that must be escaped, and a backup.
  const std::string bytes =
      "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n"
      "<Korr Name='許功蓋 &amp; &apos;A&apos; &lt;1&gt; &quot;q&quot;' IP='sim' Path='korrsvr' Backup='0' />\r\n"
      "<Korr Name='' IP='10.0.0.2' Path='a/b' Backup='1' />\r\n"
      "</Server>\r\n</Config>";
  WriteAll(File(), bytes);
  ASSERT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_STREQ(m_list.GetAt(0).szName, "許功蓋 & 'A' <1> \"q\"");
  EXPECT_EQ(m_list.GetAt(0).nBackup, 0);
  EXPECT_STREQ(m_list.GetAt(1).szIP, "10.0.0.2");
  EXPECT_STREQ(m_list.GetAt(1).szPath, "a/b");
  EXPECT_EQ(m_list.GetAt(1).nBackup, 1);
  std::filesystem::remove(File());
  ASSERT_TRUE(m_list.Save());
  EXPECT_EQ(ReadAll(File()), bytes);
}

TEST_F(KorrServerListTest, AttributesAreCutAndReadAsTheFileSaysThem) {
  const std::string longName(70, 'n');
  // 63 single bytes and then a double-byte character: the cut does not split it.
  const std::string dbcsName = std::string(63, 'd') + "許";
  WriteAll(File(), "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n<Korr Name='" + longName +
                       "' IP='sim' Path='p' Backup='1x' />\r\n<Korr Name='" + dbcsName +
                       "' IP='sim' Path='p' Backup='01' />\r\n</Server>\r\n</Config>");
  ASSERT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(std::string(m_list.GetAt(0).szName), std::string(64, 'n'));
  EXPECT_EQ(std::string(m_list.GetAt(1).szName), std::string(63, 'd'));
  // Only the first character decides: "1x" is a backup, "01" a primary. A
  // list of backups only has no primary server.
  EXPECT_EQ(m_list.GetAt(0).nBackup, 1);
  EXPECT_EQ(m_list.GetAt(1).nBackup, 0);
}

TEST_F(KorrServerListTest, TheSimplifiedEditionWritesGb2312) {
  WriteAll(File(), "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n"
                   "<Korr Name='資料' IP='sim' Path='korrsvr' Backup='0' />\r\n</Server>\r\n</Config>");
  ASSERT_TRUE(m_list.Load());
  // The name is CP950 in memory and GBK bytes in the simplified edition's file.
  CXmlUtil::SetSimplifiedEdition(TRUE);
  const bool saved = m_list.Save();
  CXmlUtil::SetSimplifiedEdition(FALSE);
  ASSERT_TRUE(saved);
  const std::string bytes = ReadAll(File());
  EXPECT_EQ(bytes.rfind("<?xml version='1.0' encoding='gb2312' ?>\r\n", 0), 0u);
  EXPECT_NE(bytes.find("Name='\xD9Y\xC1\xCF'"), std::string::npos);  // GBK bytes
  CKorrServerList again;
  again.SetFolder(zwin::ToWinPath(m_dir.path()).c_str());
  ASSERT_TRUE(again.Load());
  EXPECT_STREQ(again.GetAt(0).szName, "資料");
}

// The install image's Big5 host names read in the edition's script; the
// simplified edition's file, written from them, reads back the same.
TEST_F(KorrServerListTest, HostNamesAreShownInTheEditionsScript) {
  const struct {
    unsigned cp;
    const char8_t* name;
  } cases[] = {{950, u8"模擬資料服務"}, {936, u8"\xE6\xA8\xA1\xE6\x8B\x9F\xE8\xB5\x84\xE6\x96\x99\xE6\x9C\x8D\xE5\x8A\xA1" /* 模拟资料服务 */}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    WriteAll(File(), "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n"
                     "<Korr Name='模擬資料服務' IP='sim' Path='korrsvr' Backup='0' />\r\n</Server>\r\n</Config>");
    zwin::SetAnsiCodePage(c.cp);
    CXmlUtil::SetSimplifiedEdition(c.cp == 936);
    const std::string expected = zwin::FromUtf8(reinterpret_cast<const char*>(c.name), c.cp);
    CKorrServerList list;
    list.SetFolder(zwin::ToWinPath(m_dir.path()).c_str());
    const bool loaded = list.Load();
    const std::string name = loaded ? list.GetAt(0).szName : "";
    const bool saved = loaded && list.Save();
    CKorrServerList again;
    again.SetFolder(zwin::ToWinPath(m_dir.path()).c_str());
    const bool reloaded = saved && again.Load();
    const std::string name2 = reloaded ? again.GetAt(0).szName : "";
    CXmlUtil::SetSimplifiedEdition(FALSE);
    zwin::SetAnsiCodePage(950);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(name, expected);
    EXPECT_EQ(name2, expected) << "written in the edition's encoding";
  }
}

TEST_F(KorrServerListTest, AddEntrySplitsAtTheFirstSlash) {
  EXPECT_FALSE(m_list.AddEntry("", TRUE));
  EXPECT_TRUE(m_list.AddEntry("no-slash", TRUE));
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_TRUE(m_list.AddEntry("host/a/b", FALSE));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_STREQ(m_list.GetAt(0).szIP, "host");
  EXPECT_STREQ(m_list.GetAt(0).szPath, "a/b");
  EXPECT_EQ(m_list.GetAt(0).nBackup, 1);
  std::vector<const KORR_INFO*> entries;
  m_list.CopyEntries(entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], &m_list.GetAt(0));
}

TEST_F(KorrServerListTest, OldMachineValuesMoveIntoTheFileAndTheKeyGoes) {
  SetMachineValues("old1/korrsvr", "old2/bak");
  ASSERT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_STREQ(m_list.GetAt(0).szIP, "old1");
  EXPECT_EQ(m_list.GetAt(0).nBackup, 0);
  EXPECT_STREQ(m_list.GetAt(1).szIP, "old2");
  EXPECT_EQ(m_list.GetAt(1).nBackup, 1);
  EXPECT_NE(ReadAll(File()).find("IP='old1' Path='korrsvr' Backup='0'"), std::string::npos);
  EXPECT_FALSE(MachineKeyExists());
}

TEST_F(KorrServerListTest, AFileThatCannotBeWrittenKeepsTheMachineKey) {
  m_list.SetFolder(zwin::ToWinPath(m_dir.file("missing/folder")).c_str());
  SetMachineValues("old1/korrsvr", "");
  ASSERT_TRUE(m_list.Load());
  EXPECT_EQ(m_list.GetCount(), 1);
  EXPECT_TRUE(MachineKeyExists());
}

// A file the defaults replace: one that is not XML, and one that is but names no server.
class KorrServerListAsideTest : public KorrServerListTest, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Files, KorrServerListAsideTest,
                         ::testing::Values("not xml",
                                           "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n"
                                           "</Server>\r\n</Config>"));

TEST_P(KorrServerListAsideTest, DefaultsWhenNothingElseNamesAServer) {
  // The former host blocks the migration; the file is passed over.
  SetMachineValues("KORR.ZEPH.COM.TW/korrsvr", "old2/bak");
  WriteAll(File(), GetParam());
  ASSERT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(CString(m_list.GetAt(0).szIP) + "/" + m_list.GetAt(0).szPath, zephtest::LoadText(65001));
  EXPECT_EQ(m_list.GetAt(0).nBackup, 0);
  EXPECT_EQ(CString(m_list.GetAt(1).szIP) + "/" + m_list.GetAt(1).szPath, zephtest::LoadText(65002));
  EXPECT_EQ(m_list.GetAt(1).nBackup, 1);
  EXPECT_TRUE(MachineKeyExists());
  // What the file held is kept aside with a time stamp, once.
  std::vector<std::string> aside;
  for (const auto& e : std::filesystem::directory_iterator(m_dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("Korr.cfg.", 0) == 0 && name.ends_with(".bad")) aside.push_back(e.path().string());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), GetParam());
  // The defaults were written for the next start.
  CKorrServerList again;
  again.SetFolder(zwin::ToWinPath(m_dir.path()).c_str());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetCount(), 2);
}

}  // namespace
