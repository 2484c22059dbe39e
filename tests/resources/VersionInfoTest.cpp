#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RegionLibraries.h"
#include "TempDir.h"
#include "zwin/Path.h"

namespace {

using restest::Bytes;

std::vector<BYTE> ReadRecord(const std::string& file) {
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  if (size == 0) return {};
  std::vector<BYTE> block(size);
  EXPECT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
  return block;
}

std::string QueryText(const std::vector<BYTE>& block, const std::string& key) {
  LPVOID p = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(block.data(), key.c_str(), &p, &len)) return "<missing>";
  const char* text = static_cast<const char*>(p);
  EXPECT_EQ(len, std::strlen(text) + 1) << key;
  return text;
}

// The texts of a record, found the way callers find them: through the
// first translation's "\StringFileInfo\<lang><cp>\" block.
std::string StringKey(const std::vector<BYTE>& block, const char* name) {
  LPVOID p = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len) || len < 4) return {};
  const WORD* pair = static_cast<const WORD*>(p);
  char key[128];
  std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", pair[0], pair[1], name);
  return key;
}

TEST(VersionInfo, RegionLibraryRecords) {
  const struct {
    const char* file;
    WORD language;
    WORD codePage;
    const char* lang;
    const char8_t* description;
  } libraries[] = {
      {"zephVersion.dll", 0x0404, 950, "CHT", u8"peloWend 繁體中文資源"},
      {"zephVersionTWCN.dll", 0x0804, 936, "CHS", u8"peloWend 简体中文资源"},
  };
  for (const auto& lib : libraries) {
    SCOPED_TRACE(lib.file);
    // A Windows path, as the program passes the file of a loaded module.
    std::vector<BYTE> block = ReadRecord(zwin::ToWinPath(ZEPH_TEST_INSTALL_DIR) + "\\" + lib.file);
    ASSERT_FALSE(block.empty());

    LPVOID p = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &p, &len));
    ASSERT_EQ(len, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(p);
    EXPECT_EQ(fixed->dwSignature, (DWORD)VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00030002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x0001006Cu);  // 3.2.1.108
    EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_DLL);

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len));
    ASSERT_EQ(len, 4u);
    EXPECT_EQ(static_cast<const WORD*>(p)[0], lib.language);
    EXPECT_EQ(static_cast<const WORD*>(p)[1], lib.codePage);

    const struct {
      const char* key;
      std::string value;
    } texts[] = {
        {"CompanyName", "Zeph"},
        {"ProductName", "peloWend"},
        {"AppID", "PELOWEND"},
        {"AppName", "peloWend"},
        {"Executable", "peloWend"},
        {"CfgFile", "zeph.ini"},
        {"ZephVersion", "3.2.1"},
        {"ZephVersionShort", "3.2"},
        {"ZephBuild", "108"},
        {"ZephLang", lib.lang},
        {"ZephFullVersion", std::string("3.2.1.108 ") + lib.lang},
        {"FileDescription", Bytes(lib.description, lib.codePage)},
    };
    for (const auto& t : texts) EXPECT_EQ(QueryText(block, StringKey(block, t.key)), t.value) << t.key;
    // Names ignore case; an unknown name or block is missing.
    EXPECT_EQ(QueryText(block, "\\stringfileinfo\\" + StringKey(block, "cfgfile").substr(16)), "zeph.ini");
    EXPECT_EQ(QueryText(block, StringKey(block, "NoSuchKey")), "<missing>");
    EXPECT_EQ(QueryText(block, "\\StringFileInfo\\040904b0\\CompanyName"), "<missing>");
    EXPECT_EQ(QueryText(block, "\\StringFileInfo"), "<missing>");
  }
}

// The program reads the record of its region library while it is loaded: the
// record is read from the loaded module, and after the last FreeLibrary from
// the file again, the same bytes both ways; the module's resources stay readable.
TEST(VersionInfo, ALoadedLibrarysRecordIsTheFilesRecord) {
  const std::string file = zwin::ToWinPath(ZEPH_TEST_INSTALL_DIR) + "\\zephVersion.dll";
  const std::vector<BYTE> fromFile = ReadRecord(file);
  ASSERT_FALSE(fromFile.empty());
  HMODULE lib = LoadLibraryA(file.c_str());
  ASSERT_NE(lib, nullptr);
  char path[MAX_PATH] = {0};
  ASSERT_GT(GetModuleFileNameA(lib, path, MAX_PATH), 0u);
  char before[256] = {0}, after[256] = {0};
  const int beforeLength = LoadStringA(lib, 57344, before, sizeof before);
  EXPECT_EQ(ReadRecord(path), fromFile) << "the loaded module's, named as the program names it";
  EXPECT_EQ(ReadRecord(file), fromFile);
  EXPECT_EQ(LoadStringA(lib, 57344, after, sizeof after), beforeLength);
  EXPECT_STREQ(after, before);
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(ReadRecord(file), fromFile);
}

TEST(VersionInfo, TheRunningProgramsOwnRecord) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = 0;
  std::vector<BYTE> block = ReadRecord(self);
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(QueryText(block, StringKey(block, "AppName")), "resources_tests");
}

TEST(VersionInfo, FailuresSayWhy) {
  zephtest::TempDir dir;
  {
    FILE* f = std::fopen(dir.file("text.dll").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a module\n", f);
    std::fclose(f);
  }
  const struct {
    std::string file;
    DWORD error;
  } cases[] = {
      {dir.file("missing.dll"), ERROR_FILE_NOT_FOUND},
      {dir.file("text.dll"), ERROR_BAD_EXE_FORMAT},
      // Linked to zephVersion but without a record of its own.
      {RES_NORES_PATH, ERROR_RESOURCE_DATA_NOT_FOUND},
      // Resources, but no version record.
      {RES_SAMPLE_PATH, ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetLastError(0);
    DWORD handle = 1;
    EXPECT_EQ(GetFileVersionInfoSizeA(c.file.c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), c.error);
    BYTE buf[64];
    EXPECT_FALSE(GetFileVersionInfoA(c.file.c_str(), 0, sizeof buf, buf));
  }

  // A buffer too small for the record is refused rather than filled with half of it.
  std::string file = restest::InstallFile("zephVersion.dll");
  DWORD size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
  ASSERT_GT(size, 8u);
  std::vector<BYTE> block(size);
  SetLastError(0);
  EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);

  // A block that is no record answers nothing.
  std::vector<BYTE> garbage(256, 0x41);
  LPVOID p = &garbage;
  UINT len = 7;
  EXPECT_FALSE(VerQueryValueA(garbage.data(), "\\", &p, &len));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(len, 0u);
}

}  // namespace
