// The shared helpers' texts, values, chart frequencies, dates and registry trees.
#include <gtest/gtest.h>
#include <afxdisp.h>
#include <afxfile.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ChartPeriod.h"
#include "RegTreeCopier.h"
#include "TempDir.h"
#include "TradeUtil.h"

namespace {

// Checks the CTradeUtil helpers for text, values, files, dates and the registry, together with
// CChartPeriod and CRegTreeCopier. Strings turns a CStringArray into a std::vector so that a whole
// list is compared in one step. The registry tests share a fixture that points the user and
// machine registry at a fresh temporary directory through two environment variables, so ordinary
// registry calls there start from an empty state. The profile tests also go through a static
// section opener, which they have to clear themselves.
std::vector<std::string> Strings(const CStringArray& a) {
  std::vector<std::string> v;
  for (int i = 0; i < a.GetSize(); i++) v.push_back(a[i].GetString());
  return v;
}

TEST(TradeUtilText, SplitsKeepOrDropEmptyPartsAsEachVariantSays) {
  using V = std::vector<std::string>;
  CStringArray a;
  // The text has an empty part inside and one after the last comma. Both variants drop the last
  // one; only SplitToStringArrayAll keeps the inner one. The array is reused, so each call must
  // also replace the earlier result.
  CTradeUtil::SplitToStringArray("a,,b,", ',', a);
  EXPECT_EQ(Strings(a), (V{"a", "b"}));
  CTradeUtil::SplitToStringArrayAll("a,,b,", ',', a);
  EXPECT_EQ(Strings(a), (V{"a", "", "b"}));
  CTradeUtil::SplitToStringArrayAll("", ',', a);
  EXPECT_TRUE(Strings(a).empty());
  CTradeUtil::SplitToStringArray(",x", ',', a);
  EXPECT_EQ(Strings(a), (V{"x"}));

  std::vector<CString> v;
  // TRUE keeps the inner empty part and gives three, FALSE gives two; the part after the last
  // comma is dropped either way.
  CTradeUtil::SplitToVector("a,,b,", ',', v, TRUE);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_STREQ(v[1], "");
  CTradeUtil::SplitToVector("a,,b,", ',', v, FALSE);
  EXPECT_EQ(v.size(), 2u);

  CUIntArray u;
  u.Add(99);  // cleared first
  CTradeUtil::SplitToUIntArraySkipEmpty("1,,2", ',', u);
  ASSERT_EQ(u.GetSize(), 2);
  EXPECT_EQ(u[0], 1u);
  EXPECT_EQ(u[1], 2u);

  // A trail byte equal to the separator does not split a double-byte character.
  CTradeUtil::SplitToStringArray("許\\功", '\\', a);  // 許 is B3 5C, 功 A5 5C
  // The bytes are B3 5C 5C A5 5C, and only the second 5C stands alone as a separator.
  EXPECT_EQ(Strings(a), (V{"許", "功"}));
}

TEST(TradeUtilText, CharacterHelpers) {
  CString s = "Ａ１２ｂ台Ｚｚ０";
  CTradeUtil::ToHalfWidth(s);
  EXPECT_STREQ(s, "A12b台Zz0");
  // These characters must come through whole: a trail byte 5C is not a character of its own, and
  // the full-width comma stays as it is, unlike the letters and digits above.
  CString chinese = "許功蓋，";
  CTradeUtil::ToHalfWidth(chinese);
  EXPECT_STREQ(chinese, "許功蓋，");

  // Windows menus and labels take a single ampersand as the mark of a shortcut letter and show a
  // doubled one as a plain ampersand.
  EXPECT_STREQ(CTradeUtil::DoubleAmpersands("R&D 許&"), "R&&D 許&&");
  EXPECT_TRUE(CTradeUtil::StartsWithNoCase("http", "HTTP://x"));
  EXPECT_FALSE(CTradeUtil::StartsWithNoCase("https", "http://x"));

  // A name is checked without folder or extension, so even a dot makes it invalid.
  struct {
    const char* name;
    BOOL valid;
  } names[] = {{"page1", TRUE}, {"page.1", FALSE}, {"", FALSE}, {"a/b", FALSE}, {"a:b", FALSE},
               {"a|b", FALSE},  {"許功", TRUE},    // trail bytes 0x5C are not separators
               {"a\"b", FALSE}};
  for (auto& c : names) EXPECT_EQ(CTradeUtil::IsValidFileName(c.name), c.valid) << c.name;
  // 259 characters is the longest name accepted, which is MAX_PATH less the terminating NUL.
  EXPECT_TRUE(CTradeUtil::IsValidFileName(std::string(259, 'a').c_str()));
  EXPECT_FALSE(CTradeUtil::IsValidFileName(std::string(260, 'a').c_str()));

  EXPECT_TRUE(CTradeUtil::IsPlainAsciiWord("abc123"));
  for (const char* bad : {"ab c", "ab.c", "許", "a\tb"}) EXPECT_FALSE(CTradeUtil::IsPlainAsciiWord(bad)) << bad;
}

TEST(TradeUtilText, ValueTestsHonourTheNoValueMarker) {
  // The smallest int, -2147483648, marks a missing value, so each test must refuse it even where
  // negative numbers are allowed.
  const int kNone = int(0x80000000u);
  EXPECT_FALSE(CTradeUtil::IsValidPositive(kNone));
  EXPECT_FALSE(CTradeUtil::IsValidPositive(0));
  EXPECT_TRUE(CTradeUtil::IsValidPositive(1));
  // Times count seconds from 1 to 86400, the 24 * 3600 of a full day; 0 is not a valid time.
  EXPECT_FALSE(CTradeUtil::IsValidTimeOfDay(0));
  EXPECT_FALSE(CTradeUtil::IsValidTimeOfDay(86401));
  EXPECT_TRUE(CTradeUtil::IsValidTimeOfDay(86400));
  EXPECT_FALSE(CTradeUtil::IsValidTimeOfDay(kNone));
  // The last argument decides on negative numbers here: -5 passes with 1 and fails with 0, and the
  // marker fails even with 1.
  EXPECT_TRUE(CTradeUtil::IsValidFieldValue(-5, 6, 1));
  EXPECT_FALSE(CTradeUtil::IsValidFieldValue(kNone, 6, 1));
  EXPECT_FALSE(CTradeUtil::IsValidFieldValue(-5, 6, 0));
  EXPECT_TRUE(CTradeUtil::IsValidFieldValue(5, 2, 0));
  EXPECT_FALSE(CTradeUtil::IsValidPrice(-2147483648.0));
  EXPECT_FALSE(CTradeUtil::IsValidPrice(-0.01));
  // A price of 0 is valid, unlike 0 in IsValidPositive.
  EXPECT_TRUE(CTradeUtil::IsValidPrice(0));
}

TEST(TradeUtilFiles, ExistsReadAndShellOperation) {
  zephtest::TempDir dir;
  const std::string path = dir.file("a.txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // checks read it.
  std::ofstream(path) << "hello 許功蓋";
  EXPECT_TRUE(CTradeUtil::FileExists(path.c_str()));
  EXPECT_FALSE(CTradeUtil::FileExists(dir.file("none.txt").c_str()));
  EXPECT_FALSE(CTradeUtil::FileExists(NULL));

  CFile f;
  ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
  EXPECT_STREQ(CTradeUtil::ReadWholeFile(&f), "hello 許功蓋");
  f.Close();

  // An empty source answers 0, the shell's code for success, but copies nothing; the next check is
  // what shows it.
  EXPECT_EQ(CTradeUtil::ShellFileOperation("", dir.file("b.txt").c_str(), FO_COPY), 0);
  EXPECT_FALSE(CTradeUtil::FileExists(dir.file("b.txt").c_str()));
  EXPECT_EQ(CTradeUtil::ShellFileOperation(path.c_str(), dir.file("b.txt").c_str(), FO_COPY), 0);
  EXPECT_TRUE(CTradeUtil::FileExists(dir.file("b.txt").c_str()));
}

TEST(ChartPeriod, StepsInMenuOrderToTheEnd) {
  CChartPeriod p;
  // A new object starts at 18, which is not one of the periods the loop below steps through;
  // passing true starts it at 14.
  EXPECT_EQ(p.Get(), 18);
  EXPECT_EQ(CChartPeriod(true).Get(), 14);
  std::vector<int> seen;
  for (p.SetFirst(); p.Get() != CChartPeriod::kEnd; p.Next()) seen.push_back(p.Get());
  // Menu order is not numeric order: 17 stands between 5 and 6, which is why its index below is 5.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  p.Set(17);
  EXPECT_EQ(p.Index(), 5);
  p.Set(99);
  // The 17 periods take indexes 0 to 16. An unknown value lands at 17, one past the last, and Next
  // from there gives 18 instead of running on.
  EXPECT_EQ(p.Index(), 17);
  p.Next();
  EXPECT_EQ(p.Get(), 18);
  CChartPeriod q;
  q = CChartPeriod(true);
  EXPECT_TRUE(q.IsDifferent(p));
  p = q;
  EXPECT_FALSE(q.IsDifferent(p));
}

TEST(TradeUtilDates, MonthsBeforeADay) {
  // Each row is a day, the number of months to go back, and the expected day. A day the target
  // month lacks becomes that month's last: 31 March less one month is 29 February in 2024 and 28
  // in 2023. Going back 25 months from January 2024 crosses three year ends and reaches December
  // 2021.
  struct {
    int y, m, d, n;
    int wy, wm, wd;
  } cases[] = {
      {2024, 3, 31, 1, 2024, 2, 29},  {2023, 3, 31, 1, 2023, 2, 28}, {2024, 5, 15, 12, 2023, 5, 15},
      {2024, 3, 10, 3, 2023, 12, 10}, {2024, 1, 31, 25, 2021, 12, 31}, {2024, 7, 31, 1, 2024, 6, 30},
  };
  for (auto& c : cases) {
    COleDateTime d;
    ASSERT_TRUE(CTradeUtil::GetDateMonthsBefore(c.y, c.m, c.d, c.n, d)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(d.GetYear(), c.wy);
    EXPECT_EQ(d.GetMonth(), c.wm);
    EXPECT_EQ(d.GetDay(), c.wd);
    EXPECT_EQ(d.GetHour(), 0);
  }
  COleDateTime today;
  EXPECT_TRUE(CTradeUtil::GetDateMonthsAgo(0, today));
}

// ---- registry

class TradeUtilRegistry : public ::testing::Test {
 protected:
  // Declared first because the two variables below are built from its path, and destroyed last for
  // the same reason.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};

  // Opens the key without creating it, so asking leaves no key behind.
  static bool KeyExists(HKEY root, const char* path) {
    HKEY h = NULL;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }
  // The result also shows the type: a DWORD 7 reads as d7 and a string 7 as 7, so one comparison
  // catches a value copied with the wrong type.
  static std::string Text(HKEY root, const char* path, const char* name) {
    char buf[256] = {0};
    DWORD cb = sizeof(buf), type = 0;
    if (RegGetValueA(root, path, name, RRF_RT_ANY, &type, buf, &cb) != ERROR_SUCCESS) return "<none>";
    if (type == REG_DWORD) return "d" + std::to_string(*reinterpret_cast<DWORD*>(buf));
    return buf;
  }
};

TEST_F(TradeUtilRegistry, TreeCopyKeepsKeysAsKeysAndMovesTheSource) {
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "Software\\Src", "Top", "t"));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "Software\\Src\\A", "Name", "a"));
  ASSERT_TRUE(CTradeUtil::WriteRegDword(HKEY_LOCAL_MACHINE, "Software\\Src\\B", "Name", 7));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "Software\\Src\\B\\Deep", "X", "x"));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "Software\\Src\\Skip", "S", "s"));
  const BYTE bin[3] = {1, 2, 3};
  HKEY h = NULL;
  // RegCreateKeyExA opens a key that already exists, so A keeps its Name value and only gains the
  // binary one.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Src\\A", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(h, "Bin", 0, REG_BINARY, bin, 3), ERROR_SUCCESS);
  RegCloseKey(h);

  CRegTreeCopier copier;
  // The excluded name is given in lower case and still has to hold back the key Skip.
  copier.Set(HKEY_LOCAL_MACHINE, "Software\\Src", HKEY_CURRENT_USER, "Software\\Dst", "skip");
  ASSERT_TRUE(copier.Run(TRUE));
  // The same leaf value name in two keys no longer collides.
  EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Dst", "Top"), "t");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Dst\\A", "Name"), "a");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Dst\\B", "Name"), "d7");
  EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Dst\\B\\Deep", "X"), "x");
  BYTE got[8] = {0};
  DWORD cb = sizeof(got);
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Dst\\A", "Bin", RRF_RT_REG_BINARY, NULL, got, &cb),
            ERROR_SUCCESS);
  // The size is set to what was stored, 3 bytes, not to the 8 bytes of the buffer.
  EXPECT_EQ(cb, 3u);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Dst\\Skip"));
  // Run(TRUE) removes the whole source, including the Skip branch that was not copied.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Src"));
}

TEST_F(TradeUtilRegistry, TreeCopyLeavesAnInUseDestinationAndRefusesMissingParts) {
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_LOCAL_MACHINE, "Software\\Src\\A", "Name", "new"));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_CURRENT_USER, "Software\\Dst", "Mine", "old"));
  CRegTreeCopier copier;
  copier.Set(HKEY_LOCAL_MACHINE, "Software\\Src", HKEY_CURRENT_USER, "Software\\Dst", "");
  // A destination that already exists is no failure: Run answers TRUE but copies nothing, and the
  // source stays in spite of the TRUE argument.
  EXPECT_TRUE(copier.Run(TRUE));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Dst\\A"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Src\\A"));

  CRegTreeCopier empty;
  // To the registry calls an empty path means the root key itself, so a move that accepted one
  // would take in everything below it.
  empty.Set(HKEY_LOCAL_MACHINE, "", HKEY_CURRENT_USER, "Software\\Other", "");
  EXPECT_FALSE(empty.Run(TRUE));
  empty.Set(NULL, "Software\\Src", HKEY_CURRENT_USER, "Software\\Other", "");
  EXPECT_FALSE(empty.Run(TRUE));
}

TEST_F(TradeUtilRegistry, DeleteTreeRemovesEveryLevel) {
  // Writing at L3 creates the levels above it. RegDeleteKey on Windows refuses a key that still
  // has subkeys, so the tree must be removed from the deepest level up.
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_CURRENT_USER, "Software\\T\\L1\\L2\\L3", "v", "x"));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_CURRENT_USER, "Software\\T\\L1b", "v", "x"));
  ASSERT_TRUE(CTradeUtil::WriteRegString(HKEY_CURRENT_USER, "Software\\Keep", "v", "x"));
  CTradeUtil::DeleteRegistryTree(HKEY_CURRENT_USER, "Software\\T");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\T"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Keep"));
  CTradeUtil::DeleteRegistryTree(HKEY_CURRENT_USER, "");  // nothing happens
  CTradeUtil::DeleteRegistryTree(NULL, "Software\\Keep");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Keep"));
}

TEST_F(TradeUtilRegistry, ProfileDwordsGoThroughTheApplicationKey) {
  CTradeUtil::SetProfileSectionOpener(nullptr);
  DWORD v = 0;
  // Without an opener there is no application key, so writing and reading both fail instead of
  // falling back to another place.
  EXPECT_FALSE(CTradeUtil::WriteProfileDword("Settings", "X", 5));
  EXPECT_FALSE(CTradeUtil::ReadProfileDword("Settings", "X", v));

  std::vector<REGSAM> asked;
  // Stands in for the application's key: a read only opens the section, while a write creates it,
  // so the first read below fails and the one after the write succeeds.
  CTradeUtil::SetProfileSectionOpener([&](LPCSTR section, REGSAM sam) -> HKEY {
    asked.push_back(sam);
    CString path = CString("Software\\Maker\\App\\") + section;
    HKEY h = NULL;
    LONG r = sam == KEY_READ ? RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, sam, &h)
                             : RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, 0, sam, NULL, &h, NULL);
    return r == ERROR_SUCCESS ? h : NULL;
  });
  EXPECT_FALSE(CTradeUtil::ReadProfileDword("Settings", "X", v));
  EXPECT_TRUE(CTradeUtil::WriteProfileDword("Settings", "X", 5));
  EXPECT_TRUE(CTradeUtil::ReadProfileDword("Settings", "X", v));
  EXPECT_EQ(v, 5u);
  // 0x20019 is KEY_READ and 0x20006 is KEY_WRITE: each call asks for the section once, with no
  // more rights than it needs.
  EXPECT_EQ(asked, (std::vector<REGSAM>{REGSAM(0x20019), REGSAM(0x20006), REGSAM(0x20019)}));
  CTradeUtil::SetProfileSectionOpener(nullptr);
}

TEST_F(TradeUtilRegistry, InstallImageNamesTheDesktopOpenerAsBrowser) {
  // The image's classes hive, read as the program reads it.
  std::ifstream in(std::string(ZEPH_TEST_INSTALL_DIR) + "/registry/classes.reg", std::ios::binary);
  ASSERT_TRUE(in) << "the install image has no classes hive";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // CreateDirectoryA makes one level at a time, so the parent has to come first.
  CreateDirectoryA(m_dir.file("machine").c_str(), NULL);
  CreateDirectoryA(m_dir.file("machine/registry").c_str(), NULL);
  std::ofstream(m_dir.file("machine/registry/classes.reg"), std::ios::binary) << text;
  // A null name reads the key's default value; the quotes are part of the stored command.
  EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", NULL), "\"Z:\\usr\\bin\\xdg-open\" \"%1\"");
}

}  // namespace
