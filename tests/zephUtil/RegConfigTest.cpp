#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "RegConfig.h"
#include "TempDir.h"

namespace {

class RegConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { CRegConfigEx::SetKeyNames("Zeph", "peloWend", "PELOWEND"); }
  void TearDown() override { CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr); }

  static bool KeyExists(HKEY root, const char* path) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }

  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
};

TEST_F(RegConfigTest, ValuesRoundTripAndMissingOnesGiveTheDefault) {
  CRegConfig cfg;
  ASSERT_TRUE(cfg.Open(HKEY_CURRENT_USER, "Software\\Zeph\\Test"));
  EXPECT_TRUE(cfg.Save("Setting", "Text", "台積電 2330"));
  EXPECT_TRUE(cfg.Save("Setting", "Number", -7));
  EXPECT_TRUE(cfg.Save("", "Top", 3));
  EXPECT_STREQ(cfg.Load("Setting", "Text", "x"), "台積電 2330");
  EXPECT_EQ(cfg.Load("Setting", "Number", 0), -7);
  EXPECT_EQ(cfg.Load(nullptr, "Top", 0), 3);
  EXPECT_STREQ(cfg.Load("Setting", "Absent", "dflt"), "dflt");
  EXPECT_EQ(cfg.Load("NoSection", "Number", 42), 42);
  // A value of the other type is not taken for this one.
  EXPECT_EQ(cfg.Load("Setting", "Text", 5), 5);
  EXPECT_STREQ(cfg.Load("Setting", "Number", "d"), "d");
  EXPECT_TRUE(cfg.Delete("Setting", "Number"));
  EXPECT_EQ(cfg.Load("Setting", "Number", 9), 9);
  EXPECT_FALSE(cfg.Delete("Setting", "Number"));
  // Reading a missing section does not create it.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Zeph\\Test\\NoSection"));
}

TEST_F(RegConfigTest, ClosedConfigFailsAndGivesDefaults) {
  CRegConfig cfg;
  EXPECT_FALSE(cfg.Save("S", "E", "v"));
  EXPECT_FALSE(cfg.Save("S", "E", 1));
  EXPECT_STREQ(cfg.Load("S", "E", "d"), "d");
  EXPECT_EQ(cfg.Load("S", "E", 4), 4);
  EXPECT_FALSE(cfg.Open(HKEY_CURRENT_USER, "Software\\Zeph\\Absent", FALSE));
  EXPECT_FALSE(cfg.IsOpen());
}

TEST_F(RegConfigTest, InitKeyOpensTheApplicationAndWindowKeys) {
  struct Case {
    int index, mode;
    HKEY root;
    const char* path;  // nullptr: nothing opens
    const char* keyPath;
  } cases[] = {
      {-2, 0, HKEY_LOCAL_MACHINE, "Software\\Zeph\\peloWend", ""},
      {-1, 0, HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND", ""},
      {0, 0, HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\0", "Software\\Zeph\\peloWend\\PELOWEND\\0"},
      {3, 1, HKEY_CURRENT_USER, "Software\\Zeph\\peloWend\\PELOWEND\\3-Simple",
       "Software\\Zeph\\peloWend\\PELOWEND\\3-Simple"},
      {3, 2, HKEY_CURRENT_USER, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << "," << c.mode);
    CRegConfigEx cfg;
    EXPECT_EQ(cfg.InitKey(c.index, c.mode), c.path != nullptr);
    EXPECT_STREQ(cfg.GetKeyPath(), c.keyPath);
    if (!c.path) {
      EXPECT_FALSE(cfg.IsOpen());
      EXPECT_FALSE(cfg.SaveInt("Setting", "X", 1));
      continue;
    }
    ASSERT_TRUE(cfg.SaveInt("Setting", "Marker", c.index));
    EXPECT_EQ(cfg.LoadInt("Setting", "Marker", -99), c.index);
    CRegConfig direct;
    ASSERT_TRUE(direct.Open(c.root, c.path, FALSE));
    EXPECT_EQ(direct.Load("Setting", "Marker", -99), c.index);
  }
}

TEST_F(RegConfigTest, WindowKeyPathStaysWhenTheApplicationKeysOpen) {
  CRegConfigEx cfg;
  ASSERT_TRUE(cfg.InitKey(2, 0));
  ASSERT_TRUE(cfg.InitKey(-1, 0));
  EXPECT_STREQ(cfg.GetKeyPath(), "Software\\Zeph\\peloWend\\PELOWEND\\2");
  EXPECT_TRUE(cfg.SaveString("Setting", "Name", "user"));
  EXPECT_STREQ(cfg.LoadString("Setting", "Name", ""), "user");
}

TEST_F(RegConfigTest, InitKeyFailsWithoutNames) {
  CRegConfigEx::SetKeyNames("Zeph", "peloWend", "");
  CRegConfigEx cfg;
  EXPECT_TRUE(cfg.InitKey(-2, 0));  // the machine key needs no application id
  EXPECT_FALSE(cfg.InitKey(-1, 0));
  EXPECT_FALSE(cfg.InitKey(1, 0));
  CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
  EXPECT_FALSE(cfg.InitKey(-2, 0));
}

}  // namespace
