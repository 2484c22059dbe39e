/*
 * Reads version records from a library file by path, from a loaded module by handle, and from the
 * default library when no name is given. The same object can be loaded again, and the texts and
 * the fixed numeric block must agree on the version.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FileVersion.h"
#include "zwin/Path.h"

namespace {

std::string InstallFile(const char* name) {
  return zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/" + name);
}

TEST(FileVersionTest, RegionLibraryRecordGivesTheZephTexts) {
  CFileVersion v;
  ASSERT_TRUE(v.VersionInfo(InstallFile("zephVersion.dll").c_str()));
  EXPECT_EQ(v.GetLanguage(), 0x0404);
  EXPECT_EQ(v.GetCodePage(), 950);
  EXPECT_STREQ(v.GetValue("AppID"), "PELOWEND");
  EXPECT_STREQ(v.GetCompanyName(), "Zeph");
  EXPECT_STREQ(v.ZephVerString(TRUE), "3.2.1");
  EXPECT_STREQ(v.ZephVerString(FALSE), "3.2");
  EXPECT_STREQ(v.ZephBuildNumberString(), "108");
  EXPECT_STREQ(v.ZephLangString(), "CHT");
  EXPECT_STREQ(v.ZephFullVerString(), "3.2.1.108 CHT");
  EXPECT_STREQ(v.GetValue("FileDescription"), "peloWend 繁體中文資源");  // CP950 as stored
  EXPECT_STREQ(v.GetValue("NoSuchValue"), "");
  VS_FIXEDFILEINFO fixed;
  ASSERT_TRUE(v.GetFixedInfo(&fixed));
  // Each DWORD packs two parts, the first in the high word: 3.2 is 0x00030002 and 1.108 is
  // 0x0001006C.
  EXPECT_EQ(fixed.dwFileVersionMS, DWORD((3 << 16) | 2));
  EXPECT_EQ(fixed.dwFileVersionLS, DWORD((1 << 16) | 108));
}

TEST(FileVersionTest, MissingFileKeepsNothing) {
  CFileVersion v;
  ASSERT_TRUE(v.VersionInfo(InstallFile("zephVersion.dll").c_str()));
  // The object still holds a good record here; a failed load must clear it, not leave the old
  // texts readable.
  EXPECT_FALSE(v.VersionInfo(InstallFile("NoSuchLibrary.dll").c_str()));
  EXPECT_FALSE(v.IsLoaded());
  EXPECT_STREQ(v.GetValue("AppID"), "");
  EXPECT_STREQ(v.ZephFullVerString(), "");
  VS_FIXEDFILEINFO fixed;
  EXPECT_FALSE(v.GetFixedInfo(&fixed));
}

TEST(FileVersionTest, LoadedModuleReadsItsOwnRecord) {
  // The library has to stay loaded until both reads are done, because the read without a name
  // looks for the loaded one.
  HMODULE h = LoadLibraryA(InstallFile("zephVersion.dll").c_str());
  ASSERT_NE(h, nullptr);
  CFileVersion byHandle, byDefault;
  EXPECT_TRUE(byHandle.VersionInfo(h));
  // With no name the loaded region library is the one read.
  EXPECT_TRUE(byDefault.VersionInfo(static_cast<LPCSTR>(nullptr)));
  EXPECT_STREQ(byHandle.GetValue("InternalName"), "zephVersion");
  EXPECT_STREQ(byDefault.GetValue("InternalName"), "zephVersion");
  FreeLibrary(h);
}

}  // namespace
