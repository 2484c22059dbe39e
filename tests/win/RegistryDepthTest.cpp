// How deep registry keys nest: as on Windows, 512 levels below a root. A hive
// file holding a deeper key is damaged and set aside; one within the limit is
// read, whichever version of the file text it is, and written anew with one
// short line per key.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"
#include "zwin/RegistryDiag.h"

namespace {

uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// A whole, well-formed hive whose one chain of keys "k" is depth deep, with
// the value "v" = 7 at its end. Version 1 names the deepest key by its whole
// path on one line (its parents are made on the way); version 2 has a line of
// depth and name per key.
std::string DeepHive(int version, int depth) {
  const char* stamp = "01d9000000000000";
  std::string body = "ZEPHREG " + std::to_string(version) + "\n";
  size_t lines = 0;
  auto line = [&](const std::string& text) {
    body += text + "\n";
    ++lines;
  };
  if (version == 1) {
    line(std::string("K ") + stamp + " \\");
    std::string path;
    for (int i = 0; i < depth; ++i) path += "\\k";
    line(std::string("K ") + stamp + " " + path);
  } else {
    for (int d = 0; d <= depth; ++d) line(std::string("K ") + stamp + " " + std::to_string(d) + (d ? " k" : " \\"));
  }
  line("V 4 =v d:7");
  char end[64];
  std::snprintf(end, sizeof(end), "END %zu %08x\n", lines, Crc32(body));
  return body + end;
}

std::string DeepPath(int depth) {
  std::string path;
  for (int i = 0; i < depth; ++i) path += i ? "\\k" : "k";
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

DWORD DeepValue(int depth) {
  DWORD v = 0, size = sizeof(v);
  if (RegGetValueA(HKEY_CURRENT_USER, DeepPath(depth).c_str(), "v", RRF_RT_REG_DWORD, nullptr, &v, &size) !=
      ERROR_SUCCESS)
    return 0;
  return v;
}

ZEPH_CHILD_ROUTINE(RegistryReadDeepValue) { return int(DeepValue(std::stoi(args[0]))); }

class RegistryDepthTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  std::string UserHive() const { return dir.file("user/registry/user.reg"); }
  void PlaceHive(const std::string& text) {
    mkdir(dir.file("user").c_str(), 0700);
    mkdir(dir.file("user/registry").c_str(), 0700);
    WriteFile(UserHive(), text);
  }
};

TEST_F(RegistryDepthTest, HivesAreReadUpToTheLimitAndSetAsideBeyondIt) {
  struct Case {
    int version, depth;
    bool read;
  } cases[] = {{1, 512, true}, {2, 512, true}, {1, 513, false}, {2, 513, false}, {1, 30000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.depth));
    zephtest::TempDir folder;
    zephtest::ScopedEnv env("ZEPH_CONFIG_DIR", folder.path());
    mkdir(folder.file("registry").c_str(), 0700);
    const std::string hive = folder.file("registry/user.reg"), text = DeepHive(c.version, c.depth);
    WriteFile(hive, text);
    const size_t before = zwin::RegistryProblems().size();
    EXPECT_EQ(DeepValue(c.depth), c.read ? 7u : 0u);
    const auto problems = zwin::RegistryProblems();
    ASSERT_EQ(problems.size(), before + (c.read ? 0 : 1));
    if (!c.read) {
      EXPECT_EQ(problems.back().reason.find("too deep") != std::string::npos, true) << problems.back().reason;
      EXPECT_EQ(ReadFile(problems.back().movedTo), text) << "kept aside as it was";
    }
    // Written to (and the tree freed) as any other hive.
    DWORD one = 1;
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "w", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
  }
}

TEST_F(RegistryDepthTest, FirstWriteOfADeepHiveStaysSmallAndReadable) {
  PlaceHive(DeepHive(1, 512));
  ASSERT_EQ(DeepValue(512), 7u);
  DWORD one = 1;
  ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "w", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  const std::string text = ReadFile(UserHive());
  EXPECT_EQ(text.rfind("ZEPHREG 2\n", 0), 0u);
  EXPECT_LT(text.size(), 32768u) << "one short line per key, not its whole path";
  EXPECT_EQ(zephtest::RunChild("RegistryReadDeepValue", {"512"}), 7);
}

TEST_F(RegistryDepthTest, CreatingAKeyDeeperThanTheLimitFails) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, DeepPath(510).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  struct Case {
    const char* below;
    LONG result;
  } cases[] = {{"a\\b", ERROR_SUCCESS}, {"a\\b\\c", ERROR_INVALID_PARAMETER}, {"x\\y\\z", ERROR_INVALID_PARAMETER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below);
    HKEY sub = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegCreateKeyExA(key, c.below, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), c.result);
    if (c.result != ERROR_SUCCESS) {
      EXPECT_EQ(sub, nullptr);
      EXPECT_EQ(RegOpenKeyExA(key, c.below, 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    }
    if (sub) RegCloseKey(sub);
  }
  // Nothing of a refused key was made: "x" did not come before the refusal.
  HKEY x = nullptr;
  EXPECT_EQ(RegOpenKeyExA(key, "x", 0, KEY_READ, &x), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

}  // namespace
