/*
 * Runs CAppRegistryManager and the program-wide configs through the Windows registry API. The
 * fixture first gives the application object its names, then points two environment variables at
 * folders in a temporary directory. The first three tests write through one manager and read
 * through another opened with KEY_READ, so the access mask under test is the one given to the
 * constructor or to SetAccessMask. The last test opens the shared config objects, writes through
 * both and checks the result from outside, with a fresh manager for the user key and a plain key
 * open for the machine key.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "AppRegistryManager.h"
#include "AppRegistryNames.h"
#include "TempDir.h"
#include "zephApp.h"

namespace {

// Company, product and application id in that order, as AppRegistryNames sets them; a change to
// one of the names there needs the same change here.
const char kUserKey[] = "Software\\Zeph\\peloWend\\PELOWEND";

class AppRegistryTest : public ::testing::Test {
 protected:

  // RegOpenKeyExA does not create a missing key, so asking cannot make the answer true. Any other
  // failure to open also counts as false.
  static bool KeyExists(const char* path) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }

  CzephApp m_app;
  // The names come from the application object's registry key, as at start-up.
  zephtest::AppRegistryNames m_names{m_app};
  // Members are built in this order: the directory must exist before the two scopes take paths
  // from it, and it goes only after they have ended.
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
};

TEST_F(AppRegistryTest, ReaderCreatesNothingWriterCreatesTheKeys) {
  {
    CAppRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
    EXPECT_EQ(reader.GetAppKey(), nullptr);
    EXPECT_STREQ(reader.GetProfileString("Settings", "Name", "dflt"), "dflt");
    EXPECT_FALSE(reader.WriteProfileString("Settings", "Name", "x"));
  }
  EXPECT_FALSE(KeyExists(kUserKey));
  {
    CAppRegistryManager writer(HKEY_CURRENT_USER, KEY_WRITE);
    HKEY section = writer.GetSectionKeyEx("Settings");
    ASSERT_NE(section, nullptr);
    // The section handle belongs to the caller, who has to close it.
    RegCloseKey(section);
    EXPECT_TRUE(writer.WriteProfileString("Settings", "Name", "值"));
    EXPECT_TRUE(writer.WriteProfileInt("Settings", "Count", 4));
  }
  EXPECT_TRUE(KeyExists("Software\\Zeph\\peloWend\\PELOWEND\\Settings"));
  CAppRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  EXPECT_STREQ(reader.GetProfileString("Settings", "Name", ""), "值");
  EXPECT_EQ(reader.GetProfileInt("Settings", "Count", 0), 4u);
  // A missing section is not made by a reader.
  EXPECT_EQ(reader.GetSectionKeyEx("Absent"), nullptr);
  EXPECT_FALSE(KeyExists("Software\\Zeph\\peloWend\\PELOWEND\\Absent"));
}

TEST_F(AppRegistryTest, EnumSectionValuesReadsEveryValueAsText) {
  CAppRegistryManager writer(HKEY_CURRENT_USER, KEY_WRITE);
  writer.WriteProfileString("AppList", "A", "1");
  writer.WriteProfileString("AppList", "B", "二");
  writer.WriteProfileString("AppList", "C", "");
  CAppRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  CMapStringToString values;
  // C holds an empty text and still counts as a value.
  EXPECT_EQ(reader.EnumSectionValues("AppList", &values), 3);
  EXPECT_EQ(values.GetCount(), 3);
  CString v;
  EXPECT_TRUE(values.Lookup("B", v));
  EXPECT_STREQ(v, "二");
  // Without a map the call only counts.
  EXPECT_EQ(reader.EnumSectionValues("AppList", nullptr), 3);
  EXPECT_EQ(reader.EnumSectionValues("Absent", &values), 0);
  writer.WriteProfileInt("AppList", "N", 5);  // not a text: an empty one
  // The map still holds the first call's entries, so it is emptied before the second reading.
  values.RemoveAll();
  EXPECT_EQ(reader.EnumSectionValues("AppList", &values), 4);
  EXPECT_TRUE(values.Lookup("N", v));
  EXPECT_STREQ(v, "");
}

TEST_F(AppRegistryTest, MachineKeyIsReadOnlyWithKeyRead) {
  CAppRegistryManager machineWriter(HKEY_LOCAL_MACHINE, KEY_WRITE);
  ASSERT_TRUE(machineWriter.WriteProfileString("Data", "Server", "10.0.0.1"));
  CAppRegistryManager machineReader(HKEY_LOCAL_MACHINE, KEY_READ);
  EXPECT_STREQ(machineReader.GetProfileString("Data", "Server", ""), "10.0.0.1");
  EXPECT_FALSE(machineReader.WriteProfileString("Data", "Server", "x"));
  // The mask is consulted at the time of the write: the same object that has just refused one now
  // accepts it.
  machineReader.SetAccessMask(KEY_READ | KEY_WRITE);
  EXPECT_TRUE(machineReader.WriteProfileString("Data", "Server", "x"));
}

TEST_F(AppRegistryTest, ProgramWideConfigsOpenBothKeys) {
  ASSERT_TRUE(OpenAppRegConfigs());
  EXPECT_TRUE(GetUserRegConfig().SaveInt("Setting", "ProcessPriority", 128));
  EXPECT_TRUE(GetMachineRegConfig().SaveString("", "ApPath", "Z:\\opt"));
  CAppRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  EXPECT_EQ(reader.GetProfileInt("Setting", "ProcessPriority", 0), 128u);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zeph\\peloWend", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // These objects are shared by the whole program, so they are closed while the fixture's
  // directories still exist.
  GetUserRegConfig().Close();
  GetMachineRegConfig().Close();
}

}  // namespace
