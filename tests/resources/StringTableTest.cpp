#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "RegionLibraries.h"
#include "zwin/Utf8.h"

namespace {

using restest::Bytes;

std::string Load(HMODULE module, UINT id, int size = 512) {
  std::string buf(static_cast<size_t>(size), '\x7F');
  int n = LoadStringA(module, id, buf.data(), size);
  EXPECT_GE(n, 0);
  EXPECT_EQ(buf[static_cast<size_t>(n)], '\0');
  return buf.substr(0, static_cast<size_t>(n));
}

TEST(StringTable, RegionLibrariesGiveTheirOwnCodePage) {
  HMODULE tw = restest::TraditionalLibrary();
  HMODULE cn = restest::SimplifiedLibrary();
  ASSERT_NE(tw, nullptr);
  ASSERT_NE(cn, nullptr);
  struct Case {
    UINT id;
    const char8_t* traditional;
    const char8_t* simplified;
  } cases[] = {
      {57344, u8"peloWend 行情交易系統", u8"peloWend 行情交易系统"},
      {60108, u8"TW", u8"CN"},
      {36005, u8"報價表", u8"报价表"},
      {35077, u8"已有其他對話視窗開啟，請先關閉後再操作。", u8"已有其他对话框打开，请先关闭后再操作。"},
      {36075, u8"<?xml version=\"1.0\" encoding=\"%s\"?>\r\n", u8"<?xml version=\"1.0\" encoding=\"%s\"?>\r\n"},
      // The encoding names of the editions' XML declarations.
      {36076, u8"big5", u8"big5"},
      {36077, u8"gb2312", u8"gb2312"},
      {6480, u8"預設首頁\n系統預設的首頁", u8"默认首页\n系统默认的首页"},
      // The symbol menus name their order items by the command's own string.
      {6725, u8"整股買進", u8"整股买进"},
      {6728, u8"零股賣出", u8"零股卖出"},
      {6730, u8"賣出", u8"卖出"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Load(tw, c.id), Bytes(c.traditional, 950));
    // As the simplified edition reads it, its code page the program's.
    zwin::SetAnsiCodePage(936);
    EXPECT_EQ(Load(cn, c.id), Bytes(c.simplified, 936));
    // A table of the other code page comes out in the program's.
    EXPECT_EQ(Load(tw, c.id), Bytes(c.traditional, 936));
    zwin::SetAnsiCodePage(950);
  }
  // The Big5 text as the program's own literals spell it.
  EXPECT_EQ(Load(tw, 36005), "報價表");
}

TEST(StringTable, TruncatesOnCharacterBoundaries) {
  // 15 is "許功蓋" (three double-byte characters), 16 is "a許".
  struct Case {
    UINT id;
    int size;
    int expected;
  } cases[] = {
      {15, 7, 6}, {15, 6, 4}, {15, 4, 2}, {15, 3, 2}, {15, 2, 0}, {15, 1, 0}, {16, 3, 1}, {16, 4, 3}, {1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " into " << c.size);
    char buf[16];
    std::memset(buf, 0x7F, sizeof buf);
    EXPECT_EQ(LoadStringA(nullptr, c.id, buf, c.size), c.expected);
    EXPECT_EQ(buf[c.expected], '\0');
    EXPECT_EQ(buf[c.size], 0x7F) << "wrote past the buffer";
  }
  char buf[8];
  ASSERT_EQ(LoadStringA(nullptr, 15, buf, 5), 4);
  EXPECT_EQ(std::string(buf), "許功");
}

TEST(StringTable, MissingStringsFail) {
  HMODULE tw = restest::TraditionalLibrary();
  ASSERT_NE(tw, nullptr);
  // 2 shares the block of 1 in the program; 36018 the block of 36017 in the
  // library; 4000 has no block at all.
  const struct {
    HMODULE module;
    UINT id;
  } cases[] = {{nullptr, 2}, {tw, 36018}, {tw, 4000}, {tw, 0x10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    char buf[8] = "x";
    SetLastError(0);
    EXPECT_EQ(LoadStringA(c.module, c.id, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(buf[0], '\0');
  }
  char buf[8];
  SetLastError(0);
  EXPECT_EQ(LoadStringA(tw, 57344, buf, 0), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(LoadStringA(tw, 57344, nullptr, 8), 0);
}

TEST(StringTable, NullInstanceIsTheProgram) {
  EXPECT_EQ(Load(nullptr, 57344), "resources_tests");
  EXPECT_EQ(Load(GetModuleHandleA(nullptr), 1), "first");
}

}  // namespace
