/*
 * Checks that profile values written through the registry manager land under the expected key,
 * read back with their types, and can be listed and deleted. A small subclass supplies the two
 * names that form the path, and the fixture points the registry at a temporary folder, so each
 * test starts with an empty store. One test uses the base class without names, where writes fail
 * and reads give the caller's default.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TempDir.h"
#include "XTRegistryManager.h"

namespace {

// The names a program sets on its application object.
class TestManager : public CXTRegistryManager {
 public:
  explicit TestManager(HKEY base = HKEY_CURRENT_USER) : CXTRegistryManager(base) {
    m_strRegistryKey = "Zeph\\peloWend";
    m_strProfileName = "PELOWEND";
  }
};

class XTRegistryManagerTest : public ::testing::Test {
 protected:
  // This process's changes go into the test's hive file while its folder is
  // there: else the registry folds them in as the process ends, after the
  // folder went, and reports it cannot.
  void TearDown() override { EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS); }
  // Declared first because the two variables below build their paths from it. Members are
  // destroyed in reverse, so the folder also outlives both.
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
};

TEST_F(XTRegistryManagerTest, ValuesLiveUnderSoftwareKeyProfileSection) {
  TestManager reg;
  EXPECT_TRUE(reg.WriteProfileString("Settings", "Name", "使用者"));
  EXPECT_TRUE(reg.WriteProfileInt("Settings", "Count", -3));
  // The top bit is set, so a value narrowed or clamped to a positive int on the way would show.
  DWORD d = 0xA0B0C0D0;
  EXPECT_TRUE(reg.WriteProfileDword("Settings", "Flags", &d));
  BYTE bin[] = {0, 1, 0xFF};
  EXPECT_TRUE(reg.WriteProfileBinary("Settings", "Blob", bin, sizeof(bin)));

  // Opened with the plain API, so the path itself is checked and not just that the class can find
  // its own values.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\Settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);

  EXPECT_STREQ(reg.GetProfileString("Settings", "Name", ""), "使用者");
  // The result is unsigned, so -3 comes back as 0xFFFFFFFD and needs the cast.
  EXPECT_EQ(int(reg.GetProfileInt("Settings", "Count", 0)), -3);
  DWORD got = 0;
  EXPECT_TRUE(reg.GetProfileDword("Settings", "Flags", &got));
  EXPECT_EQ(got, 0xA0B0C0D0u);
  BYTE* data = nullptr;
  UINT n = 0;
  ASSERT_TRUE(reg.GetProfileBinary("Settings", "Blob", &data, &n));
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(data[2], 0xFF);
  // The buffer is the caller's to free, with the array form of delete.
  delete[] data;
  // Missing values and values of another type give the default.
  EXPECT_STREQ(reg.GetProfileString("Settings", "Count", "dflt"), "dflt");
  EXPECT_EQ(reg.GetProfileInt("Settings", "Name", 7), 7u);
  EXPECT_FALSE(reg.GetProfileDword("Settings", "Absent", &got));
  EXPECT_FALSE(reg.GetProfileBinary("Settings", "Absent", &data, &n));
  // data still held the freed address before the call above, so null here shows that a failed read
  // clears the pointer.
  EXPECT_EQ(data, nullptr);
}

TEST_F(XTRegistryManagerTest, EnumValuesKeysAndDeletes) {
  TestManager reg;
  reg.WriteProfileString("List", "b", "2");
  reg.WriteProfileString("List", "a", "1");
  reg.WriteProfileInt("List", "n", 5);
  reg.WriteProfileInt("List\\Sub1", "x", 1);
  reg.WriteProfileInt("List\\Sub2", "x", 1);
  CMap<CString, LPCSTR, DWORD, DWORD&> types;
  CStringArray names;
  // Sub1 and Sub2 are keys, not values, so writing below them leaves the count at three.
  EXPECT_EQ(reg.EnumValues("List", &types, &names), 3);
  ASSERT_EQ(names.GetSize(), 3);
  DWORD t = 0;
  EXPECT_TRUE(types.Lookup("n", t));
  EXPECT_EQ(t, DWORD(REG_DWORD));
  EXPECT_TRUE(types.Lookup("a", t));
  EXPECT_EQ(t, DWORD(REG_SZ));
  EXPECT_EQ(reg.EnumValues("Empty", nullptr, nullptr), 0);
  CStringArray keys;
  EXPECT_EQ(reg.EnumKeys("List", keys), 2);
  EXPECT_TRUE(reg.DeleteKey("List", "Sub1"));
  EXPECT_TRUE(reg.DeleteValue("List", "a"));
  EXPECT_FALSE(reg.DeleteValue("List", "a"));
  keys.RemoveAll();
  EXPECT_EQ(reg.EnumKeys("List", keys), 1);
  EXPECT_EQ(reg.EnumValues("List", nullptr, nullptr), 2);
}

TEST_F(XTRegistryManagerTest, WithoutNamesNothingIsWritten) {
  CXTRegistryManager reg;  // no application object with a registry key
  EXPECT_FALSE(reg.WriteProfileInt("S", "E", 1));
  EXPECT_EQ(reg.GetProfileInt("S", "E", 9), 9u);
  EXPECT_STREQ(reg.GetProfileString("S", "E", "d"), "d");
}

}  // namespace
